/*
 * Maps a record kind number to its German display name by binary search over a constant table held
 * in ascending order of kind. The numbers have gaps, so a search can land on a neighbouring row,
 * and the hit is checked before its text is used. Kind 69 has no row: its name depends on the
 * table the caller passes and is built before the search starts.
 */
#include "shell/search/RecordKindNames.h"

#include <algorithm>
#include <iterator>

namespace vx::shell {

namespace {

// One row of the table. Two kinds may share a singular and differ in the plural alone, as 1 and 8
// do, so a name can't be turned back into its kind.
struct KindName {
    int kind;
    const char* singular;
    const char* plural;
};

// Ordered by kind.
constexpr KindName kNames[] = {
    {1, "Mitarbeiter", "Mitarbeiter"},
    {2, "Mandant", "Mandanten"},
    {3, "Mandanten-Bank", "Mandanten-Banken"},
    {4, "Aufgabe", "Aufgaben"},
    {5, "Zeiterfassung", "Zeiterfassung"},
    {6, "Kostenstelle", "Kostenstellen"},
    {7, "Arbeitszeit", "Arbeitszeiten"},
    {8, "Mitarbeiter", "Mitarbeiter (LookUp)"},
    {9, "Termin", "Termine"},
    {10, "Adresse", "Adressen"},
    {11, "Ansprechpartner", "Ansprechpartner"},
    {12, "Zusatzadresse", "Zusatzadressen"},
    {13, "Bankverbindung", "Bankverbindungen"},
    {14, "Rabatt", "Rabatte"},
    {15, "Masse", "Masse"},
    {16, "Adress-Umsatz", "Adress-Umsätze"},
    {17, "Adress-Beleg", "Adress-Belege"},
    {18, "Adress-Belegposition", "Adress-Belegpositionen"},
    {19, "Adressen-Markierung", "Adressen-Markierungen"},
    {20, "Artikel", "Artikel"},
    {21, "Artikel-Sprache", "Artikel-Sprachen"},
    {22, "Artikel-Währung", "Artikel-Währungen"},
    {23, "Preisstaffel", "Preisstaffeln"},
    {24, "Artikel-Los", "Artikel-Lose"},
    {25, "Lagerort", "Lagerorte"},
    {26, "Lagerplatz", "Lagerplätze"},
    {27, "Lagerzuweisung", "Lagerzuweisungen"},
    {28, "Lagerzuweisung", "Lagerzuweisungen (Anzeige)"},
    {29, "Lager-Buchung", "Lager-Buchungen"},
    {30, "Beleg", "Belege"},
    {31, "Beleg-Position", "Beleg-Positionen"},
    {32, "Beleg-Adresse", "Beleg-Adressen"},
    {33, "Auftrag", "Aufträge"},
    {34, "Termin", "Termine"},
    {35, "Material", "Material"},
    {36, "Termin", "Termine"},
    {37, "Material", "Material"},
    {38, "Beleg (Link)", "Belege (Link)"},
    {39, "Beleg-Position zu Artikel", "Beleg-Positionen zu Artikel"},
    {40, "Offener Posten", "Offene Posten"},
    {41, "Zahlung", "Zahlungen"},
    {42, "Zahlung-Buchung", "Zahlung-Buchungen"},
    {43, "Zahlung", "Zahlungen"},
    {45, "Mahnung", "Mahnungen"},
    {47, "Kasse", "Kasse"},
    {50, "MwSt-Satz", "MwSt-Sätze"},
    {51, "Anredeform", "Anredeformen"},
    {52, "Zahlungsbedingung", "Zahlungsbedingungen"},
    {53, "Währung", "Währungen"},
    {54, "Projekt", "Projekte"},
    {55, "Warengruppe", "Warengruppen"},
    {60, "Länderkennung", "Länderkennungen"},
    {61, "Lagerzuweisung", "Lagerzuweisungen"},
    {62, "Sprache", "Sprachen"},
    {63, "Adress-Gruppe", "Adress-Gruppen"},
    {64, "Zusatzadress-Typ", "Zusatzadress-Typen"},
    {65, "Branche", "Branchen"},
    {66, "Tour", "Touren"},
    {67, "Lieferbedingung", "Lieferbedingungen"},
    {68, "Produktionsstufe", "Produktionsstufe"},
    {70, "Eingabelisten", "Eingabelistenen"},
    {72, "Zahlungs-Art", "Zahlungs-Arten"},
    {73, "Preiseinheit", "Preiseinheiten"},
    {74, "KnowledgeBase", "KnowledgeBase"},
    {95, "Beleg-Position (LookUp)", "Beleg-Positionen (LookUp)"},
    {100, "Vorgang", "Vorgänge"},
    {101, "Leistung", "Leistungen"},
    {102, "Vorgang-Typ", "Vorgang-Typen"},
    {103, "Vorgang-Link", "Vorgang-Link"},
    {110, "Inventar", "Inventar"},
    {111, "InventarLink", "InventarLink"},
    {115, "WebShop-Kategorie", "WebShop-Kategorien"},
};

}  // namespace

QString RecordKindName(int kind, bool plural, const QString& freeTable) {
    if (kind == 69) {
        const QString name =
            freeTable.isEmpty() ? QStringLiteral("(FreeTable nicht zugewiesen)") : freeTable;
        // The plural is formed by rule, since the table's name isn't known here: Position becomes
        // Positionen.
        return plural ? name + QStringLiteral("en") : name;
    }
    // Finds the first row whose kind isn't below the wanted one. This relies on the row order: a
    // row added out of place could be missed, or hide others.
    const auto* it = std::lower_bound(std::begin(kNames), std::end(kNames), kind,
                                      [](const KindName& n, int k) { return n.kind < k; });
    // The end test must come first, because the end can't be dereferenced. Kind 200 runs to the
    // end, while kind 44 lands on the row for 45 and fails the second test; both return the
    // unknown text with their number.
    if (it == std::end(kNames) || it->kind != kind)
        return QStringLiteral("- unbekannt - (%1)").arg(kind);
    // The names hold umlauts as UTF-8 bytes, so a Latin-1 conversion would garble them.
    return QString::fromUtf8(plural ? it->plural : it->singular);
}

}  // namespace vx::shell
