/*
 * Describes the tables for appointments, birthdays, tasks, processes, the file archive and the
 * knowledge base as constant field and index arrays. The list at the end binds each pair to a
 * file, a folder and a primary key, and calendarLayouts returns it for resolve to work on. Several
 * tables point at records of other tables through the same group of link fields, led by MandantID
 * and LinkTable, and their indexes repeat that group in the same order. Some tables write their
 * own creation and change fields instead of using the audit flag, and the two ways must not be
 * mixed in one table.
 */
#include "core/schema/tables/Layouts.h"

namespace vx::core::schema {

namespace {
using db::FieldType;

// For the tables that are reached through their short text key alone: TerminArten, VorgangTypen
// and DateiGruppen.
constexpr std::span<const IndexSpec> kCalendarTablesNoIndexes;

// Appointments and contacts with employees, addresses and documents.
constexpr FieldSpec kTermineFields[] = {
    {"ID", FieldType::AutoInc},
    {"Datum", FieldType::Date},
    {"Zeit", FieldType::Time},
    {"ZeitBis", FieldType::Time},
    {"TerminKontakt", FieldType::String, 1},
    {"Status", FieldType::String, 1},
    {"Kalenderwoche", FieldType::Boolean},
    {"ArtIDa", FieldType::String, 3},
    {"Notizen", FieldType::Memo, 100},
    {"DruckAB", FieldType::Boolean},
    {"DruckTasche", FieldType::Boolean},
    {"MandantID", FieldType::Integer},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"Barcode", FieldType::Integer},
    {"AdresseID", FieldType::Integer},
    {"AnsprechpartnerID", FieldType::Integer},
    {"BenutzerID", FieldType::Integer},
    {"ErledigtBenutzerID", FieldType::Integer},
    {"Farbe", FieldType::Smallint},
    {"Signal", FieldType::Smallint},
    {"Privat", FieldType::Boolean},
    {"Erinnern", FieldType::Smallint},
    {"ErinnernDatum", FieldType::Date},
    {"ErinnernZeit", FieldType::Time},
    {"Prioritaet", FieldType::Smallint},
    {"MasterID", FieldType::Integer},
};
// With TermineGlobal the table moves to the program folder, so MandantID joins three indexes to
// keep document numbers of different clients apart. With switches 64, StatusIdx becomes
// TerminKontakt;MandantID;Status;Datum;Zeit;ID; with 0 it has no MandantID. A search that passes
// key values by position has to follow the same switch. InfoSetIdx uses ErfasstBenutzerID, which
// is not in the field list above: resolve appends it because the layout sets the audit flag, so
// clearing that flag would leave the index without its field. AdresseIdx runs from the newest
// appointment to the oldest.
constexpr IndexSpec kTermineIndexes[] = {
    {.name = "StatusIdx",
     .fields = "TerminKontakt;Status;Datum;Zeit;ID",
     .fieldsOn = "TerminKontakt;MandantID;Status;Datum;Zeit;ID",
     .fieldsSwitch = TermineGlobal},
    {.name = "BelegIdx",
     .fields = "BelegGruppeID;BelegID;Datum;Zeit",
     .fieldsOn = "MandantID;BelegGruppeID;BelegID;Datum;Zeit",
     .fieldsSwitch = TermineGlobal},
    {.name = "BelegPosIdx",
     .fields = "BelegGruppeID;BelegID;Barcode;Datum;Zeit",
     .fieldsOn = "MandantID;BelegGruppeID;BelegID;Barcode;Datum;Zeit",
     .fieldsSwitch = TermineGlobal},
    {"AdresseIdx", "AdresseID;Datum;Zeit", "Datum;Zeit"},
    {"BenutzerIdx", "TerminKontakt;Status;BenutzerID;Datum;Zeit;ID"},
    {"ErinnernIdx", "BenutzerID;Erinnern;ErinnernDatum;ErinnernZeit;ID"},
    {"DatumIdx", "TerminKontakt;Datum;Zeit;ID"},
    {"InfoGetIdx", "TerminKontakt;BenutzerID;ID", "ID"},
    {"InfoSetIdx", "TerminKontakt;ErfasstBenutzerID;ID", "ID"},
};

// Appointment kinds with colour, signal and print settings.
constexpr FieldSpec kTerminArtenFields[] = {
    {"IDa", FieldType::String, 3},          {"Bezeichnung", FieldType::String, 50},
    {"DruckAB", FieldType::Boolean},        {"DruckTasche", FieldType::Boolean},
    {"Hervorheben", FieldType::Boolean},    {"Statistik", FieldType::Boolean},
    {"FormularIDa", FieldType::String, 10}, {"DruckIDa", FieldType::String, 10},
    {"Farbe", FieldType::Smallint},         {"Signal", FieldType::Smallint},
    {"Erledigen", FieldType::Boolean},
};

// Birthday notices (the birthday list).
constexpr FieldSpec kGeburtstageFields[] = {
    {"ID", FieldType::AutoInc},           {"Code", FieldType::Smallint},
    {"MandantID", FieldType::Integer},    {"MasterID", FieldType::Integer},
    {"Name", FieldType::String, 45},      {"Datum", FieldType::Date},
    {"Bemerkung", FieldType::String, 45}, {"Geschaetzt", FieldType::Smallint},
    {"GebKey1", FieldType::String, 4},    {"GebKey2", FieldType::String, 4},
};
// BuchenIdx finds the notice that belongs to a given record by Code, MandantID and MasterID. It is
// not unique, so code that writes notices has to look for an existing one itself. GebKey1 and
// GebKey2 are stored texts of four characters; nothing in the layout derives them from Datum, so
// they have to be written along with it.
constexpr IndexSpec kGeburtstageIndexes[] = {
    {"BuchenIdx", "Code;MandantID;MasterID"},
    {"NameIdx", "Name"},
    {"GebIdx1", "GebKey1"},
    {"GebIdx2", "GebKey2"},
};

// Tasks, events and follow-ups of employees, with their links to records.
constexpr FieldSpec kAufgabenFields[] = {
    {"ID", FieldType::AutoInc},
    {"Position", FieldType::Integer},
    {"AnzeigePos", FieldType::Integer},
    {"VorAufgabeID", FieldType::Integer},
    {"GruppeID", FieldType::Integer},
    {"GruppePos", FieldType::Integer},
    {"Art", FieldType::Smallint},
    {"System", FieldType::Smallint},
    {"Status", FieldType::Smallint},
    {"StatusGruppe", FieldType::Smallint},
    {"StatusGruppeAW", FieldType::Smallint},
    {"Bezuege", FieldType::Smallint},
    {"BezuegeFertig", FieldType::Smallint},
    {"Update", FieldType::Smallint},
    {"MandantID", FieldType::Integer},
    {"LinkTable", FieldType::Smallint},
    {"LinkID", FieldType::Integer},
    {"LinkIDa", FieldType::String, 16},
    {"LinkGruppeID", FieldType::Smallint},
    {"LinkBarcode", FieldType::Integer},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"Beschreibung", FieldType::Memo, 120},
    {"Deadline", FieldType::Date},
    {"DeadlineIndex", FieldType::DateTime},
    {"Datum", FieldType::Date},
    {"Aktion", FieldType::Smallint},
    {"DauerSoll", FieldType::Integer},
    {"DauerIst", FieldType::Integer},
    {"Berechnen", FieldType::Smallint},
    {"Zeiten", FieldType::Smallint},
    {"Intervall", FieldType::Smallint},
    {"BenutzerID", FieldType::Integer},
    {"BenutzerVID", FieldType::Integer},
    {"StatusDatum", FieldType::DateTime},
    {"ErfasstBenutzerID", FieldType::Integer},
    {"ErfasstDatum", FieldType::DateTime},
    {"GeaendertBenutzerID", FieldType::Integer},
    {"GeaendertDatum", FieldType::DateTime},
};
// LinkIdx, SystemIdx and BerechnenIdx contain the six link fields in one order, with LinkID for
// numeric keys and LinkIDa for text keys. A search for the tasks of one record has to supply all
// six before StatusGruppe can narrow it in LinkIdx. BenutzerIdx and AufgabeIdx differ only in
// StatusGruppe against StatusGruppeAW. The table defines its four creation and change fields
// itself, with DateTime where resolve would add Date, so GeaendertIdx can order changes within one
// day, latest first. The layout therefore keeps the audit flag false; setting it would add the
// four names a second time.
constexpr IndexSpec kAufgabenIndexes[] = {
    {"LinkIdx",
     "MandantID;LinkTable;LinkID;LinkIDa;LinkGruppeID;LinkBarcode;StatusGruppe;DeadlineIndex;"
     "AnzeigePos"},
    {"BenutzerIdx", "BenutzerID;StatusGruppe;DeadlineIndex;Position"},
    {"AufgabeIdx", "BenutzerID;StatusGruppeAW;DeadlineIndex;Position"},
    {"DeadlineIdx", "StatusGruppe;BenutzerID;DeadlineIndex;AnzeigePos"},
    {"VorAufgabeIdx", "VorAufgabeID;ID"},
    {"SystemIdx",
     "System;MandantID;LinkTable;LinkID;LinkIDa;LinkGruppeID;LinkBarcode;StatusGruppe;"
     "DeadlineIndex;AnzeigePos"},
    {"BerechnenIdx",
     "Berechnen;StatusGruppe;MandantID;LinkTable;LinkID;LinkIDa;LinkGruppeID;LinkBarcode"},
    {"VerweisIdx", "MandantID;BelegGruppeID;BelegID;StatusGruppe;DeadlineIndex;ID"},
    {"ArtIdx", "Art;MandantID;StatusGruppe;DeadlineIndex;Position"},
    {"GruppeIdx", "BenutzerID;GruppeID;StatusGruppe;GruppePos"},
    {"ErfasstIdx", "ErfasstBenutzerID;ID", "ID"},
    {"GeaendertIdx", "GeaendertBenutzerID;GeaendertDatum", "GeaendertDatum"},
};

// Dependencies between tasks.
constexpr FieldSpec kAufgabenBezugFields[] = {
    {"AufgabeID", FieldType::Integer},
    {"VorAufgabeID", FieldType::Integer},
    {"ErfasstBenutzerID", FieldType::Integer},
    {"ErfasstDatum", FieldType::DateTime},
};
// The primary key starts with AufgabeID and gives the tasks that one task depends on. This index
// turns the pair round and gives the tasks that depend on it.
constexpr IndexSpec kAufgabenBezugIndexes[] = {
    {"FolgeIdx", "VorAufgabeID;AufgabeID"},
};

// Process types.
constexpr FieldSpec kVorgangTypenFields[] = {
    {"IDa", FieldType::String, 5},
    {"Bezeichnung", FieldType::String, 100},
    {"Beschreibung", FieldType::Memo, 100},
    {"NaechsteNummer", FieldType::Integer},
    {"FormularIDa", FieldType::String, 10},
    {"DruckIDa", FieldType::String, 10},
    {"FarbeHintergrund", FieldType::Integer},
    {"FarbeText", FieldType::Integer},
    {"Aktive", FieldType::Integer},
    {"Sortierung", FieldType::Smallint},
    {"FeldText", FieldType::String, 20},
    {"FeldKennung", FieldType::String, 20},
    {"FeldKennungListe", FieldType::Smallint},
    {"FeldZahl", FieldType::String, 20},
    {"FeldWert", FieldType::String, 30},
    {"FeldWertNachkomma", FieldType::Smallint},
};

// Processes (cases) with their steps.
constexpr FieldSpec kVorgaengeFields[] = {
    {"ID", FieldType::AutoInc},
    {"Position", FieldType::Integer},
    {"VorgangsTypIDa", FieldType::String, 5},
    {"Status", FieldType::Smallint},
    {"Aktion", FieldType::Smallint},
    {"Datum", FieldType::Date},
    {"DatumIndex", FieldType::Date},
    {"AufgabeID", FieldType::Integer},
    {"Nummer", FieldType::Integer},
    {"Beschreibung", FieldType::Memo, 240},
    {"BeschreibungIndex", FieldType::String, 30},
    {"AdresseID", FieldType::Integer},
    {"AnsprechpartnerID", FieldType::Integer},
    {"BelegGruppeID", FieldType::Smallint},
    {"BelegID", FieldType::Integer},
    {"Barcode", FieldType::Integer},
    {"Text", FieldType::String, 40},
    {"KennungIDa", FieldType::String, 5},
    {"Zahl", FieldType::Integer},
    {"Wert", FieldType::Float},
    {"BenutzerID", FieldType::Integer},
    {"ErledigtBenutzerID", FieldType::Integer},
    {"ErledigtDatum", FieldType::DateTime},
    {"ErfasstBenutzerID", FieldType::Integer},
    {"ErfasstDatum", FieldType::DateTime},
    {"GeaendertBenutzerID", FieldType::Integer},
    {"GeaendertDatum", FieldType::DateTime},
};
// The first four indexes share VorgangsTypIDa and Status and differ in the sort field, so one list
// can change its order without changing its selection. ID comes last to separate equal values.
// TypNummerIdx leaves out Status, so a number is found whatever state the process is in.
// Beschreibung is a memo, and the index uses the 30-character field BeschreibungIndex instead;
// whoever changes the description has to update that field too, or the sort order goes stale.
constexpr IndexSpec kVorgaengeIndexes[] = {
    {"DatumIdx", "VorgangsTypIDa;Status;DatumIndex;ID"},
    {"NummerIdx", "VorgangsTypIDa;Status;Nummer;ID"},
    {"BeschreibungIdx", "VorgangsTypIDa;Status;BeschreibungIndex;ID"},
    {"SortierungIdx", "VorgangsTypIDa;Status;Position;ID"},
    {"TypNummerIdx", "VorgangsTypIDa;Nummer;ID"},
    {"AktionIdx", "Status;Aktion;Datum;VorgangsTypIDa;ID"},
    {"StatusIdx", "Status;ID"},
};

// Entries of the file archive.
constexpr FieldSpec kDateiAblageFields[] = {
    {"ID", FieldType::AutoInc},
    {"DateiName", FieldType::String, 100},
    {"DateiErweiterung", FieldType::String, 10},
    {"Verzeichnis", FieldType::Smallint},
    {"Ablage", FieldType::Smallint},
    {"Datum", FieldType::Date},
    {"AblaufDatum", FieldType::Date},
    {"Beschreibung", FieldType::String, 50},
    {"Notizen", FieldType::Memo, 100},
    {"BildAnzeige", FieldType::Smallint},
    {"BildWerbung", FieldType::Smallint},
    {"BildWebShop", FieldType::Smallint},
    {"DateiKlasse", FieldType::Smallint},
    {"GruppeIDa", FieldType::String, 12},
    {"SuchBegriffe", FieldType::String, 100},
    {"MandantID", FieldType::Integer},
    {"LinkTable", FieldType::Smallint},
    {"LinkID", FieldType::Integer},
    {"LinkIDa", FieldType::String, 16},
    {"LinkGruppeID", FieldType::Smallint},
    {"LinkBarcode", FieldType::Integer},
};
// In LinkIdx both Datum and ID are descending: the newest file of a record comes first, and of two
// files with the same date the one with the higher ID. MasterIdx puts BildAnzeige in front of the
// link fields, so it picks the files of a record that have a given display value. DateiIdx is not
// unique, so a name with the same extension may occur more than once. GruppeIDa has the width of
// IDa in DateiGruppen, 12.
constexpr IndexSpec kDateiAblageIndexes[] = {
    {"LinkIdx", "MandantID;LinkTable;LinkID;LinkIDa;LinkGruppeID;LinkBarcode;Datum;ID", "Datum;ID"},
    {"MasterIdx", "BildAnzeige;MandantID;LinkTable;LinkID;LinkIDa;LinkGruppeID;LinkBarcode"},
    {"DateiIdx", "DateiName;DateiErweiterung;ID"},
    {"AblaufIdx", "AblaufDatum;ID"},
    {"GruppeIdx", "GruppeIDa;ID"},
};

// Links of archived files to records.
constexpr FieldSpec kDateiLinkFields[] = {
    {"ID", FieldType::Integer},          {"MandantID", FieldType::Integer},
    {"LinkTable", FieldType::Smallint},  {"LinkID", FieldType::Integer},
    {"LinkIDa", FieldType::String, 16},  {"LinkGruppeID", FieldType::Smallint},
    {"LinkBarcode", FieldType::Integer}, {"Position", FieldType::Integer},
    {"Anzeige", FieldType::Smallint},    {"ErfasstBenutzerID", FieldType::Integer},
    {"ErfasstDatum", FieldType::Date},
};
// ID is a plain Integer that repeats: the primary key adds the six link fields to it, so one file
// can be linked to many records but only once to each. LinkIdx returns the links of a record from
// the highest Position down, while MasterIdx sorts the same links by Anzeige.
constexpr IndexSpec kDateiLinkIndexes[] = {
    {"LinkIdx", "MandantID;LinkTable;LinkID;LinkIDa;LinkGruppeID;LinkBarcode;Position", "Position"},
    {"MasterIdx", "MandantID;LinkTable;LinkID;LinkIDa;LinkGruppeID;LinkBarcode;Anzeige"},
};

// Groups of the file archive with expiry and storage settings.
constexpr FieldSpec kDateiGruppenFields[] = {
    {"IDa", FieldType::String, 12},
    {"Bezeichnung", FieldType::String, 50},
    {"DateiErweiterung", FieldType::String, 100},
    {"AblaufTage", FieldType::Smallint},
    {"AblaufTrigger", FieldType::Smallint},
    {"Parameter", FieldType::String, 100},
    {"Verwendung", FieldType::Memo, 100},
    {"Beschreibung", FieldType::String, 50},
    {"Ablage", FieldType::Smallint},
    {"BildAnzeige", FieldType::Smallint},
    {"BildWerbung", FieldType::Smallint},
    {"BildWebShop", FieldType::Smallint},
    {"DateiKlasse", FieldType::Smallint},
};

// Knowledge-base entries.
constexpr FieldSpec kKnowledgeBaseFields[] = {
    {"ID", FieldType::AutoInc},
    {"SuchCode", FieldType::String, 16},
    {"QuelleIDa", FieldType::String, 10},
    {"Ausgabe", FieldType::String, 10},
    {"Seite", FieldType::Smallint},
    {"Archiv", FieldType::Smallint},
    {"Abgeheftet", FieldType::Smallint},
    {"Headline", FieldType::String, 60},
    {"Beschreibung", FieldType::Memo, 240},
    {"Schlagworte", FieldType::String, 200},
};
// Ausgabe is a text field, so QuelleIdx compares issues as text: "10" comes before "9". Seite is a
// number and sorts as one within an issue.
constexpr IndexSpec kKnowledgeBaseIndexes[] = {
    {"SuchCodeIdx", "SuchCode;Headline"},
    {"QuelleIdx", "QuelleIDa;Ausgabe;Seite;ID"},
};

// Word search index of the knowledge base.
constexpr FieldSpec kKnowledgeBaseIndexFields[] = {
    {"ID", FieldType::Integer},
    {"LfdNr", FieldType::Smallint},
    {"Suchtext", FieldType::String, 20},
};
// An entry has one row for each LfdNr, and the index leads from a word to the entries that contain
// it. Suchtext holds 20 characters, so a longer word has to be shortened in the same way when it
// is stored and when it is searched.
constexpr IndexSpec kKnowledgeBaseIndexIndexes[] = {
    {"SuchtextIdx", "Suchtext;ID"},
};

// Termine and TerminArten use the same folder choice, so the kinds lie beside the appointments
// that name them; change both or neither. Geburtstage, Aufgaben, DateiAblage and DateiLink lie in
// the program folder and carry MandantID to tell clients apart, whereas Vorgaenge lies in the
// client folder and has no such field. Moving a table between these folders therefore affects its
// fields and indexes as well. The creation action cannot be built from the table name:
// KnowledgeBaseIndex uses CreateTKBIndex.
constexpr LayoutSpec kCalendarTablesLayouts[] = {
    {"Termine", "Termine.DB", "CreateTTermine", Folder::TermineGlobalElseClient, 10, kTermineFields,
     true, "ID", kTermineIndexes},
    {"TerminArten", "TerminArten.DB", "CreateTTerminArten", Folder::TermineGlobalElseClient, 10,
     kTerminArtenFields, true, "IDa", kCalendarTablesNoIndexes},
    {"Geburtstage", "Geburtstage.DB", "CreateTGeburtstage", Folder::Program, 10, kGeburtstageFields,
     false, "ID", kGeburtstageIndexes},
    {"Aufgaben", "Aufgaben.DB", "CreateTAufgaben", Folder::Program, 10, kAufgabenFields, false,
     "ID", kAufgabenIndexes},
    {"AufgabenBezug", "AufgabenBezug.DB", "CreateTAufgabenBezug", Folder::Program, 10,
     kAufgabenBezugFields, false, "AufgabeID;VorAufgabeID", kAufgabenBezugIndexes},
    {"VorgangTypen", "VorgangTypen.DB", "CreateTVorgangTypen", Folder::Client, 10,
     kVorgangTypenFields, true, "IDa", kCalendarTablesNoIndexes},
    {"Vorgaenge", "Vorgaenge.DB", "CreateTVorgaenge", Folder::Client, 10, kVorgaengeFields, false,
     "ID", kVorgaengeIndexes},
    {"DateiAblage", "DateiAblage.DB", "CreateTDateiAblage", Folder::Program, 10, kDateiAblageFields,
     true, "ID", kDateiAblageIndexes},
    {"DateiLink", "DateiLink.DB", "CreateTDateiLink", Folder::Program, 10, kDateiLinkFields, false,
     "ID;MandantID;LinkTable;LinkID;LinkIDa;LinkGruppeID;LinkBarcode", kDateiLinkIndexes},
    {"DateiGruppen", "DateiGruppen.DB", "CreateTDateiGruppen", Folder::Program, 10,
     kDateiGruppenFields, true, "IDa", kCalendarTablesNoIndexes},
    {"KnowledgeBase", "KnowledgeBase.DB", "CreateTKnowledgeBase", Folder::Program, 10,
     kKnowledgeBaseFields, true, "ID", kKnowledgeBaseIndexes},
    {"KnowledgeBaseIndex", "KnowledgeBaseIndex.DB", "CreateTKBIndex", Folder::Program, 10,
     kKnowledgeBaseIndexFields, false, "ID;LfdNr", kKnowledgeBaseIndexIndexes},
};
}  // namespace

// Returns a view of constant data, valid for the whole run. The entries still hold both field
// lists of the Termine indexes; resolve picks one.
std::span<const LayoutSpec> calendarLayouts() {
    return kCalendarTablesLayouts;
}

}  // namespace vx::core::schema
