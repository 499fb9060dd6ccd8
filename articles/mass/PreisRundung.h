#pragma once

#include <optional>
#include <vector>

namespace vx::db {
class Table;
}

namespace vx::articles {

// One band of the rounding table: prices up to `preisBis` move in steps of `teiler` and land on
// `rest` within a step; `maxAbrunden` (percent of the unrounded price) is the most a price may
// be lowered to reach the point of the step below.
struct RundungsBand {
    double preisBis = 0;
    std::optional<double> teiler, rest, maxAbrunden;
};

// The rounding of computed sales prices by the shared table of price bands. Prepared once per
// run: the bands are read then, so that rounding many prices costs no look-ups.
class PreisRundung {
public:
    // Reads the bands from `table` (any order; it is left where it stood), the scale from the
    // client's price decimals and the switch "Preise runden".
    void RundungVorbereiten(db::Table& table, int nachKommaPreis, bool runden);
    // The same from bands given directly.
    void RundungVorbereiten(std::vector<RundungsBand> baender, int nachKommaPreis, bool runden);
    // Forgets the preparation: prices are then only rounded to the price decimals.
    void zuruecksetzen() { vorbereitet_ = false; }
    bool vorbereitet() const { return vorbereitet_; }

    // `mask`: the caller wants this kind of price rounded. Only with the mask and a prepared run
    // with rounding switched on does the table apply; otherwise the price is rounded plainly to
    // the price decimals. `ohneMaxAbrunden` ignores the lowering limits.
    double RundePreis(bool mask, bool ohneMaxAbrunden, double preis) const;

private:
    double tabelle(bool ohneMaxAbrunden, double preis) const;

    std::vector<RundungsBand> baender_;  // by rising limit
    int nachKommaPreis_ = 2;
    double skala_ = 100;
    bool runden_ = false;
    bool vorbereitet_ = false;
};

}  // namespace vx::articles
