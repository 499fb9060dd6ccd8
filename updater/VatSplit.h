#pragma once

namespace vx::updater {

// A gross amount split into net and VAT, both whole cents adding up to the gross.
struct NetAndVat {
    double netto = 0;
    double mwst = 0;
};

// Splits `gross` (taken to the cent) at `rate` percent: the net is the gross over (1 + rate / 100)
// to the cent, the VAT the rest. With `check`, a VAT above the net's own VAT to the cent moves
// one cent to the net. Reckoned in whole cents, so no binary fraction decides a cent.
NetAndVat splitGross(double gross, double rate, bool check);

}  // namespace vx::updater
