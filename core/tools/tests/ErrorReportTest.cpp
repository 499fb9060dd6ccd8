#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/JobLog.h"
#include "core/tools/ToolsGlobals.h"
#include "core/tools/tests/QtPrinters.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <cerrno>

using namespace vx::core;
using vx::test::fileBytes;
using vx::test::ScriptedDialogs;
using vx::ui::MessageKind;

namespace {

class ErrorReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        toolsGlobals() = ToolsGlobals{};
        toolsGlobals().WindowsUser = "kasse1";
        reportDir = folder.filePath("Report");
        QDir().mkpath(reportDir);
    }
    void TearDown() override { toolsGlobals() = ToolsGlobals{}; }
    QString logOf(const QDate& day) const {
        return QDir(reportDir).filePath(errorLogFileName(day));
    }

    vx::test::TempProgramFolder folder;
    ScriptedDialogs dialogs;
    FixedClock clock{QDateTime(QDate(2024, 3, 14), QTime(10, 22, 33, 123))};
    QString reportDir;
};

TEST_F(ErrorReportTest, BeforeTheReportFolderIsSetOnlyTheNoticeIsShownAndNothingWritten) {
    dialogs.expect(MessageKind::Error, "Fehlerreport nicht initialisiert!\nKalkBelegSumme\nBeleg");
    ReportError("KalkBelegSumme", "Beleg", "Division durch Null");
    ReportError("KalkBelegSumme", "Beleg", "silent", true);  // shows nothing at all
    EXPECT_TRUE(QDir(reportDir).isEmpty());
    EXPECT_TRUE(QDir(folder.path()).entryList({"Errors*"}, QDir::Files).isEmpty());
}

TEST_F(ErrorReportTest, LogLineLayout) {
    struct Case {
        bool silent;
        int user, client;
        const char* routine;
        const char* context;
        const char* message;
        const char* line;
    };
    const Case cases[] = {
        {false, 3, 1, "KalkBelegSumme", "Beleg", "Division durch Null",
         "14.03.2024 10:22:33 kasse1 KalkBelegSumme (Beleg):(3) M1 Division durch Null"},
        {false, 0, 0, "KalkBelegSumme", "Beleg", "Division durch Null",
         "14.03.2024 10:22:33 kasse1 KalkBelegSumme (Beleg):Division durch Null"},
        {false, 0, 7, "X", "", "m", "14.03.2024 10:22:33 kasse1 X:M7 m"},
        {false, 12, 0, "", "Form", "m", "14.03.2024 10:22:33 kasse1 (Form):(12) m"},
        {true, 0, 0, "", "", "a\r\nb", "SE 14.03.2024 10:22:33 kasse1:a|b"},
    };
    for (const Case& c : cases) {
        toolsGlobals().CurrentUserID = c.user;
        toolsGlobals().CurrentMandantID = c.client;
        EXPECT_EQ(errorLogLine(c.routine, c.context, c.message, c.silent, Clock::now()), c.line);
    }
}

TEST_F(ErrorReportTest, LineBreaksOfTheMessageEachBecomeOneBar) {
    const std::pair<const char*, const char*> cases[] = {
        {"a|b", "a|b"},     {"a\r\nb", "a|b"},
        {"a\nb", "a|b"},    {"a\rb", "a|b"},
        {"a\r", "a"},       {"a\r\n", "a|"},
        {"a\n\nb", "a||b"}, {"\r\n\r\n", "||"},
        {"plain", "plain"}, {"x\r\n\nforged", "x||forged"},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(errorLogMessage(in), out) << in;
    // Other line ends a log reader may break at become blanks.
    const std::pair<QString, QString> others[] = {
        {QString("a") + QChar(0x2028) + "b", "a b"},
        {QString("a") + QChar(0x2029) + "b", "a b"},
        {QString("a") + QChar(0x85) + "b", "a b"},
        {"ab", "a b"},
        {"ab", "a b"},
    };
    for (const auto& [in, out] : others)
        EXPECT_EQ(errorLogMessage(in), out) << in.toStdString();
}

TEST_F(ErrorReportTest, EveryPartOfTheLogLineStaysOnOneLine) {
    toolsGlobals().WindowsUser = "k\r1";
    EXPECT_EQ(errorLogLine("A\r\nB", "Kontext\nforged", "m", false, Clock::now(),
                           "SELECT 1\r\nFROM x: disk full"),
              "14.03.2024 10:22:33 k|1 A|B (Kontext|forged):m|SELECT 1|FROM x: disk full");
}

TEST_F(ErrorReportTest, TheDetailGoesToTheLogOnly) {
    toolsGlobals().ReportDir = reportDir;
    dialogs.expect(MessageKind::Error, "Tabelle 'Adressen': Der Datenträger ist voll.");
    ReportError("Speichern", "", "Tabelle 'Adressen': Der Datenträger ist voll.", false,
                "INSERT INTO \"Adressen\" VALUES (?): database or disk is full");
    EXPECT_EQ(QString::fromUtf8(fileBytes(logOf(Clock::today()))),
              "14.03.2024 10:22:33 kasse1 Speichern:Tabelle 'Adressen': Der Datenträger ist "
              "voll.|INSERT INTO \"Adressen\" VALUES (?): database or disk is full\r\n");
}

TEST_F(ErrorReportTest, ReportAppendsUtf8LinesWithCrLfAndShowsTheMessageBroken) {
    toolsGlobals().ReportDir = reportDir;
    toolsGlobals().CurrentUserID = 3;
    toolsGlobals().CurrentMandantID = 1;
    dialogs.expect(MessageKind::Error, ": Schwerer Fehler beim Löschen!\nKeine MasterSource")
        .expect(MessageKind::Error, "Zeile1\nZeile2");
    ReportError("DeleteSubDataSet", "", ": Schwerer Fehler beim Löschen!|Keine MasterSource");
    ReportError("Größe", "Übersicht", "Zeile1\r\nZeile2");
    ReportError("Still", "", "a\nb", true);
    EXPECT_EQ(toolsGlobals().LastIOResult, 0);
    EXPECT_EQ(QString::fromUtf8(fileBytes(logOf(Clock::today()))),
              "14.03.2024 10:22:33 kasse1 DeleteSubDataSet:(3) M1 : Schwerer Fehler beim "
              "Löschen!|Keine MasterSource\r\n"
              "14.03.2024 10:22:33 kasse1 Größe (Übersicht):(3) M1 Zeile1|Zeile2\r\n"
              "SE 14.03.2024 10:22:33 kasse1 Still:(3) M1 a|b\r\n");
}

TEST_F(ErrorReportTest, OneFilePerMonthWithoutLeadingZeros) {
    EXPECT_EQ(errorLogFileName(QDate(2024, 3, 1)), "Errors20243.log");
    EXPECT_EQ(errorLogFileName(QDate(2024, 11, 30)), "Errors202411.log");
    EXPECT_EQ(errorLogFileName(QDate(2025, 1, 31)), "Errors20251.log");
    EXPECT_EQ(errorLogFileName(QDate(2025, 12, 1)), "Errors202512.log");

    toolsGlobals().ReportDir = reportDir;
    clock.set(QDateTime(QDate(2025, 1, 31), QTime(23, 59, 59)));
    ReportError("A", "", "januar", true);
    clock.set(QDateTime(QDate(2025, 2, 1), QTime(0, 0, 0)));
    ReportError("B", "", "februar", true);
    EXPECT_TRUE(fileBytes(QDir(reportDir).filePath("Errors20251.log")).contains("januar"));
    EXPECT_FALSE(fileBytes(QDir(reportDir).filePath("Errors20251.log")).contains("februar"));
    EXPECT_TRUE(fileBytes(QDir(reportDir).filePath("Errors20252.log")).contains("februar"));
}

TEST_F(ErrorReportTest, UnwritableLogIsReportedInASecondBoxUnlessSilent) {
    toolsGlobals().ReportDir = folder.filePath("fehlt");
    dialogs.expect(MessageKind::Error, "Meldung")
        .expect(MessageKind::Error, QString("ReportError: %1!").arg(ENOENT));
    ReportError("R", "", "Meldung");
    EXPECT_EQ(toolsGlobals().LastIOResult, ENOENT);
    ReportError("R", "", "Meldung", true);  // nothing shown
    EXPECT_EQ(toolsGlobals().LastIOResult, ENOENT);
}

TEST_F(ErrorReportTest, MessageOnErrorReportsOnlyFailures) {
    toolsGlobals().ReportDir = reportDir;
    EXPECT_TRUE(MessageOnError(true, "nie"));
    dialogs.expect(MessageKind::Error, "kaputt");
    EXPECT_FALSE(MessageOnError(false, "kaputt"));
    EXPECT_EQ(fileBytes(logOf(Clock::today())),
              "14.03.2024 10:22:33 kasse1 MessageOnError:kaputt\r\n");
}

TEST_F(ErrorReportTest, ErrorNumberIsOneHundredAboveThePlaceAndBreaksTheLine) {
    EXPECT_EQ(ErrorNumberText(83), "\rFehler E183");
    EXPECT_EQ(ErrorNumberText(0), "\rFehler E100");
    EXPECT_EQ(errorLogMessage("Division durch Null" + ErrorNumberText(83)),
              "Division durch Null|Fehler E183");
}

TEST_F(ErrorReportTest, UniqueStampLeavesTheMillisecondsUnpadded) {
    struct Case {
        int user;
        QTime time;
        const char* stamp;
    };
    const Case cases[] = {
        {3, QTime(10, 22, 33, 123), "320240314102233123"},
        {3, QTime(10, 22, 33, 7), "3202403141022337"},
        {0, QTime(1, 2, 3, 0), "0202403140102030"},
        {15, QTime(23, 59, 59, 999), "1520240314235959999"},
    };
    for (const Case& c : cases) {
        toolsGlobals().CurrentUserID = c.user;
        clock.set(QDateTime(QDate(2024, 3, 14), c.time));
        EXPECT_EQ(UniqueStampText(), c.stamp);
    }
}

TEST_F(ErrorReportTest, JobLogsNeverOverwriteAnOlderLog) {
    const QString dir = folder.path();
    JobLog first;
    ASSERT_TRUE(openUniqueLog(first, dir, "Export", "3 - Müller, Hans"));
    first.writeLine("erste Zeile");
    first.close();
    clock.set(QDateTime(QDate(2024, 3, 15), QTime(8, 0, 1)));
    JobLog second, third;
    ASSERT_TRUE(openUniqueLog(second, dir, "Export", "3"));
    ASSERT_TRUE(openUniqueLog(third, dir, "Export", "3"));
    EXPECT_EQ(first.fileName(), QDir(dir).filePath("Export.txt"));
    EXPECT_EQ(second.fileName(), QDir(dir).filePath("Export-2.txt"));
    EXPECT_EQ(third.fileName(), QDir(dir).filePath("Export-3.txt"));
    second.close();
    third.close();
    EXPECT_EQ(fileBytes(QDir(dir).filePath("Export.txt")),
              "14.03.2024  10:22:33\r\nBenutzer 3 - Müller, Hans\r\n\r\nerste Zeile\r\n");
    EXPECT_EQ(fileBytes(QDir(dir).filePath("Export-2.txt")),
              "15.03.2024  08:00:01\r\nBenutzer 3\r\n\r\n");
}

TEST_F(ErrorReportTest, JobLogFailuresAreReportedAndReturnFalse) {
    toolsGlobals().ReportDir = reportDir;
    JobLog log;
    dialogs.expect(MessageKind::Error, QString("Export\nIO-Error %1").arg(ENOENT));
    EXPECT_FALSE(openUniqueLog(log, folder.filePath("fehlt"), "Export", "3"));
    EXPECT_FALSE(log.isOpen());
    for (const char* name : {"../Export", "a/b", "..", ".versteckt", ""}) {
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("IO-Error"));
        EXPECT_FALSE(openUniqueLog(log, folder.path(), name, "3")) << name;
    }
    EXPECT_FALSE(QFile::exists(folder.filePath("../Export.txt")));
    EXPECT_TRUE(fileBytes(logOf(Clock::today())).contains("Velmarix (UniqueFile):Export|IO-Error"));
}

}  // namespace
