/*
 * Holds the constant descriptions of the tables for print forms, their text modules, print
 * definitions and the job queue. A print definition reaches its entries through DruckIDa, and an
 * entry names its form through FormularIDa, both as wide as the IDa they refer to. The layout rows
 * collect the field and index arrays, and one function returns those rows as a view.
 */
#include "core/schema/tables/Layouts.h"

namespace vx::core::schema {

namespace {
using db::FieldType;

// Shared by the three tables here that are reached by IDa alone: Formulare, FormularTBS and Druck.
constexpr std::span<const IndexSpec> kPrintFormTablesNoIndexes;

// Print forms: page layout, tab stops, variables and the form text in the print-form language.
constexpr FieldSpec kFormulareFields[] = {
    {"IDa", FieldType::String, 10},
    {"TypID", FieldType::Smallint},
    {"Bezeichnung", FieldType::String, 100},
    {"SchriftArt", FieldType::String, 100},
    {"SchriftGroesse", FieldType::Smallint},
    {"RandOben", FieldType::Float},
    {"RandUnten", FieldType::Float},
    {"RandLinks", FieldType::Float},
    {"RandRechts", FieldType::Float},
    {"Tab", FieldType::Float, 0, false, 1, 20},
    {"TabText", FieldType::String, 20, false, 1, 20},
    {"Integer", FieldType::String, 20, false, 0, 9},
    {"Float", FieldType::String, 20, false, 0, 9},
    {"String", FieldType::String, 20, false, 0, 9},
    {"Date", FieldType::String, 20, false, 0, 9},
    {"AuswahlFeld1", FieldType::String, 25},
    {"AuswahlFeld2", FieldType::String, 25},
    {"Auswahl1", FieldType::String, 200},
    {"Auswahl2", FieldType::String, 200},
    {"PosDruckenBis", FieldType::Float},
    {"FussDruckenAb", FieldType::Float},
    {"PosZusammenhalten", FieldType::Smallint},
    {"AbstandRechts", FieldType::Float},
    {"ZeilenAbstand", FieldType::Float},
    {"Ausrichtung", FieldType::Smallint},
    {"DirectPrint", FieldType::Smallint},
    {"DateiAusgabe", FieldType::Smallint},
    {"TabellenNummer", FieldType::Smallint},
    {"EtikettenVerteilung", FieldType::Smallint},
    {"Formular", FieldType::Memo},
    {"Initialisierung", FieldType::Memo, 240},
    {"Unterbereiche", FieldType::Memo, 240},
    {"Hilfe", FieldType::Memo},
    {"Aktiv", FieldType::Smallint},
    {"MandantID", FieldType::Integer},
};

// Text modules of the print forms.
constexpr FieldSpec kFormularTBSFields[] = {
    {"IDa", FieldType::String, 12},
    {"Bezeichnung", FieldType::String, 100},
    {"Text", FieldType::Memo, 240},
    {"Multilingual", FieldType::Smallint},
};

// Print definitions (named sets of print jobs).
constexpr FieldSpec kDruckFields[] = {
    {"IDa", FieldType::String, 10},
    {"Bezeichnung", FieldType::String, 30},
};

// Entries of a print definition: form, printer, tray and options.
constexpr FieldSpec kDruckPositionenFields[] = {
    {"ID", FieldType::AutoInc},
    {"Position", FieldType::Integer},
    {"DruckIDa", FieldType::String, 10},
    {"Bezeichnung", FieldType::String, 30},
    {"Drucker", FieldType::Smallint},
    {"Schacht", FieldType::Smallint},
    {"Drucktext", FieldType::String, 30, false, 1, 3},
    {"RechnungsKopie", FieldType::Boolean},
    {"Inaktiv", FieldType::Boolean},
    {"AndereAusrichtung", FieldType::Boolean},
    {"FormularIDa", FieldType::String, 10},
    {"OptionIDa", FieldType::String, 1},
};
// Returns the entries of one print definition in Position order. The table's own key is the
// running ID, which would give them in the order they were added, whatever their Position.
constexpr IndexSpec kDruckPositionenIndexes[] = {
    {"DruckIdx", "DruckIDa;Position"},
};

// Print, mail and fax jobs with their state (queue and log).
constexpr FieldSpec kDruckJobFields[] = {
    {"ID", FieldType::AutoInc},
    {"MandantID", FieldType::Integer},
    {"LinkTable", FieldType::Smallint},
    {"LinkID", FieldType::Integer},
    {"LinkIDa", FieldType::String, 16},
    {"LinkGruppeID", FieldType::Smallint},
    {"LinkBarcode", FieldType::Integer},
    {"BenutzerID", FieldType::Integer},
    {"Datum", FieldType::Date},
    {"Zeit", FieldType::Time},
    {"DruckArt", FieldType::Smallint},
    {"FormularID", FieldType::Integer},
    {"FormularIDa", FieldType::String, 10},
    {"Mail", FieldType::Smallint},
    {"MailEreignisID", FieldType::Smallint},
    {"MailEreignisID2", FieldType::Smallint},
    {"Status", FieldType::Smallint},
    {"StatusGruppe", FieldType::Smallint},
    {"ErrorCode", FieldType::Smallint},
    {"AdresseID", FieldType::Integer},
    {"Versuche", FieldType::Smallint},
    {"LetzterVersuch", FieldType::DateTime},
};
// The first four keys start with MandantID and end in ID, so jobs that agree on everything else
// still have a fixed order. LinkIdx narrows from left to right: a search that knows LinkTable and
// LinkID but not LinkIDa can't use LinkGruppeID or LinkBarcode to narrow further. The last index
// has no MandantID and lists the jobs of one Status across all clients.
constexpr IndexSpec kDruckJobIndexes[] = {
    {"LinkIdx", "MandantID;LinkTable;LinkID;LinkIDa;LinkGruppeID;LinkBarcode;ID", "ID"},
    {"MailIdx", "MandantID;Mail;ID", "ID"},
    {"StatusIdx", "MandantID;Status;ID", "ID"},
    {"StatusGruppeIdx", "MandantID;StatusGruppe;ID", "ID"},
    {"KuvertixIdx", "Status;ID"},
};

// None of these tables is placed in Folder::Client. DruckJob sits in Folder::Program, so its
// MandantID column is what tells the jobs of different clients apart. Field arrays must be defined
// above this table because the rows refer to them by name.
constexpr LayoutSpec kPrintFormTablesLayouts[] = {
    {"Formulare", "Formulare.DB", "CreateTFormulare", Folder::Data, 7, kFormulareFields, true,
     "IDa", kPrintFormTablesNoIndexes},
    {"FormularTBS", "FormularTBS.DB", "CreateTFormularTBS", Folder::Program, 7, kFormularTBSFields,
     false, "IDa", kPrintFormTablesNoIndexes},
    {"Druck", "Druck.DB", "CreateTDruck", Folder::Data, 7, kDruckFields, false, "IDa",
     kPrintFormTablesNoIndexes},
    {"DruckPositionen", "DruckPositionen.DB", "CreateTDruckPositionen", Folder::Data, 7,
     kDruckPositionenFields, true, "ID", kDruckPositionenIndexes},
    {"DruckJob", "DruckJob.DB", "CreateTDruckJob", Folder::Program, 7, kDruckJobFields, false, "ID",
     kDruckJobIndexes},
};
}  // namespace

// Declared in Layouts.h, so the name and return type must match there or callers fail to link or
// compile.
std::span<const LayoutSpec> printFormLayouts() {
    // Returns a view and copies nothing; the elements are const, so callers can read the rows but
    // not alter them.
    return kPrintFormTablesLayouts;
}

}  // namespace vx::core::schema
