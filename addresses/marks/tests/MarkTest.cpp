/*
 * Runs TDatenModulMark against two addresses with three contact persons and checks the mark table
 * after toggling, loading, saving, removing and restoring; the RemovedMarks list is tested on its
 * own. Most tests follow one path: set() writes a start state straight into the table, a method of
 * marks works on it, and get() reads the outcome back as pairs. The case tables share one fixture
 * per test, so each round has to begin with set(), or the marks of the round before would still be
 * there. Questions and reports are compared word for word.
 */
#include "addresses/marks/RemovedMarks.h"
#include "addresses/marks/TDatenModulMark.h"
#include "addresses/tests/AddressFixture.h"

#include <gtest/gtest.h>
#include <QFile>
#include <utility>
#include <vector>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;
// (AdresseID, AnsprechpartnerID) with 0 for the address itself.
using Marks = std::vector<std::pair<int, int>>;

// Address 1042 with the contact persons 5 and 6, address 1043 with 17; the marks in the
// address folder.
class MarkTest : public vx::test::AddressFixture {
protected:
    // The addresses and persons are stored and both tables refreshed before the mark module is
    // made on top of them. PrepareMarkTable comes before OpenMarkTable, as it does for the local
    // table further down.
    MarkTest() {
        vx::test::addPlain(adressen(), {{"ID", 1042}, {"Name1", QStringLiteral("Bauer")}});
        vx::test::addPlain(adressen(), {{"ID", 1043}, {"Name1", QStringLiteral("Koch")}});
        // One element has to spell out std::pair so that the braced list gets a type; the others
        // are converted to it.
        for (auto [id, adresse] : {std::pair{5, 1042}, {6, 1042}, {17, 1043}})
            vx::test::addPlain(*dm->TAnsprechpartner, {{"ID", id},
                                                       {"AdresseID", adresse},
                                                       {"Name", QStringLiteral("P%1").arg(id)},
                                                       {"Aktiv", true}});
        adressen().refresh();
        dm->TAnsprechpartner->refresh();
        marks = std::make_unique<vx::addresses::TDatenModulMark>(*dm, false);
        marks->PrepareMarkTable();
        marks->OpenMarkTable();
    }
    // The mark module was built on *dm, which comes from the base class, so it goes before the
    // base is torn down.
    ~MarkTest() override { marks.reset(); }
    vx::db::Table& mark() { return marks->TMark(); }
    // Replaces the whole content of the mark table without passing through the toggling rules. For
    // an address mark AnsprechpartnerID is left unset instead of being written as 0; get() turns
    // it back into 0, so {1042, 0} survives the round trip.
    void set(const Marks& m) {
        mark().first();
        // Deleting brings another record under the cursor, so the loop needs no next() and ends
        // when nothing is left.
        while (!mark().isEmpty())
            mark().deleteRecord();
        for (auto [a, c] : m) {
            mark().append();
            mark().fieldByName(QStringLiteral("AdresseID")).setValue(a);
            if (c != 0)
                mark().fieldByName(QStringLiteral("AnsprechpartnerID")).setValue(c);
            mark().post();
        }
    }
    // Reads in the order of the default index, whatever index the tested method left selected. The
    // comparisons depend on order, so expected lists have to be written by ascending address and
    // person. The cursor ends behind the last record.
    Marks get() {
        Marks m;
        mark().setIndexName({});
        for (mark().first(); !mark().eof(); mark().next())
            m.emplace_back(mark().fieldByName(QStringLiteral("AdresseID")).asInteger(),
                           mark().fieldByName(QStringLiteral("AnsprechpartnerID")).asInteger());
        return m;
    }
    // A failed ASSERT leaves only this helper, not the calling test, which goes on with the
    // failure recorded. The contact is looked for after the address, once the address table stands
    // on its record.
    void standOn(int adresse, int contact = 0) {
        ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {adresse}));
        if (contact) {
            ASSERT_TRUE(dm->TAnsprechpartner->locate(QStringLiteral("ID"), {contact}));
        }
    }
    // Each call overwrites the same file, so only the bytes of the latest call can be loaded. The
    // file is opened without text mode, which keeps "\r\n" as given, and f closes on return,
    // before the caller passes the path on.
    QString file(const QByteArray& bytes) {
        const QString path = program.path() + QStringLiteral("/Marken.vxm");
        QFile f(path);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(bytes);
        return path;
    }
    std::unique_ptr<vx::addresses::TDatenModulMark> marks;
};

TEST_F(MarkTest, TableIsCreatedForTheEmployeeInTheAddressFolder) {
    EXPECT_EQ(marks->markTableName(), QStringLiteral("User1Mark"));
    EXPECT_EQ(QDir(mark().folder()), QDir(dm->TAdressen->folder()));
    EXPECT_EQ(marks->count(), 0);
}

struct ToggleCase {
    const char* what;
    Marks before;
    int contact;  // 0: the address, -1: all its contact persons
    // Null when the toggle must go through without a question.
    const char* question;
    Marks after;
    // Expected addressMark() afterwards: 0 for no mark, 1 for the address itself, 2 when contact
    // persons of it are marked.
    int addressMark;
};

// An address carries either its own mark or marks of its persons. With {1042, 0} set, toggling
// person 5 leaves only {1042, 5}. Toggling the address while one person is marked drops that mark
// unasked; with two marked it asks first, and No keeps both.
TEST_F(MarkTest, TogglingKeepsOneKindOfMarkPerAddress) {
    const ToggleCase cases[] = {
        {"none, address", {}, 0, nullptr, {{1042, 0}}, 1},
        {"address mark, contact", {{1042, 0}}, 5, nullptr, {{1042, 5}}, 2},
        {"one contact, address", {{1042, 5}}, 0, nullptr, {}, 0},
        {"two contacts, address, No",
         {{1042, 5}, {1042, 6}},
         0,
         "Zu dieser Adresse sind 2 Ansprechpartner markiert!\rAlle entfernen?",
         {{1042, 5}, {1042, 6}},
         2},
        {"address mark, all contacts", {{1042, 0}}, -1, nullptr, {{1042, 5}, {1042, 6}}, 2},
        {"contact marked, contact", {{1042, 5}, {1042, 6}}, 6, nullptr, {{1042, 5}}, 2},
    };
    for (const ToggleCase& c : cases) {
        SCOPED_TRACE(c.what);
        set(c.before);
        // With -1 no single person is meant, so only the address is located.
        standOn(1042, c.contact > 0 ? c.contact : 0);
        if (c.question)
            dialogs.expect(MessageKind::Warning, QString::fromUtf8(c.question), DialogResult::No);
        // The first flag chooses persons over the address, the second all of them: 0 gives false
        // and false, 6 gives true and false, -1 gives true and true.
        marks->MarkierungUmschalten(c.contact != 0, c.contact < 0, true);
        // Checked in every round, so a question that was not asked fails under the trace of its
        // own case.
        dialogs.verifyAllUsed();
        EXPECT_EQ(get(), c.after);
        EXPECT_EQ(marks->addressMark(1042), c.addressMark);
    }
    // "all contacts" reused the address's own record for the first person.
    set({{1042, 0}});
    standOn(1042);
    marks->MarkierungUmschalten(true, true, false);
    ASSERT_TRUE(mark().findKey({1042, 5}));
    EXPECT_EQ(mark().fieldByName(QStringLiteral("Name")).asString(), QString());
    EXPECT_EQ(marks->contactMark(1042, 5), 1);
}

struct LoadCase {
    const char* line;
    Marks before;
    Marks after;
    bool fehler;
    // Counts for this one line; the loop adds the share of the 1043 line that follows it in the
    // file.
    int adressen, ansprechpartner, ansFehlt, bereits;
};

TEST_F(MarkTest, LoadingSetsAndNeverToggles) {
    // An unreadable number ends the load, while an unknown person is counted and 0 as address is
    // passed over, both without stopping it. 4294968338 is 2^32 + 1042: cut to 32 bits it would
    // mark address 1042, so it has to count as an error. An address line leaves existing person
    // marks alone and counts as already marked.
    const LoadCase cases[] = {
        {"1042,", {}, {{1042, 0}}, false, 1, 0, 0, 0},
        {"1042,5", {}, {{1042, 5}}, false, 0, 1, 0, 0},
        {"1042,5", {{1042, 0}}, {{1042, 5}}, false, 0, 1, 0, 0},
        // 17 belongs to another address: nothing is marked.
        {"1042,17", {}, {}, false, 0, 0, 1, 0},
        {"0,5", {}, {}, false, 0, 0, 0, 0},
        {"", {}, {}, true, 0, 0, 0, 0},
        {"abc,", {}, {}, true, 0, 0, 0, 0},
        {"4294968338,", {}, {}, true, 0, 0, 0, 0},
        {"1042,99", {{1042, 0}}, {{1042, 0}}, false, 0, 0, 1, 0},
        {"1042,", {{1042, 5}}, {{1042, 5}}, false, 0, 0, 0, 1},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.line);
        set(c.before);
        const std::optional<vx::addresses::MarkLoadCounts> n =
            marks->MarkierungenLaden(file(QByteArray(c.line) + "\r\n1043,\r\n"), false);
        ASSERT_TRUE(n);
        Marks after = c.after;
        if (!c.fehler)
            after.emplace_back(1043, 0);  // the next line was read
        EXPECT_EQ(get(), after);
        EXPECT_EQ(n->fehler, c.fehler);
        // For "1042," this is 1 + 1 = 2 with the 1043 line; for "abc," it is 0, because the load
        // stopped before that line.
        EXPECT_EQ(n->adressen, c.adressen + (c.fehler ? 0 : 1));
        EXPECT_EQ(n->ansprechpartner, c.ansprechpartner);
        EXPECT_EQ(n->ansprechpartnerFehlt, c.ansFehlt);
        EXPECT_EQ(n->bereitsMarkiert, c.bereits);
    }
}

// Counts left at their default do not appear in the text; the others are joined by a comma and
// "\r", with a full stop at the end.
TEST_F(MarkTest, LoadReportNamesTheCounts) {
    vx::addresses::MarkLoadCounts n;
    n.adressen = 2;
    n.ansprechpartner = 1;
    n.ansprechpartnerFehlt = 1;
    EXPECT_EQ(vx::addresses::TDatenModulMark::loadReport(n, false),
              QStringLiteral("2 nur Adressen markiert,\r1 Ansprechpartner markiert,\r1 "
                             "Ansprechpartner nicht gefundnen (evtl. inaktiv)."));
}

// The file names only the address, yet the marks of 5 and 6 both go, which makes 2. Address 1043
// is not in the file and keeps its mark.
TEST_F(MarkTest, SubtractingAnAddressRemovesItsContactMarksToo) {
    set({{1042, 5}, {1042, 6}, {1043, 17}});
    const auto n = marks->MarkierungenLaden(file("1042,\r\n"), true);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->entfernt, 2);
    EXPECT_EQ(get(), (Marks{{1043, 17}}));
    EXPECT_EQ(vx::addresses::TDatenModulMark::loadReport(*n, true),
              QStringLiteral("2 Markierungen entfernt."));
}

// The marks are entered with 1043 first and written with 1042 first. An address mark has nothing
// after its comma, the same form the loader accepts.
TEST_F(MarkTest, SavedFileListsTheMarksInKeyOrder) {
    set({{1043, 17}, {1042, 0}});
    const QString path = program.path() + QStringLiteral("/Gespeichert.vxm");
    ASSERT_TRUE(marks->MarkierungenSpeichern(path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("1042,\r\n1043,17\r\n"));
    set({});
    // The table was emptied before, so the marks found next can only come from the file.
    ASSERT_TRUE(marks->MarkierungenLaden(path, false));
    EXPECT_EQ(get(), (Marks{{1042, 0}, {1043, 17}}));
}

TEST_F(MarkTest, RemovingAllMakesTheTableAnew) {
    set({{1042, 0}, {1043, 17}});
    ASSERT_TRUE(marks->MarkierungenEntfernenAlle());
    EXPECT_EQ(marks->count(), 0);
    // The table has to come back open, so that marking can go on without another OpenMarkTable.
    EXPECT_TRUE(mark().isOpen());
}

TEST_F(MarkTest, LocalMarksLiveInAnOwnerOnlyFolder) {
    const QString local = program.root() + QStringLiteral("/lokal/VelmarixFilter");
    vx::addresses::TDatenModulMark lokal(*dm, true, local);
    lokal.PrepareMarkTable();
    lokal.OpenMarkTable();
    EXPECT_EQ(QDir(lokal.TMark().folder()), QDir(local));
    // The mask keeps just the read and write bits of group and others; none of them may be set.
    EXPECT_EQ(QFile::permissions(local) & (QFileDevice::ReadOther | QFileDevice::WriteOther |
                                           QFileDevice::ReadGroup | QFileDevice::WriteGroup),
              QFileDevice::Permissions());
    lokal.CloseMarkTable();
}

// The list holds ten entries, newest first. Odd removals are plain addresses, even ones have a
// person: number 11 gets no person in its caption although a name was passed, number 10 ends in "/
// P10". The ampersand is doubled because a single one would mark a shortcut key in a menu text.
TEST(RemovedMarksTest, EleventhRemovalRewritesTheOldestEntry) {
    vx::addresses::RemovedMarks removed;
    for (int n = 1; n <= 11; ++n)
        removed.add(1000 + n, n % 2 ? 0 : n, QStringLiteral("Name & %1").arg(n),
                    QStringLiteral("P%1").arg(n));
    ASSERT_EQ(removed.entries().size(), 10u);
    EXPECT_EQ(removed.entries().front().adresseId, 1011);
    EXPECT_EQ(removed.entries().front().caption, QStringLiteral("1011 - Name && 11"));
    EXPECT_EQ(removed.entries()[1].caption, QStringLiteral("1010 - Name && 10 / P10"));
    // The first removal was rewritten; the second is now the oldest.
    EXPECT_EQ(removed.entries().back().adresseId, 1002);
    // The index counts from the newest, so 1 is removal 10; taking it out shortens the list from
    // 10 to 9.
    const vx::addresses::RemovedMark m = removed.take(1);
    EXPECT_EQ(m.ansprechpartnerId, 10);
    EXPECT_EQ(removed.entries().size(), 9u);
}

// Setting a mark that exists already succeeds and changes nothing. Setting person 6 replaces the
// address's own mark, and the refused calls leave {1042, 6} as it was.
TEST_F(MarkTest, RestoringSetsAndNeverToggles) {
    set({{1042, 0}});
    EXPECT_TRUE(marks->MarkierungSetzen(1042, 0));
    EXPECT_EQ(get(), (Marks{{1042, 0}}));
    EXPECT_TRUE(marks->MarkierungSetzen(1042, 6));
    EXPECT_EQ(get(), (Marks{{1042, 6}}));
    // A vanished address, or a person of another address: nothing.
    EXPECT_FALSE(marks->MarkierungSetzen(4711, 0));
    EXPECT_FALSE(marks->MarkierungSetzen(1042, 17));
    EXPECT_EQ(get(), (Marks{{1042, 6}}));
}

}  // namespace
