#pragma once

#include <QString>
#include <optional>

namespace vx::beleg {

// The discount records found for one address: the first and second article discount, or, when
// there is no article record, the first and second product-group discount.
struct RabattSaetze {
    std::optional<double> artikel;  // first article discount, when an article record exists
    double artikel2 = 0;
    std::optional<double> gruppe;  // first product-group discount, when a group record exists
    double gruppe2 = 0;

    bool artikelSatz() const { return artikel.has_value(); }
    bool gruppenSatz() const { return !artikel && gruppe; }
    // The two discounts one after the other: 10 % and 5 % give 14.5 %.
    double kombiniert() const;
};

// What the purchasing association adds: its discounts and the extra discount by its code.
struct VerbandRabatt {
    RabattSaetze saetze;
    std::optional<double> extra;  // the association's extra discount, when set
    int code = 0;                 // 1, 2 or 3: when the extra discount is granted
};

struct RabattErgebnis {
    double rabatt = 0;
    bool vomVerband = false;
    bool warengruppe = false;
    // Nothing to take over: no record of the customer and none that the association lends.
    bool keiner = true;
};

// The discount of a position from the customer's records and, when the document is settled
// through the association, the association's.
RabattErgebnis RabattErmitteln(const RabattSaetze& kunde,
                               const std::optional<VerbandRabatt>& verband);

// The question how a found discount reaches the position.
QString RabattFrage(const RabattErgebnis& r, int nachKommaRabatt);

}  // namespace vx::beleg
