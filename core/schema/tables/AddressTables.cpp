/*
 * Describes the tables for addresses, contacts, bank details, discounts, keywords and distribution
 * lists as constant data. Each table has an array of fields and, where it needs them, an array of
 * secondary indexes; the layout list at the end joins them with file name, folder, primary key and
 * audit flag. Nothing is created here: addressLayouts hands out the list, and resolve turns an
 * entry into a definition for the switches in force. Keys and indexes refer to fields by name
 * inside strings, so the compiler does not notice a field that was renamed in one place only.
 */
#include "core/schema/tables/Layouts.h"

namespace vx::core::schema {

// Addresses, their contacts, marks and distribution lists.
namespace {
using db::FieldType;

// An empty span for tables that need no index beyond the primary key; the index loop in resolve
// then runs zero times.
constexpr std::span<const IndexSpec> kAddressTablesNoIndexes;

// ID is a plain Integer here, not AutoInc as in Ansprechpartner, so the code that inserts an
// address has to supply the number. The audit fields are missing from this list because the layout
// entry sets the audit flag and resolve appends them; listing them here as well would define them
// twice.
constexpr FieldSpec kAdressenFields[] = {
    {"ID", FieldType::Integer},
    {"GehoertZuID", FieldType::Integer},
    {"AnredeIDa", FieldType::String, 5},
    {"Name1", FieldType::String, 45},
    {"Name2", FieldType::String, 45},
    {"Strasse", FieldType::String, 45},
    {"LandIDa", FieldType::String, 5},
    {"Plz", FieldType::String, 7},
    {"Ort", FieldType::String, 35},
    {"PostfachPlz", FieldType::String, 7},
    {"PostfachOrt", FieldType::String, 35},
    {"Postfach", FieldType::String, 14},
    {"BundeslandIDa", FieldType::String, 5},
    {"Telefon1", FieldType::String, 25},
    {"Telefon1KW", FieldType::Smallint},
    {"Telefon2", FieldType::String, 25},
    {"Telefon2KW", FieldType::Smallint},
    {"Fax", FieldType::String, 25},
    {"FaxKW", FieldType::Smallint},
    {"TelefonMobil", FieldType::String, 25},
    {"TelefonMobilKW", FieldType::Smallint},
    {"EMail", FieldType::String, 50},
    {"Homepage", FieldType::String, 120},
    {"MatchCode", FieldType::String, 12},
    {"GruppeIDa", FieldType::String, 2},
    {"StatusIDa", FieldType::String, 5},
    {"Kennung1IDa", FieldType::String, 5},
    {"Kennung2IDa", FieldType::String, 5},
    {"MitarbeiterID", FieldType::Integer},
    {"Mitarbeiter2ID", FieldType::Integer},
    {"TourIDa", FieldType::String, 5},
    {"BrancheIDa", FieldType::String, 5},
    {"WaehrungIDa", FieldType::String, 3},
    {"SpracheIDa", FieldType::String, 3},
    {"SteuerNr", FieldType::String, 16},
    {"UmsatzSteuerID", FieldType::String, 16},
    {"HandelsRegisterBlatt", FieldType::String, 16},
    {"Geburtstag", FieldType::Date},
    {"GeburtstagGeschaetzt", FieldType::Boolean},
    {"GeburtstagMelden", FieldType::Boolean},
    {"Konfektionsgroesse", FieldType::String, 3},
    {"Monogramm", FieldType::String, 10},
    {"TelefonMobil2", FieldType::String, 25},
    {"TelefonMobilKW2", FieldType::Smallint},
    {"EMail2", FieldType::String, 50},
    {"Homepage2", FieldType::String, 120},
    {"Geburtstag2", FieldType::Date},
    {"GeburtstagGeschaetzt2", FieldType::Boolean},
    {"GeburtstagMelden2", FieldType::Boolean},
    {"Konfektionsgroesse2", FieldType::String, 3},
    {"Monogramm2", FieldType::String, 10},
    {"Notizen2", FieldType::Memo, 10},
    {"Beruf", FieldType::String, 45},
    {"Notizen", FieldType::Memo, 10},
    {"DebitorenKonto", FieldType::Integer},
    {"FibuSonderkontoVK", FieldType::Integer},
    {"KundenLieferantenNr", FieldType::String, 12},
    {"KundenZahlBedIDa", FieldType::String, 5},
    {"KundenLieferBedIDa", FieldType::String, 5},
    {"PreisStaffel", FieldType::Smallint},
    {"Rabatt", FieldType::Float},
    {"VorSummenSkonto", FieldType::Boolean},
    {"MaximaleMahnstufe", FieldType::Smallint},
    {"MahnungsText", FieldType::Memo, 10},
    {"MahnungsTextDruck", FieldType::Boolean},
    {"BuchhaltungFax", FieldType::String, 25},
    {"BuchhaltungEMail", FieldType::String, 50},
    {"Ratenzahlung", FieldType::Smallint},
    {"KreditProMonat", FieldType::Float},
    {"AnzahlungProzent", FieldType::Smallint},
    {"BruttoPreise", FieldType::Boolean},
    {"OhneMehrwertsteuer", FieldType::Boolean},
    {"RabatteAufBelegen", FieldType::Boolean},
    {"Liefersperre", FieldType::Boolean},
    {"Mahnstopp", FieldType::Boolean},
    {"Kreditlimit", FieldType::Float},
    {"VersicherungBis", FieldType::Float},
    {"KreditorenKonto", FieldType::Integer},
    {"FibuSonderkontoEK", FieldType::Integer},
    {"LieferantenKundenNr", FieldType::String, 12},
    {"LieferantenZahlBedIDa", FieldType::String, 5},
    {"LieferantenLieferBedIDa", FieldType::String, 5},
    {"LieferantenEKwieVK", FieldType::Boolean},
    {"GrundGarantieMonate", FieldType::Float},
    {"MindestBestellwert", FieldType::Float},
    {"MinderMengenZuschlag", FieldType::Float},
    {"Mail", FieldType::Boolean},
    {"KontaktForm", FieldType::Smallint},
    {"NieAnschreiben", FieldType::Boolean},
    {"KeineKuvertix", FieldType::Smallint},
    {"BelegeOnline", FieldType::Smallint},
    {"EKRabatt", FieldType::Float},
    {"EKVBRabatt", FieldType::Float},
    {"EKVBCode", FieldType::Smallint},
    {"EKVBID", FieldType::Integer},
    {"EKVBNummer", FieldType::String, 30},
    {"DoppeltIndex", FieldType::String, 20},
    {"RechnungsKopie", FieldType::Boolean},
    {"SammelRechnung", FieldType::Boolean},
    {"SammelAbbuchung", FieldType::Boolean},
    {"SammelAbbuchungListe", FieldType::Boolean},
    {"LastschriftSperre", FieldType::Boolean},
    {"LastschriftArt", FieldType::Smallint},
    {"Ratenzahler", FieldType::Boolean},
    {"RateAutomatisch", FieldType::Boolean},
    {"RateTage", FieldType::Smallint},
    {"Rate", FieldType::Float},
    {"RateLetzte", FieldType::Date},
    {"Entfernung", FieldType::Smallint},
    {"KontoInhaber", FieldType::String, 27},
    {"Bank", FieldType::String, 27},
    {"Blz", FieldType::String, 8},
    {"KontoNr", FieldType::String, 10},
    {"BIC", FieldType::String, 11},
    {"IBAN", FieldType::String, 34},
    {"WerberID", FieldType::Integer},
    {"WerbeProvision", FieldType::Smallint},
    {"WerbeProvProzent", FieldType::Float},
    {"BelegKennungIDa", FieldType::String, 13},
    {"BelegArtikelText", FieldType::String, 12},
    {"DruckOptionen", FieldType::String, 12},
    {"GLN", FieldType::String, 25},
};
// GruppeIdx exists only with EKVerband set. With switches 1 the test (1 & 1) == 1 holds and the
// table gets nine indexes; with switches 32 it fails and eight remain. The field GruppeIDa is
// there in both cases, so code that selects GruppeIdx by name has to check the switch first. The
// empty string and false before the condition are the defaults for descending and unique, written
// out to reach the fifth member.
constexpr IndexSpec kAdressenIndexes[] = {
    {"IDIdx", "ID"},
    {"MatchCodeIdx", "MatchCode"},
    {"NameIdx", "Name1"},
    {"OrtIdx", "Ort"},
    {"LandPlzIdx", "LandIDa;Plz"},
    {"DebitorenIdx", "DebitorenKonto"},
    {"KreditorenIdx", "KreditorenKonto"},
    {"DoppeltIdx", "DoppeltIndex"},
    {"GruppeIdx", "GruppeIDa;MatchCode", "", false, {EKVerband, 0}},
};

constexpr FieldSpec kAnsprechpartnerFields[] = {
    {"ID", FieldType::AutoInc},
    {"AdresseID", FieldType::Integer},
    {"AnredeIDa", FieldType::String, 5},
    {"Name", FieldType::String, 45},
    {"Funktion", FieldType::String, 45},
    {"Telefon", FieldType::String, 25},
    {"TelefonKW", FieldType::Smallint},
    {"Fax", FieldType::String, 25},
    {"FaxKW", FieldType::Smallint},
    {"TelefonMobil", FieldType::String, 25},
    {"TelefonMobilKW", FieldType::Smallint},
    {"TelefonPrivat", FieldType::String, 25},
    {"TelefonPrivatKW", FieldType::Smallint},
    {"EMail", FieldType::String, 50},
    {"Homepage", FieldType::String, 120},
    {"Geburtstag", FieldType::Date},
    {"GeburtstagGeschaetzt", FieldType::Boolean},
    {"GeburtstagMelden", FieldType::Boolean},
    {"Mail", FieldType::Boolean},
    {"KontaktForm", FieldType::Smallint},
    {"EigeneAdresse", FieldType::Boolean},
    {"EigeneAdresseID", FieldType::Integer},
    {"PostAnAdresse", FieldType::Boolean},
    {"Notizen", FieldType::Memo, 10},
    {"Konfektionsgroesse", FieldType::String, 3},
    {"Monogramm", FieldType::String, 10},
    {"Aktiv", FieldType::Boolean},
};
// AdresseIdx lists the contacts of one address by name. LinkAdresseIdx starts with EigeneAdresseID
// instead, so it finds the contacts that refer to a given address as their own.
constexpr IndexSpec kAnsprechpartnerIndexes[] = {
    {"LinkAdresseIdx", "EigeneAdresseID;AdresseID"},
    {"NameIdx", "Name"},
    {"AdresseIdx", "AdresseID;Name"},
};

constexpr FieldSpec kZusatzadressenFields[] = {
    {"ID", FieldType::AutoInc},
    {"AdresseID", FieldType::Integer},
    {"TypIDa", FieldType::String, 1},
    {"AnredeIDa", FieldType::String, 5},
    {"Name1", FieldType::String, 45},
    {"Name2", FieldType::String, 45},
    {"Strasse", FieldType::String, 45},
    {"LandIDa", FieldType::String, 5},
    {"Plz", FieldType::String, 7},
    {"Ort", FieldType::String, 35},
    {"BundeslandIDa", FieldType::String, 5},
    {"Telefon", FieldType::String, 25},
    {"TelefonKW", FieldType::Smallint},
    {"Fax", FieldType::String, 25},
    {"FaxKW", FieldType::Smallint},
    {"Notizen", FieldType::Memo, 10},
    {"GLN", FieldType::String, 25},
};
// Name1 after AdresseID gives the additional addresses of one address in name order; equal names
// are allowed, as the index is not unique.
constexpr IndexSpec kZusatzadressenIndexes[] = {
    {"AdresseIdx", "AdresseID;Name1"},
};

// Bank and Blz are wider here than in Adressen, 100 against 27 and 64 against 8, so a value that
// fits this table may not fit there. KontoNr, BIC and IBAN have the same widths in both tables.
constexpr FieldSpec kBankverbindungenFields[] = {
    {"ID", FieldType::AutoInc},
    {"AdresseID", FieldType::Integer},
    {"BankArtIDa", FieldType::String, 4},
    {"Empfaenger", FieldType::String, 27},
    // Wide enough for a card's sealed number and check code.
    {"Bank", FieldType::String, 100},
    {"KontoNr", FieldType::String, 10},
    {"Blz", FieldType::String, 64},
    {"BIC", FieldType::String, 11},
    {"IBAN", FieldType::String, 34},
    {"AktivUeberweisung", FieldType::Smallint},
    {"AktivLastschrift", FieldType::Smallint},
};
constexpr IndexSpec kBankverbindungenIndexes[] = {
    {"AdresseIdx", "AdresseID;Empfaenger"},
};

// The address field is spelled AdressID in this table, not AdresseID as in the others. The primary
// key and all four indexes use that spelling, so a change has to cover them together.
constexpr FieldSpec kRabatteFields[] = {
    {"AdressID", FieldType::Integer},
    {"RabattArt", FieldType::Smallint},
    {"ArtikelIDa", FieldType::String, 16},
    {"WarengruppeIDa", FieldType::String, 5},
    {"Rabatt", FieldType::Float},
    {"Preis", FieldType::Float},
    {"Vereinbarungsdatum", FieldType::Date},
    {"NeuerRabatt", FieldType::Float},
    {"NeuerRabattAbMandant", FieldType::Smallint},
    {"NeuerRabattAb", FieldType::Date},
    {"NeuerPreis", FieldType::Float},
};
// The two Rabatt indexes sort the discount downwards within an article or product group. For one
// article with discounts 5, 20 and 10, reading forward gives 20, 10, 5, so the highest comes
// first. The descending entry has to name a field of the same index, or resolve leaves it out.
constexpr IndexSpec kRabatteIndexes[] = {
    {"ArtikelIdx", "ArtikelIDa;AdressID"},
    {"WarengruppeIdx", "WarengruppeIDa;AdressID"},
    {"ArtikelRabattIdx", "ArtikelIDa;Rabatt;AdressID", "Rabatt"},
    {"WarengruppeRabattIdx", "WarengruppeIDa;Rabatt;AdressID", "Rabatt"},
};

constexpr FieldSpec kStichworteFields[] = {
    {"ID", FieldType::AutoInc},
    {"Stichwort", FieldType::String, 40},
    {"Aktiv", FieldType::Boolean},
};
constexpr IndexSpec kStichworteIndexes[] = {
    {"StichwortIdx", "Stichwort"},
};

// Joins addresses and keywords. The primary key is the pair of both numbers, so a keyword can be
// attached to an address only once.
constexpr FieldSpec kAdresseStichworteFields[] = {
    {"AdresseID", FieldType::Integer},
    {"StichwortID", FieldType::Integer},
};
// The primary key starts with AdresseID and serves the way from address to keywords; this index
// serves the way back, from a keyword to its addresses.
constexpr IndexSpec kAdresseStichworteIndexes[] = {
    {"StichwortIdx", "StichwortID"},
};

// The last entry is a run: resolve expands it to the eight fields Option1 to Option8. The 0 and
// false before the bounds are size and required.
constexpr FieldSpec kAdresseInfosFields[] = {
    {"ID", FieldType::AutoInc},
    {"AdresseID", FieldType::Integer},
    {"Erledigt", FieldType::Smallint},
    {"Datum", FieldType::Date},
    {"AnsprechpartnerID", FieldType::Integer},
    {"Bezeichnung", FieldType::String, 40},
    {"Notizen", FieldType::Memo, 240},
    {"Belege1", FieldType::Smallint},
    {"Belege2", FieldType::Smallint},
    {"BelegeAktion", FieldType::Smallint},
    {"Option", FieldType::Smallint, 0, false, 1, 8},
};
// Within an address and one value of Erledigt the newest date comes first, because only Datum is
// descending; entries of the same day follow by rising ID.
constexpr IndexSpec kAdresseInfosIndexes[] = {
    {"AdresseIdx", "AdresseID;Erledigt;Datum;ID", "Datum"},
};

// One address can have several rows here, numbered by LfdNr, since the primary key is ID with
// LfdNr. Suchtext holds 20 characters while Name1 in Adressen holds 45, so a long name does not
// fit whole.
constexpr FieldSpec kAdressenIndexFields[] = {
    {"ID", FieldType::Integer},
    {"LfdNr", FieldType::Smallint},
    {"Suchtext", FieldType::String, 20},
};
constexpr IndexSpec kAdressenIndexIndexes[] = {
    {"SuchtextIdx", "Suchtext;ID"},
};

// The table lies in the program folder, so a row needs TableNr and MandantID besides ID to say
// which record it belongs to; the same ID can occur under several tables or clients. Suchtext is
// 25 wide, like the telephone fields in Adressen and Ansprechpartner.
constexpr FieldSpec kTelefonIndexFields[] = {
    {"TableNr", FieldType::Smallint}, {"MandantID", FieldType::Integer},
    {"ID", FieldType::Integer},       {"LfdNr", FieldType::Smallint},
    {"Typ", FieldType::Smallint},     {"Suchtext", FieldType::String, 25},
};
// Starts with the text, so a number can be looked up without knowing its table or client.
// MandantID is not part of the index and has to be read from the row.
constexpr IndexSpec kTelefonIndexIndexes[] = {
    {"SuchtextIdx", "Suchtext;TableNr;ID"},
};

// Name, LandIDa, Plz and MatchCode have the widths of their counterparts in Adressen, so their
// values fit uncut. Holding them here lets the indexes below sort the marked rows without reading
// the address table.
constexpr FieldSpec kMarkFields[] = {
    {"AdresseID", FieldType::Integer},    {"AnsprechpartnerID", FieldType::Integer},
    {"Name", FieldType::String, 45},      {"Ansprechpartner", FieldType::String, 45},
    {"LandIDa", FieldType::String, 5},    {"Plz", FieldType::String, 7},
    {"MatchCode", FieldType::String, 12},
};
// Each index ends in AdresseID, which gives rows with equal names or codes a fixed order.
constexpr IndexSpec kMarkIndexes[] = {
    {"MatchCodeIdx", "MatchCode;AdresseID"},
    {"NameIdx", "Name;AdresseID"},
    {"AnsprechIdx", "Ansprechpartner;MatchCode;AdresseID"},
    {"LandPlzIdx", "LandIDa;Plz;MatchCode;AdresseID"},
};

constexpr FieldSpec kVerteilerFields[] = {
    {"IDa", FieldType::String, 16, true},
    {"Bezeichnung", FieldType::String, 50},
};

// VerteilerIDa has the width of IDa in Verteiler, 16, and both are required; widen them together,
// or a long key no longer fits here.
constexpr FieldSpec kVerteilerAdressenFields[] = {
    {"ID", FieldType::AutoInc},
    {"Position", FieldType::Integer},
    {"VerteilerIDa", FieldType::String, 16, true},
    {"AdresseID", FieldType::Integer},
    {"AnsprechpartnerID", FieldType::Integer},
    {"Bezeichnung", FieldType::String, 40},
    {"KontaktForm", FieldType::Smallint},
};
// Neither index is unique, so the table itself allows an address twice in one list and two entries
// with the same Position.
constexpr IndexSpec kVerteilerAdressenIndexes[] = {
    {"PositionIdx", "VerteilerIDa;Position"},
    {"AdresseIdx", "VerteilerIDa;AdresseID"},
};

// A document is identified by BelegGruppeID and BelegID together. BelegGruppeID is Smallint here
// and Integer in the two Pos tables, so a value from here fits there, but not every value the
// other way round.
constexpr FieldSpec kBelegVerteilerFields[] = {
    {"ID", FieldType::AutoInc},
    {"Position", FieldType::Integer},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"AdresseID", FieldType::Integer},
    {"AnsprechpartnerID", FieldType::Integer},
    {"Bezeichnung", FieldType::String, 40},
    {"Versand", FieldType::Float},
    {"KontaktForm", FieldType::Smallint},
};
constexpr IndexSpec kBelegVerteilerIndexes[] = {
    {"BelegIdx", "BelegGruppeID;BelegID;Position"},
    {"AdresseIdx", "AdresseID;BelegGruppeID;BelegID"},
};

// The primary key holds one row for each Barcode within a document, while the index finds rows
// through BelegPosID, which may repeat.
constexpr FieldSpec kBelegVerteilerPosFields[] = {
    {"BelegGruppeID", FieldType::Integer}, {"BelegID", FieldType::Integer},
    {"Barcode", FieldType::Integer},       {"BelegPosID", FieldType::Integer},
    {"Bezeichnung", FieldType::Memo, 240}, {"Drucken", FieldType::Smallint},
};
constexpr IndexSpec kBelegVerteilerPosIndexes[] = {
    {"BelegPosIdx", "BelegGruppeID;BelegID;BelegPosID"},
};

// VerteilerID joins the key of BelegVerteilerPos, so one item can be split over several
// recipients, each row with its own Menge. The index returns the rows of one item by Position.
constexpr FieldSpec kBelegVerteilerPosMFields[] = {
    {"BelegGruppeID", FieldType::Integer}, {"BelegID", FieldType::Integer},
    {"Barcode", FieldType::Integer},       {"VerteilerID", FieldType::Integer},
    {"Position", FieldType::Integer},      {"Adresse", FieldType::String, 40},
    {"Menge", FieldType::Float},
};
constexpr IndexSpec kBelegVerteilerPosMIndexes[] = {
    {"BelegPosIdx", "BelegGruppeID;BelegID;Barcode;Position"},
};

// The values follow the member order of LayoutSpec. The file name decides the table name:
// "Adressen.DB" becomes "Adressen", while BelegVerteilerPos and BelegVerteilerPosM have no ending
// and stay as they are. "User%1Mark.DB" keeps its %1 through resolve, so the caller has to fill it
// in before the name is used. Rabatte lies in the article folder although its key starts with an
// address, and the keyword tables lie in AddressInfo, apart from Adressen.
constexpr LayoutSpec kAddressTablesLayouts[] = {
    {"Adressen", "Adressen.DB", "CreateTAdressen", Folder::Address, 3, kAdressenFields, true, "ID",
     kAdressenIndexes},
    {"Ansprechpartner", "Ansprechpartner.DB", "CreateTAnsprechpartner", Folder::Address, 3,
     kAnsprechpartnerFields, true, "ID", kAnsprechpartnerIndexes},
    {"Zusatzadressen", "Zusatzadressen.DB", "CreateTZusatzadressen", Folder::Address, 3,
     kZusatzadressenFields, true, "ID", kZusatzadressenIndexes},
    {"Bankverbindungen", "Bankverbindungen.DB", "CreateTBankverbindungen", Folder::Address, 3,
     kBankverbindungenFields, true, "ID", kBankverbindungenIndexes},
    {"Rabatte", "Rabatte.DB", "CreateTRabatte", Folder::Article, 3, kRabatteFields, true,
     "AdressID;RabattArt;ArtikelIDa;WarengruppeIDa", kRabatteIndexes},
    {"Stichworte", "Stichworte.DB", "CreateTStichworte", Folder::AddressInfo, 3, kStichworteFields,
     true, "ID", kStichworteIndexes},
    {"AdresseStichworte", "AdresseStichworte.DB", "CreateTAdresseStichworte", Folder::AddressInfo,
     3, kAdresseStichworteFields, true, "AdresseID;StichwortID", kAdresseStichworteIndexes},
    {"AdresseInfos", "AdresseInfos.db", "CreateTAdresseInfos", Folder::AddressInfo, 3,
     kAdresseInfosFields, true, "ID", kAdresseInfosIndexes},
    {"AdressenIndex", "AdressenIndex.DB", "CreateTAdressenIndex", Folder::Address, 3,
     kAdressenIndexFields, false, "ID;LfdNr", kAdressenIndexIndexes},
    {"TelefonIndex", "TelefonIndex.DB", "CreateTTelefonIndex", Folder::Program, 3,
     kTelefonIndexFields, false, "TableNr;MandantID;ID;LfdNr", kTelefonIndexIndexes},
    {"Mark", "User%1Mark.DB", "CreateTMark", Folder::Address, 3, kMarkFields, false,
     "AdresseID;AnsprechpartnerID", kMarkIndexes},
    {"Verteiler", "Verteiler.DB", "CreateTVerteiler", Folder::Client, 3, kVerteilerFields, true,
     "IDa", kAddressTablesNoIndexes},
    {"VerteilerAdressen", "VerteilerAdressen.DB", "CreateTVerteilerAdressen", Folder::Client, 3,
     kVerteilerAdressenFields, false, "ID", kVerteilerAdressenIndexes},
    {"BelegVerteiler", "BelegVerteiler.DB", "CreateTBelegVerteiler", Folder::Client, 3,
     kBelegVerteilerFields, false, "ID", kBelegVerteilerIndexes},
    {"BelegVerteilerPos", "BelegVerteilerPos", "CreateTBelegVerteilerPos", Folder::Client, 3,
     kBelegVerteilerPosFields, false, "BelegGruppeID;BelegID;Barcode", kBelegVerteilerPosIndexes},
    {"BelegVerteilerPosM", "BelegVerteilerPosM", "CreateTBelegVerteilerPosM", Folder::Client, 3,
     kBelegVerteilerPosMFields, false, "BelegGruppeID;BelegID;Barcode;VerteilerID",
     kBelegVerteilerPosMIndexes},
};
}  // namespace

// The span points at constant data that lives as long as the program, so the caller may keep it
// and frees nothing. Conditions such as the one on GruppeIdx are still unresolved in it.
std::span<const LayoutSpec> addressLayouts() {
    return kAddressTablesLayouts;
}

}  // namespace vx::core::schema
