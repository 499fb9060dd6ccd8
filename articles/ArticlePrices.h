#pragma once

#include <QString>
#include <array>
#include <optional>

namespace vx::articles {

// A price or quantity field: nothing when the field is empty.
using Wert = std::optional<double>;

// The sales price in the other tax form and the text naming that form.
struct InklusivPreis {
    double wert = 0;
    QString text;
};

// An article priced gross only shows its net price ("VK exkl. USt"), any other its gross price
// ("VK inkl. USt"; 0 with both empty). `neu` gives the texts of the new prices.
InklusivPreis VKInklusive(Wert netto, Wert brutto, double mwstSatz, bool neu);

// The purchase price after the supplier's discount and the discounts 1 to 4, rounded to
// `nachKommaPreis` decimals; nothing without a base price.
Wert EKNettoRech(Wert basis, Wert lieferantRabatt, const std::array<Wert, 4>& ekRabatte,
                 int nachKommaPreis);

// The price in force: the new one while new prices apply and it is set, else the current one.
Wert PreisInKraft(bool neuePreise, Wert neu, Wert aktuell);

// "1,20 EUR pro 100g": the gross price per unit of content; empty when a value is missing, the
// content quantity is 0 or the unit is not 1 to 9.
QString GrundPreisText(Wert vkBrutto, int grundpreisEinheit, Wert inhaltMenge,
                       const QString& waehrung, int nachKommaPreis);

// "A-01-2-": the storage place in one text; empty without a place.
QString LagerOrtText(const QString& lagerOrt, const QString& regal, const QString& boden,
                     const QString& platz);

}  // namespace vx::articles
