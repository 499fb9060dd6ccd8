/*
 * Rounds sales prices to attractive end points by price bands. RundungVorbereiten sorts the bands
 * by limit and fixes the scale; RundePreis then picks either plain rounding or tabelle, which
 * looks up the band. The band arithmetic runs on whole smallest units, for example cents, so that
 * division and remainder are exact.
 */
#include "articles/mass/PreisRundung.h"

#include "core/tools/NumberText.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <algorithm>
#include <cmath>

namespace vx::articles {

namespace {

std::optional<double> preisRundungWert(db::Table& t, const char* name) {
    const db::Field& f = t.fieldByName(name);
    if (f.isNull())
        return std::nullopt;
    return f.asFloat();
}

// The whole smallest units of `v`: cut, not rounded, with a little room for binary noise.
qint64 einheiten(double v, double skala) {
    // With scale 100, 0.29 becomes 28.999999999999996 and would be cut to 28; the added 0.001
    // makes it 29. A real fraction is still dropped: 19.999 gives 1999.
    return qint64(std::trunc(v * skala + 0.001));
}

}  // namespace

void PreisRundung::RundungVorbereiten(db::Table& table, int nachKommaPreis, bool runden) {
    std::vector<RundungsBand> baender;
    db::ControlsGuard quiet(table);
    db::ViewGuard view(table);
    for (table.first(); !table.eof(); table.next())
        baender.push_back({table.fieldByName(QStringLiteral("PreisBis")).asFloat(),
                           preisRundungWert(table, "Teiler"),
                           preisRundungWert(table, "RestRundenAuf"),
                           preisRundungWert(table, "MaximalAbrungen")});
    RundungVorbereiten(std::move(baender), nachKommaPreis, runden);
}

void PreisRundung::RundungVorbereiten(std::vector<RundungsBand> baender, int nachKommaPreis,
                                      bool runden) {
    vorbereitet_ = false;
    // The search in tabelle takes the first band whose limit is high enough, so it depends on this
    // order. Among equal limits the one given first wins.
    std::stable_sort(
        baender.begin(), baender.end(),
        [](const RundungsBand& a, const RundungsBand& b) { return a.preisBis < b.preisBis; });
    baender_ = std::move(baender);
    nachKommaPreis_ = nachKommaPreis;
    // Five decimals scale like the others; beyond that nothing is rounded.
    skala_ = std::pow(10.0, std::clamp(nachKommaPreis, 0, 5));
    runden_ = runden;
    vorbereitet_ = true;
}

double PreisRundung::RundePreis(bool mask, bool ohneMaxAbrunden, double preis) const {
    if (mask && vorbereitet_ && runden_)
        return tabelle(ohneMaxAbrunden, preis);
    // After zuruecksetzen the decimals of the last preparation still apply; before any preparation
    // there are two.
    return core::RundeWert(nachKommaPreis_, preis);
}

double PreisRundung::tabelle(bool ohneMaxAbrunden, double preis) const {
    const qint64 p = einheiten(preis, skala_);
    const double cut = double(p) / skala_;
    const double key = preis - 0.001;
    const auto band = std::find_if(baender_.begin(), baender_.end(),
                                   [key](const RundungsBand& b) { return b.preisBis >= key; });
    // Above the last limit, or just above the limit of the band found, the price is only cut:
    // 12.349 becomes 12.34 at two decimals.
    if (band == baender_.end() || preis > band->preisBis)
        return cut;
    const qint64 t = einheiten(band->teiler.value_or(0), skala_);
    const qint64 r = einheiten(band->rest.value_or(0), skala_);
    // An empty or zero divisor or rest switches the band off; this also keeps the division below
    // from dividing by zero.
    if (t <= 0 || r <= 0)
        return cut;
    // Number of full steps in the price. For 12.34 with divisor 1.00 and rest 0.95, p is 1234 and
    // q is 12, so the result is 12.95. A price of 12.97 also lands on 12.95, whatever the lowering
    // limit.
    qint64 q = p / t;
    const double m = band->maxAbrunden.value_or(0);
    // Lowering to the step below is never taken from the first step: the result stays positive.
    if (!ohneMaxAbrunden && m != 0 && q > 0) {
        // Largest allowed reduction in units. With 5 percent, 1234 allows 61; the remainder 34 is
        // at most 61 + 95 - 100 = 56, so q drops to 11 and the price becomes 11.95, which is 39
        // units lower.
        const qint64 d = qint64(std::trunc(double(p) / 100 * m + 0.001));
        if (p % t <= d + r - t)
            --q;
    }
    return double(q * t + r) / skala_;
}

}  // namespace vx::articles
