#pragma once

#include <optional>

class TDatenModul;

namespace vx::documents {

struct BelegDaten;

// Where the open-items window shows the booking of a document: the open item's `ID`, and for a
// credit note also the `ID` of its payment among the customer's payments.
struct BuchungsPosten {
    int posten = 0;
    int zahlung = 0;
};

// The booking of an invoice (group 4) or a credit note (group 5); nullopt after the message why
// there is none to show.
std::optional<BuchungsPosten> buchungsPosten(TDatenModul& dm, const BelegDaten& b);

}  // namespace vx::documents
