#pragma once

#include <QDate>
#include <QString>

namespace vx::db {
class Table;
}

namespace vx::accounting::payments {

// Money that came in before anyone knew whose it is: kept in memory by the open-items list
// until an allocation uses it or the user discards it, never stored as a payment meanwhile.
struct UnspezZahlung {
    double Betrag = 0;
    double BetragFrei = 0;
    QDate Datum;
    QString WaehrungIDa, Bemerkung, ZahlungsArtIDa;
    int KontoID = 0;

    // One is pending while some of it is left.
    bool vorhanden() const { return BetragFrei > 0.009; }
    void verwerfen() { Betrag = BetragFrei = 0; }
};

// Copies the pending payment into the payment record being edited on `zahlung`.
void FillUnspezZahlung(const UnspezZahlung& u, db::Table& zahlung);
// The record's values as the pending payment; `frei` is its free amount.
UnspezZahlung UnspezAusZahlung(db::Table& zahlung, double frei);

}  // namespace vx::accounting::payments
