/*
 * Copies fields one by one from a position into an article record, with special treatment for the
 * type, the supplier and four values that may be null. It neither appends nor posts the article.
 */
#include "documents/commands/ArtikelAusPosition.h"

#include "documents/FeldZugriff.h"
#include "platform/ui/DialogService.h"

namespace vx::documents {

namespace {

constexpr int kGruppeWareneingang = 9;
constexpr int kTypText = 3;
constexpr int kTypProduktion = 4;

}  // namespace

void ArtikelAusPosition(db::Table& artikel, db::Table& position, db::Table& beleg, bool blockText) {
    const auto kopie = [&](const char* von, const char* nach) {
        feld(artikel, nach).setValue(feld(position, von).value());
    };
    kopie("Bezeichnung", "Bezeichnung");
    const int typ = feld(position, "ArtikelTyp").asInteger();
    // With blockText types 3 and 4 both become 4; without it a 3 stays 3.
    if (blockText && (typ == kTypText || typ == kTypProduktion))
        feld(artikel, "ArtikelTyp").setValue(kTypProduktion);
    else
        kopie("ArtikelTyp", "ArtikelTyp");
    const db::Field& adresse = feld(beleg, "AdresseID");
    // The question stands last in the condition, so it appears only for group 9 with an address
    // above 0.
    if (feld(beleg, "GruppeID").asInteger() == kGruppeWareneingang && !adresse.isNull() &&
        adresse.asInteger() > 0 &&
        ui::askYesNo(QStringLiteral("Belegadresse als Lieferant festlegen?")))
        feld(artikel, "LieferantID").setValue(adresse.asInteger());
    kopie("MengeneinheitIDa", "MengenEinheitIDa");
    kopie("RabattFaehig", "RabattFaehig");
    // A null here leaves the article's own value in place, whereas the fields above are copied
    // even when null.
    for (const auto& [von, nach] :
         {std::pair{"MwStSatzID", "MwStSatzID"}, std::pair{"Gewicht", "Gewicht"},
          std::pair{"Multiplikator", "Multiplikator"}, std::pair{"Volumenpunkte", "VolumenPunkte"}})
        if (!feld(position, von).isNull())
            kopie(von, nach);
}

}  // namespace vx::documents
