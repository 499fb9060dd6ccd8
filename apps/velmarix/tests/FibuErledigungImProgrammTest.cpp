// "&Wartung" > "Fibu-Erledigung bis Jahr" in the program: after the two questions and the year
// the runner's job hands last year's booked invoices to accounting with their positions; a
// later invoice and an unbooked one stay as they are.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/InvoiceStatusLines.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "apps/velmarix/tests/ScriptedRuns.h"
#include "batch/forms/TDlgJahrMonat.h"
#include "batch/jobs/CoreJobs.h"
#include "core/datamodule/BookingLock.h"
#include "core/datamodule/TDatenModul.h"
#include "documents/BelegTexte.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/SpinEditPlus.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QCoreApplication>
#include <QPushButton>
#include <QTest>

namespace {

using vx::test::addPlain;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Runs the maintenance item that marks a year's booked invoices as handed to accounting, and
// compares the invoices' status lines before and after. The constructor installs the runner's
// hooks and the period dialog, seeds three invoices with one position each, and scripts the
// windows to choose 2023 and let the job finish. The test itself therefore has to script only the
// two questions, before it runs the item. The destructor withdraws the period dialog again.
class FibuErledigungImProgrammTest : public vx::test::ClientFixture {
protected:
    FibuErledigungImProgrammTest() : client(*dm) {
        // The runner and the year choice as the program's assembly installs them.
        vx::batch::installRunnerHooks(*dm);
        vx::test::registerProgramWindows();
        vx::batch::installPeriodDialog(perioden);
        // The dates meet at the end of the year: 1 (31.12.2023, status 8) is the only one that has
        // to change. 2 lies within 2023 but has status 2, and 3 has status 8 but is dated one day
        // later, 1.1.2024.
        for (const auto& [id, datum, status] :
             {std::tuple{1, QDate(2023, 12, 31), 8}, std::tuple{2, QDate(2023, 11, 2), 2},
              std::tuple{3, QDate(2024, 1, 1), 8}}) {
            addPlain(*dm->TBelege, {{"GruppeID", 4},
                                    {"ID", id},
                                    {"Typ", 1},
                                    {"ArtID", 4},
                                    {"AdresseID", 1001},
                                    {"Belegdatum", datum},
                                    {"Status", status}});
            addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                             {"BelegID", id},
                                             {"ID", 1},
                                             {"ID2", 0},
                                             {"BelegStatus", status}});
        }
        vx::test::chooseYear(windows, 2023);
        vx::test::runJobsToTheirEnd(windows);
    }
    // This body runs before the members are destroyed, so the period dialog installed with
    // perioden is withdrawn while perioden still exists.
    ~FibuErledigungImProgrammTest() override {
        vx::test::endProgramWindows();
        vx::ui::setPeriodDialog(nullptr);
    }

    // The status of each invoice and of its position.
    QStringList stand() {
        return vx::test::invoiceStatusLines(*dm, [](vx::db::Field& status) {
            return vx::documents::AktivStatusText(4, status.asInteger());
        });
    }

    vx::app::ClientAssembly client;
    vx::batch::PeriodFields perioden;
    vx::test::ScriptedWindows windows;
};

TEST_F(FibuErledigungImProgrammTest, TheMaintenanceItemHandsLastYearsBookedInvoicesToAccounting) {
    const QStringList vorher = stand();
    // Answering No to both questions does not stop the job: the year dialog still opens and
    // invoice 1 changes.
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Diese Funktion setzt alle Belege")),
                        DialogResult::No);
    dialogs.expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                   DialogResult::No);
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("FibuErledigungbisJahr1")));
    dialogs.verifyAllUsed();
    ASSERT_FALSE(windows.shown().isEmpty());
    EXPECT_EQ(windows.shown().first(), QStringLiteral("TDlgJahrMonat"));
    QStringList erwartet = vorher;
    // Invoice 1 stands at index 0. Replacing just this line in the earlier state also checks that
    // 2 and 3 kept their status.
    erwartet[0] = QStringLiteral("1 Fibu 17");
    EXPECT_EQ(stand(), erwartet) << qPrintable(stand().join(u'\n'));
    EXPECT_FALSE(dm->bookingLock().held());
}

}  // namespace
