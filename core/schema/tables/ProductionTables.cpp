/*
 * Lays out, as constant data, the tables for production orders, their calculations, the templates
 * behind them, and booked time and material. Most order-related tables share the fields
 * BelegGruppeID, BelegID and Barcode, which together point to one document position. Tables with
 * one row per position use these three as their key, while tables with several lines per position
 * have a running ID as key and an index that starts with the three. A field given with a first and
 * last number stands for a numbered run, so Mass with 1 and 45 means forty-five values. One
 * function returns the layout rows that bring fields, keys and indexes together.
 */
#include "core/schema/tables/Layouts.h"

namespace vx::core::schema {

namespace {
using db::FieldType;

// Used by the tables whose key already covers their lookups, such as Auftraege and Vorkalkulation
// with one row per position. Being an empty span, it goes in the same place of a layout row as a
// real index array, so those rows need no special form.
constexpr std::span<const IndexSpec> kNoIndexes;

// Production orders attached to document positions.
constexpr FieldSpec kAuftraegeFields[] = {
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"Barcode", FieldType::Integer},
    {"EmpfangsCode", FieldType::Smallint},
    {"AnprechpartnerID", FieldType::Integer},
    {"Bezeichnung", FieldType::String, 30},
    {"Texte", FieldType::Memo, 240},
    {"AenderungPreis", FieldType::Float},
    {"Konfektionsgroesse", FieldType::String, 3},
    {"MassIDa", FieldType::String, 5},
    {"Note", FieldType::Smallint, 0, false, 1, 3},
    {"Kalkulation", FieldType::Boolean},
    {"KalkulationEK", FieldType::Float},
    {"KalkulationVK", FieldType::Float},
    {"Stundenlohn", FieldType::Float, 0, false, 1, 3},
    {"AufschlagLohn", FieldType::Float},
    {"AufschlagMaterial", FieldType::Float},
    {"AufschlagFremd", FieldType::Float},
    {"AufschlagGesamt", FieldType::Float},
};

// Order types with their forms and print definitions.
constexpr FieldSpec kAuftragsTypenFields[] = {
    {"IDa", FieldType::String, 5, true},
    {"Bezeichnung", FieldType::String, 30},
    {"Drucktext", FieldType::String, 30},
    {"Formular", FieldType::String, 10, false, 1, 5},
    {"Druck", FieldType::String, 10, false, 1, 5},
    {"NummerAuftrag", FieldType::Integer},
    {"Aktion", FieldType::Smallint},
    {"PreiseDoppelt", FieldType::Boolean},
};

// Measurement templates: a named set of forty-five small-integer measurements.
constexpr FieldSpec kMasseFields[] = {
    {"IDa", FieldType::String, 3},
    {"Bezeichnung", FieldType::String, 40},
    {"Mass", FieldType::Smallint, 0, false, 1, 45},
};

// Measurements kept per address and position: fifty-five small-integer values with a note.
constexpr FieldSpec kAdresseMasseFields[] = {
    {"Code", FieldType::Smallint},
    {"ID", FieldType::Integer},
    {"PosID", FieldType::Integer},
    {"Bemerkung", FieldType::Memo, 240},
    {"Mass", FieldType::Smallint, 0, false, 1, 55},
};

// Material of production orders.
constexpr FieldSpec kAuftragMaterialFields[] = {
    {"ID", FieldType::AutoInc},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"Barcode", FieldType::Integer},
    {"ArtikelIDa", FieldType::String, 16},
    {"ArtikelTyp", FieldType::Smallint},
    {"LosID", FieldType::Integer},
    {"Menge", FieldType::Float},
    {"Multiplikator", FieldType::Float},
    {"MultiplikatorJN", FieldType::Boolean},
    {"MengeneinheitIDa", FieldType::String, 5},
    {"Bezeichnung", FieldType::String, 40},
    {"EinkaufsPreis", FieldType::Float},
};
// This table has no Position field, so ID closes the key and the material of one order comes back
// in the order it was added. Leaving ID out would leave the order of lines with the same three
// leading values open.
constexpr IndexSpec kAuftragMaterialIndexes[] = {
    {"BelegIdx", "BelegGruppeID;BelegID;Barcode;ID"},
};

// Calculation: labour lines of a position.
constexpr FieldSpec kArbeitFields[] = {
    {"ID", FieldType::AutoInc},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"Barcode", FieldType::Integer},
    {"Position", FieldType::Integer},
    {"KostenstelleID", FieldType::Integer},
    {"KostenstellenSatz", FieldType::Float},
    {"StundensatzErhoehend", FieldType::Boolean},
    {"Zeit", FieldType::Integer, 0, false, 1, 3},
};
// Brings the labour lines of one document position together and sorts them by Position. The three
// leading fields must be given in full to get a single position: with BelegGruppeID and BelegID
// alone, the lines of every Barcode in that document follow one another. Renumbering Position
// reorders the lines without touching their ID, so references to a line by ID stay valid.
constexpr IndexSpec kArbeitIndexes[] = {
    {"PositionIdx", "BelegGruppeID;BelegID;Barcode;Position"},
};

// Calculation: material lines of a position.
constexpr FieldSpec kMaterialFields[] = {
    {"ID", FieldType::AutoInc},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"Barcode", FieldType::Integer},
    {"Position", FieldType::Integer},
    {"ArtikelIDa", FieldType::String, 16},
    {"ArtikelTyp", FieldType::Smallint},
    {"LosID", FieldType::Integer},
    {"Bezeichnung", FieldType::String, 50},
    {"Menge", FieldType::Float},
    {"Preis", FieldType::Float},
};
// Has the same fields as the labour index, so code that has the three identifying values of a
// position can read its labour and its material in the same way. Position is a field of each table
// by itself: a labour line and a material line may both have Position 1.
constexpr IndexSpec kMaterialIndexes[] = {
    {"PositionIdx", "BelegGruppeID;BelegID;Barcode;Position"},
};

// Calculation: bought-in services of a position.
constexpr FieldSpec kFremdleistungFields[] = {
    {"ID", FieldType::AutoInc},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"Barcode", FieldType::Integer},
    {"Position", FieldType::Integer},
    {"ArtikelIDa", FieldType::String, 16},
    {"Bezeichnung", FieldType::String, 80},
    {"Menge", FieldType::Float},
    {"Preis", FieldType::Float},
};
// Index names repeat from table to table, so PositionIdx means something only together with its
// table. Here it gives the bought-in services of one position, sorted for display or for adding up
// Menge and Preis line by line.
constexpr IndexSpec kFremdleistungIndexes[] = {
    {"PositionIdx", "BelegGruppeID;BelegID;Barcode;Position"},
};

// Work operations per cost centre.
constexpr FieldSpec kKostAvgFields[] = {
    {"KostenstelleID", FieldType::Smallint, 0, true},
    {"ArbeitsvorgangID", FieldType::Smallint, 0, true},
    {"Bezeichnung", FieldType::String, 50},
    {"Satz", FieldType::Float},
    {"StundensatzErhoehend", FieldType::Boolean},
    {"ProduktionsStufe", FieldType::Smallint},
    {"Zuordnung", FieldType::Smallint},
    {"Abhaengigkeit", FieldType::Smallint},
    {"Hauptvorgang", FieldType::Boolean},
    {"BetragZeit", FieldType::Smallint},
    {"Einheit", FieldType::Smallint, 0, false, 1, 5},
    {"AuflageFaktor", FieldType::Smallint},
    {"DoppeltUmschlagen", FieldType::Smallint},
    {"DoppeltSchoenWider", FieldType::Smallint},
};

// Print calculation of a position (formats, sheets, copies per sheet and prices).
constexpr FieldSpec kVorkalkulationFields[] = {
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"Barcode", FieldType::Integer},
    {"Farben", FieldType::Smallint},
    {"RohFormat1", FieldType::Integer},
    {"RohFormat2", FieldType::Integer},
    {"MotivFormat1", FieldType::Integer},
    {"MotivFormat2", FieldType::Integer},
    {"DruckBogen11", FieldType::Integer},
    {"DruckBogen12", FieldType::Integer},
    {"Nutzen11", FieldType::Smallint},
    {"Nutzen12", FieldType::Smallint},
    {"Nutzen1", FieldType::Smallint},
    {"NutzenRechnen1", FieldType::Smallint},
    {"KalkPreis1", FieldType::Float},
    {"DruckBogen21", FieldType::Integer},
    {"DruckBogen22", FieldType::Integer},
    {"Nutzen21", FieldType::Smallint},
    {"Nutzen22", FieldType::Smallint},
    {"Nutzen2", FieldType::Smallint},
    {"NutzenRechnen2", FieldType::Smallint},
    {"KalkPreis2", FieldType::Float},
    {"DruckBogen31", FieldType::Integer},
    {"DruckBogen32", FieldType::Integer},
    {"Nutzen31", FieldType::Smallint},
    {"Nutzen32", FieldType::Smallint},
    {"Nutzen3", FieldType::Smallint},
    {"NutzenRechnen3", FieldType::Smallint},
    {"KalkPreis3", FieldType::Float},
    {"DruckBogen41", FieldType::Integer},
    {"DruckBogen42", FieldType::Integer},
    {"Nutzen41", FieldType::Smallint},
    {"Nutzen42", FieldType::Smallint},
    {"Nutzen4", FieldType::Smallint},
    {"NutzenRechnen4", FieldType::Smallint},
    {"KalkPreis4", FieldType::Float},
    {"ProduktionsCode", FieldType::String, 1},
    {"AufschlagID", FieldType::Smallint},
    {"Aufschlag", FieldType::Smallint, 0, false, 1, 4},
    {"Provision", FieldType::Smallint},
    {"ZeilenProduktion", FieldType::Smallint},
    {"ZeilenMaterial", FieldType::Smallint},
    {"ZeilenFremdleistung", FieldType::Smallint},
    {"AufschlagMaterial", FieldType::Float},
    {"AufschlagProduktion", FieldType::Float},
    {"AufschlagFremdleistung", FieldType::Float},
    {"AufschlagGewinn", FieldType::Float},
    {"AufschlagProvision", FieldType::Float},
    {"Notizen", FieldType::Memo, 30},
};

// Print calculation: production lines.
constexpr FieldSpec kPProduktionFields[] = {
    {"ID", FieldType::AutoInc},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"Barcode", FieldType::Integer},
    {"Position", FieldType::Integer},
    {"KostenstelleID", FieldType::Integer},
    {"ArbeitsvorgangID", FieldType::Smallint},
    {"LeistungID", FieldType::Smallint},
    {"Satz", FieldType::Float},
    {"Kostenstelle", FieldType::String, 30},
    {"Arbeitsvorgang", FieldType::String, 50},
    {"Leistung", FieldType::String, 50},
    {"Zuordnung", FieldType::Smallint},
    {"Abhaengigkeit", FieldType::Smallint},
    {"BetragZeit", FieldType::Smallint},
    {"Farben", FieldType::Smallint},
    {"Use", FieldType::Smallint, 0, false, 1, 4},
    {"Wert", FieldType::Integer, 0, false, 1, 4},
    {"Preis", FieldType::Float, 0, false, 1, 4},
};
// The production lines hold KostenstelleID, ArbeitsvorgangID and LeistungID and, beside them, the
// matching names as text. A line can thus be read without looking up KostAvg or Leistungen, but a
// name changed there doesn't reach lines already stored. Use, Wert and Preis run from 1 to 4, the
// same four numbers that end the field names KalkPreis1 to KalkPreis4 in Vorkalkulation.
constexpr IndexSpec kPProduktionIndexes[] = {
    {"PositionIdx", "BelegGruppeID;BelegID;Barcode;Position"},
};

// Print calculation: material lines.
constexpr FieldSpec kPMaterialFields[] = {
    {"ID", FieldType::AutoInc},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"Barcode", FieldType::Integer},
    {"Position", FieldType::Integer},
    {"ArtikelIDa", FieldType::String, 16},
    {"ArtikelTyp", FieldType::Smallint},
    {"LosID", FieldType::Integer},
    {"Bezeichnung", FieldType::String, 50},
    {"Abhaengigkeit", FieldType::Smallint},
    {"Bogen1", FieldType::Integer},
    {"Bogen2", FieldType::Integer},
    {"Satz", FieldType::Float},
    {"AufschlagID", FieldType::Smallint},
    {"Aufschlag", FieldType::Smallint, 0, false, 1, 4},
    {"Use", FieldType::Smallint, 0, false, 1, 4},
    {"Wert", FieldType::Float, 0, false, 1, 4},
    {"Preis", FieldType::Float, 0, false, 1, 4},
};
// Material lines are read by position like the production lines, but their Wert is a Float and not
// an Integer. Code that handles both kinds of line has to pick the type by table, or fractions are
// lost. Aufschlag also has four values here, one for each number of Use, Wert and Preis.
constexpr IndexSpec kPMaterialIndexes[] = {
    {"PositionIdx", "BelegGruppeID;BelegID;Barcode;Position"},
};

// Print calculation: bought-in services.
constexpr FieldSpec kPFremdleistungFields[] = {
    {"ID", FieldType::AutoInc},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"Barcode", FieldType::Integer},
    {"Position", FieldType::Integer},
    {"Bezeichnung", FieldType::String, 50},
    {"PreiseinheitIDa", FieldType::String, 5},
    {"AufschlagID", FieldType::Smallint},
    {"Aufschlag", FieldType::Smallint, 0, false, 1, 4},
    {"Wert", FieldType::Float, 0, false, 1, 4},
    {"Preis", FieldType::Float, 0, false, 1, 4},
};
// Completes the three line tables of the print calculation, all found through the same four
// fields. Unlike the material lines, these rows have no ArtikelIDa: what was bought in is
// described only by Bezeichnung and PreiseinheitIDa.
constexpr IndexSpec kPFremdleistungIndexes[] = {
    {"PositionIdx", "BelegGruppeID;BelegID;Barcode;Position"},
};

// Print calculation: surcharges by number of sheets.
constexpr FieldSpec kAufschlagFields[] = {
    {"Druckbogen", FieldType::Integer},
    {"Wenig", FieldType::Smallint},
    {"Mittel", FieldType::Smallint},
    {"Viel", FieldType::Smallint},
};

// Services of a work operation.
constexpr FieldSpec kLeistungenFields[] = {
    {"KostenstelleID", FieldType::Smallint, 0, true},
    {"ArbeitsvorgangID", FieldType::Smallint, 0, true},
    {"ID", FieldType::Smallint, 0, true},
    {"Bezeichnung", FieldType::String, 50},
    {"Wert", FieldType::Float, 0, false, 1, 5},
};

// Calculation templates.
constexpr FieldSpec kKalkVorgabeFields[] = {
    {"IDa", FieldType::String, 5, true},
    {"Bezeichnung", FieldType::String, 50},
};

// Lines of a calculation template.
constexpr FieldSpec kKalkVorgabePosFields[] = {
    {"ID", FieldType::AutoInc},
    {"Position", FieldType::Integer},
    {"VorgabeIDa", FieldType::String, 5},
    {"Bezeichnung", FieldType::String, 30},
    {"KostenstelleID", FieldType::Smallint},
    {"ArbeitsvorgangID", FieldType::Smallint},
    {"LeistungID", FieldType::Smallint},
};
// Lists the lines of one template in Position order. VorgabeIDa holds five characters, the same as
// the IDa of KalkVorgabe that it refers to, and the two widths have to change together, or longer
// template names would no longer fit in their lines. The lines have their own ID as key, so a
// template can contain the same operation more than once.
constexpr IndexSpec kKalkVorgabePosIndexes[] = {
    {"VorgabeIdx", "VorgabeIDa;Position"},
};

// Time and material booked on production orders.
constexpr FieldSpec kZeitMaterialFields[] = {
    {"ID", FieldType::AutoInc},
    {"MandantID", FieldType::Integer},
    {"BenutzerID", FieldType::Integer},
    {"Datum", FieldType::Date},
    {"BelegMandantID", FieldType::Integer},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"BelegPosID", FieldType::Integer},
    {"Barcode", FieldType::Integer},
    {"ArtikelIDa", FieldType::String, 16},
    {"ArtikelTyp", FieldType::Smallint},
    {"LosID", FieldType::Integer},
    {"Bezeichnung", FieldType::String, 50},
    {"Beleg", FieldType::String, 50},
    {"Menge", FieldType::Float},
    {"Multiplikator", FieldType::Float},
    {"MultiplikatorJN", FieldType::Boolean},
    {"MengeneinheitIDa", FieldType::String, 5},
    {"EinzelPreis", FieldType::Float},
    {"OPID", FieldType::Integer},
};
// BelegIdx carries two field lists that differ only in the leading BelegMandantID, with ZeitGlobal
// as the switch between them. The table's folder depends on ZeitGlobal as well, and when bookings
// of several clients share one table, the same BelegGruppeID, BelegID and Barcode can occur for
// more than one client. The row names its members because C++ doesn't let positional and named
// values mix in one initializer, and the names must follow their order of declaration. The other
// indexes have one fixed list each.
constexpr IndexSpec kZeitMaterialIndexes[] = {
    {.name = "BelegIdx",
     .fields = "BelegGruppeID;BelegID;Barcode;ID",
     .fieldsOn = "BelegMandantID;BelegGruppeID;BelegID;Barcode;ID",
     .fieldsSwitch = ZeitGlobal},
    {"ArtikelIdx", "MandantID;ArtikelIDa;ID"},
    {"VerbindlichkeitIdx", "MandantID;OPID"},
    {"BenutzerIdx", "BenutzerID;Datum;BelegMandantID;BelegGruppeID;BelegID;Barcode;ID"},
    {"LeistungIdx", "MandantID;BelegMandantID;Datum;ID"},
};

// Production stages with their actions and notifications.
constexpr FieldSpec kProduktionsStufenFields[] = {
    {"ID", FieldType::Smallint},
    {"Bezeichnung", FieldType::String, 50},
    {"SetAktion", FieldType::Smallint},
    {"Aktion", FieldType::Smallint},
    {"AktionInfo", FieldType::String, 1},
    {"Status", FieldType::Smallint},
    {"EMailCode", FieldType::Smallint},
    {"EMail", FieldType::String, 50},
    {"InfoCode", FieldType::Smallint},
    {"Info1MitarbeiterID", FieldType::Integer},
    {"Info2MitarbeiterID", FieldType::Integer},
    {"Info3MitarbeiterID", FieldType::Integer},
    {"Info4MitarbeiterID", FieldType::Integer},
    {"Info5MitarbeiterID", FieldType::Integer},
};

// Run calculation: template lines.
constexpr FieldSpec kAufKalkVorgabeFields[] = {
    {"ID", FieldType::AutoInc},
    {"Position", FieldType::Integer},
    {"Bezeichnung", FieldType::String, 50},
    {"Satz", FieldType::Float},
    {"Zeit", FieldType::Integer},
    {"Menge", FieldType::Float},
    {"Standard", FieldType::Smallint},
};
// Position is the whole key because these rows name no parent template: they form one list for the
// table. This differs from KalkVorgabePos, where VorgabeIDa splits the lines into separate
// templates and each has its own sequence.
constexpr IndexSpec kAufKalkVorgabeIndexes[] = {
    {"PositionIdx", "Position"},
};

// Run calculation: pre-stages of a position.
constexpr FieldSpec kAufKalkVorstufeFields[] = {
    {"ID", FieldType::AutoInc},       {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},  {"Barcode", FieldType::Integer},
    {"Position", FieldType::Integer}, {"Bezeichnung", FieldType::String, 50},
    {"Satz", FieldType::Float},       {"Zeit", FieldType::Integer},
    {"Menge", FieldType::Float},
};
// Pre-stages repeat Bezeichnung, Satz, Zeit and Menge from the template lines and add the document
// position they belong to. Nothing in the row points back to a template line, so a later change to
// the template can't be traced to, or carried over into, rows already stored.
constexpr IndexSpec kAufKalkVorstufeIndexes[] = {
    {"PositionIdx", "BelegGruppeID;BelegID;Barcode;Position"},
};

// Run calculation: print runs of a position.
constexpr FieldSpec kAufKalkAuflageFields[] = {
    {"ID", FieldType::AutoInc},
    {"Position", FieldType::Integer},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"Barcode", FieldType::Integer},
    {"Bezeichnung", FieldType::String, 80},
    {"AdresseID", FieldType::Integer},
    {"Wert", FieldType::Float, 0, false, 1, 4},
    {"Faktor", FieldType::Float, 0, false, 1, 4},
};
// Position stands second in the field array but last in this index. The order of fields in a table
// and the order in a key are independent, and only the latter decides how rows are sorted and
// which searches can narrow.
constexpr IndexSpec kAufKalkAuflageIndexes[] = {
    {"PositionIdx", "BelegGruppeID;BelegID;Barcode;Position"},
};

// The creation name can't be worked out from the table name: KostAvg uses CreateTArbeitsvorgaenge
// and AufKalkVorgabe uses CreateTAufKalkVorgaben. KostAvg and Leistungen share a folder rule, and
// need to, because the key of Leistungen starts with the full key of KostAvg. For example, service
// 3 of operation 2 in cost centre 10 has the key 10, 2, 3, and its parent has 10, 2. If one of
// them moved alone, services could end up beside a different set of operations.
constexpr LayoutSpec kLayouts[] = {
    {"Auftraege", "Auftraege.DB", "CreateTAuftraege", Folder::Client, 14, kAuftraegeFields, false,
     "BelegGruppeID;BelegID;Barcode", kNoIndexes},
    {"AuftragsTypen", "AuftragsTypen.DB", "CreateTAuftragsTypen", Folder::Client, 14,
     kAuftragsTypenFields, true, "IDa", kNoIndexes},
    {"Masse", "Masse.DB", "CreateTMasse", Folder::Client, 14, kMasseFields, true, "IDa",
     kNoIndexes},
    {"AdresseMasse", "AdresseMasse.DB", "CreateTAdresseMasse", Folder::Address, 14,
     kAdresseMasseFields, true, "Code;ID;PosID", kNoIndexes},
    {"AuftragMaterial", "AuftragMaterial.DB", "CreateTAuftragMaterial", Folder::Client, 14,
     kAuftragMaterialFields, true, "ID", kAuftragMaterialIndexes},
    {"Arbeit", "Arbeit.DB", "CreateTArbeit", Folder::Client, 14, kArbeitFields, false, "ID",
     kArbeitIndexes},
    {"Material", "Material.DB", "CreateTMaterial", Folder::Client, 14, kMaterialFields, false, "ID",
     kMaterialIndexes},
    {"Fremdleistung", "Fremdleistung.DB", "CreateTFremdleistung", Folder::Client, 14,
     kFremdleistungFields, false, "ID", kFremdleistungIndexes},
    {"KostAvg", "KostAvg.DB", "CreateTArbeitsvorgaenge", Folder::ZeitGlobalElseData, 14,
     kKostAvgFields, true, "KostenstelleID;ArbeitsvorgangID", kNoIndexes},
    {"Vorkalkulation", "Vorkalkulation.DB", "CreateTVorkalkulation", Folder::Client, 14,
     kVorkalkulationFields, false, "BelegGruppeID;BelegID;Barcode", kNoIndexes},
    {"PProduktion", "PProduktion.DB", "CreateTPProduktion", Folder::Client, 14, kPProduktionFields,
     false, "ID", kPProduktionIndexes},
    {"PMaterial", "PMaterial.DB", "CreateTPMaterial", Folder::Client, 14, kPMaterialFields, false,
     "ID", kPMaterialIndexes},
    {"PFremdleistung", "PFremdleistung.DB", "CreateTPFremdleistung", Folder::Client, 14,
     kPFremdleistungFields, false, "ID", kPFremdleistungIndexes},
    {"Aufschlag", "Aufschlag.DB", "CreateTAufschlag", Folder::Client, 14, kAufschlagFields, true,
     "Druckbogen", kNoIndexes},
    {"Leistungen", "Leistungen.DB", "CreateTLeistungen", Folder::ZeitGlobalElseData, 14,
     kLeistungenFields, true, "KostenstelleID;ArbeitsvorgangID;ID", kNoIndexes},
    {"KalkVorgabe", "KalkVorgabe.DB", "CreateTKalkVorgabe", Folder::Client, 14, kKalkVorgabeFields,
     true, "IDa", kNoIndexes},
    {"KalkVorgabePos", "KalkVorgabePos.DB", "CreateTKalkVorgabePos", Folder::Client, 14,
     kKalkVorgabePosFields, true, "ID", kKalkVorgabePosIndexes},
    {"ZeitMaterial", "ZeitMaterial.DB", "CreateTZeitMaterial", Folder::ZeitGlobalElseClient, 14,
     kZeitMaterialFields, true, "ID", kZeitMaterialIndexes},
    // Opened where the cost centres are (shared with ZeitGlobal, else per data folder), so it is
    // created there too.
    {"ProduktionsStufen", "ProduktionsStufen.DB", "CreateTProduktionsStufen",
     Folder::ZeitGlobalElseData, 14, kProduktionsStufenFields, true, "ID", kNoIndexes},
    {"AufKalkVorgabe", "AufKalkVorgabe.DB", "CreateTAufKalkVorgaben", Folder::Client, 14,
     kAufKalkVorgabeFields, true, "ID", kAufKalkVorgabeIndexes},
    {"AufKalkVorstufe", "AufKalkVorstufe.DB", "CreateTAufKalkVorstufe", Folder::Client, 14,
     kAufKalkVorstufeFields, false, "ID", kAufKalkVorstufeIndexes},
    {"AufKalkAuflage", "AufKalkAuflage.DB", "CreateTAufKalkAuflage", Folder::Client, 14,
     kAufKalkAuflageFields, false, "ID", kAufKalkAuflageIndexes},
};
}  // namespace

// Can be called at any time, even while other static objects are being initialized, because the
// rows are constants fixed at compile time and don't depend on start-up order.
std::span<const LayoutSpec> productionLayouts() {
    // The view follows the order of the rows above, so inserting a row in the middle shifts the
    // index of all later ones. Code that needs a certain table should look for its name rather
    // than count on its place.
    return kLayouts;
}

}  // namespace vx::core::schema
