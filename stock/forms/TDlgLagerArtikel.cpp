/*
 * Edits the Kanban stocking of one assignment row directly in the caller's data source, so the
 * entries go into the row's fields and not into members of the dialog. KanbanBevorratungBearbeiten
 * runs the dialog and reports whether it ended with OK. ButtonSpeichernClick first pushes pending
 * entries into the fields, then reads them back and checks them. It does not post the row.
 */
#include "stock/forms/TDlgLagerArtikel.h"

#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "stock/forms/SaveDialog.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <cmath>

TDlgLagerArtikel::TDlgLagerArtikel(vx::db::DataSource& zeile, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgLagerArtikel"), parent), zeile_(zeile) {
    setWindowTitle(QStringLiteral(" Kanban-Bevorratung"));
    setHelpCode(87000);
    auto* g = new QGridLayout;
    // Creates a labelled edit bound to a field of the row. The object name is passed separately
    // because it differs from the field name, as with EditVorrat on the field Bevorratung.
    const auto feld = [&](int row, const QString& label, const char* field, const char* name) {
        auto* e = new vx::ui::DbEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setAccessibleName(label);
        e->setDataSource(&zeile_);
        e->setDataField(QLatin1String(field));
        g->addWidget(new QLabel(label, this), row, 0);
        g->addWidget(e, row, 1);
        return e;
    };
    EditBedarf = feld(0, QStringLiteral("2-Wochen-Bedarf"), "Bedarf", "EditBedarf");
    EditBedarfJahr = feld(1, QStringLiteral("Jahresbedarf"), "BedarfJahr", "EditBedarfJahr");
    EditEinheiten =
        feld(2, QStringLiteral("Bevorratung in Einheiten"), "BedarfEinheiten", "EditEinheiten");
    EditMenge = feld(3, QStringLiteral("x Menge"), "BedarfMenge", "EditMenge");
    EditVorrat = feld(4, QStringLiteral("= Gesamtvorrat"), "Bevorratung", "EditVorrat");
    // The total can be seen but not typed. The check at saving multiplies units and quantity
    // itself and does not read this field.
    EditVorrat->setReadOnly(true);
    const vx::ui::OkCancelButtons buttons =
        vx::stock::LayOutSaveDialog(*this, g, [this] { ButtonSpeichernClick(); });
    ButtonSpeichern = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
}

bool TDlgLagerArtikel::ButtonSpeichernClick() {
    // Pending entries reach the fields first.
    ButtonSpeichern->setFocus();
    zeile_.sendUpdateData();
    vx::db::Table& t = *zeile_.dataSet();
    // Fields are read as floating point and rounded to the nearest whole number before the checks:
    // 0.4 becomes 0 and counts as missing, 0.5 becomes 1 and passes the test for at least 1.
    const auto ganz = [&t](const char* name) {
        return std::lround(t.fieldByName(QLatin1String(name)).asFloat());
    };
    const long bedarf = ganz("Bedarf"), einheiten = ganz("BedarfEinheiten"),
               menge = ganz("BedarfMenge");
    // The rules are listed in the order in which they are reported, and the first one broken ends
    // the check. Units and quantity have been found to be at least 1 before their product matters.
    // For a demand of 100, 4 units of 20 give 80 and are refused, 5 units of 20 give 100 and pass.
    // BedarfJahr is not checked.
    const struct {
        bool fehlt;
        const char* text;
        vx::ui::DbEdit* fokus;
    } pruefungen[] = {
        {bedarf < 1, "Geben Sie den Bedarf an!", EditBedarf},
        {einheiten < 1, "Geben Sie die Bevorratungs-Einheiten an!", EditEinheiten},
        {menge < 1, "Geben Sie die Bevorratungs-Menge an!", EditMenge},
        {menge < einheiten, "Die Bevorratungs-Menge muß größer sein als die Einheiten!",
         EditEinheiten},
        {einheiten * menge < bedarf,
         "Der Gesamtvorrat darf nicht kleiner als der 2-Wochen-Bedarf sein!", EditEinheiten},
    };
    for (const auto& p : pruefungen) {
        if (!p.fehlt)
            continue;
        // The texts are plain char literals with letters such as ß, hence the conversion from
        // UTF-8.
        vx::ui::showError(QString::fromUtf8(p.text));
        p.fokus->setFocus();
        return false;
    }
    setModalResult(vx::ui::DialogResult::Ok);
    return true;
}

bool TDlgLagerArtikel::formKeyDown(QKeyEvent& event) {
    return vx::stock::ClickSaveOnKey(event, *ButtonSpeichern);
}

// The dialog holds a reference to `zeile` and lives for this call alone. A false result does not
// undo what was already written to the fields; that is up to the caller.
bool KanbanBevorratungBearbeiten(vx::db::DataSource& zeile, QWidget* parent) {
    TDlgLagerArtikel dlg(zeile, parent);
    return vx::ui::runModal(dlg) == vx::ui::DialogResult::Ok;
}
