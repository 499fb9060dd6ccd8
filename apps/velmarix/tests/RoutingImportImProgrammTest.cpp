// The carrier's routing delivery in the program: the main menu's item checks the files in the
// DPD folder under the runner, asks, and imports them under the runner.
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/ui/Form.h"
#include "shipping/dpd/RoutingImport.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>

namespace {

using vx::ui::DialogResult;
using vx::ui::MessageKind;

// Gives each test a logged-in client whose program folder already holds five matching DPD files,
// so the test itself mainly scripts the answers to message boxes.
class RoutingImportImProgrammTest : public vx::test::ClientFixture {
protected:
    RoutingImportImProgrammTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "VersandDPD=1\n"),
          clock(QDate(2026, 4, 1)) {
        vx::core::toolsGlobals().CurrentUserID = 1;
        // Built in the constructor body, after the base fixture has set up dm. It is held by
        // pointer so that the destructor can release it at a chosen moment, while dm still exists.
        client = std::make_unique<vx::app::ClientAssembly>(*dm);
        vx::test::registerProgramWindows();
        vx::core::BenutzerRechte().DarfBenutzerBearbeiten = true;
        QDir(dm->programDir()).mkpath(QStringLiteral("DPD"));
        // Puts the four header lines in front of a file's data rows. The version date written here
        // is the value the test reads back after the import. The explicit return type makes the
        // lambda hand back a finished QByteArray, not an expression that could still refer to its
        // temporaries.
        const auto head = [](const char* kind, const char* fields) -> QByteArray {
            return "#FILENAME: " + QByteArray(kind) +
                   "\n#VERSION: 20260301\n#EXPIRATION: 20260601\n#FIELDS: " + fields + "\n";
        };
        write("DEPOTS", head("DEPOTS", "GeoPostDepotNumber|") + "0168\n");
        write("COUNTRY", head("COUNTRY", "ISONumCountryCode|ISOAlpha2CountryCode|") + "276|DE\n");
        // One data row: country DE, postcodes from 10000, depot 0100. The count of 1 in the log
        // line checked at the end of the test comes from this row, so adding a route here changes
        // that text.
        write("ROUTES",
              head("ROUTES", "DestinationCountry|BeginPostCode|DDepot|") + "DE|10000|0100\n");
        write("SERVICE", head("SERVICE", "ServiceCode|") + "101\n");
        write("SERVICEINFO.DE", head("SERVICEINFO.DE", "A|B|") + "101|Paket\n");
        // Stands in for the user at the progress window. Processing events after show() lets the
        // window's work run; OK is clicked only if it has become visible, and the result is read
        // last so that it reflects that click.
        windows.onModal(QStringLiteral("TDlgProgress"), [](vx::ui::Form& f) {
            f.show();
            QCoreApplication::processEvents();
            if (auto* ok = f.findChild<QPushButton*>(QStringLiteral("ButtonOK"));
                ok && ok->isVisible())
                ok->click();
            f.hide();
            return f.modalResult();
        });
    }
    // The windows are ended while the client assembly still exists, and the client goes before the
    // base fixture takes down the data module.
    ~RoutingImportImProgrammTest() override {
        vx::test::endProgramWindows();
        client.reset();
    }
    // Writes one file into the DPD folder, replacing an earlier one of that name. If it can't be
    // opened, the assertion leaves only this function: the test is marked as failed, but the
    // constructor carries on. The QFile flushes and closes when it goes out of scope.
    void write(const char* kind, const QByteArray& bytes) {
        QFile f(QDir(dm->programDir()).filePath(QStringLiteral("DPD/") + QLatin1String(kind)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }

    // Initialised before the constructor body runs, so the client is built with the date already
    // held at 1 April 2026, between the files' version date and their expiration.
    vx::core::FixedClock clock;
    std::unique_ptr<vx::app::ClientAssembly> client;
    vx::test::ScriptedWindows windows;
};

TEST_F(RoutingImportImProgrammTest, TheMenuItemChecksAsksAndImports) {
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Prüfung erfolgreich abgeschlossen!\rSollen die "
                                  "DPD-Routingdaten nun importiert werden?"),
                   DialogResult::No);
    // The item reports success even when the question is answered with No, so the return value
    // says nothing about an import. That is why the stored version is looked at as well.
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("DPDImportRouting")));
    dialogs.verifyAllUsed();
    // An empty version shows that the check alone leaves no trace of the delivery.
    EXPECT_TRUE(vx::shipping::dpd::ReadDPDIni(dm->programDir()).version.isEmpty());

    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Prüfung erfolgreich abgeschlossen!\rSollen die "
                                  "DPD-Routingdaten nun importiert werden?"),
                   DialogResult::Yes);
    ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("DPDImportRouting")));
    dialogs.verifyAllUsed();
    // The version comes straight from the header line of the files written by the fixture.
    EXPECT_EQ(vx::shipping::dpd::ReadDPDIni(dm->programDir()).version, QStringLiteral("20260301"));
    // The log lines are joined into one text, so the search does not depend on how many lines the
    // run writes or where this one stands.
    EXPECT_TRUE(vx::batch::runner()
                    .logLines()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("Routes: 1 Datensätze importiert.")));
}

}  // namespace
