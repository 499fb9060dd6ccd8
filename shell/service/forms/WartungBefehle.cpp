/*
 * Puts the repair commands into a command catalogue and holds the steps around each repair:
 * questions, booking lock, job start, closing message. Most commands fill a `batch::JobStart` and
 * hand it to `batch::runJob`; an empty result means there is nothing to report, and the job's
 * counters supply the figures of the message. The working-time and payment repairs call their
 * functions directly and turn exceptions into error dialogs. The data module and the runner are
 * looked up when a command runs, not when it is registered. Two repairs close the origin's window
 * at the end.
 */
#include "shell/service/forms/WartungBefehle.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/RunJob.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/PeriodChoice.h"
#include "shell/service/ExklusiverIndex.h"
#include "shell/service/ServicePruefungen.h"
#include "shell/service/forms/Sanduhr.h"

#include <QDate>
#include <QWidget>
#include <exception>
#include <optional>

namespace vx::shell {

namespace {

// The lock code of the repairs that book.
constexpr int kBuchungsSperre = 51;

// Fixed notation with two decimals and a point whatever the locale: 12.5 becomes "12.50".
QString zahl(double v) {
    return QString::number(v, 'f', 2);
}

// Asked by two commands: the assembly check passes it to its job as `frage`, the working-time
// command asks it itself because it starts no job.
const QString kRuecksprache = QStringLiteral(
    "Dieser Menüpunkt darf nur in Rücksprache mit der Tarq GmbH ausgeführt "
    "werden!\nFortfahren?");

// A search index built anew by its job. The word indexes are emptied first; the phone index
// is shared by all clients, so its job removes only the entries it writes again.
struct IndexAufbau {
    // The name the command is registered under in the catalogue; callers run it by exactly this
    // text.
    const char* befehl;
    // A pointer to member, so the table can be named here without a data module. It is resolved
    // against the module that is current when the command runs.
    db::Table* TDatenModul::*tabelle;
    bool leeren;
    int fehler;  // shown as "Fehler E" + this number
    int aktion;
    const char* headline;
    const char* frage;
    // Used as a printf format with one int argument, so a new text needs exactly one "%d", and a
    // literal percent sign has to be doubled.
    const char* ergebnis;  // "%d": the job's first counter
};

// One command is registered per row, so a further index needs a row here and no new code. The
// commands keep references to these rows, which is why the array has static lifetime.
const IndexAufbau kIndexAufbau[] = {
    {"Suchindexaktualisieren1", &TDatenModul::TAdressenIndex, true, 106, 90,
     "Adressen-Suchindex aktualisieren",
     "Diese Funktion aktualisiert den Adress-Suchindex und sollte\nnur durchgeführt werden, wenn "
     "der Index fehlerhaft ist.\nDazu müssen alle anderen Benutzer das Programm verlassen!\n"
     "Jetzt ausführen?",
     "%d Adressen indexiert."},
    {"TelefonnummernIndexAktualisieren", &TDatenModul::TTelefonIndex, false, 104, 122,
     "Telefonnummern-Index aktualisieren",
     "Diese Funktion aktualisiert den Telefonnummern-Suchindex und sollte\nnur durchgeführt "
     "werden, wenn der Index fehlerhaft ist.\nDazu müssen alle anderen Benutzer das Programm "
     "verlassen!\nJetzt ausführen?",
     "Telefonnummern von %d Mitarbeitern, Adressen, Ansprechpartnern und Zusatzadressen "
     "indexiert."},
    {"Suchindexaktualisieren2", &TDatenModul::TArtikelIndex, true, 107, 91,
     "Artikel-Suchindex aktualisieren",
     "Diese Funktion aktualisiert den Artikel-Suchindex und sollte\nnur durchgeführt werden, "
     "wenn der Index fehlerhaft ist.\nDazu müssen alle anderen Benutzer das Programm verlassen!"
     "\nJetzt ausführen?",
     "%d Artikel indexiert."},
};

// The question, then the index held for this process alone while its job runs; a table that
// another process has open is reported and left as it is. Open for everyone again in any case.
void indexNeuAufbauen(TDatenModul& d, batch::BatchRunner& runner, const IndexAufbau& a) {
    // Applies the row's member pointer to this module. A module without the table ends the command
    // silently, before the question.
    db::Table* tabelle = d.*a.tabelle;
    if (!tabelle)
        return;
    // Empty until the preparation step fills it, so the index is not taken over while the question
    // is still open. It is declared outside the step because the hold has to last for the whole
    // job.
    std::optional<ExklusiverIndex> index;
    batch::JobStart s;
    s.aktion = a.aktion;
    s.headline = QString::fromUtf8(a.headline);
    s.frage = QString::fromUtf8(a.frage);
    // Captures by reference, which holds because `runJob` returns its result before these locals
    // go out of scope. Returning false keeps the job from running on an index that could not be
    // taken over.
    s.vorbereitung = [&] {
        index.emplace(*tabelle);
        // An empty text means success. `leeren` is passed on from the row: true for the address
        // and article indexes, false for the phone index.
        const QString fehler = index->uebernehmen(a.leeren);
        if (fehler.isEmpty())
            return true;
        // Given up before the error dialog, so that nothing is held while the user reads it.
        index.reset();
        // The row holds the number as the user sees it, while `ErrorNumberText` is handed it less
        // 100: 106 goes in as 6.
        ui::showError(fehler + core::ErrorNumberText(a.fehler - 100));
        return false;
    };
    const auto r = batch::runJob(runner, s);
    // Ends the hold before the closing message, which may stay on the screen for long. After a
    // failed preparation the optional is already empty and this does nothing.
    index.reset();
    if (r)
        ui::showInformation(QString::asprintf(a.ergebnis, int(r->counter1)));
}

}  // namespace

// `dm` is copied into the commands that need it and asked again on each run. It may give nullptr.
// A `runnerArg` that is not null has to outlive the registered commands, as they keep the pointer.
void registerWartungBefehle(ui::Catalogue& c, std::function<TDatenModul*()> dm,
                            batch::BatchRunner* runnerArg) {
    // Decides at the time of the call, so the program's runner is not touched during registration.
    const auto runner = [runnerArg]() -> batch::BatchRunner& {
        return runnerArg ? *runnerArg : batch::runner();
    };

    // `&a` refers to the array element itself, not to a loop copy, and so stays valid after this
    // function has returned.
    for (const IndexAufbau& a : kIndexAufbau)
        c.addCommand(QString::fromUtf8(a.befehl), [dm, runner, &a](QWidget*) {
            if (TDatenModul* d = dm())
                indexNeuAufbauen(*d, runner(), a);
        });

    // Only where the documents carry assemblies; the program ends afterwards, as the
    // positions' cached data is no longer valid.
    c.addCommand(QStringLiteral("BaugruppenderBelegpositionenprfen1"), [runner](QWidget* origin) {
        // Read on each run; with the switch on, the command does nothing and says nothing.
        if (core::switches().EditionSorvanta)
            return;
        batch::JobStart s;
        s.aktion = 117;
        s.headline = QStringLiteral("Baugruppen der Belegpositionen prüfen");
        s.frage = kRuecksprache;
        s.parameter = [](batch::JobState& st) { st.JobOk = true; };
        const auto r = batch::runJob(runner(), s);
        // Without a result the window stays open. An aborted run does have one: it goes on to the
        // message and closes the window too, as assemblies may already have been added.
        if (!r)
            return;
        // The job counts the assemblies it added in its first counter, its errors in the second.
        QString text = r->vollstaendig ? QString() : QStringLiteral("Funktion abgebrochen\n");
        // Example: an aborted run with counters 4 and 1 gives "Funktion abgebrochen", "4 Baugruppe
        // ergänzt", "1 Fehler" and the closing note, each on its own line. With no errors the
        // third line is left out.
        text += QString::number(r->counter1) + QStringLiteral(" Baugruppe ergänzt");
        if (r->counter2 > 0)
            text += u'\n' + QString::number(r->counter2) + QStringLiteral(" Fehler");
        text += QStringLiteral("\nVelmarix muß beendet werden, um die Änderung abzuschließen!");
        ui::showInformation(text);
        // Closed last, after the message has been answered. A command run without an origin has no
        // window to close.
        if (origin)
            origin->window()->close();
    });

    // The invoice and credit-note numbers searched for gaps, one business year after another,
    // until the year dialog is cancelled.
    c.addCommand(
        QStringLiteral("InRechnungsGutschriftnummernnachLckensuchen1"), [dm, runner](QWidget*) {
            TDatenModul* d = dm();
            batch::BatchRunner& r = runner();
            // Asked before the year dialog, so that nobody chooses a year for a job that may not
            // start.
            if (!d || !batch::mayStartJob(r))
                return;
            const auto jahrWaehlen = [d, &r] {
                // The year chosen last is offered again: 2023 in the state gives 2023, while 0 or
                // anything else below 2000 gives the current year.
                const int vorgabe =
                    r.state().JobYear >= 2000 ? r.state().JobYear : core::Clock::today().year();
                // Stays empty when no client record can be read; the year dialog then gets no
                // month. A record whose month is null counts as starting in January.
                std::optional<int> monat;
                if (d->TMandanten->isOpen() && !d->TMandanten->isEmpty()) {
                    const db::Field& m =
                        d->TMandanten->fieldByName(QStringLiteral("WirtschaftsJahrMonat"));
                    monat = m.isNull() ? 1 : m.asInteger();
                }
                const int jahr = ui::wirtschaftsjahrWaehlen(QStringLiteral("Belegnummern-Check"),
                                                            monat, vorgabe);
                // Stored even when the choice ends the loop, as the next default is taken from
                // here.
                r.state().JobYear = qint16(jahr);
                return jahr;
            };
            // 2001 is the first year that is searched; 2000 or less ends the loop. The dialog
            // comes up again after each finished year.
            for (int jahr = jahrWaehlen(); jahr > 2000; jahr = jahrWaehlen()) {
                batch::JobStart s;
                s.aktion = 162;
                s.headline = QStringLiteral("In Rechnungs-/Gutschriftnummern nach Lücken suchen");
                s.parameter = [jahr](batch::JobState& st) { st.JobYear = qint16(jahr); };
                // No result ends the whole command; otherwise the year dialog would come back
                // after a job that did not run.
                if (!batch::runJob(r, s))
                    return;
                // Asks the runner about the run just finished: no line added means that the period
                // held no document to look at.
                if (!r.LineAdded())
                    ui::showInformation(
                        QStringLiteral("Keine Rechnung oder Gutschrift im Zeitraum gefunden."));
            }
        });

    // The standard working-time row from 01.01.2006 for every employee who lacks it.
    c.addCommand(QStringLiteral("PruefundenSorvanta"), [dm](QWidget*) {
        TDatenModul* d = dm();
        if (!d || !d->TBenutzer || !ui::askYesNo(kRuecksprache))
            return;
        int n = 0;
        try {
            Sanduhr sanduhr;
            // A table object of this command's own on the module's database. Folder and name have
            // to be set before `open`, and the object goes out of scope at the end of the try
            // block.
            db::Table az(*d->database());
            az.setFolder(d->programDir());
            az.setTableName(QStringLiteral("BenutzerAZ"));
            az.open();
            n = ArbeitszeitStandardErgaenzen(*d->TBenutzer, az);
        } catch (const std::exception& e) {
            // `sanduhr` and `az` are already destroyed when this runs, so the dialog does not wait
            // with the table still open. The return skips the count.
            ui::showError(QString::fromUtf8(e.what()));
            return;
        }
        ui::showInformation(QString::number(n) + QStringLiteral(" Daten eingetragen!"));
    });

    c.addCommand(QStringLiteral("MatchcodeaufBelegenanpassen1"), [runner](QWidget*) {
        batch::JobStart s;
        s.aktion = 128;
        s.headline = QStringLiteral("Matchcode auf Belegen anpassen");
        s.frage = QStringLiteral(
            "Diese Funktion prüft den Matchcode von Belegen, Beleg-Zusatzadressen und\nOffenen "
            "Posten/Verbindlichkeiten und aktualisiert diesen bei Bedarf.\nAusführen?");
        const auto r = batch::runJob(runner(), s);
        // Unlike the assembly check, an aborted run gives no message here: the three counters are
        // shown only when the job went through completely.
        if (r && r->vollstaendig)
            ui::showInformation(
                QString::number(r->counter1) + QStringLiteral(" Belege inkl. Positionen,\n") +
                QString::number(r->counter2) + QStringLiteral(" Beleg-Zusatzadressen und\n") +
                QString::number(r->counter3) +
                QStringLiteral(" Offene Posten/Verbindlichkeiten angepasst."));
    });

    // Its log list shows from the start; the log is the result.
    c.addCommand(QStringLiteral("BelegfelderinPositionensetzen1"), [runner](QWidget*) {
        batch::JobStart s;
        s.aktion = 135;
        s.headline = QStringLiteral("Belegfelder in Positionen prüfen");
        s.frage = QStringLiteral(
            "Diese Funktion prüft in sämtlichen Belegen, ob die Felder der "
            "Positionen mit denen des Beleges übereinstimmen!\nAusführen?");
        s.parameter = [](batch::JobState& st) { st.LogVisible = true; };
        batch::runJob(runner(), s);
    });

    // Sets no `frage`, in contrast to the matchcode job, and reports its count only after a
    // complete run.
    c.addCommand(QStringLiteral("MahnstatusbeiLiefersperresetzen1"), [runner](QWidget*) {
        batch::JobStart s;
        s.aktion = 68;
        s.headline = QStringLiteral("Mahnstatus bei Mahnstopp setzen");
        const auto r = batch::runJob(runner(), s);
        if (r && r->vollstaendig)
            ui::showInformation(QString::number(r->counter1) +
                                QStringLiteral(" Offene Posten überprüft."));
    });

    c.addCommand(QStringLiteral("AlleVerbindlichkeitenerledigen1"), [runner](QWidget*) {
        batch::JobStart s;
        s.aktion = 144;
        s.headline = QStringLiteral("Alle offenen Verbindlichkeiten erledigen");
        // Both questions only when the job is there to run.
        if (runner().isRegistered(s.aktion) &&
            (!ui::askYesNo(QStringLiteral("Diese Funktion setzt den Zahl-Status aller "
                                          "Verbindlichkeiten auf \"wurde bezahlt\" und entfernt "
                                          "eine evtl. noch benötigte Freigabe.\nAusführen?")) ||
             !ui::frageNochmal()))
            return;
        const auto r = batch::runJob(runner(), s);
        if (!r || !r->vollstaendig)
            return;
        const QString text =
            QString::number(r->counter1) + QStringLiteral(" Verbindlichkeiten erledigt");
        // Despite its name this passes on a result, not a fault: the number of payables settled.
        // An aborted run does not get this far.
        core::ReportError(QStringLiteral("Wartung"), QStringLiteral("Progress144"), text, true);
        ui::showInformation(text + u'.');
    });

    c.addCommand(QStringLiteral("FibuErledigungbisJahr1"), [dm, runner](QWidget*) {
        TDatenModul* d = dm();
        if (!d || !runner().isRegistered(119)) {
            batch::JobStart s;
            s.aktion = 119;
            s.headline = QStringLiteral("Fibu-Erledigung");
            batch::runJob(runner(), s);
            return;
        }
        // No is an answer here and not a way out: it goes on without the open documents. Only
        // Cancel stops the command.
        const ui::DialogResult offene = ui::askYesNoCancel(QStringLiteral(
            "Diese Funktion setzt alle Belege, Offenen Posten, Verbindlichkeiten und Zahlungen bis "
            "zum gewählten Jahr auf \"Fibu\"!\nSollen auch offene Belege auf \"Fibu\" gesetzt "
            "werden?"));
        if (offene == ui::DialogResult::Cancel || !ui::frageNochmal())
            return;
        // Zero or less means that no year was chosen.
        const int jahr = ui::jahrMonatWaehlen(QStringLiteral("Fibu-Erledigung ..."));
        if (jahr <= 0)
            return;
        // Released with mode 0 on every way out: nothing of the client record is written.
        core::BookingLockGuard sperre(d->bookingLock(), kBuchungsSperre);
        if (!sperre)
            return;
        // Written before the job starts, so the entry exists even if the run is aborted.
        core::ReportError(QStringLiteral("Fibu"), QStringLiteral("Erledigung"),
                          QStringLiteral("bis ") + QString::number(jahr), true);
        batch::JobStart s;
        s.aktion = 119;
        s.headline = QStringLiteral("Fibu-Erledigung bis ") + QString::number(jahr);
        // Carries the first answer into the job: Yes gives 1, No gives 0.
        s.variante = offene == ui::DialogResult::Yes ? 1 : 0;
        s.parameter = [jahr](batch::JobState& st) { st.JobYear = qint16(jahr); };
        batch::runJob(runner(), s);
    });

    // The free rests of the payments summed again from their allocations. The questions come
    // first; the accepted corrections are then written together.
    c.addCommand(QStringLiteral("Lieferantenimportieren1"), [dm](QWidget* origin) {
        TDatenModul* d = dm();
        // The comparison needs all three tables, so a missing one ends the command before the
        // question.
        if (!d || !d->TZahlungen || !d->TZahlungBuchungen || !d->TOffenePosten)
            return;
        if (!ui::askYesNo(QStringLiteral("Datenkorrektur: OP-Buchung\nAlle Verbuchungen von "
                                         "Zahlungen neu summieren und vergleichen.\nJetzt "
                                         "durchführen?")))
            return;
        // Declared outside the locked block, because the final message is built after the lock has
        // been released.
        int gefunden = 0, gebucht = 0;
        {
            // Held from the search to the writing, questions included, since the accepted
            // differences are written from the figures found at the start.
            core::BookingLockGuard sperre(d->bookingLock(), kBuchungsSperre);
            if (!sperre)
                return;
            // Only collects the text; the dialog follows after the release, so the lock does not
            // wait for the user.
            QString fehler;
            try {
                std::vector<ZahlungsDifferenz> liste;
                {
                    // This block ends the hourglass and the second cursors before the first
                    // question comes up.
                    Sanduhr sanduhr;
                    // Cursors of their own: the allocations follow the current payment, and
                    // the lists keep their places.
                    const auto zahlungen = zweiterCursor(*d->TZahlungen);
                    const auto buchungen = zweiterCursor(*d->TZahlungBuchungen);
                    const auto posten = zweiterCursor(*d->TOffenePosten);
                    liste = ZahlungsDifferenzen(*zahlungen, *buchungen, *posten);
                }
                gefunden = int(liste.size());
                // Only accepted differences are collected. Of three found and answered Yes, No,
                // Yes, `neu` holds two while `gefunden` stays 3. Nothing is written until the last
                // question is answered, so the order of answers has no effect on the tables.
                std::vector<ZahlungsDifferenz> neu;
                for (const ZahlungsDifferenz& z : liste)
                    if (ui::askYesNo(QStringLiteral("Differenz gefunden in OP ") +
                                     QString::number(z.opId) + u' ' + z.matchCode +
                                     QStringLiteral("\nZahlung: ") + zahl(z.betrag) +
                                     QStringLiteral(" frei ") + zahl(z.frei) +
                                     QStringLiteral("\nVerbuchung: ") + zahl(z.verbucht)))
                        neu.push_back(z);
                Sanduhr sanduhr;
                // Writes through the module's own payment table, as the second cursors are gone by
                // now. It is called with an empty list too.
                gebucht = ZahlungenNeuBuchen(*d->TZahlungen, neu);
            } catch (const std::exception& e) {
                fehler = QString::fromUtf8(e.what()) + core::ErrorNumberText(3);
            }
            // Released explicitly, ahead of the end of the block, so that the error dialog below
            // appears without the lock.
            sperre.release(0);
            if (!fehler.isEmpty())
                ui::showError(fehler);
        }
        // Reached after a failure and with no differences as well, and the window is then closed
        // in each case. Only missing tables, a No to the first question or a refused lock end the
        // command earlier.
        ui::showInformation(QString::number(gefunden) + QStringLiteral(" Differenzen gefunden,\n") +
                            QString::number(gebucht) +
                            QStringLiteral(" Zahlungen neu gebucht.\nVelmarix muß neu gestartet "
                                           "werden!"));
        if (origin)
            origin->window()->close();
    });
}

}  // namespace vx::shell
