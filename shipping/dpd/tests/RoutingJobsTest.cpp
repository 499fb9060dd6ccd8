/*
 * Runs the routing check and the routing import as batch jobs over files laid into the program's
 * DPD folder. The fixture writes a good delivery, a test overwrites parts of it, and `run`
 * executes one job and returns its result, while the log tells why it ended so. A finished import
 * stores the delivery's version in DPD.ini, and the check then refuses the same version. A refused
 * import leaves both the tables and that stored version alone.
 */
#include "shipping/dpd/RoutingJobs.h"

#include "core/datamodule/OptionalModules.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerHooks.h"
#include "core/tools/Clock.h"
#include "platform/db/Table.h"
#include "shipping/dpd/RoutingImport.h"
#include "shipping/dpd/TDatenModulDPD.h"
#include "testsupport/client/ClientFixture.h"

#include <QDir>
#include <QFile>

namespace vx::shipping::dpd::test {
namespace {

// A delivery in the program's DPD folder, run through the program's two jobs.
class RoutingJobsTest : public vx::test::ClientFixture {
protected:
    RoutingJobsTest()
        : ClientFixture(vx::test::ClientStage::LoggedIn, "VersandDPD=1\n"),
          clock(QDate(2026, 4, 1)),
          runner(registry, hooks) {
        // Whatever employee number the runner asks about is accepted, so a job's result depends on
        // the routing files and not on employee data.
        hooks.employeeExists = [](int) { return true; };
        // The jobs get a function that returns the data module, not the module itself, so it is
        // fetched when they call it.
        EXPECT_TRUE(RegisterRoutingJobs(registry, [this] { return dm.get(); }));
        QDir(dm->programDir()).mkpath(QStringLiteral("DPD"));
        deliver("20260301", "20260601");
    }
    // A failed ASSERT leaves only this helper; the test that called it goes on, with the failure
    // recorded.
    void write(const char* kind, const QByteArray& bytes) {
        QFile f(QDir(dm->programDir()).filePath(QStringLiteral("DPD/") + QLatin1String(kind)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    void deliver(const QByteArray& version, const QByteArray& expiry) {
        const auto head = [&](const char* kind, const char* fields) -> QByteArray {
            return "#FILENAME: " + QByteArray(kind) + "\n#VERSION: " + version +
                   "\n#EXPIRATION: " + expiry + "\n#FIELDS: " + fields + "\n";
        };
        write("DEPOTS", head("DEPOTS", "GeoPostDepotNumber|GroupID|") + "0168|0001\n");
        write("COUNTRY", head("COUNTRY", "ISONumCountryCode|ISOAlpha2CountryCode|") + "276|DE\n");
        write("ROUTES", head("ROUTES", "DestinationCountry|BeginPostCode|EndPostCode|DDepot|") +
                            "DE|10000|19999|0100\nDE|20000||0201\n");
        write("SERVICE", head("SERVICE", "ServiceCode|ServiceText|") + "101|Normal\n");
        write("SERVICEINFO.DE", head("SERVICEINFO.DE", "Code|Text|") + "101|Paket\n");
    }
    bool run(int code) {
        EXPECT_TRUE(runner.SetAktion(qint16(code)));
        runner.Execute();
        return runner.state().JobOk;
    }
    QString log() const { return runner.logLines().join(QLatin1Char('\n')); }

    // The runner is constructed from the registry and the hooks, so it must stay declared after
    // them.
    core::FixedClock clock;
    batch::ActionRegistry registry;
    batch::RunnerHooks hooks;
    batch::BatchRunner runner;
};

TEST_F(RoutingJobsTest, CheckThenImport) {
    EXPECT_TRUE(run(kRoutingCheckJob)) << qPrintable(log());
    // The header's 20260301 and 20260601 appear in the log as German dates.
    EXPECT_TRUE(
        log().contains(QStringLiteral("ROUTES:  gültig ab 01.03.2026, Ablaufdatum 01.06.2026")));
    EXPECT_TRUE(log().contains(QStringLiteral("Prüfung erfolgreich abgeschlossen.")));

    EXPECT_TRUE(run(kRoutingImportJob)) << qPrintable(log());
    EXPECT_TRUE(log().contains(QStringLiteral("Routes: 2 Datensätze importiert.")));
    EXPECT_TRUE(
        log().contains(QStringLiteral("Service: 1 Datensätze importiert, 1 Texte ergänzt.")));
    EXPECT_TRUE(log().contains(QStringLiteral("Import abgeschlossen.")));
    // Stored by the import; the check below is refused because of it.
    EXPECT_EQ(ReadDPDIni(dm->programDir()).version, QStringLiteral("20260301"));

    // The same delivery again was read already.
    EXPECT_FALSE(run(kRoutingCheckJob));
    EXPECT_TRUE(log().contains(QStringLiteral("Die vorliegenden Daten wurde bereits eingelesen!")));
}

TEST_F(RoutingJobsTest, RefusedDeliveriesChangeNothing) {
    // Files of differing validity are refused by the check.
    write("SERVICE",
          "#FILENAME: SERVICE\n#VERSION: 20260302\n#EXPIRATION: 20260601\n"
          "#FIELDS: ServiceCode|\n101\n");
    // SERVICE now begins on 20260302, the other four files on 20260301.
    EXPECT_FALSE(run(kRoutingCheckJob));
    EXPECT_TRUE(log().contains(
        QStringLiteral("Die vorliegenden Dateien haben keinen einheitlichen Gültigkeitsbereich!")));

    // A delivery in place, then one whose routes are cut off: the old tables and DPD.ini stay.
    deliver("20260301", "20260601");
    ASSERT_TRUE(run(kRoutingImportJob)) << qPrintable(log());
    // All five files agree on the new version, so the only thing left to refuse is the ROUTES file
    // written next.
    deliver("20260401", "20260701");
    write("ROUTES",
          "#FILENAME: ROUTES\n#VERSION: 20260401\n#EXPIRATION: 20260701\n"
          "#FIELDS: DestinationCountry|BeginPostCode|DDepot|\nDE|30000|0300\nDE|4");
    EXPECT_FALSE(run(kRoutingImportJob));
    // The line error takes two lines of the log.
    EXPECT_TRUE(log().contains(QStringLiteral("Fehler in Zeile: 6\nDatei unvollständig!")));
    EXPECT_TRUE(log().contains(QStringLiteral("Fehler beim Import von ROUTES!")));
    EXPECT_EQ(ReadDPDIni(dm->programDir()).version, QStringLiteral("20260301"));
    core::OptionalModules modules(*dm);
    TDatenModulDPD* dpd = CheckDMDPD(modules);
    ASSERT_TRUE(dpd);
    // The two routes of the first delivery; the cut file would have left one.
    EXPECT_EQ(dpd->TRoutes.recordCount(), 2);
}

TEST_F(RoutingJobsTest, TheRoutingImportFolderIsMadeByTheCheckAndHoldsTheImportedRoutes) {
    const QString made = QDir(dm->programDir()).filePath(QStringLiteral("Routen/neu"));
    // "Datei" is created below as a plain file, so no folder can be made beneath it.
    const QString blocked = QDir(dm->programDir()).filePath(QStringLiteral("Datei/neu"));
    QFile file(QDir(dm->programDir()).filePath(QStringLiteral("Datei")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const struct Case {
        QString folder;
        bool ok;
    } cases[] = {{made, true}, {blocked, false}};
    // The good folder comes first and is the only one imported: after it DPD.ini holds the
    // version, and a further check of the same delivery would be refused as already read.
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.folder));
        // Set after the jobs were registered, so the folder has to be looked up when a job runs.
        setSystemSwitches("VersandDPD=1\n[Belege]\nDPDImport=" + c.folder.toUtf8() + "\n");
        EXPECT_EQ(run(kRoutingCheckJob), c.ok) << qPrintable(log());
        EXPECT_EQ(log().contains(QStringLiteral("Das Import-Verzeichnis \"") + c.folder +
                                 QStringLiteral("\" existiert nicht und kann auch nicht "
                                                "erstellt werden!")),
                  !c.ok);
        // The check itself creates the missing folder, both levels of it.
        EXPECT_EQ(QDir(c.folder).exists(), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(log().contains(QStringLiteral(
                "Prüfung negativ. Die vorliegenden Dateien können nicht importiert werden!")));
            continue;
        }
        ASSERT_TRUE(run(kRoutingImportJob)) << qPrintable(log());
        // The module is opened only now, after the import, so its route table is opened in the
        // folder just set.
        core::OptionalModules modules(*dm);
        TDatenModulDPD* dpd = CheckDMDPD(modules);
        ASSERT_TRUE(dpd);
        EXPECT_EQ(dpd->TRoutes.folder(), c.folder);
        EXPECT_EQ(dpd->TRoutes.recordCount(), 2);
    }
}

}  // namespace
}  // namespace vx::shipping::dpd::test
