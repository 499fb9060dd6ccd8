#include "core/tools/AnsiTextFile.h"
#include "core/tools/ExportCoding.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vx::core;

// What the code page cannot hold becomes one "?" each and is reported; a character it holds,
// the control character 0x1a among them, stays as it is.
TEST(ToAnsiText, EachCharacterOutsideTheCodePageBecomesOneQuestionMark) {
    struct Case {
        QString text;
        QByteArray bytes;
        bool lossless;
    };
    const Case cases[] = {
        {QStringLiteral("Müller 12,50 €"), QByteArray("M\xfcller 12,50 \x80"), true},
        {QStringLiteral("Łódź"),
         QByteArray("?\xf3"
                    "d?"),
         false},
        {QString(QChar(0x1a)), QByteArray("\x1a"), true},
        {QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b"),
         QByteArray("a?b"), false},
        {QString(), QByteArray(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        bool lossless = !c.lossless;
        EXPECT_EQ(ToAnsiText(c.text, &lossless), c.bytes);
        EXPECT_EQ(lossless, c.lossless);
    }
}

TEST(AnsiTextFile, Windows1252WithCrLfAndOnlyASucceededRunLeavesAFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("Export.csv");
    {
        AnsiTextFile out;
        ASSERT_TRUE(out.open(path));
        EXPECT_TRUE(out.writeLine(QStringLiteral("Müller;12,50 €")));
        EXPECT_FALSE(out.writeLine(QStringLiteral("Łódź")));
        EXPECT_FALSE(QFile::exists(path)) << "written under a temporary name";
        EXPECT_TRUE(out.finish(true));
    }
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("M\xfcller;12,50 \x80\r\n?\xf3"
                                      "d?\r\n"));
    f.close();

    AnsiTextFile stopped;
    ASSERT_TRUE(stopped.open(path));
    stopped.writeLine(QStringLiteral("halb"));
    EXPECT_FALSE(stopped.finish(false));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().startsWith("M\xfcller")) << "the older file stays";
    f.close();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"Export.csv"});

    AnsiTextFile fresh;
    ASSERT_TRUE(fresh.open(dir.filePath("Neu.csv")));
    fresh.writeLine(QStringLiteral("x"));
    fresh.finish(false);
    EXPECT_FALSE(QFile::exists(dir.filePath("Neu.csv"))) << "a stopped export leaves no file";
}
