/*
 * Describes the data module's table objects as one constant list that other code walks. Opening
 * follows the row order, while the two closing sequences follow closePosition and endPosition, so
 * a row's place and its numbers are chosen independently: TProjekte stands well down the list yet
 * closes first, at 1. The small conditions are stored as function pointers and run only when
 * opens() or closes() is called, so a row follows the switches as they stand at that moment.
 * terminalGroupInMode() answers separately which groups belong to a terminal mode.
 */
#include "core/datamodule/DatenModulRows.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"

namespace vx::core {

namespace {

// Hands out a reference rather than a copy, so a condition reads the switch at the time it is
// asked and not at the time the row list was built.
const SystemSwitches& sys() {
    return switches().System;
}

// Either setting alone is enough to open TExtraFelderLink. Without loaded settings the answer is
// false, so the null test has to come before the two reads. The row is opened at the start, which
// means the settings must be in place by then for the table to be included.
bool extraFelder() {
    const TDatenModulIni* ini = DatenModulIni();
    return ini && (ini->System.Protokoll || ini->System.ExtraFelder);
}
// Guards TTelefonIndex, which lies in the program folder but is opened with the client's tables,
// because its row leaves openAt at the default Client.
bool telefonIndex() {
    return sys().TelefonIndex;
}
// Shared by TSprachen and TArtikelSprachen, two objects on the same table Sprachen, so both open
// or neither does.
bool sprachen() {
    return sys().Sprachen;
}
// Decides the opening of TArtikelLose only. The row sets no closeWhen, so closes() stays true with
// the switch off, and the closing walk can meet this table without its having been opened. The
// same holds for the other table rows with an opening condition.
bool artikelLose() {
    return sys().ArtikelLose;
}
// Guards TArtikelLieferanten alone; the article tables themselves open without this switch.
bool multiLieferant() {
    return sys().MultiLieferant;
}
// Used for TPreiseinheiten and, as both opening and closing condition, for the Sorvanta module
// step, which keeps the two sides of that step in agreement as long as the switch does not change
// in between.
bool sorvanta() {
    return switches().EditionSorvanta;
}
// A function of its own because a RowCondition is a bare function pointer and a row has no place
// for a negation. It is the exact opposite of sorvanta(), so under one setting either
// TPreiseinheiten or TBaugruppen opens, not both.
bool notSorvanta() {
    return !switches().EditionSorvanta;
}
// Opening condition of the WebShop module step. That step has no closing condition, so it counts
// as closing even when the switch is off.
bool webShop() {
    return sys().WebShop;
}
// Opens and closes the Auftrag module step. The document tables that follow it in the list do not
// depend on it and open in the other editions too.
bool auftrag() {
    return switches().EditionAuftrag;
}
// Used only as the closing condition of the Termin module step, whose opening condition is the
// wider termineOderZeit(). With Termine off and Zeiterfassung on, opens() gives true for that step
// and closes() gives false.
bool termine() {
    return sys().Termine;
}
// Either feature is enough to open TBelegPosTermin and, directly after it, the Termin module step.
// Both rows name this one condition, so the table and the module open together.
bool termineOderZeit() {
    return sys().Termine || sys().Zeiterfassung;
}
// Guards TProduktionsStufen, which opens ahead of the main document tables TBelege and
// TBelegPositionen.
bool prodStufen() {
    return sys().ProdStufen;
}
// Shared by TRabatte and TRabatteLookup, the working and the lookup cursor on the table Rabatte,
// so one is not opened without the other.
bool rabatte() {
    return sys().Rabatte;
}
// Guards TKasse only; the tables for payments and open items before it are opened regardless.
bool kassenbuch() {
    return sys().Kassenbuch;
}
// Guards the table TZeiterfassung. The same switch also counts in termineOderZeit(), so turning it
// on brings in TBelegPosTermin and the Termin module step as well.
bool zeiterfassung() {
    return sys().Zeiterfassung;
}
// Governs the Geburtstag module step, which is only re-pointed. Its row has no closePosition, so
// it takes no part in the closing of the client's tables.
bool geburtstag() {
    return sys().Geburtstag;
}

// clang-format off
const DatenModulRow kRows[] = {
    // The global tables of the program folder, opened at the start.
    {.object = &TDatenModul::TBenutzer, .objectName = "TBenutzer", .table = "Benutzer", .programFolder = true, .openAt = OpenAt::Start, .endPosition = 1},
    {.object = &TDatenModul::TBenutzerLink, .objectName = "TBenutzerLink", .table = "Benutzer", .programFolder = true, .openAt = OpenAt::Start, .endPosition = 5},
    {.object = &TDatenModul::TMandanten, .objectName = "TMandanten", .table = "Mandanten", .programFolder = true, .openAt = OpenAt::Start, .endPosition = 4},
    {.object = &TDatenModul::TMandantBanken, .objectName = "TMandantBanken", .table = "MandantBanken", .programFolder = true, .openAt = OpenAt::Start, .endPosition = 3},
    {.object = &TDatenModul::TMandantNummern, .objectName = "TMandantNummern", .table = "MandantNummern", .programFolder = true, .openAt = OpenAt::Start, .endPosition = 2},
    {.object = &TDatenModul::TAufgaben, .objectName = "TAufgaben", .table = "Aufgaben", .programFolder = true, .openAt = OpenAt::Start, .endPosition = 6},
    {.object = &TDatenModul::TAufgabenBezug, .objectName = "TAufgabenBezug", .table = "AufgabenBezug", .programFolder = true, .openAt = OpenAt::Start, .endPosition = 7},
    {.object = &TDatenModul::TBenutzerAufgaben, .objectName = "TBenutzerAufgaben", .table = "Aufgaben", .programFolder = true, .openAt = OpenAt::Start, .endPosition = 8},
    {.object = &TDatenModul::TDruckJob, .objectName = "TDruckJob", .table = "DruckJob", .programFolder = true, .openAt = OpenAt::Start, .endPosition = 9},
    {.object = &TDatenModul::TExtraFelderLink, .objectName = "TExtraFelderLink", .table = "ExtraFelder", .programFolder = true, .openAt = OpenAt::Start, .openWhen = &extraFelder, .endPosition = 10},
    {.object = &TDatenModul::TMLock, .objectName = "TMLock", .table = "Mandanten", .programFolder = true, .openAt = OpenAt::Never, .endPosition = 11},
    // The client's tables and the other modules' steps, in the order of opening.
    {.object = &TDatenModul::TELLink, .objectName = "TELLink", .table = "EingabeListen", .closePosition = 57},
    {.object = &TDatenModul::TELSelect, .objectName = "TELSelect", .table = "EingabeListen", .closePosition = 56},
    {.closePosition = 58, .module = ClientModuleSlot::Listen, .moduleStatusText = "Tabelle: Listen-Quellen"},
    {.object = &TDatenModul::TMwStSaetze, .objectName = "TMwStSaetze", .table = "MwStSaetze", .closePosition = 63, .duplicateKeyMessage = true, .terminal = TerminalGroup::B},
    {.object = &TDatenModul::TAnreden, .objectName = "TAnreden", .table = "Anreden", .closePosition = 64, .duplicateKeyMessage = true, .terminal = TerminalGroup::A},
    {.object = &TDatenModul::TZahlungsbedingungen, .objectName = "TZahlungsbedingungen", .table = "Zahlungsbedingungen", .closePosition = 65, .duplicateKeyMessage = true, .terminal = TerminalGroup::B},
    {.object = &TDatenModul::TLieferbedingungen, .objectName = "TLieferbedingungen", .table = "Lieferbedingungen", .closePosition = 66, .duplicateKeyMessage = true, .terminal = TerminalGroup::A},
    {.object = &TDatenModul::TWaehrungen, .objectName = "TWaehrungen", .table = "Waehrungen", .closePosition = 67, .duplicateKeyMessage = true, .terminal = TerminalGroup::B},
    {.object = &TDatenModul::TLaender, .objectName = "TLaender", .table = "Laender", .closePosition = 68, .duplicateKeyMessage = true},
    {.object = &TDatenModul::TTextbausteine, .objectName = "TTextbausteine", .table = "Textbausteine", .closePosition = 69, .duplicateKeyMessage = true, .terminal = TerminalGroup::A},
    {.object = &TDatenModul::TPreisfindung, .objectName = "TPreisfindung", .table = "Preisfindung", .closePosition = 42, .duplicateKeyMessage = true},
    {.object = &TDatenModul::TProjekte, .objectName = "TProjekte", .table = "Projekte", .closePosition = 1},
    {.object = &TDatenModul::TProjekteLink, .objectName = "TProjekteLink", .table = "Projekte", .openText = "(Link)", .closePosition = 2},
    {.object = &TDatenModul::TAnsprechpartner, .objectName = "TAnsprechpartner", .table = "Ansprechpartner", .closePosition = 7, .terminal = TerminalGroup::Addresses},
    {.object = &TDatenModul::TAnsLink, .objectName = "TAnsLink", .table = "Ansprechpartner", .openText = "(Link)", .closePosition = 6},
    {.object = &TDatenModul::TZusatzadressen, .objectName = "TZusatzadressen", .table = "Zusatzadressen", .closePosition = 8},
    {.object = &TDatenModul::TStichworte, .objectName = "TStichworte", .table = "Stichworte", .closePosition = 10},
    {.object = &TDatenModul::TStichworteLink, .objectName = "TStichworteLink", .table = "Stichworte", .openText = "(Link)", .closePosition = 11},
    {.object = &TDatenModul::TAdresseStichworte, .objectName = "TAdresseStichworte", .table = "AdresseStichworte", .closePosition = 12},
    {.object = &TDatenModul::TAdresseStichworteLink, .objectName = "TAdresseStichworteLink", .table = "AdresseStichworte", .openText = "(Link)", .closePosition = 13},
    {.object = &TDatenModul::TAdressen, .objectName = "TAdressen", .table = "Adressen", .closePosition = 14, .terminal = TerminalGroup::Addresses},
    {.object = &TDatenModul::TAdressenLink, .objectName = "TAdressenLink", .table = "Adressen", .openText = "(Link)", .closePosition = 16},
    {.object = &TDatenModul::TAdresseInfos, .objectName = "TAdresseInfos", .table = "AdresseInfos", .closePosition = 3, .terminal = TerminalGroup::F},
    {.object = &TDatenModul::TAdressenIndex, .objectName = "TAdressenIndex", .table = "AdressenIndex", .closePosition = 5},
    {.object = &TDatenModul::TTelefonIndex, .objectName = "TTelefonIndex", .table = "TelefonIndex", .programFolder = true, .openWhen = &telefonIndex, .closePosition = 4, .endPosition = 12},
    {.object = &TDatenModul::TSprachen, .objectName = "TSprachen", .table = "Sprachen", .openWhen = &sprachen, .closePosition = 17},
    {.object = &TDatenModul::TArtikelSprachen, .objectName = "TArtikelSprachen", .table = "Sprachen", .openWhen = &sprachen, .closePosition = 18},
    {.object = &TDatenModul::TArtikelLose, .objectName = "TArtikelLose", .table = "ArtikelLose", .openWhen = &artikelLose, .closePosition = 27},
    {.object = &TDatenModul::TArtikelLieferanten, .objectName = "TArtikelLieferanten", .table = "ArtikelLieferanten", .openWhen = &multiLieferant, .closePosition = 26},
    {.object = &TDatenModul::TArtikelNummer, .objectName = "TArtikelNummer", .table = "ArtikelNummer", .closePosition = 22},
    {.object = &TDatenModul::TPreiseinheiten, .objectName = "TPreiseinheiten", .table = "Preiseinheiten", .openWhen = &sorvanta, .closePosition = 70, .duplicateKeyMessage = true, .terminal = TerminalGroup::B},
    {.object = &TDatenModul::TBaugruppen, .objectName = "TBaugruppen", .table = "Baugruppen", .openWhen = &notSorvanta, .closePosition = 28},
    {.object = &TDatenModul::TArtikel, .objectName = "TArtikel", .table = "Artikel", .closePosition = 24, .terminal = TerminalGroup::D},
    {.object = &TDatenModul::TArtikelLink, .objectName = "TArtikelLink", .table = "Artikel", .openText = "(Link)", .closePosition = 25, .terminal = TerminalGroup::D},
    {.object = &TDatenModul::TArtikelGehoertZu, .objectName = "TArtikelGehoertZu", .table = "ArtikelGehoertZu", .closePosition = 23},
    {.openWhen = &webShop, .closePosition = 62, .module = ClientModuleSlot::WebShop},
    {.object = &TDatenModul::TArtikelUmsatzBook, .objectName = "TArtikelUmsatzBook", .table = "ArtikelUmsatz", .closePosition = 20, .terminal = TerminalGroup::D},
    {.object = &TDatenModul::TArtikelIndex, .objectName = "TArtikelIndex", .table = "ArtikelIndex", .closePosition = 19},
    {.openWhen = &auftrag, .closePosition = 59, .module = ClientModuleSlot::Auftrag, .closeWhen = &auftrag},
    {.object = &TDatenModul::TBelegeLink, .objectName = "TBelegeLink", .table = "Belege", .openText = "(Link)", .closePosition = 36},
    {.object = &TDatenModul::TBelegPosSumme, .objectName = "TBelegPosSumme", .table = "BelegPositionen", .openText = "(Summe)", .closePosition = 31},
    {.object = &TDatenModul::TBelegPosLink, .objectName = "TBelegPosLink", .table = "BelegPositionen", .openText = "(Link)", .closePosition = 33},
    {.object = &TDatenModul::TArtikelBelegPositionen, .objectName = "TArtikelBelegPositionen", .table = "BelegPositionen", .openText = "(Artikel)", .closePosition = 30},
    {.object = &TDatenModul::TAdresseBelege, .objectName = "TAdresseBelege", .table = "Belege", .openText = "(Adressen)", .closePosition = 15},
    {.object = &TDatenModul::TBelegPosTermin, .objectName = "TBelegPosTermin", .table = "BelegPositionen", .openWhen = &termineOderZeit, .openText = "(Termin)", .closePosition = 32},
    {.openWhen = &termineOderZeit, .closePosition = 61, .module = ClientModuleSlot::Termin, .closeWhen = &termine},
    {.openWhen = &sorvanta, .closePosition = 60, .module = ClientModuleSlot::Sorvanta, .closeWhen = &sorvanta},
    {.object = &TDatenModul::TProduktionsStufen, .objectName = "TProduktionsStufen", .table = "ProduktionsStufen", .openWhen = &prodStufen, .closePosition = 37},
    {.object = &TDatenModul::TBelegAdressen, .objectName = "TBelegAdressen", .table = "BelegAdressen", .closePosition = 34, .terminal = TerminalGroup::A},
    {.object = &TDatenModul::TBelege, .objectName = "TBelege", .table = "Belege", .closePosition = 35, .terminal = TerminalGroup::B},
    {.object = &TDatenModul::TBelegPositionen, .objectName = "TBelegPositionen", .table = "BelegPositionen", .closePosition = 29, .terminal = TerminalGroup::B},
    {.object = &TDatenModul::TWarengruppen, .objectName = "TWarengruppen", .table = "Warengruppen", .closePosition = 38, .duplicateKeyMessage = true},
    {.object = &TDatenModul::TSuchCode, .objectName = "TSuchCode", .table = "SuchCode", .closePosition = 39, .duplicateKeyMessage = true},
    {.object = &TDatenModul::TRabatte, .objectName = "TRabatte", .table = "Rabatte", .openWhen = &rabatte, .closePosition = 40},
    {.object = &TDatenModul::TRabatteLookup, .objectName = "TRabatteLookup", .table = "Rabatte", .openWhen = &rabatte, .openText = "(LookUp)", .closePosition = 41},
    {.object = &TDatenModul::TZahlungen, .objectName = "TZahlungen", .table = "Zahlungen", .closePosition = 46},
    {.object = &TDatenModul::TZahlungenMahn, .objectName = "TZahlungenMahn", .table = "Zahlungen", .openText = "(Mahn)", .closePosition = 45},
    {.object = &TDatenModul::TOffenePosten, .objectName = "TOffenePosten", .table = "OffenePosten", .closePosition = 44},
    {.object = &TDatenModul::TOPMahn, .objectName = "TOPMahn", .table = "OffenePosten", .openText = "(Mahn)", .closePosition = 43},
    {.object = &TDatenModul::TZahlungBuchungen, .objectName = "TZahlungBuchungen", .table = "ZahlungBuchungen", .closePosition = 47},
    {.object = &TDatenModul::TOffenePostenZahlungen, .objectName = "TOffenePostenZahlungen", .table = "ZahlungBuchungen", .openText = "(OP)", .closePosition = 48},
    {.object = &TDatenModul::TMahnungen, .objectName = "TMahnungen", .table = "Mahnungen", .closePosition = 49},
    {.object = &TDatenModul::TKasse, .objectName = "TKasse", .table = "Kasse", .openWhen = &kassenbuch, .closePosition = 50},
    {.object = &TDatenModul::TFormulare, .objectName = "TFormulare", .table = "Formulare", .closePosition = 51, .duplicateKeyMessage = true, .terminal = TerminalGroup::E},
    {.object = &TDatenModul::TDruck, .objectName = "TDruck", .table = "Druck", .closePosition = 52, .duplicateKeyMessage = true, .terminal = TerminalGroup::E},
    {.object = &TDatenModul::TDruckPositionen, .objectName = "TDruckPositionen", .table = "DruckPositionen", .closePosition = 53, .terminal = TerminalGroup::E},
    {.object = &TDatenModul::TKostenstellen, .objectName = "TKostenstellen", .table = "Kostenstellen", .closePosition = 54, .duplicateKeyMessage = true},
    {.object = &TDatenModul::TUmsatz, .objectName = "TUmsatz", .table = "Umsatz", .closePosition = 55},
    {.object = &TDatenModul::TZeiterfassung, .objectName = "TZeiterfassung", .table = "Zeiterfassung", .openWhen = &zeiterfassung, .closePosition = 73},
    {.openWhen = &geburtstag, .module = ClientModuleSlot::Geburtstag, .moduleFoldersOnly = true},
    // Opened by their owners only.
    {.object = &TDatenModul::TBankverbindungen, .objectName = "TBankverbindungen", .table = "Bankverbindungen", .openAt = OpenAt::Never, .closePosition = 9},
    {.object = &TDatenModul::TArtikelCode, .objectName = "TArtikelCode", .table = "ArtikelCode", .openAt = OpenAt::Never, .closePosition = 71},
    {.object = &TDatenModul::TArtikelCodeWerte, .objectName = "TArtikelCodeWerte", .table = "ArtikelCodeWerte", .openAt = OpenAt::Never, .closePosition = 72},
    {.object = &TDatenModul::TArtikelWaehrungen, .objectName = "TArtikelWaehrungen", .table = "ArtikelWaehrungen", .openAt = OpenAt::Never, .closePosition = 74},
    {.object = &TDatenModul::TArtikelUmsatz, .objectName = "TArtikelUmsatz", .table = "ArtikelUmsatz", .openAt = OpenAt::Never, .closePosition = 21, .terminal = TerminalGroup::FoldersOnly},
};
// clang-format on

}  // namespace

// Read by mode, the cases give these sets: mode 1 has A, B, E and F; mode 2 has E and F; mode 3
// has all six groups that open; mode 4 has B, D and F. Any other mode, 0 included, opens nothing.
// TArtikel, in group D, is therefore opened in modes 3 and 4, but TAdressen in mode 3 only.
bool terminalGroupInMode(TerminalGroup group, int mode) {
    switch (group) {
        case TerminalGroup::A:
            return mode == 1 || mode == 3;
        // B differs from A in mode 4 alone: TBelege is opened there, TBelegAdressen is not.
        case TerminalGroup::B:
            return mode == 1 || mode == 3 || mode == 4;
        case TerminalGroup::Addresses:
            return mode == 3;
        case TerminalGroup::D:
            return mode == 3 || mode == 4;
        case TerminalGroup::E:
            return mode >= 1 && mode <= 3;
        case TerminalGroup::F:
            return mode >= 1 && mode <= 4;
        // Named without a default label, so a compiler that checks switches over enums can point
        // out a group added later and not handled here. FoldersOnly gives false because its table
        // is re-pointed and closed with the sets but not opened by them.
        case TerminalGroup::None:
        case TerminalGroup::FoldersOnly:
            break;
    }
    return false;
}

// A view of the constant array, valid for the whole run. Test isModule() before using object,
// which is null in the module rows. The positive closePosition values run from 1 to 74 and the
// endPosition values from 1 to 12, without gap or repeat, so a new row needs a number of its own.
// TTelefonIndex carries both, 4 and 12.
std::span<const DatenModulRow> datenModulRows() {
    return kRows;
}

}  // namespace vx::core
