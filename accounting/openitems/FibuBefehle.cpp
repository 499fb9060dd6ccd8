/*
 * Carries out the ledger commands of the open items: exporting payments or payables, resetting an
 * export, and printing and booking the cancellation protocol and the journal of incoming invoices.
 * All jobs run on one BatchRunner and exchange values through its state: parameters go in before
 * Execute, JobOk and the counters are read afterwards. The two printed documents share
 * druckenUndBuchen, which books only once the user has accepted the print. The export of payments
 * first passes CheckFibuStornoProtokoll. The date chosen last is kept in the data module and
 * offered again by the next command.
 */
#include "accounting/openitems/FibuBefehle.h"

#include "accounting/fibu/FibuJobs.h"
#include "accounting/fibu/FibuJobsEingangsbuch.h"
#include "accounting/fibu/FibuJobsReset.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "core/tools/NumberText.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"
#include "printforms/printing/PrintJobs.h"

#include <QScopeGuard>

namespace vx::accounting::openitems {

namespace {

// One row under key 2 is enough, so nothing is counted. The cursor is separate and leaves index
// and range of `like` alone; payments and settlements both have an index of this name, so one
// function serves both.
bool stornoWartet(db::Table& like) {
    const std::unique_ptr<db::Table> t = printforms::ownCursor(like);
    t->setIndexName(QStringLiteral("FiBuIdx"));
    t->setRange({2}, {2});
    t->first();
    return !t->eof();
}

// The form types go to the form choice, the other two numbers to the booking lock. Protocol and
// journal have different lock numbers, so neither waits for the other.
constexpr int kEingangsbuchFormularTyp = 19;
constexpr int kEingangsbuchSperre = 30;
constexpr int kStornoFormularTyp = 22;
constexpr int kStornoSperre = 41;

// The payables released and not yet in the journal, on the print's cursor.
void eingangsbuchBereich(db::Table& op) {
    op.setIndexName(QStringLiteral("VerbStatusIdx"));
    op.setRange({QStringLiteral("V"), 1}, {QStringLiteral("V"), 1});
}

}  // namespace

FibuBefehle::FibuBefehle(TDatenModul& dm, DatumWahl datumWahl, batch::BatchRunner* runner)
    : dm_(dm), datumWahl_(std::move(datumWahl)), runner_(runner) {}

// Before the first choice the stored date is invalid and today is offered; afterwards it is the
// date chosen last, by whichever command.
QDate FibuBefehle::FibuBisDatum() const {
    return dm_.FibuBisDatum.isValid() ? dm_.FibuBisDatum : core::Clock::today();
}

// The shared runner is looked up at each call and not stored, so a null pointer given to the
// constructor is a valid choice.
batch::BatchRunner& FibuBefehle::runner() const {
    return runner_ ? *runner_ : batch::runner();
}

// True means the export may go on: nothing was waiting, or the protocol has just been printed and
// booked. A busy runner, a cancelled print and a failed booking all give false.
bool FibuBefehle::CheckFibuStornoProtokoll() {
    if (runner().isBusy())
        return false;
    if (!stornoWartet(*dm_.TZahlungen) && !stornoWartet(*dm_.TZahlungBuchungen))
        return true;
    // The protocol's print and booking come first; until then the export waits.
    ui::showInformation(
        QStringLiteral("Es wurden Zahlungen storniert, die bereits an die Fibu exportiert "
                       "wurden.\rDas zugehörige Protokoll muß zuerst gedruckt werden!"));
    db::Table& zahlungen = *dm_.TZahlungen;
    db::Table& buchungen = *dm_.TZahlungBuchungen;
    // Set up before the two view guards and so run after them: the tables get their views back
    // first, and only then are the payments woken again.
    const auto zurueck = qScopeGuard([this] {
        if (druck_.zahlungenRuhen)
            druck_.zahlungenRuhen(false);
    });
    if (druck_.zahlungenRuhen)
        druck_.zahlungenRuhen(true);
    const db::ViewGuard zahlungenAnsicht(zahlungen);
    const db::ViewGuard buchungenAnsicht(buchungen);
    // The protocol lists the cancelled payments and settlements of the whole client.
    const auto stornierte = [this, &zahlungen, &buchungen] {
        // With its master link the table would show just the settlements of the current payment.
        // Without it the range below reaches those of all payments.
        buchungen.setMasterSource(nullptr);
        for (db::Table* t : {&zahlungen, &buchungen}) {
            t->setIndexName(QStringLiteral("FiBuIdx"));
            t->setRange({2}, {2});
            t->first();
        }
        // Must follow the ranges, since the counts depend on them: 3 payments and 5 settlements
        // give a maximum of 8.
        runner().state().PresetMax = qint32(zahlungen.recordCount() + buchungen.recordCount());
    };
    bool gebucht = false;
    druckenUndBuchen(
        kStornoFormularTyp, QStringLiteral("ZEFibuStorno"), kStornoSperre,
        printforms::kAktionZahlungStornoDrucken,
        QStringLiteral("Zahlungseingang-Fibu-Storno drucken"),
        QStringLiteral("Ist der Druck des Protokoll in Ordnung?\rWählen Sie \"Nein\" um den Druck "
                       "zu wiederholen."),
        stornierte, [&] {
            // Printing has moved through both tables, so ranges, positions and maximum are set
            // anew before the booking.
            stornierte();
            gebucht = laufen(exports::kAktionZahlungStornoBuchen,
                             QStringLiteral("Zahlungseingang-Fibu-Storno buchen"));
        });
    if (gebucht)
        ui::showInformation(QStringLiteral("Zahlungseingang-Fibu-Storno erfolgreich gebucht!"));
    return gebucht;
}

void FibuBefehle::FibuExport1Click(records::OPArt art) {
    batch::BatchRunner& r = runner();
    if (r.isBusy() || !core::SetLastMandant(dm_, false))
        return;
    db::Table& m = *dm_.TMandanten;
    if (art == records::OPArt::Verbindlichkeit) {
        // Only interface 2 needs a ledger company: 2 with company 0 is refused, any other
        // interface goes on without one.
        if (m.fieldByName(QStringLiteral("FiBuSchnittstelle")).asInteger() == 2 &&
            m.fieldByName(QStringLiteral("FibuFirma")).asInteger() <= 0) {
            ui::showError(QStringLiteral("Keine Fibu-Firma in den Einstellungen hinterlegt!"));
            return;
        }
        if (!r.SetAktion(exports::kAktionFibuExportVerbindlichkeiten))
            return;
        r.SetHeadline(QStringLiteral("Fibu-Datei(en) schreiben"));
        r.Execute();
        return;
    }
    // The order matters: the date is not asked for until the cancelled payments are dealt with,
    // and a false from the check ends the export.
    if (!CheckFibuStornoProtokoll() || !datumWahl_)
        return;
    const std::optional<std::pair<QDate, bool>> wahl = datumWahl_(FibuBisDatum());
    if (!wahl || !wahl->first.isValid())
        return;
    // Stored before the question below, so even after a No this date is the next one offered.
    const QDate bis = dm_.FibuBisDatum = wahl->first;
    // Older years only for the first employee.
    const bool vorjahre = wahl->second && core::toolsGlobals().CurrentUserID == 1;
    if (!ui::askYesNo(QStringLiteral("Alle Zahlungseingänge des Mandanten\r") + mandantName() +
                      QStringLiteral("\rbis ") + bis.toString(QStringLiteral("dd.MM.yyyy")) +
                      QStringLiteral(" exportieren?")))
        return;
    if (!r.SetAktion(exports::kAktionFibuExportZahlungen))
        return;
    // The date travels as a number, 31.03.2024 as 20240331, because ParamID is an integer.
    r.state().ParamID = bis.toString(QStringLiteral("yyyyMMdd")).toInt();
    r.state().JobVariante = vorjahre ? 1 : 0;
    r.SetHeadline(QStringLiteral("Fibu-Export Initialisieren ..."));
    r.Execute();
}

// For messages only: a single & can be taken for a shortcut mark in a dialog text, so "A & B"
// becomes "A && B". Do not use the result to look up a client.
QString FibuBefehle::mandantName() const {
    QString name = dm_.TMandanten->fieldByName(QStringLiteral("Bezeichnung")).asString();
    name.replace(u'&', QStringLiteral("&&"));
    return name;
}

void FibuBefehle::FibuExportstornieren1Click(records::OPArt art) {
    if (!core::BenutzerRechte().DarfBenutzerBearbeiten) {
        ui::showError(QStringLiteral(
            "Ihnen fehlen die nötigen Rechte um gesamten Fibu-Export zurückzusetzen!"));
        return;
    }
    if (runner().isBusy() || !core::SetLastMandant(dm_, false))
        return;
    const bool zahlungen = art != records::OPArt::Verbindlichkeit;
    // Two consents are needed; the second question appears only after a Yes to the first.
    if (!ui::askYesNo((zahlungen ? QStringLiteral("Den gesamten Fibu-Export der Zahlungseingänge "
                                                  "des Mandanten\r")
                                 : QStringLiteral("Den gesamten Fibu-Export der Eingangsrechnungen "
                                                  "des Mandanten\r")) +
                      mandantName() + QStringLiteral("\rzurücksetzen?")) ||
        !ui::frageNochmal())
        return;
    const QString titel = QStringLiteral("Fibu-Export zurücksetzen");
    if (!zahlungen) {
        laufen(exports::kAktionFibuResetVerbindlichkeiten, titel);
        return;
    }
    if (druck_.zahlungenRuhen)
        druck_.zahlungenRuhen(true);
    // False also when the runner refused the action, so the payments are woken in both cases
    // before any message appears.
    const bool fertig = laufen(exports::kAktionFibuResetZahlungen, titel);
    if (druck_.zahlungenRuhen)
        druck_.zahlungenRuhen(false);
    // The counters are those the reset job left in the shared state; no other job may run between
    // it and this message.
    const batch::JobState& s = runner().state();
    if (fertig)
        ui::showInformation(
            core::IntToDottedText(s.Counter1) + QStringLiteral(" Zahlungseingänge und ") +
            core::IntToDottedText(s.Counter2) + QStringLiteral(" Verbuchungen zurückgesetzt."));
    else
        ui::showError(
            QStringLiteral("Stornieren des Fibu-Export der Zahlungseingänge abgebrochen!"));
}

// False covers both a refused action and a job that failed. JobOk is read directly after Execute,
// so this relies on Execute returning only when the job has ended. Job numbers have to fit into 16
// bits.
bool FibuBefehle::laufen(int job, const QString& titel, qint32 param) {
    batch::BatchRunner& r = runner();
    if (!r.SetAktion(qint16(job)))
        return false;
    r.state().ParamID = param;
    r.SetHeadline(titel);
    r.Execute();
    return r.state().JobOk;
}

void FibuBefehle::druckenUndBuchen(int typ, const QString& vorgabe, int sperre, int druck,
                                   const QString& titel, const QString& frage,
                                   const std::function<void()>& vorDruck,
                                   const std::function<void()>& buchen) {
    const FibuDruckDienste& d = druck_;
    if (!d.formularWahl || !d.formularVorhanden)
        return;
    // From here on each way out calls `freigeben`, also when no form was chosen or the lock was
    // refused. The lock is declared later and therefore released earlier.
    const auto freigeben = qScopeGuard([&d] {
        if (d.freigeben)
            d.freigeben();
    });
    const std::optional<QString> formular = d.formularWahl(typ, vorgabe);
    if (!formular)
        return;
    if (!d.formularVorhanden(*formular)) {
        ui::showError(QStringLiteral("Formular ") + *formular + QStringLiteral(" nicht gefunden!"));
        return;
    }
    // Held from the first print to the end of the booking, across the question and all repeats, so
    // that the booking belongs to the print the user accepted.
    core::BookingLockGuard lock(dm_.bookingLock(), sperre);
    if (!lock)
        return;
    // No means "print again" and is the start value so that the loop is entered. Answers No, then
    // Yes give two prints and one booking. A failed print becomes Cancel, so it is neither asked
    // about nor booked.
    ui::DialogResult antwort = ui::DialogResult::No;
    while (antwort == ui::DialogResult::No) {
        vorDruck();
        antwort = laufen(druck, titel) ? ui::askYesNoCancel(frage) : ui::DialogResult::Cancel;
    }
    if (antwort == ui::DialogResult::Yes)
        buchen();
}

void FibuBefehle::RechnungsEingangsbuch1Click() {
    if (runner().isBusy() || !druck_.datum)
        return;
    const std::optional<QDate> datum = druck_.datum(FibuBisDatum());
    if (!datum || !datum->isValid())
        return;
    const QDate bis = dm_.FibuBisDatum = *datum;
    db::Table& op = *dm_.TOPMahn;
    // The cursor belongs to the data module and is used directly, so range and index are taken off
    // again on every way out.
    const auto zurueck = qScopeGuard([&op] {
        op.cancelRange();
        op.setIndexName(QString());
    });
    eingangsbuchBereich(op);
    bool vorhanden = false;
    // Stops after the first receipt dated up to and including `bis`; one without a date does not
    // count. The position left behind does not matter, since each print begins with first().
    for (op.first(); !op.eof() && !vorhanden; op.next()) {
        const db::Field& belegDatum = op.fieldByName(QStringLiteral("BelegDatum"));
        vorhanden = !belegDatum.isNull() && belegDatum.asDate() <= bis;
    }
    if (!vorhanden) {
        ui::showError(QStringLiteral(
            "Es liegen keine ungedrucken Eingangsbelege bis zum gewählten Datum vor!"));
        return;
    }
    bool gebucht = false;
    druckenUndBuchen(
        kEingangsbuchFormularTyp, QStringLiteral("RechEinBuch"), kEingangsbuchSperre,
        printforms::kAktionEingangsbuchDrucken, QStringLiteral("Rechnungseingangsbuch drucken"),
        QStringLiteral("Ist der Druck des Rechnungs-Eingangsbuches in Ordnung?\rWählen Sie "
                       "\"Nein\" um den Druck zu wiederholen."),
        [this, &op] {
            // Runs before every repeat as well, because the print before it has moved the cursor.
            eingangsbuchBereich(op);
            op.first();
            runner().state().PresetMax = qint32(op.recordCount());
        },
        [this, &op, &gebucht, bis] { gebucht = eingangsbuchBuchen(op, bis); });
    if (gebucht)
        ui::showInformation(QStringLiteral("Rechnungseingang erfolgreich gebucht!"));
}

bool FibuBefehle::eingangsbuchBuchen(db::Table& op, const QDate& bis) {
    eingangsbuchBereich(op);
    const qint32 bisParam = bis.toString(QStringLiteral("yyyyMMdd")).toInt();
    // Only the booking is repeated, not the print. This runs inside druckenUndBuchen, so the
    // booking lock stays held while the user decides. Yes tries again without limit, No ends with
    // false and keeps the success message away.
    while (!laufen(exports::kAktionEingangsbuchBuchen,
                   QStringLiteral("Rechnungseingangsbuch buchen"), bisParam)) {
        ui::MessageRequest frage;
        frage.kind = ui::MessageKind::Error;
        frage.text = QStringLiteral(
            "Fehler bei Buchung des Rechnungseingangs!\rUrsächlich kann ein Benutzer sein, der "
            "einen zu buchenden Beleg gerade bearbeitet.\rErneut versuchen?");
        frage.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
        if (ui::dialogs().message(frage) != ui::DialogResult::Yes) {
            ui::showInformation(QStringLiteral(
                "Wenn Sie es später erneut versuchen, wird der Ausdruck mit dem Beleg beginnen, "
                "der nicht gebucht werden konnte. Verwenden sie in jedem Fall den ersten "
                "Ausdruck!"));
            return false;
        }
    }
    return true;
}

}  // namespace vx::accounting::openitems
