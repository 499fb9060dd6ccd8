/*
 * Runs PrintBelegBody over a document with a few positions and checks which area each position
 * prints in and which number it carries. A test calls beleg first, then position for each row,
 * then runBody; position takes its group from the last beleg call. The printArea hook notes
 * entries such as "3:1", area 3 at position number 1, with area 6 closing a complete run. Other
 * checks cover which tables the run marks as used and whether it gives back filters and indexes as
 * it found them.
 */
#include "core/settings/TDatenModulIni.h"
#include "platform/db/Table.h"
#include "printforms/bodies/DocumentBodies.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/RunState.h"
#include "printforms/tests/FakeChannel.h"
#include "testsupport/client/ClientFixture.h"

#include <QDate>

using namespace vx::printforms;
using vx::db::Table;
using vx::ui::MessageKind;

namespace {

// The document body over an invoice of the open client: the areas it prints, each with the
// position number it had then.
class DocumentBodyTest : public vx::test::ClientFixture {
protected:
    DocumentBodyTest() {
        tables.belege = dm->TBelege;
        tables.positionen = dm->TBelegPositionen;
        tables.belegeLink = dm->TBelegeLink;
        tables.bankverbindungen = dm->TBankverbindungen;
        tables.zahlungsbedingungen = dm->TZahlungsbedingungen;
        hooks.printArea = [this](BodyContext& c, int area) {
            printed << QStringLiteral("%1:%2").arg(area).arg(c.run.PositionNumber);
        };
        // Reads the member when it is called, so a test can switch assemblies between two runs.
        hooks.assemblies = [this] { return assemblies; };
        engine.Running = true;
        // Six is the least the body accepts; with 5 it prints nothing and stops.
        engine.AreaCount = 6;
        run.FormType = 1;
    }

    // Adds document 7 of the group and makes it current. The extra values are written in a second
    // step, by editing the row just found.
    void beleg(int gruppe, vx::test::FieldValues extra = {}) {
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                          {"ID", 7},
                                          {"ArtID", gruppe},
                                          {"Belegdatum", QDate(2026, 4, 1)}});
        Table& b = *dm->TBelege;
        b.refresh();
        ASSERT_TRUE(b.locate("GruppeID;ID", {gruppe, 7}));
        if (extra.size()) {
            b.edit();
            for (const auto& v : extra)
                b.fieldByName(QString::fromLatin1(v.field)).setValue(v.value);
            b.post();
        }
        // Kept for position(), which would otherwise attach its rows to the default group 4.
        gruppe_ = gruppe;
    }
    // Adds a row to the document of the last beleg() call. Elements of a set share the id of their
    // set and differ in id2.
    void position(int id, int artikelTyp, QVariant id2 = {}, int druck = 0) {
        vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", gruppe_},
                                                   {"BelegID", 7},
                                                   {"ID", id},
                                                   {"ID2", id2},
                                                   {"ArtikelTyp", artikelTyp},
                                                   {"Druck", druck}});
    }
    void runBody() {
        // The rows were added by addPlain and not through this table, so it is refreshed before
        // the body walks it.
        dm->TBelegPositionen->refresh();
        BodyContext c{engine, run, *dm->TFormulare, channel, 1};
        PrintBelegBody(c, tables, hooks);
    }

    DocumentTables tables;
    DocumentBodyHooks hooks;
    EngineState engine;
    RunState run;
    vx::test::FakeChannel channel;
    QStringList printed;
    bool assemblies = false;
    int gruppe_ = 4;
};

}  // namespace

TEST_F(DocumentBodyTest, TextPositionsPrintAreaThreeAndCountNoNumber) {
    beleg(4);
    position(1, 7);
    position(2, 8);
    runBody();
    // Types 7 and 8 leave the position number at 0, while the record counter below still counts
    // both rows.
    EXPECT_EQ(printed, (QStringList{"3:0", "3:0", "6:0"}));
    EXPECT_EQ(engine.RecordCounter, 2);
    EXPECT_TRUE(run.LastPage);
    EXPECT_EQ(run.CurrentTableNumber, 30);
    EXPECT_EQ(run.HeaderTableNumber, 30);
    for (int n : {30, 31, 32, 75, 76, 77})
        EXPECT_TRUE(run.used(n)) << n;
    // This document names neither payment terms nor a bank account, so 13 and 52 stay unmarked; a
    // later test has both and finds them marked.
    EXPECT_FALSE(run.used(13));
    EXPECT_FALSE(run.used(52));
}

TEST_F(DocumentBodyTest, ElementsOfASetPrintAreaFourWhileAssembliesAreOn) {
    beleg(4);
    position(1, 5);
    // Shares ID 1 with the row before and has ID2 set, which makes it an element of that set.
    position(1, 2, 1);
    position(2, 9);
    assemblies = true;
    runBody();
    // The element moves to area 4 but keeps its place in the count: 1 for the set, 2 for the
    // element, 3 for the next row.
    EXPECT_EQ(printed, (QStringList{"3:1", "4:2", "3:3", "6:3"}));
    printed.clear();
    assemblies = false;
    runBody();
    // The numbers start at 1 again although run still held 3 from the first run, so the body
    // resets the count itself.
    EXPECT_EQ(printed, (QStringList{"3:1", "3:2", "3:3", "6:3"}));
}

TEST_F(DocumentBodyTest, AnOptionalOfferBlockIsNoNumberedPositionUnderBlockTexts) {
    // Block texts come with the screen-printing edition.
    setSystemSwitches("Modus=4\nLeistungen=0\n");
    beleg(1);
    // Druck 1 marks the optional block. The row prints in area 3 but leaves the number at 0, so
    // the second row becomes position 1.
    position(1, 2, {}, 1);
    position(2, 2);
    runBody();
    EXPECT_EQ(printed, (QStringList{"3:0", "3:1", "6:1"}));
}

TEST_F(DocumentBodyTest, ThePositionsFilterComesBackAsItWas) {
    beleg(4);
    position(1, 2);
    position(2, 2);
    Table& p = *dm->TBelegPositionen;
    for (bool before : {true, false}) {
        // This filter would hide position 2. Both rows print even while it is switched on, so the
        // body has to lift it for the walk and put the switch back afterwards.
        p.setFilter(QStringLiteral("ID = 1"));
        p.setFiltered(before);
        printed.clear();
        runBody();
        EXPECT_EQ(printed, (QStringList{"3:1", "3:2", "6:2"})) << before;
        EXPECT_EQ(p.filtered(), before);
    }
}

TEST_F(DocumentBodyTest, TermsAndTheBankAccountAreMarkedWhenFoundAndTheViewsComeBack) {
    vx::test::addPlain(*dm->TZahlungsbedingungen, {{"IDa", "14T"}, {"Bezeichnung", "14 Tage"}});
    vx::test::addPlain(*dm->TBankverbindungen, {{"ID", 1}, {"AdresseID", 1000}});
    // The account wanted is not the first row, so a run that failed to look it up would show 1 and
    // not 3.
    vx::test::addPlain(*dm->TBankverbindungen, {{"ID", 3}, {"AdresseID", 1000}});
    dm->TZahlungsbedingungen->refresh();
    beleg(4, {{"ZahlungsbedingungIDa", "14T"}, {"BankverbindungID", 3}, {"AbschlagNetto", 50.0}});
    position(1, 2);
    Table& bank = *dm->TBankverbindungen;
    Table& link = *dm->TBelegeLink;
    // Noted before the run, because the body may change the index of both tables and must put it
    // back.
    const QString bankIndex = bank.indexName();
    const QString linkIndex = link.indexName();
    if (!bank.isOpen())
        bank.open();
    ASSERT_EQ(dm->TBelege->fieldByName("BankverbindungID").asInteger(), 3);
    int bankDuringRun = 0;
    // Looks at the account while an area prints, since that is when a form would read its fields.
    hooks.printArea = [&](BodyContext&, int) {
        bankDuringRun = bank.fieldByName("ID").asInteger();
    };
    runBody();
    EXPECT_EQ(bankDuringRun, 3);
    EXPECT_TRUE(run.used(52));
    EXPECT_TRUE(run.used(13));
    EXPECT_EQ(dm->TZahlungsbedingungen->fieldByName("IDa").asString(), "14T");
    EXPECT_EQ(bank.indexName(), bankIndex);
    EXPECT_EQ(link.indexName(), linkIndex);
    EXPECT_FALSE(link.hasRange());
}

TEST_F(DocumentBodyTest, AFormWithTooFewAreasPrintsNothing) {
    engine.AreaCount = 5;
    beleg(4);
    position(1, 2);
    dialogs.expect(MessageKind::Error, "Belegformular unvollständig, zu wenige Bereiche!");
    runBody();
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_FALSE(engine.Running);
}

TEST_F(DocumentBodyTest, AStopInAPositionEndsTheWalkWithoutTheFooter) {
    beleg(4);
    position(1, 2);
    position(2, 2);
    hooks.printArea = [this](BodyContext& c, int area) {
        printed << QString::number(area);
        // Stops the run from inside the first area. The second position and closing area 6 must
        // then stay out, which leaves a single "3".
        c.engine.Running = false;
    };
    runBody();
    EXPECT_EQ(printed, QStringList{"3"});
}
