/*
 * Carries a pending payment between its in-memory form and the fields of a payment record. Neither
 * direction moves the cursor or posts, so the caller positions the table, puts it into edit or
 * insert state before filling and saves it afterwards.
 */
#include "accounting/payments/UnspezZahlung.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::accounting::payments {

namespace {

db::Field& f(db::Table& t, const char* name) {
    return t.fieldByName(QString::fromLatin1(name));
}

}  // namespace

void FillUnspezZahlung(const UnspezZahlung& u, db::Table& z) {
    f(z, "Betrag").setValue(u.Betrag);
    f(z, "BetragFrei").setValue(u.BetragFrei);
    f(z, "Datum").setValue(u.Datum.isValid() ? QVariant(u.Datum) : QVariant());
    f(z, "WaehrungIDa").setValue(u.WaehrungIDa);
    f(z, "Bemerkung").setValue(u.Bemerkung);
    f(z, "ZahlungsArtIDa").setValue(u.ZahlungsArtIDa);
    // An account id of 0 or below means none and is stored as null.
    f(z, "KontoID").setValue(u.KontoID > 0 ? QVariant(u.KontoID) : QVariant());
}

UnspezZahlung UnspezAusZahlung(db::Table& z, double frei) {
    UnspezZahlung u;
    u.Betrag = f(z, "Betrag").asFloat();
    // The free amount comes from the caller, not from the record's own BetragFrei.
    u.BetragFrei = frei;
    u.Datum = f(z, "Datum").asDate();
    u.WaehrungIDa = f(z, "WaehrungIDa").asString();
    u.Bemerkung = f(z, "Bemerkung").asString();
    u.ZahlungsArtIDa = f(z, "ZahlungsArtIDa").asString();
    u.KontoID = f(z, "KontoID").asInteger();
    return u;
}

}  // namespace vx::accounting::payments
