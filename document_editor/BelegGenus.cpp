/*
 * Builds the German sentences that explain a take-over, with articles and pronouns that agree with
 * the documents involved. A group number is first reduced to a gender, the gender gives a set of
 * inflected words, and the texts draw one set for the target and one for the source.
 */
#include "document_editor/BelegGenus.h"

#include "documents/BelegTexte.h"

#include <cstdlib>

namespace vx::beleg {

Genus BelegGruppeGenus(int gruppe) {
    // The sign is dropped first, so -4 is handled as 4 and is feminine; a group without a case,
    // such as 2, falls to masculine.
    switch (std::abs(gruppe)) {
        case 1:
            return Genus::Neutrum;
        case 4:
        case 5:
        case 6:
        case 7:
        case 8:
            return Genus::Feminin;
        default:
            return Genus::Maskulin;
    }
}

GenusWoerter Woerter(Genus genus) {
    switch (genus) {
        case Genus::Feminin:
            return {QStringLiteral("die"), QStringLiteral("sie"), QStringLiteral("der"),
                    QStringLiteral("die neue"), QStringLiteral("Die")};
        case Genus::Neutrum:
            return {QStringLiteral("das"), QStringLiteral("es"), QStringLiteral("dem"),
                    QStringLiteral("das neue"), QStringLiteral("Das")};
        case Genus::Maskulin:
            break;
    }
    // Masculine leaves the switch by its break, so a value outside the enumeration also ends here.
    return {QStringLiteral("der"), QStringLiteral("er"), QStringLiteral("dem"),
            QStringLiteral("den neuen"), QStringLiteral("Der")};
}

VerknuepfungsTexte BelegVerknuepfungsTexte(int ziel, int quelle) {
    const GenusWoerter t = Woerter(BelegGruppeGenus(ziel));
    const GenusWoerter s = Woerter(BelegGruppeGenus(quelle));
    const QString zielName = documents::BelegGruppeName(std::abs(ziel));
    const QString quellName = documents::BelegGruppeName(std::abs(quelle));
    // The dative follows the source and the pronoun the target: target 4 and source 2 give ", aus
    // dem sie übernommen wurde."
    const QString herkunft =
        QStringLiteral(", aus ") + s.dativ + QLatin1Char(' ') + t.pronomen + " übernommen wurde.";
    return {QStringLiteral("Verknüpft ") + t.akkusativNeu + QLatin1Char(' ') + zielName + " mit " +
                s.dativ + QLatin1Char(' ') + quellName + herkunft,
            QStringLiteral("Läßt ") + t.akkusativNeu + QLatin1Char(' ') + zielName +
                " mit dem Beleg verknüpft, mit dem " + s.nominativ + QLatin1Char(' ') + quellName +
                " verknüpft ist" + herkunft,
            t.gross + " neue " + zielName + " hat keinen Bezug zu einem vorangegangenen Beleg."};
}

}  // namespace vx::beleg
