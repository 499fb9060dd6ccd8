/*
 * Registers a window that shows the dunning dialog filled from a check record written here by
 * hand, so the picture needs no dunning run.
 */
#include "apps/screens/MahnungShot.h"

#include "accounting/dunning/forms/TDlgMahnung.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/ui/Catalogue.h"

namespace vx::screens {

void addMahnungShot(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TDlgMahnung"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     TDatenModul* dm = DatenModul();
                     // Without a data module the dialog is still created, with null for both
                     // tables.
                     auto dlg = std::make_unique<TDlgMahnung>(dm ? dm->TOPMahn : nullptr,
                                                              dm ? dm->TZahlungenMahn : nullptr);
                     // Fields not set here keep the defaults of the record.
                     accounting::dunning::MahnPruefung p;
                     p.kunde = QStringLiteral("1001 / 10001  Muster GmbH, 12345 Musterstadt");
                     p.stufe = 2;
                     p.tage = 14;
                     p.faxen = true;
                     p.druckenHinweis = QStringLiteral("Mahnung drucken");
                     dlg->Anzeigen(p);
                     return dlg;
                 }});
}

}  // namespace vx::screens
