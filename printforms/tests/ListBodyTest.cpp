/*
 * Runs the bodies for lists, dunning, statistics, article turnover and the web shop exports over
 * real tables, with the printing replaced by hooks. The print hook notes the area numbers in
 * order, so a test compares the whole course of a run with a list of strings. The body registered
 * for a type gets the engine, the run state, the form and a fake channel in one context. Hooks
 * also feed back into the body: they stop its loop, say whether output was produced, or supply
 * tables. A refused form shows a message and prints nothing.
 */
#include "core/employees/EmployeeRights.h"
#include "core/schema/CreateActions.h"
#include "platform/db/Table.h"
#include "printforms/FormulareRules.h"
#include "printforms/PrintDriver.h"
#include "printforms/bodies/ListBodies.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/RunState.h"
#include "printforms/tests/FakeChannel.h"
#include "testsupport/client/ClientFixture.h"

#include <QDate>

using namespace vx::printforms;
using vx::db::Table;
using vx::ui::MessageKind;

namespace {

// The list bodies over the open client's tables: the areas they print, each with the record
// it printed for.
class ListBodyTest : public vx::test::ClientFixture {
protected:
    // Sets default hooks that single tests replace. The lists find no other table than number 10,
    // the addresses.
    ListBodyTest() {
        tables.belegeLink = dm->TBelegeLink;
        tables.adressenLink = dm->TAdressenLink;
        tables.opMahn = dm->TOPMahn;
        tables.zahlungenMahn = dm->TZahlungenMahn;
        hooks.printArea = [this](BodyContext& c, int area) {
            QString entry = QString::number(area);
            // Area 3 prints a record, so its ID is added when the test has named the table being
            // walked, as in "3:1".
            if (area == 3 && current)
                entry += u':' + current->fieldByName(QStringLiteral("ID")).asString();
            printed << entry;
            // With stopAt at 0 nothing is counted; with 2, the second record printed asks the body
            // to stop.
            if (area == 3 && stopAt && ++seen == stopAt)
                c.run.StopLoop = true;
        };
        hooks.bindList = [this](BodyContext&, int number) -> Table* {
            return number == 10 ? dm->TAdressen : nullptr;
        };
        hooks.printSubLists = [this](BodyContext&) { printed << QStringLiteral("sub"); };
        // The bodies run here without the driver, so the fixture marks the run as started. A body
        // that refuses its form clears this flag, and it must be set again before another run.
        engine.Running = true;
    }

    // Adds the records, then opens or refreshes the address table so that it sees them, and makes
    // it the table whose IDs are noted.
    void addresses(std::initializer_list<int> ids) {
        for (int id : ids)
            vx::test::addPlain(*dm->TAdressen, {{"ID", id}, {"Name1", QString::number(id)}});
        Table& a = *dm->TAdressen;
        if (!a.isOpen())
            a.open();
        a.refresh();
        current = &a;
    }
    // Prepares a list over the addresses with the given number of areas, and leaves the form table
    // on the form just saved, where the body reads the initialisation. The counter gives each form
    // its own key.
    void list(int areas, const QString& init = {}) {
        run.FormType = 3;
        engine.AreaCount = areas;
        engine.FormTableNumber = 10;
        Table& f = *dm->TFormulare;
        if (!f.isOpen())
            f.open();
        f.append();
        f.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("L%1").arg(++forms));
        f.fieldByName(QStringLiteral("TypID")).setAsInteger(3);
        f.fieldByName(QStringLiteral("Initialisierung")).setValue(init);
        f.post();
    }
    void runBody(int typ) {
        // A fresh registry on each call means that tables and hooks set up to this point take part
        // in the run.
        BodyRegistry bodies;
        addListBodies(bodies, tables, hooks);
        addWebShopBodies(bodies, tables, hooks);
        run.FormType = typ;
        BodyContext c{engine, run, *dm->TFormulare, channel, 1};
        // A missing body ends this function here, before the null result could be called.
        ASSERT_NE(bodies.find(typ), nullptr);
        (*bodies.find(typ))(c);
    }

    ListTables tables;
    ListBodyHooks hooks;
    EngineState engine;
    RunState run;
    vx::test::FakeChannel channel;
    QStringList printed;
    Table* current = nullptr;
    int stopAt = 0;
    int seen = 0;
    int forms = 0;
};

}  // namespace

TEST_F(ListBodyTest, AListOfSixAreasIsRefusedAndOneOfEightPrintsItsSubList) {
    addresses({1, 2});
    // A plain list has five areas and each sub-list adds three, so 6 does not fit but 8 is one
    // list with one sub-list.
    list(6);
    dialogs.expect(MessageKind::Error, "Jede Unterliste muß aus drei Bereichen bestehen!");
    runBody(3);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_FALSE(engine.Running);

    engine.Running = true;
    list(8);
    runBody(3);
    // Each record is followed by its sub-lists, and the closing area is the last one of the form,
    // here 8.
    EXPECT_EQ(printed, (QStringList{"3:1", "sub", "3:2", "sub", "8"}));
    EXPECT_EQ(engine.RecordCounter, 2);
    EXPECT_EQ(run.CurrentTableNumber, 10);
    EXPECT_EQ(run.HeaderTableNumber, 10);
    EXPECT_TRUE(run.LastPage);
}

TEST_F(ListBodyTest, WhereAListStartsAndWhichWayItRuns) {
    struct Case {
        const char* what;
        QString init;
        bool startAtCurrent;
        bool reverse;
        QStringList expected;
    };
    // The table stands on record 2 in each case. A run from the first or last ignores that, and
    // one from the current record includes it: backwards gives 2, then 1. The initialisation "#"
    // has the same effect as the flag.
    const Case cases[] = {
        {"from the first", {}, false, false, {"3:1", "3:2", "3:3", "5"}},
        {"backwards from the last", {}, false, true, {"3:3", "3:2", "3:1", "5"}},
        {"from the current", {}, true, false, {"3:2", "3:3", "5"}},
        {"backwards from the current", {}, true, true, {"3:2", "3:1", "5"}},
        {"the initialisation says from the current", "#", false, false, {"3:2", "3:3", "5"}},
    };
    addresses({1, 2, 3});
    for (const Case& k : cases) {
        list(5, k.init);
        printed.clear();
        engine.Running = true;
        engine.StartAtCurrent = k.startAtCurrent;
        engine.ReverseOrder = k.reverse;
        ASSERT_TRUE(dm->TAdressen->locate("ID", {2}));
        // An unset hook leaves the sub-lists out, so no "sub" appears in the expected lists.
        hooks.printSubLists = {};
        runBody(3);
        EXPECT_EQ(printed, k.expected) << k.what;
    }
}

TEST_F(ListBodyTest, AStopInTheRecordAreaEndsTheListWithItsFooter) {
    addresses({1, 2, 3});
    list(5);
    stopAt = 2;
    runBody(3);
    // The stop comes while record 2 is printed: its sub-lists and record 3 are skipped, but the
    // closing area still follows.
    EXPECT_EQ(printed, (QStringList{"3:1", "sub", "3:2", "5"}));
}

TEST_F(ListBodyTest, AListOverATableOutsideTheListsIsRefused) {
    list(5);
    // Set after list(), which would put 10 back.
    engine.FormTableNumber = 99;
    dialogs.expect(MessageKind::Error, "Unbekannte Tabelle für Liste (99)!");
    runBody(3);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_FALSE(engine.Running);
}

TEST_F(ListBodyTest, ADunningRunWithOnlyDueItemsPrintsTheEmptySecondSumButNoHeader) {
    // Both items fall due on 15 May, 14 days after 1 May, so at the end of June they belong to the
    // first pass.
    const QDate today(2026, 6, 30);
    hooks.dunningDate = [today] { return today; };
    for (int id : {1, 2})
        vx::test::addPlain(*dm->TOPMahn, {{"ID", id},
                                          {"OPArt", "O"},
                                          {"AdresseID", 1000},
                                          {"BelegDatum", QDate(2026, 5, 1)},
                                          {"NettoTage", 14},
                                          {"Valuta", QDate(2026, 5, 1)},
                                          {"Betrag", 100.0 * id},
                                          {"BisherBezahlt", 10.0}});
    dm->TOPMahn->refresh();
    current = dm->TOPMahn;
    engine.AreaCount = 12;
    std::vector<double> open;
    hooks.printArea = [&](BodyContext& c, int area) {
        printed << QString::number(area);
        // The running total is noted while an item prints: 100 less 10 paid is 90, and 200 less 10
        // is 190.
        if (area == 3)
            open.push_back(c.run.RunTotal[33]);
    };
    runBody(2);
    // Area 3 prints the due items and 4 their sum. The second pass finds none, so header 5 is left
    // out, yet its sum 7 and the closing area 12 are printed.
    EXPECT_EQ(printed, (QStringList{"3", "3", "4", "7", "12"}));
    EXPECT_EQ(open, (std::vector<double>{90.0, 190.0}));
    // Two items were counted in the first pass and none in the second.
    EXPECT_EQ(run.RunCounter[13], 2);
    EXPECT_EQ(run.RunCounter[14], 0);
    EXPECT_EQ(run.CurrentTableNumber, 40);

    // An item not yet due opens the second pass with its header.
    printed.clear();
    engine.Running = true;
    // A new run state drops the totals and counters of the run before.
    run = RunState();
    // On 10 May neither item is due yet, so both move to the second pass, and the first prints
    // just its sum.
    hooks.dunningDate = [] { return QDate(2026, 5, 10); };
    runBody(2);
    EXPECT_EQ(printed, (QStringList{"4", "5", "6", "6", "7", "12"}));
}

TEST_F(ListBodyTest, TheStatisticsSortedPassPrintsCreditNotesInTheirOwnArea) {
    const QDate day(2026, 3, 10);
    // Two documents of group 4 and one of group 5; the latter is the credit note, printed through
    // area 4.
    for (auto [gruppe, id] : {std::pair{4, 1}, std::pair{4, 2}, std::pair{5, 3}})
        vx::test::addPlain(
            *dm->TBelege,
            {{"GruppeID", gruppe}, {"ID", id}, {"ArtID", gruppe}, {"Belegdatum", day}});
    Table& docs = *dm->TBelegeLink;
    if (!docs.isOpen())
        docs.open();
    docs.refresh();
    current = &docs;
    const QString indexBefore = docs.indexName();
    hooks.statisticsPeriod = [day] { return std::pair{day.addDays(-1), day.addDays(1)}; };
    // Tells the body to collect records for sorting, so it walks the documents first and then a
    // second time in sorted order.
    hooks.collecting = [](BodyContext&) { return true; };
    QList<QVariantList> collected;
    // Notes group and number, the key by which the second pass finds a document again.
    hooks.writeSortRecord = [&](BodyContext&) {
        collected.push_back(
            {docs.fieldByName("GruppeID").asInteger(), docs.fieldByName("ID").asInteger()});
    };
    // The sort key orders the credit note first.
    qsizetype at = 0;
    std::vector<QVariantList> sorted;
    // The three keys were collected in ascending order, so reversing them plays a sorting that
    // puts the credit note in front.
    hooks.sortWalk.first = [&] {
        sorted.assign(collected.rbegin(), collected.rend());
        at = 0;
        return !sorted.empty();
    };
    // Advances first and then compares, so it returns false once the last key has been visited.
    hooks.sortWalk.next = [&] { return ++at < qsizetype(sorted.size()); };
    hooks.sortWalk.locate = [&](BodyContext&) {
        return docs.locate("GruppeID;ID", sorted[std::size_t(at)]);
    };
    bool closed = false;
    hooks.sortWalk.close = [&] { closed = true; };
    engine.AreaCount = 6;
    runBody(30);
    // The first pass prints documents 1 and 2 and the credit note; the second prints the credit
    // note, then 2 and 1. The two 4s are therefore the same record, once per pass.
    EXPECT_EQ(printed, (QStringList{"3:1", "3:2", "4", "4", "3:2", "3:1", "6"}));
    EXPECT_TRUE(closed);
    EXPECT_TRUE(run.used(97));
    EXPECT_FALSE(run.SortedPass);
    // The body walks the table by its own index and range and has to put both back afterwards.
    EXPECT_EQ(docs.indexName(), indexBefore);
    EXPECT_FALSE(docs.hasRange());
}

TEST_F(ListBodyTest, ASortedRecordThatIsGoneStopsTheStatistics) {
    vx::test::addPlain(
        *dm->TBelege,
        {{"GruppeID", 4}, {"ID", 1}, {"ArtID", 4}, {"Belegdatum", QDate(2026, 3, 10)}});
    dm->TBelegeLink->refresh();
    hooks.statisticsPeriod = [] { return std::pair{QDate(2026, 1, 1), QDate(2026, 12, 31)}; };
    hooks.collecting = [](BodyContext&) { return true; };
    hooks.sortWalk.first = [] { return true; };
    hooks.sortWalk.next = [] { return false; };
    // Plays a document that vanished between the two passes.
    hooks.sortWalk.locate = [](BodyContext&) { return false; };
    engine.AreaCount = 6;
    dialogs.expect(MessageKind::Error, "Datensatz nicht gefunden!");
    runBody(30);
    // The single 3 comes from the collecting pass. The closing area is missing, so this error ends
    // the run harder than a stop does.
    EXPECT_EQ(printed, QStringList{"3"});
    EXPECT_FALSE(engine.Running);
}

// Goes through the whole driver, since the message about missing data comes from the run and not
// from a list area. The driver still reports success for types 28 and 29.
TEST_F(ListBodyTest, SupplierLiabilitiesAndPaymentsPrintNothing) {
    FormulareRules rules(*dm->TFormulare);
    // With the rules installed, saving the forms needs the right, which this fixture does not
    // grant by itself.
    rules.install();
    vx::core::BenutzerRechte().ModulFormulare = true;
    BodyRegistry bodies;
    addListBodies(bodies, tables, hooks);
    for (int typ : {28, 29}) {
        Table& f = *dm->TFormulare;
        if (!f.isOpen())
            f.open();
        f.append();
        f.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("V%1").arg(typ));
        f.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Test"));
        f.fieldByName(QStringLiteral("TypID")).setAsInteger(typ);
        f.fieldByName(QStringLiteral("Formular")).setValue(QStringLiteral("{V.1}"));
        f.post();
        DriverHooks driverHooks;
        // Fixes the number of areas at six, whatever the text of the form holds.
        driverHooks.prepareRun = [](BodyContext& c) { c.engine.AreaCount = 6; };
        PrintDriver driver(engine, f, channel, bodies, driverHooks);
        dialogs.expect(MessageKind::Information, "Keine Daten zum Drucken vorhanden!");
        EXPECT_TRUE(driver.PrintFormular(1, false)) << typ;
        EXPECT_EQ(dialogs.pending(), 0) << typ;
    }
    // Taken back by hand, as the destructor of this fixture does not do it.
    vx::core::BenutzerRechte().ModulFormulare = false;
}

TEST(ReportDefinitionTest, TheFirstBalancedDefinitionIsTheReport) {
    struct Case {
        const char* init;
        const char* definition;
    };
    // Nested braces are counted, so {V.10.Ort} stays inside the definition. Line breaks within it
    // are dropped and text after the closing brace is ignored. A text without the opening mark is
    // used whole, and one that is not closed runs to its end.
    const Case cases[] = {
        {"{OAdressen;Name1}", "Adressen;Name1"},
        {"{OAdressen;{V.10.Ort}}\n{V.1=0}", "Adressen;{V.10.Ort}"},
        {"{OAdressen;\nName1}\nText", "Adressen;Name1"},
        {"Adressen;Name1", "Adressen;Name1"},
        {"{OAdressen", "Adressen"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(reportDefinition(QString::fromUtf8(c.init)), QString::fromUtf8(c.definition))
            << c.init;
}

TEST(ListTableNumbersTest, TheListsRunOverTheirTables) {
    for (int n : {1,  4,  6,  9,  15, 19, 22, 25, 34, 36,  38,  42,
                  45, 47, 50, 57, 60, 72, 74, 86, 95, 110, 111, 115})
        EXPECT_TRUE(isListTableNumber(n)) << n;
    // These numbers lie between and next to the accepted ones: 110 and 111 are lists, while 109
    // and 112 are not.
    for (int n : {0,  2,  3,  7,  8,  16, 18, 23, 24, 35,  37,  43,  44, 46,
                  48, 49, 58, 59, 73, 75, 85, 87, 96, 109, 112, 114, 116})
        EXPECT_FALSE(isListTableNumber(n)) << n;
}

TEST_F(ListBodyTest, TheArticleTurnoverPrintsTheMonthsOfThePeriodPerArticle) {
    Table& articles = *dm->TArtikel;
    Table& turnover = *dm->TArtikelUmsatzBook;
    for (const char* key : {"A1", "A2"})
        vx::test::addPlain(articles, {{"IDa", key}});
    struct Month {
        int client;
        const char* article;
        int year, month;
    };
    // For client 1 and the year 2026 two rows count. The others fall out by a month too early, a
    // different client and a year too late.
    for (const Month m :
         {Month{1, "A1", 2025, 12}, Month{1, "A1", 2026, 1}, Month{1, "A1", 2026, 2},
          Month{2, "A1", 2026, 1}, Month{1, "A2", 2027, 1}})
        vx::test::addPlain(turnover, {{"MandantID", m.client},
                                      {"ArtikelIDa", m.article},
                                      {"Jahr", m.year},
                                      {"Monat", m.month}});
    for (Table* t : {&articles, &turnover}) {
        if (!t->isOpen())
            t->open();
        t->refresh();
    }
    tables.artikel = &articles;
    tables.artikelUmsatz = &turnover;
    hooks.clientId = [] { return 1; };
    hooks.printArea = [&](BodyContext&, int area) {
        QString entry = QString::number(area);
        if (area == 3)
            entry += u':' + articles.fieldByName(QStringLiteral("IDa")).asString();
        if (area == 5)
            entry += u':' + turnover.fieldByName(QStringLiteral("Jahr")).asString() + u'/' +
                     turnover.fieldByName(QStringLiteral("Monat")).asString();
        printed << entry;
    };
    engine.TurnoverFrom = QDate(2026, 1, 1);
    engine.TurnoverTo = QDate(2026, 12, 1);
    engine.AreaCount = 9;
    runBody(23);
    // A1 prints its months between areas 4 and 6. A2 has none in the period, so 4 to 6 are
    // skipped, but 7 still closes each article and 9 the report.
    EXPECT_EQ(printed,
              (QStringList{"3:A1", "4", "5:2026/1", "5:2026/2", "6", "7", "3:A2", "7", "9"}));
    EXPECT_EQ(run.CurrentTableNumber, 20);
    // The range that limited the months to one article must not stay on the shared table.
    EXPECT_FALSE(turnover.hasRange());

    printed.clear();
    engine.Running = true;
    engine.AreaCount = 8;
    dialogs.expect(MessageKind::Error, "Das Artikel-Umsatzformular muß 9 Bereiche haben!");
    runBody(23);
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(ListBodyTest, TheCategoryExportOffersEveryCategoryAndCopiesThePicturesOfTheExported) {
    // The category table is created here before a separate table object is opened on it.
    ASSERT_TRUE(dm->createActions()->run(u"CreateTKategorien"));
    auto categories = std::make_unique<Table>(*dm->database());
    categories->setFolder(dm->Verzeichnisse().articleFolder());
    categories->setTableName(QStringLiteral("Kategorien"));
    categories->open();
    for (const auto& [name, aktiv] : {std::pair{"Stifte", 1}, {"Papier", 0}, {"Ordner", 1}}) {
        categories->append();
        categories->fieldByName(QStringLiteral("Bezeichnung")).setValue(QString::fromUtf8(name));
        categories->fieldByName(QStringLiteral("Aktiv")).setValue(aktiv);
        categories->post();
    }
    QStringList copied;
    int counterResets = 0;
    // Hands out the categories under number 115 and nothing for other numbers.
    hooks.moduleTable = [&](BodyContext&, int number) {
        return number == 115 ? categories.get() : nullptr;
    };
    hooks.resetCategoryNumber = [&](BodyContext&) { ++counterResets; };
    // Only "Ordner" and "Papier" have a picture in the archive.
    hooks.linkFiles = [](BodyContext&, int number, Table& record) {
        EXPECT_EQ(number, 115);
        return record.fieldByName(QStringLiteral("Bezeichnung")).asString() != u"Stifte";
    };
    hooks.copyPicture = [&](BodyContext&, Table& record, const QString& folder) {
        copied << folder + u'/' + record.fieldByName(QStringLiteral("Bezeichnung")).asString();
    };
    // The form exports the active categories and stops the walk, which goes on all the same.
    hooks.printArea = [&](BodyContext& c, int area) {
        const QString name = categories->fieldByName(QStringLiteral("Bezeichnung")).asString();
        printed << QString::number(area) + u':' + name +
                       (c.run.TableUsed[118] && c.run.TableUsed[119] ? u"+" : u"");
        // The body reads this flag after printing to learn whether the category was exported; the
        // inactive "Papier" is not.
        c.engine.OutputProduced = categories->fieldByName(QStringLiteral("Aktiv")).asInteger() == 1;
        c.run.StopLoop = true;
    };
    struct Case {
        QString folder;
        QStringList copied;
    };
    // With a pictures folder one picture is copied: "Stifte" is exported but has none, and
    // "Papier" has one but is not exported, which leaves "Ordner".
    for (const Case& k : {Case{"", {}}, Case{"/bilder", {"/bilder/Ordner"}}}) {
        printed.clear();
        copied.clear();
        engine.Running = true;
        engine.RecordCounter = 0;
        engine.AreaCount = 2;
        hooks.picturesFolder = [&k] { return k.folder; };
        runBody(31);
        // The plus shows that both picture tables were marked as used while the category printed,
        // and that the mark was not carried over to a category without one.
        EXPECT_EQ(printed, (QStringList{"2:Stifte", "2:Papier+", "2:Ordner+"}));
        EXPECT_EQ(copied, k.copied) << k.folder.toStdString();
        // Counts each category offered, whether it was exported or not.
        EXPECT_EQ(engine.RecordCounter, 3);
        EXPECT_EQ(run.CurrentTableNumber, 115);
    }
    // Once for each of the two runs, not for each category.
    EXPECT_EQ(counterResets, 2);

    engine.Running = true;
    engine.AreaCount = 3;
    dialogs.expect(MessageKind::Error,
                   "Das Formular zum Export der WebShop-Kategorien muss zwei Bereiche haben!");
    printed.clear();
    runBody(31);
    EXPECT_TRUE(printed.isEmpty());
}

// No hook supplies table 115 here, which is how the body learns that the module is unavailable.
TEST_F(ListBodyTest, TheCategoryExportWithoutTheWebShopModuleStopsWithTheMissingTable) {
    engine.AreaCount = 2;
    dialogs.expect(MessageKind::Error,
                   QString::fromUtf8("Unbekannte Tabelle (115) für Liste oder zugehöriges "
                                     "Datenmodul an dieser Stelle von Velmarix nicht "
                                     "verfügbar!\n\"115\""));
    runBody(31);
    EXPECT_FALSE(engine.Running);
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(ListBodyTest, TheArticleExportWritesCategoriesAndPicturesIntoTheirFiles) {
    ASSERT_TRUE(dm->createActions()->run(u"CreateTArtikelKategorien"));
    const auto open = [this](const char* name) {
        auto t = std::make_unique<Table>(*dm->database());
        t->setFolder(dm->Verzeichnisse().articleFolder());
        t->setTableName(QString::fromLatin1(name));
        t->open();
        return t;
    };
    std::unique_ptr<Table> links = open("ArtikelKategorien");
    // Linked in the order 2, 1, so the expected 1, 2 shows that the walk goes by category number.
    for (int category : {2, 1}) {
        links->append();
        links->fieldByName(QStringLiteral("ArtikelIDa")).setValue(QStringLiteral("A1"));
        links->fieldByName(QStringLiteral("KategorieID")).setValue(category);
        links->post();
    }
    Table& articles = *dm->TArtikel;
    struct Article {
        const char* key;
        int shop, status;
    };
    for (const Article a : {Article{"A1", 1, 0}, Article{"A2", 0, 2}, Article{"A3", 1, 0}})
        vx::test::addPlain(articles, {{"IDa", a.key}, {"Shop", a.shop}, {"ShopStatusA", a.status}});
    if (!articles.isOpen())
        articles.open();
    articles.refresh();
    tables.artikel = &articles;
    // Number of the output file selected last: 0 takes the articles, 1 the categories and 2 the
    // pictures. Each entry puts it before the area.
    int file = 0;
    QList<int> pictureOf;
    hooks.moduleTable = [&](BodyContext&, int number) -> Table* {
        return number == 116 ? links.get() : nullptr;
    };
    hooks.selectFile = [&file](BodyContext&, int index) {
        file = index;
        return true;
    };
    const auto key = [&articles] { return articles.fieldByName(QStringLiteral("IDa")).asString(); };
    // A1 is on promotion; A3 is not exported; nothing has a picture of its own.
    hooks.actionPriceValid = [&](BodyContext&, Table&) { return key() == u"A1"; };
    // Without a picture of its own, an article falls back on that of a category.
    hooks.articlePictures = [](BodyContext&, Table&, const std::function<bool()>&) {
        return false;
    };
    hooks.categoryHasPicture = [](BodyContext&, int) { return true; };
    // The lower number ranks higher, so category 1 supplies the picture for A1.
    hooks.categoryRanksAbove = [](BodyContext&, int a, int b) { return a < b; };
    hooks.locateCategoryPicture = [&pictureOf](BodyContext&, int category) {
        pictureOf << category;
        return true;
    };
    hooks.printArea = [&](BodyContext& c, int area) {
        QString entry = QStringLiteral("%1:%2").arg(file).arg(area);
        if (area == 2) {
            entry += u' ' + key();
            // A3 prints its area but reports no output, so nothing else is written for it.
            c.engine.OutputProduced = key() != u"A3";
        }
        if (area == 4 || area == 8)
            entry += u' ' + links->fieldByName(QStringLiteral("KategorieID")).asString();
        printed << entry;
    };
    // With pseudo articles switched on, the form needs nine areas; 7 to 9 write the additional
    // article, its categories and its picture.
    hooks.pseudoAktion = [] { return true; };
    engine.AreaCount = 9;
    runBody(24);
    // Areas 3 and 5 open the two side files. A1 then writes itself and its pseudo article,
    // followed by categories and picture for each of them. A2 also gets area 7, but without
    // category links it adds nothing to the side files.
    EXPECT_EQ(printed, (QStringList{"1:3", "2:5", "0:2 A1", "0:7", "1:4 1", "1:4 2", "2:6", "1:8 1",
                                    "1:8 2", "2:9", "0:2 A2", "0:7", "0:2 A3"}));
    EXPECT_EQ(pictureOf, (QList<int>{1, 1})) << "the higher category's picture, in both passes";
    // The article file is selected again at the end, so that later output does not land in a side
    // file.
    EXPECT_EQ(file, 0);
    EXPECT_EQ(engine.RecordCounter, 3);
    EXPECT_FALSE(links->hasRange());

    // Without pseudo articles the form has six areas.
    printed.clear();
    engine.Running = true;
    // The same nine areas are now refused, because the expected number depends on this setting.
    hooks.pseudoAktion = [] { return false; };
    dialogs.expect(MessageKind::Error,
                   "Das Formular für den WebShop-Export der Artikel muss 6 Bereiche haben!");
    runBody(24);
    EXPECT_TRUE(printed.isEmpty());
}
