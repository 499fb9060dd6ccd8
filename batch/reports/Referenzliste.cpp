/*
 * Turns the addresses a cursor shows into a five-column reference list, one row for each record in
 * the cursor's order. The two guards are taken before the loop moves the cursor and are released
 * on return.
 */
#include "batch/reports/Referenzliste.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::batch::reports {

namespace {

// A field missing from the table reads as empty text.
QString text(db::Table& t, const char* name) {
    const db::Field* f = t.findField(name);
    return f ? f->asString() : QString();
}

}  // namespace

ReportTable BuildReferenzliste(db::Table& adressen) {
    ReportTable r;
    r.caption = QStringLiteral(" Referenzliste");
    r.addColumn(QStringLiteral("Name"), ReportAlign::Left, 200);
    r.addColumn(QStringLiteral("Straße"), ReportAlign::Left, 130);
    r.addColumn(QStringLiteral("Ort"), ReportAlign::Left, 160);
    r.addColumn(QStringLiteral("Telefon"), ReportAlign::Left, 100);
    r.addColumn(QStringLiteral("Fax"), ReportAlign::Left, 100);
    db::ViewGuard view(adressen);
    db::ControlsGuard controls(adressen);
    db::Table& t = adressen;
    for (t.first(); !t.eof(); t.next()) {
        QString name = text(t, "Name1");
        const QString name2 = text(t, "Name2");
        // "Bauer" and "Sohn" become "Bauer, Sohn"; without a second name no comma is added.
        if (!name2.isEmpty())
            name += QStringLiteral(", ") + name2;
        ReportRow& z = r.addRow(name);
        z.cells[0].text = text(t, "Strasse");
        const QString land = text(t, "LandIDa");
        // Country "D" gives "D-80331 Ort", an empty country just "80331 Ort".
        z.cells[1].text =
            (land.isEmpty() ? QString() : land + u'-') + text(t, "Plz") + u' ' + text(t, "Ort");
        z.cells[2].text = text(t, "Telefon1");
        z.cells[3].text = text(t, "Fax");
    }
    return r;
}

}  // namespace vx::batch::reports
