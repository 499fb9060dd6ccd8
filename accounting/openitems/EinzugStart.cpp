/*
 * Starts the bank runs of the debit view and of the credits: collecting or transferring, marking
 * instalment payers, cancelling or rewriting a booked run, and paying out credits. Each entry
 * point fills an EinzugLauf on its own stack, hangs it into the jobs through LaufGesetzt and
 * starts one or two actions on the runner. The jobs report back through that same object, and the
 * entry point turns its fields into messages and a return value. The two runs that check first go
 * through account, check, question, booking lock and file step in that order, so no lock is held
 * while the user still decides.
 */
#include "accounting/openitems/EinzugStart.h"

#include "accounting/banking/BankJobs.h"
#include "accounting/banking/GuthabenLauf.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunJob.h"
#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "printforms/OwnCursor.h"

namespace vx::accounting::openitems {

namespace {

using banking::BankKonto;
using records::OPArt;

// Looks on a cursor of its own, so index and range are not set on dm.TOffenePosten itself. Both
// bounds are the same key: with einzugArt 'K' an item under 'B' does not count. Marks play no part
// here; that nothing is marked comes out only in the check, through `markiert`.
bool ansichtLeer(TDatenModul& dm, QChar art, QChar einzugArt) {
    const std::unique_ptr<db::Table> op = printforms::ownCursor(*dm.TOffenePosten);
    op->setIndexName(QStringLiteral("BankeinzugIdx"));
    const QVariantList schluessel{QString(art), QString(einzugArt)};
    op->setRange(schluessel, schluessel);
    op->first();
    return op->eof();
}

// The client account a run writes into its file: none when the client has no bank (told with
// `keineBank`) or the user chose none.
std::optional<BankKonto> gewaehlteFirmenBank(const EinzugStart& s, const QString& keineBank) {
    const std::vector<BankKonto> konten = MandantBanken(s.dm);
    if (konten.empty()) {
        ui::showError(keineBank);
        return std::nullopt;
    }
    // Without a chooser the first account is taken, which exists because an empty list has
    // returned above. Callers see the same nullopt for "no bank" and "none chosen" and leave
    // without a further message.
    return s.firmenBankWaehlen ? s.firmenBankWaehlen(konten) : std::optional(konten.front());
}

// Clears the run the jobs see on every way out.
struct LaufGesetzt {
    // Declare it after the EinzugLauf it points to: locals are destroyed in reverse order, so
    // `laufend` is cleared while the run still exists. The destructor sets null, not the earlier
    // pointer, so two runs must not be nested on the same jobs.
    LaufGesetzt(banking::BankJobs& j, banking::EinzugLauf& e) : jobs(j) { jobs.laufend = &e; }
    ~LaufGesetzt() { jobs.laufend = nullptr; }
    banking::BankJobs& jobs;
};

}  // namespace

// The rows are copied into the result, so it outlives the cursor. It is empty for a client without
// accounts, and its order decides which account counts as the first.
std::vector<BankKonto> MandantBanken(TDatenModul& dm) {
    std::vector<BankKonto> konten;
    const std::unique_ptr<db::Table> t = printforms::ownCursor(*dm.TMandantBanken);
    t->setRange({dm.Mandant.ID}, {dm.Mandant.ID});
    for (t->first(); !t->eof(); t->next()) {
        BankKonto k;
        k.ID = t->fieldByName("ID").asInteger();
        k.BankArtIDa = t->fieldByName("BankArtIDa").asString();
        k.Empfaenger = t->fieldByName("Empfaenger").asString();
        k.Bank = t->fieldByName("Bank").asString();
        k.Blz = t->fieldByName("Blz").asString();
        k.KontoNr = t->fieldByName("KontoNr").asString();
        k.IBAN = t->fieldByName("IBAN").asString();
        konten.push_back(k);
    }
    return konten;
}

// Every early return hands back `r` as far as it was filled. A No at the confirmation, for
// example, gives geprueft true with gesperrt and gebucht false.
EinzugErgebnis ButtonDTAusClick(const EinzugStart& s) {
    EinzugErgebnis r;
    const std::optional<BankKonto> firmenBank =
        gewaehlteFirmenBank(s, QStringLiteral("Es wurde noch keine Firmen-Bank angelegt!"));
    if (!firmenBank)
        return r;
    // The client account goes into every record of a bank file: it is checked before the
    // items, so that nobody mends items for a run that cannot be written.
    if (s.einzugArt != u'K' && !banking::CheckFirmenBank(firmenBank->Blz, firmenBank->KontoNr))
        return r;
    const QChar art = QLatin1Char(char(s.art));
    if (ansichtLeer(s.dm, art, s.einzugArt)) {
        ui::showInformation(QStringLiteral("Keine Offenen Posten zum Bankeinzug vorhanden!"));
        return r;
    }
    banking::EinzugLauf e;
    e.auftrag.OPArt = art;
    e.auftrag.firmenBank = *firmenBank;
    e.auftrag.laufDatum = s.laufDatum.datum();
    e.einzugArt = s.einzugArt;
    e.schritte = s.dm.Mandant.FibuFormat == 1 ? 4 : 3;
    e.fortsetzPosition = s.fortsetzPosition;
    const LaufGesetzt gesetzt(s.jobs, e);
    const bool forderung = s.art == OPArt::Forderung;

    batch::JobStart pruefen;
    pruefen.aktion = banking::kAktionEinzugPruefen;
    pruefen.headline = batch::StepCaption(
        1, e.schritte,
        (forderung ? QStringLiteral("Offene Posten") : QStringLiteral("Verbindlichkeiten")) +
            QStringLiteral(" prüfen"));
    // A check that never ran has been reported by the runner.
    if (!batch::runJob(s.runner, pruefen) || !e.gelaufen)
        return r;
    // Both values must be zero: a check that stopped at an item can also have counted no mark, and
    // it has to reach the block below so that the item is handed to the caller.
    if (e.markiert == 0 && e.fehlerZiel == 0) {
        ui::showError(forderung
                          ? QStringLiteral("Sie haben keinen Offenen Posten zum Einzug markiert!")
                          : QStringLiteral("Sie haben keine Verbindlichkeit zur Überweisung "
                                           "markiert!"));
        return r;
    }
    // `e` ends with this call, so the place of the problem is copied out. The caller passes
    // fortsetzPosition back in through EinzugStart to resume the next check there.
    if (!e.geprueft) {
        r.fehlerZiel = e.fehlerZiel;
        r.fehlerOPID = e.fehlerOPID;
        r.fehlerAdresseID = e.fehlerAdresseID;
        r.fortsetzPosition = e.fehlerPosition;
        return r;
    }
    r.geprueft = true;
    if (ui::askWithButtons(QStringLiteral("Alle Prüfungen positiv abgeschlossen, bereit zum "
                                          "Buchen!\rJetzt ausführen?"),
                           ui::MessageKind::Confirmation,
                           {ui::DialogResult::Yes, ui::DialogResult::No},
                           {QString(), QString()}) != ui::DialogResult::Yes)
        return r;
    // Card runs lock under 11, the others under 10, the number that cancelling and rewriting use
    // too. The guard lives to the end of the function, so it covers the file step and the
    // bookings.
    core::BookingLockGuard sperre(s.dm.bookingLock(), s.einzugArt == u'K' ? 11 : 10);
    if (!sperre)
        return r;
    r.gesperrt = true;

    batch::JobStart datei;
    datei.aktion = banking::kAktionEinzugDatei;
    datei.headline = batch::StepCaption(2, e.schritte, QStringLiteral("DTAus-Datei erzeugen"));
    // The return value is left aside on purpose of the test below: only `fertig` tells whether
    // file and bookings were completed.
    batch::runJob(s.runner, datei);
    if (!e.fertig) {
        // The file step told the user why it stopped; a booking that failed says so now,
        // after its transaction was rolled back.
        if (!e.fehler.isEmpty())
            ui::showError(e.fehler);
        return r;
    }
    r.gebucht = true;
    const int stellen = s.dm.Mandant.NachKommaWaehrung;
    ui::showInformation(
        QString::number(e.gebucht) + QStringLiteral(" Buchungssätze erzeugt.\r") +
        QStringLiteral("Gesamtbetrag: ") + core::ScaledIntToText(e.gebuchtCent, stellen) + u' ' +
        s.dm.Mandant.WaehrungIDa + QStringLiteral("\rDatei: ") + e.lauf.ExportDatei);
    return r;
}

int ButtonRatenzahlerClick(const EinzugStart& s) {
    banking::EinzugLauf e;
    // The kind is fixed to 'O' and s.art is not read, so the view's own kind has no influence on
    // which items the job looks at.
    e.auftrag.OPArt = QLatin1Char('O');
    e.auftrag.laufDatum = s.laufDatum.datum();
    e.einzugArt = s.einzugArt;
    const LaufGesetzt gesetzt(s.jobs, e);
    batch::JobStart start;
    start.aktion = banking::kAktionRatenzahler;
    start.headline = QStringLiteral("Offene Posten der Ratenzahler markieren");
    // The question travels with the job and is put by the runner; a No comes back as false from
    // runJob and ends as -1.
    start.frage = QStringLiteral("Abbuchungen für Ratenzahler ermitteln?");
    if (!batch::runJob(s.runner, start))
        return -1;
    // A refusal from inside the transaction is told after it was rolled back.
    if (!e.fehler.isEmpty())
        ui::showError(e.fehler);
    // A finished run returns its count unchanged, 0 included; -1 stands for a run that did not
    // finish.
    return e.fertig ? e.markiert : -1;
}

int BankeinzugStornieren(const EinzugStart& s) {
    const bool forderung = s.art == OPArt::Forderung;
    // Declared before the run and its registration, the lock is released last, after the jobs no
    // longer see the run.
    core::BookingLockGuard sperre(s.dm.bookingLock(), 10);
    if (!sperre)
        return -1;
    banking::EinzugLauf e;
    e.auftrag.OPArt = QLatin1Char(char(s.art));
    e.auftrag.laufDatum = s.laufDatum.datum();
    const LaufGesetzt gesetzt(s.jobs, e);
    batch::JobStart start;
    start.aktion = banking::kAktionEinzugStornieren;
    start.headline =
        (forderung ? QStringLiteral("Bankeinzug vom ") : QStringLiteral("Überweisung vom ")) +
        s.laufDatum.text() + QStringLiteral(" stornieren");
    if (!batch::runJob(s.runner, start))
        return -1;
    if (!e.fertig) {
        // When the job left a reason, the user gets two messages, first the reason and then the
        // general one.
        if (!e.fehler.isEmpty())
            ui::showError(e.fehler);
        ui::showError(QStringLiteral("Fehler beim Stornieren!"));
        return -1;
    }
    ui::showInformation(QString::number(e.gebucht) + QStringLiteral(" Zahlungen storniert!"));
    return e.gebucht;
}

int BankeinzugErneuern(const EinzugStart& s, bool umkehr, bool skontoRetour) {
    const std::optional<BankKonto> firmenBank =
        gewaehlteFirmenBank(s, QStringLiteral("Es wurde noch keine Firmen-Bank angelegt!"));
    if (!firmenBank)
        return -1;
    // Taken after the account was chosen, so that an open choice does not keep the lock from
    // others.
    core::BookingLockGuard sperre(s.dm.bookingLock(), 10);
    if (!sperre)
        return -1;
    banking::EinzugLauf e;
    e.auftrag.OPArt = QLatin1Char(char(s.art));
    e.auftrag.laufDatum = s.laufDatum.datum();
    e.auftrag.firmenBank = *firmenBank;
    // Giving back discount forces the reversal: with umkehr false and skontoRetour true both flags
    // of the order become true. With both parameters false the file is written as direct debits
    // again.
    e.auftrag.Umkehrbuchung = umkehr || skontoRetour;
    e.auftrag.SkontoRetournieren = skontoRetour;
    const LaufGesetzt gesetzt(s.jobs, e);
    batch::JobStart start;
    start.aktion = banking::kAktionEinzugErneuern;
    if (skontoRetour)
        start.headline = QStringLiteral("Skonto zum Bankeinzug vom ") + s.laufDatum.text() +
                         QStringLiteral(" retournieren");
    if (!batch::runJob(s.runner, start))
        return -1;
    if (!e.fertig) {
        ui::showError(skontoRetour ? QStringLiteral("Fehler beim Retournieren!")
                                   : QStringLiteral("Fehler beim Erzeugen der DTAus-Datei!"));
        return -1;
    }
    const int stellen = s.dm.Mandant.NachKommaWaehrung;
    // skontoRetour is tested first because it wins when both parameters are set, as in the order
    // above.
    const QString wie = skontoRetour ? QStringLiteral(" Rückbuchungen erzeugt!")
                        : umkehr     ? QStringLiteral(" Überweisungen erzeugt.")
                                     : QStringLiteral(" Lastschriften erzeugt.");
    ui::showInformation(
        QString::number(e.lauf.PostenAnzahl) + wie + QStringLiteral("\rGesamtbetrag: ") +
        core::FormatAmount(double(e.lauf.SummeCent) / 100, stellen) + u' ' +
        s.dm.Mandant.WaehrungIDa + QStringLiteral("\rDatei: ") + e.lauf.ExportDatei);
    return e.lauf.PostenAnzahl;
}

bool GuthabenDTAusClick(const EinzugStart& s) {
    const std::optional<BankKonto> firmenBank =
        gewaehlteFirmenBank(s, QStringLiteral("Keine Firmen-Bank angelegt!"));
    if (!firmenBank || !banking::CheckFirmenBank(firmenBank->Blz, firmenBank->KontoNr))
        return false;
    const QChar art = QLatin1Char(char(s.art));
    {
        // The inner block closes this cursor before the check job starts. As in the debit view,
        // one row in the range is enough to go on; whether any credit is marked is left to the
        // check.
        const std::unique_ptr<db::Table> z = printforms::ownCursor(*s.dm.TZahlungen);
        z->setIndexName(QStringLiteral("GuthabenIdx"));
        z->setRange({QString(art), QStringLiteral("N")}, {QString(art), QStringLiteral("N")});
        z->first();
        if (z->eof()) {
            ui::showInformation(QStringLiteral("Kein Guthaben zur Überweisung vorhanden!"));
            return false;
        }
    }
    banking::EinzugLauf e;
    e.auftrag.OPArt = art;
    e.auftrag.firmenBank = *firmenBank;
    const LaufGesetzt gesetzt(s.jobs, e);
    batch::JobStart pruefen;
    pruefen.aktion = banking::kAktionGuthabenPruefen;
    pruefen.headline = batch::StepCaption(1, 3, QStringLiteral("Zahlungen prüfen"));
    if (!batch::runJob(s.runner, pruefen) || !e.gelaufen)
        return false;
    if (e.markiert == 0 && e.fehlerZiel == 0) {
        ui::showError(QStringLiteral("Sie haben kein Guthaben zur Überweisung markiert!"));
        return false;
    }
    // Unlike the debit run, no item or position is handed back here; the caller only learns that
    // nothing was booked.
    if (!e.geprueft)
        return false;
    ui::setDialogHalfTop(true);
    if (ui::askWithButtons(QStringLiteral("Alle Prüfungen positiv abgeschlossen, bereit zum "
                                          "Buchen!\rJetzt ausführen?"),
                           ui::MessageKind::Warning, {ui::DialogResult::Yes, ui::DialogResult::No},
                           {QString(), QString()}) != ui::DialogResult::Yes)
        return false;
    // Number 12 is used by neither the debit runs (10) nor the card runs (11), so the payout of
    // credits has a lock of its own.
    core::BookingLockGuard sperre(s.dm.bookingLock(), 12);
    if (!sperre)
        return false;
    batch::JobStart datei;
    datei.aktion = banking::kAktionGuthabenDatei;
    datei.headline = batch::StepCaption(2, 3, QStringLiteral("DTAus-Datei erzeugen"));
    batch::runJob(s.runner, datei);
    if (!e.fertig) {
        if (!e.fehler.isEmpty())
            ui::showError(e.fehler);
        return false;
    }
    ui::showInformation(
        QString::number(e.lauf.SatzAnzahl) +
        QStringLiteral(" Buchungssätze erzeugt.\rGesamtbetrag: ") +
        core::FormatAmount(double(e.gebuchtCent) / 100, s.dm.Mandant.NachKommaWaehrung) + u' ' +
        s.dm.Mandant.WaehrungIDa + QStringLiteral("\rDatei: ") + e.lauf.ExportDatei);
    return true;
}

}  // namespace vx::accounting::openitems
