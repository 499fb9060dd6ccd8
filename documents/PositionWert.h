#pragma once

#include <optional>

namespace vx::documents {

// What the value of one position is computed from.
struct PositionWertDaten {
    double preis = 0;              // the unit price (with the fee when the order type has one)
    std::optional<double> rabatt;  // the position's discount in percent; empty: none
    double faktor = 0;             // the quantity factor (see MengenFaktor)
    bool rabattdruck = false;      // the document prints the discount apart
    int preisNachkomma = 2;
};

// The value of a position. With `rabattdruck` the gross line value and its discount are rounded
// each (as they are printed); otherwise the discounted unit price is rounded first. The one
// valuation of positions, for the document totals and the position amounts alike.
double PositionWert(const PositionWertDaten& p);
// The unit price after discount as the position shows it: printed apart, the rounded
// discounted price even when the discount does not count; else the price the value is taken of.
double EinzelpreisNachRabatt(const PositionWertDaten& p);

// The quantity factor of a position: the quantity (times the multiplier when that is switched
// on and above 0.0009), rounded to the quantity decimals, per price unit (at least 1).
double MengenFaktor(double menge, double multiplikator, bool multiplikatorJN, double preisEinheit,
                    int mengeNachkomma);

}  // namespace vx::documents
