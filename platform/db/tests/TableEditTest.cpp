/*
 * Drives Table cursors through edit, insert, post, cancel and delete and checks the state, field
 * values and position that result. An assignment changes the record being edited, post() sends it
 * to the store, and the tests then look at it through the same cursor, a sibling on the connection
 * or a second Database opened on the same path. A newly opened cursor is often the measure of what
 * the store holds and in which order. Expected ID lists depend on the starting rows, so loops
 * whose cases change records mostly rebuild the table first.
 */
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/db/tests/EngineFixture.h"

#include <QSignalSpy>
#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

using namespace vx::db;
using vx::db::test::EngineTest;
using vx::db::test::FakeLockService;
using vx::db::test::SharedLocks;

namespace {

// The ten standard records have the IDs 1 to 10. By NameIdx they run 4 5 10 1 8 2 3 9 7 6: the
// blank name, Adam, adam, Meier twice, müller, Müller, O'Brien, Ötzi, Zander. Their places by ID
// are Berlin, Köln, Berlin, Hamburg, blank, Köln, Berlin, blank, Bonn, Bonn. Expected strings in
// many tests are worked out from these rows, so a change to one row has to be followed through
// those strings.
class Editing : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        createPeople();
        addStandardPeople();
    }
    // The lookup table Orte (Ort -> Land) with these rows, open in `o`.
    void createOrte(Table& o, const std::vector<std::pair<QString, QString>>& rows) {
        // Ort is the primary key, so a place given twice in the same spelling would fail at
        // post(). Spellings that differ in case, such as Köln and köln, are separate keys and may
        // both be given. The caller's table is left open, standing on the row posted last, and has
        // to stay open for as long as lookup fields are to find values in it.
        TableDef orte;
        orte.name = "Orte";
        orte.fields = {str("Ort", 20), str("Land", 20)};
        orte.primaryKey = {"Ort"};
        db->createTable(home.path(), orte);
        o.setTableName("Orte");
        o.open();
        for (const auto& [ort, land] : rows) {
            o.append();
            o.fieldByName("Ort").setValue(ort);
            o.fieldByName("Land").setValue(land);
            o.post();
        }
    }
};

}  // namespace

// A post leaves the cursor on the saved record as long as that record still belongs to the view,
// wherever its new key puts it. If the save takes it out of the range or filter, the cursor goes
// to the record that followed its old place, and if none followed, to the new last record with the
// end reached.
TEST_F(Editing, CursorAfterPost) {
    struct Case {
        const char* what;
        const char* index;
        std::function<void(Table&)> view;  // range or filter
        int id;                            // record edited
        const char* field;
        QVariant value;
        int currentAfter;
        // The IDs walk() meets from the cursor to the end of the view, the current record
        // included. It is empty in the last case: record 3 is current there, but the cursor
        // already counts as being at the end.
        const char* restFromThere;
    };
    // In the first case Adam becomes Nagel, which sorts between Müller (3) and O'Brien (9), so
    // from record 5 onwards the walk gives 5 9 7 6. In the third, the range Berlin to Bonn on
    // OrtIdx shows 1 3 7 9 10; record 3 moves to Hamburg, outside the range, and the cursor lands
    // on 7, with 7 9 10 left to walk.
    const Case cases[] = {
        {"key changed: the cursor follows the record", "NameIdx", nullptr, 5, "Name", "Nagel", 5,
         "5 9 7 6"},
        {"primary key changed", "", nullptr, 2, "ID", 20, 20, "20"},
        {"left the range: the record after its old place", "OrtIdx",
         [](Table& t) { t.setRange({"Berlin"}, {"Bonn"}); }, 3, "Ort", "Hamburg", 7, "7 9 10"},
        {"left the filter", "AlterIdx",
         [](Table& t) {
             t.setFilter("Aktiv=1");
             t.setFiltered(true);
         },
         1, "Aktiv", false, 3, "3 10 4 7"},
        {"left the view as its last record: on the new last, at the end", "",
         [](Table& t) { t.setRange({1}, {4}); }, 4, "ID", 40, 3, ""},
    };
    for (const Case& c : cases) {
        // The table is built anew because the former case has changed a key, a place or a flag,
        // which would shift the orders this case expects. The cursor of that case is gone by now,
        // as it lives inside the loop body.
        createPeople();
        addStandardPeople();
        auto t = openPeople(c.index);
        if (c.view)
            c.view(*t);
        ASSERT_TRUE(t->locate("ID", {c.id})) << c.what;
        t->edit();
        t->fieldByName(c.field).setValue(c.value);
        t->post();
        EXPECT_EQ(t->state(), State::Browse) << c.what;
        EXPECT_EQ(t->fieldByName("ID").asInteger(), c.currentAfter) << c.what;
        EXPECT_EQ(walk(*t), ids(c.restFromThere)) << c.what;
    }
}

TEST_F(Editing, InsertPostedAndCancelled) {
    auto t = openPeople("NameIdx");
    t->findKey({"Meier"});
    t->insert();
    EXPECT_EQ(t->state(), State::Insert);
    EXPECT_TRUE(t->fieldByName("Name").isNull());
    t->fieldByName("ID").setValue(11);
    t->cancel();
    EXPECT_EQ(t->state(), State::Browse);
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 1) << "back on the former record";
    EXPECT_EQ(t->recordCount(), 10);

    t->append();
    t->fieldByName("ID").setValue(11);
    t->fieldByName("Name").setValue("Nagel");
    t->post();
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 11);
    // Although it was appended, the new record stands where the index puts it. Nagel comes after
    // Müller, so prior() leads to record 3 and not to Zander, the last one by name.
    EXPECT_TRUE(t->prior());
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 3);
    EXPECT_EQ(t->recordCount(), 11);
}

TEST_F(Editing, CursorAfterDelete) {
    auto t = openPeople("NameIdx");
    t->findKey({"Meier"});
    // From the order 4 5 10 1 8 2 3 9 7 6, findKey stops at the first Meier, record 1, and its
    // removal makes 8 current. Removing the last record, 6, leaves nothing to follow, so 7 becomes
    // current and eof() is true.
    t->deleteRecord();
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 8) << "the following record";
    t->last();
    t->deleteRecord();
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 7) << "the new last record";
    EXPECT_TRUE(t->eof());

    // The usual loop deletes everything in the view.
    t->setRange({"M"}, {"N"});
    // The loop has no next(), because deleteRecord() already makes the following record current; a
    // next() as well would skip every second one. The range M to N holds 8 2 3 by now. Removing
    // the last of them leaves an empty view, which counts as the end and stops the loop.
    for (t->first(); !t->eof();)
        t->deleteRecord();
    EXPECT_TRUE(t->isEmpty());
    t->cancelRange();
    EXPECT_EQ(all(*t), ids("4 5 10 9 7"));
    // An empty view has no current record to delete. The call is refused with the same code as for
    // a record that somebody else removed, so callers meet one error for both.
    EXPECT_EQ(codeOf([&] {
                  t->setRange({"X"}, {"Y"});
                  t->deleteRecord();
              }),
              ErrorCode::RecordDeleted);
}

TEST_F(Editing, KeyViolationLeavesTheRecordInItsState) {
    auto t = openPeople();
    t->append();
    t->fieldByName("ID").setValue(3);
    t->fieldByName("Name").setValue("Doppelt");
    try {
        t->post();
        FAIL() << "posted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::KeyViolation);
        // The number is pinned along with the name, so renumbering the enum fails here even though
        // the comparison by name would still hold.
        EXPECT_EQ(int(e.code()), 9729);
    }
    // A refused post changes neither the state nor the values typed so far. That is what lets the
    // lines below correct just the ID and post again, with Doppelt still in place. The same holds
    // for an edit: it stays open after the refusal until cancel() brings back record 5.
    EXPECT_EQ(t->state(), State::Insert);
    EXPECT_EQ(t->fieldByName("Name").asString(), "Doppelt");
    t->fieldByName("ID").setValue(30);
    t->post();
    EXPECT_EQ(t->recordCount(), 11);

    t->findKey({5});
    t->edit();
    t->fieldByName("ID").setValue(6);
    EXPECT_EQ(codeOf([&] { t->post(); }), ErrorCode::KeyViolation);
    EXPECT_EQ(t->state(), State::Edit);
    t->cancel();
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 5);

    // A blank key is a key like any other.
    t->append();
    // An explicit post() saves the new record although nothing was assigned to it, unlike a move,
    // which drops an untouched one. The record is stored with a blank ID, and the next one without
    // an ID then collides with it, whatever its name.
    t->post();
    t->append();
    EXPECT_EQ(codeOf([&] {
                  t->fieldByName("Name").setValue("x");
                  t->post();
              }),
              ErrorCode::KeyViolation);
}

TEST_F(Editing, PostErrorHandlerRetriesOrAborts) {
    auto t = openPeople();
    int calls = 0;
    t->onPostError = [&](Table& tb, const DbError& e, ErrorAction& action) {
        ++calls;
        EXPECT_EQ(e.code(), ErrorCode::KeyViolation);
        // With ID 9 the first try collides and the handler makes it 10; that is taken too, so the
        // second call makes it 11, which is free. Hence two calls for three tries. Retry posts
        // again with whatever the handler left in the fields, so a handler that changed nothing
        // would meet the same error again.
        tb.fieldByName("ID").setValue(tb.fieldByName("ID").asInteger() + 1);
        action = ErrorAction::Retry;
    };
    t->append();
    t->fieldByName("ID").setValue(9);
    t->post();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(t->fieldByName("ID").asInteger(), 11);

    t->onPostError = [](Table&, const DbError&, ErrorAction& action) {
        action = ErrorAction::Abort;
    };
    t->append();
    t->fieldByName("ID").setValue(1);
    // Abort replaces the DbError with Aborted, so a caller can tell an error the handler has dealt
    // with from one still to be reported. The new record stays open in Insert, as it does after an
    // ordinary refusal.
    EXPECT_THROW(t->post(), Aborted);
    EXPECT_EQ(t->state(), State::Insert);
}

TEST_F(Editing, RequiredFieldsAndBeforePostFillingThem) {
    TableDef def;
    def.name = "Anreden";
    def.fields = {str("IDa", 10, true), str("Text", 40, true)};
    def.primaryKey = {"IDa"};
    db->createTable(home.path(), def);
    Table t(*db);
    t.setTableName("Anreden");
    t.open();
    t.append();
    t.fieldByName("IDa").setValue("H");
    try {
        t.post();
        FAIL() << "posted";
    } catch (const DbError& e) {
        EXPECT_EQ(e.code(), ErrorCode::RequiredMissing);
        EXPECT_TRUE(e.message().contains("Text"));
    }
    EXPECT_EQ(t.state(), State::Insert);
    // The handler runs ahead of the check for required fields, which is why filling Text there is
    // enough for the post to pass. With the check first, a default supplied this late would come
    // after the refusal.
    t.beforePost = [](Table& tb) {
        if (tb.fieldByName("Text").isNull())
            tb.fieldByName("Text").setValue("Herr");
    };
    t.post();
    EXPECT_EQ(t.fieldByName("Text").asString(), "Herr");

    // Field objects can be made required beyond the table's flags.
    t.beforePost = nullptr;
    auto p = openPeople();
    p->fieldByName("Name").setRequired(true);
    p->append();
    p->fieldByName("ID").setValue(50);
    EXPECT_EQ(codeOf([&] { p->post(); }), ErrorCode::RequiredMissing);
}

// The refusal of an empty required field names it as the windows show it, both on a save and
// on a change of many rows; a label given to the field object goes first, and a field without
// a caption keeps its column.
TEST_F(Editing, AnEmptyRequiredFieldIsNamedByItsCaption) {
    db->setFieldCaptions([](QStringView table, QStringView field) {
        // An empty answer means that there is no caption, and the message then falls back to the
        // column name, as the third case shows with Name. For Ort the caption Wohnort is used
        // until the field object has a label of its own, Stadt in the second case.
        return table == u"Personen" && field == u"Ort" ? QStringLiteral("Wohnort") : QString();
    });
    const auto messageOf = [](const std::function<void()>& f) {
        try {
            f();
        } catch (const DbError& e) {
            return e.message();
        }
        return QStringLiteral("no refusal");
    };
    const struct {
        const char* field;
        const char* label;
        const char* named;
    } cases[] = {
        {"Ort", "", "Wohnort"},
        {"Ort", "Stadt", "Stadt"},
        {"Name", "", "Name"},
    };
    for (const auto& c : cases) {
        auto p = openPeople();
        Field& f = p->fieldByName(QString::fromLatin1(c.field));
        f.setRequired(true);
        f.setDisplayLabel(QString::fromLatin1(c.label));
        const QString expected =
            QStringLiteral("Feld '%1' muss einen Wert haben.").arg(QString::fromLatin1(c.named));
        p->append();
        p->fieldByName("ID").setValue(50);
        // The string_view makes this a comparison of text; two plain char pointers would be
        // compared by address. The case gives a value to the field it is not about and leaves its
        // own one empty.
        p->fieldByName(c.field == std::string_view("Ort") ? "Name" : "Ort").setValue("X");
        EXPECT_EQ(messageOf([&] { p->post(); }), expected) << c.field << c.label;
        p->cancel();
        // The same empty value is now given for the whole table at once. The cancel() before it is
        // needed because the refused post has left the cursor in Insert. Both ways of writing must
        // refuse with the same sentence, so the text may not depend on which of them found the
        // empty field.
        EXPECT_EQ(messageOf([&] { p->updateAll("", {QString::fromLatin1(c.field)}, {QString()}); }),
                  expected)
            << c.field << c.label;
    }
}

TEST_F(Editing, StringsAreCutToTheirSizeInCharacters) {
    struct Case {
        QString given, stored;
    };
    // Name holds 20 characters, counted as code points. 19 letters and the emoji make 20
    // characters in 21 UTF-16 units and are kept whole; after 20 letters the emoji would be the
    // 21st and is dropped. Of 24 emoji 20 remain, which are 40 units. Counting units would cut the
    // first of these in the middle of its surrogate pair.
    const Case cases[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQRST"},
        {QString(25, QChar(0x00C4)), QString(20, QChar(0x00C4))},
        {"kurz", "kurz"},
        {QString(20, 'x'), QString(20, 'x')},
        // A character outside the BMP is one character, in two UTF-16 units, never split.
        {"abcdefghijklmnopqrs😀", "abcdefghijklmnopqrs😀"},
        {"abcdefghijklmnopqrs😀x", "abcdefghijklmnopqrs😀"},
        {"abcdefghijklmnopqrst😀", "abcdefghijklmnopqrst"},
        {QString("😀").repeated(24), QString("😀").repeated(20)},
    };
    auto t = openPeople();
    for (const Case& c : cases) {
        t->first();
        t->edit();
        t->fieldByName("Name").setValue(c.given);
        // The cut happens at the assignment, so the user sees it before saving. The second check,
        // after refresh(), shows that the store received the same text and cut nothing further
        // from it.
        EXPECT_EQ(t->fieldByName("Name").asString(), c.stored);
        t->post();
        t->refresh();
        EXPECT_EQ(t->fieldByName("Name").asString(), c.stored);
    }
}

TEST_F(Editing, NewRecordDefaultsAreNoModification) {
    auto t = openPeople();
    // What this handler assigns does not count as a modification, yet it belongs to the record.
    // Once ID 12 is assigned and the move to first() saves the record, Aktiv is stored as true
    // with it.
    t->onNewRecord = [](Table& tb) { tb.fieldByName("Aktiv").setValue(true); };
    t->append();
    EXPECT_FALSE(t->modified());
    EXPECT_TRUE(t->fieldByName("Aktiv").asBoolean());
    t->next();  // an unmodified new record is dropped, not saved
    EXPECT_EQ(t->recordCount(), 10);
    t->append();
    t->fieldByName("ID").setValue(12);
    EXPECT_TRUE(t->modified());
    t->first();  // a move saves a modified record
    EXPECT_EQ(t->recordCount(), 11);
    EXPECT_TRUE(t->findKey({12}));
    EXPECT_TRUE(t->fieldByName("Aktiv").asBoolean());
}

TEST_F(Editing, EventsComeInOrder) {
    auto t = openPeople();
    QStringList log;
    // note() makes a handler that keeps a reference to the shared log and its own copy of the name
    // pointer. The names are string literals, so that pointer stays valid after note() has
    // returned.
    auto note = [&](const char* name) { return [&log, name](Table&) { log << name; }; };
    t->beforeInsert = note("beforeInsert");
    t->onNewRecord = note("onNewRecord");
    t->afterInsert = note("afterInsert");
    t->beforeEdit = note("beforeEdit");
    t->afterEdit = note("afterEdit");
    t->beforePost = note("beforePost");
    t->afterPost = note("afterPost");
    t->beforeCancel = note("beforeCancel");
    t->afterCancel = note("afterCancel");
    t->beforeDelete = note("beforeDelete");
    t->afterDelete = note("afterDelete");
    // The hook sits on Name alone, so assigning the ID leaves no trace in the log, and onChange
    // stands once between afterInsert and beforePost. Cancelling the untouched edit and deleting
    // the record do not fire it. It was set in Browse and still works for the appended record,
    // since the Field object stays the same from record to record.
    t->fieldByName("Name").onChange = [&](Field&) { log << "onChange"; };

    t->append();
    t->fieldByName("ID").setValue(20);
    t->fieldByName("Name").setValue("Neu");
    t->post();
    t->edit();
    t->cancel();
    t->deleteRecord();
    EXPECT_EQ(log.join(' '),
              "beforeInsert onNewRecord afterInsert onChange beforePost afterPost beforeEdit "
              "afterEdit beforeCancel afterCancel beforeDelete afterDelete");
}

TEST_F(Editing, SectionedFormatsShowPositiveNegativeAndZeroApart) {
    auto t = openPeople();
    t->findKey({1});
    t->edit();
    Field& betrag = t->fieldByName("betrag");
    struct Case {
        const char* format;
        double value;
        const char* shown;
    };
    // The sections stand for positive, negative and zero values, in that order. A negative section
    // brings its own sign: -1.5 under (0.00) shows as (1,50), without a minus. If that section is
    // empty, as in "#;", the first one is used with a minus in front, giving -4. Zero with a third
    // section shows just that section, here a space or an equals sign.
    const Case cases[] = {{"+#;-#; ", 5, "+5"},
                          {"+#;-#; ", -3, "-3"},
                          {"+#;-#; ", 0, " "},
                          {"+#;-#;=", 0, "="},
                          {"+#;-#;=", 20, "+20"},
                          {"+#;-#;=", -20, "-20"},
                          {"0.00;(0.00)", -1.5, "(1,50)"},
                          {"#;", -4, "-4"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        betrag.setDisplayFormat(QString::fromLatin1(c.format));
        // Assigning needs an open edit, which the edit() above the table provides. All cases work
        // on that one edit, and the cancel() after the loop keeps the last value out of the store.
        betrag.setValue(c.value);
        EXPECT_EQ(betrag.displayText(), QString::fromLatin1(c.shown)) << c.value;
    }
    t->cancel();
}

TEST_F(Editing, FieldAccess) {
    auto t = openPeople();
    t->findKey({1});
    Field& betrag = t->fieldByName("betrag");
    EXPECT_EQ(betrag.asString(), "10,5");
    betrag.setDisplayFormat("#,###,##0.00 €");
    EXPECT_EQ(betrag.displayText(), "10,50 €");
    EXPECT_EQ(t->fieldByName("Datum").asString(), "15.01.2024");
    EXPECT_EQ(t->fieldByName("Aktiv").asString(), "True");
    EXPECT_EQ(codeOf([&] { betrag.setValue(1.0); }), ErrorCode::NotEditing);
    EXPECT_EQ(codeOf([&] { t->fieldByName("Fehlt"); }), ErrorCode::FieldNotFound);

    t->edit();
    // Typed text is read the German way: the point groups thousands and the comma starts the
    // decimals, so "1.234,5" becomes 1234.5. The old value stays 10.5 until the record is posted.
    betrag.setText("1.234,5");
    EXPECT_DOUBLE_EQ(betrag.asFloat(), 1234.5);
    EXPECT_DOUBLE_EQ(betrag.oldValue().toDouble(), 10.5);
    t->fieldByName("Datum").setText("24.12.2025");
    EXPECT_EQ(t->fieldByName("Datum").asDate(), QDate(2025, 12, 24));
    EXPECT_EQ(codeOf([&] { t->fieldByName("Datum").setText("31.12.1899"); }),
              ErrorCode::InvalidValue);
    EXPECT_EQ(codeOf([&] { t->fieldByName("Alter").setText("viele"); }), ErrorCode::InvalidValue);
    // 1 shifted by 40 is about 1.1 billion thousands and does not fit the field. It is refused
    // instead of being cut to its low bits, which are all zero and would have stored the plausible
    // age 0.
    EXPECT_EQ(codeOf([&] { t->fieldByName("Alter").setValue(qint64(1) << 40); }),
              ErrorCode::InvalidValue);
    t->fieldByName("Alter").setText("");
    EXPECT_TRUE(t->fieldByName("Alter").isNull());

    Field& name = t->fieldByName("Name");
    // displayText() calls this handler with display set, text() without, so MAIER is what a grid
    // shows while Maier is what an editor starts from. The handler may read the field's own
    // asString(), as that does not come back here.
    name.onGetText = [](const Field& f, bool display) {
        return display ? f.asString().toUpper() : f.asString();
    };
    name.onSetText = [](Field& f, const QString& s) { f.setValue(s.trimmed()); };
    name.setText("  Maier ");
    EXPECT_EQ(name.displayText(), "MAIER");
    EXPECT_EQ(name.text(), "Maier");
    // Read-only refuses later assignments but does not undo the one already made: the post below
    // still saves Maier. The refusal carries InvalidValue, while a field outside an edit answers
    // NotEditing.
    name.setReadOnly(true);
    EXPECT_EQ(codeOf([&] { name.setValue("x"); }), ErrorCode::InvalidValue);
    name.onValidate = [](Field&, const QVariant&) {};
    t->post();
    EXPECT_EQ(name.asString(), "Maier");
    EXPECT_TRUE(t->fieldByName("Alter").isNull());
}

TEST_F(Editing, NamesGivenAsCharTextsFindTheirFieldEachTime) {
    auto t = openPeople();
    t->findKey({1});
    // One buffer holding one name after another: each finds its own field, also in another
    // case, and a name that is not there is refused however often it is asked.
    char name[16];
    struct Fall {
        const char* text;
        const char* field;  // nullptr: not there
    };
    const Fall faelle[] = {{"Name", "Name"},     {"Betrag", "Betrag"}, {"Name", "Name"},
                           {"betrag", "Betrag"}, {"Fehlt", nullptr},   {"Datum", "Datum"},
                           {"Fehlt", nullptr}};
    for (const Fall& f : faelle) {
        // The buffer keeps its address while its text changes. A search that remembered names by
        // address alone would give the Name field again when asked for Betrag, and a field for
        // Fehlt. The order of the cases covers a name coming back after another, a second
        // spelling, and a missing name asked for twice with a real one between.
        qstrncpy(name, f.text, sizeof name);
        if (!f.field) {
            EXPECT_EQ(t->findField(name), nullptr) << f.text;
            EXPECT_EQ(codeOf([&] { t->fieldByName(name); }), ErrorCode::FieldNotFound) << f.text;
            continue;
        }
        EXPECT_EQ(&t->fieldByName(name), &t->fieldByName(QString::fromLatin1(f.field))) << f.text;
    }
}

TEST_F(Editing, TheLayoutStampChangesWithTheFieldListOnly) {
    Table a(*db), b(*db);
    a.setTableName("Personen");
    b.setTableName("Personen");
    // A stamp belongs to one Table object and its field list, not to the layout as such: two
    // closed cursors on the same table already differ. Moving keeps the stamp, while adding a
    // calculated field changes it, and it still differs from the former one after the table has
    // been opened again.
    EXPECT_NE(a.layoutStamp(), b.layoutStamp());
    a.open();
    const quint64 offen = a.layoutStamp();
    a.first();
    a.next();
    EXPECT_EQ(a.layoutStamp(), offen) << "moving keeps the fields";
    a.close();
    a.addCalculatedField("Anzeige", FieldType::String, 20);
    EXPECT_NE(a.layoutStamp(), offen);
    a.open();
    EXPECT_NE(a.layoutStamp(), offen);
    EXPECT_EQ(&a.fieldByName("Anzeige"), a.findField("Anzeige"));
}

TEST_F(Editing, CalculatedAndLookupFields) {
    Table o(*db);
    createOrte(o, {{"Köln", "NRW"}});

    Table t(*db);
    t.setTableName("Personen");
    Field& label = t.addCalculatedField("Anzeige", FieldType::String, 60);
    // The last argument names the lookup table, the key field on either side, which has the same
    // name here, and the field to fetch. It holds the address of o, so o has to outlive the use of
    // this field.
    Field& land = t.addLookupField("Land", FieldType::String, 20, {&o, "Ort", "Ort", "Land"});
    int calcs = 0;
    t.onCalcFields = [&](Table& tb) {
        ++calcs;
        tb.fieldByName("Anzeige").setValue(QString(tb.fieldByName("Name").asString() + " (" +
                                                   tb.fieldByName("Land").asString() + ")"));
    };
    t.open();
    t.findKey({6});
    EXPECT_EQ(label.asString(), "Zander (NRW)");
    EXPECT_EQ(land.asString(), "NRW");
    t.findKey({1});
    EXPECT_EQ(label.asString(), "Meier ()");
    // Two records were looked at, so the handler ran twice: open() adds no call, and reading both
    // label and land of a record does not repeat it. The handler itself reads Land, so a lookup
    // value must be available to it while it calculates.
    EXPECT_EQ(calcs, 2);
    // Assigning a calculated field is refused here, although onCalcFields does just that while the
    // cursor is in Browse. The permission holds for the duration of the handler and not for the
    // code around it.
    EXPECT_EQ(codeOf([&] { label.setValue("x"); }), ErrorCode::NotEditing);
    t.edit();
    t.fieldByName("Ort").setValue("Köln");
    EXPECT_EQ(label.asString(), "Meier (NRW)") << "recalculated while editing";
    t.cancel();
    t.close();
    t.open();
    EXPECT_EQ(t.findField("Anzeige"), &label) << "calculated fields stay across close and open";
}

// A window's lookups are read together when the lookup table shows all its records; each
// record must still get the value of its own key (blank and unknown keys none), and a lookup
// table with a range gives only what its view shows.
TEST_F(Editing, LookupsOfAWindowMatchTheirOwnKeys) {
    Table o(*db);
    createOrte(o, {{"Berlin", "BE"}, {"Köln", "NRW"}, {"Bonn", "NRW"}});
    struct Case {
        bool ranged;
        QString expected;  // Land of IDs 1..10 in key order
    };
    // By ID the places are Berlin, Köln, Berlin, Hamburg, blank, Köln, Berlin, blank, Bonn, Bonn.
    // With the range on Berlin just 1, 3 and 7 find a value. The ranged case has to come last,
    // because o is shared by both cases and its range is not lifted again. The save to Köln made
    // by the first case lies outside that range and does not disturb it.
    const Case cases[] = {
        {false, "BE,NRW,BE,,,NRW,BE,,NRW,NRW"},  // Hamburg unknown, blank places blank
        {true, "BE,,BE,,,,BE,,,"},               // only Berlin within the range
    };
    for (const Case& c : cases) {
        if (c.ranged)
            o.setRange({"Berlin"}, {"Berlin"});
        Table t(*db);
        t.setTableName("Personen");
        Field& land = t.addLookupField("Land", FieldType::String, 20, {&o, "Ort", "Ort", "Land"});
        t.open();
        QStringList got;
        for (t.first(); !t.eof(); t.next())
            got << land.asString();
        EXPECT_EQ(got.join(','), c.expected) << (c.ranged ? "ranged" : "whole table");
        // A save in the lookup table shows at once.
        if (!c.ranged) {
            o.findKey({"Köln"});
            o.edit();
            o.fieldByName("Land").setValue("Rheinland");
            o.post();
            t.findKey({2});
            EXPECT_EQ(land.asString(), "Rheinland");
        }
    }
}

// A walk that reads its records ahead must not read their looked-up values ahead with them: a
// change of the lookup table made while walking shows on the records visited after it.
TEST_F(Editing, AReadingWalkShowsLookupsAsTheyAreWhenItGetsThere) {
    Table o(*db);
    createOrte(o, {{"Berlin", "BE"}, {"Köln", "NRW"}, {"Bonn", "NRW"}});
    Table t(*db);
    t.setTableName("Personen");
    Field& land = t.addLookupField("Land", FieldType::String, 20, {&o, "Ort", "Ort", "Land"});
    t.open();
    QStringList got;
    // The place is changed after the first record has been taken. Records 2 and 6, both in Köln,
    // come later and must show Rheinland, although the walk may have read those records before the
    // save. Bonn has a row of its own and keeps NRW for 9 and 10.
    for (SnapshotWalk walk(t); walk.next();) {
        got << land.asString();
        if (got.size() == 1) {
            ASSERT_TRUE(o.findKey({"Köln"}));
            o.edit();
            o.fieldByName("Land").setValue("Rheinland");
            o.post();
        }
    }
    EXPECT_EQ(got.join(','), "BE,Rheinland,BE,,,Rheinland,BE,,NRW,NRW");
}

TEST_F(Editing, LookupsMatchTheirKeysWhateverTheNumberOfKeysInAWindow) {
    Table o(*db);
    std::vector<std::pair<QString, QString>> places;
    for (int p = 0; p < 100; ++p) {
        // This leaves out 3, 10, 17 and so on up to 94, 14 of the 100 places. People who live
        // there must get a blank and not the value of a neighbouring key.
        if (p % 7 != 3)  // some places unknown
            places.emplace_back(QString("Ort%1").arg(p), QString("L%1").arg(p));
    }
    createOrte(o, places);
    // Records with as many distinct places as given, blank ones among them.
    for (const int distinct : {1, 2, 5, 9, 17, 33, 64, 65, 100}) {
        db->emptyTable(home.path(), "Personen");
        std::vector<QVariantList> rows;
        // Record i gets place i modulo the number of places, and a blank where i % 11 is 5. With 9
        // places, i = 12 (ID 13) gets Ort3, which is unknown, so a blank is expected; i = 13 gets
        // Ort4 and L4. The tested numbers of places include 64 and 65, on both sides of a power of
        // two.
        for (int i = 0; i < 150; ++i)
            rows.push_back(
                {i + 1, "", i % 11 == 5 ? QString() : QString("Ort%1").arg(i % distinct)});
        addPeople(rows);
        Table t(*db);
        t.setTableName("Personen");
        Field& land = t.addLookupField("Land", FieldType::String, 20, {&o, "Ort", "Ort", "Land"});
        t.open();
        int checked = 0;
        for (t.first(); !t.eof(); t.next(), ++checked) {
            const int i = int(t.fieldByName("ID").asInteger()) - 1;
            const int p = i % distinct;
            const QString expected = i % 11 == 5 || p % 7 == 3 ? QString() : QString("L%1").arg(p);
            ASSERT_EQ(land.asString(), expected) << distinct << " places, record " << i + 1;
        }
        // The comparisons sit inside the walk, so a walk that ended early or met no record would
        // pass them all. Counting to 150 rules that out.
        EXPECT_EQ(checked, 150) << distinct;
    }
}

// Lookups read with their records find what a single lookup finds: the key exactly as stored
// (case and umlauts count), a record with a blank key for a blank key, none for an unknown
// key, and after every change of the lookup table, by this process or another, what it holds
// now.
TEST_F(Editing, LookupsReadWithTheirRecordsFindWhatASingleLookupFinds) {
    // People's places by ID: Berlin Köln Berlin Hamburg - Köln Berlin - Bonn Bonn.
    TableDef groups;
    groups.name = "Altersgruppen";
    groups.fields = {fld("Alter", FieldType::Integer), str("Gruppe", 20)};
    groups.primaryKey = {"Alter"};
    struct Case {
        const char* what;
        std::function<void(Table& o, Table& t, Database& other)> change;
        const char* lands;  // Land of IDs 1..10 after the change
    };
    // Saves through a cursor of its own on the other connection, editing the place if it exists
    // and appending it if not. The cursors under test are not told of it; they have to notice the
    // change themselves.
    const auto otherSaves = [](Database& other, const QString& ort, const QString& land) {
        Table o(other);
        o.setTableName("Orte");
        o.open();
        if (o.findKey({ort})) {
            o.edit();
        } else {
            o.append();
            o.fieldByName("Ort").setValue(ort);
        }
        o.fieldByName("Land").setValue(land);
        o.post();
    };
    const Case cases[] = {
        {"as saved", nullptr, "BE,NRW,BE,,ohne,NRW,BE,ohne,NRW,NRW"},
        {"this process saves a place",
         [](Table& o, Table&, Database&) {
             o.findKey({"Köln"});
             o.edit();
             o.fieldByName("Land").setValue("Rheinland");
             o.post();
         },
         "BE,Rheinland,BE,,ohne,Rheinland,BE,ohne,NRW,NRW"},
        {"another connection saves a place",
         [&](Table&, Table&, Database& other) { otherSaves(other, "Bonn", "Rhein"); },
         "BE,NRW,BE,,ohne,NRW,BE,ohne,Rhein,Rhein"},
        {"another connection adds the unknown place",
         [&](Table&, Table&, Database& other) { otherSaves(other, "Hamburg", "HH"); },
         "BE,NRW,BE,HH,ohne,NRW,BE,ohne,NRW,NRW"},
        {"another connection deletes a place",
         [](Table&, Table&, Database& other) {
             Table o(other);
             o.setTableName("Orte");
             o.open();
             o.findKey({"Berlin"});
             o.deleteRecord();
         },
         ",NRW,,,ohne,NRW,,ohne,NRW,NRW"},
        {"the lookup table shows a range only",
         [](Table& o, Table&, Database&) { o.setRange({"Bonn"}, {"Köln"}); },
         ",NRW,,,,NRW,,,NRW,NRW"},
        {"the lookup table is closed", [](Table& o, Table&, Database&) { o.close(); }, ",,,,,,,,,"},
        {"a record gets another place",
         [](Table&, Table& t, Database&) {
             t.findKey({4});
             t.edit();
             t.fieldByName("Ort").setValue("Bonn");
             EXPECT_EQ(t.fieldByName("Land").asString(), "NRW") << "while editing";
             t.post();
         },
         "BE,NRW,BE,NRW,ohne,NRW,BE,ohne,NRW,NRW"},
    };
    for (const Case& c : cases) {
        createPeople();
        addStandardPeople();
        db->createTable(home.path(), groups);
        Table o(*db);
        // The rows köln and BERLIN carry values of their own, so a search that ignored case could
        // show klein or groß where NRW or BE is expected. The row with the blank key is found by
        // blank places and gives records 5 and 8 the value ohne.
        createOrte(o, {{"Berlin", "BE"},
                       {"Köln", "NRW"},
                       {"Bonn", "NRW"},
                       {"köln", "klein"},
                       {"BERLIN", "groß"},
                       {"", "ohne"}});
        // A key of another integer type than its lookup table's.
        Table g(*db);
        g.setTableName("Altersgruppen");
        g.open();
        for (const auto& [age, group] :
             {std::pair{30, "dreißig"}, {40, "vierzig"}, {61, "rente"}}) {
            g.append();
            g.fieldByName("Alter").setValue(age);
            g.fieldByName("Gruppe").setValue(group);
            g.post();
        }
        Table t(*db);
        t.setTableName("Personen");
        Field& land = t.addLookupField("Land", FieldType::String, 20, {&o, "Ort", "Ort", "Land"});
        Field& group =
            t.addLookupField("Gruppe", FieldType::String, 20, {&g, "Alter", "Alter", "Gruppe"});
        t.open();
        auto other = vx::test::openTestDatabase(home.path());
        // Back from the last record the walk stays in the window it read before.
        const auto walk = [&](bool back) {
            QStringList lands;
            for (back ? t.last() : t.first(); !(back ? t.bof() : t.eof());
                 back ? void(t.prior()) : void(t.next())) {
                if (back)
                    lands.prepend(land.asString());
                else
                    lands << land.asString();
                // Works out the expected value a second way, with one search per record. An
                // unknown key or a closed lookup table gives an empty list, whose value(0) is an
                // invalid QVariant and turns into an empty string, so both compare as blank.
                const QVariantList single =
                    o.isOpen() ? o.lookup("Ort", {t.fieldByName("Ort").value()}, "Land")
                               : QVariantList();
                EXPECT_EQ(land.asString(), single.value(0).toString())
                    << c.what << ", record " << t.fieldByName("ID").asInteger();
                EXPECT_EQ(group.asString(),
                          g.lookup("Alter", {t.fieldByName("Alter").value()}, "Gruppe")
                              .value(0)
                              .toString())
                    << c.what;
            }
            return lands.join(',');
        };
        walk(false);  // reads the records and their lookups before the change
        if (c.change) {
            c.change(o, t, *other);
            t.refresh();  // another connection's save is seen by then
        }
        EXPECT_EQ(walk(true), c.lands) << c.what;
        EXPECT_EQ(walk(false), c.lands) << c.what;
    }
}

TEST_F(Editing, ADetailsLookupsFollowTheMasterAndTheLookupTablesSaves) {
    Table o(*db);
    createOrte(o, {{"Berlin", "BE"}, {"Köln", "NRW"}, {"Bonn", "NRW"}});
    // The master is a cursor of its own on Orte. The lookups go through o, so walking the master
    // does not move the table they read from, and finding a place in o does not move the master. A
    // save made through o must reach the details all the same.
    Table places(*db);
    places.setTableName("Orte");
    places.open();
    DataSource source(&places);
    Table t(*db);
    t.setTableName("Personen");
    Field& land = t.addLookupField("Land", FieldType::String, 20, {&o, "Ort", "Ort", "Land"});
    t.setIndexName("OrtIdx");
    t.open();
    t.setMasterSource(&source);
    t.setMasterFields("Ort");
    auto shown = [&] {
        QStringList out;
        for (places.first(); !places.eof(); places.next()) {
            QStringList lands;
            for (t.first(); !t.eof(); t.next())
                lands << t.fieldByName("ID").asString() + "=" + land.asString();
            out << places.fieldByName("Ort").asString() + ":" + lands.join(' ');
        }
        return out.join(" | ");
    };
    // OrtIdx orders the details within a place, which is why Köln lists 6 before 2. The field Ort
    // serves twice here: it ties the details to the master and is the key of the lookup. After the
    // save to Köln just that group may change.
    EXPECT_EQ(shown(), "Berlin:1=BE 3=BE 7=BE | Bonn:9=NRW 10=NRW | Köln:6=NRW 2=NRW");
    o.findKey({"Köln"});
    o.edit();
    o.fieldByName("Land").setValue("Rheinland");
    o.post();
    EXPECT_EQ(shown(), "Berlin:1=BE 3=BE 7=BE | Bonn:9=NRW 10=NRW | Köln:6=Rheinland 2=Rheinland");
}

TEST_F(Editing, DataSourceNotificationsAndDisabledControls) {
    auto t = openPeople();
    DataSource ds(t.get());
    std::vector<Field*> data;
    QObject::connect(&ds, &DataSource::dataChanged, [&](Field* f) { data.push_back(f); });
    QSignalSpy state(&ds, &DataSource::stateChanged);
    t->next();
    ASSERT_EQ(data.size(), 1u);
    // A null field means that the whole record may have changed, as after a move. An assignment
    // names its field instead, so a control can tell whether it is concerned.
    EXPECT_EQ(data.front(), nullptr);
    EXPECT_TRUE(ds.edit()) << "auto edit";
    EXPECT_EQ(t->state(), State::Edit);
    EXPECT_EQ(state.count(), 1);
    data.clear();
    t->fieldByName("Name").setValue("x");
    ASSERT_EQ(data.size(), 1u);
    EXPECT_EQ(data.front(), &t->fieldByName("Name"));
    t->cancel();

    ds.setAutoEdit(false);
    EXPECT_FALSE(ds.edit());
    data.clear();
    state.clear();
    {
        // The inner block ends the guard before the counts are compared. While it lives, five
        // moves, an edit and a cancel send nothing. Its end sends one data notice and one state
        // notice, the latter although the state is Browse again, because the listener has missed
        // the changes between.
        ControlsGuard hold(*t);
        for (int i = 0; i < 5; ++i)
            t->next();
        t->edit();
        t->cancel();
        EXPECT_EQ(data.size(), 0u);
        EXPECT_EQ(state.count(), 0);
    }
    EXPECT_EQ(data.size(), 1u) << "one notice at the end";
    EXPECT_EQ(state.count(), 1);
}

TEST_F(Editing, DetailsFollowWhileControlsAreDisabled) {
    auto master = openPeople();
    DataSource ds(master.get());
    auto detail = openPeople("AlterIdx");
    detail->setMasterSource(&ds);
    detail->setMasterFields("Alter");
    ControlsGuard hold(*master);
    QStringList seen;
    for (master->first(); !master->eof(); master->next())
        seen << QString::number(detail->recordCount());
    // Counts the records that share the master's Alter, the master's own among them. Record 4 has
    // no Alter and still counts 2, so a blank master value is tied to the blank details and not to
    // none or to the whole table. The guard holds back notices to controls, but the detail must
    // follow each move regardless.
    EXPECT_EQ(seen.join(' '), "2 2 2 2 1 1 2 2 1 1");
}

TEST_F(Editing, RecordLocksBetweenProcesses) {
    SharedLocks shared;
    // Two services over one SharedLocks act as two processes that see each other's locks. The
    // number names the owner, and Benutzer1 is what the refused side is told about the holder.
    FakeLockService mine(shared, 1), theirs(shared, 2);
    db->setLockService(&mine);
    auto otherStore = vx::test::openTestDatabase(home.path());
    Database& other = *otherStore;
    other.setLockService(&theirs);
    // Both look at other processes' saves on every read, as a slow machine does: a write must
    // decide the same as on a fast one.
    db->setPollInterval(0);
    other.setPollInterval(0);

    auto t = openPeople();
    Table o(other, "TPersonen");
    o.setTableName("Personen");
    o.open();
    t->findKey({3});
    o.findKey({3});
    t->edit();
    EXPECT_EQ(mine.heldRecords(), 1);
    // Each lambda has a type of its own, and a braced list needs one common type, hence the
    // std::function around both. Edit and delete must be refused in the same way and leave the
    // other cursor in Browse.
    for (auto step : {std::function<void()>([&] { o.edit(); }),
                      std::function<void()>([&] { o.deleteRecord(); })}) {
        try {
            step();
            ADD_FAILURE() << "the other process got the record";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::RecordLocked);
            EXPECT_EQ(e.holderUser(), "Benutzer1");
        }
        EXPECT_EQ(o.state(), State::Browse);
    }
    EXPECT_EQ(o.fieldByName("Name").asString(), "Müller") << "locked records stay readable";
    t->fieldByName("Name").setValue("Neu");
    t->post();
    EXPECT_EQ(mine.heldRecords(), 0);
    o.edit();
    EXPECT_EQ(o.fieldByName("Name").asString(), "Neu") << "edit reads the record afresh";
    o.cancel();

    // A record deleted by the other process.
    o.findKey({4});
    t->findKey({4});
    o.deleteRecord();
    // The lock is asked for before the record is read, so a failed edit may already hold it. The
    // count of 0 afterwards shows that it was given back; otherwise the key would stay locked with
    // no edit to end it.
    EXPECT_EQ(codeOf([&] { t->edit(); }), ErrorCode::RecordDeleted);
    EXPECT_EQ(mine.heldRecords(), 0);

    // Closing releases a held lock.
    t->findKey({5});
    t->edit();
    t->close();
    EXPECT_EQ(mine.heldRecords(), 0);
    // The Database belongs to the fixture and outlives this body, while the lock service is a
    // local of it. The pointer has to be taken out before the service is destroyed.
    db->setLockService(nullptr);
}

// Inside a transaction nobody else can commit, but what another process saved before it began
// is seen, also after an earlier transaction looked.
TEST_F(Editing, ATransactionSeesWhatAnotherProcessSavedBeforeItBegan) {
    auto otherStore = vx::test::openTestDatabase(home.path());
    auto t = openPeople();
    t->findKey({3});
    quint64 stamp = 0;
    {
        Transaction tx(*db);
        t->edit();
        t->cancel();
        // The stamp is taken inside a transaction so that this connection has already looked at
        // the record once. The second transaction must look again and not answer from what the
        // first one found.
        stamp = t->currentStamp();
        tx.commit();
    }
    {
        Table o(*otherStore, "TPersonen");
        o.setTableName("Personen");
        o.open();
        o.findKey({3});
        o.edit();
        o.fieldByName("Name").setValue("Anders");
        o.post();
    }
    // The other process has saved and closed its cursor by now, so its change lies before this
    // transaction. The edit starts from Anders; had it started from the old name, the saved record
    // would have been based on values that were no longer stored. The commit has to come before
    // the other connection reads Wieder.
    Transaction tx(*db);
    EXPECT_NE(t->currentStamp(), stamp);
    t->edit();
    EXPECT_EQ(t->fieldByName("Name").asString(), "Anders");
    t->fieldByName("Name").setValue("Wieder");
    t->post();
    tx.commit();
    Table o(*otherStore, "TPersonen");
    o.setTableName("Personen");
    o.open();
    ASSERT_TRUE(o.findKey({3}));
    EXPECT_EQ(o.fieldByName("Name").asString(), "Wieder");
}

TEST_F(Editing, WritesRefuseARecordAnotherProcessDeletedOrRekeyedJustBefore) {
    // The other process takes no locks, so that it can change even a record under edit; what
    // the cursor shows is never newer than that change.
    enum class Write { Edit, Post, Delete };
    enum class Change { Delete, Rekey };
    struct Case {
        const char* what;
        Write write;
        Change change;
    };
    const Case cases[] = {
        {"edit of a deleted record", Write::Edit, Change::Delete},
        {"post of a deleted record", Write::Post, Change::Delete},
        {"post of a record with another key", Write::Post, Change::Rekey},
        {"delete of a deleted record", Write::Delete, Change::Delete},
        {"delete of a record with another key", Write::Delete, Change::Rekey},
    };
    // Whether the display looks at every read or never: a write decides alike.
    for (const int interval : {0, std::numeric_limits<int>::max()}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + " (" + std::to_string(interval) + ")";
            createPeople();
            addStandardPeople();
            db->setPollInterval(interval);
            auto otherStore = vx::test::openTestDatabase(home.path());
            Database& other = *otherStore;
            auto t = openPeople();
            Table o(other);
            o.setTableName("Personen");
            o.open();
            ASSERT_TRUE(t->findKey({4})) << what;
            // For a post the edit must be open before the other process acts, so that the cursor
            // holds values for a record that then disappears under it. Edit and delete meet the
            // change at their very start.
            if (c.write == Write::Post) {
                t->edit();
                t->fieldByName("Name").setValue("Mein");
            }
            ASSERT_TRUE(o.findKey({4})) << what;
            if (c.change == Change::Delete) {
                o.deleteRecord();
            } else {
                o.edit();
                // The row survives but no longer under key 4, and to this cursor that equals a
                // deleted record. Its post may neither write Mein into record 40 nor bring record
                // 4 back, and its delete may not remove 40.
                o.fieldByName("ID").setValue(40);
                o.post();
            }
            switch (c.write) {
                case Write::Edit:
                    EXPECT_EQ(codeOf([&] { t->edit(); }), ErrorCode::RecordDeleted) << what;
                    EXPECT_EQ(t->state(), State::Browse) << what;
                    break;
                case Write::Post:
                    EXPECT_EQ(codeOf([&] { t->post(); }), ErrorCode::RecordDeleted) << what;
                    t->cancel();
                    break;
                case Write::Delete:
                    EXPECT_EQ(codeOf([&] { t->deleteRecord(); }), ErrorCode::RecordDeleted) << what;
                    break;
            }
            QStringList left;
            for (o.first(); !o.eof(); o.next())
                left << o.fieldByName("ID").asString() + o.fieldByName("Name").asString();
            // The whole table is compared, so a write that hit a wrong record would show as well
            // as one that came back. Record 4 has no name, hence the bare 40 at the end after the
            // key change.
            EXPECT_EQ(left.join(' '), c.change == Change::Delete
                                          ? "1Meier 2müller 3Müller 5Adam 6Zander 7Ötzi 8Meier "
                                            "9O'Brien 10adam"
                                          : "1Meier 2müller 3Müller 5Adam 6Zander 7Ötzi 8Meier "
                                            "9O'Brien 10adam 40")
                << what << ": nothing else written or deleted";
        }
    }
}

TEST_F(Editing, SharedAndExclusiveOpeningAndEmptyingWhileOpen) {
    SharedLocks shared;
    FakeLockService mine(shared, 1), theirs(shared, 2);
    db->setLockService(&mine);
    auto otherStore = vx::test::openTestDatabase(home.path());
    Database& other = *otherStore;
    other.setLockService(&theirs);
    Table o(other);
    o.setTableName("Personen");
    o.open();

    Table t(*db);
    t.setTableName("Personen");
    t.setExclusive(true);
    // One shared opening by the other process is enough to refuse an exclusive opening, emptying
    // the table and creating it anew. Once the other side has closed, the exclusive opening
    // succeeds and the refusal turns round: the other open() then fails with TableExclusive.
    EXPECT_EQ(codeOf([&] { t.open(); }), ErrorCode::TableInUse);
    EXPECT_EQ(codeOf([&] { db->emptyTable(home.path(), "Personen"); }), ErrorCode::TableInUse);
    EXPECT_EQ(codeOf([&] { db->createTable(home.path(), people()); }), ErrorCode::TableInUse);
    o.close();
    t.open();
    EXPECT_EQ(codeOf([&] { o.open(); }), ErrorCode::TableExclusive);
    // The cursor's own exclusive opening does not stand in the way of emptying through the same
    // connection. The open cursor sees the result at once, without a refresh.
    db->emptyTable(home.path(), "Personen");
    EXPECT_TRUE(t.isEmpty());
    t.close();
    o.open();
    EXPECT_TRUE(o.isEmpty());
    o.close();
    db->setLockService(nullptr);
}

TEST_F(Editing, SavesInsideATransactionAreUndoneByItsRollback) {
    auto t = openPeople();
    {
        // There is no commit(), so the end of the block rolls the transaction back. The cursor
        // posted Zwischen and showed it, but must read Meier again afterwards, without being told
        // to refresh: what it keeps of a record may not outlive the transaction that wrote it.
        Transaction tx(*db);
        t->findKey({1});
        t->edit();
        t->fieldByName("Name").setValue("Zwischen");
        t->post();
        EXPECT_EQ(t->fieldByName("Name").asString(), "Zwischen");
    }
    EXPECT_EQ(t->fieldByName("Name").asString(), "Meier");
}

// The record lock comes before beforeDelete, so a handler that opens a transaction there never
// sees a locked record; the lock failure goes to onDeleteError like any other delete error.
TEST_F(Editing, DeleteTakesTheLockBeforeBeforeDeleteAndReportsItToTheErrorHandler) {
    struct Case {
        ErrorAction action;
        bool deleted;
        std::optional<ErrorCode> thrown;
    };
    const Case cases[] = {
        {ErrorAction::Fail, false, ErrorCode::RecordLocked},
        {ErrorAction::Abort, false, std::nullopt},
        {ErrorAction::Retry, true, std::nullopt},
    };
    SharedLocks shared;
    FakeLockService mine(shared, 1), theirs(shared, 2);
    db->setLockService(&mine);
    auto otherStore = vx::test::openTestDatabase(home.path());
    Database& other = *otherStore;
    other.setLockService(&theirs);
    Table o(other, "TPersonen");
    o.setTableName("Personen");
    o.open();
    auto t = openPeople();
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.action));
        const int id = 3;
        ASSERT_TRUE(o.findKey({id}));
        o.edit();
        ASSERT_TRUE(t->findKey({id}));
        int before = 0;
        std::vector<ErrorCode> reported;
        // This handler opens a transaction that afterDelete closes. If it ran for a delete that
        // then failed on the lock, the transaction would stay open. The count of 0 in the refused
        // cases and the inTransaction() check below guard against that; on a retry it runs once,
        // after the lock has been won.
        t->beforeDelete = [&](Table&) {
            ++before;
            db->beginTransaction();
        };
        t->afterDelete = [&](Table&) { db->commitTransaction(db->transactionDepth()); };
        t->onDeleteError = [&](Table&, const DbError& e, ErrorAction& action) {
            reported.push_back(e.code());
            action = c.action;
            if (action == ErrorAction::Retry)
                o.cancel();  // the holder lets go
        };
        bool aborted = false;
        std::optional<ErrorCode> thrown;
        try {
            t->deleteRecord();
        } catch (const Aborted&) {
            aborted = true;
        } catch (const DbError& e) {
            thrown = e.code();
        }
        EXPECT_EQ(thrown, c.thrown);
        EXPECT_EQ(aborted, c.action == ErrorAction::Abort);
        EXPECT_EQ(reported, std::vector<ErrorCode>{ErrorCode::RecordLocked});
        EXPECT_EQ(before, c.deleted ? 1 : 0);
        EXPECT_FALSE(db->inTransaction());
        EXPECT_EQ(mine.heldRecords(), 0);
        // The record must be gone after a retry and still be there otherwise. Since Retry deletes
        // record 3 for good and the table is not rebuilt in this loop, that case has to stay the
        // last.
        EXPECT_EQ(t->findKey({id}), !c.deleted);
        o.cancel();
    }
    t->beforeDelete = nullptr;
    t->afterDelete = nullptr;
    db->setLockService(nullptr);
}

// Saves and deletes on a cursor that has walked its view keep the window they read; the order
// it shows afterwards, both ways, must be the order a fresh cursor reads.
TEST_F(Editing, WalkedWindowAgreesWithTheStoreAfterSaves) {
    struct Case {
        const char* what;
        const char* index;
        std::function<void(Table&)> view;
        int id;
        const char* field;
        QVariant value;
    };
    const Case cases[] = {
        {"moves forward past several records", "NameIdx", nullptr, 1, "Name", "Nagel"},
        {"moves to the front after the blank", "NameIdx", nullptr, 6, "Name", "Aaron"},
        {"accented after its plain form, case ties by key", "NameIdx", nullptr, 5, "Name", "Ädam"},
        {"blank sorts lowest, ties by key", "NameIdx", nullptr, 9, "Name", QVariant()},
        {"primary key past the end", "", nullptr, 2, "ID", 20},
        {"descending field", "OrtIdx", nullptr, 10, "Alter", 70},
        {"range field changed but still inside", "NameIdx",
         [](Table& t) { t.setRange({"M"}, {"N"}); }, 1, "Name", "Müllerin"},
        {"inside a range on another field", "OrtIdx",
         [](Table& t) { t.setRange({"Berlin"}, {"Berlin"}); }, 3, "Alter", 45},
    };
    for (const Case& c : cases) {
        createPeople();
        addStandardPeople();
        auto t = openPeople(c.index);
        if (c.view)
            c.view(*t);
        // Walking the view first fills the window that the save must then keep in order. Without
        // it the cursor would have little to get wrong and the comparison with a fresh cursor
        // would prove less.
        all(*t);
        for (t->first(); !t->eof() && t->fieldByName("ID").asInteger() != c.id;)
            t->next();
        ASSERT_FALSE(t->eof()) << c.what;
        t->edit();
        t->fieldByName(c.field).setValue(c.value);
        t->post();
        const QString current = t->fieldByName("ID").asString();

        auto fresh = openPeople(c.index);
        if (c.view)
            c.view(*fresh);
        const QStringList order = all(*fresh);
        const qsizetype at = order.indexOf(current);
        ASSERT_GE(at, 0) << c.what;
        QStringList backwards;
        for (; !t->bof(); t->prior())
            backwards << t->fieldByName("ID").asString();
        // The walk back begins on the saved record, so it should meet that record and those before
        // it, in reverse. When record 1 becomes Nagel, a fresh cursor reads 4 5 10 8 2 3 1 9 7 6;
        // record 1 is at position 6, and the way back is 1 3 2 8 10 5 4.
        QStringList expectedBack = order.mid(0, at + 1);
        std::reverse(expectedBack.begin(), expectedBack.end());
        EXPECT_EQ(backwards, expectedBack) << c.what;
        EXPECT_EQ(all(*t), order) << c.what;
        EXPECT_EQ(allBackwards(*t).size(), order.size()) << c.what;
    }
}

TEST_F(Editing, WalkedWindowAfterDeletes) {
    struct Case {
        const char* what;
        int steps;  // next() calls after first(); -1: the last record
        const char* currentAfter;
        bool eofAfter;
    };
    // NameIdx order: 4 5 10 1 8 2 3 9 7 6
    const Case cases[] = {
        {"in the middle: the following record", 3, "8", false},
        {"the first", 0, "5", false},
        {"the last: the new last, at the end", -1, "7", true},
    };
    for (const Case& c : cases) {
        createPeople();
        addStandardPeople();
        auto t = openPeople("NameIdx");
        all(*t);
        if (c.steps < 0) {
            t->last();
        } else {
            t->first();
            // Three steps from record 4 lead over 5 and 10 to 1, the first Meier, whose removal
            // makes 8 current. With no steps the first record goes and 5 follows.
            for (int i = 0; i < c.steps; ++i)
                t->next();
        }
        t->deleteRecord();
        EXPECT_EQ(t->fieldByName("ID").asString(), c.currentAfter) << c.what;
        EXPECT_EQ(t->eof(), c.eofAfter) << c.what;
        auto fresh = openPeople("NameIdx");
        const QStringList order = all(*fresh);
        EXPECT_EQ(all(*t), order) << c.what;
        EXPECT_EQ(allBackwards(*t), allBackwards(*fresh)) << c.what;
    }
}

TEST_F(Editing, SaveOfASiblingMeanwhileIsNotHiddenByTheOwnSave) {
    auto t = openPeople("NameIdx");
    auto sibling = openPeople("NameIdx");
    all(*t);
    t->first();
    t->next();  // 5 Adam
    t->edit();
    t->fieldByName("Name").setValue("Adama");
    ASSERT_TRUE(sibling->locate("ID", {8}));
    sibling->edit();
    // Aal moves record 8 from the middle to just after the blank name while the other cursor is
    // editing record 5. The post that follows puts its own change into the window it had read
    // before. If it then took that window as up to date, record 8 would stay at its old place and
    // the comparison with a fresh cursor would fail.
    sibling->fieldByName("Name").setValue("Aal");
    sibling->post();
    t->post();
    auto fresh = openPeople("NameIdx");
    EXPECT_EQ(all(*t), all(*fresh));
    sibling->first();
    ASSERT_TRUE(sibling->locate("ID", {5}));
    sibling->deleteRecord();
    all(*t);
    t->first();
    t->deleteRecord();  // the blank name; the sibling's delete must not come back
    EXPECT_EQ(all(*t), all(*fresh));
}

// Whether a field is blank agrees with its value in every state of the cursor: for the record
// being edited or inserted, before and after an assignment, for fields the read left out, and
// again for the record as shown after the edit is given up.
TEST_F(Editing, BlankFieldsAgreeWithTheirValueInEveryState) {
    auto t = openPeople();
    // Alter, Ort, Datum, Aktiv and Betrag are thus not among the needed fields. Asking isNull() on
    // one of them must give the stored answer, not report a blank because the value was not read
    // along.
    t->setNeededFields("ID;Name");
    struct Fall {
        int id;
        const char* feld;
        bool vorher;  // blank as stored
        QVariant wert;
        bool leer;
    };
    // 0, false and 0.0 are values and make a field filled, while an empty text counts as blank
    // just like a null one. The third entry is the state as stored, the last the state after the
    // assignment.
    const Fall faelle[] = {
        {1, "Name", false, QString(), true},
        {1, "Name", false, QStringLiteral(""), true},
        {4, "Name", true, QStringLiteral("X"), false},
        {1, "Alter", false, 0, false},
        {1, "Alter", false, QVariant(), true},
        {4, "Alter", true, 7, false},
        {3, "Datum", true, QDate(2025, 1, 2), false},
        {1, "Datum", false, QVariant(), true},
        {6, "Aktiv", true, false, false},
        {4, "Betrag", true, 0.0, false},
        {1, "Betrag", false, QVariant(), true},
    };
    for (const bool neu : {false, true}) {
        for (const Fall& fall : faelle) {
            SCOPED_TRACE(
                QStringLiteral("%1 %2 %3").arg(neu).arg(fall.id).arg(fall.feld).toStdString());
            ASSERT_TRUE(t->findKey({fall.id}));
            Field& f = t->fieldByName(fall.feld);
            EXPECT_EQ(f.isNull(), fall.vorher);
            if (neu) {
                t->append();
                t->fieldByName("ID").setValue(90);
            } else {
                t->edit();
            }
            // A new record starts with blank fields, whatever the record under the cursor held.
            // The same Field object now answers for the new record, and after cancel() for the old
            // one again. Nothing is posted here, so ID 90 can be used in each round.
            EXPECT_EQ(f.isNull(), neu || fall.vorher);
            EXPECT_EQ(f.isNull(), f.value().isNull());
            f.setValue(fall.wert);
            EXPECT_EQ(f.isNull(), fall.leer);
            EXPECT_EQ(f.value().isNull(), fall.leer);
            t->cancel();
            EXPECT_EQ(f.isNull(), fall.vorher);
            EXPECT_EQ(f.isNull(), f.value().isNull());
        }
    }
}

TEST_F(Editing, BlankValuesOfANewRecordStayBlank) {
    // A statement reused for the next record must not keep the former record's values.
    auto t = openPeople();
    for (int id : {11, 12}) {
        t->append();
        t->fieldByName("ID").setValue(id);
        // Record 11 fills Name and Alter, and record 12 assigns neither. Values left over from the
        // save before would give record 12 the name Voll and the age 33.
        if (id == 11) {
            t->fieldByName("Name").setValue("Voll");
            t->fieldByName("Alter").setValue(33);
        }
        t->post();
    }
    ASSERT_TRUE(t->locate("ID", {12}));
    EXPECT_TRUE(t->fieldByName("Name").isNull());
    EXPECT_TRUE(t->fieldByName("Alter").isNull());
    t->edit();
    t->fieldByName("Alter").setValue(34);
    t->fieldByName("Ort").setValue("Kiel");
    t->post();
    t->edit();
    // The save before wrote Alter and Ort; this one sets Alter to blank and leaves Ort alone. The
    // blank has to be written as a value of its own, in place of 34, and Kiel has to survive.
    t->fieldByName("Alter").setValue(QVariant());
    t->post();
    auto fresh = openPeople();
    ASSERT_TRUE(fresh->locate("ID", {12}));
    EXPECT_TRUE(fresh->fieldByName("Alter").isNull());
    EXPECT_EQ(fresh->fieldByName("Ort").asString(), "Kiel");
}

// A save writes the fields assigned since edit() (also by handlers) that differ from the record
// as read; what a sibling saved meanwhile in the others stays, on the store and on the cursor.
TEST_F(Editing, ASaveWritesOnlyWhatItChanged) {
    auto t = openPeople();
    auto sibling = openPeople();
    ASSERT_TRUE(t->locate("ID", {1}));  // Meier, Berlin, 40, active, 10.5
    t->edit();
    Field& betrag = t->fieldByName("Betrag");
    Field& alter = t->fieldByName("Alter");
    betrag.setValue(99.0);
    // Back at 10.5 the field equals the record as read, so it is not written although it was
    // assigned twice. That is what lets the 7.0 the sibling saves meanwhile survive this post.
    betrag.setValue(10.5);
    // The handler assigns Aktiv while Alter is being assigned, and beforePost assigns Ort during
    // the post itself. Both count as changes of this save, so the set of fields to write can be
    // settled only after beforePost has run.
    alter.onChange = [&](Field&) { t->fieldByName("Aktiv").setValue(false); };
    alter.setValue(41);
    alter.setValue(42);
    EXPECT_EQ(alter.oldValue().toInt(), 40);
    EXPECT_DOUBLE_EQ(betrag.oldValue().toDouble(), 10.5);
    EXPECT_EQ(t->fieldByName("Name").oldValue().toString(), "Meier");
    t->beforePost = [](Table& tb) { tb.fieldByName("Ort").setValue("Kiel"); };

    ASSERT_TRUE(sibling->locate("ID", {1}));
    sibling->edit();
    sibling->fieldByName("Betrag").setValue(7.0);
    sibling->fieldByName("Name").setValue("Neu");
    sibling->post();
    t->post();

    auto fresh = openPeople();
    ASSERT_TRUE(fresh->locate("ID", {1}));
    // The saving cursor is checked beside a fresh one, because the sibling's 7.0 and Neu are
    // values it had not read before its post. It must show the stored record afterwards and not
    // its own older copy with the changes laid over it.
    for (Table* c : {fresh.get(), t.get()}) {
        const char* who = c == t.get() ? "saving cursor" : "fresh cursor";
        EXPECT_EQ(c->fieldByName("ID").asInteger(), 1) << who;
        EXPECT_DOUBLE_EQ(c->fieldByName("Betrag").asFloat(), 7.0) << who;
        EXPECT_EQ(c->fieldByName("Name").asString(), "Neu") << who;
        EXPECT_EQ(c->fieldByName("Alter").asInteger(), 42) << who;
        EXPECT_FALSE(c->fieldByName("Aktiv").asBoolean()) << who;
        EXPECT_EQ(c->fieldByName("Ort").asString(), "Kiel") << who;
    }
}

// The record edit() reads may differ from the one the cursor showed (another process saved it
// just before, here in beforeEdit): old values, cancel and the cursor after the save all go by
// the record as read.
TEST_F(Editing, EditGoesByTheRecordAsReadAfresh) {
    struct Case {
        const char* what;
        const char* otherField;  // what the other process changes in record 5 (Adam)
        QVariant otherValue;
        const char* ownField;  // what the cursor then assigns; null: it cancels
        QVariant ownValue;
        const char* nameAfter;
    };
    // In the third case the cursor showed Adam, edit() reads Nagel, and Adam is assigned. Compared
    // with what was shown nothing changed, but compared with the record as read it did, so it has
    // to be written. In the first case nothing is saved at all, yet after the cancel record 5
    // stands at Nagel, between 3 and 9.
    const Case cases[] = {
        {"key changed, cancelled", "Name", "Nagel", nullptr, {}, "Nagel"},
        {"key changed, another field saved", "Name", "Nagel", "Betrag", 1.0, "Nagel"},
        {"key changed, key saved back", "Name", "Nagel", "Name", "Adam", "Adam"},
        {"another field changed, cancelled", "Ort", "Kiel", nullptr, {}, "Adam"},
    };
    for (const Case& c : cases) {
        createPeople();
        addStandardPeople();
        auto otherStore = vx::test::openTestDatabase(home.path());
        Database& other = *otherStore;
        auto t = openPeople("NameIdx");
        t->first();
        t->next();  // in a window of its neighbours
        ASSERT_EQ(t->fieldByName("ID").asInteger(), 5) << c.what;
        // beforeEdit runs after the cursor has shown the record and before edit() reads it, so a
        // save made here falls exactly between the two.
        t->beforeEdit = [&](Table&) {
            Table o(other);
            o.setTableName("Personen");
            o.open();
            ASSERT_TRUE(o.locate("ID", {5}));
            o.edit();
            o.fieldByName(c.otherField).setValue(c.otherValue);
            o.post();
        };
        t->edit();
        t->beforeEdit = nullptr;
        EXPECT_EQ(t->fieldByName(c.otherField).oldValue(), c.otherValue) << c.what;
        EXPECT_EQ(t->fieldByName(c.otherField).value(), c.otherValue) << c.what;
        if (c.ownField) {
            t->fieldByName(c.ownField).setValue(c.ownValue);
            t->post();
        } else {
            t->cancel();
        }
        EXPECT_EQ(t->fieldByName("ID").asInteger(), 5) << c.what;
        EXPECT_EQ(t->fieldByName("Name").asString(), c.nameAfter) << c.what;
        EXPECT_EQ(t->fieldByName(c.otherField).value(),
                  c.ownField && QString(c.ownField) == c.otherField ? c.ownValue : c.otherValue)
            << c.what;
        const QStringList after = walk(*t);
        auto fresh = openPeople("NameIdx");
        const QStringList order = all(*fresh);
        // The walk from the cursor must match the fresh order from record 5 on. This checks the
        // cursor's place among its neighbours and not just the fields it shows.
        EXPECT_EQ(after, order.mid(order.indexOf("5"))) << c.what;
        EXPECT_EQ(all(*t), order) << c.what;
    }
}

// edit() may take the record as the window shows it, but only while nothing was saved since:
// a save of another process or cursor before edit, in beforeEdit or while the lock is taken is
// what edit shows, and a save of another field keeps it.
TEST_F(Editing, EditShowsSavesMadeAfterTheWindowWasRead) {
    enum class When { BeforeEdit, InBeforeEdit, WhileLocking, OwnCursor, None };
    struct Case {
        const char* what;
        When when;
        bool inTransaction;
    };
    const Case cases[] = {
        {"another process before edit", When::BeforeEdit, false},
        {"another process in beforeEdit", When::InBeforeEdit, false},
        {"another process while the lock is taken", When::WhileLocking, false},
        {"another cursor of the connection", When::OwnCursor, false},
        {"another process before the transaction", When::BeforeEdit, true},
        {"another cursor inside a transaction", When::OwnCursor, true},
        {"nobody, inside a transaction", When::None, true},
    };
    struct LockingService : FakeLockService {
        using FakeLockService::FakeLockService;
        std::function<void()> onLock;
        // Runs the save just before the lock is granted, the last moment at which another process
        // can still change the record. exchange() empties the hook before calling it, so it acts
        // for one lock and not for later ones.
        void lockRecord(const QString& store, const QString& table, const QString& key) override {
            if (onLock)
                std::exchange(onLock, nullptr)();
            FakeLockService::lockRecord(store, table, key);
        }
    };
    for (const Case& c : cases) {
        createPeople();
        addStandardPeople();
        SharedLocks shared;
        LockingService mine(shared, 1);
        db->setLockService(&mine);
        auto otherStore = vx::test::openTestDatabase(home.path());
        const auto saveOrt = [&](Database& into) {
            Table o(into);
            o.setTableName("Personen");
            o.open();
            ASSERT_TRUE(o.locate("ID", {5}));
            o.edit();
            o.fieldByName("Ort").setValue("Kiel");
            o.post();
        };
        auto t = openPeople("NameIdx");
        t->first();
        t->next();  // in a window of its neighbours
        ASSERT_EQ(t->fieldByName("ID").asInteger(), 5) << c.what;
        const QString ortBefore = t->fieldByName("Ort").asString();
        if (c.when == When::BeforeEdit)
            saveOrt(*otherStore);
        // The transaction is optional so that it can begin after the other process has saved, and
        // just for the cases that ask for one.
        std::optional<Transaction> tx;
        if (c.inTransaction)
            tx.emplace(*db);
        switch (c.when) {
            case When::BeforeEdit:
            case When::InBeforeEdit:
                t->beforeEdit = [&](Table&) { saveOrt(*otherStore); };
                break;
            case When::WhileLocking:
                mine.onLock = [&] { saveOrt(*otherStore); };
                break;
            case When::OwnCursor:
                saveOrt(*db);
                break;
            case When::None:
                break;
        }
        t->edit();
        t->beforeEdit = nullptr;
        const QString expected = c.when == When::None ? ortBefore : QStringLiteral("Kiel");
        EXPECT_EQ(t->fieldByName("Ort").asString(), expected) << c.what;
        EXPECT_EQ(t->fieldByName("Ort").oldValue().toString(), expected) << c.what;
        // Saves a field other than the one saved elsewhere. If edit had started from an old Ort or
        // the post had written it back, Kiel would be missing from the fresh cursor below.
        t->fieldByName("Betrag").setValue(7.5);
        t->post();
        if (tx)
            tx->commit();
        auto fresh = openPeople();
        ASSERT_TRUE(fresh->findKey({5})) << c.what;
        EXPECT_EQ(fresh->fieldByName("Ort").asString(), expected) << c.what;
        EXPECT_EQ(fresh->fieldByName("Betrag").asFloat(), 7.5) << c.what;
        EXPECT_EQ(fresh->fieldByName("Name").asString(), "Adam") << c.what;
        // The cursors go first and the lock service is detached after them, as it is a local of
        // this round and is destroyed at its end while the Database lives on.
        t.reset();
        fresh.reset();
        db->setLockService(nullptr);
    }
}

// A save that changes the key of the record at a window's end: moved inwards it keeps its place
// there, moved past what lies beyond that end the cursor follows it. Walks in both directions
// save once at each place, whatever the window's edges are then.
TEST_F(Editing, ARekeyedRecordAtTheWindowsEndIsWhereTheStoreHasIt) {
    TableDef nummern;
    nummern.name = "Nummern";
    nummern.fields = {fld("Gruppe", FieldType::Integer), fld("Nr", FieldType::Integer),
                      str("Name", 10)};
    nummern.primaryKey = {"Gruppe", "Nr"};
    db->createTable(home.path(), nummern);
    {
        Table t(*db);
        t.setTableName("Nummern");
        t.open();
        Transaction tx(*db);
        // Groups 0 and 2 lie on both sides of group 1, so the ends of the range are not the ends
        // of the table. A seek that ran past the edge would meet foreign records there. Group 1
        // has 150 records, of which the walks below reach at most 130.
        for (int g = 0; g < 3; ++g) {
            for (int i = 1; i <= (g == 1 ? 150 : 3); ++i) {
                t.append();
                t.fieldByName("Gruppe").setValue(g);
                t.fieldByName("Nr").setValue(10 * i);
                t.fieldByName("Name").setValue(QString("n%1_%2").arg(g).arg(i));
                t.post();
            }
        }
        tx.commit();
    }
    const auto order = [&] {
        Table f(*db);
        f.setTableName("Nummern");
        f.open();
        f.setRange({1}, {1});
        QStringList names;
        for (f.first(); !f.eof(); f.next())
            names << f.fieldByName("Name").asString();
        return names;
    };
    const QStringList before = order();
    ASSERT_EQ(before.size(), 150);
    constexpr int kAfter = 30;  // steps walked on after the save
    for (const bool forward : {true, false}) {
        for (const bool turn : {false, true}) {  // the walk goes back after the save
            // The numbers are 10 apart, so a shift of 4 changes the key but keeps the record
            // between its neighbours: 50 becomes 54 or 46, between 40 and 60. A shift of 100000
            // carries it past the others of its group, whose highest number is 1500, to one end of
            // the range.
            for (const int delta : {4, -4, 100000, -100000}) {
                for (int at = 0; at < 100; ++at) {
                    const std::string what = std::string(forward ? "forward" : "backward") +
                                             (turn ? ", then back" : "") + ", moved by " +
                                             std::to_string(delta) + ", at " + std::to_string(at);
                    // Each round works in a transaction that is rolled back at its end, so the
                    // next one finds the same 150 records in the same order. order() reads over
                    // the same connection and therefore sees the change before that.
                    Transaction tx(*db);
                    Table t(*db);
                    t.setTableName("Nummern");
                    t.open();
                    t.setRange({1}, {1});
                    if (forward)
                        t.first();
                    else
                        t.last();
                    QStringList visited;
                    QString saved;
                    bool ahead = forward;
                    for (int n = 0; n <= at + kAfter; ++n) {
                        visited << t.fieldByName("Name").asString();
                        if (n == at) {
                            saved = visited.back();
                            t.edit();
                            t.fieldByName("Nr").setValue(t.fieldByName("Nr").asInteger() + delta);
                            t.post();
                            ASSERT_EQ(t.fieldByName("Name").asString(), saved) << what;
                            ahead = turn ? !forward : forward;
                        }
                        if (!(ahead ? t.next() : t.prior()))
                            break;
                    }
                    // The cursor followed the saved record to its place in the store's order.
                    QStringList now = order();
                    if (!ahead)
                        std::reverse(now.begin(), now.end());
                    QStringList expected =
                        (forward ? before : QStringList(before.rbegin(), before.rend())).mid(0, at);
                    // Up to the save the old order counts, from the saved record on the new one.
                    // Walking forward at 5 with -100000, n1_1 to n1_5 are met, then n1_6 is saved
                    // and moves to the front, and next() leads to n1_1 again. With +100000 it
                    // becomes the last record, and the walk ends after 6 names.
                    expected << now.mid(now.indexOf(saved), kAfter + 1);
                    EXPECT_EQ(visited, expected) << what;
                    tx.rollback();
                }
            }
        }
    }
}

// Inside a transaction edit takes the record out of the window instead of copying it: while
// editing, the cursor's number and neighbours stay those of the record as shown; after cancel
// it shows what it showed before, after post what was saved, also when a key field moved it,
// as another cursor reads it.
TEST_F(Editing, RecordTakenFromTheWindowShowsTheSaveOrWhatWasShown) {
    struct Case {
        const char* what;
        bool post;
        bool rename;  // a field of the index, which moves the record
    };
    const Case cases[] = {
        {"cancel after a key field changed", false, true},
        {"cancel after another field changed", false, false},
        {"post of another field", true, false},
        {"post of a key field", true, true},
    };
    for (const Case& c : cases) {
        createPeople();
        addStandardPeople();
        auto t = openPeople("NameIdx");
        const QStringList shownBefore = walk(*t);
        t->first();
        t->next();
        t->next();
        const qint64 id = t->fieldByName("ID").asInteger();
        const QString name = t->fieldByName("Name").asString();
        const QString ort = t->fieldByName("Ort").asString();
        Transaction tx(*db);
        t->edit();
        t->fieldByName("Ort").setValue("Kiel");
        if (c.rename)
            t->fieldByName("Name").setValue("Zyx");
        // Third by name is record 10, adam. While the edit is open the number stays 3, even when
        // the name has become Zyx, which will sort after Zander. The move to the end takes place
        // at the post, and a cancel leaves the order untouched.
        EXPECT_EQ(t->recNo(), 3) << c.what;
        EXPECT_EQ(t->fieldByName("Ort").asString(), "Kiel") << c.what;
        EXPECT_EQ(t->fieldByName("Ort").oldValue().toString(), ort) << c.what;
        if (c.post)
            t->post();
        else
            t->cancel();
        ASSERT_EQ(t->fieldByName("ID").asInteger(), id) << c.what;
        EXPECT_EQ(t->fieldByName("Ort").asString(), c.post ? "Kiel" : ort) << c.what;
        EXPECT_EQ(t->fieldByName("Name").asString(), c.post && c.rename ? "Zyx" : name) << c.what;
        auto other = openPeople("NameIdx");
        const QStringList shownAfter = walk(*other);
        if (!c.post) {
            EXPECT_EQ(shownAfter, shownBefore) << c.what;
        }
        ASSERT_TRUE(other->locate("ID", {id})) << c.what;
        EXPECT_EQ(other->fieldByName("Ort").asString(), c.post ? "Kiel" : ort) << c.what;
        // The number is compared with that of another cursor, so it is right only if the saving
        // cursor has moved the record within its own order as well. Reading the fields alone would
        // not show a record left at its old place.
        EXPECT_EQ(other->recNo(), t->recNo()) << c.what;
        t->first();
        EXPECT_EQ(walk(*t), shownAfter) << c.what;
        tx.commit();
        t.reset();
        other.reset();
    }
}

// A run of edits in one transaction, each record taken from the window in turn, saves every
// record with its own values and leaves the others' fields as they were.
TEST_F(Editing, EditsOfAWalkInATransactionSaveEachRecord) {
    createPeople();
    addStandardPeople();
    auto before = openPeople();
    std::vector<QStringList> kept;
    for (; !before->eof(); before->next())
        kept.push_back({before->fieldByName("Name").asString(),
                        before->fieldByName("Ort").asString(),
                        before->fieldByName("Datum").asString()});
    auto t = openPeople("NameIdx");
    {
        Transaction tx(*db);
        for (t->first(); !t->eof(); t->next()) {
            t->edit();
            t->fieldByName("Betrag").setValue(t->fieldByName("ID").asInteger() * 1.5);
            t->post();
        }
        tx.commit();
    }
    auto after = openPeople();
    size_t i = 0;
    for (; !after->eof(); after->next(), ++i) {
        // Both lists are read in primary key order, so entry i belongs to the same record in each.
        // The check comes before kept[i] is read, in case there are more records than before; the
        // count after the loop finds missing ones.
        ASSERT_LT(i, kept.size());
        const QStringList now = {after->fieldByName("Name").asString(),
                                 after->fieldByName("Ort").asString(),
                                 after->fieldByName("Datum").asString()};
        EXPECT_EQ(now, kept[i]);
        EXPECT_EQ(after->fieldByName("Betrag").asFloat(),
                  after->fieldByName("ID").asInteger() * 1.5);
    }
    EXPECT_EQ(i, kept.size());
}

// A walk editing each record takes it from the window its move there filled: a cancel shows
// the record as it was, a save what was saved, also when a key field moved it, and every
// record is visited once.
TEST_F(Editing, AWalkEditingEachRecordShowsWhatItCancelledAndSaved) {
    createPeople();
    addStandardPeople();
    QHash<qint64, QStringList> was;
    {
        auto all = openPeople();
        for (; !all->eof(); all->next())
            was.insert(all->fieldByName("ID").asInteger(),
                       {all->fieldByName("Name").asString(), all->fieldByName("Ort").asString()});
    }
    auto t = openPeople("NameIdx");
    QList<qint64> seen;
    {
        // The save gives record 5, Adam, the name N5 and moves it behind Müller, into the part
        // still ahead. A plain walk by next() would meet it there a second time; the walk over a
        // snapshot goes by the records noted at its start. They come in the old name order, so the
        // IDs are sorted before they are compared.
        SnapshotWalk walk(*t, SnapshotWalk::EditEach);
        while (walk.next()) {
            const qint64 id = t->fieldByName("ID").asInteger();
            seen << id;
            t->edit();
            t->fieldByName("Ort").setValue("Walk");
            t->fieldByName("Name").setValue(QString("N%1").arg(id));
            // Odd IDs are saved and even ones cancelled, so the two outcomes follow each other
            // within one walk. A record that kept values from its neighbour's edit would differ
            // from what is expected for it.
            const bool save = id % 2 == 1;
            if (save)
                t->post();
            else
                t->cancel();
            ASSERT_EQ(t->fieldByName("ID").asInteger(), id);
            const QStringList shown = {t->fieldByName("Name").asString(),
                                       t->fieldByName("Ort").asString()};
            EXPECT_EQ(shown, save ? QStringList({QString("N%1").arg(id), "Walk"}) : was[id]) << id;
        }
    }
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, QList<qint64>({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    auto after = openPeople();
    for (; !after->eof(); after->next()) {
        const qint64 id = after->fieldByName("ID").asInteger();
        const QStringList stored = {after->fieldByName("Name").asString(),
                                    after->fieldByName("Ort").asString()};
        EXPECT_EQ(stored, id % 2 == 1 ? QStringList({QString("N%1").arg(id), "Walk"}) : was[id])
            << id;
    }
}

// A record read ahead for edits goes to the window when the walk moves to it: visited again,
// or shown anew, it is read from the store; each edit starts from the record as stored.
TEST_F(Editing, ARecordReadAheadIsShownAndEditedAsStoredOnEveryVisit) {
    createPeople();
    addStandardPeople();
    auto t = openPeople("NameIdx");
    const std::vector<Bookmark> marks = t->snapshot();
    ASSERT_GE(marks.size(), 3u);
    const auto shown = [&] {
        return QStringList{t->fieldByName("Name").asString(), t->fieldByName("Ort").asString()};
    };
    QList<QStringList> was;
    for (const Bookmark& m : marks) {
        ASSERT_TRUE(t->gotoBookmark(m));
        was << shown();
    }
    t->lockForEdit(marks);
    // Each of the three records is visited twice: 0 is cancelled and then saved, 1 and 2 are saved
    // and then cancelled. After a save the second visit must start from the saved place and not
    // from the copy read ahead, which is older by then. Record 2 is also refreshed before its
    // first edit, so its window no longer comes from that copy.
    const struct {
        int mark;
        bool refresh;  // the window read anew before the edit
        bool save;
    } visits[] = {{0, false, false}, {1, false, true}, {0, false, true},
                  {1, false, false}, {2, true, true},  {2, false, false}};
    for (const auto& v : visits) {
        SCOPED_TRACE(v.mark);
        ASSERT_TRUE(t->gotoBookmark(marks[size_t(v.mark)]));
        EXPECT_EQ(shown(), was[v.mark]);
        if (v.refresh)
            t->refresh();
        t->edit();
        EXPECT_EQ(shown(), was[v.mark]);
        t->fieldByName("Ort").setValue(QString("Besuch%1").arg(v.mark));
        if (v.save) {
            t->post();
            // The expectation is carried along with the saves, so each later visit and the final
            // check through another cursor compare with the latest stored state.
            was[v.mark][1] = QString("Besuch%1").arg(v.mark);
        } else {
            t->cancel();
        }
        EXPECT_EQ(shown(), was[v.mark]);
    }
    auto other = openPeople("NameIdx");
    for (size_t i = 0; i < marks.size(); ++i) {
        ASSERT_TRUE(other->gotoBookmark(marks[i]));
        EXPECT_EQ(QStringList({other->fieldByName("Name").asString(),
                               other->fieldByName("Ort").asString()}),
                  was[qsizetype(i)])
            << i;
    }
}

// A stock-taking grid walks the active batches on an index led by the range field and ending
// in the auto-number, saving each count as it goes: next() must reach every record of the
// range once, in the order a fresh cursor reads, also where it seeks on from a record's key
// (past the first windows, after a save or a bookmark).
TEST_F(Editing, SavesWhileWalkingARangeOnAnIndexVisitEveryRecordOnce) {
    TableDef lose;
    lose.name = "Lose";
    lose.fields = {fld("ID", FieldType::AutoInc), str("ArtikelIDa", 16),
                   fld("Aktiv", FieldType::Smallint), fld("InventurBestandNeu", FieldType::Float),
                   fld("Checked", FieldType::Smallint)};
    lose.primaryKey = {"ID"};
    lose.indexes = {{"InventurIdx", {"Aktiv", "ArtikelIDa", "ID"}, {}}};
    db->createTable(home.path(), lose);
    // The active batches by article and number, as the index orders them.
    std::vector<std::pair<QString, qint64>> active;
    {
        Table t(*db);
        t.setTableName("Lose");
        t.open();
        // The 150 batches spread over the 23 articles A000 to A022, and every fourth one is
        // inactive, which leaves 112 in the range. Zeros on the left make the order by text the
        // same as the order by number. The ID is not assigned; it is read from the field after the
        // post.
        for (int i = 0; i < 150; ++i) {
            const QString article = QString("A%1").arg(i % 23, 3, 10, QChar('0'));
            t.append();
            t.fieldByName("ArtikelIDa").setValue(article);
            t.fieldByName("Aktiv").setValue(i % 4 == 0 ? 0 : 1);
            t.post();
            if (i % 4 != 0)
                active.emplace_back(article, t.fieldByName("ID").asInteger());
        }
    }
    // Pairs compare by article first and by number second, which is the order of InventurIdx once
    // Aktiv is fixed at 1. The expectation thus comes from plain sorting and not from the cursor
    // under test.
    std::sort(active.begin(), active.end());
    struct Case {
        const char* what;
        const char* field;
        QVariant value;
        int every;                // every n-th record is saved, none when 0
        const char* startAt;      // findKey on (1, article) first; null: first()
        bool backToMark = false;  // the saved record made current again by its bookmark
    };
    const Case cases[] = {
        {"no save: a walk past the first windows", "Checked", 1, 0, nullptr},
        {"a count on every record", "InventurBestandNeu", 7.5, 1, nullptr},
        {"a mark on every record", "Checked", 1, 1, nullptr},
        {"a count on every third record", "InventurBestandNeu", 2.0, 3, nullptr},
        {"from the article searched for", "InventurBestandNeu", 3.0, 1, "A005"},
        {"a save that changes nothing", "Checked", QVariant(), 1, nullptr},
        {"back on the saved record by its bookmark", "InventurBestandNeu", 4.0, 1, nullptr, true},
        {"by bookmark, from the article searched for", "Checked", 1, 2, "A011", true},
    };
    for (const Case& c : cases) {
        QStringList expected;
        for (const auto& [article, id] : active) {
            if (!c.startAt || article >= c.startAt)
                expected << QString::number(id);
        }

        Table t(*db);
        t.setTableName("Lose");
        t.setIndexName("InventurIdx");
        t.open();
        t.setRange({1}, {1});
        if (c.startAt)
            ASSERT_TRUE(t.findKey({1, c.startAt})) << c.what;
        else
            t.first();
        QStringList visited;
        // The limit of 1000 ends a walk that keeps coming back to the same records; the comparison
        // below then fails with the list instead of the test hanging.
        for (int n = 0; !t.eof() && n < 1000; ++n) {
            visited << t.fieldByName("ID").asString();
            if (c.every > 0 && n % c.every == 0) {
                // The saved fields, Checked and InventurBestandNeu, are not part of the index, so
                // a save does not move its record. The bookmark taken before the edit therefore
                // still leads to it, and next() from there must give the following record.
                const Bookmark mark = t.bookmark();
                t.edit();
                t.fieldByName(c.field).setValue(c.value);
                t.post();
                if (c.backToMark) {
                    ASSERT_TRUE(t.gotoBookmark(mark)) << c.what;
                }
            }
            t.next();
        }
        EXPECT_EQ(visited, expected) << c.what;
    }
}

// The saves of a cursor are kept as written; another cursor of the table shows them through its
// fields without reading and without moving, and they know when anything else changed the
// table meanwhile.
TEST_F(Editing, SavedRecordsShowAsWrittenAndKnowWhenSomethingElseChanged) {
    auto a = openPeople();
    auto b = openPeople();
    ASSERT_TRUE(b->findKey({3}));
    SavedRecords saved(*a);
    a->append();
    a->fieldByName("ID").setValue(20);
    a->fieldByName("Name").setValue("Neu");
    a->fieldByName("Betrag").setValue(1.25);
    a->post();
    ASSERT_TRUE(a->findKey({9}));
    a->edit();
    a->fieldByName("Ort").setValue("Bremen");
    a->post();
    ASSERT_EQ(saved.rows().size(), 2u);
    EXPECT_TRUE(saved.complete());
    ASSERT_TRUE(b->sameLayout(*a));

    int reads = 0;
    // Counts the reads of the whole connection, so that b is proved to show the rows from memory.
    // It refers to a local counter and is taken off again before the later steps read from the
    // store.
    db->backend().readObserver = [&reads](const QString&) { ++reads; };
    QStringList shown;
    for (const RowData& r : saved.rows()) {
        // The cursor shows the given row for as long as this object lives, that is for one pass of
        // the loop. Afterwards b is back on record 3, without having moved. The first line of the
        // result has two spaces because record 20 has no place.
        const ShownRecord s(*b, r);
        shown << QString("%1 %2 %3 %4")
                     .arg(b->fieldByName("ID").asInteger())
                     .arg(b->fieldByName("Name").asString(), b->fieldByName("Ort").asString())
                     .arg(b->fieldByName("Betrag").asFloat());
    }
    db->backend().readObserver = nullptr;
    EXPECT_EQ(reads, 0);
    EXPECT_EQ(shown, QStringList({"20 Neu  1.25", "9 O'Brien Bremen 2"}));
    EXPECT_EQ(b->fieldByName("ID").asInteger(), 3);

    // A saved row the cursor drops from its window without giving it on is missing.
    {
        SavedRecords dropped(*a);
        ASSERT_TRUE(a->findKey({7}));
        a->edit();
        a->fieldByName("Ort").setValue("Berlin-Mitte");
        a->post();
        // Changing the range empties the window that held the row just saved, before rows() was
        // asked for it. The collection then reports itself incomplete instead of passing off the
        // rest as the whole.
        a->setRange({1000}, {2000});
        EXPECT_FALSE(dropped.complete());
        a->cancelRange();
    }

    // A save through another cursor, and a removal, are changes these rows do not show.
    b->edit();
    b->fieldByName("Alter").setValue(31);
    b->post();
    EXPECT_FALSE(saved.complete());
    SavedRecords again(*a);
    ASSERT_TRUE(a->findKey({20}));
    a->deleteRecord();
    // A deleted record leaves no row that could be shown, so the list stays empty. complete() is
    // what tells this from a time in which nothing happened, and an empty list alone must not be
    // read as no change.
    EXPECT_TRUE(again.rows().empty());
    EXPECT_FALSE(again.complete());

    // A record of another field list is refused.
    TableDef orte;
    orte.name = "Orte";
    orte.fields = {str("Ort", 20)};
    orte.primaryKey = {"Ort"};
    db->createTable(home.path(), orte);
    Table o(*db);
    o.setTableName("Orte");
    o.open();
    EXPECT_FALSE(o.sameLayout(*a));
    // The row is read by the positions of a's fields, which mean nothing in a table of one field.
    // The constructor refuses it before anything is shown.
    EXPECT_THROW(ShownRecord(o, saved.rows().front()), DbError);
}
