/*
 * Checks a set of table layouts against expectations written out by hand: owner and folder, file
 * and action names, keys, indexes, field lists and the effect of switches. groups() names the
 * functions that hand out the layouts, allLayouts() flattens them into pointers, and layout()
 * picks one by its name. Some tests read the raw LayoutSpec data, others the TableDef that
 * resolve() builds from a spec and a switch set. The tests share no changing state, so they can
 * run in any order. Adding or removing a layout means changing the counts here too.
 */
#include "core/schema/tables/Layouts.h"

#include <gtest/gtest.h>

#include <QSet>
#include <map>

using namespace vx::core::schema;
using vx::db::FieldType;
using vx::db::TableDef;

namespace {

// Serves both as the set with all these switches on and as the upper bound of the loops that try
// switch sets. A layout that starts to depend on another switch needs that switch added here, or
// the loops may not reach it.
constexpr SwitchSet kLayoutBSwitches =
    EKVerband | AufTypen | Objekte | Lager | MultiLager | ZeitGlobal | TermineGlobal;

// What is expected of the layouts one function returns. usualFolder holds for the whole group
// except the tables listed by name in otherFolders, so a new table in an unusual folder needs an
// entry there.
struct Group {
    const char* label;
    std::span<const LayoutSpec> (*layouts)();
    int owner;
    int layoutCount;
    Folder usualFolder;
    std::map<QString, Folder> otherFolders;
};

// Built once on first use and then shared. The order of the entries matters: allLayouts() keeps
// it, and the expected list of required fields is written in that order.
const std::vector<Group>& groups() {
    static const std::vector<Group> g = {
        {"open items", openItemLayouts, 8, 7, Folder::Client, {{"DebKtoPool", Folder::Data}}},
        {"print forms",
         printFormLayouts,
         7,
         5,
         Folder::Data,
         {{"FormularTBS", Folder::Program}, {"DruckJob", Folder::Program}}},
        {"stock",
         stockLayouts,
         9,
         8,
         Folder::Article,
         {{"Inventar", Folder::Address},
          {"InventarIndex", Folder::Address},
          {"InventarWerte", Folder::Address}}},
        {"calendar",
         calendarLayouts,
         10,
         12,
         Folder::Program,
         {{"Termine", Folder::TermineGlobalElseClient},
          {"TerminArten", Folder::TermineGlobalElseClient},
          {"VorgangTypen", Folder::Client},
          {"Vorgaenge", Folder::Client}}},
        {"working time",
         worktimeLayouts,
         12,
         8,
         Folder::Program,
         {{"Zeiterfassung", Folder::ZeitGlobalElseClient}}},
        {"shipping",
         shippingLayouts,
         13,
         15,
         Folder::ProgramDPD,
         {{"Versand", Folder::Client},
          {"DPDRoutes", Folder::DPDImportElseDPD},
          {"UPSPakete", Folder::ProgramUPS},
          {"Kuvertix", Folder::Program},
          {"ImportAuftraege", Folder::Client},
          {"ImportPositionen", Folder::Client},
          {"Kategorien", Folder::Article},
          {"ArtikelKategorien", Folder::Article},
          {"ShopExport", Folder::Article}}},
        {"production",
         productionLayouts,
         14,
         22,
         Folder::Client,
         {{"AdresseMasse", Folder::Address},
          {"KostAvg", Folder::ZeitGlobalElseData},
          {"Leistungen", Folder::ZeitGlobalElseData},
          {"ZeitMaterial", Folder::ZeitGlobalElseClient},
          // Opened beside the cost centres, so it must be created there.
          {"ProduktionsStufen", Folder::ZeitGlobalElseData}}},
    };
    return g;
}

// The result holds pointers, not copies. They are used after the span has gone, so each layouts
// function must return a view of storage that outlives the call.
std::vector<const LayoutSpec*> allLayouts() {
    std::vector<const LayoutSpec*> out;
    for (const Group& g : groups()) {
        for (const LayoutSpec& l : g.layouts())
            out.push_back(&l);
    }
    return out;
}

// Finds a layout by its exact name, case included. An unknown name marks the running test as
// failed but does not stop it; the caller gets an empty spec, so its later checks may fail as
// well.
const LayoutSpec& layout(const char* name) {
    for (const LayoutSpec* l : allLayouts()) {
        if (qstrcmp(l->name, name) == 0)
            return *l;
    }
    ADD_FAILURE() << "no layout " << name;
    // Static because a reference to it is returned.
    static const LayoutSpec none{};
    return none;
}

// Cuts a semicolon list into names: "Datum;Nr;LfdNr" gives three. Null and empty text are caught
// first, since splitting an empty QString gives a list with one empty name instead of an empty
// list.
QStringList split(const char* text) {
    return text && *text ? QString::fromUtf8(text).split(u';') : QStringList{};
}

QStringList fieldNames(const TableDef& def) {
    QStringList out;
    for (const auto& f : def.fields)
        out << f.name;
    return out;
}

// Counts the fields from the raw spec without calling resolve(), so the two can be checked against
// each other. The audit flag stands for four more fields. A spec with runTo above 0 stands for a
// numbered run with both ends included: 1 to 7 gives 7 - 1 + 1 = 7 fields, 0 to 9 gives 10. Any
// other spec is one field.
int fieldCount(const LayoutSpec& l) {
    int n = l.audit ? 4 : 0;
    for (const FieldSpec& f : l.fields)
        n += f.runTo > 0 ? f.runTo - f.runFrom + 1 : 1;
    return n;
}

// Everything about a resolved table that a switch could change.
QString shape(const TableDef& def) {
    // The parts keep the order of the table, so two layouts with the same fields in a different
    // order give different texts.
    QStringList parts;
    for (const auto& f : def.fields)
        parts << QStringLiteral("%1:%2:%3").arg(f.name).arg(int(f.type)).arg(f.size);
    for (const auto& ix : def.indexes)
        parts << ix.name + u'(' + ix.fields.join(u',') + u'/' + ix.descending.join(u',') + u')';
    return parts.join(u' ');
}

}  // namespace

// Walks the groups rather than the flat list, because owner, folder and count are expected per
// group.
TEST(LayoutsB, GroupsHoldTheirTablesWithOwnerAndFolder) {
    int layouts = 0;
    for (const Group& g : groups()) {
        int seen = 0;
        for (const LayoutSpec& l : g.layouts()) {
            ++seen;
            EXPECT_EQ(l.owner, g.owner) << l.name;
            const auto other = g.otherFolders.find(QString::fromUtf8(l.name));
            // A table's own entry wins over the folder of its group: in the stock group "Inventar"
            // must be in Folder::Address, while a table without an entry must be in
            // Folder::Article.
            const Folder want = other == g.otherFolders.end() ? g.usualFolder : other->second;
            EXPECT_EQ(int(l.folder), int(want)) << l.name;
        }
        // The count catches a table that was added to or dropped from a group, which the checks
        // inside the loop cannot notice.
        EXPECT_EQ(seen, g.layoutCount) << g.label;
        layouts += seen;
    }
    // The sum of the group counts: 7 + 5 + 8 + 12 + 8 + 15 + 22 = 77.
    EXPECT_EQ(layouts, 77);
}

// By the rule, "Inventar" has the file "Inventar.DB" and the action "CreateTInventar". Only the
// action may differ, and only for the tables in the map; the file name has no exceptions.
TEST(LayoutsB, FileAndActionFollowTheTableNameSaveTheKnownExceptions) {
    // The actions are compared letter for letter, so their spelling here has to match the layout
    // data exactly.
    const std::map<QString, QString> actions = {
        {"KostAvg", "CreateTArbeitsvorgaenge"},
        {"DPDExpressPlz", "CreateTDPD830PLZ"},
        {"KnowledgeBaseIndex", "CreateTKBIndex"},
        {"ImportAuftraege", "CreateTAuftragImport"},
        {"ImportPositionen", "CreateTAuftragPositonen"},
        {"AufKalkVorgabe", "CreateTAufKalkVorgaben"},
    };
    QSet<QString> seenActions;
    for (const LayoutSpec* l : allLayouts()) {
        const QString name = QString::fromUtf8(l->name);
        EXPECT_EQ(QString::fromUtf8(l->file), name + ".DB");
        const auto odd = actions.find(name);
        EXPECT_EQ(QString::fromUtf8(l->action),
                  odd == actions.end() ? "CreateT" + name : odd->second);
        // No two layouts may share an action. The set spans all groups, so a clash between tables
        // of different groups is found too.
        EXPECT_FALSE(seenActions.contains(l->action)) << l->action;
        seenActions.insert(l->action);
        EXPECT_EQ(resolve(*l, 0).name, name);
    }
}

// The resolved check compares without case and drops descending fields that are not in the
// index, so spelling slips in the data would pass it; check the data itself exactly.
TEST(LayoutsB, KeysAndIndexesNameFieldsExactly) {
    for (const LayoutSpec* l : allLayouts()) {
        const TableDef def = resolve(*l, kLayoutBSwitches);
        const QStringList names = fieldNames(def);
        // Taken from the raw text of the spec, not from the resolved primary key, so that the
        // exact spelling is what gets compared.
        const QStringList key = split(l->primary);
        // An empty key would pass the next check, because the first zero names of any table are
        // also an empty list.
        ASSERT_FALSE(key.isEmpty()) << l->name;
        // The key must be the first fields of the table in the same order. For "LagerBuchung" with
        // the key Datum, Nr, LfdNr these have to be fields one, two and three.
        EXPECT_EQ(key, names.mid(0, key.size())) << l->name << ": key is not the leading fields";
        for (const IndexSpec& ix : l->indexes) {
            // An index can carry two field lists, and both are checked here whichever one a switch
            // set would pick. A null list is skipped.
            for (const char* list : {ix.fields, ix.fieldsOn}) {
                if (!list)
                    continue;
                const QStringList fields = split(list);
                for (const QString& f : fields) {
                    EXPECT_TRUE(names.contains(f))
                        << l->name << "." << ix.name << ": " << qPrintable(f);
                }
                // Descending names must occur in each of the index's lists, since there is one
                // descending text for both.
                for (const QString& f : split(ix.descending)) {
                    EXPECT_TRUE(fields.contains(f))
                        << l->name << "." << ix.name << ": descending " << qPrintable(f);
                }
            }
            // Index names end in "Idx", or start with "GebIdx" and may go on after it.
            EXPECT_TRUE(QString::fromUtf8(ix.name).endsWith("Idx") ||
                        QString::fromUtf8(ix.name).startsWith("GebIdx"))
                << ix.name;
        }
    }
}

// Tries the switches in combination, not just one at a time, so a problem that needs two of them
// together shows up. The message gives the switch set as a number, which is enough to repeat the
// failing call.
TEST(LayoutsB, EveryTableResolvesSoundlyUnderEverySwitchSet) {
    for (const LayoutSpec* l : allLayouts()) {
        // Counting up reaches every combination of the switches, because a subset of the bits is
        // never a larger number than the whole set. With bits 1 and 4 the bound is 5, and 0, 1, 4
        // and 5 are all visited. Numbers with other bits, such as 2, may come up as well and must
        // resolve just as cleanly.
        for (SwitchSet s = 0; s <= kLayoutBSwitches; ++s) {
            const QStringList problems = resolve(*l, s).problems();
            EXPECT_TRUE(problems.isEmpty())
                << l->name << " / " << s << ": " << qPrintable(problems.join("; "));
        }
    }
}

// Each table has at most one switch that decides its layout. A table that is not in the map must
// look the same under all the sets tried.
TEST(LayoutsB, OnlyTheNamedSwitchesChangeALayout) {
    const std::map<QString, SwitchSet> deciding = {
        {"Inventar", Lager},
        {"Termine", TermineGlobal},
        {"Zeiterfassung", ZeitGlobal},
        {"ZeitMaterial", ZeitGlobal},
    };
    for (const LayoutSpec* l : allLayouts()) {
        const auto it = deciding.find(QString::fromUtf8(l->name));
        // Zero for a table without a deciding switch. Then `s & sw` is zero for any s, and the
        // layout is always compared with the one for no switches.
        const SwitchSet sw = it == deciding.end() ? 0 : it->second;
        const QString off = shape(resolve(*l, 0));
        const QString on = shape(resolve(*l, sw));
        for (SwitchSet s = 0; s <= kLayoutBSwitches; ++s) {
            // Only the deciding bit counts. "Termine" under TermineGlobal together with Lager must
            // look as it does under TermineGlobal alone, and under Lager alone as it does under no
            // switch.
            EXPECT_EQ(shape(resolve(*l, s)), (s & sw) ? on : off) << l->name << " / " << s;
        }
        // Without this check an entry in the map whose switch has no effect would pass, since both
        // shapes would be equal in the loop above.
        if (sw) {
            EXPECT_NE(on, off) << l->name;
        }
    }
}

// Pins the exact field order of the indexes that depend on a switch, for both states of the
// switch. The order is part of the check because it decides how the index sorts.
TEST(LayoutsB, SwitchChosenIndexFields) {
    struct Case {
        const char* table;
        const char* index;
        SwitchSet switches;
        QStringList fields;  // empty: the index is left out
    };
    // Some cases set a switch that belongs to another table, such as "Termine" with ZeitGlobal,
    // and expect the same fields as with none. The added mandant field is not always first: in
    // StatusIdx it follows TerminKontakt, and in "ZeitMaterial" it is called BelegMandantID.
    const std::vector<Case> cases = {
        {"Inventar",
         "LagerOrtIdx",
         Lager,
         {"LagerOrtIDa", "LagerRegal", "LagerBoden", "LagerPlatz", "IDa", "ID"}},
        {"Inventar", "LagerOrtIdx", 0, {}},
        {"Inventar", "LagerOrtIdx", kLayoutBSwitches & ~Lager, {}},
        {"Termine",
         "StatusIdx",
         TermineGlobal,
         {"TerminKontakt", "MandantID", "Status", "Datum", "Zeit", "ID"}},
        {"Termine", "StatusIdx", 0, {"TerminKontakt", "Status", "Datum", "Zeit", "ID"}},
        {"Termine",
         "BelegIdx",
         TermineGlobal,
         {"MandantID", "BelegGruppeID", "BelegID", "Datum", "Zeit"}},
        {"Termine", "BelegIdx", ZeitGlobal, {"BelegGruppeID", "BelegID", "Datum", "Zeit"}},
        {"Termine",
         "BelegPosIdx",
         TermineGlobal,
         {"MandantID", "BelegGruppeID", "BelegID", "Barcode", "Datum", "Zeit"}},
        {"Termine", "BelegPosIdx", 0, {"BelegGruppeID", "BelegID", "Barcode", "Datum", "Zeit"}},
        {"Zeiterfassung",
         "BelegIdx",
         ZeitGlobal,
         {"MandantID", "BelegGruppeID", "BelegID", "Barcode", "DatumVon", "ZeitVon"}},
        {"Zeiterfassung",
         "BelegIdx",
         TermineGlobal,
         {"BelegGruppeID", "BelegID", "Barcode", "DatumVon", "ZeitVon"}},
        {"Zeiterfassung",
         "NachkalkIdx",
         ZeitGlobal,
         {"MandantID", "BelegGruppeID", "BelegID", "Barcode", "KostenstelleID", "ArbeitsvorgangID",
          "DatumVon", "ZeitVon"}},
        {"Zeiterfassung",
         "NachkalkIdx",
         0,
         {"BelegGruppeID", "BelegID", "Barcode", "KostenstelleID", "ArbeitsvorgangID", "DatumVon",
          "ZeitVon"}},
        {"ZeitMaterial",
         "BelegIdx",
         ZeitGlobal,
         {"BelegMandantID", "BelegGruppeID", "BelegID", "Barcode", "ID"}},
        {"ZeitMaterial", "BelegIdx", 0, {"BelegGruppeID", "BelegID", "Barcode", "ID"}},
    };
    for (const Case& c : cases) {
        const TableDef def = resolve(layout(c.table), c.switches);
        const auto* ix = def.index(c.index);
        // An index that is left out has to be missing from the resolved table, not present with no
        // fields. The loop then goes on, as there is nothing to dereference.
        if (c.fields.isEmpty()) {
            EXPECT_EQ(ix, nullptr) << c.table << "." << c.index << " / " << c.switches;
            continue;
        }
        ASSERT_NE(ix, nullptr) << c.table << "." << c.index << " / " << c.switches;
        EXPECT_EQ(ix->fields, c.fields) << c.table << "." << c.index << " / " << c.switches;
    }
}

// Checks counts in two ways: for some tables after resolving with all switches on, and then as
// totals over the raw specs.
TEST(LayoutsB, FieldAndIndexCounts) {
    struct Case {
        const char* table;
        int fields;
        int indexes;
    };
    // With all switches on, so the 11 indexes of "Inventar" include LagerOrtIdx, which is there
    // only with Lager.
    const std::vector<Case> cases = {
        {"OffenePosten", 80, 17}, {"Formulare", 113, 0},     {"AZZeiten", 72, 0},
        {"Aufgaben", 39, 12},     {"Inventar", 57, 11},      {"AdresseMasse", 63, 0},
        {"Masse", 51, 0},         {"Vorkalkulation", 52, 0}, {"LagerBuchung", 17, 8},
    };
    for (const Case& c : cases) {
        const TableDef def = resolve(layout(c.table), kLayoutBSwitches);
        EXPECT_EQ(int(def.fields.size()), c.fields) << c.table;
        EXPECT_EQ(int(def.indexes.size()), c.indexes) << c.table;
    }
    int fields = 0;
    int indexes = 0;
    int descendingIndexes = 0;
    for (const LayoutSpec* l : allLayouts()) {
        fields += fieldCount(*l);
        // Ties the arithmetic of fieldCount() to what resolve() really builds, so the total below
        // holds for the resolved tables too.
        EXPECT_EQ(fieldCount(*l), int(resolve(*l, 0).fields.size())) << l->name;
        // Counts the specs, so an index that some switch sets leave out is still counted once.
        indexes += int(l->indexes.size());
        // Looks at the first character of the descending text, which therefore must not be null.
        // An empty text means that no field descends.
        for (const IndexSpec& ix : l->indexes)
            descendingIndexes += *ix.descending ? 1 : 0;
    }
    EXPECT_EQ(fields, 1554 + 1);  // with the letters' counted mark
    EXPECT_EQ(indexes, 162);
    EXPECT_EQ(descendingIndexes, 28);
}

// Both lists are complete: a new required field or unique index in any of these layouts fails the
// test until it is named here.
TEST(LayoutsB, RequiredAndUniqueAreWhereTheyBelong) {
    QStringList required;
    QStringList unique;
    for (const LayoutSpec* l : allLayouts()) {
        for (const auto& f : resolve(*l, kLayoutBSwitches).fields) {
            if (f.required)
                required << QString::fromUtf8(l->name) + u'.' + f.name;
        }
        // The unique flag is read from the spec, the required flag above from the resolved fields.
        for (const IndexSpec& ix : l->indexes) {
            if (ix.unique)
                unique << QString::fromUtf8(l->name) + u'.' + QString::fromUtf8(ix.name);
        }
    }
    // The order counts in this comparison. Names come group by group as in groups(), then by
    // layout, then by field position.
    EXPECT_EQ(required, (QStringList{"Zeiterfassung.BenutzerID", "AuftragsTypen.IDa",
                                     "KostAvg.KostenstelleID", "KostAvg.ArbeitsvorgangID",
                                     "Leistungen.KostenstelleID", "Leistungen.ArbeitsvorgangID",
                                     "Leistungen.ID", "KalkVorgabe.IDa"}));
    EXPECT_EQ(unique, QStringList{"LagerArtikel.LagerOrtIdx"});
}

TEST(LayoutsB, SelectedTablesFieldByField) {
    using F = vx::db::FieldDef;
    // Expected fields in table order. Where size or required is not given, the defaults of
    // FieldDef apply.
    struct Case {
        const char* table;
        std::vector<F> fields;
    };
    const std::vector<Case> cases = {
        {"Zeiterfassung",
         {{"BenutzerID", FieldType::Integer, 0, true},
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
          {"ArbeitsvorgangID", FieldType::Smallint}}},
        {"Arbeitszeiten",
         {{"BenutzerID", FieldType::Integer},
          {"Datum", FieldType::Date},
          {"MeldeArt", FieldType::String, 1},
          {"ZeitVon", FieldType::Integer},
          {"ZeitBis", FieldType::Integer},
          {"MeldeCodeIDa", FieldType::String, 2},
          {"Herkunft", FieldType::Smallint},
          {"Status", FieldType::Smallint},
          {"GleitZeit", FieldType::Integer},
          {"UeberStunden", FieldType::Integer},
          {"Urlaub", FieldType::Float},
          {"UrlaubVorjahr", FieldType::Float},
          {"UrlaubGenommen", FieldType::Float},
          {"GeaendertBenutzerID", FieldType::Integer},
          {"GeaendertDatum", FieldType::Date}}},
        {"AufgabenBezug",
         {{"AufgabeID", FieldType::Integer},
          {"VorAufgabeID", FieldType::Integer},
          {"ErfasstBenutzerID", FieldType::Integer},
          {"ErfasstDatum", FieldType::DateTime}}},
        {"DPDCountry",
         {{"ISONumCountryCode", FieldType::String, 3},
          {"ISOAlpha2CountryCode", FieldType::String, 2},
          {"ISOAlpha3CountryCode", FieldType::String, 3},
          {"DestinationLanguages", FieldType::String, 20},
          {"FlagPostCodeNo", FieldType::Smallint},
          {"PostCodePattern", FieldType::String, 25},
          {"LandIDa", FieldType::String, 5},
          {"Delete", FieldType::Smallint}}},
        {"KostAvg",
         {{"KostenstelleID", FieldType::Smallint, 0, true},
          {"ArbeitsvorgangID", FieldType::Smallint, 0, true},
          {"Bezeichnung", FieldType::String, 50},
          {"Satz", FieldType::Float},
          {"StundensatzErhoehend", FieldType::Boolean},
          {"ProduktionsStufe", FieldType::Smallint},
          {"Zuordnung", FieldType::Smallint},
          {"Abhaengigkeit", FieldType::Smallint},
          {"Hauptvorgang", FieldType::Boolean},
          {"BetragZeit", FieldType::Smallint},
          {"Einheit1", FieldType::Smallint},
          {"Einheit2", FieldType::Smallint},
          {"Einheit3", FieldType::Smallint},
          {"Einheit4", FieldType::Smallint},
          {"Einheit5", FieldType::Smallint},
          {"AuflageFaktor", FieldType::Smallint},
          {"DoppeltUmschlagen", FieldType::Smallint},
          {"DoppeltSchoenWider", FieldType::Smallint},
          {"ErfasstBenutzerID", FieldType::Integer},
          {"ErfasstDatum", FieldType::Date},
          {"GeaendertBenutzerID", FieldType::Integer},
          {"GeaendertDatum", FieldType::Date}}},
        {"FormularTBS",
         {{"IDa", FieldType::String, 12},
          {"Bezeichnung", FieldType::String, 100},
          {"Text", FieldType::Memo, 240},
          {"Multilingual", FieldType::Smallint}}},
    };
    for (const Case& c : cases) {
        const TableDef def = resolve(layout(c.table), kLayoutBSwitches);
        // Guards the loop below, which uses one index for both lists. A table with a different
        // number of fields ends the test here.
        ASSERT_EQ(def.fields.size(), c.fields.size()) << c.table;
        for (size_t i = 0; i < c.fields.size(); ++i) {
            const F& got = def.fields[i];
            const F& want = c.fields[i];
            EXPECT_EQ(got.name, want.name) << c.table << " #" << i;
            // Compared as int so that a mismatch prints as two plain numbers.
            EXPECT_EQ(int(got.type), int(want.type)) << c.table << "." << qPrintable(want.name);
            EXPECT_EQ(got.size, want.size) << c.table << "." << qPrintable(want.name);
            EXPECT_EQ(got.required, want.required) << c.table << "." << qPrintable(want.name);
        }
    }
}

// Spot checks inside long tables, mostly at the ends of numbered runs. If a run is one field too
// long or too short, the fields after it move and the later positions no longer match.
TEST(LayoutsB, RunsExpandInOrderAndOddNamesSurvive) {
    struct Case {
        const char* table;
        int position;
        const char* name;
        FieldType type;
        int size;
    };
    // Positions count from 0. In "AZZeiten" the run starts with SollStunden1 at 2, so SollStunden7
    // is at 2 + 6 = 8; GeaendertDatum at 38 is the last of the 39 fields of "Aufgaben". It is a
    // DateTime there but a Date in "KostAvg", so a field's type cannot be told from its name.
    const std::vector<Case> cases = {
        {"AZZeiten", 2, "SollStunden1", FieldType::Smallint, 0},
        {"AZZeiten", 8, "SollStunden7", FieldType::Smallint, 0},
        {"AZZeiten", 37, "Pause1Von1", FieldType::Smallint, 0},
        {"AZZeiten", 51, "Pause1Bezahlt", FieldType::Boolean, 0},
        {"AZZeiten", 67, "HalberTag", FieldType::Smallint, 0},
        {"Formulare", 29, "TabText1", FieldType::String, 20},
        {"Formulare", 49, "Integer0", FieldType::String, 20},
        {"Formulare", 88, "Date9", FieldType::String, 20},
        {"Formulare", 103, "Formular", FieldType::Memo, 0},
        {"OffenePosten", 44, "Netto1", FieldType::Float, 0},
        {"OffenePosten", 68, "FiBuKontoBU5", FieldType::Smallint, 0},
        {"AdresseMasse", 58, "Mass55", FieldType::Smallint, 0},
        {"ImportAuftraege", 1, "Order-ID", FieldType::Integer, 0},
        {"Aufgaben", 38, "GeaendertDatum", FieldType::DateTime, 0},
        {"Vorgaenge", 22, "ErledigtDatum", FieldType::DateTime, 0},
        {"DruckJob", 21, "LetzterVersuch", FieldType::DateTime, 0},
        {"ShopExport", 1, "Datum", FieldType::DateTime, 0},
    };
    for (const Case& c : cases) {
        const TableDef def = resolve(layout(c.table), 0);
        // Stops before the access below could run past the end. A negative position would turn
        // into a huge number in the cast and be caught too.
        ASSERT_LT(size_t(c.position), def.fields.size()) << c.table;
        const auto& f = def.fields[size_t(c.position)];
        EXPECT_EQ(f.name, c.name) << c.table << " #" << c.position;
        EXPECT_EQ(int(f.type), int(c.type)) << c.table << "." << c.name;
        EXPECT_EQ(f.size, c.size) << c.table << "." << c.name;
    }
}

// Descending order belongs to the index, not to the field: Jahr and LfdNr descend in AdresseVIdx
// but ascend in VerbStatusIdx of the same table.
TEST(LayoutsB, DescendingFieldsAndKeys) {
    struct Case {
        const char* table;
        const char* index;
        QStringList fields;
        QStringList descending;
    };
    // The descending list may name several fields or none; fields of the index that are not in it
    // sort ascending.
    const std::vector<Case> cases = {
        {"OffenePosten", "AdresseVIdx", {"OPArt", "AdresseID", "Jahr", "LfdNr"}, {"Jahr", "LfdNr"}},
        {"OffenePosten", "VerbStatusIdx", {"OPArt", "FiBuStatus", "Jahr", "LfdNr"}, {}},
        {"Arbeitszeiten",
         "BenutzerIdx",
         {"BenutzerID", "Datum", "MeldeArt", "ZeitVon"},
         {"Datum", "MeldeArt", "ZeitVon"}},
        {"AZRundung", "DatumIdx", {"DatumAb"}, {"DatumAb"}},
        {"DateiAblage",
         "LinkIdx",
         {"MandantID", "LinkTable", "LinkID", "LinkIDa", "LinkGruppeID", "LinkBarcode", "Datum",
          "ID"},
         {"Datum", "ID"}},
        {"UPSPakete", "DatumIdx", {"MandantID", "Datum", "AdresseID"}, {"Datum"}},
        {"Aufgaben", "GeaendertIdx", {"GeaendertBenutzerID", "GeaendertDatum"}, {"GeaendertDatum"}},
    };
    for (const Case& c : cases) {
        const TableDef def = resolve(layout(c.table), 0);
        const auto* ix = def.index(c.index);
        ASSERT_NE(ix, nullptr) << c.table << "." << c.index;
        EXPECT_EQ(ix->fields, c.fields) << c.table << "." << c.index;
        EXPECT_EQ(ix->descending, c.descending) << c.table << "." << c.index;
        EXPECT_FALSE(ix->unique) << c.table << "." << c.index;
    }
    // Primary keys with several fields, checked after resolving and in their exact order.
    EXPECT_EQ(resolve(layout("DateiLink"), 0).primaryKey,
              (QStringList{"ID", "MandantID", "LinkTable", "LinkID", "LinkIDa", "LinkGruppeID",
                           "LinkBarcode"}));
    EXPECT_EQ(resolve(layout("LagerBuchung"), 0).primaryKey, (QStringList{"Datum", "Nr", "LfdNr"}));
}
