#pragma once

#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::addresses {

// The names of the price tiers an address can buy at (index = tier).
QString tierName(int tier);

// A customer's price of one article: the price of the tier, and whether it is a new price.
struct TierPrice {
    double price = 0;
    bool neu = false;
};

// The six prices of an article (net sales price, tier prices 1 to 5) and their new prices.
struct ArticleTierPrices {
    std::array<QVariant, 6> current, neu;
    bool newPricesApply = false;
};

// The price of `tier` (0 to 5): the new price when new prices apply and it is set, else the
// current one; an empty price counts as 0, another tier gives 0.
TierPrice addressTierPrice(const ArticleTierPrices& prices, int tier);

// The same read from the current record of an article table: new prices apply on `today` by
// the client's date `clientDate` or the article's own, as the article says.
TierPrice GetAddressTierPrice(db::Table& article, int tier, const QDate& clientDate,
                              const QDate& today);

// The discount in per cent that turns customer price `vk` into `price`; 0 without a price.
double discountForPrice(double price, double vk);

// The number a price text begins with, read in the German way ("1.234,50 EUR" is 1234.5); a
// currency code after it is ignored. Nothing when the text does not begin with a number.
std::optional<double> leadingNumber(const QString& text);

// A price for the window: two decimals, the German separator, then the currency code.
QString priceText(double value, const QString& currency);

}  // namespace vx::addresses
