/*
 * Describes, as compile-time constant data, the tables for open items, payments, their allocation,
 * dunning, turnover and the cash book. Each table has a field array and, where needed, an index
 * array, and one row of the layout table ties them to a file, a folder and a key. Fields and keys
 * are linked by name only: the key and index strings list field names separated by semicolons. The
 * single exported function hands the rows out as a read-only view, so nothing is built or changed
 * at run time.
 */
#include "core/schema/tables/Layouts.h"

namespace vx::core::schema {

namespace {
using db::FieldType;

// Stands in the index position of a layout row whose table has no index beyond its key, here
// DebKtoPool. A default-constructed span has size zero, whereas C++ doesn't allow an array with no
// elements.
constexpr std::span<const IndexSpec> kOpenItemTablesNoIndexes;

// Open items (receivables and liabilities) with their terms, dunning state and accounting data.
constexpr FieldSpec kOffenePostenFields[] = {
    {"ID", FieldType::AutoInc},
    {"OPArt", FieldType::String, 1},
    {"AdresseID", FieldType::Integer},
    {"MatchCode", FieldType::String, 12},
    {"DebKredKonto", FieldType::Integer},
    {"BelegDatum", FieldType::Date},
    {"BelegID", FieldType::Integer},
    {"Status", FieldType::String, 1},
    {"Bemerkung", FieldType::String, 50},
    {"Verwendungszweck", FieldType::Smallint},
    {"Notizen", FieldType::Memo, 10},
    {"WaehrungIDa", FieldType::String, 3},
    {"Betrag", FieldType::Float},
    {"ZahlungsbedingungIDa", FieldType::String, 5},
    {"SkontoProzent", FieldType::Float},
    {"SkontoTage", FieldType::Smallint},
    {"NettoTage", FieldType::Smallint},
    {"Valuta", FieldType::Date},
    {"Bankeinzug", FieldType::Smallint},
    {"Abbuchen", FieldType::Boolean},
    {"AbbuchenBetrag", FieldType::Float},
    {"AbbuchenBetragSkonto", FieldType::Float},
    {"AlsRateWerten", FieldType::Boolean},
    {"Gebuehren", FieldType::Float},
    {"BisherBezahlt", FieldType::Float},
    {"BisherBezahltSkonto", FieldType::Float},
    {"MahnStatus", FieldType::String, 1},
    {"Mahnbescheid", FieldType::Boolean},
    {"MaxAnzahlMahnungen", FieldType::Smallint},
    {"Mahnungen", FieldType::Smallint},
    {"MahnStufe", FieldType::Smallint},
    {"LetzteMahnung", FieldType::Date},
    {"LetzteMahnStufe", FieldType::Smallint},
    {"NaechsteFaelligkeit", FieldType::Date},
    {"NaechsteMahnung", FieldType::Date},
    {"NaechsteMahnungIndex", FieldType::Date},
    {"ZinsenDatum", FieldType::Date},
    {"ZinsenProzent", FieldType::Float},
    {"BezahltDatum", FieldType::Date},
    {"KasseID", FieldType::Integer},
    {"Jahr", FieldType::Smallint},
    {"LfdNr", FieldType::Integer},
    {"Gutschrift", FieldType::Boolean},
    {"BelegNummer", FieldType::String, 12},
    {"Netto", FieldType::Float, 0, false, 1, 5},
    {"MwSt", FieldType::Float, 0, false, 1, 5},
    {"MwStSatzID", FieldType::Smallint, 0, false, 1, 5},
    {"FiBuKonto", FieldType::Integer, 0, false, 1, 5},
    {"FiBuKontoBU", FieldType::Smallint, 0, false, 1, 5},
    {"FiBuSplitt", FieldType::Smallint},
    {"FiBuStatus", FieldType::Smallint},
    {"Aktion", FieldType::Smallint},
    {"Freigabe", FieldType::Smallint},
    {"FreigabeBenutzerID", FieldType::Integer},
    {"Wiedervorlage", FieldType::Smallint},
    {"BankverbindungID", FieldType::Integer},
};
// Every key starts with OPArt, so a search has to fix OPArt before any later field can narrow it.
// IDIdx therefore walks the IDs of one OPArt, which the plain ID key can't do. MahnungIdx sorts on
// NaechsteMahnungIndex, not on NaechsteMahnung, so changing only the latter doesn't move a row in
// that index. The optional third string repeats fields from the same key list.
constexpr IndexSpec kOffenePostenIndexes[] = {
    {"BelegIdx", "OPArt;BelegID"},
    {"AdresseIdx", "OPArt;Status;AdresseID;BelegDatum;BelegID"},
    {"MatchCodeIdx", "OPArt;Status;MatchCode;BelegDatum;BelegID"},
    {"DebitorKreditorIdx", "OPArt;Status;DebKredKonto;BelegDatum;BelegID"},
    {"MahnungIdx", "OPArt;MahnStatus;NaechsteMahnungIndex;MahnStufe", "MahnStufe"},
    {"MahnungDruckIdx", "OPArt;AdresseID;MahnStatus;BelegDatum;BelegID"},
    {"LetzteMahnungIdx", "OPArt;LetzteMahnung"},
    {"BankeinzugIdx", "OPArt;MahnStatus;AdresseID;BelegDatum;BelegNummer"},
    {"BelegnummerIdx", "OPArt;Status;BelegNummer"},
    {"IDIdx", "OPArt;ID"},
    {"AdresseVIdx", "OPArt;AdresseID;Jahr;LfdNr", "Jahr;LfdNr"},
    {"VerbindlichkeitenIdx", "OPArt;Jahr;LfdNr"},
    {"VerbStatusIdx", "OPArt;FiBuStatus;Jahr;LfdNr"},
    {"FreigabeIdx", "OPArt;Freigabe;ID"},
    {"AdresseDatumIdx", "OPArt;AdresseID;BelegDatum;BelegNummer"},
    {"FaelligkeitIdx", "OPArt;Status;NaechsteFaelligkeit;AdresseID;BelegDatum;BelegID"},
    {"DatumIdx", "OPArt;BelegDatum;ID"},
};

// Payments received and made, with the part not yet allocated.
constexpr FieldSpec kZahlungenFields[] = {
    {"ID", FieldType::AutoInc},
    {"OPArt", FieldType::String, 1},
    {"AdresseID", FieldType::Integer},
    {"DebKredKonto", FieldType::Integer},
    {"Datum", FieldType::Date},
    {"BelegID", FieldType::Integer},
    {"WaehrungIDa", FieldType::String, 3},
    {"Betrag", FieldType::Float},
    {"BetragFrei", FieldType::Float},
    {"Erledigt", FieldType::String, 1},
    {"ZahlungsArtIDa", FieldType::String, 3},
    {"KontoID", FieldType::Integer},
    {"Bemerkung", FieldType::String, 30},
    {"BenutzerID", FieldType::Integer},
    {"BankverbindungID", FieldType::Integer},
    {"Ueberweisen", FieldType::Smallint},
    {"UWBetrag", FieldType::Float},
    {"UWVersand", FieldType::Float},
    {"UWBankverbindungID", FieldType::Integer},
    {"FiBuExport", FieldType::Smallint},
    {"FiBuStornoDatum", FieldType::Date},
    {"FiBuStornoText", FieldType::Memo, 10},
};
// AdresseIdx leads with AdresseID and so keeps all payments of an address together, grouped by
// OPArt below that. FiBuIdx leaves OPArt out, which puts every payment with the same FiBuExport
// value into one run by date.
constexpr IndexSpec kZahlungenIndexes[] = {
    {"BelegIdx", "OPArt;BelegID"},
    {"AdresseIdx", "AdresseID;OPArt;Datum"},
    {"AdresseOffenIdx", "OPArt;AdresseID;Erledigt;Datum;BelegID", "Datum"},
    {"GuthabenIdx", "OPArt;Erledigt;Datum;ID"},
    {"DatumIdx", "OPArt;Datum;AdresseID;ID"},
    {"FiBuIdx", "FiBuExport;Datum"},
};

// Allocations of payments to open items.
constexpr FieldSpec kZahlungBuchungenFields[] = {
    {"ZahlungID", FieldType::Integer},    {"OffenePostenID", FieldType::Integer},
    {"Datum", FieldType::Date},           {"Betrag", FieldType::Float},
    {"BetragSkonto", FieldType::Float},   {"BankverbindungID", FieldType::Integer},
    {"Bemerkung", FieldType::String, 30}, {"BenutzerID", FieldType::Integer},
    {"FiBuKonto", FieldType::Integer},    {"FiBuExport", FieldType::Smallint},
};
// The table's key leads with ZahlungID and can't find rows by open item alone. OffenePostenIdx
// covers that direction, from an item to the payments booked on it.
constexpr IndexSpec kZahlungBuchungenIndexes[] = {
    {"OffenePostenIdx", "OffenePostenID"},
    {"FiBuIdx", "FiBuExport;Datum"},
};

// Dunning records of open items.
constexpr FieldSpec kMahnungenFields[] = {
    {"OffenePostenID", FieldType::Integer},
    {"Datum", FieldType::Date},
    {"MahnStufeDruck", FieldType::Smallint},
    {"MahnStufe", FieldType::Smallint},
    {"NaechsteFaelligkeit", FieldType::Date},
    {"NaechsteMahnung", FieldType::Date},
    {"BenutzerID", FieldType::Integer},
    // Set on the letters that raised their item's count; blank counts as set.
    {"Gezaehlt", FieldType::Boolean},
};
// The key groups letters by item first, so reading them by date across all items needs this index.
constexpr IndexSpec kMahnungenIndexes[] = {
    {"MahnungIdx", "Datum"},
};

// Pool of collective debtor account numbers by ranges of keys.
constexpr FieldSpec kDebKtoPoolFields[] = {
    {"BisIDa", FieldType::String, 4},
    {"VonIDa", FieldType::String, 4},
    {"DebitorenKonto", FieldType::Integer},
    {"Bemerkung", FieldType::String, 40},
};

// Turnover per address and year, by month.
constexpr FieldSpec kUmsatzFields[] = {
    {"Code", FieldType::Smallint}, {"AdresseID", FieldType::Integer},
    {"Jahr", FieldType::Smallint}, {"Monat", FieldType::Float, 0, false, 1, 12},
    {"Summe", FieldType::Float},
};
// AdresseIdx lists the same fields as the table's key and differs from it only by the third
// string, Jahr. UmsatzIdx ranks the rows of one Code and year by the stored Summe, so a change to
// a month's value moves a row only once Summe is written too.
constexpr IndexSpec kUmsatzIndexes[] = {
    {"AdresseIdx", "Code;AdresseID;Jahr", "Jahr"},
    {"UmsatzIdx", "Code;Jahr;Summe", "Summe"},
};

// Cash-book entries.
constexpr FieldSpec kKasseFields[] = {
    {"ID", FieldType::AutoInc},           {"LfdNr", FieldType::Integer},
    {"Datum", FieldType::Date},           {"BenutzerID", FieldType::Integer},
    {"BelegDatum", FieldType::Date},      {"BelegID", FieldType::Integer},
    {"BuchungsArt", FieldType::Smallint}, {"BuchungsText", FieldType::String, 45},
    {"Betrag", FieldType::Float},         {"Saldo", FieldType::Float},
    {"Gebucht", FieldType::Smallint},
};
// ID settles the order of entries that share a Datum. For example, entry 7 dated 3 May comes
// before entry 5 dated 4 May here, while the ID key gives 5 and then 7.
constexpr IndexSpec kKasseIndexes[] = {
    {"DatumIdx", "Datum;ID"},
};

// Values are matched by position, so a row must keep the order: table, file, creation name,
// folder, number, fields, flag, key, indexes. DebKtoPool is the one table here placed in
// Folder::Data. Its key is the upper bound BisIDa: with ranges A to F and G to M, the first key at
// or above H is M, and VonIDa then shows whether H lies inside that range.
constexpr LayoutSpec kOpenItemTablesLayouts[] = {
    {"OffenePosten", "OffenePosten.DB", "CreateTOffenePosten", Folder::Client, 8,
     kOffenePostenFields, true, "ID", kOffenePostenIndexes},
    {"Zahlungen", "Zahlungen.DB", "CreateTZahlungen", Folder::Client, 8, kZahlungenFields, false,
     "ID", kZahlungenIndexes},
    {"ZahlungBuchungen", "ZahlungBuchungen.DB", "CreateTZahlungBuchungen", Folder::Client, 8,
     kZahlungBuchungenFields, false, "ZahlungID;OffenePostenID", kZahlungBuchungenIndexes},
    {"Mahnungen", "Mahnungen.DB", "CreateTMahnungen", Folder::Client, 8, kMahnungenFields, false,
     "OffenePostenID;Datum", kMahnungenIndexes},
    {"DebKtoPool", "DebKtoPool.DB", "CreateTDebKtoPool", Folder::Data, 8, kDebKtoPoolFields, true,
     "BisIDa", kOpenItemTablesNoIndexes},
    {"Umsatz", "Umsatz.DB", "CreateTUmsatz", Folder::Client, 8, kUmsatzFields, false,
     "Code;AdresseID;Jahr", kUmsatzIndexes},
    {"Kasse", "Kasse.DB", "CreateTKasse", Folder::Client, 8, kKasseFields, false, "ID",
     kKasseIndexes},
};
}  // namespace

// Gives other code its only way to these rows, since the arrays above have internal linkage.
std::span<const LayoutSpec> openItemLayouts() {
    // The array converts to a span that takes its length from the array type, so an added row
    // needs no count changed. The array has static storage, which keeps the view valid after the
    // return.
    return kOpenItemTablesLayouts;
}

}  // namespace vx::core::schema
