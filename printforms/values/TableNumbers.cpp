/*
 * Holds the fixed map from a form's table numbers to the component and database table behind them,
 * together with the condition for its presence and the key a locate uses. tableDescriptor finds a
 * row by binary search, so the rows must stay in ascending order and a number may stand only once.
 * Several numbers can share a component, such as 34 and 36 with TTermineShow, and several
 * components one database table, such as 10 and 49 with Adressen. The rows are constants, so
 * pointers and spans into them stay valid for the whole program.
 */
#include "printforms/values/TableNumbers.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace vx::printforms {

namespace {

// Short names for the module column keep the rows readable. A module that serves a single row,
// like table 7's, is written out there instead.
constexpr const char* DM = "TDatenModul";
// Its rows (15, 33, 35, 56 and 57) carry N, so a missing table is an error for a reference and is
// not passed over.
constexpr const char* Auftrag = "TDatenModulAuftrag";
// Its rows, 25 to 29, 61 and 71, carry M; numbers 25 and 71 name the same TLagerOrte.
constexpr const char* Lager = "TDatenModulLager";
constexpr const char* Termin = "TDatenModulTermin";
// Rows 80 to 83 carry N although they name a module of their own: the need column decides how a
// missing table is treated, not the module name.
constexpr const char* Kalk = "TDatenModulSorvantaKalk";
constexpr const char* Verteiler = "TDatenModulBelegVerteiler";
constexpr const char* Inventar = "TDatenModulInventar";
constexpr const char* WebShop = "TDatenModulWebShop";
constexpr const char* FileLink = "TDatenModulFileLink";
constexpr const char* AufKalk = "TDatenModulAufKalk";
constexpr const char* Avg = "TDatenModulArbeitsvorgang";
// With M, a reference to a table that is not there yields nothing and is not reported, since
// ValueReferences::tableField returns quietly for needs other than None. programValueSources
// answers that such rows are not present.
constexpr TableNeed M = TableNeed::Module;
// With N the table is expected: when it is missing, tableField throws "Kein Datenmodul!", which
// ResolveValueReference turns into a report. Choose between M and N by that difference when adding
// a row. The number must also lie below TableNumberCount, or setUsed in TableLocate ignores it.
constexpr TableNeed N = TableNeed::None;

// Sorted by number.
constexpr TableDescriptor Tables[] = {
    {1, DM, "TBenutzer", "Benutzer", N, true, "ID"},
    {2, DM, "TMandanten", "Mandanten", N, false, "ID"},
    {3, DM, "TMandantBanken", "MandantBanken", N, false, "ID"},
    {4, DM, "TBenutzerAufgaben", "Aufgaben", N, true, "ID"},
    {5, DM, "TZeiterfassung", "Zeiterfassung", N, true, "ID"},
    {6, DM, "TKostenstellen", "Kostenstellen", N, true, "ID"},
    {7, "TDatenModulArbeitszeit", "TArbeitszeiten", "Arbeitszeiten", N, true, "ID"},
    {8, DM, "TBenutzerLink", "Benutzer", N, false, "index"},
    {9, Termin, "TTermine", "Termine", N, true, ""},
    {10, DM, "TAdressen", "Adressen", N, true, "ID"},
    {11, DM, "TAnsprechpartner", "Ansprechpartner", N, true, "ID"},
    {12, DM, "TZusatzadressen", "Zusatzadressen", N, true, "ID"},
    {13, DM, "TBankverbindungen", "Bankverbindungen", N, true, "ID"},
    {14, DM, "TRabatte", "Rabatte", N, true, "ID"},
    {15, Auftrag, "TAdresseMasse", "AdresseMasse", N, true, ""},
    {16, DM, "TUmsatz", "Umsatz", N, true, ""},
    {17, DM, "TAdresseBelege", "Belege", N, true, ""},
    {18, "TFormAdressen", "TAdresseBelPos", "BelegPositionen", TableNeed::AddressWindow, true, ""},
    {19, "TDatenModulMark", "TMark", "", M, true, "IDa"},
    {20, DM, "TArtikel", "Artikel", N, true, "IDa"},
    {23, DM, "TArtikelLieferanten", "ArtikelLieferanten", TableNeed::MultiLieferant, true, "ID"},
    {24, DM, "TArtikelLose", "ArtikelLose", N, true, "ID"},
    {25, Lager, "TLagerOrte", "LagerOrte", M, true, "IDa"},
    {26, Lager, "TLager", "Lager", M, true, "IDa;Regal"},
    {27, Lager, "TLagerArtikel", "LagerArtikel", M, true, "IDa"},
    {28, Lager, "TLagerArtikelLink", "LagerArtikel", M, true, "IDa"},
    {29, Lager, "TLagerBuchung", "LagerBuchung", M, true, "IDa"},
    {30, DM, "TBelege", "Belege", N, true, "ID"},
    {31, DM, "TBelegPositionen", "BelegPositionen", N, true, "ID"},
    {32, DM, "TBelegAdressen", "BelegAdressen", N, true, "ID"},
    {33, Auftrag, "TAuftraege", "Auftraege", N, true, ""},
    {34, Termin, "TTermineShow", "Termine", N, true, ""},
    {35, Auftrag, "TAuftragMaterial", "AuftragMaterial", N, true, ""},
    {36, Termin, "TTermineShow", "Termine", N, true, ""},
    {37, "TDatenModulSorvanta", "TZeitMaterial", "ZeitMaterial", N, true, ""},
    {38, DM, "TBelegeLink", "Belege", N, true, ""},
    {39, DM, "TArtikelBelegPositionen", "BelegPositionen", N, true, ""},
    {40, DM, "TOffenePosten", "OffenePosten", N, true, "ID"},
    {41, DM, "TZahlungen", "Zahlungen", N, true, "ID"},
    {42, DM, "TZahlungBuchungen", "ZahlungBuchungen", N, true, "ID"},
    {43, DM, "TOffenePostenZahlungen", "ZahlungBuchungen", N, true, ""},
    {45, DM, "TMahnungen", "Mahnungen", N, true, "ID"},
    {47, DM, "TKasse", "Kasse", N, true, "index"},
    {49, DM, "TAdressenLink", "Adressen", N, false, "index"},
    {50, DM, "TMwStSaetze", "MwStSaetze", N, true, "ID"},
    {51, DM, "TAnreden", "Anreden", N, true, "IDa"},
    {52, DM, "TZahlungsbedingungen", "Zahlungsbedingungen", N, true, "IDa"},
    {53, DM, "TWaehrungen", "Waehrungen", N, true, "IDa"},
    {54, DM, "TProjekteLink", "Projekte", N, true, "ID"},
    {55, DM, "TWarengruppen", "Warengruppen", N, true, "IDa"},
    {56, Auftrag, "TAuftragsTypen", "AuftragsTypen", N, true, ""},
    {57, Auftrag, "TMasse", "Masse", N, true, ""},
    {58, Avg, "TKostAvg", "KostAvg", N, true, ""},
    {59, Avg, "TLeistungen", "Leistungen", N, true, ""},
    {60, DM, "TLaender", "Laender", N, true, "IDa"},
    {61, Lager, "TArtikelImLager", "Artikel", M, true, "IDa"},
    {62, DM, "TArtikelUmsatzBook", "ArtikelUmsatz", N, true, ""},
    {63, "TDatenModulDPD", "TDPDPakete", "DPDPakete", M, true, ""},
    {65, DM, "TBaugruppen", "Baugruppen", N, true, "ID"},
    {67, DM, "TLieferbedingungen", "Lieferbedingungen", N, true, "index"},
    {68, DM, "TProduktionsStufen", "ProduktionsStufen", TableNeed::ProdStufen, true, "index"},
    {69, EngineModule, "list", "", N, true, "index"},
    {70, DM, "TELLink", "EingabeListen", N, true, ""},
    {71, Lager, "TLagerOrte", "LagerOrte", M, true, "IDa"},
    {73, DM, "TPreiseinheiten", "Preiseinheiten", N, true, "IDa"},
    {74, "TDatenModulKnowledgeBase", "TKnowledgeBase", "KnowledgeBase", M, true, ""},
    {75, DM, "TFormulare", "Formulare", N, true, ""},
    {76, DM, "TDruck", "Druck", N, true, ""},
    {77, DM, "TDruckPositionen", "DruckPositionen", N, true, ""},
    {78, DM, "TPreisfindung", "Preisfindung", N, true, "IDa"},
    {79, "TDatenModulUPS", "TUPSPakete", "UPSPakete", M, true, ""},
    {80, Kalk, "TVorkalkulation", "Vorkalkulation", N, true, ""},
    {81, Kalk, "TPMaterial", "PMaterial", N, true, ""},
    {82, Kalk, "TPProduktion", "PProduktion", N, true, ""},
    {83, Kalk, "TPFremdleistung", "PFremdleistung", N, true, ""},
    {84, DM, "TBelegPosLink", "BelegPositionen", N, false, ""},
    {85, EngineModule, "extern1", "", N, false, ""},
    {86, EngineModule, "extern2", "", N, true, ""},
    {87, EngineModule, "extern3", "", N, false, ""},
    {88, EngineModule, "extern4", "", N, false, ""},
    {89, DM, "TFormulare", "Formulare", N, true, ""},
    {90, Verteiler, "TBelegVerteiler", "BelegVerteiler", N, true, ""},
    {91, Verteiler, "TBelegVerteilerPos", "BelegVerteilerPos", N, true, ""},
    {92, Verteiler, "TBelegVerteilerPosM", "BelegVerteilerPosM", N, true, ""},
    {93, Verteiler, "TBelegVerteilerANS", "Ansprechpartner", N, true, ""},
    {94, DM, "TArtikelLink", "Artikel", N, true, "index"},
    {95, DM, "TBelegPosSumme", "BelegPositionen", N, true, ""},
    {96, EngineModule, "loop", "", N, false, ""},
    {97, DM, "TCreate", "", N, false, ""},
    {98, EngineModule, "sublist", "", N, false, ""},
    {99, EngineModule, "record", "", N, false, ""},
    {110, Inventar, "TInventar", "Inventar", M, true, ""},
    {111, Inventar, "TInventarLink", "Inventar", M, true, ""},
    {115, WebShop, "TKategorien", "Kategorien", M, true, ""},
    {116, WebShop, "TArtikelKategorien", "ArtikelKategorien", M, true, ""},
    {118, FileLink, "TDateiAblage", "DateiAblage", M, true, ""},
    {119, FileLink, "TDateiLink", "DateiLink", M, true, ""},
    {120, AufKalk, "TAufKalkVorgaben", "AufKalkVorgabe", N, true, ""},
    {121, AufKalk, "TAufKalkVorstufe", "AufKalkVorstufe", N, true, ""},
    {122, AufKalk, "TAufKalkAuflage", "AufKalkAuflage", N, true, ""},
};

}  // namespace

const TableDescriptor* tableDescriptor(int number) {
    // Finds the first row whose number is not smaller. For 20 that is row 20 itself; for 21, which
    // has no row, it is row 23.
    const auto it = std::lower_bound(std::begin(Tables), std::end(Tables), number,
                                     [](const TableDescriptor& d, int n) { return d.number < n; });
    // The end test comes first because a number above 122 finds no row to read; the second test
    // catches the gaps. Zero and negative numbers stop at row 1 and fail there too.
    return it != std::end(Tables) && it->number == number ? &*it : nullptr;
}

// The span covers the constant array itself. Its positions are not table numbers, since the
// numbering has gaps; use tableDescriptor to go from a number to its row.
std::span<const TableDescriptor> tableDescriptors() {
    return Tables;
}

// Compares the text, not the pointers, so it holds for any descriptor with that module name. An
// empty table column is no substitute: rows 19 and 97 have one as well and belong to data modules.
bool isEngineSlot(const TableDescriptor& d) {
    return std::strcmp(d.module, EngineModule) == 0;
}

}  // namespace vx::printforms
