#include "calendar/archive/AblagePfade.h"
#include "calendar/archive/ArchiveJobs.h"
#include "calendar/archive/EintragInfo.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "calendar/links/RecordLinks.h"
#include "core/jobs/BatchRunner.h"
#include "core/schema/CreateActions.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/FileOps.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"
#include "testsupport/client/WriteFailure.h"

#include <sys/stat.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>

namespace {

using vx::calendar::NeuerEintrag;
using vx::calendar::TDatenModulFileLink;
using vx::core::RecordContext;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

class FileLinkTest : public vx::test::ClientFixture {
protected:
    FileLinkTest() : links(*dm) {
        files.desktopTrash = false;
        ablage.Statisch = tmp.path() + "/ablage/";
        ablage.Dynamisch = ablage.Statisch;
        ablage.Mobil = tmp.path() + "/mobil/";
        ablage.Check = true;
        QDir().mkpath(ablage.Statisch);
        QDir().mkpath(ablage.Mobil);
        QDir().mkpath(source());
        // The archive's tables come with the archive switched on; here they are made for it.
        for (const char* action : {"CreateTDateiAblage", "CreateTDateiLink", "CreateTDateiGruppen"})
            EXPECT_TRUE(dm->createActions()->run(QString::fromLatin1(action))) << action;
        module = std::make_unique<TDatenModulFileLink>(*dm, links, files, ablage);
        address = {dm->Mandant.ID, 10, 4711, "X", -1, -1};
        setContext(address);
    }
    ~FileLinkTest() override { module.reset(); }

    // No entries, links or stored files.
    void clear() {
        vx::test::deleteAllRows(*dm, {&module->TDateiAblage(), &module->TDateiLink()});
        module->TDateiAblage().refresh();
        module->TDateiLink().refresh();
        QDir(ablage.Statisch).removeRecursively();
        QDir().mkpath(ablage.Statisch);
    }

    QString source(const QString& name = {}) const {
        return tmp.path() + "/quelle" + (name.isEmpty() ? QString() : "/" + name);
    }
    QString write(const QString& name, const QByteArray& data) {
        QFile f(source(name));
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        return source(name);
    }
    void setContext(const RecordContext& c) {
        vx::calendar::LinkKontext k;
        k.link = c;
        module->setKontext(k);
    }
    int entries() { return count(module->TDateiAblage()); }
    int count(Table& t) {
        t.refresh();
        int n = 0;
        for (t.first(); !t.eof(); t.next())
            ++n;
        return n;
    }
    QStringList linkRows() {
        Table& t = module->TDateiLink();
        t.refresh();
        t.setIndexName({});
        QStringList rows;
        for (t.first(); !t.eof(); t.next())
            rows << QStringList{t.fieldByName("ID").asString(),
                                t.fieldByName("LinkTable").asString(),
                                t.fieldByName("LinkID").asString(),
                                t.fieldByName("LinkIDa").asString(),
                                t.fieldByName("LinkBarcode").asString()}
                        .join(u'|');
        rows.sort();
        return rows;
    }
    QString stored(int id, const QString& ext) {
        return vx::calendar::storedPath(ablage.Statisch, id, false, ext).path;
    }
    QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // What lies in the store besides its empty working folders.
    QStringList storeFiles() {
        QStringList found;
        QDir dir(ablage.Statisch);
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden))
            for (const QString& f : QDir(dir.filePath(sub)).entryList(QDir::Files | QDir::Hidden))
                found << sub + "/" + f;
        found.sort();
        return found;
    }

    QTemporaryDir tmp;
    vx::calendar::RecordLinks links;
    vx::os::FakeFileOps files;
    vx::core::DateiAblageIni ablage;
    std::unique_ptr<TDatenModulFileLink> module;
    RecordContext address;
};

// A system file filed twice is kept once: the second call finds the identical stored file and
// answers false without a question; the entry expires in 24 months and belongs to the system
// group.
TEST_F(FileLinkTest, ASystemFileIsFiledOnce) {
    ASSERT_TRUE(module->tablesThere());
    const QString log = write("lauf.log", "Protokoll");
    ASSERT_TRUE(module->ArchiveFile(log, {}, "Lauf", 0, true, true));
    const int id = module->LetzteAblageID();
    EXPECT_GT(id, 0);
    EXPECT_EQ(contents(stored(id, "log")), "Protokoll");
    Table& a = module->TDateiAblage();
    EXPECT_EQ(a.fieldByName("GruppeIDa").asString(), "VELMARIX");
    EXPECT_EQ(a.fieldByName("AblaufDatum").asDate(), QDate::currentDate().addMonths(24));
    EXPECT_EQ(a.fieldByName("Beschreibung").asString(), "Lauf");
    EXPECT_FALSE(module->ArchiveFile(log, {}, "Lauf", 0, true, true));
    EXPECT_EQ(module->LetzteAblageID(), -1);
    EXPECT_EQ(entries(), 1);
    EXPECT_EQ(linkRows(), QStringList{QString::number(id) + "|10|4711|X|-1"});
    EXPECT_TRUE(QFileInfo::exists(log));
}

// An identical file already linked to the record is refused with the message, then the
// duplicate may be deleted; one linked elsewhere can be linked instead.
TEST_F(FileLinkTest, AnIdenticalFileIsLinkedOrRefused) {
    const QString first = write("brief.txt", "Inhalt");
    ASSERT_TRUE(module->ArchiveFile(first, {}, {}, 0, false, true));
    const int id = module->LetzteAblageID();
    dialogs.expect(MessageKind::Error,
                   "Die Datei\n\"brief.txt\"\nbefindet sich bereits in der "
                   "Ablage und ist mit dem aktuellen Datensatz verknüpft!");
    dialogs.expect(MessageKind::Confirmation, "Soll die doppelte Datei gelöscht werden?",
                   DialogResult::Yes);
    EXPECT_FALSE(module->ArchiveFile(first, {}, {}, 0, false, true));
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(entries(), 1);

    setContext({dm->Mandant.ID, 10, 4712, "X", -1, -1});
    const QString again = write("brief.txt", "Inhalt");
    dialogs.expect(MessageKind::Confirmation, "Datei bereits vorhanden!", DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, "Soll die doppelte Datei gelöscht werden?",
                   DialogResult::No);
    EXPECT_FALSE(module->ArchiveFile(again, {}, {}, 0, false, true));
    EXPECT_EQ(entries(), 1);
    EXPECT_EQ(linkRows(), (QStringList{QString::number(id) + "|10|4711|X|-1",
                                       QString::number(id) + "|10|4712|X|-1"}));
    // "Hinzufügen" takes it as an entry of its own.
    setContext({dm->Mandant.ID, 10, 4713, "X", -1, -1});
    dialogs.expect(MessageKind::Confirmation, "Datei bereits vorhanden!", DialogResult::No);
    EXPECT_TRUE(module->ArchiveFile(again, {}, {}, 0, false, true));
    EXPECT_EQ(entries(), 2);
}

// A big file is compared with two stored files of its name at most.
TEST_F(FileLinkTest, ABigFileIsComparedWithTwoCandidates) {
    for (const qsizetype size : {qsizetype(100), qsizetype(6 * 1024 * 1024)}) {
        const QByteArray data(size, 'x');
        for (char c : {'a', 'b'}) {
            QByteArray other = data;
            other[0] = c;
            ASSERT_TRUE(module->ArchiveFile(write("bild.bin", other), {}, {}, 0, false, false));
        }
        ASSERT_TRUE(module->ArchiveFile(write("bild.bin", data), {}, {}, 0, false, false));
        // The third stored file is the identical one.
        const int before = entries();
        const bool filed = module->ArchiveFile(write("bild.bin", data), {}, {}, 0, true, true);
        EXPECT_EQ(filed, size > 5242880) << size;
        EXPECT_EQ(entries(), before + (filed ? 1 : 0));
        // Start over for the next size.
        clear();
    }
}

// A file filed for a document position also belongs to its document.
TEST_F(FileLinkTest, APositionsFileBelongsToItsDocumentToo) {
    setContext({dm->Mandant.ID, 31, 7, "X", 4, 55});
    ASSERT_TRUE(module->ArchiveFile(write("plan.pdf", "plan"), {}, {}, 0, false, true));
    const QString id = QString::number(module->LetzteAblageID());
    EXPECT_EQ(linkRows(), (QStringList{id + "|30|7|X|-1", id + "|31|7|X|55"}));
}

// Only regular files and folders come in: a pipe, a broken link and a climbing name are
// refused and nothing is filed.
TEST_F(FileLinkTest, OddSourcesAreRefused) {
    ASSERT_EQ(mkfifo(source("rohr").toLocal8Bit().constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(source("fehlt"), source("kaputt")));
    write("x", "x");
    const struct {
        QString path;
        const char* name;
    } cases[] = {{source("rohr"), "rohr"}, {source("kaputt"), "kaputt"}, {source("sub/../x"), "x"}};
    for (const auto& c : cases) {
        dialogs.expect(
            MessageKind::Error,
            QString("Diese Datei kann nicht in die Datei-Ablage übernommen werden: ") + c.name);
        EXPECT_FALSE(module->ArchiveFile(c.path, {}, {}, 0, false, true)) << c.name;
    }
    EXPECT_EQ(entries(), 0);
    EXPECT_TRUE(storeFiles().isEmpty());
}

// A group's opener gets the stored file first and then its own arguments; without "##" the file
// opens with its program.
TEST_F(FileLinkTest, EntriesOpenWithTheirGroupsProgram) {
    add(module->TDateiGruppen(), {{"IDa", "BILD"},
                                  {"Bezeichnung", "Bilder"},
                                  {"Ablage", 1},
                                  {"DateiKlasse", 99},
                                  {"Parameter", "viewer##-p"}});
    add(module->TDateiGruppen(), {{"IDa", "TEXT"},
                                  {"Bezeichnung", "Texte"},
                                  {"Ablage", 1},
                                  {"DateiKlasse", 99},
                                  {"Parameter", "editor"}});
    for (const char* gruppe : {"BILD", "TEXT"}) {
        ASSERT_TRUE(
            module->ArchiveFile(write(QString(gruppe) + ".png", gruppe), {}, {}, 0, false, false));
        Table& a = module->TDateiAblage();
        a.edit();
        a.fieldByName("GruppeIDa").setValue(QString(gruppe));
        a.post();
        EXPECT_TRUE(module->OpenEntry());
    }
    const int id = module->LetzteAblageID();
    EXPECT_EQ(files.opened, (QStringList{"start viewer " + stored(id - 1, "png") + " -p",
                                         "open " + stored(id, "png")}));
}

// Merging a record into one that shares an entry deletes the duplicate link; an article number
// changed only in case keeps its links.
TEST_F(FileLinkTest, MovedLinksNeverDoubleUp) {
    const RecordContext target{dm->Mandant.ID, 10, 4712, "X", -1, -1};
    ASSERT_TRUE(module->ArchiveFile(write("a.txt", "a"), {}, {}, 0, false, true));
    const QString shared = QString::number(module->LetzteAblageID());
    setContext(target);
    dialogs.expect(MessageKind::Confirmation, "Datei bereits vorhanden!", DialogResult::Yes);
    dialogs.expect(MessageKind::Confirmation, "Soll die doppelte Datei gelöscht werden?",
                   DialogResult::No);
    EXPECT_FALSE(module->ArchiveFile(source("a.txt"), {}, {}, 0, false, true));
    setContext(address);
    ASSERT_TRUE(module->ArchiveFile(write("b.txt", "b"), {}, {}, 0, false, true));
    const QString own = QString::number(module->LetzteAblageID());
    ASSERT_TRUE(module->MoveLinks(address, target));
    EXPECT_EQ(linkRows(), (QStringList{shared + "|10|4712|X|-1", own + "|10|4712|X|-1"}));

    const RecordContext ab1{dm->Mandant.ID, 20, -1, "ab1", -1, -1};
    setContext(ab1);
    ASSERT_TRUE(module->ArchiveFile(write("c.txt", "c"), {}, {}, 0, false, true));
    const QString article = QString::number(module->LetzteAblageID());
    RecordContext upper = ab1;
    upper.linkIda = "AB1";
    ASSERT_TRUE(module->MoveLinks(ab1, upper));
    EXPECT_TRUE(linkRows().contains(article + "|20|-1|ab1|-1"));
}

// The files of a billed service go with it: the document gets one link for all its services'
// entry, each position link moves to its new position.
TEST_F(FileLinkTest, ServiceLinksFollowTheirInvoice) {
    setContext({dm->Mandant.ID, 31, -1, "X", 4, 101});
    ASSERT_TRUE(module->ArchiveFile(write("s.txt", "s"), {}, {}, 0, false, true));
    const QString id = QString::number(module->LetzteAblageID());
    Table& l = module->TDateiLink();
    add(l, {{"ID", module->LetzteAblageID()},
            {"MandantID", dm->Mandant.ID},
            {"LinkTable", 31},
            {"LinkID", -1},
            {"LinkIDa", "X"},
            {"LinkGruppeID", 4},
            {"LinkBarcode", 102},
            {"Position", 1},
            {"Anzeige", 0}});
    ASSERT_TRUE(module->CopyPositionLinks(101, 900, 11));
    ASSERT_TRUE(module->CopyPositionLinks(102, 900, 12));
    EXPECT_EQ(linkRows(),
              (QStringList{id + "|30|900|X|-1", id + "|31|900|X|11", id + "|31|900|X|12"}));
}

// Filing is all or nothing: whichever write or file step fails, there is an entry with its links
// and its stored file, or none and the source where it was, with no stray copy left behind.
TEST_F(FileLinkTest, AFailedFilingLeavesNoTrace) {
    for (const bool copy : {true, false}) {
        const QString path = write("akte.pdf", "Akte");
        const auto expectNothingFiled = [&](const std::string& what) {
            EXPECT_EQ(entries(), 0) << what;
            EXPECT_TRUE(linkRows().isEmpty()) << what;
            EXPECT_EQ(contents(path), "Akte") << what;
            EXPECT_TRUE(storeFiles().isEmpty()) << what << storeFiles().join(",").toStdString();
        };
        for (const char* table : {"DateiAblage", "DateiLink"}) {
            Table& like =
                QString(table) == "DateiAblage" ? module->TDateiAblage() : module->TDateiLink();
            vx::test::failWrites(*dm, like, "INSERT", true);
            dialogs.expectMatch(MessageKind::Error, QRegularExpression("^Tabelle"));
            EXPECT_FALSE(module->ArchiveFile(path, {}, {}, 0, false, copy)) << table;
            vx::test::failWrites(*dm, like, "INSERT", false);
            expectNothingFiled(table);
        }
        // The file steps of one filing, each failed in turn.
        clear();
        files.steps = 0;
        ASSERT_TRUE(module->ArchiveFile(path, {}, {}, 0, false, copy));
        const int steps = files.steps;
        EXPECT_EQ(steps, copy ? 4 : 5);
        clear();
        write("akte.pdf", "Akte");
        for (int step = 1; step <= steps; ++step) {
            // Each run starts on an empty store, so that it takes the same steps.
            clear();
            files.steps = 0;
            files.failAt = step;
            dialogs.expectMatch(MessageKind::Error, QRegularExpression("."));
            const bool filed = module->ArchiveFile(path, {}, {}, 0, false, copy);
            files.failAt = 0;
            dialogs.verifyAllUsed();
            if (!copy && step == steps) {
                // Only the source's deletion failed: the entry holds its file, the source stays.
                EXPECT_TRUE(filed);
                EXPECT_EQ(entries(), 1);
                EXPECT_EQ(contents(stored(module->LetzteAblageID(), "pdf")), "Akte");
                EXPECT_EQ(contents(path), "Akte");
                clear();
                continue;
            }
            EXPECT_FALSE(filed) << step;
            expectNothingFiled("step " + std::to_string(step));
        }
        clear();
    }
}

// A file found at a new entry's place (left by a run stopped before its entry was saved) is put
// aside, never overwritten.
TEST_F(FileLinkTest, AStrayFileIsPutAside) {
    ASSERT_TRUE(module->ArchiveFile(write("a.txt", "a"), {}, {}, 0, false, true));
    const int next = module->LetzteAblageID() + 1;
    QDir().mkpath(QFileInfo(stored(next, "txt")).path());
    QFile stray(stored(next, "txt"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.write("alt");
    stray.close();
    ASSERT_TRUE(module->ArchiveFile(write("b.txt", "b"), {}, {}, 0, false, true));
    ASSERT_EQ(module->LetzteAblageID(), next);
    EXPECT_EQ(contents(stored(next, "txt")), "b");
    const QStringList aside = QDir(ablage.Statisch + ".verwaist").entryList(QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(contents(ablage.Statisch + ".verwaist/" + aside.first()), "alt");
}

// Moving and copying links is all or nothing: a failed write leaves every link as it was.
TEST_F(FileLinkTest, FailedLinkChangesLeaveTheLinks) {
    const RecordContext target{dm->Mandant.ID, 10, 4712, "X", -1, -1};
    for (const char* name : {"a.txt", "b.txt"})
        ASSERT_TRUE(module->ArchiveFile(write(name, name), {}, {}, 0, false, true));
    setContext({dm->Mandant.ID, 31, -1, "X", 4, 101});
    ASSERT_TRUE(module->ArchiveFile(write("s.txt", "s"), {}, {}, 0, false, true));
    const QStringList before = linkRows();
    Table& l = module->TDateiLink();
    const struct {
        const char* op;
        std::function<bool()> run;
    } cases[] = {
        {"UPDATE", [&] { return module->MoveLinks(address, target); }},
        {"INSERT", [&] { return module->CopyPositionLinks(101, 900, 11); }},
        {"UPDATE", [&] { return module->CopyPositionLinks(101, 900, 11); }},
    };
    for (const auto& c : cases) {
        vx::test::failWrites(*dm, l, c.op, true);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("^Tabelle"));
        EXPECT_FALSE(c.run()) << c.op;
        vx::test::failWrites(*dm, l, c.op, false);
        EXPECT_EQ(linkRows(), before) << c.op;
    }
}

// An entry changes its storage kind only with its file: a missing root keeps both where they
// are, a failed save takes the copy back, and a move that got through leaves the old file gone.
TEST_F(FileLinkTest, AnEntryMovesToAnotherStoreWithItsFile) {
    ASSERT_TRUE(module->ArchiveFile(write("a.txt", "a"), {}, {}, 0, false, true));
    const int id = module->LetzteAblageID();
    const QString mobil = vx::calendar::storedPath(ablage.Mobil, id, false, "txt").path;
    Table& a = module->TDateiAblage();
    auto ablageOf = [&] {
        a.refresh();
        a.findKey({id});
        return a.fieldByName("Ablage").asInteger();
    };
    vx::calendar::AblageVerfuegbarkeit flags = module->verfuegbarkeit();
    flags.MobilOK = false;
    module->setVerfuegbarkeit(flags);
    dialogs.expect(MessageKind::Error,
                   "Mindestens eines der benötigten Verzeichnisse für die "
                   "Ablage steht nicht zur Verfügung!");
    EXPECT_FALSE(module->MoveEntryStorage(3));
    flags.MobilOK = true;
    module->setVerfuegbarkeit(flags);

    vx::test::failWrites(*dm, a, "UPDATE", true);
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("^Tabelle"));
    EXPECT_FALSE(module->MoveEntryStorage(3));
    vx::test::failWrites(*dm, a, "UPDATE", false);
    EXPECT_EQ(ablageOf(), 1);
    EXPECT_EQ(contents(stored(id, "txt")), "a");
    EXPECT_FALSE(QFileInfo::exists(mobil));

    ASSERT_TRUE(module->MoveEntryStorage(3));
    EXPECT_EQ(ablageOf(), 3);
    EXPECT_EQ(contents(mobil), "a");
    EXPECT_FALSE(QFileInfo::exists(stored(id, "txt")));
}

}  // namespace

// A second link of entry `id`, written as the window's link button does.
void addLink(TDatenModulFileLink& m, int id, const RecordContext& c) {
    Table& l = m.TDateiLink();
    l.append();
    l.fieldByName("ID").setValue(id);
    vx::calendar::WriteLinkFields(l, c);
    l.post();
}

// Deleting takes the stored file to the trash folder and the entry with all its links; a
// missing file is deleted only when the question allows it, and any failed step keeps the entry
// with its links and its file in place.
TEST_F(FileLinkTest, ADeletedEntryLeavesWithItsFileAndLinks) {
    const QString papierkorb = ablage.Statisch + ".papierkorb";
    ASSERT_TRUE(module->ArchiveFile(write("a.pdf", "A"), {}, {}, 0, false, true));
    const int id = module->LetzteAblageID();
    addLink(*module, id, {dm->Mandant.ID, 10, 4712, "X", -1, -1});
    addLink(*module, id, {dm->Mandant.ID, 20, -1, "ART1", -1, -1});
    EXPECT_EQ(module->LinkCount(id), 3);
    const QStringList links = linkRows();

    // A failure at the trash step, or at either table's delete: all stays as it was.
    const auto expectKept = [&](const std::string& what) {
        EXPECT_EQ(entries(), 1) << what;
        EXPECT_EQ(linkRows(), links) << what;
        EXPECT_EQ(contents(stored(id, "pdf")), "A") << what;
        EXPECT_TRUE(QDir(papierkorb).isEmpty()) << what;
    };
    files.steps = 0;
    files.failAt = 1;
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("."));
    ASSERT_TRUE(module->locateEntry(id));
    EXPECT_FALSE(module->DeleteEntry({}));
    files.failAt = 0;
    expectKept("trash");
    for (Table* t : {&module->TDateiLink(), &module->TDateiAblage()}) {
        vx::test::failWrites(*dm, *t, "DELETE", true);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("^Tabelle"));
        ASSERT_TRUE(module->locateEntry(id));
        EXPECT_FALSE(module->DeleteEntry({}));
        vx::test::failWrites(*dm, *t, "DELETE", false);
        dialogs.verifyAllUsed();
        expectKept(t->tableName().toStdString());
    }

    ASSERT_TRUE(module->locateEntry(id));
    ASSERT_TRUE(module->DeleteEntry({}));
    EXPECT_EQ(entries(), 0);
    EXPECT_TRUE(linkRows().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(stored(id, "pdf")));
    EXPECT_EQ(contents(papierkorb + "/" + QFileInfo(stored(id, "pdf")).fileName()), "A");

    // A file that is gone: asked with its path; No keeps the entry, Yes deletes it.
    ASSERT_TRUE(module->ArchiveFile(write("b.pdf", "B"), {}, {}, 0, false, true));
    const int b = module->LetzteAblageID();
    QFile::remove(stored(b, "pdf"));
    for (const bool yes : {false, true}) {
        QString asked;
        ASSERT_TRUE(module->locateEntry(b));
        EXPECT_EQ(module->DeleteEntry([&](const QString& p) {
            asked = p;
            return yes;
        }),
                  yes);
        EXPECT_EQ(asked, stored(b, "pdf"));
        EXPECT_EQ(entries(), yes ? 0 : 1);
    }
}

// What a deletion stopped between its file and its rows left parked is settled by the next
// start: the file of an entry that is still there goes back to its place, or aside when that is
// taken; the file of an entry that is gone goes on to the trash. Nothing is lost.
TEST_F(FileLinkTest, AParkedFileGoesBackOrOnToTheTrash) {
    const QString papierkorb = ablage.Statisch + ".papierkorb";
    const auto park = [&](int id, const QByteArray& data) {
        const QString parked =
            vx::calendar::parkedPath(vx::calendar::storedPath(ablage.Statisch, id, false, "pdf"));
        QDir().mkpath(QFileInfo(parked).path());
        QFile f(parked);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
    };
    ASSERT_TRUE(module->ArchiveFile(write("frei.pdf", "frei"), {}, {}, 0, false, true));
    const int frei = module->LetzteAblageID();
    ASSERT_TRUE(module->ArchiveFile(write("belegt.pdf", "belegt"), {}, {}, 0, false, true));
    const int belegt = module->LetzteAblageID();
    ASSERT_TRUE(QFile::rename(stored(frei, "pdf"), source("weg.pdf")));
    park(frei, "frei");
    park(belegt, "alt");
    park(belegt + 1, "geloescht");
    // Not a parked name: left alone.
    QFile(ablage.Statisch + ".loeschen/000/notiz.txt").open(QIODevice::WriteOnly);

    EXPECT_EQ(module->RecoverDeletions(), 3);
    EXPECT_EQ(contents(stored(frei, "pdf")), "frei");
    EXPECT_EQ(contents(stored(belegt, "pdf")), "belegt");
    const QStringList aside = QDir(ablage.Statisch + ".verwaist").entryList(QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    EXPECT_EQ(contents(ablage.Statisch + ".verwaist/" + aside.first()), "alt");
    const QStringList trashed = QDir(papierkorb).entryList(QDir::Files);
    ASSERT_EQ(trashed.size(), 1);
    EXPECT_EQ(contents(papierkorb + "/" + trashed.first()), "geloescht");
    EXPECT_EQ(QDir(ablage.Statisch + ".loeschen/000").entryList(QDir::Files),
              QStringList{"notiz.txt"});
    EXPECT_EQ(entries(), 2);
    EXPECT_EQ(module->RecoverDeletions(), 0);
}

// Who filed an entry is kept on it and on its link, for the levels that let only him delete it.
TEST_F(FileLinkTest, TheEntryAndItsLinkNameWhoFiledThem) {
    const int before = vx::core::toolsGlobals().CurrentUserID;
    vx::core::toolsGlobals().CurrentUserID = 7;
    const bool filed = module->ArchiveFile(write("c.pdf", "C"), {}, {}, 0, false, true);
    vx::core::toolsGlobals().CurrentUserID = before;
    ASSERT_TRUE(filed);
    const int id = module->LetzteAblageID();
    ASSERT_TRUE(module->locateEntry(id));
    EXPECT_EQ(module->TDateiAblage().fieldByName("ErfasstBenutzerID").asInteger(), 7);
    EXPECT_EQ(module->TDateiLink().lookup("ID", {id}, "ErfasstBenutzerID"), QVariantList{7});
}

// Archiving writes the side text, moves the file into the archive store and forgets the entry;
// a text file's side text takes the other extension, a nameless entry is called a folder, and
// without an archive store or with an unwritable side text nothing changes.
TEST_F(FileLinkTest, AnArchivedEntryKeepsItsFileWithASideText) {
    ablage.Archiv = tmp.path() + "/archiv/";
    QDir().mkpath(ablage.Archiv);
    module = std::make_unique<TDatenModulFileLink>(*dm, links, files, ablage);
    setContext(address);
    auto flags = module->verfuegbarkeit();
    const auto archived = [&](int id, const QString& ext) {
        return vx::calendar::storedPath(ablage.Archiv, id, false, ext).path;
    };

    // No archive store: refused, the entry stays.
    ASSERT_TRUE(module->ArchiveFile(write("007.txt", "sieben"), {}, {}, 0, false, true));
    const int id = module->LetzteAblageID();
    flags.ArchivOK = false;
    module->setVerfuegbarkeit(flags);
    dialogs.expect(MessageKind::Error,
                   "Archivieren aus der Datei-Ablage nicht möglich, da Sie kein "
                   "Archiv-Verzeichnis definiert haben!");
    ASSERT_TRUE(module->locateEntry(id));
    EXPECT_FALSE(module->ArchiveEntry("Adresse 4711"));
    flags.ArchivOK = true;
    module->setVerfuegbarkeit(flags);

    // Each failing file step and each failing delete leaves the entry, its links and its file,
    // and no side text or copy in the archive.
    const QString sideTwo =
        QFileInfo(archived(id, "txt")).path() + "/" + vx::calendar::GetFileBaseName(id) + ".tx2";
    const auto expectKept = [&](const std::string& what) {
        EXPECT_EQ(entries(), 1) << what;
        EXPECT_EQ(contents(stored(id, "txt")), "sieben") << what;
        EXPECT_FALSE(QFileInfo::exists(archived(id, "txt"))) << what;
        EXPECT_FALSE(QFileInfo::exists(sideTwo)) << what;
    };
    // The archive's subfolder is there, so the steps are the side text's write and the copy.
    QDir().mkpath(QFileInfo(archived(id, "txt")).path());
    for (int step = 1; step <= 2; ++step) {
        files.steps = 0;
        files.failAt = step;
        if (step == 1)
            dialogs.expect(MessageKind::Error, "Datei konnte nicht angelegt werden!\n" + sideTwo);
        else
            dialogs.expectMatch(MessageKind::Error, QRegularExpression("."));
        ASSERT_TRUE(module->locateEntry(id));
        EXPECT_FALSE(module->ArchiveEntry("Adresse 4711")) << step;
        files.failAt = 0;
        dialogs.verifyAllUsed();
        expectKept("step " + std::to_string(step));
    }
    for (Table* t : {&module->TDateiLink(), &module->TDateiAblage()}) {
        vx::test::failWrites(*dm, *t, "DELETE", true);
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("^Tabelle"));
        ASSERT_TRUE(module->locateEntry(id));
        EXPECT_FALSE(module->ArchiveEntry("Adresse 4711"));
        vx::test::failWrites(*dm, *t, "DELETE", false);
        expectKept(t->tableName().toStdString());
    }

    ASSERT_TRUE(module->locateEntry(id));
    ASSERT_TRUE(module->ArchiveEntry("Adresse 4711"));
    EXPECT_EQ(entries(), 0);
    EXPECT_TRUE(linkRows().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(stored(id, "txt")));
    EXPECT_EQ(contents(archived(id, "txt")), "sieben");
    const QStringList side = QString::fromUtf8(contents(sideTwo)).split("\r\n");
    ASSERT_GE(side.size(), 6);
    EXPECT_EQ(side[0], "007.txt");
    EXPECT_EQ(side[1], "Adresse 4711");
    EXPECT_EQ(side[2], "ID: " + QString::number(id));
    EXPECT_TRUE(side[side.size() - 2].startsWith("archiviert: ")) << side.join("|").toStdString();

    // A nameless entry: a plain side text beginning "<Verzeichnis>".
    ASSERT_TRUE(module->ArchiveFile(write("x.pdf", "x"), {}, {}, 0, false, true));
    const int nameless = module->LetzteAblageID();
    Table& a = module->TDateiAblage();
    a.edit();
    a.fieldByName("DateiName").setValue(QString());
    a.post();
    ASSERT_TRUE(module->locateEntry(nameless));
    ASSERT_TRUE(module->ArchiveEntry("Adresse 4711"));
    const QString sideText = QFileInfo(archived(nameless, "pdf")).path() + "/" +
                             vx::calendar::GetFileBaseName(nameless) + ".txt";
    EXPECT_TRUE(QString::fromUtf8(contents(sideText)).startsWith("<Verzeichnis>\r\n"));
}

// Job runs on the module: the program's registration of the archive's jobs, on a runner of
// the test's own.
struct ArchiveJobRun {
    explicit ArchiveJobRun(TDatenModulFileLink& m) : runner(registry, hooks) {
        hooks.employeeExists = [](int) { return true; };
        EXPECT_TRUE(vx::calendar::registerArchiveJobs(registry, [&m] { return &m; }));
    }
    bool run(int code) {
        EXPECT_TRUE(runner.SetAktion(qint16(code)));
        runner.Execute();
        return runner.state().JobOk;
    }
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    vx::batch::BatchRunner runner;
};

// The maintenance job deletes the entries expired before today with their files and links, a
// missing file counting as gone, a folder entry through its path without an extension; entries
// expiring today or never stay.
TEST_F(FileLinkTest, TheMaintenanceJobDeletesExpiredEntries) {
    const QDate today = vx::core::Clock::today();
    const struct {
        const char* name;
        QDate expiry;
        bool folder;
        bool missing;
        bool deleted;
    } cases[] = {
        {"gestern.pdf", today.addDays(-1), false, false, true},
        {"alt.pdf", today.addDays(-400), false, true, true},
        {"mappe", today.addDays(-2), true, false, true},
        {"heute.pdf", today, false, false, false},
        {"nie.pdf", {}, false, false, false},
    };
    std::vector<int> ids;
    for (const auto& c : cases) {
        QString path;
        if (c.folder) {
            path = source(c.name);
            QDir().mkpath(path);
            write(QString(c.name) + "/inhalt.txt", "i");
        } else {
            path = write(c.name, c.name);
        }
        ASSERT_TRUE(module->ArchiveFile(path, {}, {}, 0, false, true)) << c.name;
        ids.push_back(module->LetzteAblageID());
        Table& a = module->TDateiAblage();
        a.edit();
        if (c.expiry.isValid())
            a.fieldByName("AblaufDatum").setValue(c.expiry);
        a.post();
        const QString stored =
            vx::calendar::storedPath(ablage.Statisch, ids.back(), c.folder, c.folder ? "" : "pdf")
                .path;
        ASSERT_TRUE(QFileInfo::exists(stored)) << c.name;
        if (c.missing)
            QFile::remove(stored);
    }
    ArchiveJobRun job(*module);
    dialogs.expect(MessageKind::Information, "3 Element(e) gelöscht!");
    EXPECT_TRUE(job.run(vx::calendar::kAktionAbgelaufeneLoeschen));
    EXPECT_EQ(job.runner.state().Counter2, 3);
    for (size_t i = 0; i < ids.size(); ++i) {
        EXPECT_EQ(module->locateEntry(ids[i]), !cases[i].deleted) << cases[i].name;
        EXPECT_EQ(module->LinkCount(ids[i]), cases[i].deleted ? 0 : 1) << cases[i].name;
    }
    const QStringList trashed =
        QDir(ablage.Statisch + ".papierkorb").entryList(QDir::NoDotAndDotDot | QDir::AllEntries);
    EXPECT_EQ(trashed.size(), 2) << trashed.join(",").toStdString();
    dialogs.expect(MessageKind::Information, "Kein abgelaufenes Element vorhanden!");
    EXPECT_TRUE(job.run(vx::calendar::kAktionAbgelaufeneLoeschen));
}

// The relinking job gives each entry without any link its home link again, and stops at a
// link it cannot save.
TEST_F(FileLinkTest, EntriesWithoutLinksAreLinkedAgain) {
    std::vector<int> ids;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        ASSERT_TRUE(module->ArchiveFile(write(name, name), {}, {}, 0, false, true));
        ids.push_back(module->LetzteAblageID());
    }
    const QStringList linked = linkRows();
    ArchiveJobRun job(*module);
    dialogs.expect(MessageKind::Information, "Kein Element ohne Verknüpfung vorhanden!");
    EXPECT_TRUE(job.run(vx::calendar::kAktionDeadLinkErneuern));
    EXPECT_EQ(linkRows(), linked);

    Table& l = module->TDateiLink();
    for (const int id : {ids[0], ids[2]}) {
        l.refresh();
        ASSERT_TRUE(l.findKey({id, address.mandantId, address.kind, address.linkId, address.linkIda,
                               address.linkGruppeId, address.linkBarcode}));
        l.deleteRecord();
    }
    const QStringList lost = linkRows();
    vx::test::failWrites(*dm, l, "INSERT", true);
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("^Tabelle"));
    EXPECT_FALSE(job.run(vx::calendar::kAktionDeadLinkErneuern));
    vx::test::failWrites(*dm, l, "INSERT", false);
    dialogs.verifyAllUsed();
    EXPECT_EQ(linkRows(), lost);

    dialogs.expect(MessageKind::Information, "2 Element(e) neu verlinkt!");
    EXPECT_TRUE(job.run(vx::calendar::kAktionDeadLinkErneuern));
    EXPECT_EQ(linkRows(), linked);
}

// Several files filed together become one nameless folder entry holding all of them; a move
// takes the sources only after the entry is there, a copy keeps them; a failure at any file
// step or write files nothing and leaves the sources; a source inside the store or an odd one
// refuses the whole filing.
TEST_F(FileLinkTest, FilesFiledTogetherMakeOneFolderEntry) {
    const QStringList names{"a.pdf", "b.txt", "c.png"};
    const auto sources = [&] {
        QStringList paths;
        for (const QString& n : names)
            paths << write(n, n.toUtf8());
        return paths;
    };
    NeuerEintrag e;
    e.DateiName = "a";
    e.DateiErweiterung = "pdf";
    e.Beschreibung = "Drei";
    const auto folderOf = [&](int id) {
        return vx::calendar::storedPath(ablage.Statisch, id, true, {}).path;
    };
    for (const bool copy : {true, false}) {
        const QStringList paths = sources();
        ASSERT_TRUE(module->FileTogether(paths, e, copy)) << copy;
        const int id = module->LetzteAblageID();
        EXPECT_EQ(entries(), 1);
        Table& a = module->TDateiAblage();
        EXPECT_EQ(a.fieldByName("Verzeichnis").asInteger(), 1);
        EXPECT_EQ(a.fieldByName("DateiName").asString(), "");
        EXPECT_EQ(a.fieldByName("DateiErweiterung").asString(), "");
        QStringList inside = QDir(folderOf(id)).entryList(QDir::Files);
        inside.sort();
        EXPECT_EQ(inside, names);
        for (const QString& n : names) {
            EXPECT_EQ(contents(folderOf(id) + "/" + n), n.toUtf8());
            EXPECT_EQ(QFileInfo::exists(source(n)), copy) << n.toStdString();
        }
        EXPECT_EQ(linkRows(), QStringList{QString::number(id) + "|10|4711|X|-1"});
        clear();
    }

    // Each file step failed in turn: nothing filed, the sources where they were, no copy left.
    sources();
    files.steps = 0;
    ASSERT_TRUE(module->FileTogether(sources(), e, false));
    const int steps = files.steps;
    clear();
    for (int step = 1; step <= steps; ++step) {
        clear();
        const QStringList paths = sources();
        files.steps = 0;
        files.failAt = step;
        dialogs.expectMatch(MessageKind::Error, QRegularExpression("."));
        const bool filed = module->FileTogether(paths, e, false);
        files.failAt = 0;
        dialogs.verifyAllUsed();
        if (step > steps - int(names.size())) {
            // Only a source's removal failed: the entry holds every file, that source stays.
            ASSERT_TRUE(filed) << step;
            EXPECT_EQ(QDir(folderOf(module->LetzteAblageID())).entryList(QDir::Files).size(), 3);
            EXPECT_EQ(contents(source(names[step - 1 - (steps - int(names.size()))])),
                      names[step - 1 - (steps - int(names.size()))].toUtf8());
            continue;
        }
        EXPECT_FALSE(filed) << step;
        EXPECT_EQ(entries(), 0) << step;
        for (const QString& n : names)
            EXPECT_EQ(contents(source(n)), n.toUtf8()) << step;
        QStringList left;
        QDirIterator it(ablage.Statisch, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext())
            left << it.next();
        EXPECT_TRUE(left.isEmpty()) << step << left.join(",").toStdString();
    }
    clear();

    // The second file lies in the store: refused with the store's text, nothing filed.
    ASSERT_TRUE(module->ArchiveFile(write("drin.txt", "d"), {}, {}, 0, false, true));
    const QString inStore = stored(module->LetzteAblageID(), "txt");
    dialogs.expectMatch(MessageKind::Error,
                        QRegularExpression("befindet sich bereits unterhalb des statischen "
                                           "Sicherungsverzeichnisses"));
    EXPECT_FALSE(module->FileTogether({write("x.txt", "x"), inStore}, e, false));
    EXPECT_EQ(entries(), 1);
    EXPECT_TRUE(QFileInfo::exists(source("x.txt")));
    EXPECT_EQ(contents(inStore), "d");

    ASSERT_EQ(mkfifo(source("rohr").toLocal8Bit().constData(), 0600), 0);
    dialogs.expect(MessageKind::Error,
                   "Diese Datei kann nicht in die Datei-Ablage übernommen werden: rohr");
    EXPECT_FALSE(module->FileTogether({source("x.txt"), source("rohr")}, e, false));
    EXPECT_EQ(entries(), 1);
}

// Remembered entries go into another record: all of a record with the links it has counted, or
// one entry unless the record has it; a failed write takes none.
TEST_F(FileLinkTest, RememberedEntriesAreTakenOverIntoAnotherRecord) {
    const RecordContext other{dm->Mandant.ID, 10, 4712, "X", -1, -1};
    std::vector<int> ids;
    for (const char* name : {"a.txt", "b.txt", "c.txt"}) {
        ASSERT_TRUE(module->ArchiveFile(write(name, name), {}, {}, 0, false, true));
        ids.push_back(module->LetzteAblageID());
    }
    addLink(*module, ids[1], other);
    module->AlleEintraegeMerken("  Adresse 4711 ");
    EXPECT_EQ(module->gemerkt().GemerkterEintrag, -3);
    EXPECT_EQ(module->UebernahmeCaption(), "Einträge übernehmen");
    EXPECT_EQ(module->UebernahmeHint(), "Alle 3 Einträge von \"Adresse 4711\" übernehmen");
    setContext(other);
    const QStringList before = linkRows();
    vx::test::failWrites(*dm, module->TDateiLink(), "INSERT", true);
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("^Tabelle"));
    EXPECT_EQ(module->GemerkteUebernehmen(), -1);
    vx::test::failWrites(*dm, module->TDateiLink(), "INSERT", false);
    EXPECT_EQ(linkRows(), before);
    dialogs.expect(MessageKind::Information,
                   "2 Einträge übernommen,\n1 Einträge bereits vorhanden!");
    EXPECT_EQ(module->GemerkteUebernehmen(), 2);
    EXPECT_EQ(count(module->TDateiLink()), 6);
    for (const int id : ids)
        EXPECT_TRUE(linkRows().contains(QString::number(id) + "|10|4712|X|-1")) << id;

    // One entry: named by description and file name, refused where it is linked already.
    ASSERT_TRUE(module->EintragMerken(ids[0], 1));
    const QString text = "\"" + module->gemerkt().GemerkterEintragText + "\"";
    EXPECT_TRUE(text.endsWith(" (a.txt)\"")) << qPrintable(text);
    EXPECT_EQ(module->UebernahmeCaption(), "Eintrag übernehmen");
    EXPECT_EQ(module->UebernahmeHint(), "Eintrag " + text + " übernehmen");
    dialogs.expect(MessageKind::Error,
                   "Das gemerkte Element ist bereits mit diesem Datensatz verknüpft!");
    EXPECT_EQ(module->GemerkteUebernehmen(), -1);
    const RecordContext third{dm->Mandant.ID, 10, 4713, "X", -1, -1};
    setContext(third);
    EXPECT_EQ(module->GemerkteUebernehmen(), 1);
    Table& l = module->TDateiLink();
    l.setIndexName({});
    ASSERT_TRUE(l.findKey({ids[0], dm->Mandant.ID, 10, 4713, "X", -1, -1}));
    EXPECT_EQ(l.fieldByName("Position").asInteger(), ids[0]);
    EXPECT_EQ(l.fieldByName("Anzeige").asInteger(), 1);
    EXPECT_FALSE(module->EintragMerken(99999, 0));
}

// The entry dialog's save of a filed entry: name, description and a new storage kind with its
// file in one step; a failed write keeps all three as they were.
TEST_F(FileLinkTest, AnEditedEntryIsSavedWithItsFileOrNotAtAll) {
    ASSERT_TRUE(module->ArchiveFile(write("a.txt", "a"), {}, {}, 0, false, true));
    const int id = module->LetzteAblageID();
    const QString mobil = vx::calendar::storedPath(ablage.Mobil, id, false, "txt").path;
    Table& a = module->TDateiAblage();
    ASSERT_TRUE(module->locateEntry(id));
    NeuerEintrag e = module->currentEntry();
    EXPECT_EQ(e.DateiName, "a");
    EXPECT_EQ(e.Ablage, 1);
    e.DateiName = "Angebot";
    e.Beschreibung = "Angebot März";
    e.Ablage = 3;
    const auto saved = [&]() -> QString {
        a.refresh();
        EXPECT_TRUE(a.findKey({id}));
        return a.fieldByName("DateiName").asString() + "|" +
               a.fieldByName("Beschreibung").asString() + "|" + a.fieldByName("Ablage").asString();
    };
    const QString before = saved();
    vx::test::failWrites(*dm, a, "UPDATE", true);
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("^Tabelle"));
    EXPECT_FALSE(module->SaveEntry(e));
    vx::test::failWrites(*dm, a, "UPDATE", false);
    EXPECT_EQ(saved(), before);
    EXPECT_EQ(contents(stored(id, "txt")), "a");
    EXPECT_FALSE(QFileInfo::exists(mobil));

    ASSERT_TRUE(module->locateEntry(id));
    ASSERT_TRUE(module->SaveEntry(e));
    EXPECT_EQ(saved(), "Angebot|Angebot März|3");
    EXPECT_EQ(contents(mobil), "a");
    EXPECT_FALSE(QFileInfo::exists(stored(id, "txt")));
    // The same kind again: only the fields.
    e.Beschreibung = "Zweite";
    ASSERT_TRUE(module->SaveEntry(e));
    EXPECT_EQ(saved(), "Angebot|Zweite|3");
    EXPECT_EQ(contents(mobil), "a");
}

TEST(InfoGroesseTest, ThreeGroupsAtMostAreSeparated) {
    const struct {
        qint64 bytes;
        const char* shown;
    } cases[] = {{0, "0"},
                 {999, "999"},
                 {1000, "1.000"},
                 {1234567, "1.234.567"},
                 {1234567890, "1.234.567.890"},
                 {12345678901234, "12345.678.901.234"}};
    for (const auto& c : cases)
        EXPECT_EQ(vx::calendar::InfoGroesse(c.bytes), QString::fromLatin1(c.shown)) << c.bytes;
}

// The info panel's lines: the file's number, name, size and type, then its links; a file removed
// outside the program shows its path and that it is missing.
TEST_F(FileLinkTest, TheInfoLinesDescribeTheStoredFileAndItsLinks) {
    ASSERT_TRUE(module->ArchiveFile(write("brief.txt", "Hallo Welt"), {}, {}, 0, false, true));
    const int id = module->LetzteAblageID();
    addLink(*module, id, {dm->Mandant.ID, 10, 4712, "X", -1, -1});
    ASSERT_TRUE(module->locateEntry(id));
    const auto text = [](const RecordContext& l) -> QString {
        return "Adresse " + QString::number(l.linkId);
    };
    const QStringList lines = vx::calendar::EintragInfo(*module, text);
    ASSERT_GE(lines.size(), 9) << qPrintable(lines.join('\n'));
    EXPECT_EQ(lines.mid(0, 3),
              (QStringList{"ID\t" + QString::number(id), "Name\tbrief.txt", "Größe\t10"}));
    EXPECT_TRUE(lines[3].startsWith("Zeit\t")) << qPrintable(lines[3]);
    EXPECT_EQ(lines[4], "");
    EXPECT_TRUE(lines[5].startsWith("Dateityp\t") && lines[5].size() > 9) << qPrintable(lines[5]);
    EXPECT_EQ(lines.mid(lines.size() - 3),
              (QStringList{"", "Verknüpfung\tAdresse 4711", "\tAdresse 4712"}));

    QFile::remove(stored(id, "txt"));
    EXPECT_EQ(vx::calendar::EintragInfo(*module, text),
              (QStringList{stored(id, "txt"), "Datei nicht gefunden!", "",
                           "Verknüpfung\tAdresse 4711", "\tAdresse 4712"}));
}

// The built-in group is not deleted; another group is.
TEST_F(FileLinkTest, TheBuiltInGroupIsNotDeleted) {
    Table& g = module->TDateiGruppen();
    g.refresh();
    if (!g.findKey({QStringLiteral("VELMARIX")})) {
        g.append();
        g.fieldByName("IDa").setValue(QStringLiteral("VELMARIX"));
        g.post();
    }
    g.append();
    g.fieldByName("IDa").setValue(QStringLiteral("RE"));
    g.post();
    ASSERT_TRUE(g.findKey({QStringLiteral("VELMARIX")}));
    dialogs.expect(MessageKind::Error,
                   "Dies ist ein Systemeintrag!\nEr wird für interne Abläufe benötigt und kann "
                   "nicht gelöscht werden.");
    EXPECT_ANY_THROW(g.deleteRecord());
    dialogs.verifyAllUsed();
    g.refresh();
    EXPECT_TRUE(g.findKey({QStringLiteral("VELMARIX")}));
    ASSERT_TRUE(g.findKey({QStringLiteral("RE")}));
    g.deleteRecord();
    g.refresh();
    EXPECT_FALSE(g.findKey({QStringLiteral("RE")}));
}
