#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::articles {

// Makes the new prices the standard prices of every article `artikel` shows whose new prices
// apply on `heute`; an empty new price leaves its standard price. Returns the articles changed.
int NeuePreiseUebernehmen(TDatenModul& dm, db::Table& artikel, const QDate& heute);

// The article-number prefix of the EAN completion (section Artikel, key EANPraefix of the
// settings file at `iniPath`); empty: the completion is not offered.
QString EANPraefix(const QString& iniPath);
// Completes the EAN codes of the articles `artikel` shows whose number starts with `praefix`
// and whose code is not 8 characters long: an empty code takes characters 6 to 13 of the
// number, any other is right-aligned to 8 with leading zeros. Returns the articles changed.
int EANCodesVervollstaendigen(db::Table& artikel, const QString& praefix);

// An address's tier price of an article: the price and whether its column is gross.
struct StaffelPreis {
    double preis = 0;
    bool brutto = false;
};
// What the discount run needs of the addresses: the tier price of the article `artikel`
// stands on for the address `adresse`; nothing when the address has none.
using StaffelPreisFn = std::function<std::optional<StaffelPreis>(int adresse, db::Table& artikel)>;

struct RabattErgebnis {
    int geaendert = 0;
    int fehlend = 0;  // discounts of an article that does not exist
};
// Stamps every discount of `rabatte` (all addresses) with the agreement date; with
// `vkErrechnen` an article discount also gets its net price: the tier price of the discount's
// own address, a gross one turned net by `mwstFaktor` of the article, less the discount.
// Throws on an error; the discount in hand is then not saved.
RabattErgebnis RabattVereinbarungsdatumSetzen(
    db::Table& rabatte, db::Table& artikel, const QDate& datum, bool vkErrechnen,
    const StaffelPreisFn& staffelPreis, const std::function<double(db::Table& artikel)>& mwstFaktor,
    int nachKommaPreis);

}  // namespace vx::articles
