/*
 * Tests how a form finds its records: locate commands that position a table by key, tables bound
 * to a slot and looped, and definitions that choose the list table with its index and key range. A
 * table number is marked as used when its locate or binding succeeds, and values are then read
 * through that number. The chosen list table stays in values.run() with its index and range until
 * another is named or the run is bound again. Failures show an error dialog and clear
 * engine.Running, so tests that go on afterwards set it again.
 */
#include "printforms/values/ListTable.h"
#include "printforms/values/tests/ValueFixture.h"

#include <QRegularExpression>

namespace vx::test {
namespace {

class LocateTest : public ValueFixture {
protected:
    // Only article A1 exists. The second position of the document refers to A2, which gives the
    // tests a key that finds nothing.
    LocateTest() {
        addPlain(*dm->TArtikel, {{"IDa", "A1"}, {"Bezeichnung", "Schraube"}});
        dm->TArtikel->refresh();
        dm->TArtikel->first();
    }
    void locate(const QString& command) { values.locate(state, command); }
};

TEST_F(LocateTest, ASingleKeyPositionsItsTableAndMarksIt) {
    locate("L20,31.ArtikelIDa");
    EXPECT_TRUE(engine.Running);
    EXPECT_TRUE(run.used(20));
    EXPECT_EQ(value("20.IDa"), "A1");
    // The second position's article is missing: "l" is silent, "L" reports.
    ASSERT_TRUE(dm->TBelegPositionen->locate("BelegGruppeID;BelegID;ID", {4, 4711, 2}));
    // The failed search also takes back the mark from the first locate, so table 20 prints empty
    // and not the article found before.
    locate("l20,31.ArtikelIDa");
    EXPECT_TRUE(engine.Running);
    EXPECT_FALSE(run.used(20));
    EXPECT_EQ(value("20.IDa"), "");
    dialogs.expect(
        ui::MessageKind::Error,
        report("Locate fehlerhaft (Artikel \"A2\" nicht gefunden)", "L20,31.ArtikelIDa"));
    locate("L20,31.ArtikelIDa");
    EXPECT_FALSE(engine.Running);
}

TEST_F(LocateTest, ANullKeyIsSilentAndClearsTheTable) {
    // Marked beforehand, so that the check below proves the locate cleared it. A null key is no
    // error even for the capital "L".
    run.markUsed(20);
    locate("L20,10.Plz");
    EXPECT_TRUE(engine.Running);
    EXPECT_FALSE(run.used(20));
}

TEST_F(LocateTest, TheSingleKeyKeepsALeadingVTheListKeysLoseIt) {
    dialogs.expect(ui::MessageKind::Error, report("Ungültige Tabelle \"V31\""));
    // With a single key the text before the dot is taken whole as the table, so "V31" is no valid
    // number.
    locate("L20,V31.ArtikelIDa");
    EXPECT_FALSE(engine.Running);
    engine.Running = true;
    FormText text(state, values.run());
    ValueReferences references(state, values.run(), text);
    // Called directly, since a list key goes through this method: it drops the "V" and stores the
    // value of field 31.ArtikelIDa.
    references.AddLocateKeyValue("V31.ArtikelIDa", "L69,V31.ArtikelIDa");
    EXPECT_TRUE(engine.Running);
    EXPECT_EQ(last().Keys[0].toString(), "A1");
    EXPECT_FALSE(last().AllKeysEmpty);
}

TEST_F(LocateTest, TheNinthListKeyReportsOnceTheTenthIsSilent) {
    const QString command = QStringLiteral("L69,") + QStringList(10, "31.ArtikelIDa").join(u';');
    dialogs.expect(
        ui::MessageKind::Error,
        report("Die Lokalisation in der FreeTable darf max. 8 Felder umfassen", command));
    locate(command);
    EXPECT_EQ(dialogs.pending(), 0);
    // Keys past the limit of 8 are still counted, which is how the tenth is told from the ninth
    // and stays silent.
    EXPECT_EQ(last().KeyCount, 10);
    EXPECT_FALSE(run.used(69));
}

TEST_F(LocateTest, AListTableIsSearchedOnItsIndex) {
    // Slot 69 has no fixed table here, so the article table is put in before the locate.
    values.sources().engineTables.insert(69, dm->TArtikel);
    locate("L69,31.ArtikelIDa");
    EXPECT_TRUE(run.used(69));
    EXPECT_EQ(value("69.IDa"), "A1");
    // Both keys are null, so the search finds nothing and the mark set above is cleared.
    locate("L69,10.Plz;10.Plz");
    EXPECT_FALSE(run.used(69));
}

TEST_F(LocateTest, ACommandWithoutKeyIsReported) {
    dialogs.expect(ui::MessageKind::Error, report("Fehlerhafte Angabe für Table-Locate", "L20"));
    locate("L20");
    EXPECT_FALSE(engine.Running);
}

TEST_F(LocateTest, BindingATableMarksItsPartnersAndLoopsItsRecords) {
    // Cleared so that the marks checked below can come from the binding alone.
    run.TableUsed.fill(false);
    TableBinder& tables = values.tables();
    // Slot 96 now stands for table 10, so "96.Name1" reads the address. Its partner tables are
    // marked along with it.
    ASSERT_TRUE(tables.bind(state, 96, 10));
    for (int n : {10, 11, 12, 13, 14, 16})
        EXPECT_TRUE(run.used(n)) << n;
    EXPECT_FALSE(run.used(15));
    ASSERT_TRUE(tables.first(96));
    EXPECT_EQ(value("96.Name1"), "Müller");
    EXPECT_FALSE(tables.next(96));
    // Not bindable: the client, its bank, the second cursors and the engine's own slots.
    for (int n : {2, 3, 8, 49, 84, 96, 99, 21, 200}) {
        engine.Running = true;
        dialogs.expect(ui::MessageKind::Error,
                       report(QStringLiteral("Unbekannte Tabelle (%1) für Liste oder zugehöriges "
                                             "Datenmodul an dieser Stelle von Velmarix nicht "
                                             "verfügbar")
                                  .arg(n),
                              QString::number(n)));
        EXPECT_FALSE(tables.bind(state, 98, n)) << n;
        EXPECT_FALSE(engine.Running);
    }
    // After nothing but refused bindings the slot holds no table, so there is no first record.
    EXPECT_FALSE(tables.first(98));
    engine.Running = true;
    // The refusals leave the slot usable: a valid table can still be bound to it.
    ASSERT_TRUE(tables.bind(state, 98, 30));
    EXPECT_TRUE(run.used(31));
    EXPECT_TRUE(run.used(32));
}

// The positions' ID of each record of the list table, in its order.
QStringList positionIds(db::Table& t) {
    // The walk moves the table's own cursor and leaves it at the end.
    QStringList out;
    for (t.first(); !t.eof(); t.next())
        out << t.fieldByName("ID").asString();
    return out;
}

// A list table by number with its index and a key range: inclusive and exclusive ends, a lone
// "/" repeating the start, no end, keys read from values; a refused key is shown and stays
// empty. Without a range the positions show their document's, as linked.
TEST_F(LocateTest, TheListTableTakesItsIndexAndKeyRange) {
    // A position of another document, so that a range reaching too far shows up as an extra "1".
    addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4}, {"BelegID", 4712}, {"ID", 1}});
    dm->TBelegPositionen->refresh();
    struct Case {
        const char* definition;
        QStringList ids;
        const char* box;
    };
    // The parts are table, index, start and end, split by "/", with the keys of an index split by
    // ";". A "%" before a key leaves out that end: from "%4;4711;1" the first record is 2. A start
    // without an end runs on to the end of the table, so "4;4711;2" gives 2 and then the 1 of
    // document 4712.
    const Case cases[] = {
        {"%31", {"1", "2"}, ""},
        {"%31//4;4711/", {"1", "2"}, ""},
        {"%31//4;4711;2/", {"2"}, ""},
        {"%31//%4;4711;1/4;4711;9", {"2"}, ""},
        {"%31//4;4711;1/%4;4711;2", {"1"}, ""},
        {"%31//4;4711;2", {"2", "1"}, ""},
        {"%31//4;{V30.ID}/", {"1", "2"}, ""},
        {"%31//;x;1/", {}, "Ungültiger Inhalt \"x\" für Feld \"BelegID\"!"},
        {"%31/datumidx/4/", {"1", "1", "2"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        engine.Running = true;
        if (*c.box)
            dialogs.expect(ui::MessageKind::Error, QString::fromUtf8(c.box));
        // This holds for the refused key "x" too: the message is shown and the list is empty, but
        // the definition counts as set and the run goes on.
        ASSERT_TRUE(SetListTable(state, values.run(), QString::fromUtf8(c.definition)));
        EXPECT_EQ(run.ListTableNumber, 31);
        db::Table* list = values.run().listTable;
        ASSERT_EQ(list, dm->TBelegPositionen);
        EXPECT_EQ(positionIds(*list), c.ids);
        EXPECT_EQ(dialogs.pending(), 0);
        // Range and index are dropped so that the next case starts from the table as it was.
        list->cancelRange();
        list->setIndexName({});
    }
    EXPECT_EQ(dm->TBelegPositionen->indexName(), "");
}

// A table file or another table's file becomes the report table, slot 69.
TEST_F(LocateTest, TheReportTableOpensOnAnotherTablesFile) {
    // "T" opens the file of table 31 in the report table, so the list table itself and its cursor
    // are not touched.
    ASSERT_TRUE(SetListTable(state, values.run(), QStringLiteral("%T31/ArtikelIdx/A2/")));
    EXPECT_EQ(run.ListTableNumber, 69);
    EXPECT_EQ(values.run().listTable, dm->TReport);
    EXPECT_EQ(positionIds(*dm->TReport), QStringList{"2"});
    run.markUsed(69);
    // Collecting the IDs left the table at its end, so it must go back to the first record before
    // a value is read.
    dm->TReport->first();
    EXPECT_EQ(value("69.ArtikelIDa"), "A2");

    ASSERT_TRUE(SetListTable(state, values.run(), QStringLiteral("%M1")));
    EXPECT_EQ(run.MasterSlaveNumber, 1);
    EXPECT_EQ(dm->TReport->indexName(), "AuftragArtikelIdx");
}

// The list table may be a table the windows show: the next run (or the end of this one) gives
// it back its index, range and record, and the report table its own file.
TEST_F(LocateTest, TheListTableIsGivenBackWhenTheRunEnds) {
    db::Table& positions = *dm->TBelegPositionen;
    // Stands on record 2, so that the test can tell whether the record comes back after the run.
    ASSERT_TRUE(positions.locate("BelegGruppeID;BelegID;ID", {4, 4711, 2}));
    const QString reportFile = dm->TReport->tableName();
    ASSERT_TRUE(SetListTable(state, values.run(), QStringLiteral("%31/datumidx/4/")));
    ASSERT_EQ(positions.indexName(), "DatumIdx");
    ASSERT_TRUE(SetListTable(state, values.run(), QStringLiteral("%T31/ArtikelIdx/A2/")));
    EXPECT_EQ(positions.indexName(), "") << "naming another list table gives the first one back";
    EXPECT_NE(dm->TReport->tableName(), reportFile);

    // Binding the run again ends the old one: the report table gets its file back and no list
    // table is left.
    values.bind(in);
    EXPECT_EQ(dm->TReport->tableName(), reportFile);
    EXPECT_EQ(values.run().listTable, nullptr);
    // This range holds record 1 alone, so the record 2 checked below has to be found again once
    // the range is gone.
    ASSERT_TRUE(SetListTable(state, values.run(), QStringLiteral("%31//4;4711;1/4;4711;1")));
    ASSERT_EQ(positionIds(positions), QStringList{"1"});
    values.bind(in);
    EXPECT_EQ(positions.indexName(), "");
    // Has to come before the next check, which walks through the table and loses the record.
    EXPECT_EQ(positions.fieldByName("ID").asInteger(), 2) << "the record is the one before";
    EXPECT_EQ(positionIds(positions), (QStringList{"1", "2"})) << "the range is gone";
}

TEST_F(LocateTest, AListTableDefinitionThatFailsStopsTheRun) {
    struct Case {
        const char* definition;
        const char* message;
        const char* context;
    };
    const Case cases[] = {
        {"", "Keine Tabelle für Report definiert", ""},
        {"%31/Unbekannt", "Index nicht gefunden", "Unbekannt"},
        {"%31/BelegPositionen", "Index nicht gefunden", "BelegPositionen"},
        {"%M2", "Ungültige Nummer für Master/Slave-Tabelle", "%M2"},
        {"%Q\\Liste.DB", "Ungültiger Platzhalter", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.definition);
        engine.Running = true;
        // This message is matched by its beginning only; the others are compared whole, with their
        // context.
        if (QByteArray(c.message) == "Ungültiger Platzhalter")
            dialogs.expectMatch(ui::MessageKind::Error,
                                QRegularExpression(QStringLiteral("^Ungültiger Platzhalter")));
        else
            dialogs.expect(ui::MessageKind::Error,
                           report(QString::fromUtf8(c.message), QString::fromUtf8(c.context)));
        EXPECT_FALSE(SetListTable(state, values.run(), QString::fromUtf8(c.definition)));
        EXPECT_FALSE(engine.Running);
        EXPECT_EQ(dialogs.pending(), 0);
    }
}

struct SourceCase {
    int table;
    const char* message;
};

TEST_F(LocateTest, ATableOfAModuleThatIsNotThereStopsTheRun) {
    const SourceCase cases[] = {
        {9, "Datenquelle \"DatenModulTermin\" nicht erzeugt"},
        {33, "Datenquelle \"DatenModulAuftrag\" nicht erzeugt"},
        {71, "Datenquelle \"DatenModulLager\" nicht erzeugt"},
        {82, "Datenquelle \"DatenModulSorvantaKalk\" nicht erzeugt"},
        {110, "Datenquelle \"DatenModulInventar\" nicht erzeugt"},
        {39, "Tabelle \"39\" nicht verknüpft"},
    };
    // The number of the table goes into the context of each report. Table 39 gets a message of its
    // own, about a link and not a data source.
    for (const SourceCase& c : cases) {
        engine.Running = true;
        dialogs.expect(ui::MessageKind::Error, report(QString::fromUtf8(c.message),
                                                      QStringLiteral("Tabelle %1").arg(c.table)));
        EXPECT_FALSE(CheckDataSourceAvailable(engine, values.sources(), c.table)) << c.table;
        EXPECT_FALSE(engine.Running);
    }
    engine.Running = true;
    // The check is about the data source alone: 200 passes here, though binding a table refuses
    // that number.
    for (int n : {10, 30, 52, 200})
        EXPECT_TRUE(CheckDataSourceAvailable(engine, values.sources(), n)) << n;
    EXPECT_EQ(dialogs.pending(), 0);
}

}  // namespace
}  // namespace vx::test
