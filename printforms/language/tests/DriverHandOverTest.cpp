/*
 * Checks how a form stored as a table record gets from the print driver through the interpreter to
 * the recording device. Each test calls print(), which posts a form record and lets a PrintDriver
 * run it with the hooks that installInterpreter filled. The body registered for type 9 then prints
 * the areas one by one. Driver, interpreter and tests share one engine state, so a test can set
 * the output mode before the run and read area count and file parts after it.
 */
#include "core/employees/EmployeeRights.h"
#include "platform/db/Table.h"
#include "printforms/FormulareRules.h"
#include "printforms/language/InterpreterHooks.h"
#include "printforms/language/tests/FormFixture.h"
#include "printforms/tests/FakeChannel.h"
#include "testsupport/client/ClientFixture.h"

using namespace vx::printforms;
using vx::db::Table;
using vx::test::FakeChannel;
using vx::ui::MessageKind;

namespace {

// The driver runs a letter through the interpreter on the channel's recording device.
class DriverHandOverTest : public vx::test::ClientFixture {
protected:
    DriverHandOverTest() : rules(*dm->TFormulare), state(engine, spare, channel.device), in(state) {
        rules.install();
        vx::core::BenutzerRechte().ModulFormulare = true;
        state.ports.values = &values;
        installInterpreter(hooks, in);
        bodies.add(9, [this](BodyContext&) {
            // Running is tested before each area, so an error in one area keeps the later ones
            // from printing.
            for (int area = 1; area <= engine.AreaCount && engine.Running; ++area)
                in.areas().PrintBereich(area);
        });
    }
    // Takes back the right granted in the constructor, so that it does not stay set for tests that
    // run later.
    ~DriverHandOverTest() override { vx::core::BenutzerRechte().ModulFormulare = false; }

    bool print(const QString& text, const QString& init = {}) {
        Table& t = *dm->TFormulare;
        if (!t.isOpen())
            t.open();
        t.append();
        // The counter gives each form its own key, B1, B2 and so on, even when a test prints more
        // than once.
        t.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("B%1").arg(++forms));
        t.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Brief"));
        // Must match the number under which the constructor registers the body.
        t.fieldByName(QStringLiteral("TypID")).setAsInteger(9);
        t.fieldByName(QStringLiteral("ZeilenAbstand")).setAsFloat(1);
        t.fieldByName(QStringLiteral("Formular")).setValue(text);
        t.fieldByName(QStringLiteral("Initialisierung")).setValue(init);
        t.post();
        PrintDriver driver(engine, t, channel, bodies, hooks);
        return driver.PrintFormular(1, false);
    }

    FormulareRules rules;
    // Members are built in the order of their declaration: engine, spare and channel must stand
    // before state, and state before in, because the constructor passes them on in that order.
    EngineState engine;
    RunState spare;
    FakeChannel channel;
    BodyRegistry bodies;
    DriverHooks hooks;
    vx::test::FakeValues values;
    FormState state;
    FormInterpreter in;
    int forms = 0;
};

}  // namespace

TEST_F(DriverHandOverTest, TheFileOutputLineReachesTheRunAndItsControlAreaIsNotPrinted) {
    values.values["Name"] = "Meier";
    EXPECT_TRUE(print("Sehr geehrter Herr {VName}\n{WX spool.ps;ziel;ctl}\nSteuerzeile"));
    ASSERT_EQ(channel.device.printed().size(), 1u);
    EXPECT_EQ(channel.device.texts(0, 0), (QStringList{"Sehr geehrter Herr ", "Meier"}));
    // The text after the {WX} line is kept as control lines and does not count as a second area.
    EXPECT_EQ(engine.AreaCount, 1);
    EXPECT_TRUE(state.fileOutputLine);
    EXPECT_EQ(state.filePart1, "spool.ps");
    EXPECT_EQ(state.filePart2, "ziel");
    EXPECT_EQ(state.filePart3, "ctl");
    EXPECT_EQ(in.areas().controlArea(), QStringList{"Steuerzeile"});
}

TEST_F(DriverHandOverTest, AMailFileWithoutExtensionStopsTheRunBeforeAnyOutput) {
    engine.Ausgabe = AusgabeModus::Kuvertix;
    dialogs.expect(MessageKind::Error, "Keine Erweiterung für Kuvertix-Datei angegeben!");
    dialogs.expect(MessageKind::Information, "Druck abgebrochen (0)!");
    EXPECT_FALSE(print("Brief\n{WX}"));
    EXPECT_TRUE(channel.device.printed().empty());
}

TEST_F(DriverHandOverTest, TheInitialisationRunsBeforeTheAreasAndDrawsNothing) {
    values.values["Name"] = "Meier";
    dialogs.expect(MessageKind::Information, "Hinweis");
    EXPECT_TRUE(print("{VName}", "# Liste\n{H}Hinweis"));
    EXPECT_EQ(channel.device.texts(0, 0), QStringList{"Meier"});
}
