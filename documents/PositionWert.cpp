/*
 * Values a position by rounding at the stage where its discount is printed: MengenFaktor gives the
 * factor PositionWert multiplies by, and EinzelpreisNachRabatt follows the same choice of rounding
 * for the price alone.
 */
#include "documents/PositionWert.h"

#include "core/tools/NumberText.h"

namespace vx::documents {

using core::RundeWert;

namespace {

// Stored discounts are rounded to at least three decimals, so that below 0.0009 there is none.
bool zaehlt(const std::optional<double>& rabatt) {
    return rabatt && (*rabatt > 0.0009 || *rabatt < -0.0009);
}

}  // namespace

double PositionWert(const PositionWertDaten& p) {
    const bool mitRabatt = zaehlt(p.rabatt);
    if (p.rabattdruck) {
        const double brutto = RundeWert(p.preisNachkomma, p.preis * p.faktor);
        const double abzug = mitRabatt ? RundeWert(p.preisNachkomma, *p.rabatt * brutto / 100) : 0;
        return brutto - abzug;
    }
    // Where the rounding falls changes the value: a price of 0.33, factor 100 and 10 % discount
    // give 0.30 * 100 = 30.00 here, but 33.00 - 3.30 = 29.70 with the discount printed apart.
    const double einheit =
        mitRabatt ? RundeWert(p.preisNachkomma, (1 - *p.rabatt / 100) * p.preis) : p.preis;
    return RundeWert(p.preisNachkomma, einheit * p.faktor);
}

double EinzelpreisNachRabatt(const PositionWertDaten& p) {
    if (p.rabattdruck)
        return RundeWert(p.preisNachkomma, (1 - p.rabatt.value_or(0) / 100) * p.preis);
    return zaehlt(p.rabatt) ? RundeWert(p.preisNachkomma, (1 - *p.rabatt / 100) * p.preis)
                            : p.preis;
}

double MengenFaktor(double menge, double multiplikator, bool multiplikatorJN, double preisEinheit,
                    int mengeNachkomma) {
    // A price unit of 0 counts as 1, which keeps the division below from meeting zero.
    const double pe = preisEinheit < 1 ? 1 : preisEinheit;
    const double m = multiplikatorJN && multiplikator > 0.0009 ? menge * multiplikator : menge;
    return RundeWert(mengeNachkomma, m) / pe;
}

}  // namespace vx::documents
