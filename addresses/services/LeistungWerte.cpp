/*
 * Turns a service's raw inputs into its shown amounts: quantity first, then net unit prices, then
 * totals built on those values; missing inputs count as zero.
 */
#include "addresses/services/LeistungWerte.h"

#include "core/tools/NumberText.h"

#include <cmath>

namespace vx::addresses {

using core::RundeWert;

LeistungBetraege LeistungBerechnen(const LeistungEingabe& e, const Nachkommastellen& n) {
    LeistungBetraege b;
    const double ek = e.einkaufspreis.value_or(0);
    b.ekNetto = e.ekRabatt ? RundeWert(n.preis, ek / 100 * (100 - *e.ekRabatt)) : ek;
    const double menge = e.menge.value_or(0);
    const double mult = e.multiplikator.value_or(0);
    b.gesamtMenge = !e.sorvanta && e.multiplikatorJN && mult > 0.0009
                        ? RundeWert(n.menge, menge * mult)
                        : RundeWert(n.menge, menge);
    const double preis = e.einzelPreis.value_or(0);
    b.gesamtOR = RundeWert(n.preis, b.gesamtMenge * preis);
    // The unit price is rounded before it is multiplied, so the total agrees with the price shown:
    // 0.99 less 5 % gives 0.94 at two decimals, and 100 pieces cost 94.00, not 94.05.
    b.einzelpreisNetto = e.rabatt && std::abs(*e.rabatt) > 0.0009
                             ? RundeWert(n.preis, preis * (1 - *e.rabatt / 100))
                             : preis;
    b.gesamtPreis = RundeWert(n.preis, b.gesamtMenge * b.einzelpreisNetto);
    b.rabattPreis = b.gesamtPreis - b.gesamtOR;
    b.summeEK = RundeWert(n.preis, b.gesamtMenge * b.ekNetto);
    b.erloes = b.gesamtPreis - b.summeEK;
    return b;
}

}  // namespace vx::addresses
