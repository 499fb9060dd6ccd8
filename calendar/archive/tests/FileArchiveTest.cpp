#include "addresses/tests/AddressFixture.h"
#include "calendar/archive/FileArchive.h"
#include "calendar/links/RecordLinks.h"
#include "core/settings/Switches.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/FileOps.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace {

using vx::calendar::FileArchive;
using vx::db::Table;
using vx::ui::MessageKind;

const QString kRefusal =
    "Zu diesem Datensatz existieren Verknüpfungen in der Dateiablage!\nEntfernen Sie diese, "
    "bevor Sie den Datensatz löschen.\nSie erreichen die Dateiablage über die "
    "Tastenkombination [Strg]+[Shift]+[A],\nnachdem Sie diese Meldung bestätigt haben.";

// The archive switched on with its static store in the program folder, on an open client with
// the address rules.
class FileArchiveTest : public vx::test::AddressFixture {
protected:
    FileArchiveTest()
        : AddressFixture("Protokoll=0\n[DateiAblage]\nStatisch=%Ablage\nExport=%Export/%U"),
          links(*dm),
          archive(*dm, links, files) {
        files.desktopTrash = false;
        QDir().mkpath(program.path() + "/Ablage");
        dm->hooks().checkLinks = [](int kind, int id) {
            return vx::calendar::archiveCheckLinks(kind, id);
        };
    }
    ~FileArchiveTest() override { dm->hooks().checkLinks = nullptr; }

    // Files a file for the current address.
    int fileForAddress() {
        EXPECT_TRUE(archive.PrepareLinkKontext());
        EXPECT_TRUE(archive.module()->SetLinkKontext(10, false, true));
        const QString path = program.path() + "/brief.txt";
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Brief");
        f.close();
        EXPECT_TRUE(archive.module()->ArchiveFile(path, {}, {}, 0, false, false));
        return archive.module()->LetzteAblageID();
    }

    vx::calendar::RecordLinks links;
    vx::os::FakeFileOps files;
    FileArchive archive;
};

// An address with a file is not deleted: the message says why; once its link is gone it is.
TEST_F(FileArchiveTest, AnAddressWithFilesIsKept) {
    ASSERT_TRUE(vx::core::switches().DateiAblageAktiv);
    const int id = saveAddress();
    const int entry = fileForAddress();
    ASSERT_GT(entry, 0);
    EXPECT_TRUE(archive.HasLinks(10));
    EXPECT_EQ(archive.DateiAblagePfad(10),
              program.path() + "/Ablage/000/00" + QString::number(entry) + ".txt");

    dialogs.expect(MessageKind::Error, kRefusal);
    EXPECT_THROW(adressen().deleteRecord(), vx::db::Aborted);
    EXPECT_EQ(rowsOf(adressen(), "ID", id), 1);

    Table& l = archive.module()->TDateiLink();
    l.refresh();
    l.first();
    l.deleteRecord();
    adressen().deleteRecord();
    EXPECT_EQ(rowsOf(adressen(), "ID", id), 0);
}

// A new address has no files, even while another record's key would match its empty one.
TEST_F(FileArchiveTest, AnUnsavedAddressHasNoFiles) {
    saveAddress();
    fileForAddress();
    startAddress();
    EXPECT_FALSE(archive.HasLinks(10));
    adressen().cancel();
    EXPECT_TRUE(archive.HasLinks(10));
}

// A document taken over hands its files on: linked as well (once), or moved to the new document
// and back to the source when the new one is given up.
TEST_F(FileArchiveTest, ADocumentsFilesFollowItsTakeOver) {
    vx::calendar::TDatenModulFileLink* m = archive.moduleInUse();
    ASSERT_NE(m, nullptr);
    vx::calendar::LinkKontext k;
    k.link = {dm->Mandant.ID, 30, 12, "X", 1, -1};
    m->setKontext(k);
    const QString path = program.path() + "/angebot.pdf";
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Angebot");
    f.close();
    ASSERT_TRUE(m->ArchiveFile(path, {}, {}, 0, false, true));
    const int entry = m->LetzteAblageID();
    const auto links = m->documentLinks(1, 12, false);
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front().id, entry);
    EXPECT_TRUE(m->linkDocument(2, 20, links.front()));
    EXPECT_TRUE(m->linkDocument(2, 20, links.front()));
    EXPECT_EQ(m->documentLinks(2, 20, false).size(), 1u);
    EXPECT_EQ(m->documentLinks(1, 12, false).size(), 1u);

    ASSERT_TRUE(archive.moveDocumentLinks(1, 12, 4, 30));
    EXPECT_TRUE(m->documentLinks(1, 12, false).empty());
    EXPECT_EQ(m->documentLinks(4, 30, false).size(), 1u);
    ASSERT_TRUE(archive.moveDocumentLinks(4, 30, 1, 12));
    EXPECT_EQ(m->documentLinks(1, 12, false).size(), 1u);
}

// The export copies the context's entries into the emptied export folder of the employee, a
// nameless folder entry under the program's name and its number, and shows the folder.
TEST_F(FileArchiveTest, TheExportCopiesTheRecordsEntries) {
    vx::calendar::TDatenModulFileLink* m = archive.moduleInUse();
    ASSERT_NE(m, nullptr);
    const vx::core::RecordContext link{dm->Mandant.ID, 10, 5, "X", -1, -1};
    add(m->TDateiAblage(), {{"ID", 4711},
                            {"DateiName", ""},
                            {"Verzeichnis", 1},
                            {"Ablage", 1},
                            {"Beschreibung", "Ordner"}});
    add(m->TDateiLink(), {{"ID", 4711},
                          {"MandantID", link.mandantId},
                          {"LinkTable", 10},
                          {"LinkID", 5},
                          {"LinkIDa", "X"},
                          {"LinkGruppeID", -1},
                          {"LinkBarcode", -1},
                          {"Position", 4711},
                          {"Anzeige", 0}});
    QDir().mkpath(program.path() + "/Ablage/004/711");
    QFile inner(program.path() + "/Ablage/004/711/plan.txt");
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    inner.close();
    const QString folder = program.path() + "/Export/1/";
    QDir().mkpath(folder + "alt");
    vx::calendar::LinkKontext k;
    k.link = link;
    m->setKontext(k);
    m->TDateiAblage().refresh();
    m->TDateiLink().refresh();
    archive.AblageExportieren();
    EXPECT_TRUE(QFileInfo::exists(folder + "Velmarix4711/plan.txt"));
    EXPECT_FALSE(QFileInfo::exists(folder + "alt"));
    EXPECT_EQ(files.opened, QStringList{"explore " + folder});
}

// An export folder that holds the program folder is not emptied.
TEST_F(FileArchiveTest, TheProgramFolderIsNeverEmptied) {
    ini->DateiAblage.Export = program.path() + "/";
    dialogs.expect(MessageKind::Error, "Das Export-Verzeichnis \"" + program.path() +
                                           "/\" konnte nicht geleert werden!");
    archive.AblageExportieren();
    EXPECT_TRUE(QFileInfo::exists(program.path() + "/Ablage"));
    EXPECT_TRUE(files.opened.isEmpty());
}

}  // namespace

// One entry exported: a nameless folder under "Velmarix" and its number, a file under the name
// chosen with " (2)" when taken; a folder inside the store is refused.
TEST_F(FileArchiveTest, AnEntryIsExportedUnderAFreeName) {
    vx::calendar::TDatenModulFileLink* m = archive.moduleInUse();
    ASSERT_NE(m, nullptr);
    add(m->TDateiAblage(), {{"ID", 4711}, {"DateiName", ""}, {"Verzeichnis", 1}, {"Ablage", 1}});
    add(m->TDateiAblage(), {{"ID", 12},
                            {"DateiName", "Angebot"},
                            {"DateiErweiterung", "pdf"},
                            {"Verzeichnis", 0},
                            {"Ablage", 1}});
    QDir().mkpath(program.path() + "/Ablage/004/711");
    QFile inner(program.path() + "/Ablage/004/711/plan.txt");
    ASSERT_TRUE(inner.open(QIODevice::WriteOnly));
    inner.close();
    const QString stored = m->storedPathOf(m->TDateiAblage());
    QDir().mkpath(QFileInfo(stored).absolutePath());
    QFile file(stored);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Angebot");
    file.close();
    const QString x = program.path() + "/x";
    QDir().mkpath(x);

    ASSERT_TRUE(m->locateEntry(4711));
    EXPECT_EQ(archive.ExportEntry(x), x + "/Velmarix4711");
    EXPECT_TRUE(QFileInfo::exists(x + "/Velmarix4711/plan.txt"));
    ASSERT_TRUE(m->locateEntry(12));
    EXPECT_EQ(archive.ExportEntry(x, "Angebot.pdf"), x + "/Angebot.pdf");
    EXPECT_EQ(archive.ExportEntry(x, "Angebot.pdf"), x + "/Angebot (2).pdf");
    QFile copy(x + "/Angebot (2).pdf");
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), "Angebot");

    dialogs.expectMatch(MessageKind::Error, QRegularExpression("."));
    EXPECT_EQ(archive.ExportEntry(program.path() + "/Ablage", "Angebot.pdf"), QString());
    dialogs.verifyAllUsed();
    EXPECT_FALSE(QFileInfo::exists(program.path() + "/Ablage/Angebot.pdf"));
}

namespace {

// A picture's name from data names a file inside the export folder, never a path out of it.
TEST(PictureFileNameTest, OnlyTheLastPartOfANameIsKept) {
    const struct {
        const char* name;
        const char* extension;
        const char* expected;
    } cases[] = {
        {"../x", "jpg", "x.jpg"},
        {"..\\..\\x", "jpg", "x.jpg"},
        {"/etc/passwd", "", "passwd"},
        {"bilder/rot", "png", "rot.png"},
        {"..", "jpg", ""},
        {"", "jpg", ""},
        {".versteckt", "gif", "versteckt.gif"},
        {"Spaten", "../jpg", "Spaten.jpg"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vx::calendar::pictureFileName(c.name, c.extension), c.expected) << c.name;
}

}  // namespace

// The pictures of a record are its linked files whose stored file is there, newest link first; one
// named "../x" is copied into the folder as "x.jpg" and never beside it, and a file already
// there is kept.
TEST_F(FileArchiveTest, ARecordsPicturesAreCopiedIntoTheFolderUnderTheirLastName) {
    vx::calendar::TDatenModulFileLink* m = archive.moduleInUse();
    ASSERT_NE(m, nullptr);
    const vx::core::RecordContext link{dm->Mandant.ID, 115, 7, "X", -1, -1};
    const struct {
        int id;
        const char* name;
        int verzeichnis;
        bool stored;
    } entries[] = {{12, "../x", 0, true},
                   {13, "Ordner", 1, true},
                   {14, "fehlt", 0, false},
                   {15, "rot", 0, true}};
    for (const auto& e : entries) {
        add(m->TDateiAblage(), {{"ID", e.id},
                                {"DateiName", e.name},
                                {"DateiErweiterung", e.verzeichnis ? "" : "jpg"},
                                {"Verzeichnis", e.verzeichnis},
                                {"Ablage", 1}});
        add(m->TDateiLink(), {{"ID", e.id},
                              {"MandantID", link.mandantId},
                              {"LinkTable", 115},
                              {"LinkID", 7},
                              {"LinkIDa", "X"},
                              {"LinkGruppeID", -1},
                              {"LinkBarcode", -1},
                              {"Position", e.id},
                              {"Anzeige", 0}});
        ASSERT_TRUE(m->locateEntry(e.id));
        const QString stored = m->storedPathOf(m->TDateiAblage());
        QDir().mkpath(e.verzeichnis ? stored : QFileInfo(stored).absolutePath());
        if (e.stored && !e.verzeichnis) {
            QFile f(stored);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(e.name);
        }
    }
    const QString folder = program.path() + "/shop/bilder/";
    QDir().mkpath(folder);
    QStringList handed;
    EXPECT_EQ(archive.forEachLinkedFile(
                  link,
                  [&] {
                      handed << m->TDateiAblage().fieldByName("DateiName").asString();
                      return archive.CopyPictureInto(folder);
                  }),
              2);
    EXPECT_EQ(handed, (QStringList{"rot", "../x"}));
    EXPECT_TRUE(QFileInfo::exists(folder + "x.jpg"));
    EXPECT_TRUE(QFileInfo::exists(folder + "rot.jpg"));
    EXPECT_FALSE(QFileInfo::exists(program.path() + "/shop/x.jpg"));

    // Stopped after the first; a picture already in the folder stays as it is.
    QFile taken(folder + "x.jpg");
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly | QIODevice::Truncate));
    taken.write("schon da");
    taken.close();
    EXPECT_EQ(archive.forEachLinkedFile(link, [] { return false; }), 1);
    ASSERT_TRUE(m->locateEntry(12));
    EXPECT_TRUE(archive.CopyPictureInto(folder));
    ASSERT_TRUE(taken.open(QIODevice::ReadOnly));
    EXPECT_EQ(taken.readAll(), "schon da");
}
