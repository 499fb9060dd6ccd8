/*
 * Describes the shipping, parcel-carrier, mail-rule and web-shop tables as constant data, and
 * hands the descriptions out through one accessor. Each table has a field array and, where it
 * needs secondary access paths, an index array; a row in the layout list at the end ties both to a
 * name, a file, a folder and a key. Callers receive a view of that list and follow the views
 * inside each row down to fields and indexes. Index and key definitions refer to fields only by
 * text, so renaming a field means changing the matching strings as well.
 */
#include "core/schema/tables/Layouts.h"

namespace vx::core::schema {

namespace {
using db::FieldType;

// Stands in the index slot of layouts that have a key but no secondary index, such as DPDService.
// C++ has no zero-length arrays, so an empty view does the job: its size is 0 and a loop over it
// does nothing. Its data pointer is null, so check the size before touching a first element.
constexpr std::span<const IndexSpec> kShippingTablesNoIndexes;

// Shipping records.
constexpr FieldSpec kVersandFields[] = {
    {"ID", FieldType::AutoInc},           {"Datum", FieldType::Date},
    {"VersandArtID", FieldType::Integer}, {"VersandID", FieldType::Integer},
    {"AuftragID", FieldType::Integer},    {"LieferscheinID", FieldType::Integer},
    {"AdresseID", FieldType::Integer},    {"ErfasstBenutzerID", FieldType::Integer},
    {"ErfasstDatum", FieldType::Date},
};
// Field lists are semicolon-separated and their order matters: rows are grouped by the leading
// field first. Each list ends in the auto-increment ID, so shipments sharing an order stay
// distinct; for AuftragID 500, the rows with ID 7 and 9 have the keys 500;7 and 500;9. The third
// value repeats a field that must also occur in the list before it. The compiler doesn't compare
// these strings with the field array, so a misspelt field name still builds.
constexpr IndexSpec kVersandIndexes[] = {
    {"AuftragIdx", "AuftragID;ID", "ID"},
    {"LieferscheinIdx", "LieferscheinID;ID", "ID"},
    {"AdresseIdx", "AdresseID;ID", "ID"},
};

// DPD shipper data per client (parcel number ranges, sender lines, forms).
constexpr FieldSpec kDPDMandantenFields[] = {
    {"IDa", FieldType::String, 16},
    {"Bezeichnung", FieldType::String, 45},
    {"GeoPostDepotNumber", FieldType::String, 4},
    {"PaketNummerVon", FieldType::String, 16},
    {"PaketNummerBis", FieldType::String, 16},
    {"PaketNummerNext", FieldType::String, 16},
    {"PaketNummerStart", FieldType::Date},
    {"AbsenderZeile", FieldType::String, 45, false, 1, 4},
    {"Services", FieldType::Smallint},
    {"FormularInit", FieldType::String, 10},
    {"FormularDruck", FieldType::String, 10},
    {"FormularExit", FieldType::String, 10},
    {"FormularListe", FieldType::String, 10},
    {"Drucker", FieldType::Smallint},
    {"Mandanten", FieldType::String, 45},
};

// DPD country table.
constexpr FieldSpec kDPDCountryFields[] = {
    {"ISONumCountryCode", FieldType::String, 3},
    {"ISOAlpha2CountryCode", FieldType::String, 2},
    {"ISOAlpha3CountryCode", FieldType::String, 3},
    {"DestinationLanguages", FieldType::String, 20},
    {"FlagPostCodeNo", FieldType::Smallint},
    {"PostCodePattern", FieldType::String, 25},
    {"LandIDa", FieldType::String, 5},
    {"Delete", FieldType::Smallint},
};
// The key of this table is the numeric ISO code, kept as three characters so that leading zeros
// survive, as in 040 for Austria. These indexes add one access path for each other way a country
// is written. The two-character code has the same width as DestinationCountry in the routes and
// ISOAlpha2CountryCode in depots and parcels, while LandIDa matches the five characters of LandIDa
// in the imported orders. Change such widths together.
constexpr IndexSpec kDPDCountryIndexes[] = {
    {"Alpha2CodeIdx", "ISOAlpha2CountryCode"},
    {"Alpha3CodeIdx", "ISOAlpha3CountryCode"},
    {"LandIdx", "LandIDa"},
};

// DPD routing table.
constexpr FieldSpec kDPDRoutesFields[] = {
    {"ID", FieldType::AutoInc},
    {"DestinationCountry", FieldType::String, 2},
    {"BeginPostCode", FieldType::String, 7},
    {"EndPostCode", FieldType::String, 7},
    {"ServiceCodes", FieldType::String, 100},
    {"RoutingPlaces", FieldType::String, 100},
    {"SendingDate", FieldType::String, 8},
    {"OSort", FieldType::String, 4},
    {"DDepot", FieldType::String, 4},
    {"GroupingPriority", FieldType::String, 1},
    {"DSort", FieldType::String, 4},
    {"BarcodeID", FieldType::String, 2},
    {"SC", FieldType::Smallint},
};
// The order suits a range search. With country and SC fixed, the first row whose EndPostCode is
// not below the wanted postcode is the candidate, and its BeginPostCode then shows whether the
// range really covers it. For ranges 10000-19999 and 20000-29999, postcode 15000 lands on the
// first row, because 19999 is the first end not below it. Putting EndPostCode ahead of SC would
// mix the rows of different SC values within the range. The bounds are text, so they compare
// character by character: 9 sorts after 10000.
constexpr IndexSpec kDPDRoutesIndexes[] = {
    {"PaketIdx", "DestinationCountry;SC;EndPostCode"},
};

// DPD services.
constexpr FieldSpec kDPDServiceFields[] = {
    {"ServiceCode", FieldType::String, 3},       {"ServiceText", FieldType::String, 20},
    {"ServiceMark", FieldType::String, 1},       {"ServiceElements", FieldType::String, 25},
    {"ServiceFieldInfo", FieldType::String, 50},
};

// DPD depots.
constexpr FieldSpec kDPDDepotsFields[] = {
    {"GeoPostDepotNumber", FieldType::String, 4},
    {"IATALikeCode", FieldType::String, 3},
    {"GroupID", FieldType::String, 20},
    {"Name1", FieldType::String, 35},
    {"Name2", FieldType::String, 35},
    {"Address1", FieldType::String, 35},
    {"Address2", FieldType::String, 35},
    {"PostCode", FieldType::String, 8},
    {"CityName", FieldType::String, 36},
    {"ISOAlpha2CountryCode", FieldType::String, 2},
    {"Phone", FieldType::String, 35},
    {"Fax", FieldType::String, 35},
    {"Mail", FieldType::String, 50},
    {"WEB", FieldType::String, 120},
};
// Both lists start with the country, so a postcode or city is found within one country; a search
// by CityName alone can't use the leading part. Neither list contains GeoPostDepotNumber, the
// table's key, so two depots in the same city of one country have equal LandOrtIdx keys and these
// indexes must accept duplicates. PostCode holds eight characters here but the route bounds hold
// seven, which matters when a value is carried from one table to the other.
constexpr IndexSpec kDPDDepotsIndexes[] = {
    {"LandPlzIdx", "ISOAlpha2CountryCode;PostCode"},
    {"LandOrtIdx", "ISOAlpha2CountryCode;CityName"},
};

// DPD parcels.
constexpr FieldSpec kDPDPaketeFields[] = {
    {"ID", FieldType::AutoInc},
    {"DPDMandantIDa", FieldType::String, 16},
    {"PaketNummer", FieldType::String, 16},
    {"ServiceCode", FieldType::String, 3},
    {"Status", FieldType::Smallint},
    {"Datum", FieldType::Date},
    {"AdresseID", FieldType::Integer},
    {"AnsprechpartnerID", FieldType::Integer},
    {"MandantID", FieldType::Integer},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"Name1", FieldType::String, 45},
    {"Name2", FieldType::String, 45},
    {"ZuHaenden", FieldType::String, 45},
    {"Strasse", FieldType::String, 45},
    {"ISOAlpha2CountryCode", FieldType::String, 2},
    {"Plz", FieldType::String, 7},
    {"Ort", FieldType::String, 45},
    {"Telefon", FieldType::String, 35},
    {"PaketAnzahl", FieldType::Smallint},
    {"Paket", FieldType::Smallint},
    {"Gewicht", FieldType::Float},
    {"Referenz1", FieldType::String, 30},
    {"Referenz2", FieldType::String, 30},
    {"NNBetrag", FieldType::Float},
    {"NNWaehrung", FieldType::String, 12},
    {"NNInkasso", FieldType::Smallint},
    {"NNZweck", FieldType::String, 14},
    {"Absender", FieldType::Smallint},
    {"ErfasstBenutzerID", FieldType::Integer},
    {"GeaendertBenutzerID", FieldType::Integer},
};
// Two different client fields lead these lists: MandantDatumIdx uses the text DPDMandantIDa, which
// has the type and width of the IDa key in DPDMandanten, while AdresseIdx and BelegIdx use the
// integer MandantID. They are not interchangeable in a search. BelegIdx needs client, group and
// document number together, since a BelegID alone is not a leading part of it. Every list ends in
// ID, so several parcels of one document remain separate entries, for example 1;3;2000;41 and
// 1;3;2000;42.
constexpr IndexSpec kDPDPaketeIndexes[] = {
    {"PaketIdx", "PaketNummer;ID", "ID"},
    {"DatumIdx", "Datum;ID"},
    {"MandantDatumIdx", "DPDMandantIDa;Datum;ID"},
    {"AdresseIdx", "MandantID;AdresseID;ID", "ID"},
    {"BelegIdx", "MandantID;BelegGruppeID;BelegID;ID"},
};

// DPD express postcodes.
constexpr FieldSpec kDPDExpressPlzFields[] = {
    {"Plz", FieldType::String, 7},
    {"Ort", FieldType::String, 35},
};

// UPS parcels.
constexpr FieldSpec kUPSPaketeFields[] = {
    {"ID", FieldType::AutoInc},
    {"Hauptkontrollnummer", FieldType::String, 35},
    {"Datum", FieldType::Date},
    {"TatGewicht", FieldType::Float},
    {"ServiceArt", FieldType::String, 30},
    {"PaketTyp", FieldType::String, 15},
    {"Referenz1", FieldType::String, 35},
    {"Referenz2", FieldType::String, 35},
    {"MandantID", FieldType::Integer},
    {"BelegGruppeID", FieldType::Integer},
    {"BelegID", FieldType::Integer},
    {"AdresseID", FieldType::Integer},
    {"AnsprechpartnerID", FieldType::Integer},
    {"Status", FieldType::Smallint},
    {"ErfasstBenutzerID", FieldType::Integer},
};
// Unlike the DPD parcels, not every list here ends in ID. NummerIdx holds just the control number,
// and DatumIdx stops at AdresseID, so two parcels for the same client, day and address have equal
// keys and their relative order is not fixed by the index. AdresseIdx and BelegIdx place Datum
// before ID, which keeps the parcels of one address or document in date order. BelegGruppeID is an
// Integer in this table but a Smallint in DPDPakete, so a value moved there must fit the smaller
// type.
constexpr IndexSpec kUPSPaketeIndexes[] = {
    {"NummerIdx", "Hauptkontrollnummer"},
    {"DatumIdx", "MandantID;Datum;AdresseID", "Datum"},
    {"AdresseIdx", "MandantID;AdresseID;Datum;ID", "Datum"},
    {"BelegIdx", "MandantID;BelegGruppeID;BelegID;Datum;ID"},
    {"StatusIdx", "MandantID;Status;BelegGruppeID;BelegID;ID"},
};

// Rules of the automatic mail hand-off to the companion mail program: per event, which form goes to
// whom.
constexpr FieldSpec kKuvertixFields[] = {
    {"ID", FieldType::Smallint},
    {"ID2", FieldType::Integer},
    {"IDa", FieldType::String, 16},
    {"Aktiv", FieldType::Smallint},
    {"Aktion", FieldType::Smallint},
    {"FormularIDa", FieldType::String, 10},
    {"Bezeichnung", FieldType::String, 150},
    {"Notizen", FieldType::Memo, 240},
    {"AnEmpfaenger", FieldType::Smallint},
    {"AnAuftraggeber", FieldType::Smallint},
};

// Orders imported from the web shop.
constexpr FieldSpec kImportAuftraegeFields[] = {
    {"ID", FieldType::AutoInc},
    {"Order-ID", FieldType::Integer},
    {"BestellDatum", FieldType::Date},
    {"AnredeIDa", FieldType::String, 5},
    {"Name1", FieldType::String, 45},
    {"Name2", FieldType::String, 45},
    {"Strasse", FieldType::String, 45},
    {"Plz", FieldType::String, 7},
    {"Ort", FieldType::String, 35},
    {"LandIDa", FieldType::String, 5},
    {"Telefon1", FieldType::String, 25},
    {"Fax", FieldType::String, 25},
    {"TelefonMobil", FieldType::String, 25},
    {"EMail", FieldType::String, 50},
    {"Homepage", FieldType::String, 120},
    {"Geburtstag", FieldType::Date},
    {"LieferAnredeIDa", FieldType::String, 5},
    {"LieferName1", FieldType::String, 45},
    {"LieferName2", FieldType::String, 45},
    {"LieferStrasse", FieldType::String, 45},
    {"LieferPlz", FieldType::String, 7},
    {"LieferOrt", FieldType::String, 35},
    {"LieferLandIDa", FieldType::String, 5},
    {"Kunde", FieldType::Boolean},
    {"KundenID", FieldType::Integer},
    {"ZahlBedIDa", FieldType::String, 5},
    {"Kontoinhaber", FieldType::String, 27},
    {"Bank", FieldType::String, 27},
    {"BLZ", FieldType::String, 8},
    {"Konto", FieldType::String, 10},
    {"BIC", FieldType::String, 11},
    {"IBAN", FieldType::String, 34},
    {"Kartentyp", FieldType::String, 30},
    {"KartenNummer", FieldType::String, 30},
    {"Gueltigkeit", FieldType::String, 10},
    {"Karteninhaber", FieldType::String, 30},
    {"Bemerkung", FieldType::Memo, 200},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"AdresseID", FieldType::Integer},
};
// Order-ID is one field name; only the semicolon separates fields. In SQL text the name has to be
// quoted, otherwise the hyphen reads as a minus sign. ImportIdx finds an order number within one
// BelegGruppeID, while OrderIdx finds it whatever the group is. Neither includes ID, so rows with
// the same order number share a key, whereas BelegIdx keeps them apart by its trailing ID.
constexpr IndexSpec kImportAuftraegeIndexes[] = {
    {"BelegIdx", "BelegGruppeID;BelegID;ID"},
    {"ImportIdx", "BelegGruppeID;Order-ID"},
    {"OrderIdx", "Order-ID"},
};

// Positions of imported orders.
constexpr FieldSpec kImportPositionenFields[] = {
    {"ID", FieldType::AutoInc},
    {"AuftragID", FieldType::Integer},
    {"PosID", FieldType::Integer},
    {"IDa", FieldType::String, 16},
    {"ArtikelBezeichnung", FieldType::String, 100},
    {"Menge", FieldType::Float},
    {"Einzelpreis", FieldType::Float},
};
// Keeps the positions of one order together and in PosID order: for AuftragID 12, the rows 12;1,
// 12;2 and 12;3 follow each other even if their ID values were assigned in another sequence. ID is
// left out, so two rows with the same order and position have equal keys.
constexpr IndexSpec kImportPositionenIndexes[] = {
    {"AuftragIdx", "AuftragID;PosID"},
};

// Web-shop categories.
constexpr FieldSpec kKategorienFields[] = {
    {"ID", FieldType::AutoInc},
    {"Position", FieldType::Integer},
    {"Preference", FieldType::Integer},
    {"ParentID", FieldType::Integer},
    {"Tiefe", FieldType::Smallint},
    {"Pfad", FieldType::String, 50},
    {"Aktiv", FieldType::Smallint},
    {"NotTopMenu", FieldType::Smallint},
    {"Bezeichnung", FieldType::String, 50},
    {"Kurzbeschreibung", FieldType::String, 100},
    {"Langtext", FieldType::Memo, 200},
    {"MetaDescriptions", FieldType::Memo, 200},
    {"MetaKeywords", FieldType::Memo, 200},
    {"AnzahlArtikel", FieldType::Integer},
    {"ShopStatus", FieldType::Smallint},
    {"LeerBildID", FieldType::Integer},
    {"LeerBildIDAlt", FieldType::Integer},
    {"PreferenceAlt", FieldType::Integer},
};
// PositionIdx and PreferenceIdx both group categories under their parent and differ in the number
// that orders the siblings. With children A at Position 1, Preference 9 and B at Position 2,
// Preference 4, the first yields A, B and the second B, A. Both lead with ParentID, so they list
// one level at a time and don't walk the whole tree. PfadIdx sorts as text, which places paths
// with the same beginning next to each other.
constexpr IndexSpec kKategorienIndexes[] = {
    {"PositionIdx", "ParentID;Position"},
    {"PreferenceIdx", "ParentID;Preference"},
    {"ShopIdx", "ShopStatus;ID"},
    {"PfadIdx", "Pfad"},
};

// Articles per web-shop category.
constexpr FieldSpec kArtikelKategorienFields[] = {
    {"ArtikelIDa", FieldType::String, 16},
    {"KategorieID", FieldType::Integer},
    {"ShopStatus", FieldType::Smallint},
};
// The table key runs from article to category, so it serves the question which categories an
// article is in. KategorieIdx holds the same pair reversed for the opposite question. ShopIdx puts
// ShopStatus in front, so rows in one state can be read category by category. All of them contain
// the full pair, which keeps their entries distinct.
constexpr IndexSpec kArtikelKategorienIndexes[] = {
    {"KategorieIdx", "KategorieID;ArtikelIDa"},
    {"ShopIdx", "ShopStatus;KategorieID;ArtikelIDa"},
};

// Web-shop export runs.
constexpr FieldSpec kShopExportFields[] = {
    {"ID", FieldType::AutoInc},           {"Datum", FieldType::DateTime},
    {"Tabelle", FieldType::Smallint},     {"Status", FieldType::Smallint},
    {"ArtikelNew", FieldType::Integer},   {"ArtikelEdit", FieldType::Integer},
    {"ArtikelDel", FieldType::Integer},   {"ArtikelPNew", FieldType::Integer},
    {"ArtikelPEdit", FieldType::Integer}, {"ArtikelPDel", FieldType::Integer},
    {"Bilder", FieldType::Integer},       {"BenutzerID", FieldType::Integer},
};

// Rows are filled by position: name, file, creation name, folder, a number, fields, a flag, key
// and indexes. Two swapped strings may still compile, so compare new rows with their neighbours.
// The file is the name plus .DB, but the creation name can't be derived that way: DPDExpressPlz
// has CreateTDPD830PLZ and ImportAuftraege has CreateTAuftragImport. DPDRoutes is the one DPD
// table with its own folder choice, DPDImportElseDPD. Multi-field keys, as in Kuvertix, use the
// same semicolon form as the indexes.
constexpr LayoutSpec kShippingTablesLayouts[] = {
    {"Versand", "Versand.DB", "CreateTVersand", Folder::Client, 13, kVersandFields, false, "ID",
     kVersandIndexes},
    {"DPDMandanten", "DPDMandanten.DB", "CreateTDPDMandanten", Folder::ProgramDPD, 13,
     kDPDMandantenFields, true, "IDa", kShippingTablesNoIndexes},
    {"DPDCountry", "DPDCountry.DB", "CreateTDPDCountry", Folder::ProgramDPD, 13, kDPDCountryFields,
     false, "ISONumCountryCode", kDPDCountryIndexes},
    {"DPDRoutes", "DPDRoutes.DB", "CreateTDPDRoutes", Folder::DPDImportElseDPD, 13,
     kDPDRoutesFields, false, "ID", kDPDRoutesIndexes},
    {"DPDService", "DPDService.DB", "CreateTDPDService", Folder::ProgramDPD, 13, kDPDServiceFields,
     false, "ServiceCode", kShippingTablesNoIndexes},
    {"DPDDepots", "DPDDepots.DB", "CreateTDPDDepots", Folder::ProgramDPD, 13, kDPDDepotsFields,
     false, "GeoPostDepotNumber", kDPDDepotsIndexes},
    {"DPDPakete", "DPDPakete.DB", "CreateTDPDPakete", Folder::ProgramDPD, 13, kDPDPaketeFields,
     false, "ID", kDPDPaketeIndexes},
    {"DPDExpressPlz", "DPDExpressPlz.DB", "CreateTDPD830PLZ", Folder::ProgramDPD, 13,
     kDPDExpressPlzFields, false, "Plz", kShippingTablesNoIndexes},
    {"UPSPakete", "UPSPakete.DB", "CreateTUPSPakete", Folder::ProgramUPS, 13, kUPSPaketeFields,
     false, "ID", kUPSPaketeIndexes},
    {"Kuvertix", "Kuvertix.DB", "CreateTKuvertix", Folder::Program, 13, kKuvertixFields, true,
     "ID;ID2;IDa", kShippingTablesNoIndexes},
    {"ImportAuftraege", "ImportAuftraege.DB", "CreateTAuftragImport", Folder::Client, 13,
     kImportAuftraegeFields, false, "ID", kImportAuftraegeIndexes},
    {"ImportPositionen", "ImportPositionen.DB", "CreateTAuftragPositonen", Folder::Client, 13,
     kImportPositionenFields, false, "ID", kImportPositionenIndexes},
    {"Kategorien", "Kategorien.DB", "CreateTKategorien", Folder::Article, 13, kKategorienFields,
     true, "ID", kKategorienIndexes},
    {"ArtikelKategorien", "ArtikelKategorien.DB", "CreateTArtikelKategorien", Folder::Article, 13,
     kArtikelKategorienFields, true, "ArtikelIDa;KategorieID", kArtikelKategorienIndexes},
    {"ShopExport", "ShopExport.DB", "CreateTShopExport", Folder::Article, 13, kShopExportFields,
     false, "ID", kShippingTablesNoIndexes},
};
}  // namespace

// Sole way to reach these tables from outside, since everything above has internal linkage. The
// list is a compile-time constant, so this may be called at any time, even while other static
// objects are being initialised.
std::span<const LayoutSpec> shippingLayouts() {
    // The array converts to a view that takes its length from the array, so a new row is picked up
    // without a count to maintain. Nothing is copied, and the view stays valid for the whole run
    // because the array has static storage.
    return kShippingTablesLayouts;
}

}  // namespace vx::core::schema
