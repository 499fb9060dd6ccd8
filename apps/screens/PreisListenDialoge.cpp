/*
 * Registers three price and stock-taking dialogs that are filled in without touching a table here.
 * Registration only stores the functions; a dialog is built when its entry is opened, so today's
 * date is read at that moment.
 */
#include "apps/screens/PreisListenDialoge.h"

#include "accounting/forms/TDlgMahnungDatum.h"
#include "core/tools/Clock.h"
#include "platform/ui/Catalogue.h"
#include "stock/forms/TDlgArtikelPreise.h"
#include "stock/forms/TDlgInventurBuchen.h"

#include <QCheckBox>
#include <QLineEdit>

namespace vx::screens {

void addPreisListenDialoge(ui::Catalogue& c) {
    c.addWindow({QStringLiteral("TDlgArtikelPreise"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     auto dlg = std::make_unique<TDlgArtikelPreise>();
                     // The boxes are looked up by their captions and the result is used unchecked,
                     // so these texts must match the dialog's captions exactly.
                     for (const char* title : {"Netto VK", "Brutto VK", "neuer Netto VK"})
                         dlg->box(QString::fromUtf8(title))->setChecked(true);
                     return dlg;
                 }});
    c.addWindow({QStringLiteral("TDlgMahnungDatum_Rabatt"), 0, QStringLiteral("-"),
                 QStringLiteral("-"), [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     auto dlg = std::make_unique<TDlgMahnungDatum>();
                     // The mode is set before the date, so the text written here is the last value
                     // the field gets.
                     dlg->SetMode(40);
                     dlg->EditDatum->setText(
                         core::Clock::today().toString(QStringLiteral("dd.MM.yyyy")));
                     return dlg;
                 }});
    c.addWindow({QStringLiteral("TDlgInventurBuchen"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     auto dlg = std::make_unique<TDlgInventurBuchen>();
                     dlg->EditInventurDatum->setText(
                         core::Clock::today().toString(QStringLiteral("dd.MM.yyyy")));
                     return dlg;
                 }});
}

}  // namespace vx::screens
