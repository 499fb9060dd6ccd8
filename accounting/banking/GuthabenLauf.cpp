/*
 * Checks the credits marked for transfer, writes them to a transfer file and books their payouts.
 * The steps share one EinzugLauf, which carries the order in and the counters, error text and
 * error position out. GuthabenPruefen only reads and names the credit it stopped at.
 * GuthabenAusfuehren hands GuthabenBuchen to DTAusLauf as the booking step, so a false from there
 * undoes the payouts and drops the file together.
 */
#include "accounting/banking/GuthabenLauf.h"

#include "accounting/banking/BankJobs.h"
#include "accounting/export/ExportCents.h"
#include "accounting/records/RegelCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "documents/booking/GuthabenAusbuchen.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"

#include <exception>
#include <stdexcept>

namespace vx::accounting::banking {

namespace {

bool zurUeberweisung(db::Table& z, QChar art) {
    return z.fieldByName("Ueberweisen").asInteger() == 1 &&
           z.fieldByName("OPArt").asString() == QString(art);
}

// Null reads as 0, so a credit without a connection ends in the same refusal as one with an
// invalid number.
int ganz(db::Table& t, const char* name) {
    const db::Field& f = t.fieldByName(name);
    return f.isNull() ? 0 : f.asInteger();
}

// Amount and shipping are added before the conversion: 49.90 and 0.35 give 5025 cents. The result
// must equal the cents the file holds for the credit, or the booking stops.
qint64 auszahlungCent(db::Table& z) {
    return exports::toCents(z.fieldByName("UWBetrag").asFloat() +
                            z.fieldByName("UWVersand").asFloat());
}

}  // namespace

void GuthabenPruefen(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e) {
    e.markiert = e.fehlerZiel = e.fehlerOPID = e.fehlerAdresseID = e.fehlerPosition = 0;
    e.geprueft = false;
    // gelaufen says that the check was started, geprueft that it came through to the end; a
    // stopped or cancelled check leaves the second one false.
    e.gelaufen = true;
    const QChar art = e.auftrag.OPArt;
    const std::unique_ptr<db::Table> z = printforms::ownCursor(*dm.TZahlungen);
    job.SetMaximum(z->recordCount());
    BankAdressenLeser leser(dm);
    BankLauf l;
    int letzteAdresse = 0, letzteVerbindung = -1;
    for (z->first(); !z->eof() && l.JobAktiv && job.jobOk(); z->next()) {
        job.Step();
        if (!zurUeberweisung(*z, art))
            continue;
        ++e.markiert;
        const int id = ganz(*z, "ID");
        const int adresseId = ganz(*z, "AdresseID");
        const int verbindung = ganz(*z, "UWBankverbindungID");
        const auto stop = [&](const QString& text, int ziel) {
            AbortWithZahlungError(l, id, text, ziel);
            e.fehlerOPID = id;
            e.fehlerAdresseID = adresseId;
        };
        if (verbindung <= 0) {
            stop(QStringLiteral("Für Überweisungen muß im Guthaben eine Bankverbindung "
                                "hinterlegt sein!"),
                 99);
            break;
        }
        // Neighbouring credits with the same address and connection are checked once. After 7/3
        // passes, another 7/3 is skipped and 7/4 is checked. The start value -1 matches nothing,
        // because connections up to 0 are refused above.
        if (adresseId == letzteAdresse && verbindung == letzteVerbindung)
            continue;
        const std::optional<BankAdresse> a = leser.lesen(adresseId);
        if (!a) {
            stop(AdresseFehltText(adresseId), 2);
            break;
        }
        const std::optional<BankKonto> k = CheckEinzugBankverbindung(
            *a,
            {verbindung, false, QStringLiteral("zur Überweisung "), art, dm.Mandant.MultiBank, 0},
            l);
        // The account check may have stopped the run with its own code; only if it did not is code
        // 3 set here. The lambda is not used, so the credit and address are noted by hand.
        if (!k) {
            if (l.JobAktiv)
                l.stop(3);
            e.fehlerOPID = id;
            e.fehlerAdresseID = adresseId;
            break;
        }
        if (k->istKarte()) {
            stop(QStringLiteral("Für Überweisungen kann keine Kreditkarte verwendet werden!"), 98);
            break;
        }
        letzteAdresse = adresseId;
        letzteVerbindung = verbindung;
    }
    job.state().Counter1 = e.markiert;
    if (!l.JobAktiv) {
        e.fehlerZiel = l.Fehlercode;
        job.state().JobOk = false;
        return;
    }
    // A cancelled job gets here with no error position set, so fehlerZiel 0 together with geprueft
    // false means cancelled, not refused.
    e.geprueft = job.jobOk();
}

namespace {

// Pays out each credit the file holds, counting it once its payout stands; false (with
// `e.fehler`) when one changed meanwhile or its payout failed.
bool auszahlen(batch::JobContext& job, TDatenModul& dm, const BankLauf& l, EinzugLauf& e) {
    // The payout call takes no credit number. The locate on this shared list therefore has to come
    // before it, to stand on the credit being paid.
    db::Table& z = *dm.TZahlungen;
    const std::unique_ptr<db::Table> eigene = records::regelCursor(*dm.TZahlungen);
    for (const BankLauf::Posten& p : l.posten) {
        if (!job.jobOk()) {
            e.fehler = QStringLiteral("Fehler beim Buchen der Zahlungseingänge!");
            return false;
        }
        job.Step();
        // The credit must still be what the file was written from.
        if (!z.locate(QStringLiteral("ID"), {p.id}) ||
            z.fieldByName("Ueberweisen").asInteger() != 1 || auszahlungCent(z) != p.cents) {
            e.fehler = QStringLiteral("Die Zahlung Nummer ") + QString::number(p.id) +
                       QStringLiteral(" wurde während des Laufs geändert!");
            return false;
        }
        // No box inside the run's transaction: a failure throws to the run, which reports it.
        documents::ZahlungRestAuszahlenImSchritt(dm, e.auftrag.firmenBank.ID);
        // Paid out whole, the credit may have left the list's range: its mark goes through a
        // cursor of its own.
        if (!eigene->locate(QStringLiteral("ID"), {p.id}))
            throw std::runtime_error("Zahlung nicht gefunden");
        eigene->edit();
        eigene->fieldByName("Ueberweisen").setValue(0);
        eigene->post();
        // These counters follow the current attempt. If a later credit fails, they keep the
        // partial count although the payouts are rolled back, so they count only when e.fertig is
        // set.
        ++e.gebucht;
        e.gebuchtCent += p.cents;
    }
    return true;
}

}  // namespace

bool GuthabenBuchen(batch::JobContext& job, TDatenModul& dm, const BankLauf& l, EinzugLauf& e) {
    e.gebucht = 0;
    e.gebuchtCent = 0;
    db::Table& z = *dm.TZahlungen;
    try {
        if (!auszahlen(job, dm, l, e))
            return false;
    } catch (const std::exception& ex) {
        // The payments list's own cursor must not keep the failed change.
        if (z.state() != db::State::Browse)
            z.cancel();
        e.fehler = QStringLiteral("Fehler beim Buchen der Zahlungseingänge!\r") +
                   QString::fromUtf8(ex.what());
        return false;
    }
    // Getting through all credits is not enough: this comparison has the last word on whether the
    // transaction is kept.
    return GebuchtWieDatei(l, e, QStringLiteral("Zahlungsausgänge"), QStringLiteral("Überwiesene"));
}

void GuthabenAusfuehren(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e) {
    e.fertig = false;
    e.fehler.clear();
    e.auftrag.Gutschriften = true;
    // The lambda runs only after the file is written, inside the run's transaction. If writing
    // stops earlier, nothing is booked and e.fehler stays empty.
    e.lauf = DTAusLauf(dm, e.auftrag, [&](const BankLauf& l) {
        job.SetStepHeadline(3, 3, QStringLiteral("Zahlungsausgänge buchen"));
        job.SetMaximum(int(l.posten.size()));
        job.SetPosition(0);
        return GuthabenBuchen(job, dm, l, e);
    });
    e.fertig = e.lauf.JobAktiv;
    if (!e.fertig)
        job.state().JobOk = false;
    // The payments list shows what the run left.
    dm.TZahlungen->refresh();
}

void GuthabenSchritt(batch::JobContext& job, TDatenModul& dm, EinzugLauf& e) {
    const std::unique_ptr<db::Table> z = printforms::ownCursor(*dm.TZahlungen);
    // The marked credits are counted one by one because the list also holds others: with 6 marked
    // among 40 payments the maximum is 6.
    int n = 0;
    for (z->first(); !z->eof(); z->next())
        n += zurUeberweisung(*z, e.auftrag.OPArt) ? 1 : 0;
    job.SetMaximum(n);
}

}  // namespace vx::accounting::banking
