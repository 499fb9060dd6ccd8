/*
 * Checks that ReimportExpressPlz() replaces the stored express postcodes by those of the text file
 * as a whole or not at all. Each test starts with one old postcode in the table, writes the file
 * where needed, announces the expected question and messages, and compares the table afterwards.
 * Failing writes and killed child processes test the points where a partly replaced list could be
 * left behind.
 */
#include "shipping/dpd/DpdExpressPlz.h"

#include "shipping/dpd/tests/DpdFixture.h"
#include "testsupport/client/ProbeRuns.h"
#include "testsupport/client/WriteFailure.h"

#include <QDir>
#include <QFile>

namespace vx::shipping::dpd::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;

const QString kAsk =
    QStringLiteral("Alle Ausschluß-Postleitzahlen aus \"Ausschluss.txt\" neu einlesen?");

class DpdExpressPlzTest : public DpdFixture {
protected:
    // The old postcode 99999 occurs in none of the files written below, so finding it afterwards
    // proves that the old list survived.
    DpdExpressPlzTest() {
        if (!dpd)
            return;
        dpd->TDPDExpressPlz.open();
        add(dpd->TDPDExpressPlz, {{"Plz", "99999"}, {"Ort", "Alt"}});
    }
    // Replaces any earlier file, creating the folder first. ASSERT_TRUE needs a function returning
    // void and leaves only this helper, not the calling test.
    void writeFile(const QByteArray& content) {
        QDir(dm->programDir()).mkpath(QStringLiteral("DPD"));
        QFile f(ExpressPlzFile(dm->programDir()));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content);
    }
    QStringList stored() {
        QStringList out;
        db::Table& t = dpd->TDPDExpressPlz;
        // Without the refresh the table could show records from before a change made elsewhere,
        // such as by the child processes of the last test.
        t.refresh();
        for (t.first(); !t.eof(); t.next())
            out << t.fieldByName("Plz").asString();
        return out;
    }
};

TEST_F(DpdExpressPlzTest, TheFirstLineReplacesTheStoredPostcodes) {
    ASSERT_TRUE(dpd);
    // Only the first line counts: the blank before 01069 is removed and the two postcodes of the
    // second line are ignored, which gives 3.
    writeFile("01067, 01069,01097\r\n01099,01109\r\n");
    dialogs.expect(MessageKind::Confirmation, kAsk, DialogResult::Yes);
    dialogs.expect(MessageKind::Information, QStringLiteral("3 Postleitzahle importiert."));
    EXPECT_EQ(ReimportExpressPlz(*dpd), 3);
    dialogs.verifyAllUsed();
    EXPECT_EQ(stored(), QStringList({"01067", "01069", "01097"}));

    // "No" leaves everything as it is.
    writeFile("04109\n");
    dialogs.expect(MessageKind::Confirmation, kAsk, DialogResult::No);
    EXPECT_FALSE(ReimportExpressPlz(*dpd));
    EXPECT_EQ(stored(), QStringList({"01067", "01069", "01097"}));
}

TEST_F(DpdExpressPlzTest, DuplicatesArePassedOverWithTheirNumberAndTheOthersStored) {
    ASSERT_TRUE(dpd);
    // The error number follows the position of the duplicate among the entries that aren't empty.
    // In the first line it is the second entry, hence E172; in the other the empty entry isn't
    // counted, so the last one is the third and gives E173.
    const struct {
        const char* line;
        const char* code;
        QStringList stored;
    } cases[] = {
        {"01067,01067,01069", "E172", {"01067", "01069"}},
        {"01067,01069,,01067", "E173", {"01067", "01069"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        writeFile(c.line);
        dialogs.expect(MessageKind::Confirmation, kAsk, DialogResult::Yes);
        dialogs.expectMatch(MessageKind::Error,
                            QRegularExpression(QStringLiteral(".+\\rFehler ") +
                                               QLatin1String(c.code) + QStringLiteral("$")));
        dialogs.expect(MessageKind::Information, QStringLiteral("2 Postleitzahle importiert."));
        EXPECT_EQ(ReimportExpressPlz(*dpd), 2);
        dialogs.verifyAllUsed();
        EXPECT_EQ(stored(), c.stored);
    }
}

TEST_F(DpdExpressPlzTest, AMissingFileOrAFailedWriteKeepsTheOldPostcodes) {
    ASSERT_TRUE(dpd);
    const QString path = QDir::toNativeSeparators(ExpressPlzFile(dm->programDir()));
    // No file has been written yet. The question still comes first, and the error only after the
    // user's Yes.
    dialogs.expect(MessageKind::Confirmation, kAsk, DialogResult::Yes);
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("2: Zugriff auf \"") + path + QStringLiteral("\" verweigert!"));
    EXPECT_FALSE(ReimportExpressPlz(*dpd));
    dialogs.verifyAllUsed();
    EXPECT_EQ(stored(), QStringList({"99999"}));

    writeFile("01067,01069");
    // A failing DELETE hits the start of the replacement, a failing INSERT the part after the old
    // records are gone. In both cases 99999 must be back, so deleting and inserting have to
    // succeed or fail together.
    for (const char* op : {"DELETE", "INSERT"}) {
        SCOPED_TRACE(op);
        vx::test::failWrites(*dm, dpd->TDPDExpressPlz, op, true);
        dialogs.expect(MessageKind::Confirmation, kAsk, DialogResult::Yes);
        dialogs.expectMatch(
            MessageKind::Error,
            QRegularExpression(QStringLiteral(".*\\rFehler in Zeile 1\\rFehler E174$")));
        EXPECT_FALSE(ReimportExpressPlz(*dpd));
        dialogs.verifyAllUsed();
        // The failure is switched off before the table is read and before the next round sets its
        // own.
        vx::test::failWrites(*dm, dpd->TDPDExpressPlz, op, false);
        EXPECT_EQ(stored(), QStringList({"99999"}));
    }
}

// A re-read killed at any write or inside its commit leaves the old postcodes or the new ones.
TEST_F(DpdExpressPlzTest, AKilledReReadLeavesTheOldPostcodesOrTheNewOnes) {
    ASSERT_TRUE(dpd);
    writeFile("01067,01069,01097");
    const QStringList before = stored();
    // The kill ends a whole process, so the re-read runs in a child that gets the data folder and
    // the number `n` of the run.
    vx::test::ProbeRuns children(QStringLiteral(VX_EXPRESSPLZ_PROBE));
    // The members are, in order: start a run, read the table, restore the old state, and the two
    // contents allowed after a kill.
    const vx::test::KilledRuns runs{[&](int n) {
                                        return children.run({program.path(), QString::number(n)});
                                    },
                                    [this] { return stored(); },
                                    [this] {
                                        db::Table& t = dpd->TDPDExpressPlz;
                                        // Puts the single old postcode back, because a run that
                                        // got through its commit leaves the new ones.
                                        for (t.first(); !t.eof();)
                                            t.deleteRecord();
                                        add(t, {{"Plz", "99999"}, {"Ort", "Alt"}});
                                    },
                                    before,
                                    {"01067", "01069", "01097"}};
    // One delete and three inserts at least.
    EXPECT_GE(vx::test::eachKillLeavesBeforeOrAfter(20, runs, children), 4);
}

}  // namespace
}  // namespace vx::shipping::dpd::test
