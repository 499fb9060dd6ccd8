#include "shell/service/forms/WartungBefehle.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/RunJob.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/PeriodChoice.h"
#include "shell/service/ServicePruefungen.h"
#include "shell/service/forms/Sanduhr.h"

#include <QDate>
#include <QWidget>
#include <exception>

namespace vx::shell {

namespace {

// The lock code of the repairs that book.
constexpr int kBuchungsSperre = 51;

QString zahl(double v) {
    return QString::number(v, 'f', 2);
}

}  // namespace

void registerWartungBefehle(ui::Catalogue& c, std::function<TDatenModul*()> dm,
                            batch::BatchRunner* runnerArg) {
    const auto runner = [runnerArg]() -> batch::BatchRunner& {
        return runnerArg ? *runnerArg : batch::runner();
    };

    c.addCommand(QStringLiteral("MatchcodeaufBelegenanpassen1"), [runner](QWidget*) {
        batch::JobStart s;
        s.aktion = 128;
        s.headline = QStringLiteral("Matchcode auf Belegen anpassen");
        s.frage = QStringLiteral(
            "Diese Funktion prüft den Matchcode von Belegen, Beleg-Zusatzadressen und\nOffenen "
            "Posten/Verbindlichkeiten und aktualisiert diesen bei Bedarf.\nAusführen?");
        const auto r = batch::runJob(runner(), s);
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
        const ui::DialogResult offene = ui::askYesNoCancel(QStringLiteral(
            "Diese Funktion setzt alle Belege, Offenen Posten, Verbindlichkeiten und Zahlungen bis "
            "zum gewählten Jahr auf \"Fibu\"!\nSollen auch offene Belege auf \"Fibu\" gesetzt "
            "werden?"));
        if (offene == ui::DialogResult::Cancel || !ui::frageNochmal())
            return;
        const int jahr = ui::jahrMonatWaehlen(QStringLiteral("Fibu-Erledigung ..."));
        if (jahr <= 0)
            return;
        // Released with mode 0 on every way out: nothing of the client record is written.
        core::BookingLockGuard sperre(d->bookingLock(), kBuchungsSperre);
        if (!sperre)
            return;
        core::ReportError(QStringLiteral("Fibu"), QStringLiteral("Erledigung"),
                          QStringLiteral("bis ") + QString::number(jahr), true);
        batch::JobStart s;
        s.aktion = 119;
        s.headline = QStringLiteral("Fibu-Erledigung bis ") + QString::number(jahr);
        s.variante = offene == ui::DialogResult::Yes ? 1 : 0;
        s.parameter = [jahr](batch::JobState& st) { st.JobYear = qint16(jahr); };
        batch::runJob(runner(), s);
    });

    // The free rests of the payments summed again from their allocations. The questions come
    // first; the accepted corrections are then written together.
    c.addCommand(QStringLiteral("Lieferantenimportieren1"), [dm](QWidget* origin) {
        TDatenModul* d = dm();
        if (!d || !d->TZahlungen || !d->TZahlungBuchungen || !d->TOffenePosten)
            return;
        if (!ui::askYesNo(QStringLiteral("Datenkorrektur: OP-Buchung\nAlle Verbuchungen von "
                                         "Zahlungen neu summieren und vergleichen.\nJetzt "
                                         "durchführen?")))
            return;
        int gefunden = 0, gebucht = 0;
        {
            core::BookingLockGuard sperre(d->bookingLock(), kBuchungsSperre);
            if (!sperre)
                return;
            QString fehler;
            try {
                std::vector<ZahlungsDifferenz> liste;
                {
                    Sanduhr sanduhr;
                    // A second cursor, so that the open-item list keeps its place.
                    const auto posten = zweiterCursor(*d->TOffenePosten);
                    liste = ZahlungsDifferenzen(*d->TZahlungen, *d->TZahlungBuchungen, *posten);
                }
                gefunden = int(liste.size());
                std::vector<ZahlungsDifferenz> neu;
                for (const ZahlungsDifferenz& z : liste)
                    if (ui::askYesNo(QStringLiteral("Differenz gefunden in OP ") +
                                     QString::number(z.opId) + u' ' + z.matchCode +
                                     QStringLiteral("\nZahlung: ") + zahl(z.betrag) +
                                     QStringLiteral(" frei ") + zahl(z.frei) +
                                     QStringLiteral("\nVerbuchung: ") + zahl(z.verbucht)))
                        neu.push_back(z);
                Sanduhr sanduhr;
                gebucht = ZahlungenNeuBuchen(*d->TZahlungen, neu);
            } catch (const std::exception& e) {
                fehler = QString::fromUtf8(e.what()) + core::ErrorNumberText(3);
            }
            sperre.release(0);
            if (!fehler.isEmpty())
                ui::showError(fehler);
        }
        ui::showInformation(QString::number(gefunden) + QStringLiteral(" Differenzen gefunden,\n") +
                            QString::number(gebucht) +
                            QStringLiteral(" Zahlungen neu gebucht.\nVelmarix muß neu gestartet "
                                           "werden!"));
        if (origin)
            origin->window()->close();
    });
}

}  // namespace vx::shell
