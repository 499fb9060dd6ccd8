/*
 * Keeps one set of flags for the whole run and translates table objects into record kinds.
 * ActiveListScope writes the shared ActiveListKind and later restores it, while tableTag() leaves
 * the flags alone and works from the module and a fixed list of member pointers.
 */
#include "core/datamodule/DatenModulFlags.h"

#include "core/datamodule/TDatenModul.h"

namespace vx::core {

namespace {

struct TableKind {
    db::Table* TDatenModul::*table;
    int tag;
};

// The main object of each kind carries its number explicitly; the link cursors on the same
// table carry it as they are.
const TableKind kTableKinds[] = {
    {&TDatenModul::TBenutzer, -1},
    {&TDatenModul::TBenutzerLink, 1},
    {&TDatenModul::TMandanten, -2},
    {&TDatenModul::TMandantBanken, -3},
    {&TDatenModul::TAufgaben, -4},
    {&TDatenModul::TBenutzerAufgaben, 4},
    {&TDatenModul::TZeiterfassung, -5},
    {&TDatenModul::TKostenstellen, -6},
    {&TDatenModul::TAdressen, -10},
    {&TDatenModul::TAdressenLink, 10},
    {&TDatenModul::TAnsprechpartner, -11},
    {&TDatenModul::TAnsLink, 11},
    {&TDatenModul::TZusatzadressen, -12},
    {&TDatenModul::TBankverbindungen, -13},
    {&TDatenModul::TRabatte, -14},
    {&TDatenModul::TUmsatz, -16},
    {&TDatenModul::TAdresseBelege, -17},
    {&TDatenModul::TArtikel, -20},
    {&TDatenModul::TArtikelLink, 20},
    {&TDatenModul::TArtikelLieferanten, -23},
    {&TDatenModul::TArtikelLose, -24},
    {&TDatenModul::TBelege, -30},
    {&TDatenModul::TBelegeLink, 30},
    {&TDatenModul::TBelegPositionen, -31},
    {&TDatenModul::TBelegPosLink, 31},
    {&TDatenModul::TBelegAdressen, -32},
    {&TDatenModul::TArtikelBelegPositionen, -39},
    {&TDatenModul::TOffenePosten, -40},
    {&TDatenModul::TOPMahn, -40},
    {&TDatenModul::TZahlungen, -41},
    {&TDatenModul::TZahlungBuchungen, -42},
    {&TDatenModul::TOffenePostenZahlungen, -43},
    {&TDatenModul::TMahnungen, -45},
    {&TDatenModul::TKasse, -47},
    {&TDatenModul::TMwStSaetze, -50},
    {&TDatenModul::TAnreden, -51},
    {&TDatenModul::TZahlungsbedingungen, -52},
    {&TDatenModul::TWaehrungen, -53},
    {&TDatenModul::TProjekte, -54},
    {&TDatenModul::TProjekteLink, 54},
    {&TDatenModul::TWarengruppen, -55},
    {&TDatenModul::TLaender, -60},
    {&TDatenModul::TArtikelUmsatzBook, -62},
    {&TDatenModul::TBaugruppen, -65},
    {&TDatenModul::TLieferbedingungen, -67},
    {&TDatenModul::TProduktionsStufen, -68},
    {&TDatenModul::TELLink, -70},
    {&TDatenModul::TPreiseinheiten, -73},
    {&TDatenModul::TFormulare, -75},
    {&TDatenModul::TDruck, -76},
    {&TDatenModul::TDruckPositionen, -77},
    {&TDatenModul::TPreisfindung, -78},
    {&TDatenModul::TBelegPosSumme, -95},
};

}  // namespace

// The set is created with its default values on the first call; later calls return the same
// object, so a change made through the reference is seen by every caller.
DatenModulFlags& datenModulFlags() {
    static DatenModulFlags flags;
    return flags;
}

// The old kind is saved before the body overwrites it. Scopes nest if they end in reverse order:
// 10 outside and 20 inside goes back to 10, then to what was there before.
ActiveListScope::ActiveListScope(int kind) : previous_(datenModulFlags().ActiveListKind) {
    datenModulFlags().ActiveListKind = kind;
}

ActiveListScope::~ActiveListScope() {
    datenModulFlags().ActiveListKind = previous_;
}

int tableTag(const TDatenModul& dm, const db::Table* table) {
    if (!table)
        return 0;
    // A nonzero tag of the table's own wins, and the list is only the fallback.
    if (const int own = dm.Tag(*table))
        return own;
    // Compares object addresses, not table names, so two cursors on one table stay distinct:
    // TBelege gives -30 and TBelegeLink 30.
    for (const TableKind& k : kTableKinds)
        if (dm.*(k.table) == table)
            return k.tag;
    return 0;
}

}  // namespace vx::core
