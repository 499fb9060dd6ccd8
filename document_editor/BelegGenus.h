#pragma once

#include <QString>

namespace vx::beleg {

// The grammatical gender of a document group's singular name, for texts that speak of a
// document in a sentence.
enum class Genus { Maskulin, Feminin, Neutrum };

// Orders, delivery notes, goods-in notes and quick letters are masculine, invoices to
// cancellations feminine, offers neuter; a negative group (a contract) as its positive one.
Genus BelegGruppeGenus(int gruppe);

// The words of a gender: nominative article, pronoun, dative article, "the new" in the
// accusative, capitalised article.
struct GenusWoerter {
    QString nominativ, pronomen, dativ, akkusativNeu, gross;
};
GenusWoerter Woerter(Genus genus);

// The explanations of the three link choices of a take-over from group `quelle` into `ziel`.
struct VerknuepfungsTexte {
    QString neu, erhalten, keine;
};
VerknuepfungsTexte BelegVerknuepfungsTexte(int ziel, int quelle);

}  // namespace vx::beleg
