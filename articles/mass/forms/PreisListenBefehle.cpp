/*
 * Puts two price jobs behind the article list's menu: editing prices in a grid and setting an
 * agreement date on discounts. The dialogs are passed in as functions, and an item is registered
 * only when its dialog is present. Both commands test their preconditions first, then show the
 * dialog, and hand the work to a routine of another unit once the user has agreed. The tables come
 * from the data module, which is looked up anew at each click.
 */
#include "articles/mass/forms/PreisListenBefehle.h"

#include "articles/forms/ArticleListRegistration.h"
#include "articles/mass/RabattDatumLauf.h"
#include "articles/mass/forms/InventurBefehle.h"
#include "articles/mass/forms/MassRegistration.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"

#include <QApplication>
#include <QComboBox>
#include <QScopeGuard>
#include <memory>

namespace vx::articles {

void PreiseInListeBearbeiten(TDatenModul& dm, batch::BatchRunner& runner,
                             const PreisListenDialoge& dialoge, QWidget* origin) {
    // SetLastMandant stands last so that it isn't called when the dialog, the permission or the
    // article table is lacking.
    if (!dialoge.preisSpalten || !MassenfunktionErlaubt(origin) || !dm.TArtikel ||
        !core::SetLastMandant(dm, false))
        return;
    TFormArtikel* list = ArtikelListeVon(origin);
    QWidget* parent = list ? static_cast<QWidget*>(list) : (origin ? origin->window() : nullptr);
    const std::optional<QStringList> spalten = dialoge.preisSpalten(parent);
    // Only a missing result ends the command. An empty list of columns is still passed on to the
    // grid.
    if (!spalten)
        return;
    EingabeGitterZeigen(dm, runner, 2, *spalten, origin);
}

void RabattDatumSetzen(TDatenModul& dm, const PreisListenDialoge& dialoge, QWidget* origin) {
    if (!dialoge.rabattDatum || !core::switches().System.Rabatte ||
        !MassenfunktionErlaubt(origin) || !dm.TRabatte || !dm.TRabatte->isOpen() || !dm.TArtikel)
        return;
    // Read once, so the preset of the dialog and the run use the same day even when midnight
    // passes in between.
    const QDate heute = core::Clock::today();
    const std::optional<RabattDatumWahl> wahl =
        dialoge.rabattDatum(heute, origin ? origin->window() : nullptr);
    if (!wahl || !ui::askYesNo(QStringLiteral("Vereinbarungsdatum jetzt setzen?")))
        return;
    RabattErgebnis e;
    QString fehler;
    {
        // The block ends before any message box appears, so the guard has put the normal cursor
        // back by then. It does so on the early return as well.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const auto sanduhr = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
        try {
            e = RabattDatumAllerAdressen(dm, wahl->datum, wahl->vkErrechnen, heute);
        } catch (const db::Aborted&) {
            return;  // the rule that refused has said why
        } catch (const db::DbError& x) {
            fehler = x.message();
        } catch (const std::exception& x) {
            fehler = QString::fromUtf8(x.what());
        }
    }
    if (!fehler.isEmpty()) {
        ui::showError(QStringLiteral("Rabatt Vereinbarungsdatum setzen ...\r") + fehler);
        return;
    }
    ui::showInformation(QString::number(e.geaendert) + QStringLiteral(" Rabatte geändert,\r") +
                        QString::number(e.fehlend) + QStringLiteral(" Artikel nicht gefunden!"));
}

void registerPreisListenCommands(ui::Catalogue& c, PreisListenDialoge dialoge) {
    // Both handlers share this one copy, which lives as long as either of them is kept.
    const auto d = std::make_shared<PreisListenDialoge>(std::move(dialoge));
    if (d->preisSpalten)
        c.addCommand(QStringLiteral("Preiseberarbeiten1"), [d](QWidget* origin) {
            if (TDatenModul* dm = DatenModul())
                PreiseInListeBearbeiten(*dm, batch::runner(), *d, origin);
        });
    if (d->rabattDatum)
        c.addCommand(QStringLiteral("RabattVereinbarungsdatumsetzen1"), [d](QWidget* origin) {
            if (TDatenModul* dm = DatenModul())
                RabattDatumSetzen(*dm, *d, origin);
        });
}

}  // namespace vx::articles
