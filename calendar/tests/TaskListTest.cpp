// The tasks-of-a-record window's ranges and colours, on the task table through a cursor that
// carries the task rules.
#include "calendar/tasks/TaskList.h"
#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <set>

namespace {

using vx::calendar::tasks::AufgabenFilter;
using vx::db::Table;

// Planned dates and the expected colours both count from this day.
const QDate kListHeute(2026, 5, 4);

// The list works on a cursor of its own over the same table, so its ranges do not restrict the
// shared task table that the tests write through.
class TaskListTest : public vx::test::ClientFixture {
protected:
    TaskListTest() : clock(kListHeute), rules(*dm) {
        rules.install();
        Table& tasks = *dm->TAufgaben;
        check = std::make_unique<Table>(tasks.database(), QStringLiteral("TAufgabenCheck"));
        check->setFolder(tasks.folder());
        check->setTableName(tasks.tableName());
        // The rules are attached before the cursor opens; the calculated columns ArtIDa and
        // BeschreibungGrid are read through it later.
        rules.attachListCursor(*check);
        check->open();
    }
    // The destructor's body runs while all members still exist, so the rules let go of the cursor
    // before it is destroyed.
    ~TaskListTest() override { rules.detach(*check); }

    int task(const char* text, const std::vector<vx::test::FieldValue>& more) {
        Table& t = *dm->TAufgaben;
        t.append();
        t.fieldByName("Beschreibung").setValue(QString::fromUtf8(text));
        t.fieldByName("MandantID").setValue(dm->Mandant.ID);
        t.fieldByName("Status").setValue(10);
        t.fieldByName("Datum").setValue(kListHeute);
        // Set after the defaults above, so a caller can replace any of them, such as the status or
        // the date.
        for (const vx::test::FieldValue& v : more)
            t.fieldByName(v.field).setValue(v.value);
        t.post();
        return t.fieldByName("ID").asInteger();
    }
    // Returns a set because the order of the rows depends on the range used and is not what is
    // tested. The range stays on the cursor, which is left at its end.
    std::set<int> listed(const AufgabenFilter& f) {
        vx::calendar::tasks::applyTaskListRange(*check, f);
        std::set<int> ids;
        for (check->first(); !check->eof(); check->next())
            ids.insert(check->fieldByName("ID").asInteger());
        return ids;
    }

    vx::core::FixedClock clock;
    vx::calendar::tasks::TaskRules rules;
    std::unique_ptr<Table> check;
};

TEST_F(TaskListTest, EachFilterListsItsTasks) {
    const int user = vx::core::toolsGlobals().CurrentUserID;
    const int mandant = dm->Mandant.ID;
    // Kind 0 makes this row a group; its ID is what the filter by group looks for.
    const int gruppe = task("Messe", {{"Art", 0}, {"GruppeID", 0}, {"BenutzerID", user}});
    // Linked as the record links name an address: no text key, group or position.
    const auto address = [&](int id) -> std::vector<vx::test::FieldValue> {
        return {{"LinkTable", 10},    {"LinkID", id},      {"LinkIDa", QStringLiteral("X")},
                {"LinkGruppeID", -1}, {"LinkBarcode", -1}, {"BenutzerID", user}};
    };
    // This task has both a link and a group, so the filter by link and the filter by group must
    // both find it.
    std::vector<vx::test::FieldValue> inGroup = address(42);
    inGroup.push_back({"GruppeID", gruppe});
    const int adresse = task("Adresse 42", inGroup);
    const int andere = task("Adresse 43", address(43));
    // A null employee is stored, while the filter below asks for employee 0: the range has to
    // treat the two as the same.
    const int ohne = task("ohne Mitarbeiter", {{"BenutzerID", QVariant()}});
    const int ohneWv = task("Wiedervorlage", {{"Art", 3}, {"BenutzerID", user}});
    const int verweis =
        task("Verweis", {{"BelegGruppeID", 2}, {"BelegID", 77}, {"BenutzerID", user}});

    AufgabenFilter f;
    // A cleared filter lists nothing, rather than falling back to the whole table.
    vx::calendar::tasks::ClearAufgabenLink(f);
    EXPECT_TRUE(listed(f).empty());

    AufgabenFilter linked;
    linked.mandantId = mandant;
    linked.linkTable = 10;
    linked.linkId = 42;
    linked.linkIDa = QStringLiteral("X");
    EXPECT_EQ(listed(linked), std::set<int>{adresse});

    // A group lists its tasks whatever the link fields hold.
    AufgabenFilter group = linked;
    // Address 43 belongs to the other task. If the link still counted beside the group, that task
    // would be listed or none at all.
    group.linkId = 43;
    group.gruppeId = gruppe;
    group.benutzerId = user;
    EXPECT_EQ(listed(group), std::set<int>{adresse});

    AufgabenFilter noEmployee;
    noEmployee.benutzerId = 0;
    EXPECT_EQ(listed(noEmployee), std::set<int>{ohne});

    // The employee's active tasks, without his follow-ups.
    AufgabenFilter employee;
    employee.benutzerId = user;
    const std::set<int> own = listed(employee);
    // Membership is checked instead of the exact set; whether the task inside the group is listed
    // here is left open. The group's own row does belong to the list.
    EXPECT_TRUE(own.count(andere) && own.count(verweis) && own.count(gruppe));
    EXPECT_FALSE(own.count(ohneWv) || own.count(ohne));

    AufgabenFilter document;
    // In this mode the group and ID are compared with the reference fields, not with the link: 2
    // and 77 are the task's BelegGruppeID and BelegID.
    document.modus = 1;
    document.mandantId = mandant;
    document.linkGruppeId = 2;
    document.linkId = 77;
    EXPECT_EQ(listed(document), std::set<int>{verweis});

    // The list's calculated columns.
    ASSERT_TRUE(check->locate(QStringLiteral("ID"), {verweis}));
    // The cursor still carries the document's range and had run to its end, hence the locate
    // before these reads.
    EXPECT_EQ(check->fieldByName("ArtIDa").asString(), "A");
    EXPECT_EQ(check->fieldByName("BeschreibungGrid").asString(), "Verweis");
}

TEST(TaskListColours, KindAndDateColours) {
    using vx::calendar::tasks::DateCellColours;
    using vx::calendar::tasks::KindCellColours;
    using C = vx::calendar::tasks::TaskListColours;
    // The arguments are the kind and the status group. Group 8 takes the colour away even from
    // kind 4, and kind 0 has none in an open group either.
    EXPECT_EQ(KindCellColours(4, 2), (C{QColor(128, 0, 128), Qt::white}));
    EXPECT_EQ(KindCellColours(1, 1), (C{QColor(255, 0, 0), Qt::white}));
    EXPECT_EQ(KindCellColours(4, 8), C{});
    EXPECT_EQ(KindCellColours(0, 2), C{});
    const QDate h = kListHeute;
    // The last argument moves the signal colour: without it the colour is the second of the pair
    // and the first stays unset; with it the colour comes first and the second is black.
    EXPECT_EQ(DateCellColours(1, h, {}, h, false), (C{QColor(), QColor(128, 0, 128)}));
    EXPECT_EQ(DateCellColours(1, h, {}, h, true), (C{QColor(255, 0, 255), Qt::black}));
    EXPECT_EQ(DateCellColours(2, h.addDays(1), {}, h, true), (C{QColor(0, 255, 0), Qt::black}));
    // Without a planned date the deadline decides, here today's.
    EXPECT_EQ(DateCellColours(2, {}, h, h, true), (C{QColor(255, 255, 0), Qt::black}));
    // The planned date of yesterday outweighs a deadline three days ahead. With neither date, as
    // in the last line, no colour is set.
    EXPECT_EQ(DateCellColours(2, h.addDays(-1), h.addDays(3), h, false),
              (C{QColor(), QColor(255, 0, 0)}));
    EXPECT_EQ(DateCellColours(2, {}, {}, h, false), C{});
}

}  // namespace
