/*
 * Reverses an allocation in two phases. The question functions talk to the user before any
 * transaction exists; VerrechnungStornieren then repeats the decisive checks on the current
 * records and writes payment, allocation and item together. Results are collected in texts and
 * shown after the transaction's block, so no dialog holds it open.
 */
#include "accounting/payments/VerrechnungStornieren.h"

#include "accounting/FibuDaten.h"
#include "accounting/records/StornoPruefung.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/ErrorReport.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"

#include <exception>

namespace vx::accounting::payments {

using documents::bearbeitet;
using documents::feld;

namespace {

const QString kDiese = QStringLiteral("Diese Verrechnung");

const QString kZahlungFehlt =
    QStringLiteral("Zugehörige Zahlung nicht gefunden!\rWenden Sie sich an den Administrator.");

// Only an administrator removes an allocation whose payment is gone.
bool darfOhneZahlung() {
    return core::BenutzerRechte().DarfBenutzerBearbeiten;
}

// The allocation of `v` on the allocation cursor; a pay-out's target is empty.
bool verrechnungFinden(db::Table& b, const VerrechnungSchluessel& v) {
    // Leaves the cursor on the match, which the caller then reads and changes; on false the cursor
    // has run to the end.
    for (b.first(); !b.eof(); b.next()) {
        if (feld(b, "ZahlungID").asInteger() != v.ZahlungID)
            continue;
        const db::Field& op = feld(b, "OffenePostenID");
        // Null matches null and a number its equal. A pay-out therefore never matches a row with
        // an item, and a null field is not compared as if it were 0.
        if (op.isNull() ? !v.OffenePostenID
                        : v.OffenePostenID && op.asInteger() == *v.OffenePostenID)
            return true;
    }
    return false;
}

}  // namespace

bool VerrechnungStornoFragen(int fiBuExport) {
    if (!records::StornoVorbereiten(fiBuExport, kDiese, true))
        return false;
    // The questions for an exported allocation were already part of StornoVorbereiten, so a second
    // round is skipped.
    if (fiBuExport != 0)
        return true;
    return ui::askYesNo(QStringLiteral("Zahlungszuweisung löschen?")) && ui::frageNochmal();
}

bool VerrechnungOhneZahlungErlaubt() {
    if (darfOhneZahlung())
        return true;
    ui::showError(kZahlungFehlt);
    return false;
}

bool VerrechnungOhneZahlungFragen() {
    return ui::askYesNo(QStringLiteral(
               "Der zugehörige Zahlungseingang konnte nicht gefunden werden!\r"
               "Wenn Sie sicher sind, dass dieser Datensatz nicht mehr existiert, können Sie "
               "die Verrechnung löschen.\rSoll die Verrechnung gelöscht werden?")) &&
           ui::frageNochmal();
}

bool VerrechnungStornieren(TDatenModul& dm, const VerrechnungSchluessel& v, int gefragterExport,
                           bool ohneZahlung) {
    FibuDaten d(dm);
    db::Table& b = *d.zahlungBuchungen;
    db::Table& z = *d.zahlungen;
    db::Table& op = *d.offenePosten;
    // A target that is no item any more (a written-off rest among them) stops before any write.
    if (v.OffenePostenID && !op.locate(QStringLiteral("ID"), {*v.OffenePostenID})) {
        ui::showError(QStringLiteral("Offener Posten Nummer ") +
                      QString::number(*v.OffenePostenID) + QStringLiteral(" nicht gefunden!"));
        return false;
    }
    QString fehler, meldung;
    {
        // Everything up to the commit counts as one step; leaving the block without it undoes the
        // writes.
        db::Transaction tx(*dm.database());
        try {
            b.setIndexName(QString());
            // The range on the payment's number relies on the index chosen just before and keeps
            // the search to that payment's allocations.
            b.setRange({v.ZahlungID}, {v.ZahlungID});
            const bool da = verrechnungFinden(b, v);
            // The export state is read again because it may have changed while the user was
            // answering.
            const int jetzt = da ? feld(b, "FiBuExport").asInteger() : 0;
            bool weiter = false, zahlung = false;
            if (!da) {
                meldung = QStringLiteral("Die Verrechnung ist nicht mehr vorhanden!");
            } else if (records::StornoNachpruefen(gefragterExport, jetzt, kDiese, meldung)) {
                // Checked here too, whatever the window offered.
                zahlung = z.locate(QStringLiteral("ID"), {v.ZahlungID});
                // The confirmation alone is not enough: without a payment record the right is
                // tested again here.
                weiter = zahlung || (ohneZahlung && darfOhneZahlung());
                if (!weiter)
                    meldung = kZahlungFehlt;
            }
            if (weiter) {
                // Both amounts are taken before the allocation is changed, since after
                // deleteRecord the row can no longer supply them.
                const double betrag = feld(b, "Betrag").asFloat();
                const double skonto = feld(b, "BetragSkonto").asFloat();
                // Without its payment nobody gets the amount back.
                if (zahlung) {
                    z.edit();
                    // With 20 free and an allocation of 80, the payment has 100 free again. The
                    // discount is not added, as it was never part of the money received.
                    feld(z, "BetragFrei").setValue(feld(z, "BetragFrei").asFloat() + betrag);
                    z.post();
                }
                // State 1 is kept as a row and moves to 2; in the other states that reach this
                // point the row is deleted.
                if (jetzt == 1) {
                    b.edit();
                    feld(b, "FiBuExport").setValue(2);
                    b.post();
                } else {
                    b.deleteRecord();
                }
                if (v.OffenePostenID) {
                    // The item was found before the transaction but may have vanished since.
                    // Throwing here also takes back the changes to payment and allocation.
                    if (!op.locate(QStringLiteral("ID"), {*v.OffenePostenID}))
                        throw std::runtime_error("Offener Posten nicht gefunden");
                    // Only the amounts: the save decides whether the item is open again.
                    op.edit();
                    // Paid 98 and discount 2 are taken off separately, mirroring how the booking
                    // added them.
                    feld(op, "BisherBezahlt")
                        .setValue(feld(op, "BisherBezahlt").asFloat() - betrag);
                    feld(op, "BisherBezahltSkonto")
                        .setValue(feld(op, "BisherBezahltSkonto").asFloat() - skonto);
                    op.post();
                }
                tx.commit();
            }
        } catch (const std::exception& e) {
            fehler = QString::fromUtf8(e.what());
        }
        // A failure between edit and post leaves a table in edit state; that is cancelled while
        // the transaction still exists.
        for (db::Table* t : {&b, &z, &op})
            if (bearbeitet(*t))
                t->cancel();
    }
    // An exception goes to the error report, while a refusal in meldung is an ordinary message.
    // Both return false before the lists are refreshed.
    if (!fehler.isEmpty()) {
        core::ReportError(QStringLiteral("TFormZahlungenVerrechnung"),
                          QStringLiteral("ButtonDeleteClick"), fehler + core::ErrorNumberText(42));
        return false;
    }
    if (!meldung.isEmpty()) {
        ui::showError(meldung);
        return false;
    }
    // The changes were made through the tables of FibuDaten, so the displayed lists have to be
    // reread. A list being edited is left out to keep the user's input.
    for (db::Table* t :
         {dm.TZahlungen, dm.TOffenePosten, dm.TZahlungBuchungen, dm.TOffenePostenZahlungen})
        if (t && t->isOpen() && !bearbeitet(*t))
            t->refresh();
    return true;
}

}  // namespace vx::accounting::payments
