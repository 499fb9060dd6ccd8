// Filing in a process that dies at any write or file step: afterwards there is an entry with its
// links and its stored file, or none and the source where it was; a file a stopped run left at
// an entry's place is put aside by the next filing of that number.
#include "calendar/archive/AblagePfade.h"
#include "calendar/archive/TDatenModulFileLink.h"
#include "calendar/links/RecordLinks.h"
#include "core/datamodule/TDatenModul.h"
#include "core/schema/CreateActions.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/FileOps.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

using vx::db::Table;

class ArchiveKillTest : public vx::test::ClientFixture {
protected:
    ArchiveKillTest() {
        store = program.path() + "/Ablage/";
        QDir().mkpath(store);
        for (const char* action : {"CreateTDateiAblage", "CreateTDateiLink", "CreateTDateiGruppen"})
            EXPECT_TRUE(dm->createActions()->run(QString::fromLatin1(action))) << action;
        source = program.path() + "/akte.pdf";
        writeSource();
    }
    void writeSource() {
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Akte");
    }
    bool run(int write, int step, bool copy) {
        return probe.run({program.path(), QString::number(write), QString::number(step),
                          copy ? "copy" : "move", source, store});
    }
    QByteArray contents(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // The entries with their links and files, and the source: "none" when nothing was filed
    // and the source is there, "filed" for one entry with its link and its stored file.
    QString state() {
        const auto a = vx::test::cursorOn(*dm, *tableLike("DateiAblage"));
        const auto l = vx::test::cursorOn(*dm, *tableLike("DateiLink"));
        int entries = 0;
        QString s;
        for (a->first(); !a->eof(); a->next()) {
            ++entries;
            const int id = a->fieldByName("ID").asInteger();
            const bool linked = !l->lookup("ID", {id}, "LinkTable").isEmpty();
            const QString path = vx::calendar::storedPath(store, id, false, "pdf").path;
            if (!linked || contents(path) != "Akte")
                return "entry " + QString::number(id) + " without its link or file";
            lastId = id;
        }
        if (entries > 1)
            return "two entries";
        if (entries == 0)
            return QFileInfo::exists(source) && contents(source) == "Akte" ? "none" : "source lost";
        return "filed";
    }
    // The archive tables as the data module's cursors would see them.
    const Table* tableLike(const char* name) {
        if (!like[name]) {
            auto t = std::make_unique<Table>(*dm->database());
            t->setFolder(dm->programDir());
            t->setTableName(QString::fromLatin1(name));
            like[name] = std::move(t);
        }
        return like[name].get();
    }
    void reset() {
        vx::test::deleteAllRows(*dm, {tableLike("DateiAblage"), tableLike("DateiLink")});
        QDir(store).removeRecursively();
        QDir().mkpath(store);
        writeSource();
    }
    // A file the killed run left at the next entry's place goes aside at the next filing.
    void fileAgainInTheParent() {
        vx::calendar::RecordLinks links(*dm);
        vx::os::FakeFileOps files;
        vx::core::DateiAblageIni ini;
        ini.Statisch = ini.Dynamisch = ini.Mobil = store;
        vx::calendar::TDatenModulFileLink module(*dm, links, files, ini);
        vx::calendar::LinkKontext k;
        k.link = {dm->Mandant.ID, 10, 4711, "X", -1, -1};
        module.setKontext(k);
        const QString stray = vx::calendar::storedPath(store, lastId + 1, false, "pdf").path;
        const bool wasStray = QFileInfo::exists(stray);
        strays += wasStray ? 1 : 0;
        ASSERT_TRUE(module.ArchiveFile(source, {}, {}, 0, false, true));
        EXPECT_EQ(
            contents(vx::calendar::storedPath(store, module.LetzteAblageID(), false, "pdf").path),
            "Akte");
        if (wasStray && module.LetzteAblageID() == lastId + 1) {
            EXPECT_EQ(QDir(store + ".verwaist").entryList(QDir::Files).size(), 1);
        }
    }

    QString store, source;
    int lastId = 0;
    int strays = 0;  // runs that left a file at an entry's place
    std::map<std::string, std::unique_ptr<Table>> like;
    vx::test::ProbeRuns probe{QStringLiteral(VX_ARCHIVE_PROBE)};
};

TEST_F(ArchiveKillTest, AKilledFilingLeavesAnEntryWithItsFileOrNothing) {
    for (const bool copy : {true, false}) {
        SCOPED_TRACE(copy ? "copy" : "move");
        // Killed at each write of the archive tables, then inside the commit.
        const int killed = vx::test::eachWriteKilled(10, [&](int n, bool& through) {
            through = run(n, 0, copy);
            const QString now = state();
            ASSERT_TRUE(now == "none" || now == "filed")
                << "write " << n << ": " << now.toStdString() << probe.output().toStdString();
            if (through) {
                EXPECT_EQ(now, "filed");
            }
            if (now == "none") {
                ASSERT_NO_FATAL_FAILURE(fileAgainInTheParent());
            }
            reset();
        });
        EXPECT_GE(killed, 3);
        // Killed at each file step: the copy, its folders, its renaming, the source's deletion.
        int killedSteps = 0;
        for (int step = 1;; ++step) {
            ASSERT_LT(step, 10);
            const bool through = run(0, step, copy);
            killedSteps += through ? 0 : 1;
            const QString now = state();
            ASSERT_TRUE(now == "none" || now == "filed")
                << "step " << step << ": " << now.toStdString() << probe.output().toStdString();
            if (now == "none") {
                ASSERT_NO_FATAL_FAILURE(fileAgainInTheParent());
            }
            reset();
            if (through)
                break;
        }
        EXPECT_EQ(killedSteps, copy ? 4 : 5);
    }
    // A kill inside the commit leaves the renamed copy without its entry.
    EXPECT_GE(strays, 1);
}

// Archiving killed at each write and each file step: the entry stays with its link and its
// stored file, or it is gone and its file lies in the archive store beside its side text.
TEST_F(ArchiveKillTest, AKilledArchivingLeavesTheEntryOrTheArchivedFile) {
    const QString archiv = program.path() + "/Archiv/";
    const auto fileOne = [&] {
        reset();
        QDir(archiv).removeRecursively();
        QDir().mkpath(archiv);
        ASSERT_TRUE(run(0, 0, true)) << probe.output().toStdString();
        ASSERT_EQ(state(), "filed");
    };
    // "kept", "archived", or what went wrong.
    const auto archived = [&]() -> QString {
        const int id = lastId;
        const QString now = state();
        if (now == "filed")
            return "kept";
        const QString moved = vx::calendar::storedPath(archiv, id, false, "pdf").path;
        const QString side =
            QFileInfo(moved).path() + "/" + vx::calendar::GetFileBaseName(id) + ".txt";
        if (now == "none" && contents(moved) == "Akte" &&
            contents(side).startsWith("akte.pdf\r\nAdresse 4711\r\n"))
            return "archived";
        return now + ", archive " + QString::fromUtf8(contents(moved));
    };
    const auto runArchive = [&](int write, int step) {
        return probe.run({program.path(), QString::number(write), QString::number(step), "archive",
                          archiv, store});
    };
    int killed = 0;
    for (int write = 1; write <= 3; ++write) {
        ASSERT_NO_FATAL_FAILURE(fileOne());
        const bool through = runArchive(write, 0);
        killed += through ? 0 : 1;
        const QString now = archived();
        ASSERT_TRUE(now == "kept" || now == "archived")
            << "write " << write << ": " << now.toStdString() << probe.output().toStdString();
        if (through) {
            EXPECT_EQ(now, "archived");
        }
    }
    EXPECT_GE(killed, 2);
    int killedSteps = 0;
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 10);
        ASSERT_NO_FATAL_FAILURE(fileOne());
        const bool through = runArchive(0, step);
        killedSteps += through ? 0 : 1;
        const QString now = archived();
        ASSERT_TRUE(now == "kept" || now == "archived")
            << "step " << step << ": " << now.toStdString() << probe.output().toStdString();
        if (through)
            break;
    }
    // The folder, the side text, the copy, the old file's removal.
    EXPECT_GE(killedSteps, 3);
}

// A deletion killed at each write and each file step: once the next start has finished or undone
// it, the entry is there with its link and its stored file, or gone with its file in the trash.
TEST_F(ArchiveKillTest, AKilledDeletionIsFinishedOrUndoneAtTheNextStart) {
    const QString papierkorb = store + ".papierkorb";
    vx::calendar::RecordLinks links(*dm);
    vx::os::FakeFileOps files;
    files.desktopTrash = false;
    vx::core::DateiAblageIni ini;
    ini.Statisch = ini.Dynamisch = ini.Mobil = store;
    const auto fileOne = [&] {
        reset();
        vx::calendar::TDatenModulFileLink module(*dm, links, files, ini);
        vx::calendar::LinkKontext k;
        k.link = {dm->Mandant.ID, 10, 4711, "X", -1, -1};
        module.setKontext(k);
        ASSERT_TRUE(module.ArchiveFile(source, {}, {}, 0, false, true));
        ASSERT_EQ(state(), "filed");
    };
    // "kept", "deleted", or what went wrong, after the next start's recovery.
    const auto afterRestart = [&]() -> QString {
        vx::calendar::TDatenModulFileLink(*dm, links, files, ini).RecoverDeletions();
        if (QDirIterator(store + ".loeschen", QDir::Files, QDirIterator::Subdirectories).hasNext())
            return "a file left parked";
        const QString now = state();
        if (now == "filed")
            return "kept";
        const QStringList trashed = QDir(papierkorb).entryList(QDir::Files);
        if (now == "none" && trashed.size() == 1 &&
            contents(papierkorb + "/" + trashed.first()) == "Akte")
            return "deleted";
        return now + ", trash " + trashed.join(u',');
    };
    const auto runDelete = [&](int write, int step) {
        return probe.run({program.path(), QString::number(write), QString::number(step), "delete",
                          source, store});
    };
    const int killed = vx::test::eachWriteKilled(10, [&](int n, bool& through) {
        ASSERT_NO_FATAL_FAILURE(fileOne());
        through = runDelete(n, 0);
        const QString now = afterRestart();
        ASSERT_TRUE(now == "kept" || now == "deleted")
            << "write " << n << ": " << now.toStdString() << probe.output().toStdString();
        if (through) {
            EXPECT_EQ(now, "deleted");
        }
    });
    EXPECT_GE(killed, 3);
    QStringList outcomes;
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 10);
        ASSERT_NO_FATAL_FAILURE(fileOne());
        const bool through = runDelete(0, step);
        const QString now = afterRestart();
        ASSERT_TRUE(now == "kept" || now == "deleted")
            << "step " << step << ": " << now.toStdString() << probe.output().toStdString();
        if (through)
            break;
        outcomes << now;
    }
    // Parked and then killed before the rows went: kept; killed on the way to the trash after
    // the commit: deleted.
    EXPECT_TRUE(outcomes.contains("kept")) << outcomes.join(u',').toStdString();
    EXPECT_TRUE(outcomes.contains("deleted")) << outcomes.join(u',').toStdString();
}

// Two files moved into one folder entry, killed at each write and each file step: the folder
// entry with its link and both files in its stored folder, or no entry and both sources.
TEST_F(ArchiveKillTest, AKilledFolderFilingLeavesTheFolderEntryOrTheSources) {
    const QString second = source + "2";
    const auto prepare = [&] {
        reset();
        QFile f(second);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Anlage");
    };
    // "none", "filed", or what went wrong.
    const auto together = [&]() -> QString {
        const auto a = vx::test::cursorOn(*dm, *tableLike("DateiAblage"));
        const auto l = vx::test::cursorOn(*dm, *tableLike("DateiLink"));
        a->first();
        if (a->eof())
            return contents(source) == "Akte" && contents(second) == "Anlage" ? "none"
                                                                              : "sources lost";
        const int id = a->fieldByName("ID").asInteger();
        const QString folder = vx::calendar::storedPath(store, id, true, {}).path;
        const QString name = QFileInfo(source).fileName();
        if (a->fieldByName("Verzeichnis").asInteger() != 1 || l->lookup("ID", {id}, "ID").isEmpty())
            return "entry without its link";
        if (contents(folder + "/" + name) != "Akte" ||
            contents(folder + "/" + name + "2") != "Anlage")
            return "entry without its files";
        return "filed";
    };
    const auto runTogether = [&](int write, int step) {
        return probe.run({program.path(), QString::number(write), QString::number(step), "together",
                          source, store});
    };
    const int killed = vx::test::eachWriteKilled(10, [&](int n, bool& through) {
        ASSERT_NO_FATAL_FAILURE(prepare());
        through = runTogether(n, 0);
        const QString now = together();
        ASSERT_TRUE(now == "none" || now == "filed")
            << "write " << n << ": " << now.toStdString() << probe.output().toStdString();
        if (through) {
            EXPECT_EQ(now, "filed");
        }
    });
    EXPECT_GE(killed, 3);
    int killedSteps = 0;
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 15);
        ASSERT_NO_FATAL_FAILURE(prepare());
        const bool through = runTogether(0, step);
        killedSteps += through ? 0 : 1;
        const QString now = together();
        ASSERT_TRUE(now == "none" || now == "filed")
            << "step " << step << ": " << now.toStdString() << probe.output().toStdString();
        if (through)
            break;
    }
    // The folders, the two copies, the renaming into place, the two sources' removal.
    EXPECT_GE(killedSteps, 5);
}

// An entry moved to the mobile store (alone, or with a new name by the entry dialog's save),
// killed at each write and each file step: it stays on its store with its old name or is on the
// new one with the new name, either way with its file; a copy a killed move left at the new
// place goes aside when the entry moves there again.
TEST_F(ArchiveKillTest, AKilledStorageMoveLeavesTheEntryWithItsFile) {
    const QString mobil = program.path() + "/Mobil/";
    vx::calendar::RecordLinks links(*dm);
    vx::os::FakeFileOps files;
    vx::core::DateiAblageIni ini;
    ini.Statisch = ini.Dynamisch = store;
    ini.Mobil = mobil;
    int id = 0;
    bool edit = false;
    const auto fileOne = [&] {
        reset();
        QDir(mobil).removeRecursively();
        QDir().mkpath(mobil);
        vx::calendar::TDatenModulFileLink module(*dm, links, files, ini);
        vx::calendar::LinkKontext k;
        k.link = {dm->Mandant.ID, 10, 4711, "X", -1, -1};
        module.setKontext(k);
        ASSERT_TRUE(module.ArchiveFile(source, {}, {}, 0, false, true));
        id = module.LetzteAblageID();
    };
    // "static" or "mobile" for the entry's store holding its file, or what went wrong.
    const auto where = [&]() -> QString {
        const auto a = vx::test::cursorOn(*dm, *tableLike("DateiAblage"));
        if (!a->findKey({id}))
            return "entry lost";
        const int ablage = a->fieldByName("Ablage").asInteger();
        const QString root = ablage == 3 ? mobil : store;
        // An edit's new name comes only with the new store.
        const QString name = a->fieldByName("DateiName").asString();
        if (edit && name != (ablage == 3 ? "neu" : "akte"))
            return "entry on " + QString::number(ablage) + " named " + name;
        if (contents(vx::calendar::storedPath(root, id, false, "pdf").path) != "Akte")
            return "entry on " + QString::number(ablage) + " without its file";
        return ablage == 3 ? "mobile" : "static";
    };
    // The parent moves an entry the killed run left behind; a copy already there goes aside.
    int strays = 0;
    const auto moveAgain = [&] {
        vx::calendar::TDatenModulFileLink module(*dm, links, files, ini);
        vx::calendar::AblageVerfuegbarkeit flags = module.verfuegbarkeit();
        flags.MobilOK = true;
        module.setVerfuegbarkeit(flags);
        ASSERT_TRUE(module.locateEntry(id));
        const bool stray =
            QFileInfo::exists(vx::calendar::storedPath(mobil, id, false, "pdf").path);
        vx::calendar::NeuerEintrag e = module.currentEntry();
        e.Ablage = 3;
        e.DateiName = "neu";
        ASSERT_TRUE(edit ? module.SaveEntry(e) : module.MoveEntryStorage(3));
        EXPECT_EQ(where(), "mobile");
        strays += stray ? 1 : 0;
        EXPECT_EQ(QDir(mobil + ".verwaist").entryList(QDir::Files).size(), stray ? 1 : 0);
    };
    const auto runMove = [&](int write, int step) {
        return probe.run({program.path(), QString::number(write), QString::number(step),
                          edit ? "edit" : "storage", mobil, store});
    };
    for (const bool editing : {false, true}) {
        edit = editing;
        SCOPED_TRACE(edit ? "edit" : "storage");
        const int killed = vx::test::eachWriteKilled(10, [&](int n, bool& through) {
            ASSERT_NO_FATAL_FAILURE(fileOne());
            through = runMove(n, 0);
            const QString now = where();
            ASSERT_TRUE(now == "static" || now == "mobile")
                << "write " << n << ": " << now.toStdString() << probe.output().toStdString();
            if (through) {
                EXPECT_EQ(now, "mobile");
            }
            if (now == "static") {
                ASSERT_NO_FATAL_FAILURE(moveAgain());
            }
        });
        EXPECT_GE(killed, 1);
        int killedSteps = 0;
        for (int step = 1;; ++step) {
            ASSERT_LT(step, 10);
            ASSERT_NO_FATAL_FAILURE(fileOne());
            const bool through = runMove(0, step);
            killedSteps += through ? 0 : 1;
            const QString now = where();
            ASSERT_TRUE(now == "static" || now == "mobile")
                << "step " << step << ": " << now.toStdString() << probe.output().toStdString();
            if (now == "static") {
                ASSERT_NO_FATAL_FAILURE(moveAgain());
            }
            if (through)
                break;
        }
        // The new folder, the copy, the old file's removal.
        EXPECT_GE(killedSteps, 2);
    }
    // A kill inside the commit leaves the copy at the new place without the entry naming it.
    EXPECT_GE(strays, 1);
}

// Links moved to another address, a service position's links copied to the document that bills
// it, or an address's remembered entries taken over into another, killed at each write: every link
// is as before or as after, none lost or doubled.
TEST_F(ArchiveKillTest, AKilledLinkChangeLeavesAllLinksOrNone) {
    vx::calendar::RecordLinks links(*dm);
    vx::os::FakeFileOps files;
    vx::core::DateiAblageIni ini;
    ini.Statisch = ini.Dynamisch = ini.Mobil = store;
    const int m = dm->Mandant.ID;
    const vx::core::RecordContext a4711{m, 10, 4711, "X", -1, -1}, a4712{m, 10, 4712, "X", -1, -1},
        service{m, 31, -1, "X", 4, 101};
    std::vector<int> ids;
    {
        vx::calendar::TDatenModulFileLink module(*dm, links, files, ini);
        vx::calendar::LinkKontext k;
        k.link = a4711;
        module.setKontext(k);
        for (int i = 0; i < 3; ++i) {
            writeSource();
            ASSERT_TRUE(module.ArchiveFile(source, {}, {}, 0, false, true));
            ids.push_back(module.LetzteAblageID());
        }
    }
    // The first file of address 4711, the second of both addresses, the third of the service.
    const auto makeLinks = [&] {
        vx::test::deleteAllRows(*dm, {tableLike("DateiLink")});
        const auto l = vx::test::cursorOn(*dm, *tableLike("DateiLink"));
        const std::pair<int, vx::core::RecordContext> rows[] = {
            {ids[0], a4711}, {ids[1], a4711}, {ids[1], a4712}, {ids[2], service}};
        for (const auto& [id, link] : rows) {
            l->append();
            l->fieldByName("ID").setValue(id);
            vx::calendar::WriteLinkFields(*l, link);
            l->post();
        }
    };
    const auto linkRows = [&] {
        QStringList rows = vx::test::tableRows(
            *dm, {{tableLike("DateiLink"),
                   {"ID", "LinkTable", "LinkID", "LinkIDa", "LinkGruppeID", "LinkBarcode"}}});
        rows.sort();
        return rows;
    };
    const auto row = [](int id, const QString& rest) -> QString {
        return "DateiLink " + QString::number(id) + " " + rest;
    };
    const struct {
        const char* mode;
        QStringList after;
    } cases[] = {
        {"links",
         {row(ids[0], "10 4712 X -1 -1"), row(ids[1], "10 4712 X -1 -1"),
          row(ids[2], "31 -1 X 4 101")}},
        {"positions",
         {row(ids[0], "10 4711 X -1 -1"), row(ids[1], "10 4711 X -1 -1"),
          row(ids[1], "10 4712 X -1 -1"), row(ids[2], "30 900 X 4 -1"),
          row(ids[2], "31 900 X 4 11")}},
        {"takeover",
         {row(ids[0], "10 4711 X -1 -1"), row(ids[0], "10 4712 X -1 -1"),
          row(ids[1], "10 4711 X -1 -1"), row(ids[1], "10 4712 X -1 -1"),
          row(ids[2], "31 -1 X 4 101")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        makeLinks();
        const QStringList before = linkRows();
        QStringList after = c.after;
        after.sort();
        const vx::test::KilledRuns runs{
            [&](int n) {
                return probe.run({program.path(), QString::number(n), "0",
                                  QString::fromLatin1(c.mode), source, store});
            },
            linkRows, makeLinks, before, after};
        EXPECT_GE(vx::test::eachKillLeavesBeforeOrAfter(12, runs, probe), 2);
    }
}

}  // namespace
