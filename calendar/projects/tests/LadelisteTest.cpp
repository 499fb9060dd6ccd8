/*
 * Checks loading, calling and unloading of the plug-in through Ladeliste, using a small probe
 * library that appends a line to a log file for each load and call. The fixture names that file in
 * an environment variable and the tests compare its lines.
 */
#include "calendar/projects/Ladeliste.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

using namespace vx::calendar::projects;

namespace {

// Each test gets its own temporary folder, holding the log and an empty program folder. The
// variable is set before any load because the probe writes its first line while it is being
// loaded.
class LadelisteTest : public ::testing::Test {
protected:
    LadelisteTest() {
        logFile = dir.filePath(QStringLiteral("log.txt"));
        qputenv("VX_LADELISTE_LOG", logFile.toLocal8Bit());
        programm = dir.filePath(QStringLiteral("programm"));
        QDir().mkpath(programm);
    }
    ~LadelisteTest() override { qunsetenv("VX_LADELISTE_LOG"); }
    void install() {
        ASSERT_TRUE(QFile::copy(QStringLiteral(VX_LADELISTE_PROBE),
                                QDir(programm).filePath(Ladeliste::dateiName())));
    }
    QStringList log() {
        QFile f(logFile);
        // The probe creates the file with its first line, so a missing file means that nothing was
        // loaded.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }

    QTemporaryDir dir;
    QString logFile, programm;
    const LadelisteOrdner ordner{"/daten", "/daten/M1", "/daten/Artikel"};
};

TEST_F(LadelisteTest, AStepToldTheFoldersFirstAndALoadAfterEachDeactivation) {
    install();
    Ladeliste l(programm);
    ASSERT_TRUE(l.vorhanden());
    ASSERT_TRUE(l.ausfuehren(QStringLiteral("Step1"), 17, ordner));
    EXPECT_EQ(log(), (QStringList{"load", "InitDLL /daten|/daten/M1|/daten/Artikel", "Step1 17"}));
    // A procedure the plug-in lacks: nothing is called.
    EXPECT_FALSE(l.ausfuehren(QStringLiteral("Step3"), 17, ordner));
    // Still the three lines load, InitDLL and Step1, which mid(3) skips further down to leave
    // those of the second load.
    EXPECT_EQ(log().size(), 3);
    l.entladen();
    EXPECT_FALSE(l.geladen());
    ASSERT_TRUE(l.ausfuehren(QStringLiteral("Step1"), 18, ordner));
    EXPECT_EQ(log().mid(3),
              (QStringList{"load", "InitDLL /daten|/daten/M1|/daten/Artikel", "Step1 18"}));
}

// A deactivation while a procedure runs (it opened a window) unloads only after it returned.
TEST_F(LadelisteTest, ADeactivationDuringACallUnloadsWhenItReturns) {
    install();
    Ladeliste l(programm);
    bool called = false;
    // Fires inside Step2, which processes pending events before it writes its line; `called`
    // proves that it did.
    QTimer::singleShot(0, [&] {
        l.entladen();
        called = true;
        EXPECT_TRUE(l.geladen());
    });
    ASSERT_TRUE(l.ausfuehren(QStringLiteral("Step2"), 17, ordner));
    EXPECT_TRUE(called);
    EXPECT_FALSE(l.geladen());
    EXPECT_EQ(log().last(), QStringLiteral("Step2 17 zurück"));
}

TEST_F(LadelisteTest, WithoutTheFileInTheProgramFolderNothingIsLoaded) {
    Ladeliste l(programm);
    EXPECT_FALSE(l.vorhanden());
    EXPECT_FALSE(l.ausfuehren(QStringLiteral("Step1"), 17, ordner));
    EXPECT_TRUE(log().isEmpty());
    // The menu entries can be listed without the plug-in file.
    EXPECT_EQ(LadelisteMenue().front().prozedur, QStringLiteral("Step1"));
    EXPECT_EQ(LadelisteMenue().back().prozedur, QStringLiteral("Nachkalkulation"));
}

}  // namespace
