/*
 * Checks the layouts of the master data, address, article and document tables in detail: numbers
 * of fields and indexes, indexes and widths that depend on switches, keys, sort directions,
 * positions and required fields. The tests ask table() for a resolved definition under a chosen
 * set of switches and compare it with a list of cases. Small tables are compared field by field
 * through expectFields(), long ones by count and by chosen positions. Definitions are built anew
 * for each call, so the tests share no state that they change.
 */
#include "core/schema/Catalogue.h"

#include <gtest/gtest.h>

using namespace vx::core::schema;
using vx::db::FieldType;

namespace {

// Seven bits, one per switch. The tests remove single switches from this set to show that the rest
// do not bring an index into being.
constexpr SwitchSet kCoreLayoutSwitches = 127;

// Resolves a table for the given switches, with none on by default. The fixed employee number 1
// matters for the table kept per employee, which becomes User1Mark here. An unknown name throws
// and fails the calling test.
vx::db::TableDef table(const char* name, SwitchSet switches = 0) {
    const CatalogueEntry* e = Catalogue::instance().byTable(QString::fromUtf8(name));
    if (!e)
        throw std::runtime_error(std::string("no table ") + name);
    return e->definition(switches, 1);
}

// Keeps the order of the definition, so that comparing the lists also checks the sequence of the
// indexes.
QStringList indexNames(const vx::db::TableDef& def) {
    QStringList out;
    for (const auto& ix : def.indexes)
        out << ix.name;
    return out;
}

// The defaults allow short rows: {"ID", T::Integer} stands for size 0 and not required, which fits
// the types that have no width.
struct Field {
    const char* name;
    FieldType type;
    int size = 0;
    bool required = false;
};

// Compares a whole table, resolved with no switch on, in order. It returns void because ASSERT
// needs that, and a failed ASSERT leaves this helper alone: the calling test goes on with its next
// table.
void expectFields(const char* name, const std::vector<Field>& expected) {
    const auto def = table(name);
    // Guards the loop, which uses positions of the expected list to index the definition's fields.
    ASSERT_EQ(def.fields.size(), expected.size()) << name;
    for (size_t i = 0; i < expected.size(); ++i) {
        const auto& f = def.fields[i];
        EXPECT_EQ(f.name, expected[i].name) << name << " #" << i;
        EXPECT_EQ(f.type, expected[i].type) << name << "." << expected[i].name;
        EXPECT_EQ(f.size, expected[i].size) << name << "." << expected[i].name;
        EXPECT_EQ(f.required, expected[i].required) << name << "." << expected[i].name;
    }
}

}  // namespace

// Fields with runs and audit fields expanded, and the secondary indexes as defined (every switch
// on but MultiLager).
TEST(CoreLayouts, FieldAndIndexCounts) {
    struct Case {
        const char* table;
        int fields;
        int indexes;
    };
    // The field counts include the expanded runs and the audit fields. EingabeListen, for example,
    // has 5 fields of its own and 4 audit fields, which gives 9. A count alone does not notice two
    // fields that are swapped; the tests on positions and small tables below do.
    const Case cases[] = {
        {"Benutzer", 194, 2},  // 193 and the password hash
        {"Mandanten", 206, 1},
        {"MandantBanken", 14, 0},
        {"MandantNummern", 20, 1},
        {"EingabeListen", 9, 2},
        {"ExtraFelder", 13, 2},
        {"Sprachen", 10, 0},
        {"Anreden", 9, 0},
        {"Waehrungen", 10, 0},
        {"Zahlungsbedingungen", 20, 1},
        {"Lieferbedingungen", 8, 0},
        {"Laender", 14, 3},
        {"MwStSaetze", 27, 0},
        {"Textbausteine", 10, 0},
        {"SuchCode", 7, 0},
        {"Projekte", 15, 3},
        {"Kostenstellen", 15, 0},
        {"Warengruppen", 23, 0},
        {"Preiseinheiten", 8, 0},
        {"Adressen", 126, 9},
        {"Ansprechpartner", 31, 3},
        {"Zusatzadressen", 21, 1},
        {"Bankverbindungen", 15, 1},
        {"Rabatte", 15, 4},
        {"Stichworte", 7, 1},
        {"AdresseStichworte", 6, 1},
        {"AdresseInfos", 22, 1},
        {"AdressenIndex", 3, 1},
        {"TelefonIndex", 6, 1},
        {"Mark", 7, 4},
        {"Verteiler", 6, 0},
        {"VerteilerAdressen", 7, 2},
        {"BelegVerteiler", 9, 2},
        {"BelegVerteilerPos", 6, 1},
        {"BelegVerteilerPosM", 7, 1},
        {"Artikel", 133, 8},
        {"ArtikelSprachen", 9, 0},
        {"ArtikelWaehrungen", 6, 0},
        {"ArtikelCode", 7, 1},
        {"ArtikelCodeWerte", 4, 0},
        {"ArtikelGehoertZu", 7, 1},
        {"Baugruppen", 18, 2},
        {"ArtikelLose", 29, 6},
        {"ArtikelIndex", 3, 1},
        {"ArtikelUmsatz", 53, 3},
        {"Preisfindung", 44, 0},
        {"ArtikelLieferanten", 31, 4},
        {"ArtikelNummer", 18, 1},
        {"PreisRundung", 4, 0},
        {"Belege", 127, 13},
        {"BelegPositionen", 97, 14},
        {"BelegAdressen", 21, 1},
        {"BelegZusatz", 16, 1},
        {"Vorgaben", 7, 0},
    };
    for (const Case& c : cases) {
        // MultiLager stays off so that LagerOrtIdx is among the 8 indexes of Artikel; with it on,
        // that index is left out.
        const auto def = table(c.table, kCoreLayoutSwitches & ~MultiLager);
        EXPECT_EQ(int(def.fields.size()), c.fields) << c.table;
        EXPECT_EQ(int(def.indexes.size()), c.indexes) << c.table;
    }
}

TEST(CoreLayouts, SwitchDependentIndexes) {
    struct Case {
        const char* table;
        const char* index;
        SwitchSet switches;
        bool present;
    };
    // LagerOrtIdx needs Lager on and MultiLager off, hence four cases for it. In BelegPositionen,
    // StatusIdx needs Objekte, and AuftragsTypIdx needs both Objekte and AufTypen, so either
    // switch alone leaves it out. In Belege the index of the same name depends on AufTypen; the
    // cases with the rest of the switches on show that nothing else enables it.
    const Case cases[] = {
        {"Adressen", "GruppeIdx", 0, false},
        {"Adressen", "GruppeIdx", EKVerband, true},
        {"Artikel", "LagerOrtIdx", 0, false},
        {"Artikel", "LagerOrtIdx", Lager, true},
        {"Artikel", "LagerOrtIdx", Lager | MultiLager, false},
        {"Artikel", "LagerOrtIdx", MultiLager, false},
        {"Belege", "EKVBIDIdx", kCoreLayoutSwitches & ~EKVerband, false},
        {"Belege", "EKVBIDIdx", EKVerband, true},
        {"Belege", "AuftragsTypIdx", kCoreLayoutSwitches & ~AufTypen, false},
        {"Belege", "AuftragsTypIdx", AufTypen, true},
        {"BelegPositionen", "StatusIdx", AufTypen, false},
        {"BelegPositionen", "AuftragsTypIdx", AufTypen, false},
        {"BelegPositionen", "StatusIdx", Objekte, true},
        {"BelegPositionen", "AuftragsTypIdx", Objekte, false},
        {"BelegPositionen", "AuftragsTypIdx", Objekte | AufTypen, true},
    };
    for (const Case& c : cases) {
        const auto def = table(c.table, c.switches);
        // index() gives a null pointer for an index that is not there, so the comparison turns the
        // lookup into a yes or no that can be set against the expected value.
        EXPECT_EQ(def.index(c.index) != nullptr, c.present)
            << c.table << "." << c.index << " switches " << c.switches;
    }
    // The order of the layout holds when a conditional index is left out.
    EXPECT_EQ(indexNames(table("Adressen", EKVerband)),
              (QStringList{"IDIdx", "MatchCodeIdx", "NameIdx", "OrtIdx", "LandPlzIdx",
                           "DebitorenIdx", "KreditorenIdx", "DoppeltIdx", "GruppeIdx"}));
    // 11 names, against 13 in the count above: without switches EKVBIDIdx and AuftragsTypIdx are
    // missing, and the others keep their order.
    EXPECT_EQ(indexNames(table("Belege", 0)),
              (QStringList{"AdresseIdx", "MatchCodeIdx", "DatumIdx", "DebKredIdx", "BearbeitungIdx",
                           "ProjektIdx", "StatusIdx", "UebernahmeIdx", "AdresseBelegeIdx",
                           "VertragIdx", "ExportIdx"}));
}

TEST(CoreLayouts, SwitchChosenWidthAndFixedWidths) {
    struct Case {
        const char* table;
        const char* field;
        SwitchSet switches;
        int size;
    };
    // AufTypen widens Beschriftung in BelegPositionen from 25 to 50, and the second case shows
    // that the other switches together do not. The field of the same name in Artikel stays at 25
    // even then. Postfach also differs by table, 14 in Adressen and 12 in Mandanten, so a width
    // must not be carried over from a field with the same name.
    const Case cases[] = {
        {"BelegPositionen", "Beschriftung", 0, 25},
        {"BelegPositionen", "Beschriftung", kCoreLayoutSwitches & ~AufTypen, 25},
        {"BelegPositionen", "Beschriftung", AufTypen, 50},
        {"Artikel", "Beschriftung", AufTypen, 25},
        {"Belege", "Betreff", 0, 60},
        {"Adressen", "Postfach", 0, 14},
        {"Mandanten", "Postfach", 0, 12},
        {"Benutzer", "Name", 0, 44},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table(c.table, c.switches).field(c.field)->size, c.size)
            << c.table << "." << c.field;
}

TEST(CoreLayouts, KeysAndDescendingFields) {
    struct Case {
        const char* table;
        const char* index;  // empty: the primary key
        QStringList fields;
        QStringList descending;
    };
    // ExtraFelder shows why order counts: ChangeCount leads the primary key but comes last, and
    // descending, in ChangeIdx, so the latest change of a linked record comes first there. The
    // descending list names just the fields that run backwards; in AdresseBelegeIdx, AdresseID and
    // Typ still ascend.
    const Case cases[] = {
        {"EingabeListen", "", {"Kennung", "ID", "IDa"}, {}},
        {"ExtraFelder",
         "",
         {"ChangeCount", "MandantID", "LinkTable", "LinkID", "LinkIDa", "LinkGruppeID",
          "LinkBarcode", "IDa"},
         {}},
        {"ExtraFelder",
         "ChangeIdx",
         {"MandantID", "LinkTable", "LinkID", "LinkIDa", "LinkGruppeID", "LinkBarcode", "IDa",
          "ChangeCount"},
         {"ChangeCount"}},
        {"MandantNummern", "AnzeigeIdx", {"MandantID", "Code", "AbDatum"}, {"AbDatum"}},
        {"ArtikelUmsatz",
         "AnzeigeIdx",
         {"MandantID", "ArtikelIDa", "Jahr", "Monat"},
         {"Jahr", "Monat"}},
        {"Belege",
         "AdresseBelegeIdx",
         {"AdresseID", "Typ", "Belegdatum", "GruppeID", "ID"},
         {"Belegdatum", "GruppeID", "ID"}},
        {"BelegPositionen", "", {"BelegGruppeID", "BelegID", "ID", "ID2"}, {}},
        {"BelegPositionen",
         "FibuIdx",
         {"BelegGruppeID", "BelegID", "FiBuKontoEx", "MwStSatzID"},
         {}},
        {"Mark", "LandPlzIdx", {"LandIDa", "Plz", "MatchCode", "AdresseID"}, {}},
        {"Rabatte", "WarengruppeRabattIdx", {"WarengruppeIDa", "Rabatt", "AdressID"}, {"Rabatt"}},
        {"PreisRundung", "", {"PreisBis"}, {}},
    };
    for (const Case& c : cases) {
        const auto def = table(c.table, kCoreLayoutSwitches);
        // Tests the first character, which is the terminating zero for an empty string. Such a
        // case means the primary key, which has no index object to look up, so the loop moves on
        // before the checks below.
        if (!*c.index) {
            EXPECT_EQ(def.primaryKey, c.fields) << c.table;
            continue;
        }
        const auto* ix = def.index(c.index);
        // Must stop the test if the index is missing, since the lines below dereference ix.
        ASSERT_NE(ix, nullptr) << c.table << "." << c.index;
        EXPECT_EQ(ix->fields, c.fields) << c.table << "." << c.index;
        EXPECT_EQ(ix->descending, c.descending) << c.table << "." << c.index;
        // The secondary indexes checked here allow duplicates and ignore case: two rows with the
        // same key values are accepted, and upper and lower case sort together.
        EXPECT_FALSE(ix->unique) << c.table << "." << c.index;
        EXPECT_TRUE(ix->caseInsensitive) << c.table << "." << c.index;
    }
}

TEST(CoreLayouts, FieldsOfSmallTablesOneByOne) {
    using T = FieldType;
    expectFields("EingabeListen", {{"Kennung", T::Integer, 0, true},
                                   {"ID", T::Integer},
                                   {"IDa", T::String, 10},
                                   {"Bezeichnung", T::String, 50, true},
                                   {"Permanent", T::Boolean},
                                   {"ErfasstBenutzerID", T::Integer},
                                   {"ErfasstDatum", T::Date},
                                   {"GeaendertBenutzerID", T::Integer},
                                   {"GeaendertDatum", T::Date}});
    // The audit dates are DateTime here, while the other tables in this test that have them use
    // Date.
    expectFields("ExtraFelder", {{"ChangeCount", T::Smallint},
                                 {"MandantID", T::Integer},
                                 {"LinkTable", T::Smallint},
                                 {"LinkID", T::Integer},
                                 {"LinkIDa", T::String, 16},
                                 {"LinkGruppeID", T::Smallint},
                                 {"LinkBarcode", T::Integer},
                                 {"IDa", T::String, 25},
                                 {"Inhalt", T::String, 120},
                                 {"ErfasstBenutzerID", T::Integer},
                                 {"ErfasstDatum", T::DateTime},
                                 {"GeaendertBenutzerID", T::Integer},
                                 {"GeaendertDatum", T::DateTime}});
    // Stands for the layout shared by the three search-code files, reached here through one of the
    // special files; SuchCode has the same 7 fields in the count above.
    expectFields("KnowledgeBaseSuchCode", {{"HauptCodeIDa", T::String, 15},
                                           {"CodeIDa", T::String, 16},
                                           {"Bezeichnung", T::String, 40},
                                           {"ErfasstBenutzerID", T::Integer},
                                           {"ErfasstDatum", T::Date},
                                           {"GeaendertBenutzerID", T::Integer},
                                           {"GeaendertDatum", T::Date}});
    expectFields("Kostenstellen", {{"ID", T::Smallint, 0, true},
                                   {"Bezeichnung", T::String, 30},
                                   {"Notizen", T::Memo, 100},
                                   {"Satz", T::Float},
                                   {"StundensatzErhoehend", T::Boolean},
                                   {"ProduktionsStufe", T::Smallint},
                                   {"Art", T::Smallint},
                                   {"MaschinenTypIDa", T::String, 5},
                                   {"Gruppe", T::Smallint},
                                   {"OhneAuftrag", T::Boolean},
                                   {"MandantID", T::Integer},
                                   {"ErfasstBenutzerID", T::Integer},
                                   {"ErfasstDatum", T::Date},
                                   {"GeaendertBenutzerID", T::Integer},
                                   {"GeaendertDatum", T::Date}});
    // The counting ID comes first, the one place where the catalogue tests allow an AutoInc field.
    // There are no audit fields.
    expectFields("VerteilerAdressen", {{"ID", T::AutoInc},
                                       {"Position", T::Integer},
                                       {"VerteilerIDa", T::String, 16, true},
                                       {"AdresseID", T::Integer},
                                       {"AnsprechpartnerID", T::Integer},
                                       {"Bezeichnung", T::String, 40},
                                       {"KontaktForm", T::Smallint}});
    expectFields("BelegVerteilerPos", {{"BelegGruppeID", T::Integer},
                                       {"BelegID", T::Integer},
                                       {"Barcode", T::Integer},
                                       {"BelegPosID", T::Integer},
                                       {"Bezeichnung", T::Memo, 240},
                                       {"Drucken", T::Smallint}});
    // Here the 4 fields are the whole table, without audit fields, and the key PreisBis is itself
    // a Float.
    expectFields("PreisRundung", {{"PreisBis", T::Float},
                                  {"Teiler", T::Float},
                                  {"RestRundenAuf", T::Float},
                                  {"MaximalAbrungen", T::Float}});
    expectFields("Vorgaben", {{"Beschriftung", T::String, 16},
                              {"IDa", T::String, 10},
                              {"Text", T::Memo, 240},
                              {"ErfasstBenutzerID", T::Integer},
                              {"ErfasstDatum", T::Date},
                              {"GeaendertBenutzerID", T::Integer},
                              {"GeaendertDatum", T::Date}});
}

// Spot checks in the long tables, where a slip in a run or an order would shift the rest.
TEST(CoreLayouts, PositionsInTheLongTables) {
    struct Case {
        const char* table;
        int position;
        const char* name;
        FieldType type;
        int size;
    };
    // Positions count from 0 and mark the edges of runs. Drucker1 at 21 and Drucker9 at 29 enclose
    // exactly nine fields; TBSKopf11 at 62 and TBSKopf113 at 74 enclose thirteen, so TBSKopf21
    // must follow at 75. One field too many in a run moves everything behind it. In Benutzer the
    // password hash stands at 193, behind the last audit field at 192, and so is the last of its
    // 194 fields.
    const Case cases[] = {
        {"Benutzer", 20, "DruckdatenBearbeiten", FieldType::Boolean, 0},
        {"Benutzer", 21, "Drucker1", FieldType::String, 127},
        {"Benutzer", 29, "Drucker9", FieldType::String, 127},
        {"Benutzer", 37, "BelegLesen1", FieldType::Boolean, 0},
        {"Benutzer", 46, "BelegLesen10", FieldType::Boolean, 0},
        {"Benutzer", 61, "DarfNurLesen", FieldType::Boolean, 0},
        {"Benutzer", 62, "TBSKopf11", FieldType::String, 10},
        {"Benutzer", 74, "TBSKopf113", FieldType::String, 10},
        {"Benutzer", 75, "TBSKopf21", FieldType::String, 10},
        {"Benutzer", 113, "TBSFuss213", FieldType::String, 10},
        {"Benutzer", 114, "LinkAdresseID", FieldType::Integer, 0},
        {"Benutzer", 188, "VersionInfo", FieldType::Integer, 0},
        {"Benutzer", 192, "GeaendertDatum", FieldType::Date, 0},
        {"Benutzer", 193, "PasswortHash", FieldType::String, 128},
        {"Mandanten", 34, "Formular1", FieldType::String, 10},
        {"Mandanten", 49, "Druck1", FieldType::String, 10},
        {"Mandanten", 200, "MultiLagerBestand2", FieldType::Integer, 0},
        {"Mandanten", 201, "UmsatzsteuerSystem", FieldType::Smallint, 0},
        {"Adressen", 11, "Postfach", FieldType::String, 14},
        {"Adressen", 121, "GLN", FieldType::String, 25},
        {"Artikel", 17, "MetaDescriptions", FieldType::Memo, 0},
        {"Artikel", 49, "EKRabatt1", FieldType::Float, 0},
        {"Artikel", 128, "PruefWert3", FieldType::Float, 0},
        {"Belege", 13, "Zeile1", FieldType::String, 45},
        {"Belege", 35, "Kopftext", FieldType::Memo, 1},
        {"Belege", 122, "VertragKuendigung", FieldType::Date, 0},
        {"BelegPositionen", 27, "Beschriftung", FieldType::String, 25},
        {"BelegPositionen", 92, "FiBuKontoEx", FieldType::Integer, 0},
        {"ArtikelLose", 27, "GeaendertBenutzerID", FieldType::Integer, 0},
        {"ArtikelLose", 28, "GeaendertDatum", FieldType::Date, 0},
    };
    for (const Case& c : cases) {
        // No switch is on, so Beschriftung in BelegPositionen has its narrow width of 25 here.
        const auto def = table(c.table);
        // Stops before the access below if a table has become shorter than the position; a table
        // with 29 fields, such as ArtikelLose, allows positions up to 28.
        ASSERT_LT(size_t(c.position), def.fields.size()) << c.table;
        const auto& f = def.fields[size_t(c.position)];
        EXPECT_EQ(f.name, c.name) << c.table << " #" << c.position;
        EXPECT_EQ(f.type, c.type) << c.table << "." << c.name;
        EXPECT_EQ(f.size, c.size) << c.table << "." << c.name;
    }
}

TEST(CoreLayouts, RequiredKeysOfTheMasterLists) {
    struct Case {
        const char* table;
        QStringList required;
    };
    // An empty list is a check too: it demands that the table has no required field at all, even
    // though it has a primary key, as with Adressen and Belege.
    const Case cases[] = {
        {"EingabeListen", {"Kennung", "Bezeichnung"}},
        {"Anreden", {"IDa"}},
        {"Zahlungsbedingungen", {"IDa"}},
        {"Lieferbedingungen", {"IDa"}},
        {"Kostenstellen", {"ID"}},
        {"Verteiler", {"IDa"}},
        {"VerteilerAdressen", {"VerteilerIDa"}},
        {"Waehrungen", {}},
        {"Laender", {}},
        {"Textbausteine", {}},
        {"Adressen", {}},
        {"Belege", {}},
    };
    for (const Case& c : cases) {
        QStringList required;
        // The definition is a temporary, but naming its member directly keeps the whole object
        // alive until the loop ends. A function that returned a reference into it would not give
        // that guarantee, so a change here should first store the definition in a variable.
        for (const auto& f : table(c.table).fields) {
            if (f.required)
                required << f.name;
        }
        // The names are collected in table order and compared as lists, so the expected names must
        // be given in that order, Kennung before Bezeichnung.
        EXPECT_EQ(required, c.required) << c.table;
    }
}
