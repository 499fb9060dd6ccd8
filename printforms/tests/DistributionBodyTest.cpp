/*
 * Runs the bodies of form types 15, 16 and 17 over one small distribution and compares the printed
 * areas with an expected list. The fixture fills the tables of a real distribution module; the
 * bodies reach them by number through hooks.moduleTable and report each area through
 * hooks.printArea, which notes the area together with the values current at that moment. The
 * expected lists therefore check the table positions as well as the order of areas. A body that
 * cannot go on shows an error and clears engine.Running.
 */
#include "addresses/distribution/TDatenModulBelegVerteiler.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "printforms/bodies/ListBodies.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/RunState.h"
#include "printforms/tests/FakeChannel.h"
#include "testsupport/client/ClientFixture.h"

using namespace vx::printforms;
using vx::db::Table;
using vx::ui::MessageKind;

namespace {

// The distribution of document 4/77: addresses 1042, 1043 and 1044 shipping for 1.50, 2.00 and
// 0.25, positions 1 and 2 (the second not printed on delivery notes), the quantity of each
// position for each address 10 x position + address row.
class DistributionBodyTest : public vx::test::ClientFixture {
protected:
    DistributionBodyTest() {
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 4}, {"ID", 77}});
        dm->TBelege->refresh();
        // The module is built on the data source of this table, so document 4/77 has to be current
        // before it is created.
        EXPECT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 77}));
        m = std::make_unique<vx::addresses::TDatenModulBelegVerteiler>(
            *dm, *dm->dataSource(dm->TBelege));
        m->SetClientDatabase();
        m->OpenClientTables();
        const std::pair<int, double> addresses[] = {{1042, 1.5}, {1043, 2.0}, {1044, 0.25}};
        for (auto [adresse, versand] : addresses) {
            v().append();
            v().fieldByName(QStringLiteral("AdresseID")).setValue(adresse);
            v().fieldByName(QStringLiteral("Versand")).setValue(versand);
            v().post();
        }
        for (int barcode : {1, 2}) {
            p().append();
            key(p());
            p().fieldByName(QStringLiteral("Barcode")).setValue(barcode);
            p().fieldByName(QStringLiteral("BelegPosID")).setValue(barcode);
            p().fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Teil"));
            p().fieldByName(QStringLiteral("Drucken")).setValue(barcode == 1 ? 1 : 0);
            p().post();
            // The walk moves the addresses while the positions stay on the row just posted, whose
            // Barcode quantity() copies. The row counts from 1, so position 2 and the third
            // address get 10 x 2 + 3 = 23.
            int row = 0;
            for (v().first(); !v().eof(); v().next())
                quantity(v().fieldByName(QStringLiteral("ID")).value(),
                         v().fieldByName(QStringLiteral("Position")).value(), 10 * barcode + ++row);
        }
        // Both tables start on their first row, and the tests step on from there.
        p().first();
        v().first();
        // Numbers without a table here give null; 93 is one of them, though the total form still
        // marks it as used.
        hooks.moduleTable = [this](BodyContext&, int number) -> Table* {
            switch (number) {
                case 90:
                    return &v();
                case 91:
                    return &p();
                case 92:
                    return &q();
                default:
                    return nullptr;
            }
        };
        // Each area with what it prints: the address, the quantity or the position.
        hooks.printArea = [this](BodyContext& c, int area) {
            QString entry = QString::number(area);
            // Type 15 prints the address in area 3 and the quantity in area 4. Types 16 and 17
            // have the quantity in area 3, and 16 adds the address, so entries look like
            // "3:1043=22" for 16 and "3=12" for 17.
            const bool total = c.run.FormType == 15;
            if ((total && area == 3) || (!total && area == 3 && c.run.FormType == 16))
                entry += u':' + v().fieldByName(QStringLiteral("AdresseID")).asString();
            if ((total && area == 4) || (!total && area == 3))
                entry += u'=' + q().fieldByName(QStringLiteral("Menge")).asString();
            // The number after the slash is the record counter, which runs with the positions
            // here: "7#1/1", then "7#2/2".
            if (total && area == 7)
                entry += u'#' + p().fieldByName(QStringLiteral("Barcode")).asString() + u'/' +
                         QString::number(c.engine.RecordCounter);
            printed << entry;
        };
        engine.Running = true;
    }
    // The module works on tables of dm, which belongs to the base fixture, so it is released while
    // dm still exists.
    ~DistributionBodyTest() override { m.reset(); }

    // Sets the document key, which ties a position or quantity to document 4/77.
    void key(Table& t) {
        t.fieldByName(QStringLiteral("BelegGruppeID")).setValue(4);
        t.fieldByName(QStringLiteral("BelegID")).setValue(77);
    }
    // Adds a quantity for the current position and the given address. The position table must
    // stand on the right row, since the Barcode is read from there.
    void quantity(const QVariant& verteiler, const QVariant& position, double menge) {
        q().append();
        key(q());
        q().fieldByName(QStringLiteral("Barcode"))
            .setValue(p().fieldByName(QStringLiteral("Barcode")).value());
        q().fieldByName(QStringLiteral("VerteilerID")).setValue(verteiler);
        q().fieldByName(QStringLiteral("Position")).setValue(position);
        q().fieldByName(QStringLiteral("Menge")).setValue(menge);
        q().post();
    }
    Table& v() { return m->TBelegVerteiler(); }
    Table& p() { return m->TBelegVerteilerPos(); }
    Table& q() { return m->TBelegVerteilerPosM(); }

    // Registers the bodies on each call, so changes a test makes to hooks before it take effect.
    // Neither printed nor run is cleared, and Running stays as the caller left it, so a second run
    // in one test has to set these up itself.
    void runBody(int typ, int areas) {
        BodyRegistry bodies;
        addDistributionBodies(bodies, hooks);
        run.FormType = typ;
        engine.AreaCount = areas;
        BodyContext c{engine, run, *dm->TFormulare, channel, 1};
        // A failed ASSERT leaves this helper but not the calling test, whose own checks still run.
        ASSERT_NE(bodies.find(typ), nullptr);
        (*bodies.find(typ))(c);
    }

    std::unique_ptr<vx::addresses::TDatenModulBelegVerteiler> m;
    ListBodyHooks hooks;
    EngineState engine;
    RunState run;
    vx::test::FakeChannel channel;
    QStringList printed;
};

}  // namespace

TEST_F(DistributionBodyTest, TheTotalFormPrintsEachAddressWithItsQuantitiesThenThePositions) {
    v().next();  // the run starts from the first address whatever is current
    runBody(15, 9);
    EXPECT_TRUE(engine.Running);
    // Position 2 is listed too, although its Drucken is 0: that mark does not matter to the total
    // form. Area 8 stays out of the list even though the form must have nine areas.
    EXPECT_EQ(printed, (QStringList{"3:1042", "4=11", "4=21", "5", "3:1043", "4=12", "4=22", "5",
                                    "3:1044", "4=13", "4=23", "5", "6", "7#1/1", "7#2/2", "9"}));
    // The shipping of the three addresses: 1.50 + 2.00 + 0.25.
    EXPECT_DOUBLE_EQ(run.RunTotal[1], 3.75);
    EXPECT_EQ(run.PositionNumber, 3);
    EXPECT_EQ(run.CurrentTableNumber, 30);
    EXPECT_EQ(run.RunGruppeID, 3);
    for (int used : {30, 31, 90, 91, 92, 93})
        EXPECT_TRUE(run.used(used)) << used;
    // The window's address is current again.
    EXPECT_EQ(v().fieldByName(QStringLiteral("AdresseID")).asInteger(), 1043);
}

TEST_F(DistributionBodyTest, AMissingQuantityStopsTheTotalForm) {
    // The quantities follow the current position. With position 2 current, the VerteilerID of
    // address 1042 finds quantity 21 and not 11, so the run gets as far as "4=11" before it stops.
    p().next();
    ASSERT_TRUE(
        q().locate(QStringLiteral("VerteilerID"), {v().fieldByName(QStringLiteral("ID")).value()}));
    q().deleteRecord();
    p().first();
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Fehler beim Lokalisieren der Menge zur Verteiler-Adresse!"));
    runBody(15, 9);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(engine.Running);
    EXPECT_EQ(printed, (QStringList{"3:1042", "4=11"}));
}

TEST_F(DistributionBodyTest, TheSingleFormPrintsALinePerQuantityOfTheCurrentPosition) {
    // This form prints the position that is current, so stepping to the second one gives 21, 22
    // and 23, together 66.
    p().next();
    runBody(16, 5);
    EXPECT_TRUE(engine.Running);
    EXPECT_EQ(printed, (QStringList{"3:1042=21", "3:1043=22", "3:1044=23", "5"}));
    EXPECT_DOUBLE_EQ(run.RunTotal[1], 66);
    EXPECT_EQ(engine.RecordCounter, 3);

    // A quantity whose address is gone stops the run.
    printed.clear();
    // Position 2 is still current, so this is quantity 21, the first one the run reads. Its
    // address is looked up before the area prints, hence the empty list.
    q().first();
    q().edit();
    q().fieldByName(QStringLiteral("VerteilerID")).setValue(9999);
    q().post();
    engine.Running = true;
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Fehler beim Lokalisieren der Verteiler-Adresse!"));
    runBody(16, 5);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(engine.Running);
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(DistributionBodyTest, TheDeliveryNotePrintsOnlyThePositionsMarkedForPrinting) {
    // The note is for the current address, 1043. Position 1 gives quantity 12; position 2 with 22
    // is left out and does not raise the record counter.
    v().next();
    runBody(17, 5);
    EXPECT_TRUE(engine.Running);
    EXPECT_EQ(printed, (QStringList{"3=12", "5"}));
    EXPECT_EQ(engine.RecordCounter, 1);
    EXPECT_EQ(run.CurrentTableNumber, 30);
}

TEST_F(DistributionBodyTest, WrongAreaCountsAreRefusedBeforeAnythingPrints) {
    // The count must match exactly: 6 areas are refused for type 16 just as 4 are for type 17.
    const std::tuple<int, int, const char*> cases[] = {
        {15, 8, "Der Gesamtverteiler braucht 9 Bereiche!"},
        {16, 6, "Der Einzelverteiler braucht 5 Bereiche!"},
        {17, 4, "Der Verteiler-Lieferschein braucht 5 Bereiche!"},
    };
    for (const auto& [typ, areas, message] : cases) {
        SCOPED_TRACE(typ);
        // The case before ended with Running cleared, so it is set again to show that this refusal
        // clears it too.
        engine.Running = true;
        dialogs.expect(MessageKind::Error, QString::fromUtf8(message));
        runBody(typ, areas);
        dialogs.verifyAllUsed();
        EXPECT_FALSE(engine.Running);
        EXPECT_TRUE(printed.isEmpty());
    }
}

TEST_F(DistributionBodyTest, WithoutTheDistributionModuleTheRunStops) {
    // An empty hook stands for a client without the module. The total form stops at table 90, the
    // first one it asks for.
    hooks.moduleTable = {};
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("^Unbekannte Tabelle \\(90\\)")));
    runBody(15, 9);
    dialogs.verifyAllUsed();
    EXPECT_FALSE(engine.Running);
    EXPECT_TRUE(printed.isEmpty());
}
