/*
 * Checks that the keyword rows of the knowledge base stay in step with the keyword line of their
 * entry: through direct index calls, posted entries, failing writes, deletes and a full rebuild.
 * The tests write through the data module's own tables and compare text dumps of them with the
 * rows expected, so row order counts as much as content. The helpers share one entry table and
 * move its cursor, and some later steps work on the row where a helper left it.
 */
#include "calendar/knowledge/TDatenModulKnowledgeBase.h"

#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"
#include "testsupport/client/WriteFailure.h"

using namespace vx::calendar::knowledge;
using vx::db::Table;

namespace {

class KnowledgeBaseTest : public vx::test::ClientFixture {
protected:
    KnowledgeBaseTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "KnowledgeBase=1"), modules(*dm) {
        // A fatal assertion cannot stand in a constructor, so a null module is only recorded here
        // and each test starts with ASSERT_TRUE(m) before it touches a table.
        m = CheckDMKnowledgeBase(modules);
        EXPECT_NE(m, nullptr);
    }
    // The keyword rows, "ID LfdNr Suchtext" each, in key order.
    QStringList rows() {
        return vx::test::tableRows(*dm, {{&m->TKnowledgeBaseIndex, {"ID", "LfdNr", "Suchtext"}}});
    }
    // Dumps entries and keyword rows together, so a comparison catches an entry saved without its
    // rows as well as rows changed without their entry.
    QStringList state() {
        return vx::test::tableRows(*dm, {{&m->TKnowledgeBase, {"ID", "Schlagworte"}},
                                         {&m->TKnowledgeBaseIndex, {"ID", "LfdNr", "Suchtext"}}});
    }
    // Posts a new entry and reads its ID from the current row afterwards, since the number is not
    // set here. All entries share search code and headline; only ID and keywords tell them apart.
    int entry(const QString& keywords) {
        Table& t = m->TKnowledgeBase;
        t.append();
        t.fieldByName("SuchCode").setValue(QStringLiteral("NETZ"));
        t.fieldByName("Headline").setValue(QStringLiteral("Eintrag"));
        t.fieldByName("Schlagworte").setValue(keywords);
        t.post();
        return t.fieldByName("ID").asInteger();
    }
    // The assertion leaves only this helper, so a test carries on after a missing id. An exception
    // from the post passes through to the caller and may leave the table in edit state.
    void setKeywords(int id, const QString& keywords) {
        Table& t = m->TKnowledgeBase;
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), {id}));
        t.edit();
        t.fieldByName("Schlagworte").setValue(keywords);
        t.post();
    }

    vx::core::OptionalModules modules;
    TDatenModulKnowledgeBase* m = nullptr;
};

// Builds the dump lines expected for one entry, with LfdNr counting from 1: id 7 with Netz and
// Router gives "KnowledgeBaseIndex 7 1 Netz" and "KnowledgeBaseIndex 7 2 Router".
QStringList indexRows(int id, const QStringList& words) {
    QStringList out;
    for (int i = 0; i < words.size(); ++i)
        out << QStringLiteral("KnowledgeBaseIndex %1 %2 %3").arg(id).arg(i + 1).arg(words[i]);
    return out;
}

TEST_F(KnowledgeBaseTest, AnEntrysKeywordRowsFollowItsKeywordLine) {
    ASSERT_TRUE(m);
    // The result is false here, where entry 7 has no rows yet, and true in the next two calls,
    // which find rows to replace. A repeated word keeps a row of its own.
    EXPECT_FALSE(m->UpdateSchlagwortIndex(1, 7, QStringLiteral("  Netz  Router Netz ")));
    EXPECT_EQ(rows(), indexRows(7, {"Netz", "Router", "Netz"}));
    // Added again over its own rows: they are replaced, silently.
    EXPECT_TRUE(m->UpdateSchlagwortIndex(1, 7, QStringLiteral("Switch")));
    EXPECT_EQ(rows(), indexRows(7, {"Switch"}));
    EXPECT_TRUE(m->UpdateSchlagwortIndex(3, 7, {}));
    EXPECT_TRUE(rows().isEmpty());

    // Through the entry's saves: a new line, a changed one, an emptied one.
    const int id = entry(QStringLiteral("Drucker Treiber"));
    EXPECT_EQ(rows(), indexRows(id, {"Drucker", "Treiber"}));
    // The first word has 34 letters and is indexed by its first 20, while the entry's keyword line
    // is saved without an error.
    setKeywords(id, QStringLiteral("Donaudampfschifffahrtsgesellschaft Drucker"));
    EXPECT_EQ(rows(), indexRows(id, {"Donaudampfschifffahr", "Drucker"}));
    setKeywords(id, QString());
    EXPECT_TRUE(rows().isEmpty());
    setKeywords(id, QStringLiteral("neu"));
    EXPECT_EQ(rows(), indexRows(id, {"neu"}));
    // The source text as the list shows it.
    Table& t = m->TKnowledgeBase;
    // Edits the row that the last setKeywords call located.
    t.edit();
    t.fieldByName("QuelleIDa").setValue(QStringLiteral("CT"));
    t.fieldByName("Ausgabe").setValue(QStringLiteral("12/05"));
    t.fieldByName("Seite").setValue(112);
    t.post();
    EXPECT_EQ(t.fieldByName("Quelle").asString(), QStringLiteral("CT - 12/05 S.112"));
}

// Each write of a save that replaces the keyword rows failing in turn: the entry and its rows
// stay as they were, never half replaced.
TEST_F(KnowledgeBaseTest, AFailedWriteLeavesTheEntryAndItsRowsAsBefore) {
    ASSERT_TRUE(m);
    const int id = entry(QStringLiteral("eins zwei drei"));
    const QStringList before = state();
    struct Write {
        const Table* table;
        const char* op;
    };
    // One pass for each kind of write in the save: the entry's update, the removal of its old rows
    // and the adding of new ones. A failure in one must also undo what the others did.
    for (const Write& w :
         {Write{&m->TKnowledgeBase, "UPDATE"}, Write{&m->TKnowledgeBaseIndex, "DELETE"},
          Write{&m->TKnowledgeBaseIndex, "INSERT"}}) {
        SCOPED_TRACE(std::string(w.op) + " " + w.table->tableName().toStdString());
        vx::test::failWrites(*dm, *w.table, w.op, true);
        EXPECT_THROW(setKeywords(id, QStringLiteral("vier fünf")), std::exception);
        // Switched off again before the comparison, so that the next pass fails on its own write
        // alone.
        vx::test::failWrites(*dm, *w.table, w.op, false);
        // A failed post can leave the table editing; without the cancel the dump and the next
        // locate would run on the unsaved change.
        if (m->TKnowledgeBase.state() != vx::db::State::Browse)
            m->TKnowledgeBase.cancel();
        EXPECT_EQ(state(), before);
    }
    // The same change without a forced failure goes through, so the earlier exceptions came from
    // the blocked writes and left nothing behind that hinders a save.
    setKeywords(id, QStringLiteral("vier fünf"));
    EXPECT_EQ(rows(), indexRows(id, {"vier", "fünf"}));
}

TEST_F(KnowledgeBaseTest, AnEntryWithFilesIsKeptWithItsRows) {
    ASSERT_TRUE(m);
    const int id = entry(QStringLiteral("Archiv Datei"));
    const int other = entry(QStringLiteral("weg"));
    // Only the first entry reports files, so its delete is refused with Aborted, while the second
    // one goes together with its keyword row.
    m->hooks().hasFiles = [id](int entry) { return entry == id; };
    ASSERT_TRUE(m->TKnowledgeBase.locate(QStringLiteral("ID"), {id}));
    EXPECT_THROW(m->TKnowledgeBase.deleteRecord(), vx::db::Aborted);
    ASSERT_TRUE(m->TKnowledgeBase.locate(QStringLiteral("ID"), {other}));
    m->TKnowledgeBase.deleteRecord();
    EXPECT_EQ(state(), QStringList{QStringLiteral("KnowledgeBase %1 Archiv Datei").arg(id)} +
                           indexRows(id, {"Archiv", "Datei"}));
}

// The rebuild empties the index and indexes every entry, or leaves the index as it was.
TEST_F(KnowledgeBaseTest, TheRebuildIndexesEveryEntryAllOrNothing) {
    ASSERT_TRUE(m);
    const int a = entry(QStringLiteral("Netz Router"));
    const int b = entry(QStringLiteral("Drucker"));
    // A row for entry 99, which does not exist: the failed rebuild has to keep it and the
    // successful one has to drop it.
    vx::test::addPlain(m->TKnowledgeBaseIndex, {{"ID", 99}, {"LfdNr", 1}, {"Suchtext", "alt"}});
    const QStringList before = rows();
    // Has to be registered before the failing rebuild. The pattern accepts any message with at
    // least one character, and verifyAllUsed then proves that one was shown.
    dialogs.expectMatch(vx::ui::MessageKind::Error, QRegularExpression(QStringLiteral(".")));
    vx::test::failWrites(*dm, m->TKnowledgeBaseIndex, "INSERT", true);
    EXPECT_EQ(m->SchlagwortIndexNeu(), -1);
    vx::test::failWrites(*dm, m->TKnowledgeBaseIndex, "INSERT", false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(rows(), before);
    // The result counts entries, not rows: two entries are indexed here although they yield three
    // keyword rows.
    EXPECT_EQ(m->SchlagwortIndexNeu(), 2);
    EXPECT_EQ(rows(), indexRows(a, {"Netz", "Router"}) + indexRows(b, {"Drucker"}));
}

}  // namespace
