/*
 * Covers the version number in its three uses: as an integer turned into text, as a title parsed
 * back into the integer, and as the measure by which a database is accepted or refused.
 * databaseVersionConflict only returns the context and message of a conflict, while
 * checkDatabaseVersion also shows it, so the range is tested on the first and the dialogs on the
 * second.
 */
#include "core/datamodule/ProgramVersion.h"

#include "core/tools/ToolsGlobals.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>

using namespace vx::core;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

TEST(VersionToText, InsertsDotsFromTheRight) {
    // The last two pairs of digits are split off and keep their zeros: 20538 is 2, 05 and 38.
    EXPECT_EQ(VersionToText(20538), QStringLiteral("2.05.38"));
    EXPECT_EQ(VersionToText(20600), QStringLiteral("2.06.00"));
    EXPECT_EQ(VersionToText(100000), QStringLiteral("10.00.00"));
}

TEST(ProgrammVersion, ComesFromTheBuild) {
    EXPECT_EQ(programVersionTitle(), QStringLiteral("2.05.42"));
    // The reverse of VersionToText: 2 * 10000 + 5 * 100 + 42 = 20542.
    EXPECT_EQ(parseProgrammVersion(QStringLiteral("2.05.42")), 20542);
    EXPECT_EQ(parseProgrammVersion(QStringLiteral("12.05.42")), 120542);
    // The middle and last parts need two digits each, and all three parts must be there; otherwise
    // no number results, not a partial one.
    EXPECT_EQ(parseProgrammVersion(QStringLiteral("2.5.42")), std::nullopt);
    EXPECT_EQ(parseProgrammVersion(QStringLiteral("2.05.4x")), std::nullopt);
    EXPECT_EQ(parseProgrammVersion(QStringLiteral("205.42")), std::nullopt);
}

TEST(ProgrammVersion, WrongTitleShowsTheFormatAndKeepsTheVersion) {
    // The version is a global, so the test sets its own starting value before it checks that a
    // refused title leaves it alone.
    ProgrammVersion = 20542;
    vx::test::ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Ungültiger Versionsnummer!!\nErwartetes Format: ##0.00.00"));
    EXPECT_FALSE(GetProgrammVersion(QStringLiteral("2.5.42")));
    EXPECT_EQ(ProgrammVersion, 20542);
    EXPECT_TRUE(GetProgrammVersion(QStringLiteral("2.05.41")));
    EXPECT_EQ(ProgrammVersion, 20541);
}

struct VersionCase {
    int database;
    bool accepted;
    // Empty for accepted versions, where the test returns before reading it.
    const char* advice;  // the last line of the conflict
};

class VersionCheck : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionCheck, AcceptsTheRangeAndAdvisesOutsideIt) {
    const VersionCase& c = GetParam();
    const auto conflict = databaseVersionConflict(c.database, 20542);
    ASSERT_EQ(!conflict, c.accepted);
    if (!conflict)
        return;
    EXPECT_EQ(conflict->context, QStringLiteral("D%1/F20542").arg(c.database));
    // The expected version in the text is the lowest accepted one, 2.05.38, although the program
    // itself is 20542.
    EXPECT_EQ(conflict->message, QStringLiteral("Versions-Konflikt|Datenbank-Version: ") +
                                     VersionToText(c.database) +
                                     QStringLiteral("|Von dieser Velmarix.exe erwartete Version "
                                                    "2.05.38|") +
                                     QString::fromUtf8(c.advice));
}

const char kUpdate[] =
    "Verwenden Sie eine Velmarix-Version die zu Ihrer Datenbank passt, oder aktualisieren Sie "
    "mittels VXConvert.exe auf Version 2.05.38.";
const char kNewer[] =
    "Verwenden Sie eine neuere Version der Velmarix.exe, welche zu Ihrer Datenbank passt.";

// Both ends belong to the range: 20538 and 20542 pass, 20537 and 20543 just miss it. Below it the
// advice is to convert, above it to take a newer program.
INSTANTIATE_TEST_SUITE_P(
    Range, VersionCheck,
    ::testing::Values(VersionCase{20530, false, kUpdate}, VersionCase{20537, false, kUpdate},
                      VersionCase{20538, true, ""}, VersionCase{20542, true, ""},
                      VersionCase{20543, false, kNewer}, VersionCase{20600, false, kNewer}));

TEST(VersionCheck, ReportsAConflictAndAMissingAdministrator) {
    vx::test::TempProgramFolder folder;
    toolsGlobals().ReportDir = folder.path();
    vx::test::ScriptedDialogs dialogs;
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral("^Versions-Konflikt")));
    EXPECT_FALSE(checkDatabaseVersion(20543, 20542));
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression(QStringLiteral(
                            "Mitarbeiter Nr\\. 1 \\(Administrator\\) nicht gefunden!")));
    // An absent version is reported as the missing administrator, not as a conflict.
    EXPECT_FALSE(checkDatabaseVersion(std::nullopt, 20542));
    EXPECT_TRUE(checkDatabaseVersion(20540, 20542));
    toolsGlobals().ReportDir.clear();
}

}  // namespace
