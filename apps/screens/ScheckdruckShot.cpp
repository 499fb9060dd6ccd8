/*
 * Registers one window whose factory builds the cheque dialog and writes fixed texts into its
 * title and two edits, so the picture needs no payment run behind it.
 */
#include "apps/screens/ScheckdruckShot.h"

#include "accounting/payments/forms/TDlgScheckdruck.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/ui/Catalogue.h"

#include <QLineEdit>

namespace vx::screens {

void addScheckdruckShot(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TDlgScheckdruck"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     TDatenModul* dm = DatenModul();
                     // The dialog gets a null data source when the data module or its TOPMahn
                     // cursor is absent, so neither pointer is followed unchecked.
                     auto dlg = std::make_unique<TDlgScheckdruck>(
                         dm && dm->TOPMahn ? dm->dataSource(dm->TOPMahn) : nullptr);
                     dlg->setWindowTitle(QStringLiteral("Scheckdruck ab 100,00 EUR"));
                     dlg->EditLieferant->setText(
                         QStringLiteral("70001 / 70001  Lieferant GmbH, 12345 Musterstadt"));
                     dlg->EditSumme->setText(QStringLiteral("90,00 (10,00 ) EUR "));
                     return dlg;
                 }});
}

}  // namespace vx::screens
