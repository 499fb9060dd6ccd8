#pragma once

#include <optional>

namespace vx::addresses {

// The client's decimals for prices, quantities and discounts.
struct Nachkommastellen {
    int preis = 2;
    int menge = 2;
    int rabatt = 2;
};

// What the shown values of a service (or of any position of the address) are computed from;
// an empty value is a field without value.
struct LeistungEingabe {
    std::optional<double> menge;
    std::optional<double> multiplikator;
    bool multiplikatorJN = false;
    std::optional<double> einzelPreis;
    std::optional<double> rabatt;
    std::optional<double> einkaufspreis;
    std::optional<double> ekRabatt;
    // The screen-printing edition never multiplies the quantity.
    bool sorvanta = false;
};

struct LeistungBetraege {
    double ekNetto = 0;
    double gesamtMenge = 0;
    double gesamtOR = 0;  // before the discount
    double einzelpreisNetto = 0;
    double gesamtPreis = 0;
    double rabattPreis = 0;  // the discount as a signed amount
    double summeEK = 0;
    double erloes = 0;
};

// The values the services grid and dialog show.
LeistungBetraege LeistungBerechnen(const LeistungEingabe& e, const Nachkommastellen& n);

}  // namespace vx::addresses
