/*
 * Registers the price dialog with rounding switched on and a test price entered. The factory
 * builds the calculation helpers, fills the rounding table if it is empty, then drives the
 * dialog's controls as a user would.
 */
#include "apps/screens/MassPreisfindung.h"

#include "articles/SetElements.h"
#include "articles/mass/ArtikelPreisBerechnung.h"
#include "articles/mass/forms/TDlgArtikelPreisfindung.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"

#include <QApplication>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLineEdit>

namespace vx::screens {

namespace {

// Two bands when the table has none: up to 10 onto .95, up to 100 onto 4.90.
void sampleBands(db::Table& t) {
    if (!t.isEmpty())
        return;
    const struct {
        double bis, teiler, rest, limit;
    } kBands[] = {{10, 1, 0.95, 5}, {100, 5, 4.90, 0}};
    for (const auto& b : kBands) {
        t.append();
        t.fieldByName(QStringLiteral("PreisBis")).setValue(b.bis);
        t.fieldByName(QStringLiteral("Teiler")).setValue(b.teiler);
        t.fieldByName(QStringLiteral("RestRundenAuf")).setValue(b.rest);
        // A limit of 0 leaves the field unset: the first band stores 5, the second stores nothing.
        if (b.limit > 0)
            t.fieldByName(QStringLiteral("MaximalAbrungen")).setValue(b.limit);
        t.post();
    }
    t.first();
}

}  // namespace

void addMassPreisfindung(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TDlgArtikelPreisfindung"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext& context) -> std::unique_ptr<QObject> {
                     TDatenModul* dm = DatenModul();
                     if (!dm || !dm->TArtikel)
                         return nullptr;
                     // The window context owns both helpers, so they outlive this call. The
                     // calculator is built on the set elements, and the dialog on the calculator.
                     auto* elemente = context.keep(std::make_unique<articles::SetElements>(*dm));
                     auto* rechner = context.keep(std::make_unique<articles::ArtikelPreisRechner>(
                         *dm, *dm->TArtikel, *elemente));
                     auto dlg = std::make_unique<TDlgArtikelPreisfindung>(*dm, *rechner, QString());
                     sampleBands(*dlg->rundungTabelle());
                     dlg->SetMode({}, false, false, false);
                     dlg->show();
                     dlg->CheckBoxRunden->setChecked(true);
                     // sendEvent delivers at once, so the box has handled its focus event before
                     // the text is set, even if the window never gets the real focus.
                     QFocusEvent in(QEvent::FocusIn);
                     QApplication::sendEvent(dlg->EditTestPreis, &in);
                     // With the sample bands, 7,23 lies below 10 and so belongs to the first band.
                     dlg->EditTestPreis->setText(QStringLiteral("7,23"));
                     return dlg;
                 }});
}

}  // namespace vx::screens
