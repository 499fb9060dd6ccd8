/*
 * Answers, for the row a cursor stands on, how much is still open and whether a given debit view
 * marked it, without moving the cursor or writing.
 */
#include "accounting/banking/OffenerBetrag.h"

#include "accounting/records/OPAnzeige.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <optional>

namespace vx::accounting::banking {

double NochOffenAmSatz(db::Table& op, records::OPArt art, int stellen) {
    records::OPWerte w;
    // A null field stays empty instead of becoming 0, so the calculation can tell a missing amount
    // from a zero.
    const auto wert = [&](const char* name) -> std::optional<double> {
        const db::Field& f = op.fieldByName(name);
        return f.isNull() ? std::nullopt : std::optional<double>(f.asFloat());
    };
    w.Betrag = wert("Betrag");
    w.Gebuehren = wert("Gebuehren");
    w.BisherBezahlt = wert("BisherBezahlt");
    w.BisherBezahltSkonto = wert("BisherBezahltSkonto");
    return records::OPAnzeigeBerechnen(w, art, stellen).NochOffen.value_or(0.0);
}

// Both fields must agree: a debit mark with 'B' does not count for 'K'.
bool ImEinzugMarkiert(db::Table& op, QChar einzugArt) {
    return op.fieldByName("Abbuchen").asBoolean() &&
           op.fieldByName("MahnStatus").asString() == QString(einzugArt);
}

}  // namespace vx::accounting::banking
