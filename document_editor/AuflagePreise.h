#pragma once

#include <array>
#include <functional>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::beleg {

// The two points a screen-printing calculation leaves for the position it ran on.
struct KalkulationsPunkte {
    double auflageVon = 0, auflageBis = 0;
    double preisVon = 0, preisBis = 0;
    int belegID = 0;
    int barcode = 0;
};

// The four runs of a position with their prices (empty: no value) and its price-unit quantity
// (0: prices per piece).
struct Auflagen {
    std::array<std::optional<double>, 4> auflage, preis;
    int preiseinheitMenge = 0;
};

// Writes the price of run `n` (1 to 4) on the straight line through the points (a1, p1) and
// (a2, p2), per price unit as totals; rounded to `nachKomma`. False when nothing was written.
bool AuflagePreisInterpolieren(Auflagen& a, double a1, double a2, double p1, double p2, int n,
                               int nachKomma);
// Chooses the points for run `n`: runs 1 and 2 the calculation's, run 3 runs 1 and 2, run 4
// runs 2 and 3 when it lies at or above run 2 and run 3 has a run and a price, else runs 1 and 2.
bool AuflagePreisRechnen(Auflagen& a, int n, const std::optional<KalkulationsPunkte>& punkte,
                         int nachKomma);

// The run edits of a position: leaving one with a changed number extrapolates its price,
// asking first when the price already holds a value.
class AuflagePreise {
public:
    explicit AuflagePreise(db::Table& positionen) : t_(positionen) {}

    // The calculation's points; absent: the calculation is not there and runs 1 and 2 rest.
    std::function<std::optional<KalkulationsPunkte>()> kalkulationsPunkte;

    void EditAuflageEnter(double wert);
    // `wert` is the run's number as the edit holds it; the field already has it.
    void EditAuflageExit(int n, double wert, int nachKomma);

    // The run when its edit was entered; the one value of all four edits.
    double AuflageBeimEintritt = 0;
    // Set when a price or run edit is entered; the position save rule clears it.
    bool PreisEingabe = false;

private:
    Auflagen lesen() const;
    void schreiben(const Auflagen& a, int n);

    db::Table& t_;
};

}  // namespace vx::beleg
