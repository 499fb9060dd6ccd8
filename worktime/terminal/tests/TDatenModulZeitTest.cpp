// The terminal's time data module: its own document cursors and the switch to a scanned
// document's client.
#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"
#include "worktime/terminal/TDatenModulZeit.h"

#include <gtest/gtest.h>

namespace vx::worktime {
namespace {

using ui::MessageKind;

// The terminal's module is built on the fixture's own central data module, so a test can compare
// the cursors of both. Client 1 is active at the start; client 5 exists only where a test calls
// firma5().
class ZeitModulTest : public vx::test::ClientFixture {
protected:
    // The names are set before the tables are opened, since opening needs to know where each
    // cursor belongs. Each test therefore starts with open cursors.
    ZeitModulTest() : zeit(*dm) {
        zeit.SetDatabaseNames();
        zeit.OpenTables();
    }
    // Client 5 in the folder "Firma5" with its tables; `ohne`: one of them missing.
    void firma5(const QString& ohne = {}) {
        vx::test::addPlain(mandanten(), {{"ID", 5},
                                         {"Name1", QStringLiteral("Firma 5")},
                                         {"DatenVerzeichnis", QStringLiteral("Firma5")},
                                         {"Farbe", 255}});
        mandanten().refresh();
        core::MandantOrdnerDaten d;
        d.ID = 5;
        d.DatenVerzeichnis = QStringLiteral("Firma5");
        dm->NeuerMandant = true;
        dm->CheckTables(d, false);
        // The table is dropped after the check has run, so just this one is missing and the rest
        // of the client's folder is complete.
        if (!ohne.isEmpty())
            dm->database()->dropTable(program.path() + QStringLiteral("/Firma5/5"), ohne);
    }
    // Where the terminal's and the central document cursors stand.
    QStringList stand() {
        // The tests read this list by position: 0 client, 1 central folder, 2 and 3 the terminal's
        // folders, 4 "1" if both document cursors are open and "0" otherwise, 5 the index of the
        // positions. A new entry belongs at the end.
        return {QString::number(dm->Mandant.ID),
                dm->TBelege->folder(),
                zeit.TZeitBelege.folder(),
                zeit.TZeitBelegPositionen.folder(),
                QString::number(zeit.TZeitBelege.isOpen() && dm->TBelege->isOpen()),
                zeit.TZeitBelegPositionen.indexName()};
    }

    TDatenModulZeit zeit;
};

TEST_F(ZeitModulTest, TheCursorsStandOnTheActiveClientsDocuments) {
    const QStringList s = stand();
    EXPECT_EQ(s[1], s[2]);
    EXPECT_EQ(s[1], s[3]);
    EXPECT_EQ(s[4], QStringLiteral("1"));
    EXPECT_EQ(s[5], QStringLiteral("BarcodeIdx"));
}

// No test record has the ID 9. Equal snapshots before and after show that client, folders, open
// state and index all stayed as they were.
TEST_F(ZeitModulTest, AMissingClientChangesNothingAndSaysNothing) {
    const QStringList vorher = stand();
    EXPECT_FALSE(zeit.SwitchMandant(9));
    EXPECT_EQ(stand(), vorher);
}

TEST_F(ZeitModulTest, TheSwitchMovesTheWholeProgramAndItsCursors) {
    firma5();
    ASSERT_TRUE(zeit.SwitchMandant(5));
    const QStringList s = stand();
    EXPECT_EQ(s[0], QStringLiteral("5"));
    EXPECT_EQ(s[1], program.path() + QStringLiteral("/Firma5/5"));
    EXPECT_EQ(s[2], s[1]);
    EXPECT_EQ(s[3], s[1]);
    EXPECT_EQ(s[4], QStringLiteral("1"));
    EXPECT_EQ(dm->Mandant.Farbe, 255);
    // The way back is tested too: client 1 must still be reachable after the folders have moved.
    ASSERT_TRUE(zeit.SwitchMandant(1));
    EXPECT_EQ(stand()[0], QStringLiteral("1"));
}

// Without "Umsatz" client 5 cannot be opened completely. Three messages follow, from the missing
// table through the failed opening to the failed switch, and the snapshot must then equal the one
// taken before.
TEST_F(ZeitModulTest, AFailedOpeningLeavesThePreviousClientWhole) {
    firma5(QStringLiteral("Umsatz"));
    const QStringList vorher = stand();
    dialogs.expectMatch(MessageKind::Information, QRegularExpression(QStringLiteral("Umsatz")))
        .expectMatch(MessageKind::Error,
                     QRegularExpression(QStringLiteral("Fehler beim Öffnen der Tabellen!$")))
        .expect(MessageKind::Error, QStringLiteral("Fehler beim Mandantenwechsel!"));
    EXPECT_FALSE(zeit.SwitchMandant(5));
    dialogs.verifyAllUsed();
    // The last message carries a time of 2000 ms. The blank at the start of its caption is part of
    // the comparison.
    EXPECT_EQ(dialogs.transcript().back().milliseconds, 2000);
    EXPECT_EQ(dialogs.transcript().back().caption, QStringLiteral(" Fehler"));
    EXPECT_EQ(stand(), vorher);
    EXPECT_TRUE(dm->TabellenOffen);
}

}  // namespace
}  // namespace vx::worktime
