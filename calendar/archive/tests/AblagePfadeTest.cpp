/*
 * Tests how entry numbers become storage paths, how symbolic links inside the store are refused,
 * and how root, source, target and export folders are checked. The path cases only compare
 * strings, while the other tests work on real folders below a temporary directory. Each message a
 * call should show is queued in dialogs before that call, with the answer where it is a question.
 */
#include "calendar/archive/AblagePfade.h"
#include "calendar/archive/AblageVerzeichnisse.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using vx::calendar::AblageVerfuegbarkeit;
using vx::calendar::storedPath;
using vx::calendar::VerzeichnisRolle;
using vx::core::DateiAblageIni;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

TEST(AblagePfade, EachEntryHasAPathOfItsOwn) {
    // The number is divided by 1000: the quotient names the subfolder and the remainder the file,
    // both padded to three digits. So 4711 gives 004/711, and 1000005 gives 1000/005, where the
    // subfolder simply grows wider. A folder entry drops its extension. Slashes, backslashes and
    // dots vanish from an extension, so "a/..b" becomes "ab" and adds no path step.
    const struct {
        qint64 n;
        bool folder;
        const char* extension;
        const char* path;
    } cases[] = {
        {4711, false, "pdf", "/r/004/711.pdf"}, {5, false, "", "/r/000/005"},
        {999, false, "", "/r/000/999"},         {1000, false, "", "/r/001/000"},
        {1000005, false, "", "/r/1000/005"},    {5, false, "txt", "/r/000/005.txt"},
        {4711, true, "pdf", "/r/004/711"},      {7, false, "a\\b", "/r/000/007.ab"},
        {7, false, "../x", "/r/000/007.x"},     {7, false, "a/..b", "/r/000/007.ab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            storedPath(QStringLiteral("/r"), c.n, c.folder, QString::fromLatin1(c.extension)).path,
            c.path)
            << c.n << c.extension;
    // The other storage kinds have their own roots.
    DateiAblageIni ini;
    // Each root has a different letter, so a mixed-up storage kind shows in the path. Kind 9 has
    // no root of its own here and gets the static one.
    ini.Statisch = "/s/";
    ini.Dynamisch = "/d/";
    ini.Mobil = "/m/";
    ini.Archiv = "/a/";
    EXPECT_EQ(storedPath(ini, 2, 1, false, {}).path, "/d/000/001");
    EXPECT_EQ(storedPath(ini, 4, 1, false, {}).path, "/a/000/001");
    EXPECT_EQ(storedPath(ini, 9, 1, false, {}).path, "/s/000/001");
}

// A subfolder or a stored entry that is a symbolic link is refused, so that nothing written,
// moved or deleted through it can reach outside the root.
class AblagePfadeGuard : public vx::test::ClientFixture {
protected:
    AblagePfadeGuard() : ClientFixture(vx::test::ClientStage::Started) {}
};

TEST_F(AblagePfadeGuard, LinksInsideTheStoreAreRefused) {
    QTemporaryDir tmp;
    const QString root = tmp.path() + "/ablage/";
    QDir().mkpath(root);
    QDir().mkpath(tmp.path() + "/draussen");
    // The link takes the place of subfolder 004, where entry 4711 belongs. ASSERT stops the test
    // if it cannot be created, since the refusal below depends on it.
    ASSERT_TRUE(QFile::link(tmp.path() + "/draussen", root + "004"));
    dialogs.expect(MessageKind::Error,
                   "Unzulässiger Pfad in der Datei-Ablage: " + root + "004/711.pdf");
    EXPECT_FALSE(vx::calendar::pathAllowed(storedPath(root, 4711, false, "pdf")));
    // Entry 5711 belongs in 005, which does not exist yet: a missing subfolder is no reason to
    // refuse, and no message is expected.
    EXPECT_TRUE(vx::calendar::pathAllowed(storedPath(root, 5711, false, "pdf")));
    QDir().mkpath(root + "006");
    // Here subfolder 006 is a real directory and the link is the stored entry itself, 6001 being
    // 006/001.
    ASSERT_TRUE(QFile::link(tmp.path() + "/draussen", root + "006/001"));
    dialogs.expect(MessageKind::Error,
                   "Unzulässiger Pfad in der Datei-Ablage: " + root + "006/001");
    EXPECT_FALSE(vx::calendar::pathAllowed(storedPath(root, 6001, true, {})));
}

class AblageVerzeichnisseTest : public ::testing::Test {
protected:
    // Only the shared static and dynamic root is created. The mobile root is just a name, which
    // makes it the missing one in the tests below.
    AblageVerzeichnisseTest() {
        ini.Statisch = tmp.path() + "/statisch/";
        ini.Dynamisch = ini.Statisch;
        ini.Mobil = tmp.path() + "/mobil/";
        QDir().mkpath(ini.Statisch);
    }
    QTemporaryDir tmp;
    DateiAblageIni ini;
    vx::test::ScriptedDialogs dialogs;
};

// A dynamic root equal to the static one is available with it; only employee 1 is asked to
// create a missing root, everyone is told what is still missing.
TEST_F(AblageVerzeichnisseTest, MissingRootsAreOfferedToTheAdministratorOnly) {
    const QString question = "Das Datei-Ablage Verzeichnis \"Mobil\" existiert nicht!\n" +
                             ini.Mobil + "\nSoll dieses angelegt werden?";
    const QString warning =
        "Folgende Verzeichnisse für die Datei-Ablage\nstehen nicht zur Verfügung: mobil";
    // Employee 2 gets the warning alone; no question is queued for this call.
    dialogs.expect(MessageKind::Warning, warning);
    AblageVerfuegbarkeit v = vx::calendar::CheckAblageVerzeichnisse(ini, 2);
    EXPECT_TRUE(v.StatischOK);
    EXPECT_TRUE(v.DynamischOK);
    EXPECT_FALSE(v.MobilOK);

    // Employee 1 is asked first. After a No the root is still missing, so the warning follows.
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::No);
    dialogs.expect(MessageKind::Warning, warning);
    EXPECT_FALSE(vx::calendar::CheckAblageVerzeichnisse(ini, 1).MobilOK);

    // After a Yes no warning is queued, because the directory now exists and counts as available.
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::Yes);
    v = vx::calendar::CheckAblageVerzeichnisse(ini, 1);
    EXPECT_TRUE(v.MobilOK);
    EXPECT_TRUE(QDir(ini.Mobil).exists());
    // An expected dialog that never appeared would still be pending here.
    EXPECT_EQ(dialogs.pending(), 0);
}

// A folder inside a root is refused in the words of its role; a folder whose name only begins
// like the root's is not inside it.
TEST_F(AblageVerzeichnisseTest, FoldersInsideARootAreRefused) {
    // This folder is never created, so the refusal rests on the path and not on what is on disk.
    // The dynamic root is the same path, yet the message names the static one.
    const QString inside = ini.Statisch + "004";
    dialogs.expect(MessageKind::Error,
                   "Die gewählte Datei befindet sich bereits unterhalb des statischen "
                   "Sicherungsverzeichnisses \"" +
                       ini.Statisch + "\"!");
    EXPECT_FALSE(vx::calendar::CheckAblageVerzeichnis(ini, inside, VerzeichnisRolle::Quelle));
    dialogs.expect(MessageKind::Error,
                   "Das Ziel befindet sich bereits unterhalb des statischen "
                   "Sicherungsverzeichnisses \"" +
                       ini.Statisch + "\"!");
    // The ".." only cancels "x", which leaves "y" directly below the root, so the folder is still
    // refused.
    EXPECT_FALSE(
        vx::calendar::CheckAblageVerzeichnis(ini, ini.Statisch + "x/../y", VerzeichnisRolle::Ziel));
    EXPECT_TRUE(vx::calendar::CheckAblageVerzeichnis(ini, tmp.path() + "/statisch2/x",
                                                     VerzeichnisRolle::Quelle));
}

// The export folder takes the employee's number and is made when missing; one inside a root is
// not used.
TEST_F(AblageVerzeichnisseTest, TheExportFolderIsTheEmployeesOwn) {
    // Only the first %U is replaced by the number, and a path without one comes back unchanged.
    EXPECT_EQ(vx::calendar::ReplaceUserPlaceholder("/x/%U/%U", 7), "/x/7/%U");
    EXPECT_EQ(vx::calendar::ReplaceUserPlaceholder("/x/", 7), "/x/");
    ini.Export = tmp.path() + "/export/%U/";
    // The result keeps the closing slash of the setting, and the call itself creates the
    // directory.
    EXPECT_EQ(vx::calendar::ExportVerzeichnis(ini, 7), tmp.path() + "/export/7/");
    EXPECT_TRUE(QDir(tmp.path() + "/export/7").exists());
    ini.Export = ini.Statisch + "export/";
    dialogs.expect(MessageKind::Error,
                   "Das Ziel befindet sich bereits unterhalb des statischen "
                   "Sicherungsverzeichnisses \"" +
                       ini.Statisch + "\"!");
    // The caller recognises the refusal by the empty string; the message uses the wording for a
    // target folder.
    EXPECT_EQ(vx::calendar::ExportVerzeichnis(ini, 7), "");
}

}  // namespace
