/*
 * Describes the tables for recorded time, working time and its models as constant data. A table
 * has a field array and, where it has secondary indexes, an index array; a row of
 * kWorktimeTablesLayouts ties them to the file name, creating action, folder class, owner number
 * and primary key. worktimeLayouts() hands out these rows as a span, and resolve() turns a row
 * into a table definition for a given set of switches. Field order counts, because the catalogue
 * tests require the primary key to consist of the leading fields in table order.
 */
#include "core/schema/tables/Layouts.h"

namespace vx::core::schema {

namespace {
using db::FieldType;

// Shared by the four tables that have a primary key but no secondary index. C++ has no arrays of
// length zero, so a default-constructed span stands in for the index array.
constexpr std::span<const IndexSpec> kWorktimeTablesNoIndexes;

// Time-recording entries of employees on orders and positions.
constexpr FieldSpec kZeiterfassungFields[] = {
    {"BenutzerID", FieldType::Integer, 0, true},
    {"DatumVon", FieldType::Date},
    {"ZeitVon", FieldType::Time},
    {"ZeitBis", FieldType::Time},
    {"Status", FieldType::Smallint},
    {"MandantID", FieldType::Integer},
    {"BelegGruppeID", FieldType::Integer},
    {"BelegID", FieldType::Integer},
    {"BelegPosID", FieldType::Integer},
    {"Barcode", FieldType::Integer},
    {"KostenstelleID", FieldType::Smallint},
    {"ArbeitsvorgangID", FieldType::Smallint},
};
// With ZeitGlobal on, the file lies in the program folder and serves several clients, so the first
// two indexes switch to fieldsOn, which puts MandantID in front. With it off, the file lies in the
// client's own folder and the shorter list in fields is enough. The two lists must otherwise stay
// the same, or the sort order would depend on the switch in more than the client.
constexpr IndexSpec kZeiterfassungIndexes[] = {
    {.name = "BelegIdx",
     .fields = "BelegGruppeID;BelegID;Barcode;DatumVon;ZeitVon",
     .fieldsOn = "MandantID;BelegGruppeID;BelegID;Barcode;DatumVon;ZeitVon",
     .fieldsSwitch = ZeitGlobal},
    {.name = "NachkalkIdx",
     .fields = "BelegGruppeID;BelegID;Barcode;KostenstelleID;ArbeitsvorgangID;DatumVon;ZeitVon",
     .fieldsOn =
         "MandantID;BelegGruppeID;BelegID;Barcode;KostenstelleID;ArbeitsvorgangID;DatumVon;ZeitVon",
     .fieldsSwitch = ZeitGlobal},
    {"KostenstelleIdx", "KostenstelleID;DatumVon;ZeitVon"},
    {"FehldatenIdx", "ZeitBis;BenutzerID;DatumVon;ZeitVon"},
    {"DatumIdx", "DatumVon;ZeitVon;BenutzerID"},
};

// Working-time records of employees.
constexpr FieldSpec kArbeitszeitenFields[] = {
    {"BenutzerID", FieldType::Integer},   {"Datum", FieldType::Date},
    {"MeldeArt", FieldType::String, 1},   {"ZeitVon", FieldType::Integer},
    {"ZeitBis", FieldType::Integer},      {"MeldeCodeIDa", FieldType::String, 2},
    {"Herkunft", FieldType::Smallint},    {"Status", FieldType::Smallint},
    {"GleitZeit", FieldType::Integer},    {"UeberStunden", FieldType::Integer},
    {"Urlaub", FieldType::Float},         {"UrlaubVorjahr", FieldType::Float},
    {"UrlaubGenommen", FieldType::Float}, {"GeaendertBenutzerID", FieldType::Integer},
    {"GeaendertDatum", FieldType::Date},
};
// BenutzerIdx has the same fields as the primary key, but its third value names the descending
// ones: employees ascend while date, kind and start time run backwards, so an employee's latest
// record comes first.
constexpr IndexSpec kArbeitszeitenIndexes[] = {
    {"BenutzerIdx", "BenutzerID;Datum;MeldeArt;ZeitVon", "Datum;MeldeArt;ZeitVon"},
    {"StatusIdx", "Status;BenutzerID;Datum;ZeitVon"},
    {"DatumIdx", "Datum;BenutzerID;MeldeArt;ZeitVon"},
};

// Working-time settings of an employee from a date.
constexpr FieldSpec kBenutzerAZFields[] = {
    {"BenutzerID", FieldType::Integer},
    {"DatumAb", FieldType::Date},
    {"Verdienst", FieldType::Float},
    {"StundenWert", FieldType::Float},
    {"JahresUrlaub", FieldType::Smallint},
    {"ZeitenIDa", FieldType::String, 10},
    {"ZuschlagIDa", FieldType::String, 10},
    {"GrenzenIDa", FieldType::String, 10},
    {"UeberstundenInGleitzeit", FieldType::Boolean},
};
// BenutzerIdx repeats the primary key with DatumAb descending, which puts an employee's newest
// settings first. The other three lead with a model code, so the employees using a given model
// stand together.
constexpr IndexSpec kBenutzerAZIndexes[] = {
    {"BenutzerIdx", "BenutzerID;DatumAb", "DatumAb"},
    {"ZeitenIdx", "ZeitenIDa;BenutzerID;DatumAb"},
    {"ZuschlagIdx", "ZuschlagIDa;BenutzerID;DatumAb"},
    {"GrenzenIdx", "GrenzenIDa;BenutzerID;DatumAb"},
};

// Working-time surcharge models.
constexpr FieldSpec kAZZuschlagFields[] = {
    {"IDa", FieldType::String, 10},
    {"Bezeichnung", FieldType::String, 50},
    {"ZeitBis", FieldType::Smallint, 0, false, 1, 3},
    {"ZeitAb", FieldType::Smallint, 0, false, 1, 3},
    {"Zuschlag", FieldType::Float, 0, false, 1, 3},
};

// Working-time models (target hours and flexitime per weekday).
constexpr FieldSpec kAZZeitenFields[] = {
    {"IDa", FieldType::String, 10},
    {"Bezeichnung", FieldType::String, 50},
    {"SollStunden", FieldType::Smallint, 0, false, 1, 7},
    {"GleitZeitVon", FieldType::Smallint, 0, false, 1, 7},
    {"GleitZeitBis", FieldType::Smallint, 0, false, 1, 7},
    {"KernZeitVon", FieldType::Smallint, 0, false, 1, 7},
    {"KernZeitBis", FieldType::Smallint, 0, false, 1, 7},
    {"Pause1Von", FieldType::Smallint, 0, false, 1, 7},
    {"Pause1Bis", FieldType::Smallint, 0, false, 1, 7},
    {"Pause1Bezahlt", FieldType::Boolean},
    {"Pause2Von", FieldType::Smallint, 0, false, 1, 7},
    {"Pause2Bis", FieldType::Smallint, 0, false, 1, 7},
    {"Pause2Bezahlt", FieldType::Boolean},
    {"HalberTag", FieldType::Smallint},
};

// Working-time limits.
constexpr FieldSpec kAZGrenzenFields[] = {
    {"IDa", FieldType::String, 10},        {"Bezeichnung", FieldType::String, 50},
    {"Verarbeitung", FieldType::Smallint}, {"GrenzeUnten", FieldType::Smallint},
    {"GrenzeOben", FieldType::Smallint},   {"VerwertungsEinheit", FieldType::Smallint},
};

// Report codes of working time (for example public holidays).
constexpr FieldSpec kAZMeldeCodeFields[] = {
    {"IDa", FieldType::String, 2},        {"Bezeichnung", FieldType::String, 50},
    {"Verrechnung", FieldType::Smallint}, {"Loeschbar", FieldType::Boolean},
    {"Allgemein", FieldType::Boolean},    {"Farbe", FieldType::Integer},
    {"TextWeiss", FieldType::Boolean},
};

// Working-time rounding rules from a date.
constexpr FieldSpec kAZRundungFields[] = {
    {"DatumAb", FieldType::Date},           {"ZeitVonArt", FieldType::Smallint},
    {"ZeitVonWertIG", FieldType::Smallint}, {"ZeitVonWertAG", FieldType::Smallint},
    {"ZeitBisArt", FieldType::Smallint},    {"ZeitBisWertIG", FieldType::Smallint},
    {"ZeitBisWertAG", FieldType::Smallint}, {"PauseVonArt", FieldType::Smallint},
    {"PauseVonWert", FieldType::Smallint},  {"PauseBisArt", FieldType::Smallint},
    {"PauseBisWert", FieldType::Smallint},  {"RundenAnfang", FieldType::Smallint},
    {"RundenEnde", FieldType::Smallint},
};
// Same field as the primary key, but descending. With rules from 1 January and 1 July, the index
// yields July first, then January; for a day in March the first rule not later than that day is
// January's.
constexpr IndexSpec kAZRundungIndexes[] = {
    {"DatumIdx", "DatumAb", "DatumAb"},
};

// The order of the rows is checked by the catalogue test, so a new table has to be entered there
// at the same place. Zeiterfassung alone changes folder with a switch. Arbeitszeiten passes false
// after its fields and lists its own GeaendertBenutzerID and GeaendertDatum.
constexpr LayoutSpec kWorktimeTablesLayouts[] = {
    {"Zeiterfassung", "Zeiterfassung.DB", "CreateTZeiterfassung", Folder::ZeitGlobalElseClient, 12,
     kZeiterfassungFields, false, "BenutzerID;DatumVon;ZeitVon", kZeiterfassungIndexes},
    {"Arbeitszeiten", "Arbeitszeiten.DB", "CreateTArbeitszeiten", Folder::Program, 12,
     kArbeitszeitenFields, false, "BenutzerID;Datum;MeldeArt;ZeitVon", kArbeitszeitenIndexes},
    {"BenutzerAZ", "BenutzerAZ.DB", "CreateTBenutzerAZ", Folder::Program, 12, kBenutzerAZFields,
     true, "BenutzerID;DatumAb", kBenutzerAZIndexes},
    {"AZZuschlag", "AZZuschlag.DB", "CreateTAZZuschlag", Folder::Program, 12, kAZZuschlagFields,
     true, "IDa", kWorktimeTablesNoIndexes},
    {"AZZeiten", "AZZeiten.DB", "CreateTAZZeiten", Folder::Program, 12, kAZZeitenFields, true,
     "IDa", kWorktimeTablesNoIndexes},
    {"AZGrenzen", "AZGrenzen.DB", "CreateTAZGrenzen", Folder::Program, 12, kAZGrenzenFields, true,
     "IDa", kWorktimeTablesNoIndexes},
    {"AZMeldeCode", "AZMeldeCode.DB", "CreateTAZMeldeCode", Folder::Program, 12, kAZMeldeCodeFields,
     true, "IDa", kWorktimeTablesNoIndexes},
    {"AZRundung", "AZRundung.DB", "CreateTAZRundung", Folder::Program, 12, kAZRundungFields, true,
     "DatumAb", kAZRundungIndexes},
};
}  // namespace

// The array has static storage duration, so the span and pointers to single rows stay valid for
// the whole run of the program.
std::span<const LayoutSpec> worktimeLayouts() {
    return kWorktimeTablesLayouts;
}

}  // namespace vx::core::schema
