/*
 * Connects named menu items to stock-taking, the rebooking jobs and the Kanban transfer. A command
 * looks up the data module at the moment it fires and does nothing without one; the booking and
 * counting commands then pass the shared batch runner on to a free function. Those that book open
 * the article tables exclusively and release them through a scope guard on every way out. A job is
 * selected with SetAktion, run with Execute, and its outcome is read from the runner's state.
 */
#include "articles/mass/forms/InventurBefehle.h"

#include "articles/forms/ArticleListRegistration.h"
#include "articles/mass/Inventur.h"
#include "articles/mass/KanbanVerlegen.h"
#include "articles/mass/forms/MassRegistration.h"
#include "articles/stocktaking/forms/StockTakingRegistration.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/PeriodChoice.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QTabWidget>

namespace vx::articles {

namespace {

// The stock-taking items run for an employee who may do more than read, from the list opened
// the normal way; the counts may then be entered.
bool vorbereitet(TDatenModul& dm, batch::BatchRunner& runner, QWidget* origin) {
    // The preparation does not start at all when the rights test fails, so a reader without rights
    // changes nothing.
    return MassenfunktionErlaubt(origin) && InventurAblauf(dm, runner).InventurVorbereiten();
}

// Picks the parent for dialogs: the article list if there is one, otherwise the window of the
// triggering widget, otherwise null.
QWidget* fensterVon(TFormArtikel* list, QWidget* origin) {
    return list ? static_cast<QWidget*>(list) : (origin ? origin->window() : nullptr);
}

// Does nothing, and says nothing, when the settings are missing, reservations are switched off, or
// the job is not registered or not accepted by the runner. The caller gets no result either way.
void reservierungenPruefen(batch::BatchRunner& runner) {
    if (DatenModulIni() && DatenModulIni()->Belege.ArtikelReservierung &&
        runner.isRegistered(kAktionReservierungenPruefen) &&
        runner.SetAktion(kAktionReservierungenPruefen))
        runner.Execute();
}

}  // namespace

void EingabeGitterZeigen(TDatenModul& dm, batch::BatchRunner& runner, int mode,
                         const QStringList& priceColumns, QWidget* origin) {
    TFormArtikel* list = ArtikelListeVon(origin);
    // Qt gives -1 for a combo box without a selection; the grid is handed 0 in that case.
    int sortOrder = list ? qMax(0, list->ComboBoxIndex->currentIndex()) : 0;
    if (list)
        list->SuspendFilter(true, false);
    ArtikelInventurErfassen(dm, mode, runner, {}, sortOrder, fensterVon(list, origin),
                            priceColumns);
    if (!list)
        return;
    list->RestoreFilter();
    // Reapplies the order only if it differs: opened at 0 and left at 2, the combo box moves to 2
    // and ApplyIndex follows; left at 0, the list is not touched.
    if (list->ComboBoxIndex->currentIndex() != sortOrder) {
        list->ComboBoxIndex->setCurrentIndex(sortOrder);
        list->ApplyIndex();
    }
}

void InventurbestaendeErfassen(TDatenModul& dm, batch::BatchRunner& runner, QWidget* origin) {
    if (vorbereitet(dm, runner, origin))
        EingabeGitterZeigen(dm, runner, 1, {}, origin);
}

void LosInventurbestaendeErfassen(TDatenModul& dm, BatchRules* batches, batch::BatchRunner& runner,
                                  QWidget* origin) {
    // Here the list only serves as the parent window; its filter is not suspended and no sort
    // order is exchanged, unlike in the article grid.
    if (vorbereitet(dm, runner, origin))
        LosInventurErfassen(dm, batches, runner, fensterVon(ArtikelListeVon(origin), origin));
}

void InventurBuchen(TDatenModul& dm, batch::BatchRunner& runner, const InventurBuchenDialog& dialog,
                    QWidget* origin) {
    // The tests stop at the first failure, so SetLastMandant is reached only with a dialog,
    // sufficient rights, an idle runner, a registered job and the client check passed. The client
    // record read below depends on it having succeeded.
    if (!dialog || !MassenfunktionErlaubt(origin) || runner.isBusy() ||
        !runner.isRegistered(kAktionInventurBuchen) ||
        !core::CheckHauptmandant(dm.Mandant.EigeneArtikelDaten, dm.Mandant.ArtikelMandantID) ||
        !core::SetLastMandant(dm, false))
        return;
    db::Table& m = *dm.TMandanten;
    // Status 0 means that no counts were entered, so there is nothing to book and the user only
    // learns the date of the last booking.
    if (m.fieldByName(QStringLiteral("InventurStatus")).asInteger() == 0) {
        ui::showError(
            QStringLiteral("Es wurde keine Inventur erfasst!\rLetzte gebuchte Inventur: ") +
            m.fieldByName(QStringLiteral("InventurDatum"))
                .asDate()
                .toString(QStringLiteral("dd.MM.yyyy")));
        return;
    }
    if (!core::ArtikelExklusivOeffnen(dm, TFormArtikel::clientName()))
        return;
    // Created only after the exclusive opening succeeded, so a failed opening is never followed by
    // a release. The tables stay exclusive while the dialog and the question are open, and
    // cancelling either one releases them.
    const auto teilen = qScopeGuard([&dm] { core::ArtikelExklusivSchliessen(dm); });
    TFormArtikel* list = ArtikelListeVon(origin);
    const std::optional<std::pair<QDate, bool>> wahl =
        dialog(core::Clock::today(), fensterVon(list, origin));
    // An empty choice means the dialog was cancelled; it must be tested first because the question
    // dereferences the date.
    if (!wahl || !ui::askYesNo(QStringLiteral("Inventur auf den ") +
                               wahl->first.toString(QStringLiteral("dd.MM.yyyy")) +
                               QStringLiteral(" buchen?")))
        return;
    InventurAblauf ablauf(dm, runner);
    switch (ablauf.BookInventur(wahl->first, wahl->second)) {
        case InventurAblauf::Buchung::Beendet:
            // Runs while the tables are still held exclusively, since the guard only releases them
            // when the function returns.
            reservierungenPruefen(runner);
            break;
        case InventurAblauf::Buchung::NichtBeendet:
            // The stock is in doubt: the program ends.
            if (list)
                list->switchModule(10);
            break;
        case InventurAblauf::Buchung::NichtGestartet:
            break;
    }
}

// False covers both cases, that no interrupted booking was found and that the repeated one did not
// end; a caller cannot tell them apart.
bool InventurNachholen(TDatenModul& dm, batch::BatchRunner& runner) {
    // Status 2 is the interrupted booking; any other status leaves before the tables are opened
    // exclusively.
    if (!core::SetLastMandant(dm, false) ||
        dm.TMandanten->fieldByName(QStringLiteral("InventurStatus")).asInteger() != 2 ||
        !core::ArtikelExklusivOeffnen(dm, TFormArtikel::clientName()))
        return false;
    const auto teilen = qScopeGuard([&dm] { core::ArtikelExklusivSchliessen(dm); });
    // In its interrupted state the booking takes the date and option it stored.
    InventurAblauf ablauf(dm, runner);
    if (ablauf.BookInventur(QDate(), false) != InventurAblauf::Buchung::Beendet)
        return false;
    reservierungenPruefen(runner);
    return true;
}

void NeuBuchen(TDatenModul& dm, batch::BatchRunner& runner, NeuBuchungArt art, QWidget* origin) {
    if (!MassenfunktionErlaubt(origin) || runner.isBusy() ||
        !core::CheckHauptmandant(dm.Mandant.EigeneArtikelDaten, dm.Mandant.ArtikelMandantID) ||
        !core::SetLastMandant(dm, false))
        return;
    // Turnover takes its own path in three places: it asks for a year, it leaves the list's filter
    // and order alone, and it reports an empty year at the end.
    const bool umsaetze = art == NeuBuchungArt::Umsaetze;
    TFormArtikel* list = ArtikelListeVon(origin);
    int jahr = 0;
    if (umsaetze) {
        if (list)
            list->PageControl->setCurrentIndex(TFormArtikel::TabSheetData);
        jahr = ui::jahrMonatWaehlen(QStringLiteral("Artikel-Umsatz neu buchen"));
        // A year up to 1950 counts as no choice: 1950 returns, 1951 goes on. For stocks and
        // reservations the year stays 0.
        if (jahr <= 1950)
            return;
    }
    const QDate letzte = dm.TMandanten->fieldByName(QStringLiteral("InventurDatum")).asDate();
    const NeuBuchung b = umsaetze                               ? UmsaetzeNeuBuchen(jahr)
                         : art == NeuBuchungArt::Reservierungen ? ReservierungenNeuBuchen()
                                                                : BestaendeNeuBuchen(letzte);
    // An unregistered job ends here without a question. Both questions come before the filter, the
    // order or the tables are touched, so a No needs nothing undone.
    if (!runner.isRegistered(b.aktion) || !ui::askYesNo(b.frage) || !ui::frageNochmal())
        return;
    // Stocks and reservations over the whole article table in article-number order.
    if (list && !umsaetze) {
        list->SuspendFilter(true, false);
        if (list->ComboBoxIndex->currentIndex() != 0) {
            list->ComboBoxIndex->setCurrentIndex(0);
            list->ApplyIndex();
        }
    }
    // Declared before the guard of the exclusive tables, so on return the tables are released
    // first and the filter is restored after that. The sort order is not put back; the list stays
    // on entry 0.
    const auto filter = qScopeGuard([list, umsaetze] {
        if (list && !umsaetze)
            list->RestoreFilter();
    });
    if (!core::ArtikelExklusivOeffnen(dm, TFormArtikel::clientName()))
        return;
    const auto teilen = qScopeGuard([&dm] { core::ArtikelExklusivSchliessen(dm); });
    // The log writer has reported why it could not open the log.
    if (!dm.UniqueFile(b.logName))
        return;
    dm.UniqueFileText.writeLine(b.logTitel);
    // Stays false when the runner refuses the job, so that case is logged and reported like a job
    // that broke off.
    bool beendet = false;
    int abweichungen = 0, verarbeitet = 0;
    if (runner.SetAktion(qint16(b.aktion))) {
        runner.SetHeadline(b.headline);
        // The year goes into the runner's state after the job is selected and before it is
        // executed.
        runner.state().JobYear = qint16(jahr);
        runner.Execute();
        // Copied out at once because the reservation check below runs on the same runner and its
        // state.
        beendet = runner.state().JobOk;
        abweichungen = runner.state().Counter1;
        verarbeitet = runner.state().Counter2;
    }
    dm.UniqueFileText.writeLine(QString());
    dm.UniqueFileText.writeLine(QString::number(abweichungen) +
                                QStringLiteral(" Abweichungen gefunden"));
    // Only a completed stock rebooking is followed by the reservation check, which runs while the
    // log is still open and the tables are still exclusive.
    if (beendet && art == NeuBuchungArt::Bestaende && DatenModulIni() &&
        DatenModulIni()->Belege.ArtikelReservierung &&
        runner.isRegistered(kAktionReservierungenPruefen) &&
        runner.SetAktion(kAktionReservierungenPruefen))
        runner.Execute();
    // Written before the log is closed, so the log itself shows that the run was broken off, next
    // to the separate error report.
    if (!beendet) {
        dm.UniqueFileText.writeLine(QStringLiteral("Abbruch nach Fehler!"));
        core::ReportError(b.fehlerRoutine, QStringLiteral("Artikel"), b.fehlerText);
    }
    dm.UniqueFileText.close();
    // Without the file archive the log stays where it was written.
    ui::showInformation(QStringLiteral("Protokoll der Buchung in\r") + dm.UniqueFileName);
    // Separates a finished run that found nothing from a failed one, which also leaves the count
    // at 0 but was reported above.
    if (umsaetze && beendet && verarbeitet == 0)
        ui::showInformation(QStringLiteral("Keine Umsätze für ") + QString::number(jahr) +
                            QStringLiteral(" vorhanden!"));
}

void registerInventurCommands(ui::Catalogue& c, std::function<BatchRules*()> batches,
                              InventurBuchenDialog buchen) {
    for (const auto& [name, a] :
         {std::pair{"AlleBestaendeNeuBuchen1", NeuBuchungArt::Bestaende},
          std::pair{"ArtikelReservierungNeuBuchen1", NeuBuchungArt::Reservierungen},
          std::pair{"ArtikelUmsatzneubuchen1", NeuBuchungArt::Umsaetze}}) {
        // The plain copy is needed because a lambda cannot capture a structured binding before
        // C++20.
        const NeuBuchungArt art = a;
        c.addCommand(QLatin1String(name), [art](QWidget* origin) {
            if (TDatenModul* dm = DatenModul())
                NeuBuchen(*dm, batch::runner(), art, origin);
        });
    }
    // Hidden: the single-article rebooking is to become part of the stock check.
    c.addCommand(QStringLiteral("BestanddesaktuellenArtikelsseitInventurneubuchen1"), [](QWidget*) {
        ui::showInformation(
            QStringLiteral("Funktion derzeit nicht verfügbar.\r"
                           "Wird in Bestandsprüfung umgeändert."));
    });
    // Without a booking dialog the item is not registered at all.
    if (buchen)
        c.addCommand(QStringLiteral("Inventurbuchen1"), [buchen](QWidget* origin) {
            if (TDatenModul* dm = DatenModul())
                InventurBuchen(*dm, batch::runner(), buchen, origin);
        });
    c.addCommand(QStringLiteral("InventurNachholen"), [](QWidget*) {
        if (TDatenModul* dm = DatenModul())
            InventurNachholen(*dm, batch::runner());
    });
    c.addCommand(QStringLiteral("Inventurbestndeerfassen1"), [](QWidget* origin) {
        if (TDatenModul* dm = DatenModul())
            InventurbestaendeErfassen(*dm, batch::runner(), origin);
    });
    // The batch rules are fetched on each click, not at registration, so they may come into being
    // later; without a provider the grid gets null.
    c.addCommand(QStringLiteral("InventurBestandLosArtikel1"), [batches](QWidget* origin) {
        if (TDatenModul* dm = DatenModul())
            LosInventurbestaendeErfassen(*dm, batches ? batches() : nullptr, batch::runner(),
                                         origin);
    });
}

void registerKanbanCommand(ui::Catalogue& c, std::function<QString()> gemerkt) {
    c.addCommand(QStringLiteral("ButtonBedarfVerlegen"), [gemerkt](QWidget*) {
        TDatenModul* dm = DatenModul();
        db::Table* a = dm ? dm->TArtikel : nullptr;
        // The current article supplies the key, so a closed or empty article table ends the
        // command.
        if (!a || !a->isOpen() || a->isEmpty())
            return;
        const QString s = a->fieldByName(QStringLiteral("IDa")).asString();
        // The places of the current article, as the storage page shows them.
        db::Table plaetze(*dm->database());
        plaetze.setFolder(a->folder());
        plaetze.setTableName(QStringLiteral("LagerArtikel"));
        if (!dm->database()->tableExists(plaetze.folder(), plaetze.tableName()))
            return;
        plaetze.open();
        plaetze.setIndexName(QStringLiteral("ArtikelIdx"));
        // Equal lower and upper bounds leave just the places of this one article.
        plaetze.setRange({s}, {s});
        KanbanBedarfVerlegen(*dm, plaetze, s, gemerkt ? gemerkt() : QString());
    });
}

}  // namespace vx::articles
