/*
 * Checks CheckDirectory on real temporary folders: its result, what it leaves on disk and the
 * error it shows. Each message is announced to ScriptedDialogs before the call that raises it.
 */
#include "core/tools/FolderCheck.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using vx::core::CheckDirectory;
using vx::test::ScriptedDialogs;
using vx::ui::MessageKind;

TEST(FolderCheckTest, AMissingFolderIsMadeOnlyWhenAskedTo) {
    ScriptedDialogs dialogs;
    QTemporaryDir root;
    // All three levels are missing, so the creating call has to make the parents as well.
    const QString folder = root.filePath(QStringLiteral("a/b/Formulare"));
    dialogs.expect(MessageKind::Error, "Verzeichnis nicht vorhanden!\n\"" + folder + '"');
    EXPECT_FALSE(CheckDirectory(folder, false));
    EXPECT_FALSE(QDir(folder).exists());
    EXPECT_TRUE(CheckDirectory(folder, true));
    EXPECT_TRUE(QDir(folder).exists());
    EXPECT_TRUE(CheckDirectory(folder, false));
}

TEST(FolderCheckTest, AFolderThatCannotBeMadeIsReported) {
    ScriptedDialogs dialogs;
    QTemporaryDir root;
    // A plain file stands where the parent folder would have to be, so creating a folder below it
    // fails whatever rights the user has.
    QFile file(root.filePath(QStringLiteral("datei")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString folder = root.filePath(QStringLiteral("datei/unter"));
    dialogs.expect(MessageKind::Error,
                   "Verzeichnis konnte nicht angelegt werden!\n\"" + folder + '"');
    EXPECT_FALSE(CheckDirectory(folder, true));
}
