#pragma once

#include "accounting/payments/Verrechnungsrechnung.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::accounting {
namespace records {
class OPRegeln;
}

namespace payments {

// A payment the payment dialog left pending, not stored yet: it is written together with its
// first allocation, for exactly the allocated amount.
struct OffeneZahlung {
    QDate Datum;
    QString WaehrungIDa;
    // The other fields of the new payment (kind, employee, address ...).
    std::vector<std::pair<QString, QVariant>> felder;
    // Fills the pending payment's own fields into the new record, before its amounts.
    std::function<void(db::Table&)> fuellen;
};

// What the allocation dialog shows, and the proposal it starts from.
struct VerrechnungsDaten {
    // The payment.
    double ZBetrag = 0, ZWeg = 0, ZFrei = 0;
    QString ZWaehrung;
    // The open item.
    double OBetrag = 0, OGebuehren = 0, OWeg = 0, OBezahltSkonto = 0, OFrei = 0;
    double SkontoProzent = 0;
    std::optional<double> SkontoBetrag;
    QDate SkontoDatum, NettoDatum;
    QString OWaehrung;
    // The proposed allocation.
    Verrechnungsrechnung rechnung{0, 2};
    // The payment is allocated to this item already; its key allows that once.
    bool schonVerrechnet = false;
};

// What the dialog returns on "Speichern"; nullopt when it was cancelled.
struct VerrechnungsWerte {
    double Betrag = 0, BetragSkonto = 0;
};
using VerrechnungsDialog =
    std::function<std::optional<VerrechnungsWerte>(const VerrechnungsDaten&)>;

// The refusal the allocation dialog shows when the payment is allocated to the item already.
QString schonVerrechnetText();

// Allocates the current payment of TZahlungen (or the pending one) to the current open item of
// TOffenePosten: decides the cash discount, asking where the deadline has passed, proposes the
// amount, lets the dialog confirm or change it and then writes the payment, the allocation and
// the item in one transaction. Every question comes before that transaction.
class ZahlungVerbuchung {
public:
    ZahlungVerbuchung(TDatenModul& dm, records::OPRegeln& regeln, VerrechnungsDialog dialog);

    // `SkontoOPID`: the item whose discount the payment dialog already proposed (0: none).
    // With `neu` the pending payment is allocated: it is stored for the allocated amount, `Rest`
    // (its free amount) goes down by it and `neu` is emptied. True when the allocation was saved.
    bool ZahlungVerbuchen(int SkontoOPID, std::optional<OffeneZahlung>& neu, double& Rest);

private:
    struct Gelesen;
    bool lesen(Gelesen& g, int SkontoOPID, const OffeneZahlung* neu, double rest);
    bool schreiben(Gelesen& g, const VerrechnungsWerte& w, const OffeneZahlung* neu);

    TDatenModul& dm_;
    records::OPRegeln& regeln_;
    VerrechnungsDialog dialog_;
};

}  // namespace payments
}  // namespace vx::accounting
