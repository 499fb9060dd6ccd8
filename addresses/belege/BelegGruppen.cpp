/*
 * Translates between document group numbers, their letters and the entries of the group list, and
 * decides which groups and positions an employee sees. The same read rights, an array indexed by
 * group number, feed both the list with its filter text and the test of a single position. Entries
 * are recognised by their first letter, so names and letters must stay in step.
 */
#include "addresses/belege/BelegGruppen.h"

#include "core/clientsettings/DisplayFormats.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::addresses {

namespace {

// Entry g - 1 belongs to group g, and its first letter must be the one at the same place in
// kGruppenBuchstaben.
const char* const kGruppenNamen[] = {"A - Angebot",      "T - Auftrag",     "L - Lieferschein",
                                     "R - Rechnung",     "G - Gutschrift",  "P - Preisanfrage",
                                     "B - Bestellung",   "S - Stornierung", "E - Wareneingang",
                                     "I - Schnell-Brief"};

}  // namespace

QStringList belegGruppenAlle() {
    QStringList out{QStringLiteral("Alle")};
    for (const char* name : kGruppenNamen)
        out << QString::fromLatin1(name);
    return out;
}

int gruppeVonEintrag(const QString& eintrag) {
    // "Alle" has to be caught here, since its A would otherwise be found as group 1.
    if (eintrag.isEmpty() || eintrag == u"Alle")
        return 0;
    // "R - Rechnung" is found at index 3 and gives 4; an unknown letter gives -1 and so 0.
    return int(QStringView(kGruppenBuchstaben).indexOf(eintrag.front())) + 1;
}

BelegGruppenListe belegGruppenListe(const std::array<bool, 11>& lesen) {
    int anzahl = 0;
    for (int g = 1; g <= 10; ++g)
        anzahl += lesen[g] ? 1 : 0;
    BelegGruppenListe out;
    // No readable group counts like all ten: full list, empty filter, not restricted.
    if (anzahl == 0 || anzahl == 10) {
        out.eintraege = belegGruppenAlle();
        return out;
    }
    out.eingeschraenkt = true;
    if (anzahl > 1)
        out.eintraege << QStringLiteral("Alle");
    QStringList teile;
    for (int g = 1; g <= 10; ++g) {
        if (!lesen[g])
            continue;
        out.eintraege << QString::fromLatin1(kGruppenNamen[g - 1]);
        teile << QStringLiteral("GruppeID=%1").arg(g);
    }
    // Rights for groups 1 and 4 give "GruppeID=1 or GruppeID=4".
    out.filter = teile.join(QStringLiteral(" or "));
    return out;
}

bool positionSichtbar(int belegGruppe, int belegId, int id2, int gruppe,
                      const std::array<bool, 11>& lesen) {
    if (belegGruppe <= 0 || belegId <= 0 || id2 >= 1)
        return false;
    // The upper bound is tested before the array is read, as index 10 is its last.
    if (gruppe == 0)
        return belegGruppe <= 10 && lesen[belegGruppe];
    return belegGruppe == gruppe;
}

void positionsFormate(db::Table& t, int preis, int menge, int rabatt) {
    const auto setzen = [&t](std::initializer_list<const char*> namen, const QString& format) {
        for (const char* name : namen)
            if (db::Field* f = t.findField(QString::fromLatin1(name)))
                f->setDisplayFormat(format);
    };
    setzen({"EinzelPreis", "Einkaufspreis", "Erloes", "GesamtPreis", "SummeEK", "Volumenpunkte",
            "Preis1", "Preis2", "Preis3", "Preis4", "KalkPreis1", "KalkPreis2", "KalkPreis3",
            "KalkPreis4"},
           core::priceFormat(preis));
    setzen({"Menge", "Multiplikator", "Geliefert", "Auflage1", "Auflage2", "Auflage3", "Auflage4"},
           core::quantityFormat(menge));
    setzen({"Rabatt", "EKRabatt"}, core::discountFormat(rabatt));
}

}  // namespace vx::addresses
