#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::accounting::payments {

// What the payment dialog's proposal reads of the open item selected in the list.
struct VorschlagPosten {
    int ID = 0;
    int AdresseID = 0;
    double NochOffen = 0;
    std::optional<double> SkontoProzent;
    QDate SkontoDatum;
    double SkontoBetrag = 0;  // the open amount less the discount
};

// The item current on `op`, with its calculated open and discounted amounts.
VorschlagPosten PostenLesen(db::Table& op);

// The amount proposed for a payment of `datum`; `SkontoOPID` is the item's ID when the
// discounted amount is proposed, nullopt when the proposal leaves it as it was.
struct Vorschlag {
    double Betrag = 0;
    std::optional<int> SkontoOPID;
};

// The proposal for a payment of the item's address dated `datum`: the open amount, or the
// discounted one while the discount holds. A late payment asks `akzeptieren` (the question's
// text; true takes the discount) unless `tageSkontoAsk` is set and the delay exceeds it. An item
// with a rate but no deadline gets no discount and no question.
Vorschlag VorschlagBetrag(const VorschlagPosten& op, const QDate& datum, int tageSkontoAsk,
                          const std::function<bool(const QString&)>& akzeptieren);

// Whether a saved payment still takes the discount proposed: the same address as the item and
// an amount within 0.011 of the proposal.
bool SkontoVorschlagGilt(int zahlungAdresseId, int opAdresseId, double vorschlag, double betrag);

}  // namespace vx::accounting::payments
