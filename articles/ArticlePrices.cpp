/*
 * Calculates an article's prices and builds its base price and storage place texts, without table
 * access or state. An empty optional stands for an empty field and leads to an empty result or a
 * skipped step; only VKInklusive() counts missing prices as 0.
 */
#include "articles/ArticlePrices.h"

#include "core/tools/NumberText.h"

namespace vx::articles {

InklusivPreis VKInklusive(Wert netto, Wert brutto, double mwstSatz, bool neu) {
    const double faktor = 1 + mwstSatz / 100;
    // A gross price of 119 at 19 percent gives 100 net; once a net price exists the gross one is
    // ignored.
    if (!netto && brutto)
        return {*brutto / faktor,
                neu ? QStringLiteral("neuer exkl. VK") : QStringLiteral("VK exkl. USt")};
    return {netto.value_or(0) * faktor,
            neu ? QStringLiteral("neuer inkl. VK") : QStringLiteral("VK inkl. USt")};
}

Wert EKNettoRech(Wert basis, Wert lieferantRabatt, const std::array<Wert, 4>& ekRabatte,
                 int nachKommaPreis) {
    if (!basis)
        return std::nullopt;
    double wert = *basis;
    if (lieferantRabatt)
        wert = wert * (100 - *lieferantRabatt) / 100;
    // The discounts apply one after another to the reduced price: 100 with 10 and 20 percent gives
    // 72, not 70. Rounding waits until the end.
    for (const Wert& rabatt : ekRabatte)
        if (rabatt)
            wert = wert * (100 - *rabatt) / 100;
    return core::RundeWert(nachKommaPreis, wert);
}

Wert PreisInKraft(bool neuePreise, Wert neu, Wert aktuell) {
    return neuePreise && neu ? neu : aktuell;
}

QString GrundPreisText(Wert vkBrutto, int grundpreisEinheit, Wert inhaltMenge,
                       const QString& waehrung, int nachKommaPreis) {
    // A content quantity of 0 can come from a save outside the editor: no base price then.
    if (!vkBrutto || !inhaltMenge || *inhaltMenge == 0)
        return {};
    static const struct {
        double mal, durch;
        const char* text;
    } einheiten[] = {{1, 10, "pro 100g"}, {1, 1, "pro kg"},    {1, 10, "pro 100ml"},
                     {1, 1, "pro Liter"}, {1, 1, "pro m"},     {1, 1, "pro m²"},
                     {1, 1, "pro m³"},    {1, 1, "pro Stück"}, {100, 1, "pro 100 Stück"}};
    if (grundpreisEinheit < 1 || grundpreisEinheit > 9)
        return {};
    const auto& e = einheiten[grundpreisEinheit - 1];
    // For unit 1 a price of 3.00 and a content of 0.5 give 0.60 per 100g; unit 9 multiplies by 100
    // instead.
    const double p = *vkBrutto / *inhaltMenge * e.mal / e.durch;
    return core::FormatAmount(p, nachKommaPreis) + waehrung + QLatin1Char(' ') +
           QString::fromUtf8(e.text);
}

QString LagerOrtText(const QString& lagerOrt, const QString& regal, const QString& boden,
                     const QString& platz) {
    if (lagerOrt.isEmpty())
        return {};
    return lagerOrt + QLatin1Char('-') + regal.trimmed() + QLatin1Char('-') + boden.trimmed() +
           QLatin1Char('-') + platz.trimmed();
}

}  // namespace vx::articles
