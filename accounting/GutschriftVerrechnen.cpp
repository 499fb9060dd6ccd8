// The offer after a credit note's booking: its credit offset against the invoice it was made
// from, or against open items of its customer the user picks one by one.
#include "accounting/FibuDaten.h"
#include "accounting/FibuDienste.h"

#include "core/datamodule/TDatenModul.h"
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

using documents::bearbeitet;
using documents::BelegDaten;
using documents::feld;
using documents::leer;

namespace {

constexpr int kRechnungen = 4;

// The first open receivable of invoice `rechnungId`; 0 when none.
int offeneForderung(FibuDaten& d, int rechnungId) {
    // The range lists the invoice's items whatever their status, so the loop still has to test for
    // "O" itself. An invoice whose items are all settled or cancelled gives 0, which the caller
    // reads as nothing to offset.
    db::Table& op = *d.offenePosten;
    op.setIndexName(QStringLiteral("BelegIdx"));
    op.setRange({QStringLiteral("O"), rechnungId}, {QStringLiteral("O"), rechnungId});
    for (op.first(); !op.eof(); op.next())
        if (feld(op, "Status").asString() == u"O")
            return feld(op, "ID").asInteger();
    return 0;
}

// Offsets the credit payment `zahlungId` of credit note `belegId` against the open item `opId`
// in one transaction: as much as both have, the item's own discount on it when the credit was
// reduced by its discount, and a rest under three cents as discount too.
void mitPostenVerrechnen(TDatenModul& dm, int zahlungId, int belegId, int opId, bool reduziert,
                         const QString& kontext) {
    const QString routine = QStringLiteral("GutschriftBuchen");
    const QString ort = QStringLiteral("Verrechnen") + kontext;
    QString bericht;
    // Declared outside the inner block, so it outlives the transaction. The block ends before the
    // report at the bottom, so that message appears once the transaction is closed and not while
    // it is open.
    ui::MessagesAfterwards danach;
    {
        db::Transaction tx(*dm.database());
        FibuDaten d(dm);
        db::Table& z = *d.zahlungen;
        db::Table& op = *d.offenePosten;
        db::Table& b = *d.zahlungBuchungen;
        // The payment was looked up before the user answered the question. It is fetched again
        // here and must still belong to the same credit note before anything is written.
        if (!z.locate(QStringLiteral("ID"), {zahlungId}) ||
            feld(z, "BelegID").asInteger() != belegId) {
            core::ReportError(routine, ort,
                              QStringLiteral("Bezug zum Guthaben der Gutschrift verloren!"), true);
            return;
        }
        try {
            if (!op.locate(QStringLiteral("ID"), {opId}))
                throw std::runtime_error("Offener Posten nicht gefunden");
            op.edit();
            z.edit();
            // The smaller of the free credit and the open amount is offset. With 150 free and 100
            // open, `a` is 100 and 50 stays free on the payment; with 60 free, `a` is 60 and the
            // item keeps 40 open.
            const double offen = nochOffen(op);
            const double frei = feld(z, "BetragFrei").asFloat();
            const double a = frei > offen ? offen : frei;
            double s = 0;
            const double p = feld(op, "SkontoProzent").asFloat();
            // `a` is taken as the amount already reduced by the discount, so the discount is
            // worked out from the reduced base: 98 at 2 % gives 98 / 98 * 2 = 2, which closes an
            // item of 100. The cap keeps payment and discount within the open amount: 99 on 100
            // would give 2.02 and is cut to 1.
            if (reduziert && !leer(op, "SkontoProzent") && p > 0) {
                s = d.runden(a / (100 - p) * p);
                if (offen - a - s < 0)
                    s = offen - a;
            }
            // This applies without `reduziert` too: 99.98 offset on 100 leaves 0.02, which becomes
            // discount so that no tiny rest stays open.
            if (offen - a - s < 0.03)
                s = d.runden(offen - a);
            b.append();
            feld(b, "ZahlungID").setValue(zahlungId);
            feld(b, "OffenePostenID").setValue(opId);
            feld(b, "Datum").setValue(feld(z, "Datum").value());
            feld(b, "Betrag").setValue(a);
            feld(b, "BetragSkonto").setValue(s);
            feld(b, "Bemerkung").setValue(QStringLiteral("Verrechnung bei Buchung GS"));
            feld(b, "BenutzerID").setValue(core::toolsGlobals().CurrentUserID);
            feld(b, "FiBuExport").setValue(0);
            b.post();
            // Only `a` leaves the credit. The discount `s` is granted on the item and does not use
            // up free credit.
            feld(z, "BetragFrei").setValue(d.runden(frei - a));
            z.post();
            feld(op, "BisherBezahlt").setValue(d.runden(feld(op, "BisherBezahlt").asFloat() + a));
            feld(op, "BisherBezahltSkonto")
                .setValue(d.runden(feld(op, "BisherBezahltSkonto").asFloat() + s));
            // Asked after both paid fields have been raised, so that the rest includes this
            // offset. The item then gets the payment's date as its settlement date, not today's.
            if (nochOffen(op) < 0.01)
                feld(op, "BezahltDatum").setValue(feld(z, "Datum").value());
            op.post();
            tx.commit();
            return;
        } catch (const db::Aborted&) {
            // A rule refused and said why.
        } catch (const std::exception& e) {
            // Rolled back as a whole: nothing of the offset is booked.
            bericht = QString::fromUtf8(e.what()) + QStringLiteral("|Keine Buchung erfolgt");
        }
        // Reached only after an exception; the successful path has returned. Records left in edit
        // or insert state are cancelled so that no half-filled buffer stays on the cursors.
        for (db::Table* t : {&b, &z, &op})
            if (bearbeitet(*t))
                t->cancel();
        danach.forget();
    }
    if (!bericht.isEmpty())
        core::ReportError(routine, ort, bericht);
}

}  // namespace

void FibuDienste::GutschriftVerrechnen(const BelegDaten& b) {
    FibuDaten d(dm_);
    if (!d.beleg(b))
        return;
    db::Table& beleg = *d.belege;
    db::Table& z = *d.zahlungen;
    z.setIndexName(QStringLiteral("BelegIdx"));
    // Without a payment record for this credit note there is no credit to offset, and the user is
    // asked nothing.
    if (!z.findKey({QStringLiteral("O"), b.ID}))
        return;
    const int zahlungId = feld(z, "ID").asInteger();
    const int adresseId = feld(z, "AdresseID").asInteger();
    const int ausArt = feld(beleg, "UebernommenAusArtID").asInteger();
    if ((ausArt == 4 || ausArt == 5) && !leer(beleg, "UebernommenAusID")) {
        // The ID must be read before the `locate` below: `rechnung` and `beleg` are the same
        // table, and a hit moves the cursor from the credit note to the invoice.
        const int rechnungId = feld(beleg, "UebernommenAusID").asInteger();
        db::Table& rechnung = *d.belege;
        if (rechnung.locate(QStringLiteral("GruppeID;ID"), {kRechnungen, rechnungId})) {
            // Below 8 and from 20 on, the user only gets a message. In between, the question comes
            // only when the invoice still has an open receivable.
            const int status = feld(rechnung, "Status").asInteger();
            if (status < 8) {
                ui::showError(QStringLiteral(
                    "Die Rechnung, aus der diese Gutschrift übernommen wurde, wurde noch nicht "
                    "gebucht.\rDaher ist eine direkte Verrechnung nicht möglich!"));
            } else if (status >= 20) {
                ui::showWarning(QStringLiteral(
                    "Sie haben diese Gutschrift aus einer stornierten Rechnung übernommen.\rWenn "
                    "Sie keine Rechnung in der Buchführung haben, benötigen Sie prinzipiell auch "
                    "keine Gutschrift!"));
            } else if (const int opId = offeneForderung(d, rechnungId);
                       opId > 0 &&
                       ui::askYesNo(QStringLiteral("Soll die Gutschrift mit der Rechnung "
                                                   "verrechnet werden, aus der sie übernommen "
                                                   "wurde?"))) {
                const bool reduziert =
                    d.mandant() && feld(*d.mandanten, "GutschriftOhneSkonto").asBoolean();
                mitPostenVerrechnen(dm_, zahlungId, b.ID, opId, reduziert, QStringLiteral("Rech"));
            }
            // Once the source invoice is found the function ends here, even when the user
            // declined. Picking items is offered only when there is no such source or the invoice
            // cannot be located.
            return;
        }
    }
    if (!ui::askYesNo(QStringLiteral("Möchten Sie Offene Posten des Kunden auswählen, um das "
                                     "Guthaben zu verrechnen?")))
        return;
    db::Table& op = *d.offenePosten;
    op.setIndexName(QStringLiteral("AdresseIdx"));
    // This range only tells whether there is anything to choose from. The choice itself is left to
    // the port, which gets the payment's ID.
    op.setRange({QStringLiteral("O"), QStringLiteral("O"), adresseId},
                {QStringLiteral("O"), QStringLiteral("O"), adresseId});
    op.first();
    if (op.eof()) {
        ui::showInformation(QStringLiteral("Der Kunde hat keine Offenen Posten."));
        return;
    }
    if (gutschriftPorts_.postenWaehlen)
        gutschriftPorts_.postenWaehlen(zahlungId, QLatin1Char('O'));
}

}  // namespace vx::accounting
