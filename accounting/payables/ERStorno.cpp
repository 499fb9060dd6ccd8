/*
 * Cancels and reactivates payables, with StornoUmschalten choosing the direction from MahnStatus.
 * Ordinary invoices are reactivated by a plain status change, credits through the booking function
 * the caller passes in. The work on credits and all cancelling goes by ID past `op`, so `op` is
 * read again afterwards, even on failure.
 */
#include "accounting/payables/ERStorno.h"

#include "accounting/payables/ERSpeichern.h"

#include "accounting/Storno.h"
#include "accounting/records/RegelCursor.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/ui/DialogService.h"

namespace vx::accounting::payables {

namespace {

// The cast lets ERStorniert read from a const table; the field returned is writable all the same.
db::Field& feldVon(const db::Table& t, const char* name) {
    return const_cast<db::Table&>(t).fieldByName(QString::fromLatin1(name));
}

// Writes `status` as the payable's status inside a transaction of its own, so that the save
// books no credit by itself.
bool statusSchreiben(db::Table& op, const QString& status) {
    bool ok = false;
    {
        // The inner block ends the transaction before the record is read again below.
        db::Transaction tx(op.database());
        ok = ERAendern(op, [&] {
            feldVon(op, "Status").setValue(status);
            // ERStorniert looks at MahnStatus, so changing Status alone would leave the payable
            // counted as cancelled.
            feldVon(op, "MahnStatus").setValue(status);
        });
        if (ok)
            tx.commit();
    }
    if (!ok)
        op.refreshRecord();
    return ok;
}

}  // namespace

bool ERStorniert(const db::Table& op) {
    return feldVon(op, "MahnStatus").asString() == u"S";
}

bool StornoUmschalten(TDatenModul& dm, db::Table& op, const GutschriftNeuBuchen& buchen) {
    if (op.isEmpty())
        return false;
    return ERStorniert(op) ? Reaktivieren(dm, op, buchen) : Stornieren(dm, op);
}

bool Stornieren(TDatenModul& dm, db::Table& op) {
    if (op.isEmpty() || !ERSchreibenErlaubt() ||
        !ui::askYesNo(QStringLiteral("Verbindlichkeit stornieren?")))
        return false;
    const int id = feldVon(op, "ID").asInteger();
    const bool ok = feldVon(op, "Gutschrift").asBoolean()
                        ? accounting::VerbindlichkeitStornieren(dm, id)
                        : accounting::EingangsrechnungStornieren(dm, id);
    op.refreshRecord();
    return ok;
}

bool Reaktivieren(TDatenModul& dm, db::Table& op, const GutschriftNeuBuchen& buchen) {
    (void)dm;
    if (op.isEmpty() || !ERSchreibenErlaubt() ||
        !ui::askYesNo(QStringLiteral("Verbindlichkeit wurde bereits storniert!\rReaktivieren?")))
        return false;
    const bool gutschrift = feldVon(op, "Gutschrift").asBoolean();
    if (!gutschrift)
        return statusSchreiben(op, QStringLiteral("O"));
    if (!buchen)
        return false;
    // The credit's status goes with its booking: a credit that cannot be booked stays
    // cancelled.
    const int id = feldVon(op, "ID").asInteger();
    // The lambda has no result, so it reports a missing record by throwing. It writes through a
    // second cursor and leaves `op` out of edit state.
    const bool ok = buchen(id, [&op, id] {
        std::unique_ptr<db::Table> c = records::regelCursor(op);
        if (!c->locate(QStringLiteral("ID"), {id}))
            throw db::Aborted();
        c->edit();
        feldVon(*c, "Status").setValue(QStringLiteral("G"));
        c->post();
    });
    op.refreshRecord();
    return ok;
}

// Neither edits nor posts, so the record must already be in edit or insert state. Number, year and
// paid amounts are emptied so that the copy does not carry over those of its source.
void KopieVorbereiten(db::Table& op) {
    for (const char* name : {"LfdNr", "Jahr", "BisherBezahlt", "BisherBezahltSkonto"})
        feldVon(op, name).clear();
    for (const char* name : {"Abbuchen", "AlsRateWerten", "Mahnbescheid"})
        feldVon(op, name).setValue(false);
    feldVon(op, "Aktion").setValue(1);
    feldVon(op, "FiBuStatus").setValue(1);
}

}  // namespace vx::accounting::payables
