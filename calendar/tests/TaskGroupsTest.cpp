/*
 * Checks that each group's stored task count follows creating, moving and deleting tasks, that the
 * list of groups follows the current employee, and that the group dialog returns the group chosen.
 * Tasks are written through the shared task table, where the installed rules call
 * TaskGroups::recount through a hook; the tests then read the count from the group's own row. The
 * employee is global state, so a test that switches it sets it back to 1 before it goes on. The
 * dialog test needs no database and works on a list filled by hand.
 */
#include "calendar/tasks/TaskGroups.h"
#include "calendar/tasks/TaskRules.h"
#include "calendar/tasks/forms/TDlgAufgabenGruppe.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QTest>

using namespace vx::calendar::tasks;
using vx::db::Table;

namespace {

class TaskGroupsTest : public vx::test::ClientFixture {
protected:
    // groups is built on rules, so rules must be declared first among the members below.
    TaskGroupsTest() : rules(*dm), groups(*dm, rules) {
        rules.install();
        // Without this hook a save would leave the counts as they were: the rules only report the
        // group, and recount does the counting.
        rules.hooks().groupRecount = [this](int id) { groups.recount(id); };
    }
    // Values are set in the order given, and the ID is read from the row the cursor stands on
    // after the post.
    int create(vx::test::FieldValues values) {
        Table& t = *dm->TAufgaben;
        t.append();
        for (const vx::test::FieldValue& v : values)
            t.fieldByName(v.field).setValue(v.value);
        t.post();
        return t.fieldByName("ID").asInteger();
    }
    // A group is itself a row of the task table, and its VorAufgabeID holds the count. A missing
    // value also reads as 0, so 0 alone does not prove that the group exists.
    int count(int group) {
        return dm->TAufgaben->lookup(QStringLiteral("ID"), {group}, QStringLiteral("VorAufgabeID"))
            .value(0)
            .toInt();
    }
    // The ASSERT ends only this helper, not the calling test. It keeps the edit from landing on
    // whatever row the cursor happens to stand on.
    void moveTo(int task, const QVariant& group) {
        Table& t = *dm->TAufgaben;
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), {task}));
        t.edit();
        t.fieldByName("GruppeID").setValue(group);
        t.post();
    }

    TaskRules rules;
    TaskGroups groups;
};

TEST_F(TaskGroupsTest, CountsFollowTheTasksOfTheGroupsOwner) {
    // Only the first line of the description becomes the group's name: "Büro", without "mehr".
    const int a = create({{"Art", 0}, {"GruppeID", 0}, {"Beschreibung", "Büro\r\nmehr"}});
    const int b = create({{"Art", 0}, {"GruppeID", 0}, {"Beschreibung", "Außen"}});
    const int t1 = create({{"GruppeID", a}});
    create({{"GruppeID", a}, {"Status", 100}});
    create({{"GruppeID", a}, {"Status", 200}});
    // Done and cancelled tasks count too.
    EXPECT_EQ(count(a), 3);
    // One move has to recount two groups: the one left goes from 3 to 2, the one entered from 0 to
    // 1.
    moveTo(t1, b);
    EXPECT_EQ(count(a), 2);
    EXPECT_EQ(count(b), 1);
    // Employee 2 files a task of employee 1 into employee 1's group: the owner's count.
    vx::core::toolsGlobals().CurrentUserID = 2;
    create({{"GruppeID", b}, {"BenutzerID", 1}});
    EXPECT_EQ(count(b), 2);
    // His own task in somebody else's group is not that group's.
    create({{"GruppeID", b}, {"BenutzerID", 2}});
    EXPECT_EQ(count(b), 2);
    vx::core::toolsGlobals().CurrentUserID = 1;
    // The last task gone leaves 0.
    ASSERT_TRUE(dm->TAufgaben->locate(QStringLiteral("ID"), {t1}));
    // Group b held t1 and the task filed by employee 2 for employee 1, so its count goes from 2 to
    // 1.
    dm->TAufgaben->deleteRecord();
    EXPECT_EQ(count(b), 1);
    EXPECT_EQ(groups.groups(), (std::vector<TaskGroup>{{a, "Büro"}, {b, "Außen"}}));
    EXPECT_EQ(groups.name(b), "Außen");
    EXPECT_EQ(groups.idOf("Büro"), a);
    // An unknown name gives 0, the value that also stands for no group.
    EXPECT_EQ(groups.idOf("Keine"), 0);
}

TEST_F(TaskGroupsTest, TheListFollowsTheEmployeeAndNewGroups) {
    EXPECT_EQ(groups.name(1), std::nullopt);
    const int a = create({{"Art", 0}, {"GruppeID", 0}, {"Beschreibung", "Eins"}});
    EXPECT_EQ(groups.name(a), "Eins");
    vx::core::toolsGlobals().CurrentUserID = 2;
    // Employee 2 has no groups yet, and the name is missing altogether. Once he has one, the same
    // foreign ID gives an empty text instead, so callers have to handle both answers.
    EXPECT_EQ(groups.name(a), std::nullopt);
    const int mine = create({{"Art", 0}, {"GruppeID", 0}, {"Beschreibung", "Zwei"}});
    EXPECT_EQ(groups.name(mine), "Zwei");
    EXPECT_EQ(groups.name(a), "");
    vx::core::toolsGlobals().CurrentUserID = 1;
    // Names are cut to 50 characters: 60 letters and a blank come back as 50 letters.
    EXPECT_EQ(TaskGroups::groupName(QString(60, u'x') + u' '), QString(50, u'x'));
}

// Groups of equal names stay apart: the item chosen names its group.
TEST(TDlgAufgabenGruppe, TheChosenItemGivesItsGroup) {
    vx::test::ScriptedWindows windows;
    TDlgAufgabenGruppe d;
    // The dialog sorts by name, but the two equal names keep their order. Looking up an ID by name
    // can therefore only give the first of them, 5.
    d.fill({{5, "Büro"}, {3, "Außen"}, {9, "Büro"}});
    QStringList shown;
    for (int i = 0; i < d.ComboBoxGruppe->count(); ++i)
        shown << d.ComboBoxGruppe->itemText(i);
    EXPECT_EQ(shown, (QStringList{"Außen", "Büro", "Büro"}));
    EXPECT_EQ(d.GetGruppeName(9), "Büro");
    EXPECT_EQ(d.GetGruppeID("Büro"), 5);
    d.show();
    EXPECT_EQ(d.helpCode(), 83600);
    // Each item carries its group's ID as data; choosing by that reaches the second "Büro", which
    // its text could not tell from the first.
    const int at = d.ComboBoxGruppe->findData(9);
    d.ComboBoxGruppe->setCurrentIndex(at);
    QTest::keyClick(&d, Qt::Key_F2);
    EXPECT_EQ(d.modalResult(), vx::ui::DialogResult::Ok);
    EXPECT_EQ(d.chosenId(), 9);
    EXPECT_EQ(d.chosenName(), "Büro");
    d.show();
    // A typed name that matches no item gives ID 0, not the ID of the item chosen before.
    d.ComboBoxGruppe->setEditText(QStringLiteral("Neu"));
    QTest::keyClick(&d, Qt::Key_F2);
    EXPECT_EQ(d.chosenId(), 0);
    d.show();
    QTest::keyClick(&d, Qt::Key_Escape);
    EXPECT_EQ(d.modalResult(), vx::ui::DialogResult::Cancel);
}

}  // namespace
