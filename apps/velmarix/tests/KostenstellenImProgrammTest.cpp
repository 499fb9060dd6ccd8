// The cost centres in the program: "Datenbank" -> "&Kostenstellen" opens their list, from a
// centre its work processes with the performance page and the sheet-size dialog; the pickers
// of the cost centres and the production stages, and the document list's "Produktions-Stufen".
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/PageControl.h"
#include "production/workshop/forms/TDlgDruckbogen.h"
#include "production/workshop/forms/TFormArbeitsvorgaenge.h"
#include "production/workshop/forms/TFormKostenstellen.h"
#include "production/workshop/forms/TFormProduktionsStufen.h"
#include "shell/ModuleRegistry.h"
#include "shell/keys/forms/RecordResolver.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QPushButton>
#include <QToolButton>

namespace {

using vx::production::TFormArbeitsvorgaenge;
using vx::production::TFormKostenstellen;
using vx::production::TFormProduktionsStufen;
using vx::ui::DialogResult;

// The base class opens the client under the given settings before this class builds its
// ClientAssembly on the base's data module. At the end the order is reversed: the scripted windows
// go first, then the assembly, then the base.
class KostenstellenImProgrammTest : public vx::test::ClientFixture {
protected:
    KostenstellenImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn,
                        "Modus=4\nLeistungen=0\nArbVorgaenge=1\nProdStufen=1\n"),
          client(*dm) {
        // The file holds eight numbers, one to a line, which the sheet-size dialog shows in pairs.
        // Row 3, column 1 is number 3 * 2 + 1 = 7 counted from zero, the last line, so the test
        // expects 1400 there.
        program.writeFile(QStringLiteral("DBG.pck"), "350\n500\n500\n707\n720\n1020\n1000\n1400\n");
        // Two centres are needed so that the picker test can tell a window opened on the preset 12
        // from one that merely stands on its first record.
        for (int id : {3, 12})
            add(*dm->TKostenstellen, {{"ID", id}, {"Bezeichnung", "Siebdruck"}});
        add(*dm->TProduktionsStufen, {{"ID", 2}, {"Bezeichnung", "Belichten"}});
        vx::test::registerProgramWindows();
    }
    ~KostenstellenImProgrammTest() override {
        vx::test::endProgramWindows();
        // Objects given to deleteLater() wait for an event loop that the test does not run.
        // Sending the pending deletions here destroys them while the assembly and the data module
        // still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

// The three handlers run nested: the click in the list opens the work processes, whose handler
// opens the sheet sizes. All of them are scripted before the command runs, because run() comes
// back only after the outermost window has closed.
TEST_F(KostenstellenImProgrammTest, TheMenuLeadsToTheWorkProcessesAndTheirSheetSizes) {
    ASSERT_TRUE(vx::ui::catalogue().hasCommand(QStringLiteral("Kostenstellen1")));
    windows.onModal(QStringLiteral("TFormKostenstellen"), [](vx::ui::Form& f) {
        auto& liste = static_cast<TFormKostenstellen&>(f);
        EXPECT_EQ(liste.windowTitle(), QStringLiteral("Kostenstellen"));
        EXPECT_EQ(liste.helpCode(), 9590);
        EXPECT_FALSE(liste.takeMode());
        // This makes centre 3 the current record, and the next window takes its title
        // "Arbeitsvorgänge 3 - Siebdruck" from it.
        EXPECT_TRUE(liste.table()->findKey({3}));
        liste.ToolButtonArbeitsvorgaenge->click();
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TFormArbeitsvorgaenge"), [](vx::ui::Form& f) {
        auto& avg = static_cast<TFormArbeitsvorgaenge&>(f);
        EXPECT_EQ(avg.windowTitle(), QStringLiteral("Arbeitsvorgänge 3 - Siebdruck"));
        EXPECT_EQ(avg.helpCode(), 9580);
        EXPECT_EQ(avg.PageControl->tabText(TFormArbeitsvorgaenge::TabSheetLeistungen),
                  QStringLiteral(" Leistungen "));
        EXPECT_EQ(avg.ButtonDruckbogen->toolTip(), QStringLiteral("Druckbogengrößen definieren"));
        avg.ButtonDruckbogen->click();
        return DialogResult::Cancel;
    });
    windows.onModal(QStringLiteral("TDlgDruckbogen"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<vx::production::TDlgDruckbogen&>(f);
        EXPECT_EQ(dlg.EditDB[3][1]->text(), QStringLiteral("1400"));
        dlg.ButtonAbbrechen->click();
        // The dialog's own result is returned, so the Cancel button decides how it ends and not
        // the script.
        return dlg.modalResult();
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("Kostenstellen1")));
    // The names are listed in the order of opening, outermost window first, even though the
    // windows close in the reverse order.
    EXPECT_EQ(windows.shown(),
              (QStringList{"TFormKostenstellen", "TFormArbeitsvorgaenge", "TDlgDruckbogen"}));
}

// In the work processes window the global keys link the current work process, keyed by its
// cost centre; the table level stands for all work processes.
TEST_F(KostenstellenImProgrammTest, TheGlobalKeysResolveTheCurrentWorkProcess) {
    windows.onModal(QStringLiteral("TFormKostenstellen"), [](vx::ui::Form& f) {
        auto& liste = static_cast<TFormKostenstellen&>(f);
        EXPECT_TRUE(liste.table()->findKey({3}));
        liste.ToolButtonArbeitsvorgaenge->click();
        return DialogResult::Cancel;
    });
    // Both results live outside the handler because they have to be resolved while the window is
    // open, yet are checked after it has closed.
    vx::shell::Resolution satz, tabelle;
    windows.onModal(QStringLiteral("TFormArbeitsvorgaenge"), [&](vx::ui::Form& f) {
        auto& avg = static_cast<TFormArbeitsvorgaenge&>(f);
        // The record is added through the window's own table, which makes it the current one that
        // the resolver is asked about.
        add(*avg.table(),
            {{"KostenstelleID", 3}, {"ArbeitsvorgangID", 5}, {"Bezeichnung", "Drucken"}});
        // The third argument chooses the level: false resolves the current record, true the table
        // as a whole.
        satz = vx::shell::ResolveCurrentRecord(*dm, &f, false, QStringLiteral("Extra-Felder"));
        tabelle = vx::shell::ResolveCurrentRecord(*dm, &f, true, QStringLiteral("Extra-Felder"));
        return DialogResult::Cancel;
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("Kostenstellen1")));
    ASSERT_TRUE(satz.ok);
    EXPECT_EQ(satz.kind(), 7);
    // A work process is numbered within its cost centre, so the centre 3 goes into the group and
    // the work process 5 into the link itself.
    EXPECT_EQ(satz.record.context.linkGruppeId, 3);
    EXPECT_EQ(satz.record.context.linkId, 5);
    // Only the beginning is compared, so the caption may carry further text behind the name.
    EXPECT_TRUE(satz.record.caption.startsWith(QStringLiteral("ARBEITSVORGANG 5 - Drucken")))
        << qPrintable(satz.record.caption);
    ASSERT_TRUE(tabelle.ok);
    // At table level -10000 takes the place of both numbers, so the link names no single centre or
    // work process.
    EXPECT_EQ(tabelle.record.context.linkId, -10000);
    EXPECT_EQ(tabelle.record.context.linkGruppeId, -10000);
    EXPECT_EQ(tabelle.record.caption, QStringLiteral("ARBEITSVORGÄNGE"));
}

TEST_F(KostenstellenImProgrammTest, ThePickersOpenOnThePresetAndGiveTheTakenNumber) {
    windows.onModal(QStringLiteral("TFormKostenstellen"), [](vx::ui::Form& f) {
        auto& liste = static_cast<TFormKostenstellen&>(f);
        EXPECT_TRUE(liste.takeMode());
        EXPECT_EQ(liste.table()->fieldByName("ID").asInteger(), 12);
        liste.ToolButtonTake->click();
        return liste.modalResult();
    });
    // The preset is handed over in a static member, so it must be set before the pick. The handler
    // finds the window on 12 and takes that record without moving.
    TFormKostenstellen::TakeResult = 12;
    EXPECT_EQ(vx::ui::catalogue().pick(QStringLiteral("KostenstelleWaehlen"),
                                       {nullptr, true, {{QStringLiteral("modus"), 0}}}),
              QStringLiteral("12"));

    // This picker is given no preset, so the handler moves to stage 2 itself before taking it.
    // Returning the window's own result lets the take button's effect reach pick().
    windows.onModal(QStringLiteral("TFormProduktionsStufen"), [](vx::ui::Form& f) {
        auto& stufen = static_cast<TFormProduktionsStufen&>(f);
        EXPECT_EQ(stufen.windowTitle(), QStringLiteral("Produktions-Stufen"));
        EXPECT_EQ(stufen.helpCode(), 31400);
        EXPECT_TRUE(stufen.table()->findKey({2}));
        stufen.ToolButtonTake->click();
        return stufen.modalResult();
    });
    EXPECT_EQ(
        vx::ui::catalogue().pick(QStringLiteral("ProduktionsStufeWaehlen"), {nullptr, true, {}}),
        QStringLiteral("2"));
}

TEST_F(KostenstellenImProgrammTest, TheDocumentListOpensTheStages) {
    vx::shell::ModuleRegistry& registry = vx::shell::ModuleRegistry::instance();
    // The registry has to create the list first; formBelege() then gives access to that window.
    ASSERT_TRUE(registry.create(QStringLiteral("TFormBelege")));
    TFormBelege* liste = vx::documents::formBelege();
    ASSERT_TRUE(liste);
    QAction* stufen = liste->item(QStringLiteral("Produktionsstufen1"));
    ASSERT_TRUE(stufen);
    EXPECT_EQ(stufen->text(), QStringLiteral("Produktions-Stufen"));
    EXPECT_TRUE(stufen->isVisible());
    EXPECT_TRUE(stufen->isEnabled());
    // Starting with true makes the last check fail if the window never opens, since nothing but
    // its handler can set the value to false.
    bool take = true;
    windows.onModal(QStringLiteral("TFormProduktionsStufen"), [&](vx::ui::Form& f) {
        take = static_cast<TFormProduktionsStufen&>(f).takeMode();
        return DialogResult::Cancel;
    });
    // The action's handler runs before trigger() returns, so the window has been shown and closed
    // when the next line looks at the list.
    stufen->trigger();
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormProduktionsStufen")});
    EXPECT_FALSE(take);
}

}  // namespace
