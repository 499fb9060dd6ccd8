/*
 * Works out what a customer pays for an article at a given price tier, and converts between
 * prices, percentages and German number text. GetAddressTierPrice copies the price fields and the
 * new-price decision from the current article record into a plain struct; addressTierPrice then
 * chooses from that struct without touching a table.
 */
#include "addresses/discounts/DiscountPrices.h"

#include "core/tools/DateTools.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QLocale>
#include <QRegularExpression>

namespace vx::addresses {

namespace {

// Position is the tier in both arrays, so they must keep the same order: index 2 pairs
// StaffelPreis2 with NeuStaffelPreis2.
const char* const kCurrent[6] = {"VKNetto",       "StaffelPreis1", "StaffelPreis2",
                                 "StaffelPreis3", "StaffelPreis4", "StaffelPreis5"};
const char* const kNeu[6] = {"NeuVKNetto",       "NeuStaffelPreis1", "NeuStaffelPreis2",
                             "NeuStaffelPreis3", "NeuStaffelPreis4", "NeuStaffelPreis5"};

}  // namespace

QString tierName(int tier) {
    if (tier == 0)
        return QStringLiteral("Grundpreis");
    if (tier >= 1 && tier <= 5)
        return QStringLiteral("Staffel%1").arg(tier);
    return {};
}

TierPrice addressTierPrice(const ArticleTierPrices& prices, int tier) {
    if (tier < 0 || tier > 5)
        return {};
    // The test is for null, not zero: a new price of 0 wins, while a tier without a new price
    // falls back on its own.
    const QVariant& neu = prices.neu[size_t(tier)];
    if (prices.newPricesApply && !neu.isNull())
        return {neu.toDouble(), true};
    return {prices.current[size_t(tier)].toDouble(), false};
}

TierPrice GetAddressTierPrice(db::Table& article, int tier, const QDate& clientDate,
                              const QDate& today) {
    ArticleTierPrices p;
    for (int i = 0; i < 6; ++i) {
        p.current[size_t(i)] = article.fieldByName(QString::fromLatin1(kCurrent[i])).value();
        p.neu[size_t(i)] = article.fieldByName(QString::fromLatin1(kNeu[i])).value();
    }
    // An empty flag counts as true.
    const db::Field& abMandant = article.fieldByName(QStringLiteral("NeuePreiseAbMandant"));
    p.newPricesApply = core::NeuePreiseGueltig(
        abMandant.isNull() || abMandant.asBoolean(), clientDate,
        article.fieldByName(QStringLiteral("NeuePreiseAb")).asDate(), today);
    return addressTierPrice(p, tier);
}

double discountForPrice(double price, double vk) {
    // With a customer price of 100, a price of 80 gives 20, and a price of 120 gives -20.
    return vk != 0 ? 100 - price * 100 / vk : 0;
}

std::optional<double> leadingNumber(const QString& text) {
    // Each part of the pattern is optional, so it can capture nothing, a lone sign or a comma; the
    // digit test below rejects those.
    static const QRegularExpression number(QStringLiteral("^\\s*([-+]?[0-9.]*,?[0-9]*)"));
    const QString found = number.match(text).captured(1);
    if (found.isEmpty() || !found.contains(QRegularExpression(QStringLiteral("[0-9]"))))
        return std::nullopt;
    bool ok = false;
    const double v = QLocale(QLocale::German).toDouble(found, &ok);
    if (ok)
        return v;
    // Thousands points in odd places ("1.2,5"): read without them.
    QString plain = found;
    // "1.2,5" becomes "12,5" and is read as 12.5.
    plain.remove(QLatin1Char('.'));
    const double w = QLocale(QLocale::German).toDouble(plain, &ok);
    return ok ? std::optional<double>(w) : std::nullopt;
}

QString priceText(double value, const QString& currency) {
    // The grouping points are taken out, so 1234.5 with EUR shows as "1234,50 EUR".
    return QLocale(QLocale::German).toString(value, 'f', 2).remove(QLatin1Char('.')) +
           QLatin1Char(' ') + currency;
}

}  // namespace vx::addresses
