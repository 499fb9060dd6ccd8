// The marks of the program's address list: F3 and double clicks mark addresses and contact
// persons, the grid's pop-up marks an address with all its persons, and a saved mark file brings
// the same marks back.
#include "addresses/forms/AddressListRegistration.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/marks/TDatenModulMark.h"
#include "addresses/marks/forms/MarkMode.h"
#include "addresses/marks/forms/TDlgMarkAns.h"
#include "addresses/marks/forms/TFormAdressenMark.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/ScriptedRuns.h"
#include "batch/jobs/CoreJobs.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

constexpr int kAdresseA = 1000, kAdresseB = 1001;
// The persons: 1 and 2 of the first address, 3 and 4 of the second.
using MarkPairs = std::vector<std::pair<int, int>>;

class MarkierungenImProgrammTest : public vx::test::ClientFixture {
protected:
    MarkierungenImProgrammTest() {
        rules = vx::app::installSubsystemRules(*dm);
        vx::test::registerProgramWindows();
        int id = 1;
        for (int a : {kAdresseA, kAdresseB}) {
            addPlain(*dm->TAdressen, {{"ID", a}, {"Name1", QStringLiteral("Firma %1").arg(a)}});
            for (int n = 0; n < 2; ++n, ++id)
                addPlain(*dm->TAnsprechpartner,
                         {{"ID", id},
                          {"AdresseID", a},
                          {"Name", QStringLiteral("%1 von %2").arg(QChar(u'A' + n)).arg(a)},
                          {"Aktiv", true}});
        }
        for (Table* t : {dm->TAdressen, dm->TAdressenLink, dm->TAnsprechpartner, dm->TAnsLink})
            t->refresh();
    }
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
        list->PageControl->setCurrentIndex(TFormAdressen::TabSheetAnsprechpartner);
    }
    ~MarkierungenImProgrammTest() override {
        vx::test::endProgramWindows();
        rules.reset();
    }
    void goTo(int id) { ASSERT_TRUE(dm->TAdressen->locate(QStringLiteral("ID"), {id})); }
    void goToPerson(int id) {
        ASSERT_TRUE(dm->TAnsprechpartner->locate(QStringLiteral("ID"), {id}));
    }
    int current() { return dm->TAdressen->fieldByName(QStringLiteral("ID")).asInteger(); }
    void switchModeOn() {
        list->ToolButtonMarkieren->defaultAction()->trigger();
        ASSERT_NE(vx::addresses::markMode(), nullptr);
        ASSERT_TRUE(vx::addresses::markMode()->MarkierenModus());
    }
    // A key as the window sees it first, with `focus` holding the focus.
    void key(QWidget* focus, int k) {
        focus->setFocus();
        QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier);
        if (!list->previewKeyDown(e))
            QCoreApplication::sendEvent(focus, &e);
    }
    // A double click on the grid's current row, as the view reports it.
    void doubleClick(vx::ui::DbGrid* grid) {
        QCoreApplication::processEvents();
        const int row = grid->cursorModel()->currentRow();
        ASSERT_GE(row, 0);
        Q_EMIT grid->doubleClicked(grid->model()->index(row, 0));
    }
    // The marks in key order: (address, person or 0).
    MarkPairs marks() {
        Table& m = vx::addresses::markMode()->module()->TMark();
        m.setIndexName({});
        MarkPairs out;
        for (m.first(); !m.eof(); m.next()) {
            const vx::db::Field& person = m.fieldByName(QStringLiteral("AnsprechpartnerID"));
            out.emplace_back(m.fieldByName(QStringLiteral("AdresseID")).asInteger(),
                             person.isNull() ? 0 : person.asInteger());
        }
        return out;
    }
    // Whether the contact grid draws the row of `person` red.
    bool personRed(int person) {
        QCoreApplication::processEvents();
        vx::ui::DbGrid* grid = list->DBGridAnsprechpartner;
        vx::ui::CursorModel* m = grid->cursorModel();
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->value(r, QStringLiteral("ID")).toInt() == person)
                return grid->cellStyle(r, 0, false, true).foreground == QColor(Qt::red);
        ADD_FAILURE() << "person " << person << " is not on the page";
        return false;
    }

    std::shared_ptr<void> rules;
    TFormAdressen* list = nullptr;
    // A modal window (the address editor, the persons' list) fails the test.
    vx::test::ScriptedWindows windows;
};

// In mark mode F3 in the address grid marks and moves on instead of opening the editor, a double
// click marks an address, and F3 and double clicks on the contact page mark its persons, who are
// drawn red.
TEST_F(MarkierungenImProgrammTest, F3AndDoubleClickMarkAddressesAndPersons) {
    EXPECT_EQ(list->keyRights(), 31);
    switchModeOn();
    EXPECT_EQ(list->keyRights(), 27);
    goTo(kAdresseA);
    key(list->DBGridAdressen, Qt::Key_F3);
    EXPECT_EQ(current(), kAdresseB);
    EXPECT_EQ(marks(), (MarkPairs{{kAdresseA, 0}}));
    doubleClick(list->DBGridAdressen);
    EXPECT_EQ(marks(), (MarkPairs{{kAdresseA, 0}, {kAdresseB, 0}}));

    // The address's own mark becomes its first person's.
    goTo(kAdresseB);
    goToPerson(3);
    key(list->DBGridAnsprechpartner, Qt::Key_F3);
    EXPECT_EQ(marks(), (MarkPairs{{kAdresseA, 0}, {kAdresseB, 3}}));
    goToPerson(4);
    doubleClick(list->DBGridAnsprechpartner);
    EXPECT_EQ(marks(), (MarkPairs{{kAdresseA, 0}, {kAdresseB, 3}, {kAdresseB, 4}}));
    EXPECT_TRUE(personRed(3));
    EXPECT_TRUE(personRed(4));
    // Enter acts as the double click: the second person's mark goes again.
    list->DBGridAnsprechpartner->setFocus();
    goToPerson(4);
    QTest::keyClick(list->DBGridAnsprechpartner, Qt::Key_Return);
    EXPECT_EQ(marks(), (MarkPairs{{kAdresseA, 0}, {kAdresseB, 3}}));
    EXPECT_FALSE(personRed(4));
    // The persons of an address marked itself are not.
    goTo(kAdresseA);
    EXPECT_FALSE(personRed(1));

    list->ToolButtonMarkieren->defaultAction()->trigger();
    EXPECT_EQ(list->keyRights(), 31);
    EXPECT_FALSE(personRed(1));
    EXPECT_TRUE(windows.shown().isEmpty()) << qPrintable(windows.shown().join(", "));
}

// The pop-up item shows in mark mode only; it turns the address's own mark into the marks of all
// its persons and leaves the other address alone.
TEST_F(MarkierungenImProgrammTest, PopupItemMarksTheAddressWithAllItsPersons) {
    QAction* alle = list->item(QStringLiteral("AdressemitallenAnsprechpartnernmarkieren1"));
    ASSERT_NE(alle, nullptr);
    EXPECT_EQ(alle->text(), QStringLiteral("Adresse mit allen Ansprechpartnern markieren"));
    EXPECT_FALSE(alle->isVisible());
    switchModeOn();
    EXPECT_TRUE(alle->isVisible());
    ASSERT_TRUE(alle->isEnabled());
    goTo(kAdresseB);
    list->DBGridAdressenDblClick();
    goTo(kAdresseA);
    list->DBGridAdressenDblClick();
    alle->trigger();
    EXPECT_EQ(marks(), (MarkPairs{{kAdresseA, 1}, {kAdresseA, 2}, {kAdresseB, 0}}));
    EXPECT_TRUE(personRed(1));
    EXPECT_TRUE(personRed(2));
    // Once more: every person is marked already.
    alle->trigger();
    EXPECT_EQ(marks(), (MarkPairs{{kAdresseA, 1}, {kAdresseA, 2}, {kAdresseB, 0}}));
}

// MarkPairs set in the list, saved, removed and loaded again are the same marks.
TEST_F(MarkierungenImProgrammTest, ASavedMarkFileReloadsTheSameMarks) {
    switchModeOn();
    goTo(kAdresseA);
    list->DBGridAdressenDblClick();
    goTo(kAdresseB);
    goToPerson(4);
    list->DBGridAnsprechpartnerDblClick();
    goToPerson(3);
    list->DBGridAnsprechpartnerDblClick();
    const MarkPairs set{{kAdresseA, 0}, {kAdresseB, 3}, {kAdresseB, 4}};
    ASSERT_EQ(marks(), set);

    const QString file = program.root() + QStringLiteral("/Auswahl.vxm");
    dialogs.expectFiles({file});
    list->findChild<QAction*>(QStringLiteral("MenuMarkierungenSpeichern"))->trigger();
    dialogs.expect(MessageKind::Warning, QStringLiteral("Alle 3 Markierungen entfernen?"),
                   DialogResult::Yes);
    list->findChild<QAction*>(QStringLiteral("MenuMarkierungenEntfernen"))->trigger();
    ASSERT_EQ(marks(), MarkPairs{});
    EXPECT_FALSE(personRed(3));

    dialogs.expectFiles({file});
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("1 nur Adressen markiert,\r2 Ansprechpartner markiert."));
    list->findChild<QAction*>(QStringLiteral("MenuMarkierungenLaden"))->trigger();
    EXPECT_EQ(marks(), set);
    goTo(kAdresseB);
    EXPECT_TRUE(personRed(3));
    EXPECT_TRUE(personRed(4));
}

}  // namespace

// The mark list's "Ansprechpartner markieren ..." runs the program's job on the choices: the
// person who receives advertising mail takes over the address's own mark; an address without
// such a person keeps its own.
TEST_F(MarkierungenImProgrammTest, TheMarkListMarksThePersonsMeetingTheChoices) {
    ASSERT_TRUE(vx::test::changePlain(*dm->TAnsprechpartner, "ID", 2, {{"Mail", true}}));
    dm->TAnsprechpartner->refresh();
    vx::batch::installRunnerHooks(*dm);
    vx::test::runJobsToTheirEnd(windows);
    switchModeOn();
    goTo(kAdresseA);
    list->DBGridAdressenDblClick();
    goTo(kAdresseB);
    list->DBGridAdressenDblClick();
    ASSERT_EQ(marks(), (MarkPairs{{kAdresseA, 0}, {kAdresseB, 0}}));
    windows.onModal(QStringLiteral("TDlgMarkAns"), [](vx::ui::Form& f) {
        auto& dlg = static_cast<vx::addresses::TDlgMarkAns&>(f);
        dlg.CheckBoxWerbepost->setChecked(true);
        dlg.ButtonAlle->click();
        return dlg.modalResult();
    });
    windows.onModal(QStringLiteral("TFormAdressenMark"), [](vx::ui::Form& f) {
        auto& liste = static_cast<vx::addresses::TFormAdressenMark&>(f);
        EXPECT_EQ(liste.ButtonAns->toolTip(), QStringLiteral("Ansprechpartner markieren ..."));
        liste.ButtonAns->click();
        return DialogResult::Cancel;
    });
    vx::addresses::markMode()->MenuListeMarkierterAdressenClick();
    EXPECT_EQ(marks(), (MarkPairs{{kAdresseA, 2}, {kAdresseB, 0}}));
}
