/*
 * Drives real shell and cat processes through ChildProcess to check line-wise answers, collected
 * output, failing exits and the cleanup at the end of a scope.
 */
#include "testsupport/ChildProcess.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <csignal>

using vx::test::ChildProcess;

TEST(ChildProcess, AnswersLineByLine) {
    ChildProcess echo(QStringLiteral("/bin/cat"), {});
    ASSERT_TRUE(echo.started());
    EXPECT_EQ(echo.send({"lock", "Daten", "Artikel"}), "lock\tDaten\tArtikel");
    EXPECT_EQ(echo.send({"ä"}), "ä");
    // After the kill, send must still answer, with the fixed text instead of waiting for a line.
    EXPECT_TRUE(echo.kill());
    EXPECT_FALSE(echo.running());
    EXPECT_EQ(echo.send({"x"}), "<not running>");
}

TEST(ChildProcess, FinishGivesTheRestOfTheOutput) {
    ChildProcess twoLines(QStringLiteral("/bin/sh"),
                          {"-c", "printf 'first\\nsecond\\n\\nthird\\n'"});
    EXPECT_EQ(twoLines.nextLine(), "first");
    // The line already read does not come again, and the blank line between the other two is left
    // out.
    EXPECT_EQ(twoLines.finishLines(), (QStringList{"second", "third"}));

    ChildProcess words(QStringLiteral("/bin/sh"), {"-c", "printf 'running\\nanswered\\n'"});
    EXPECT_EQ(words.finish(), "running\nanswered");
}

TEST(ChildProcess, AFailingChildFailsTheTest) {
    ChildProcess failing(QStringLiteral("/bin/sh"), {"-c", "echo kaputt >&2; exit 3"});
    // Output on stderr together with exit code 3 has to surface as a test failure quoting that
    // output.
    EXPECT_NONFATAL_FAILURE(failing.finishLines(), "kaputt");
    EXPECT_EQ(failing.exitCode(), 3);
}

TEST(ChildProcess, ARunningChildIsGoneAtTheEnd) {
    qint64 pid = 0;
    {
        // This child blocks in read until a line arrives, so it can end by its quit line.
        ChildProcess quits(QStringLiteral("/bin/sh"), {"-c", "read line; echo \"$line\" >&2"});
        quits.setQuitLine("quit\n");
        ChildProcess stays(QStringLiteral("/bin/cat"), {});
        pid = stays.pid();
        ASSERT_GT(pid, 0);
    }
    // Signal 0 delivers nothing and only looks the process up; a zombie would still be found, so
    // -1 means it was reaped too.
    EXPECT_EQ(::kill(pid_t(pid), 0), -1);
}
