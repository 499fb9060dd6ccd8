/*
 * Registers the service commands in the catalogue and links each to its table check or batch job.
 * The checks go mostly through tabellenLauf, which asks, runs, reports and then closes the window;
 * the jobs are described in a JobStart and handed to runJob. The data module is fetched through
 * `dm` at each click, and a command that needs it ends silently when there is none. The check of
 * document totals is registered separately, because it draws on services of its caller and leaves
 * the window open.
 */
#include "shell/service/forms/ServiceBefehle.h"

#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/RunJob.h"
#include "core/records/BelegGruppen.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/PeriodChoice.h"
#include "shell/service/ServicePruefungen.h"
#include "shell/service/forms/Sanduhr.h"

#include <QCoreApplication>
#include <QScopeGuard>
#include <QWidget>
#include <exception>

namespace vx::shell {

namespace {

// These endings belong to the success message; after a failure only the error's text is shown.
const QString kBeendet = QStringLiteral("\nVelmarix wird nun beendet.");
const QString kNeuStarten = QStringLiteral("\nStarten Sie Velmarix neu.");

// A walk over whole tables: asked first; afterwards, also after a failure, the main window is
// closed. `lauf` answers the result message.
void tabellenLauf(QWidget* origin, const QString& frage, const std::function<QString()>& lauf) {
    // A No ends here, before any table is touched, and the window stays open.
    if (!ui::askYesNo(frage))
        return;
    // Declared outside the block so that the outcome survives it: the hourglass is gone before a
    // message box appears.
    QString meldung, fehler;
    {
        Sanduhr sanduhr;
        try {
            // Caught here, so that a failed run still reaches the message and the closing of the
            // window below.
            meldung = lauf();
        } catch (const std::exception& e) {
            fehler = QString::fromUtf8(e.what());
        }
    }
    if (!fehler.isEmpty())
        ui::showError(fehler);
    else
        ui::showInformation(meldung);
    // Closing comes last, after the message has been shown. Without an origin there is no window
    // to close.
    if (origin)
        origin->window()->close();
}

}  // namespace

// The commands outlive this call, so they keep copies of `dm` and of the runner pointer. A runner
// passed in must therefore exist for as long as the commands can be used.
void registerServiceBefehle(ui::Catalogue& c, std::function<TDatenModul*()> dm,
                            batch::BatchRunner* runnerArg) {
    // The choice is made at each start of a job: the runner passed in, or else the common one from
    // batch::runner().
    const auto runner = [runnerArg]() -> batch::BatchRunner& {
        return runnerArg ? *runnerArg : batch::runner();
    };

    c.addCommand(QStringLiteral("BuchungvonRechnungenprfen1"), [dm](QWidget* origin) {
        TDatenModul* d = dm();
        if (!d)
            return;
        tabellenLauf(
            origin,
            QStringLiteral("Datenabgleich: Gebuchte Rechnungen / Offene Posten\nBei fehlendem OP "
                           "wird die Rechnungsnummer gemeldet. Notieren Sie die Nummern, "
                           "stornieren Sie die Belege und buchen sie erneut. Nach der "
                           "Durchführung wird Velmarix beendet.\nJetzt durchführen?"),
            [d]() -> QString {
                // A second cursor, so that the open-item list keeps its place.
                const auto posten = zweiterCursor(*d->TOffenePosten);
                // Each missing invoice is reported during the walk, one message per number, so
                // that the user can write it down. The total follows at the end.
                const int n = RechnungenOhneOffenenPosten(*d->TBelege, *posten, [](int id) {
                    ui::showError(QStringLiteral("Offener Posten zu Rechnung-Nr. ") +
                                  QString::number(id) + QStringLiteral(" nicht gefunden!"));
                });
                return QString::number(n) + QStringLiteral(" Offene Posten fehlen!") + kBeendet;
            });
    });

    c.addCommand(QStringLiteral("BuchungvonGutschriftenprfen1"), [dm](QWidget* origin) {
        TDatenModul* d = dm();
        if (!d)
            return;
        tabellenLauf(
            origin,
            QStringLiteral("Datenabgleich: Gebuchte Gutschriften / Zahlungseingänge\nIst "
                           "ein Zahlungseingang nicht vorhanden, wird dieser angelegt. "
                           "Nach der Durchführung wird Velmarix beendet.\nJetzt "
                           "durchführen?"),
            [d]() -> QString {
                // User and date are determined once for the run, so all payments added carry the
                // same date even if it passes midnight.
                const int n = GutschriftZahlungenErgaenzen(*d->TBelege, *d->TZahlungen,
                                                           core::toolsGlobals().CurrentUserID,
                                                           QDate::currentDate());
                return QString::number(n) + QStringLiteral(" Zahlungen ergänzt!") + kBeendet;
            });
    });

    c.addCommand(QStringLiteral("RestbetrgeZahlungenrunden1"), [dm](QWidget* origin) {
        TDatenModul* d = dm();
        if (!d)
            return;
        tabellenLauf(
            origin,
            QStringLiteral("Restbeträge von Zahlungen runden.\nBei unsauber gerundeten "
                           "Beträgen kann es zu Fehlern bei der Verbuchung kommen.\n"
                           "Restbeträge unter von 0,01 Euro werden auf 0 gesetzt.\nJetzt "
                           "durchführen?"),
            [d]() -> QString {
                // Both numbers tell how many records were saved again, hence the word for
                // "checked" in the message rather than "changed".
                const RundungsErgebnis e = RestbetraegeRunden(*d->TOffenePosten, *d->TZahlungen);
                return QString::number(e.offenePosten) + QStringLiteral(" Offene Posten und ") +
                       QString::number(e.zahlungen) + QStringLiteral(" Zahlungen überprüft.") +
                       kNeuStarten;
            });
    });

    c.addCommand(QStringLiteral("OPDateiberarbeiten1"), [dm](QWidget* origin) {
        TDatenModul* d = dm();
        // The client has to be set before the question, since the run reads its dunning days from
        // TMandanten.
        if (!d || !core::SetLastMandant(*d, true))
            return;
        tabellenLauf(
            origin,
            QStringLiteral("Datenabgleich: Bankeinzug Offene Posten / Zahlungsbedingung!\nBei "
                           "Abweichung wird der Wert der Zahlungsbedingung übernommen und das "
                           "Datum für die nächste Mahnung in Abhängigkeit der nächsten Fälligkeit "
                           "neu gesetzt\nJetzt durchführen?"),
            [d]() -> QString {
                // Read once before the walk; the same number of days applies to every item
                // changed.
                const int tage =
                    d->TMandanten->fieldByName(QStringLiteral("MahnTage1")).asInteger();
                const int n = OffenePostenBankeinzugAbgleichen(*d->TOffenePosten,
                                                               *d->TZahlungsbedingungen, tage);
                return QString::number(n) + QStringLiteral(" Offene Posten geändert.") +
                       kNeuStarten;
            });
    });

    // The customer turnovers of a year booked anew; with the calendar as business year the
    // number ranges may be searched for gaps first.
    c.addCommand(QStringLiteral("KundenUmstze1"), [dm, runner](QWidget*) {
        TDatenModul* d = dm();
        if (!d || !core::SetLastMandant(*d, true))
            return;
        // The year is asked before anything is started. 2000 and below end the command without a
        // message, so 2001 is the first year accepted.
        const int jahr = ui::jahrMonatWaehlen(QStringLiteral("Kunden-Umsatz für"));
        if (jahr <= 2000)
            return;
        // Shared by both jobs, so that the gap search and the booking cover the same year. The
        // year is captured by value because the JobStart carries the function along.
        const auto mitJahr = [jahr](batch::JobState& st) { st.JobYear = qint16(jahr); };
        // Both 0 and 1 count as the calendar year here. From 2 on the gap search is not offered
        // and the booking starts at once.
        if (d->TMandanten->fieldByName(QStringLiteral("WirtschaftsJahrMonat")).asInteger() < 2 &&
            ui::askYesNo(QStringLiteral("Vor dem Buchen der Umsätze sollten Sie nach Lücken im "
                                        "Nummernkreis suchen.\nJetzt durchführen?"))) {
            batch::JobStart luecken;
            luecken.aktion = 162;
            luecken.headline = QStringLiteral("Lücken im Nummernkreis suchen");
            luecken.parameter = mitJahr;
            // The result of the search is not evaluated: the user decides from what it showed
            // whether to go on.
            batch::runJob(runner(), luecken);
            // Asked only after a gap search, as the gaps may have to be dealt with first. Whoever
            // declined the search goes straight to the booking.
            if (!ui::askYesNo(QStringLiteral("Jetzt Umsätze für ") + QString::number(jahr) +
                              QStringLiteral(" neu buchen?")))
                return;
        }
        batch::JobStart s;
        s.aktion = 55;
        s.headline = QStringLiteral("Kunden-Umsätze");
        s.parameter = mitJahr;
        batch::runJob(runner(), s);
    });

    // The birthday references, simple (51) or intensive (52): the count also after an abort.
    for (const int modus : {0, 1}) {
        c.addCommand(modus == 0 ? QStringLiteral("Einfach1") : QStringLiteral("Intensiv1"),
                     [runner, modus](QWidget*) {
                         batch::JobStart s;
                         // Mode 0 gives action 51, mode 1 gives 52.
                         s.aktion = 51 + modus;
                         s.headline = QStringLiteral("Geburtstagsverweise prüfen ...");
                         const auto r = batch::runJob(runner(), s);
                         // Without a result there is no count to show, so the command ends without
                         // a message.
                         if (!r)
                             return;
                         QString text = QString::number(r->counter1) +
                                        QStringLiteral(" Geburtstagsverweise korrigiert!");
                         // An aborted job still returns its counter; the added line tells the user
                         // that the number covers only part of the work.
                         if (!r->vollstaendig)
                             text += QStringLiteral("\nAbbruch durch Benutzer.");
                         ui::showInformation(text);
                     });
    }

    c.addCommand(QStringLiteral("LieferantenUmstze1"), [runner](QWidget*) {
        const int jahr = ui::jahrMonatWaehlen(QStringLiteral("Kunden-Umsatz prüfen ..."));
        // Two limits with different answers: below 1 the command ends quietly, from 1 to 2007 it
        // explains why nothing is done. 2008 is the first year that starts the job.
        if (jahr < 1)
            return;
        if (jahr < 2008) {
            ui::showError(
                QStringLiteral("Die Lieferantenumsätze können erst ab 2008 ermittelt werden!"));
            return;
        }
        batch::JobStart s;
        s.aktion = 56;
        s.headline = QStringLiteral("Lieferanten-Umsätze");
        s.parameter = [jahr](batch::JobState& st) { st.JobYear = qint16(jahr); };
        batch::runJob(runner(), s);
    });

    // Needs neither the data module nor a parameter: the action number alone describes the job.
    c.addCommand(QStringLiteral("VerloreneLinksinDateiAblagerestaurieren"), [runner](QWidget*) {
        batch::JobStart s;
        s.aktion = 75;
        s.headline = QStringLiteral("Verlorene Links in Datei-Ablage restaurieren");
        batch::runJob(runner(), s);
    });
}

// The services are copied into the command, so whatever their functions refer to must live as long
// as the command does.
void registerBelegSummenPruefung(ui::Catalogue& c, std::function<TDatenModul*()> dm,
                                 BelegSummenDienste dienste) {
    c.addCommand(QStringLiteral("BelegSummenprfen1"), [dm, dienste](QWidget* origin) {
        TDatenModul* d = dm();
        if (!d || !d->TBelege)
            return;
        // The date is asked first; the group is checked only when a valid date came back. Either
        // one missing ends the command before the session is locked.
        const std::optional<QDate> ab = dienste.startDatum(origin);
        if (!ab || !ab->isValid() || !dienste.gruppeGewaehlt(origin))
            return;
        int anzahl = 0;
        {
            // The walk lets window events through: nothing of the session may start meanwhile.
            dienste.sitzungsSteuerung(false);
            // Switches the session control on again on every way out, also after an exception.
            // Being declared before the hourglass, it acts after the hourglass is gone.
            const auto wieder = qScopeGuard([&] { dienste.sitzungsSteuerung(true); });
            Sanduhr sanduhr;
            anzahl = BelegSummenPruefen(
                *d->TBelege, *ab,
                [&] {
                    // The error text is taken before events are processed, so that it belongs to
                    // the document just checked. Processing events once per document keeps the
                    // window responsive during a long walk.
                    const QString fehler = dienste.summenPruefen();
                    QCoreApplication::processEvents();
                    return fehler;
                },
                [](const BelegSummenFehler& f) {
                    // Called only for a faulty document. Its text names group, number and date, so
                    // that the user can find the document later.
                    ui::MessageRequest r;
                    r.kind = ui::MessageKind::Error;
                    r.text = QStringLiteral("Fehler in ") + core::belegGruppeName(f.gruppe) + u' ' +
                             QString::number(f.id) + QStringLiteral(" vom ") +
                             f.datum.toString(QStringLiteral("dd.MM.yyyy")) + u'\n' + f.text +
                             QStringLiteral("\nWeiter?");
                    r.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
                    // Only an explicit Yes continues; any other answer ends the walk.
                    return ui::dialogs().message(r) == ui::DialogResult::Yes;
                });
        }
        // Optional service, called after the block, when the session control is already on again.
        if (dienste.listeAuffrischen)
            dienste.listeAuffrischen();
        // Shown after a stop by the user as well; the number then includes the faulty document at
        // which the walk ended.
        ui::showInformation(QString::number(anzahl) + QStringLiteral(" Belege geprüft."));
    });
}

}  // namespace vx::shell
