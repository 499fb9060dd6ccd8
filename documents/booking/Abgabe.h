#pragma once

namespace vx::documents {

// The values of one position step of the turnover booking that the levy deduction reads.
struct AbgabeWerte {
    int AbgabeCode = 0;
    double AbgabeWert = 0;
    bool Bruttopreise = false;
    double MwStSatz = 0;      // percent valid on the document date; 0 without a VAT key
    double Menge = 0;         // quantity
    double PreisEinheit = 1;  // price unit: the levy is per price unit
    double Preis = 0;         // unit price (per price unit)
    double Wert = 0;          // value being booked
    int Nachkomma = 2;        // amount decimals
    int PreisNachkomma = 2;   // price decimals of the levy routine
};

// The position's value without its levy, net, rounded to the amount decimals.
double AbgabeBerechnen(const AbgabeWerte& w);

}  // namespace vx::documents
