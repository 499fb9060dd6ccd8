/*
 * Tests the helpers for audit stamps, reordering, cascading deletes and record copies on a table
 * in a temporary folder. The stamps hang on the table's events: SetNewUser runs on append and
 * SetEditUser before a post, taking the user from toolsGlobals() and the time from the clock, so
 * tests change both to see which save wrote a stamp. Helpers that save by themselves must leave no
 * edit stamp and give the table its events back. Since auditSwitch() and toolsGlobals() outlive a
 * test, TearDown resets them. Line order is read through a second Table, away from the cursor
 * under test.
 */
#include "core/records/AuditStamp.h"
#include "core/records/DatasetHelpers.h"

#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace vx::core;
using vx::db::FieldType;
using vx::db::State;
using vx::db::Table;
using vx::ui::MessageKind;

namespace {

// Two different days, so that a creation stamp and a later change stamp can be told apart.
const QDate kDay1(2024, 3, 4);
const QDate kDay2(2024, 3, 9);

// Lines of documents: unique position within a document, audit fields, a blob.
vx::db::TableDef linesDef(bool withTime = false) {
    vx::db::TableDef def;
    def.name = QStringLiteral("Zeilen");
    const FieldType stamp = withTime ? FieldType::DateTime : FieldType::Date;
    def.fields = {{"ID", FieldType::Integer},      {"Position", FieldType::Integer},
                  {"BelegID", FieldType::Integer}, {"Text", FieldType::String, 20},
                  {"Bild", FieldType::Blob},       {"ErfasstBenutzerID", FieldType::Integer},
                  {"ErfasstDatum", stamp},         {"GeaendertBenutzerID", FieldType::Integer},
                  {"GeaendertDatum", stamp}};
    def.primaryKey = {"ID"};
    // The final true makes the pair of document and position unique. Two lines therefore cannot
    // swap by two plain saves: moving 1 to 2 would collide with the line still at 2.
    def.indexes = {{"PosIdx", {"BelegID", "Position"}, {}, true}};
    return def;
}

class DatasetHelpersTest : public ::testing::Test {
protected:
    void SetUp() override {
        toolsGlobals().ReportDir = program.path();
        toolsGlobals().CurrentUserID = 7;
        db = std::make_unique<vx::db::Database>(program.path());
        db->createTable(program.path(), linesDef());
        lines = std::make_unique<Table>(*db, QStringLiteral("TZeilen"));
        lines->setTableName(QStringLiteral("Zeilen"));
        lines->onNewRecord = [](Table& t) { SetNewUser(t); };
        // This event also fires when a new record is posted, so SetEditUser itself has to tell an
        // insert from an edit.
        lines->beforePost = [](Table& t) { SetEditUser(t); };
        lines->open();
    }
    void TearDown() override {
        toolsGlobals().ReportDir.clear();
        toolsGlobals().CurrentUserID = 0;
        // A skip or a stamped flag left behind would change the outcome of the next test.
        auditSwitch() = {};
    }

    void add(int id, int beleg, int pos, const QString& text = {}) {
        lines->append();
        lines->fieldByName("ID").setValue(id);
        lines->fieldByName("BelegID").setValue(beleg);
        lines->fieldByName("Position").setValue(pos);
        // Without a text the field stays null instead of holding an empty string.
        if (!text.isEmpty())
            lines->fieldByName("Text").setValue(text);
        lines->post();
    }
    // "id:pos" of the lines of a document in position order.
    QStringList order(int beleg) {
        Table view(*db);
        view.setTableName("Zeilen");
        view.open();
        // The index is chosen before the range, because the range values are matched against its
        // leading field: 10 then means BelegID 10, where the primary key would look for ID 10.
        view.setIndexName("PosIdx");
        view.setRange({beleg}, {beleg});
        QStringList out;
        for (view.first(); !view.eof(); view.next())
            out << view.fieldByName("ID").asString() + ":" +
                       view.fieldByName("Position").asString();
        return out;
    }
    void editText(const QString& text) {
        lines->edit();
        lines->fieldByName("Text").setValue(text);
        lines->post();
    }

    // Members are destroyed in reverse order: the table first, then the database, and the folder
    // with their files last.
    vx::test::TempProgramFolder program;
    vx::test::ScriptedDialogs dialogs;
    std::unique_ptr<vx::db::Database> db;
    std::unique_ptr<Table> lines;
};

TEST_F(DatasetHelpersTest, InsertStampsOnlyTheCreationAndEditsStampTheChange) {
    FixedClock clock(kDay1);
    add(1, 10, 1);
    EXPECT_EQ(lines->fieldByName("ErfasstBenutzerID").asInteger(), 7);
    EXPECT_EQ(lines->fieldByName("ErfasstDatum").asDate(), kDay1);
    EXPECT_TRUE(lines->fieldByName("GeaendertBenutzerID").isNull());
    EXPECT_TRUE(lines->fieldByName("GeaendertDatum").isNull());

    // Day and user both change before the edit, so a creation stamp overwritten by mistake would
    // show.
    clock.set(QDateTime(kDay2, QTime(8, 0)));
    toolsGlobals().CurrentUserID = 9;
    editText("neu");
    EXPECT_EQ(lines->fieldByName("ErfasstBenutzerID").asInteger(), 7);
    EXPECT_EQ(lines->fieldByName("ErfasstDatum").asDate(), kDay1);
    EXPECT_EQ(lines->fieldByName("GeaendertBenutzerID").asInteger(), 9);
    EXPECT_EQ(lines->fieldByName("GeaendertDatum").asDate(), kDay2);
    EXPECT_TRUE(auditSwitch().EditStamped);
}

TEST_F(DatasetHelpersTest, ASkippedStampIsOneShotAndComesBackAfterAFailedSave) {
    FixedClock clock(kDay1);
    add(1, 10, 1);
    add(2, 10, 2);
    clock.set(QDateTime(kDay2, QTime(8, 0)));
    {
        // The guard suppresses the stamp of one save, which uses it up; the next editText is
        // stamped again.
        SkipNextEditStamp skip;
        editText("gezogen");
    }
    EXPECT_TRUE(lines->fieldByName("GeaendertDatum").isNull());
    EXPECT_FALSE(auditSwitch().EditStamped);
    editText("wieder");
    EXPECT_EQ(lines->fieldByName("GeaendertDatum").asDate(), kDay2);

    // A save that never reaches the stamp must not leave the next edit unstamped.
    ASSERT_TRUE(lines->locate("ID", {2}));
    try {
        SkipNextEditStamp skip;
        lines->edit();
        lines->fieldByName("Position").setValue(1);  // taken by line 1
        // Throwing in place of SetEditUser means the skip is never used up. Only the guard's
        // destructor, which runs before the catch block, can then turn stamping back on.
        lines->beforePost = [](Table&) { throw vx::db::Aborted(); };
        lines->post();
    } catch (const vx::db::Aborted&) {
    }
    // The failed post left the record in edit, so it is dropped before editText opens a new one.
    lines->cancel();
    lines->beforePost = [](Table& t) { SetEditUser(t); };
    EXPECT_TRUE(auditSwitch().StampEdits);
    editText("danach");
    EXPECT_EQ(lines->fieldByName("GeaendertBenutzerID").asInteger(), 7);
    EXPECT_TRUE(auditSwitch().EditStamped);
}

TEST_F(DatasetHelpersTest, StampsWithTimeWhereTheLayoutKeepsIt) {
    db->createTable(program.path(), [] {
        auto def = linesDef(true);
        def.name = "Termine";
        return def;
    }());
    Table t(*db);
    t.setTableName("Termine");
    t.onNewRecord = [](Table& x) { SetNewUser(x); };
    t.open();
    // The clock has to be set before append, because the creation stamp is written there and not
    // at the post.
    FixedClock clock(QDateTime(kDay1, QTime(14, 30)));
    t.append();
    t.fieldByName("ID").setValue(1);
    t.post();
    // The same SetNewUser fills both layouts; with a DateTime field 14:30 is kept.
    EXPECT_EQ(t.fieldByName("ErfasstDatum").asDateTime(), QDateTime(kDay1, QTime(14, 30)));
}

TEST_F(DatasetHelpersTest, MovingUnderAUniquePositionSwapsWithinTheDocumentOnly) {
    add(1, 10, 1);
    add(2, 10, 2);
    add(3, 11, 1);
    // With this index active, the record next to the cursor is the neighbour by position, even
    // across documents.
    lines->setIndexName("PosIdx");

    ASSERT_TRUE(lines->locate("ID", {2}));
    EXPECT_TRUE(MovePosition(*lines, true, "BelegID"));
    EXPECT_EQ(order(10), QStringList({"2:1", "1:2"}));
    EXPECT_EQ(lines->fieldByName("ID").asInteger(), 2);
    // Moves are no user's edits.
    EXPECT_TRUE(lines->fieldByName("GeaendertBenutzerID").isNull());

    struct Case {
        int id;
        bool up;
    };
    // The first line up, the last of one document down into the next: nothing moves.
    for (const Case c : {Case{2, true}, Case{1, false}, Case{3, true}}) {
        ASSERT_TRUE(lines->locate("ID", {c.id}));
        EXPECT_FALSE(MovePosition(*lines, c.up, "BelegID")) << c.id;
        EXPECT_EQ(lines->fieldByName("ID").asInteger(), c.id);
    }
    EXPECT_EQ(order(10), QStringList({"2:1", "1:2"}));
    EXPECT_EQ(order(11), QStringList({"3:1"}));
}

TEST_F(DatasetHelpersTest, AFailingSecondSaveLeavesBothLinesAsTheyWere) {
    add(1, 10, 1);
    add(2, 10, 2);
    lines->setIndexName("PosIdx");
    ASSERT_TRUE(lines->locate("ID", {1}));
    int saves = 0;
    auto stamp = lines->beforePost;
    // Fails in the second save, when one changed position has already been written, so the helper
    // has to take that one back too.
    lines->afterPost = [&](Table&) {
        if (++saves == 2)
            throw vx::db::DbError(vx::db::ErrorCode::Sql, "Platte voll");
    };
    EXPECT_THROW(MovePosition(*lines, false, "BelegID"), vx::db::DbError);
    // The handler refers to the local counter and must be gone before later saves.
    lines->afterPost = nullptr;
    EXPECT_EQ(order(10), QStringList({"1:1", "2:2"}));
    EXPECT_EQ(lines->state(), State::Browse);
    EXPECT_EQ(lines->fieldByName("ID").asInteger(), 1);
    // The table's own save event is back.
    ASSERT_TRUE(bool(lines->beforePost));
    editText("x");
    EXPECT_EQ(lines->fieldByName("GeaendertBenutzerID").asInteger(), 7);
}

TEST_F(DatasetHelpersTest, InitPositionFromIdFillsOnlyAnEmptyPosition) {
    lines->append();
    lines->fieldByName("ID").setValue(5);
    lines->fieldByName("BelegID").setValue(10);
    lines->post();
    InitPositionFromId(*lines, true);
    // Back in Browse means that the helper has saved the value itself, and it did so without an
    // edit stamp.
    EXPECT_EQ(lines->state(), State::Browse);
    EXPECT_EQ(lines->fieldByName("Position").asInteger(), 5);
    EXPECT_TRUE(lines->fieldByName("GeaendertBenutzerID").isNull());
    add(6, 10, 9);
    InitPositionFromId(*lines, true);
    EXPECT_EQ(lines->fieldByName("Position").asInteger(), 9);
}

// Starts with two lines in document 10 and one in 11, so a delete reaching beyond its document is
// noticed. The active PosIdx makes the ranges below select by BelegID.
class DeleteSubDataSetTest : public DatasetHelpersTest {
protected:
    void SetUp() override {
        DatasetHelpersTest::SetUp();
        add(1, 10, 1);
        add(2, 10, 2);
        add(3, 11, 1);
        lines->setIndexName("PosIdx");
    }
    int count() { return int(order(10).size() + order(11).size()); }
};

TEST_F(DeleteSubDataSetTest, DeletesTheShownDetailsOfTheMaster) {
    Table master(*db);
    master.setTableName("Zeilen");
    master.open();
    ASSERT_TRUE(master.locate("ID", {3}));
    vx::db::DataSource source(&master);
    lines->setMasterFields("BelegID");
    lines->setMasterSource(&source);
    // The result is the number of deleted records.
    EXPECT_EQ(DeleteSubDataSet(*lines), 1);
    EXPECT_EQ(order(11), QStringList());
    EXPECT_EQ(order(10).size(), 2);
    EXPECT_EQ(DeleteSubDataSet(*lines), 0);  // empty: no message
}

TEST_F(DeleteSubDataSetTest, AMismatchOrAMissingMasterDeletesNothing) {
    // In the first case the caller names document 11 while the table shows 10. In the second
    // neither a field nor a master says which document is meant. Both must stop before the first
    // delete.
    struct Case {
        const char* fields;
        const char* values;
        const char* message;
    };
    const Case cases[] = {
        {"BelegID", "11",
         "Zeilen: Schwerer Fehler beim Löschen!\nDatenzeiger ungültig (BelegID/11)"},
        {"", "", "Zeilen: Schwerer Fehler beim Löschen!\nKeine MasterSource zugewiesen"},
    };
    for (const Case& c : cases) {
        lines->setRange({10}, {10});
        dialogs.expect(MessageKind::Error, QString::fromUtf8(c.message));
        EXPECT_THROW(DeleteSubDataSet(*lines, c.fields, c.values), vx::db::Aborted) << c.fields;
        EXPECT_EQ(count(), 3) << c.fields;
    }
}

TEST_F(DeleteSubDataSetTest, AFailingDeleteInTheMiddleRollsBackTheOnesBefore) {
    lines->setRange({10}, {10});
    int deletes = 0;
    lines->beforeDelete = [&](Table&) {
        if (++deletes == 2)
            throw vx::db::Aborted();
    };
    EXPECT_THROW(DeleteSubDataSet(*lines, "BelegID", "10"), vx::db::Aborted);
    lines->beforeDelete = nullptr;
    EXPECT_EQ(order(10), QStringList({"1:1", "2:2"}));
}

TEST_F(DatasetHelpersTest, CopiesGetFreshStampsAndWholeBlobs) {
    FixedClock clock(kDay1);
    toolsGlobals().CurrentUserID = 3;
    add(1, 10, 1, "Vorlage");
    lines->edit();
    // The explicit length is needed because the data begins with a zero byte, at which a plain C
    // string would end.
    const QByteArray bytes("\x00\x01\xff\x10", 4);
    lines->fieldByName("Bild").setValue(bytes);
    lines->post();
    editText("Vorlage");  // edit stamp by employee 3
    clock.set(QDateTime(kDay2, QTime(9, 0)));
    // Another user and day than those of the template, so stamps carried over from it would be
    // seen.
    toolsGlobals().CurrentUserID = 8;

    ASSERT_TRUE(lines->locate("ID", {1}));
    // The copy is left as an open insert without an ID. It keeps document and position, so both a
    // number and a free position are needed before it can be posted under PosIdx.
    ASSERT_TRUE(DuplicateRecord(*lines));
    EXPECT_EQ(lines->state(), State::Insert);
    EXPECT_TRUE(lines->fieldByName("ID").isNull());
    EXPECT_EQ(lines->fieldByName("Position").asInteger(), 1);
    EXPECT_EQ(lines->fieldByName("Text").asString(), "Vorlage");
    EXPECT_EQ(lines->fieldByName("Bild").value().toByteArray(), bytes);
    EXPECT_EQ(lines->fieldByName("ErfasstBenutzerID").asInteger(), 8);
    EXPECT_EQ(lines->fieldByName("ErfasstDatum").asDate(), kDay2);
    EXPECT_TRUE(lines->fieldByName("GeaendertBenutzerID").isNull());
    lines->cancel();

    ASSERT_TRUE(lines->locate("ID", {1}));
    // Besides the first two fields, those named in the list are left out too; the remaining ones,
    // such as BelegID, are carried over.
    ASSERT_TRUE(CopyRecordAsNew(*lines, {"Text"}));
    EXPECT_TRUE(lines->fieldByName("Position").isNull());  // ID and Position lead the layout
    EXPECT_TRUE(lines->fieldByName("Text").isNull());
    EXPECT_EQ(lines->fieldByName("BelegID").asInteger(), 10);
    EXPECT_EQ(lines->fieldByName("ErfasstBenutzerID").asInteger(), 8);
    lines->cancel();
}

TEST_F(DatasetHelpersTest, NothingToCopyInAnEmptyTable) {
    EXPECT_FALSE(DuplicateRecord(*lines));
    EXPECT_FALSE(CopyRecordAsNew(*lines));
    // With no record to copy, the helpers return false before any insert is opened, so there is
    // nothing to cancel.
    EXPECT_EQ(lines->state(), State::Browse);
}

}  // namespace
