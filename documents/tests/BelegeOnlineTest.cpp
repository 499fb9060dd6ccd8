/*
 * Runs the marking of one address's documents for online export against real tables, with scripted
 * dialogs. BelegeOnlineMarkieren gets the data module, an address and a callback that supplies the
 * starting year; it asks for confirmation, walks the documents and reports three counts. Progress
 * is kept in StatusExport of each document, which is why a second run sees what the first one did.
 * Expected dialogs must be queued before the call that shows them.
 */
#include "documents/BelegeOnline.h"

#include "core/settings/TDatenModulIni.h"
#include "documents/tests/BelegFixture.h"

namespace {

using vx::documents::BelegeOnlineMarkieren;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class BelegeOnlineTest : public vx::test::BelegFixture {
protected:
    // The running number gives the invoices the IDs 1 to 4 in the order of the list, and the tests
    // locate them by these numbers.
    BelegeOnlineTest() {
        // Address 1000: invoices of 2024, 2025 (one of them exported) and one of address 1001,
        // written past the rules, which would renumber them by their dates.
        for (const auto& [adresse, datum, status] :
             {std::tuple{1000, QDate(2024, 6, 1), 0}, std::tuple{1000, QDate(2025, 2, 1), 0},
              std::tuple{1000, QDate(2025, 3, 1), 1200}, std::tuple{1001, QDate(2025, 3, 1), 0}}) {
            vx::test::addPlain(belege(), {{"GruppeID", 4},
                                          {"ID", ++nr},
                                          {"ArtID", 4},
                                          {"AdresseID", adresse},
                                          {"Belegdatum", datum},
                                          {"StatusExport", status}});
        }
    }
    // The year is handed over as a callback that answers at once, in place of a prompt. An empty
    // result means that the marking stopped before it counted anything.
    std::optional<vx::documents::OnlineMarkierung> markieren(int jahr) {
        return BelegeOnlineMarkieren(*dm, 1000, [jahr] { return std::optional<int>(jahr); });
    }
};

TEST_F(BelegeOnlineTest, MarkingTwiceCountsTheSecondTimesDocumentsAsAlreadyMarked) {
    // Group 4 has to be switched on for export, otherwise the call ends with an error box, as the
    // next test shows.
    ini->Belege.ExportOnline[4] = true;
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Alle Belege der Adresse 1000 ab 2025 für den Export markieren?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("1 Belege markiert,\r0 Belege bereits "
                                  "markiert,\r1 Belege bereits exportiert."));
    // Of the address's three invoices the one of 2024 is too early, number 2 goes from 0 to
    // marked, and number 3 with 1200 counts as exported.
    auto n = markieren(2025);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->markiert, 1);
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Alle Belege der Adresse 1000 ab 2025 für den Export markieren?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("0 Belege markiert,\r1 Belege bereits "
                                  "markiert,\r1 Belege bereits exportiert."));
    // Nothing was reset in between, so invoice 2 now carries the mark and moves from the first
    // count to the second.
    n = markieren(2025);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->bereitsMarkiert, 1);
    dialogs.verifyAllUsed();
    // The 2024 invoice and the other address's stay unmarked.
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, 1}));
    EXPECT_EQ(f("StatusExport").asInteger(), 0);
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, 4}));
    EXPECT_EQ(f("StatusExport").asInteger(), 0);
    // The one invoice that was marked; f reads the row that locate has just made current.
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, 2}));
    EXPECT_EQ(f("StatusExport").asInteger(), 550);
}

TEST_F(BelegeOnlineTest, NoExportGroupAnEarlyYearOrNoStopsBeforeTheWalk) {
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Keine Beleggruppe für den Online-Export definiert!"));
    // With no group enabled the call gives up before the confirmation, so just the error box is
    // queued.
    EXPECT_FALSE(markieren(2025));
    ini->Belege.ExportOnline[4] = true;
    // The year 1900 is turned down without a dialog being queued for it.
    EXPECT_FALSE(markieren(1900));
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Alle Belege der Adresse 1000 ab 2024 für den Export markieren?"),
                   DialogResult::No);
    EXPECT_FALSE(markieren(2024));
    dialogs.verifyAllUsed();
    // Invoice 1 dates from 2024 and would have been in range of the last call, so its untouched
    // status proves that answering No changes nothing.
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, 1}));
    EXPECT_EQ(f("StatusExport").asInteger(), 0);
}

}  // namespace
