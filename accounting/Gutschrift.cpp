// The credit of a customer credit note: a payment whose amount is free to be allocated.
#include "accounting/FibuDaten.h"
#include "accounting/FibuDienste.h"

#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/FeldZugriff.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/MessagesAfterwards.h"

#include <stdexcept>

namespace vx::accounting {

using documents::BelegDaten;
using documents::feld;
using documents::leer;

namespace {

// What the allocations of the payment on `z` have taken so far.
double verbucht(FibuDaten& d, int zahlungId) {
    db::Table& buchungen = *d.zahlungBuchungen;
    // Limits the loop to the rows of this one payment; without allocations the sum stays 0. The
    // range is lifted again before returning, so later users of the cursor see all rows.
    buchungen.setRange({zahlungId}, {zahlungId});
    double summe = 0;
    for (buchungen.first(); !buchungen.eof(); buchungen.next())
        summe += feld(buchungen, "Betrag").asFloat();
    buchungen.cancelRange();
    return summe;
}

}  // namespace

bool FibuDienste::GutschriftBuchen(const BelegDaten& b, QChar art, QString& fehler) {
    // Supplier credits are booked by the liabilities' own save.
    if (art != u'O')
        return false;
    FibuDaten d(dm_);
    if (!d.beleg(b))
        return false;
    db::Table& beleg = *d.belege;
    const double brutto = feld(beleg, "BetragBrutto").asFloat();
    if (brutto < 0.01) {
        fehler = QStringLiteral(
            "Gutschriften ohne oder mit negativer Summe können nicht gebucht werden!");
        return false;
    }
    // The flag decides whether the terms' discount is taken off the credit. A client record that
    // is not found counts as flag not set, and the full gross amount is credited.
    const bool ohneSkonto = d.mandant() && feld(*d.mandanten, "GutschriftOhneSkonto").asBoolean();
    const QString key = feld(beleg, "ZahlungsbedingungIDa").asString();
    // An empty key is allowed and means no terms. A key without a record is refused before the
    // lock is taken or anything is written.
    if (!key.isEmpty() && !d.bedingung(key)) {
        fehler = bedingungFehlt(key) + QStringLiteral(".\rGuthabenbuchung nicht möglich!");
        return false;
    }
    // Held until the method returns, so looking for an existing payment and writing it happen
    // under the same lock.
    core::BookingLockGuard sperre(dm_.bookingLock(), 2);
    if (!sperre)
        return false;

    db::Table& z = *d.zahlungen;
    z.setIndexName(QStringLiteral("BelegIdx"));
    double schonVerbucht = 0;
    // The kind is part of the key because BelegID holds a document's ID for "O" but an open item's
    // ID for "V"; the same number may occur in both.
    if (z.findKey({QStringLiteral("O"), b.ID})) {
        // Booked again: the credit is rewritten, and keeps what was allocated from it.
        core::ReportError(QStringLiteral("GutschriftBuchen"), QStringLiteral("O-%1").arg(b.ID),
                          QStringLiteral("Zahlung zur Gutschrift bereits vorhanden"), true);
        // Added up from the allocation rows themselves, not taken from the payment's stored free
        // amount.
        schonVerbucht = verbucht(d, feld(z, "ID").asInteger());
        z.edit();
    } else {
        z.append();
    }
    // These fields are set for a new and an existing payment alike, so booking again also renews
    // the user, the date and the address.
    feld(z, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
    feld(z, "BelegID").setValue(b.ID);
    feld(z, "Datum").setValue(core::Clock::today());
    feld(z, "WaehrungIDa").setValue(feld(beleg, "WaehrungIDa").value());
    QString bemerkung = QStringLiteral("GS %1 ").arg(b.ID) +
                        feld(beleg, "Belegdatum").asDate().toString(u"dd.MM.yyyy");
    // The same choice of address as in DebitorenKontoPruefen, so the payment belongs to the
    // address whose account was checked.
    const bool ekvb = feld(beleg, "BelegAnEKVB").asBoolean() && !leer(beleg, "EKVBID");
    feld(z, "AdresseID").setValue(feld(beleg, ekvb ? "EKVBID" : "AdresseID").value());
    feld(z, "DebKredKonto").setValue(feld(beleg, "DebKredKonto").value());
    double betrag = brutto;
    if (!key.isEmpty() && ohneSkonto) {
        const double p = feld(*d.bedingungen, "SkontoProzent").asFloat();
        // A gross amount of 200 with 2 percent becomes 196 and adds " -2%" to the remark. Below
        // 0.001 percent the amount and the remark stay as they are.
        if (p >= 0.001) {
            betrag = d.runden(brutto * (100 - p) / 100);
            bemerkung += QStringLiteral(" -") + prozentText(p) + QLatin1Char('%');
        }
    }
    // A rewrite keeps what was offset already; less than that cannot be left.
    if (schonVerbucht > betrag + 0.005) {
        // The existing payment is being edited at this point, so the edit is dropped before
        // leaving. With 150 allocated and a new amount of 120 the method ends here; the margin of
        // 0.005 keeps tiny floating-point differences from refusing equal amounts.
        z.cancel();
        fehler = QStringLiteral(
                     "Bereits verrechnet: %1, neuer Betrag: %2|Fehler beim Buchen der "
                     "Gutschrift!")
                     .arg(prozentText(schonVerbucht), prozentText(betrag));
        core::ReportError(QStringLiteral("GutschriftBuchen"),
                          QStringLiteral("%1-%2").arg(b.ArtID).arg(b.ID), fehler, true);
        // The report gets the text with its '|', the caller gets a line break instead, so the
        // replacement must come after the report.
        fehler.replace(u'|', u'\r');
        return false;
    }
    feld(z, "Bemerkung").setValue(bemerkung.left(30));
    feld(z, "Betrag").setValue(betrag);
    // A credit of 196 with 50 already allocated leaves 146 free; for a new payment the whole
    // amount is free.
    feld(z, "BetragFrei").setValue(d.runden(betrag - schonVerbucht));
    // Together with BelegID this is the key the lookup above uses, so booking the same document
    // again finds this row.
    feld(z, "OPArt").setValue(QStringLiteral("O"));
    feld(z, "ZahlungsArtIDa").setValue(QStringLiteral("GS"));
    // Credits never go to the accounting export of payments.
    feld(z, "FiBuExport").setValue(1);
    // An exception from the save is not caught here and goes to the caller, who owns the
    // transaction.
    z.post();
    return true;
}

// Unlike GutschriftBuchen, this opens its own transaction and shows its messages itself. The order
// is checks, lock, write, commit, release of the lock, and then the offer to offset. Declining
// that offer still returns true, because the credit is already booked.
bool FibuDienste::VerbindlichkeitGutschriftBuchen(int opId,
                                                  const std::function<void()>& imSchritt) {
    FibuDaten d(dm_);
    db::Table& op = *d.offenePosten;
    if (!op.locate(QStringLiteral("ID"), {opId}) ||
        (!imSchritt && feld(op, "Status").asString() == u"S"))
        return false;
    // Rounded before the test, so with two currency decimals an amount of 0.004 becomes 0 and is
    // refused.
    const double betrag = d.runden(feld(op, "Betrag").asFloat());
    if (betrag < 0.01) {
        ui::showError(QStringLiteral(
            "Gutschriften ohne oder mit negativer Summe können nicht gebucht werden!"));
        return false;
    }
    const QString key = feld(op, "ZahlungsbedingungIDa").asString();
    if (!key.isEmpty() && !d.bedingung(key)) {
        ui::showError(bedingungFehlt(key) + QStringLiteral(".\rGuthabenbuchung nicht möglich!"));
        return false;
    }
    core::BookingLockGuard sperre(dm_.bookingLock(), 2);
    if (!sperre)
        return false;
    const QString kontext =
        QStringLiteral("%1-%2").arg(feld(op, "Jahr").asString(), feld(op, "LfdNr").asString());
    QString bericht;
    int zahlungId = 0;
    {
        // Declared before the transaction and therefore destroyed after it, so its own clean-up
        // runs once the transaction has ended.
        ui::MessagesAfterwards danach;
        db::Transaction tx(*dm_.database());
        db::Table& z = *d.zahlungen;
        try {
            // Runs inside the transaction and before the payment is touched, so its writes are
            // taken back together with a failed booking.
            if (imSchritt)
                imSchritt();
            z.setIndexName(QStringLiteral("BelegIdx"));
            double schonVerbucht = 0;
            // For supplier credits the second key part is the open item's ID, the same value that
            // is stored in BelegID below.
            if (z.findKey({QStringLiteral("V"), opId})) {
                core::ReportError(QStringLiteral("GutschriftBuchen"),
                                  QStringLiteral("V-%1").arg(opId),
                                  QStringLiteral("Zahlung zur Gutschrift bereits vorhanden"), true);
                schonVerbucht = verbucht(d, feld(z, "ID").asInteger());
                z.edit();
            } else {
                z.append();
            }
            // A rewrite keeps what was offset already; less than that cannot be left.
            if (schonVerbucht > betrag + 0.005)
                throw std::runtime_error(QStringLiteral("Bereits verrechnet: %1, neuer Betrag: %2")
                                             .arg(prozentText(schonVerbucht), prozentText(betrag))
                                             .toStdString());
            // Reached only when the new amount covers what is already allocated. Otherwise the
            // exception above goes to the general handler, which puts both figures into the
            // report.
            feld(z, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
            feld(z, "BelegID").setValue(opId);
            feld(z, "Datum").setValue(core::Clock::today());
            feld(z, "WaehrungIDa").setValue(feld(op, "WaehrungIDa").value());
            feld(z, "AdresseID").setValue(feld(op, "AdresseID").value());
            feld(z, "DebKredKonto").setValue(feld(op, "DebKredKonto").value());
            feld(z, "Bemerkung")
                .setValue(QString(QStringLiteral("GS ") + feld(op, "BelegNummer").asString() +
                                  u' ' + feld(op, "BelegDatum").asDate().toString(u"dd.MM.yyyy"))
                              .left(30));
            feld(z, "Betrag").setValue(betrag);
            feld(z, "BetragFrei").setValue(d.runden(betrag - schonVerbucht));
            feld(z, "OPArt").setValue(QStringLiteral("V"));
            feld(z, "ZahlungsArtIDa").setValue(QStringLiteral("GS"));
            feld(z, "FiBuExport").setValue(1);
            z.post();
            zahlungId = feld(z, "ID").asInteger();
            tx.commit();
        } catch (const db::Aborted&) {
            // A rule refused and said why.
            danach.forget();
        } catch (const std::exception& e) {
            bericht =
                QString::fromUtf8(e.what()) + QStringLiteral("|Fehler beim Buchen der Gutschrift!");
            danach.forget();
        }
        // After a failure the payment may still be in editing state and is cancelled here, while
        // the transaction object still exists. After a successful post() there is nothing to
        // cancel.
        if (documents::bearbeitet(z))
            z.cancel();
    }
    // Reported after the block has closed, so this report runs outside the transaction. A refusal
    // by a rule leaves `bericht` empty and adds no second message.
    if (!bericht.isEmpty())
        core::ReportError(QStringLiteral("GutschriftBuchen"), kontext, bericht);
    if (zahlungId <= 0)
        return false;
    // Given back before the question, so the lock is not held while the dialog waits for an
    // answer.
    sperre.release(0);
    // The offer comes after the commit.
    if (!ui::askYesNo(QStringLiteral("Möchten Sie Verbindlichkeiten bei diesem Lieferanten "
                                     "auswählen, um das Guthaben zu verrechnen?")))
        return true;
    // Read before the index and range are changed, because op.first() then moves the cursor away
    // from the credit's own record.
    const int adresse = feld(op, "AdresseID").asInteger();
    op.setIndexName(QStringLiteral("AdresseIdx"));
    // Start and end are the same key, so only rows of kind "V" with "O" as second key part and
    // this supplier's address remain.
    op.setRange({QStringLiteral("V"), QStringLiteral("O"), adresse},
                {QStringLiteral("V"), QStringLiteral("O"), adresse});
    op.first();
    // The range only tells whether there is anything to offset; the selection itself gets the
    // payment's ID and its kind. With no rows, or with no selection window set, the credit stays
    // booked with its amount unallocated by this call.
    if (op.eof())
        ui::showInformation(
            QStringLiteral("Sie haben keine Verbindlichkeiten bei diesem Lieferanten."));
    else if (gutschriftPorts_.postenWaehlen)
        gutschriftPorts_.postenWaehlen(zahlungId, QLatin1Char('V'));
    return true;
}

}  // namespace vx::accounting
