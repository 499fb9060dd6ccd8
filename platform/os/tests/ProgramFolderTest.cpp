/*
 * Checks that the program folder follows VELMARIX_DIR or else the executable's folder, that the
 * login name comes from the effective user id, and that user settings land under the test folder.
 * The environment variables and the working directory belong to the whole process, so the tests
 * note the old value before a change and write it back afterwards.
 */
#include "platform/os/LoginName.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/UserRegistry.h"
#include "testsupport/TempProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

using vx::test::TempProgramFolder;

TEST(ProgramFolder, FollowsVelmarixDirElseTheExecutableFolder) {
    {
        TempProgramFolder folder;
        ASSERT_TRUE(folder.isValid());
        EXPECT_EQ(vx::os::programFolder(), folder.path());
        EXPECT_EQ(vx::os::programPath("Daten/x"), folder.path() + "/Daten/x");
    }
    const QByteArray saved = qgetenv("VELMARIX_DIR");
    qunsetenv("VELMARIX_DIR");
    EXPECT_EQ(vx::os::programFolder(), QDir(QCoreApplication::applicationDirPath()).absolutePath());
    if (!saved.isEmpty())
        qputenv("VELMARIX_DIR", saved);
}

TEST(ProgramFolder, RelativeVelmarixDirIsMadeAbsolute) {
    TempProgramFolder folder;
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.root()));
    qputenv("VELMARIX_DIR", "Velmarix");
    // The working directory is reported with symbolic links resolved, so the expected path must be
    // canonical too, or a temporary root behind a link would compare unequal.
    EXPECT_EQ(vx::os::programFolder(), QFileInfo(folder.path()).canonicalFilePath());
    QDir::setCurrent(cwd);
}

TEST(LoginName, IsTheAccountOfTheProcessNotTheEnvironment) {
    const QByteArray saved = qgetenv("USER");
    qputenv("USER", "somebody-else");
    const passwd* pw = getpwuid(geteuid());
    ASSERT_NE(pw, nullptr);
    EXPECT_EQ(vx::os::loginName(), QString::fromLocal8Bit(pw->pw_name));
    qputenv("USER", saved);
}

TEST(UserRegistry, RedirectedStoreKeepsValuesInTheTestFolder) {
    TempProgramFolder folder;
    {
        // This handle leaves its scope before the value is read back through a second call to
        // userRegistry().
        auto reg = vx::os::userRegistry();
        reg->setValue("Fenster/TFormAdressen/Left", 120);
        reg->sync();
        EXPECT_TRUE(reg->fileName().startsWith(folder.root())) << qPrintable(reg->fileName());
    }
    EXPECT_EQ(vx::os::userRegistry()->value("Fenster/TFormAdressen/Left").toInt(), 120);
}
