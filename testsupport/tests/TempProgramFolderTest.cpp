/*
 * Checks that a TempProgramFolder redirects the program, data, settings and home locations below
 * its own root while it lives, and that its end restores the environment and deletes the files.
 * The locations are read through the same functions the program uses, so the redirection is tested
 * from the outside.
 */
#include "platform/os/ProgramFolder.h"
#include "platform/os/UserRegistry.h"
#include "testsupport/TempProgramFolder.h"

#include <QDirIterator>
#include <QFile>
#include <QStandardPaths>
#include <gtest/gtest.h>

using vx::test::TempProgramFolder;

TEST(TempProgramFolder, EverythingItPointsAtLiesBelowItsRoot) {
    TempProgramFolder f;
    ASSERT_TRUE(f.isValid());
    const QStringList paths = {
        vx::os::programFolder(),
        f.dataFolder(),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation),
        QStandardPaths::writableLocation(QStandardPaths::ConfigLocation),
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation),
        QStandardPaths::writableLocation(QStandardPaths::HomeLocation),
        vx::os::userRegistry()->fileName(),
    };
    // The slash matters: without it a sibling such as /tmp/ab would pass for the root /tmp/a.
    for (const QString& p : paths)
        EXPECT_TRUE(p.startsWith(f.root() + "/")) << qPrintable(p);
}

TEST(TempProgramFolder, RestoresTheEnvironmentAndRemovesItsFiles) {
    const QByteArray home = qgetenv("HOME");
    const QByteArray dir = qgetenv("VELMARIX_DIR");
    QString root;
    {
        TempProgramFolder f;
        // Copied out because the folder object is gone when its removal is checked.
        root = f.root();
        f.writeFile("Velmarix.ini", "[System]\r\nModus=1\r\n");
        EXPECT_TRUE(QFile::exists(f.filePath("Velmarix.ini")));
        // Shows that HOME really was redirected; otherwise the comparison after the scope would
        // prove nothing.
        EXPECT_NE(qgetenv("HOME"), home);
    }
    EXPECT_EQ(qgetenv("HOME"), home);
    EXPECT_EQ(qgetenv("VELMARIX_DIR"), dir);
    EXPECT_FALSE(QFile::exists(root));
}

TEST(TempProgramFolder, TwoFoldersAreSeparate) {
    TempProgramFolder a;
    const QString first = vx::os::programFolder();
    {
        TempProgramFolder b;
        EXPECT_NE(vx::os::programFolder(), first);
    }
    // The end of the inner folder must lead back to the outer one, not to the state before both.
    EXPECT_EQ(vx::os::programFolder(), first);
}
