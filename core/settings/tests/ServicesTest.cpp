/*
 * Checks the helpers around the settings: folder and text functions, the texts and codes for files
 * that fail to open, the monthly activity log and the marking of shop articles for update. The
 * first tests call plain functions and compare results. The log and shop tests work on global run
 * values, so they use the RunValues fixture, which saves these, sets defaults and puts them back
 * afterwards. Time and article tables are replaced by a fixed clock and a recording fake, which
 * makes file names and the order of calls predictable.
 */
#include "core/settings/ActivityLog.h"
#include "core/settings/ArtikelShopUpdate.h"
#include "core/settings/SettingsHelpers.h"
#include "core/settings/ShellExecuteError.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <stdexcept>

using vx::test::fileBytes;
using vx::test::ScriptedDialogs;
using Kind = vx::ui::MessageKind;

namespace {

// A leading percent sign, with any separators after it, is replaced by the program folder,
// backslashes become slashes and a closing slash is added. Texts of up to two characters get none,
// so that "D:" stays a drive and an empty value stays empty: "ab" is kept, "abc" becomes "abc/".
TEST(SettingsHelpers, FolderValues) {
    const QString dir = "/opt/vx/";
    const std::pair<const char*, const char*> expand[] = {
        {"", ""},
        {"%Bilder", "/opt/vx/Bilder/"},
        {"%\\Bilder", "/opt/vx/Bilder/"},
        {"%\\\\Bilder\\Neu", "/opt/vx/Bilder/Neu/"},
        {"%/Bilder/", "/opt/vx/Bilder/"},
        {"%", "/opt/vx/"},
        {"C:\\Daten", "C:/Daten/"},
        {"/srv/x/", "/srv/x/"},
        {"D:", "D:"},
        {"ab", "ab"},
        {"abc", "abc/"},
    };
    for (const auto& [in, out] : expand) {
        QString folder = QString::fromUtf8(in);
        vx::core::ExpandProgramPath(folder, dir);
        EXPECT_EQ(folder, QString::fromUtf8(out)) << in;
    }
    // This helper only adds the separator; the percent sign stays, so it cannot stand in for
    // ExpandProgramPath.
    QString plain = "%Bilder";
    vx::core::IncludeTrailingSeparator(plain);
    EXPECT_EQ(plain, "%Bilder/");

    // While this object lives, ProgramDir() returns its folder, and the call without a second
    // argument expands against it.
    vx::test::TempProgramFolder folder;
    EXPECT_EQ(vx::core::ProgramDir(), folder.path() + "/");
    QString below = "%Report";
    vx::core::ExpandProgramPath(below);
    EXPECT_EQ(below, folder.path() + "/Report/");
}

TEST(SettingsHelpers, TextHelpers) {
    // The comma appears only between two texts that are both filled, so a list can be built from
    // empty without a check for the first item.
    const std::tuple<const char*, const char*, const char*> lists[] = {
        {"", "a", "a"}, {"a", "b", "a, b"}, {"a", "", "a"}, {"", "", ""}};
    for (const auto& [list, item, expected] : lists) {
        QString text = list;
        vx::core::AppendWithComma(text, item);
        EXPECT_EQ(text, expected);
    }
    // Case is ignored for umlauts too, which a comparison limited to ASCII would miss.
    EXPECT_TRUE(vx::core::StartsWithText(QString::fromUtf8("Grünfeld"), QString::fromUtf8("GRÜN")));
    EXPECT_FALSE(vx::core::StartsWithText("abc", "abd"));
    EXPECT_FALSE(vx::core::StartsWithText("ab", "abc"));
    // Cuts from the last occurrence onwards. If the character does not occur, the result is empty
    // and not the unchanged text: "abc" cut at a dot gives "".
    const std::tuple<const char*, char, const char*> cuts[] = {
        {"a.b.c", '.', "a.b"}, {"abc", '.', ""}, {".x", '.', ""}, {"C:/a/b", '/', "C:/a"}};
    for (const auto& [in, c, expected] : cuts) {
        QString text = in;
        vx::core::CutAtLastChar(text, QLatin1Char(c));
        EXPECT_EQ(text, expected) << in;
    }
}

TEST(SettingsHelpers, DeleteFileWithPause) {
    vx::test::TempProgramFolder folder;
    const QString path = folder.writeFile("Alt.DB", "x");
    EXPECT_TRUE(vx::core::DeleteFileWithPause(path, false));
    EXPECT_FALSE(QFile::exists(path));
    // The file is already gone, and a missing file counts as a failure, not as deleted.
    EXPECT_FALSE(vx::core::DeleteFileWithPause(path, true));
}

// Codes from 32 upwards mean success and have no text. Below that, every code gets one: 4 and -1
// have no text of their own and share the general one with 0. Only the text for 31 uses the file
// extension.
TEST(ShellExecuteError, TextsByCode) {
    const std::pair<int, const char*> cases[] = {
        {0, "Unbekannter Fehler!"},
        {2, "Datei nicht gefunden!"},
        {3, "Verzeichnis nicht gefunden!"},
        {5, "Zugriff verweigert!"},
        {8, "There was not enough memory to complete the operation!"},
        {11, "Ungültiges EXE-Dateiformat!"},
        {26, "A sharing violation occurred!"},
        {27, "The filename association is incomplete or invalid!"},
        {28, "The DDE transaction could not be completed because the request timed out!"},
        {29, "The DDE transaction failed!"},
        {30,
         "The DDE transaction could not be completed because other DDE transactions were "
         "being processed!"},
        {31, "Mit der Dateiendung \".xyz\" ist keine Anwendung verknüpft!"},
        {4, "Unbekannter Fehler!"},
        {-1, "Unbekannter Fehler!"},
    };
    for (const auto& [code, text] : cases)
        EXPECT_EQ(vx::core::shellExecuteErrorText(code, ".xyz"), QString::fromUtf8(text)) << code;
    EXPECT_FALSE(vx::core::shellExecuteErrorText(32, "").has_value());
    EXPECT_FALSE(vx::core::shellExecuteErrorText(42, "").has_value());

    ScriptedDialogs dialogs;
    dialogs.expect(Kind::Error, "Datei nicht gefunden!");
    vx::core::ShowShellExecuteError(2, ".pdf");
    // 33 is a success, so no dialog may open; the single queued message belongs to code 2.
    vx::core::ShowShellExecuteError(33, ".pdf");
}

// The flag tells whether opening worked. After a failure the code is worked out from the disk: 31
// if the file exists, 2 if only its folder does, 3 if the folder is missing as well. These are
// codes that shellExecuteErrorText can turn into text.
TEST(ShellExecuteError, CodesOfAFailedOpening) {
    vx::test::TempProgramFolder folder;
    const QString existing = folder.writeFile("Brief.xyz", "x");
    EXPECT_GE(vx::core::shellOpenResultCode(existing, true), 32);
    EXPECT_EQ(vx::core::shellOpenResultCode(existing, false), 31);
    EXPECT_EQ(vx::core::shellOpenResultCode(folder.filePath("fehlt.pdf"), false), 2);
    EXPECT_EQ(vx::core::shellOpenResultCode(folder.filePath("fehlt/fehlt.pdf"), false), 3);
}

// Keeps the tool unit's run values of one test apart from the others.
class RunValues : public ::testing::Test {
protected:
    // The copy is taken before the defaults are set, so it holds the state the test found.
    RunValues() : saved_(vx::core::toolsGlobals()) { vx::core::InitSettingDefaults(); }
    // Runs before the members are destroyed, so the temporary folder still exists while the
    // globals, including a ReportDir pointing into it, are put back.
    ~RunValues() override {
        vx::core::toolsGlobals() = saved_;
        vx::core::InitSettingDefaults();
    }
    vx::test::TempProgramFolder folder;
    ScriptedDialogs dialogs;

private:
    vx::core::ToolsGlobals saved_;
};

using ActivityLog = RunValues;

TEST_F(ActivityLog, OneLinePerEntryInTheEmployeesMonthlyFile) {
    // The name is employee number, year and month joined without padding: 3, 2024 and 2 give
    // 320242. The day plays no part, so a whole month shares one file.
    EXPECT_EQ(vx::core::activityLogFileName(3, QDate(2024, 2, 5)), "320242.log");
    EXPECT_EQ(vx::core::activityLogFileName(1, QDate(2024, 12, 1)), "1202412.log");

    const QString reportDir = folder.filePath("Report");
    // The folder has to be made first; the last step of this test shows that writing into a
    // missing one fails.
    QDir().mkpath(reportDir);
    vx::core::toolsGlobals().ReportDir = reportDir + "/";
    vx::core::toolsGlobals().CurrentUserID = 3;
    vx::core::FixedClock clock(QDateTime(QDate(2024, 2, 5), QTime(14, 3, 9)));
    const QString logFile = reportDir + "/320242.log";

    // Nothing without a settings module or while the log is off.
    vx::core::WriteActivityLog("Programm gestartet");
    // The module is not passed to anything: constructing it is enough for WriteActivityLog to find
    // it, and its ActivityLogOn then decides.
    TDatenModulIni module;
    vx::core::WriteActivityLog("Programm gestartet");
    EXPECT_FALSE(QFile::exists(logFile));

    module.ActivityLogOn = true;
    vx::core::WriteActivityLog("Programm gestartet");
    clock.set(QDateTime(QDate(2024, 2, 5), QTime(18, 0, 0)));
    // The line break inside the text is written as a bar, so one entry remains one line. The
    // second call also shows that entries are appended.
    vx::core::WriteActivityLog("Zeile 1\r\nZeile 2");
    EXPECT_EQ(fileBytes(logFile),
              "05.02.2024 14:03:09 Programm gestartet\r\n05.02.2024 18:00:00 Zeile 1|Zeile 2\r\n");
    EXPECT_EQ(vx::core::toolsGlobals().LastIOResult, 0);

    // A folder that cannot be written to shows nothing and keeps the failure.
    vx::core::toolsGlobals().ReportDir = folder.filePath("fehlt") + "/";
    vx::core::WriteActivityLog("Programm beendet");
    EXPECT_NE(vx::core::toolsGlobals().LastIOResult, 0);
}

// Article tables of one test: one article with the given shop values.
class FakeArtikel : public vx::core::ArtikelShopTables {
public:
    // std::nullopt plays an unknown article. In the state, the first number tells whether the
    // article is in the shop and the second is its present status.
    std::optional<ShopState> article;
    bool failOnPost = false;
    QStringList calls;

    std::optional<ShopState> findArtikel(const QString& nr) override {
        calls << "find " + nr;
        return article;
    }
    // The call is recorded before the exception, so a failed attempt still shows up in calls.
    void setShopStatus(int status) override {
        calls << "set " + QString::number(status);
        if (failOnPost)
            throw std::runtime_error("Datensatz gesperrt");
    }
    void cancelEdit() override { calls << "cancel"; }
    void refreshArtikel() override { calls << "refresh"; }
};

using ShopUpdate = RunValues;

TEST_F(ShopUpdate, OnlyShopArticlesNotYetMarkedArePutOnUpdate) {
    using State = vx::core::ArtikelShopTables::ShopState;
    struct Case {
        const char* name;
        const char* nr;
        std::optional<State> article;
        QStringList calls;
    };
    // An empty number ends before the lookup. Status 5 is the mark itself, so an article that has
    // it is not written again, and the tables are refreshed only after a write.
    const Case cases[] = {
        {"no number", "", State{1, 0}, {}},
        {"unknown article", "A1", std::nullopt, {"find A1"}},
        {"not in the shop", "A1", State{0, 0}, {"find A1"}},
        {"already marked", "A1", State{1, 5}, {"find A1"}},
        {"shop article", "A1", State{2, 1}, {"find A1", "set 5", "refresh"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeArtikel tables;
        tables.article = c.article;
        vx::core::installArtikelShopTables(&tables);
        vx::core::SetArtikelShopUpdate(c.nr, 7);
        // The installed pointer refers to a local object, so it has to be taken back before tables
        // goes out of scope.
        vx::core::installArtikelShopTables(nullptr);
        EXPECT_EQ(tables.calls, c.calls);
    }
}

TEST_F(ShopUpdate, AFailedPostIsReportedAndCancelled) {
    // The log is read back from the file of the month: no month may begin meanwhile.
    vx::core::FixedClock clock(QDate(2024, 2, 5));
    vx::core::toolsGlobals().ReportDir = folder.path() + "/";
    FakeArtikel tables;
    tables.article = vx::core::ArtikelShopTables::ShopState{1, 0};
    tables.failOnPost = true;
    vx::core::installArtikelShopTables(&tables);
    dialogs.expect(Kind::Error, "Datensatz gesperrt");
    vx::core::SetArtikelShopUpdate("A1", 7);
    vx::core::installArtikelShopTables(nullptr);
    // After the exception the edit is cancelled and the refresh is left out; the exception text is
    // what the user sees.
    EXPECT_EQ(tables.calls, (QStringList{"find A1", "set 5", "cancel"}));
    const QString log = QString::fromUtf8(
        fileBytes(folder.filePath(vx::core::errorLogFileName(vx::core::Clock::today()))));
    // The 7 passed to SetArtikelShopUpdate returns in the log entry, which lets a maintainer tell
    // the calling places apart.
    EXPECT_TRUE(log.contains("ShopUpdate-7")) << log.toStdString();
}

}  // namespace
