/*
 * Runs the status bodies for form types 10 and 12 over documents written by each test and compares
 * the sequence of printed areas with an expected list. The print hook turns every area into a
 * short text such as "3:4" or "16=50.00", so one list shows order, record and amount together. A
 * test adds its records, sets the range and the choices in the engine, and then calls runBody,
 * which registers the bodies anew with the current tables and hooks. Engine, run state and hooks
 * are shared between runs of a test, so whatever a case depends on has to be set again before it.
 */
#include "core/schema/CreateActions.h"
#include "platform/db/Table.h"
#include "printforms/OwnCursor.h"
#include "printforms/bodies/ListBodies.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/RunState.h"
#include "printforms/tests/FakeChannel.h"
#include "testsupport/client/ClientFixture.h"

using namespace vx::printforms;
using vx::db::Table;
using vx::ui::MessageKind;

namespace {

// The order-status and object-status bodies over the open client's documents: the areas they
// print, area 3 with its order, the follow-up areas with their document and the order's
// footer with its open rest.
class StatusBodyTest : public vx::test::ClientFixture {
protected:
    // Connects the bodies to the fixture: the hooks write to `printed` and manage `second`, so the
    // tests can see both what was printed and whether the cursor was given back.
    StatusBodyTest() {
        tables.belege = dm->TBelege;
        tables.belegeLink = dm->TBelegeLink;
        tables.positionen = dm->TBelegPositionen;
        // The record shown depends on the form type: area 3 names the order for type 10 but the
        // position for type 12. With 18 areas the footer is 18 - 2 = 16 and carries RunTotal[12]
        // to two decimals, so an open rest of 50 becomes "16=50.00".
        hooks.printArea = [this](BodyContext& c, int area) {
            QString entry = QString::number(area);
            if (area == 3 && c.run.FormType == 10)
                entry += u':' + dm->TBelege->fieldByName(QStringLiteral("ID")).asString();
            else if (area == 3)
                entry += u':' + dm->TBelegPositionen->fieldByName(QStringLiteral("ID")).asString();
            else if (area == 4)
                entry += u':' + dm->TBelegeLink->fieldByName(QStringLiteral("ID")).asString();
            else if (area == 5 && second)
                entry += u':' + second->fieldByName(QStringLiteral("ID")).asString();
            else if (area == c.engine.AreaCount - 2 && c.run.FormType == 10)
                entry += u'=' + QString::number(c.run.RunTotal[12], 'f', 2);
            printed << entry;
        };
        // The cursor is made on the first request and handed out again on later ones. The fixture
        // owns it, and the body gets a plain pointer that is valid until the release hook runs.
        hooks.followUpCursor = [this](BodyContext&) {
            if (!second)
                second = ownCursor(*dm->TBelege);
            return second.get();
        };
        hooks.releaseFollowUpCursor = [this](BodyContext&) { second.reset(); };
        // A refused form leaves this false, so tests with several runs set it again before each of
        // them.
        engine.Running = true;
        for (Table* t : {dm->TBelege, dm->TBelegeLink, dm->TBelegPositionen})
            if (!t->isOpen())
                t->open();
    }

    // An order in work (status 3 unless given) of `gross`.
    void order(int id, double gross, int status = 3, const char* type = "") {
        // Group 2 is what rangeOrders selects, and kind 3 is what madeFrom is given as the source
        // kind of an order.
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 2},
                                          {"ID", id},
                                          {"ArtID", 3},
                                          {"Status", status},
                                          {"AuftragsTypIDa", type},
                                          {"BetragBrutto", gross}});
    }
    // A document of kind `art` made from document (`fromArt`, `from`).
    void madeFrom(int id, int art, int status, double gross, int fromArt, int from) {
        // Kinds 7 and 8 go to group 5, the others to group 4, so none of these documents falls
        // into the order range. The source is named by kind and number together: (3, 4) is order
        // 4, (4, 40) is invoice 40.
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", art == 7 || art == 8 ? 5 : 4},
                                          {"ID", id},
                                          {"ArtID", art},
                                          {"Status", status},
                                          {"UebernommenAusArtID", fromArt},
                                          {"UebernommenAusID", from},
                                          {"BetragBrutto", gross}});
    }
    // `aktion` is the place that the object status filters by; the order status tests leave it at
    // 0.
    void position(int order, int id, int aktion = 0) {
        vx::test::addPlain(
            *dm->TBelegPositionen,
            {{"BelegGruppeID", 2}, {"BelegID", order}, {"ID", id}, {"Aktion", aktion}});
    }
    // The orders of the status dialog's range.
    void rangeOrders() {
        // Refreshed before the range is set, so that the run starts from the records the test has
        // just added.
        for (Table* t : {dm->TBelege, dm->TBelegeLink, dm->TBelegPositionen})
            t->refresh();
        Table& b = *dm->TBelege;
        b.setIndexName(QStringLiteral("DatumIdx"));
        // Both ends are 2, which keeps the main loop to orders; invoices and credit notes are
        // reached through the other cursors.
        b.setRange({2}, {2});
    }
    // `run` is not cleared here. A test that checks totals over several runs has to assign a new
    // RunState first.
    void runBody(int typ, int areas) {
        // A new registry for every run takes in hooks and tables the test has changed since the
        // last one.
        BodyRegistry bodies;
        addStatusBodies(bodies, tables, hooks);
        run.FormType = typ;
        engine.AreaCount = areas;
        BodyContext c{engine, run, *dm->TFormulare, channel, 1};
        // A failed ASSERT leaves this helper but not the calling test; it is here to keep the call
        // below from going through a null pointer.
        ASSERT_NE(bodies.find(typ), nullptr);
        (*bodies.find(typ))(c);
    }

    ListTables tables;
    ListBodyHooks hooks;
    EngineState engine;
    RunState run;
    vx::test::FakeChannel channel;
    QStringList printed;
    // Empty outside a run; a test checks this to see that the body released its follow-up cursor.
    std::unique_ptr<Table> second;
};

}  // namespace

TEST_F(StatusBodyTest, OrdersInWorkPrintWithTheirFollowUpsAndOpenRest) {
    // Just below the 0.01 at which an order counts as priced, yet it prints as "0.01" once
    // rounded. The sum keeps the exact value, hence 50.019 rather than 50.02 in the second case.
    order(1, 0.009);
    order(2, 0.01);
    order(3, 50, 2);  // not in work
    order(4, 100);
    madeFrom(40, 4, 8, 60, 3, 4);   // invoice
    madeFrom(41, 7, 8, 10, 3, 4);   // credit note
    madeFrom(42, 4, 18, 99, 3, 4);  // beyond the states that count
    madeFrom(43, 7, 8, 5, 4, 40);   // a credit note of the invoice
    order(5, 100);
    madeFrom(50, 4, 8, 100, 3, 5);  // fully invoiced
    struct Case {
        const char* what;
        StatusChoices choices;
        QStringList expected;
        double openSum;
    };
    StatusChoices withPrice;
    StatusChoices withoutPrice;
    withoutPrice.ohnePreis = true;
    StatusChoices followUps;
    followUps.folgeBelege = true;
    // The open rest of order 4 is 100 - 60 + 10 = 50: the invoice lowers it and the order's own
    // credit note raises it again. Document 42 is left out because of its status, and the 5 of
    // credit note 43 does not count, as that note was made from the invoice. The priced orders add
    // up to 0.01 + 50 + 0 = 50.01. With follow-ups, 5:43 comes right after its invoice 4:40.
    const Case cases[] = {
        {"priced orders",
         withPrice,
         {"3:2", "16=0.01", "3:4", "16=50.00", "3:5", "16=0.00", "18"},
         50.01},
        {"also orders without a price",
         withoutPrice,
         {"3:1", "16=0.01", "3:2", "16=0.01", "3:4", "16=50.00", "3:5", "16=0.00", "18"},
         50.019},
        {"with their invoices and credit notes",
         followUps,
         {"3:2", "16=0.01", "3:4", "4:40", "5:43", "4:41", "16=50.00", "3:5", "4:50", "16=0.00",
          "18"},
         50.01},
    };
    for (const Case& k : cases) {
        rangeOrders();
        printed.clear();
        // Clears the totals, so that the open sum of one case does not enter the next.
        run = RunState();
        engine.Running = true;
        engine.Status = k.choices;
        runBody(10, 18);
        EXPECT_EQ(printed, k.expected) << k.what;
        EXPECT_NEAR(run.RunTotal[1], k.openSum, 1e-9) << k.what;
        // The filter looks for "3:" anywhere in an entry. "5:43" does not match, as its 3 has no
        // colon after it, so the count is the number of orders.
        EXPECT_EQ(engine.RecordCounter, k.expected.filter(QStringLiteral("3:")).size()) << k.what;
        EXPECT_FALSE(second) << "the second cursor is released";
        // The range the body sets to find follow-ups must be gone, or later users of this shared
        // table would see a part of it.
        EXPECT_FALSE(dm->TBelegeLink->hasRange()) << k.what;
    }
}

TEST_F(StatusBodyTest, PositionsAndTheirDetailsPrintWhenWanted) {
    order(1, 10);
    position(1, 11);
    position(1, 12);
    order(2, 10);
    position(2, 21);
    position(9, 91);  // of another document
    int subLists = 0;
    // The hook is expected once per order, so two calls for two orders although there are three
    // positions. The sub-lists begin at area 18, right behind the fixed ones.
    hooks.printSubListsFrom = [&subLists](BodyContext&, int first, int reserved) {
        EXPECT_EQ(first, 18);
        EXPECT_EQ(reserved, 1);
        ++subLists;
    };
    rangeOrders();
    engine.Status.positionen = true;
    runBody(10, 18);
    EXPECT_EQ(printed, (QStringList{"3:1", "6", "6", "16=10.00", "3:2", "6", "16=10.00", "18"}));
    EXPECT_EQ(subLists, 2);
    // As with the links, the range on the positions has to be lifted after the last order.
    EXPECT_FALSE(dm->TBelegPositionen->hasRange());
}

TEST_F(StatusBodyTest, TheOrderTypesChosenRestrictTheOrdersWhileTheirSwitchIsOn) {
    order(1, 10, 3, "A");
    order(2, 10, 3, "B");
    order(3, 10, 3, "C");
    struct Case {
        bool switchOn;
        QString keys;
        QStringList orders;
    };
    // The keys are enclosed by hyphens. "-A-C-" lets orders 1 and 3 through, an empty text does
    // not restrict, and with the switch off "-A-" is ignored.
    for (const Case& k :
         {Case{true, "-A-C-", {"3:1", "3:3"}}, Case{true, "", {"3:1", "3:2", "3:3"}},
          Case{false, "-A-", {"3:1", "3:2", "3:3"}}}) {
        rangeOrders();
        printed.clear();
        engine.Running = true;
        // Refers to the case of this pass, so runBody has to follow within the same pass.
        hooks.orderTypes = [&k] { return k.switchOn; };
        engine.Status.keys = k.keys;
        runBody(10, 18);
        EXPECT_EQ(printed.filter(QStringLiteral("3:")), k.orders) << k.keys.toStdString();
    }
}

TEST_F(StatusBodyTest, AnOrderStatusFormNeedsEighteenAreasAndThreeMorePerSubList) {
    struct Case {
        int areas;
        const char* message;
    };
    // 17 falls short of the fixed 18 areas. 19 leaves one area over, which is no full group of
    // three; 21 would make one sub-list.
    for (const Case& k : {Case{17,
                               "Formular für Auftrags-Status unvollständig, zu wenige "
                               "Bereiche (Soll 18)!"},
                          Case{19, "Jede Unterliste muß aus drei Bereichen bestehen!"}}) {
        // The number of areas doubles as the order number, which keeps the two records apart. With
        // an order at hand, an empty `printed` shows that the form was refused and not that there
        // was nothing to print.
        order(k.areas, 10);
        rangeOrders();
        printed.clear();
        engine.Running = true;
        dialogs.expect(MessageKind::Error, QString::fromUtf8(k.message));
        runBody(10, k.areas);
        EXPECT_TRUE(printed.isEmpty()) << k.areas;
        EXPECT_FALSE(engine.Running);
    }
}

// The chosen places decide which positions print, while counter and totals take in all of them.
// Each of the three positions adds the document's amounts: 3 × 100 = 300 net, 3 × (19 + 1) = 60
// tax and 3 × 120 = 360 gross, even for "-4-", where just the closing area 5 prints.
TEST_F(StatusBodyTest, TheObjectStatusPrintsTheChosenPlacesAndAddsTheDocumentForEveryPosition) {
    order(1, 10);
    position(1, 1, 2);
    position(1, 2, 5);
    position(1, 3, 8);
    vx::test::addPlain(*dm->TBelege, {{"GruppeID", 4},
                                      {"ID", 7},
                                      {"BetragNetto", 100.0},
                                      {"MwStBetrag1", 19.0},
                                      {"MwStBetrag2", 1.0},
                                      {"BetragBrutto", 120.0}});
    struct Case {
        QString keys;
        QStringList expected;
    };
    // The caller shows the positions of every order.
    dm->TBelegPositionen->setMasterSource(nullptr);
    for (const Case& k : {Case{"-2-8-", {"3:1", "3:3", "5"}}, Case{"", {"3:1", "3:2", "3:3", "5"}},
                          Case{"-4-", {"5"}}}) {
        for (Table* t : {dm->TBelegeLink, dm->TBelegPositionen})
            t->refresh();
        // The amounts come from the document this cursor stands on, so it has to be found again
        // after the refresh.
        ASSERT_TRUE(dm->TBelegeLink->locate("GruppeID;ID", {4, 7}));
        printed.clear();
        // Without new totals the second case would start from the 300, 60 and 360 of the first.
        run = RunState();
        engine.Running = true;
        engine.Status.keys = k.keys;
        runBody(12, 5);
        EXPECT_EQ(printed, k.expected) << k.keys.toStdString();
        EXPECT_EQ(engine.RecordCounter, 3);
        EXPECT_DOUBLE_EQ(run.RunTotal[1], 300.0) << k.keys.toStdString();
        EXPECT_DOUBLE_EQ(run.RunTotal[3], 60.0);
        EXPECT_DOUBLE_EQ(run.RunTotal[2], 360.0);
        EXPECT_EQ(run.CurrentTableNumber, 31);
    }
}

TEST_F(StatusBodyTest, TheTimesOfEachPositionPrintWhenTimeRecordingIsOn) {
    order(1, 10);
    vx::test::addPlain(*dm->TBelegPositionen,
                       {{"BelegGruppeID", 2}, {"BelegID", 1}, {"ID", 1}, {"Barcode", 71}});
    vx::test::addPlain(*dm->TBelegPositionen,
                       {{"BelegGruppeID", 2}, {"BelegID", 1}, {"ID", 2}, {"Barcode", 72}});
    // The time records belong to the time-recording switch, whose table this client lacks.
    ASSERT_TRUE(dm->createActions()->run(u"CreateTZeiterfassung"));
    Table& times = *dm->TZeiterfassung;
    struct Time {
        int beleg, barcode;
        QDate day;
    };
    int user = 0;
    // Barcode 71 has two times in document 1 and barcode 72 has one. The last record shares
    // barcode 71 but belongs to document 9, so it must not appear under the first position.
    for (const Time t : {Time{1, 71, QDate(2026, 3, 2)}, Time{1, 71, QDate(2026, 3, 3)},
                         Time{1, 72, QDate(2026, 3, 2)}, Time{9, 71, QDate(2026, 3, 2)}})
        vx::test::addPlain(times, {{"BenutzerID", ++user},
                                   {"BelegGruppeID", 2},
                                   {"BelegID", t.beleg},
                                   {"Barcode", t.barcode},
                                   {"DatumVon", t.day}});
    if (!times.isOpen())
        times.open();
    // Remembered before the first run, as the body may change the index for its search but has to
    // put it back.
    const QString index = times.indexName();
    // The constructor leaves this table unset; it must be assigned before runBody passes the
    // tables on.
    tables.zeiterfassung = &times;
    rangeOrders();
    times.refresh();
    engine.Status.positionen = true;
    for (const bool on : {false, true}) {
        printed.clear();
        engine.Running = true;
        hooks.timeRecording = [on] { return on; };
        // Wanted in both passes, so the difference between the two lists comes from the
        // time-recording switch alone.
        engine.Status.zeiten = true;
        runBody(10, 18);
        // Each position is followed by a heading 10, one 11 per time and a closing 12: two times
        // for the first position, one for the second.
        const QStringList withTimes{"3:1", "6",  "10", "11", "11",       "12",
                                    "6",   "10", "11", "12", "16=10.00", "18"};
        const QStringList withoutTimes{"3:1", "6", "6", "16=10.00", "18"};
        EXPECT_EQ(printed, on ? withTimes : withoutTimes);
        EXPECT_EQ(times.indexName(), index);
        EXPECT_FALSE(times.hasRange());
    }
    // Not wanted: the times count without printing.
    printed.clear();
    // The hook still answers true from the last pass, so this run differs from it in the `zeiten`
    // choice alone.
    engine.Running = true;
    engine.Status.zeiten = false;
    runBody(10, 18);
    EXPECT_EQ(printed, (QStringList{"3:1", "6", "6", "16=10.00", "18"}));
    EXPECT_TRUE(run.TableUsed[5]);
}
