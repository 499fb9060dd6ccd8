// A run killed at any write, or inside any commit, leaves every unit either undone or done, and
// the next run ends where an uninterrupted one ends.
#include "updater/StepDriver.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"
#include "updater/tests/LegacyDb.h"
#include "updater/tests/ScriptedUpdateUi.h"

#include "platform/db/Database.h"
#include "testsupport/ChildProcess.h"
#include "testsupport/ProcessGuard.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <functional>
#include <map>
#include <set>

namespace vx::updater::test {
namespace {

using Dump = std::map<QString, QString>;  // store file below the folder -> its contents

QString dumpStore(const QString& file) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    QStringList out;
    const auto each = [&](const QString& sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK) {
            while (sqlite3_step(s) == SQLITE_ROW)
                row(s);
        }
        sqlite3_finalize(s);
    };
    const auto text = [](sqlite3_stmt* s, int i) {
        return sqlite3_column_type(s, i) == SQLITE_NULL
                   ? QStringLiteral("NULL")
                   : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
    };
    QStringList tables;
    // The markers are the run's own bookkeeping, compared on their own.
    each(
        "SELECT type, name, sql FROM sqlite_schema WHERE tbl_name <> '_UpdateFortschritt' "
        "ORDER BY type, name",
        [&](sqlite3_stmt* s) {
            out << text(s, 0) + " " + text(s, 1) + " " + text(s, 2);
            if (text(s, 0) == "table")
                tables << text(s, 1);
        });
    for (const QString& t : tables) {
        each(QString("SELECT * FROM \"%1\" ORDER BY 1, 2, 3").arg(t), [&](sqlite3_stmt* s) {
            QStringList cols;
            for (int i = 0; i < sqlite3_column_count(s); ++i)
                cols << text(s, i);
            out << t + ": " + cols.join('|');
        });
    }
    sqlite3_close(h);
    return out.join('\n');
}

Dump dump(const QString& folder) {
    Dump d;
    QDirIterator it(folder, {"Tabellen.sqlite"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        d[QDir(folder).relativeFilePath(f)] = dumpStore(f);
    }
    return d;
}

void copyFolder(const QString& from, const QString& to) {
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString target = QDir(to).filePath(QDir(from).relativeFilePath(f));
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(f, target);
    }
}

// Runs the probe; true when it was killed.
bool runProbe(const QString& folder, int position, int killAt, QString* output = nullptr) {
    vx::test::ChildProcess child(VX_UPDATER_PROBE,
                                 {folder, QString::number(position), QString::number(killAt)});
    const QString out = child.finish();
    if (output)
        *output = out;
    return child.process().exitStatus() == QProcess::CrashExit;
}

// The first difference, for the failure message; empty when equal.
QString difference(const Dump& a, const Dump& b) {
    for (const auto& [store, contents] : a) {
        const auto other = b.find(store);
        if (other == b.end())
            return store + " only on the left";
        if (contents == other->second)
            continue;
        const QStringList x = contents.split('\n'), y = other->second.split('\n');
        for (qsizetype i = 0; i < std::max(x.size(), y.size()); ++i) {
            if (x.value(i) != y.value(i))
                return store + ":\n  " + x.value(i) + "\n  " + y.value(i);
        }
    }
    return a.size() == b.size() ? QString() : QStringLiteral("stores differ");
}

QString programStore(const Dump& d) {
    return d.at("Tabellen.sqlite");
}

// Runs the update up to `position` killed at the n-th write, counted from the start and then
// from the end, until a run ends unkilled. Each killed folder is checked, rerun to the end and
// compared with `after`; `killed` counts the killed runs.
void killAtEachWrite(const QString& root, const QString& base, int position, const Dump& after,
                     const std::function<void(const QString& folder)>& checkKilled, int& killed) {
    QString out;
    for (const int sign : {1, -1}) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(sign * n);
            const QString folder = QDir(root).filePath(QString("lauf%1").arg(sign * n));
            copyFolder(base, folder);
            if (!runProbe(folder, position, sign * n, &out)) {
                EXPECT_TRUE(out.contains("done 1")) << qPrintable(out);
                break;
            }
            ++killed;
            checkKilled(folder);
            ASSERT_FALSE(runProbe(folder, position, 0, &out)) << qPrintable(out);
            // Killed after the last stamp: nothing is left to do.
            EXPECT_TRUE(out.contains("done 1") ||
                        out.contains("Ihre Datenbank entspricht bereits der Ziel-Version!"))
                << qPrintable(out);
            EXPECT_EQ(difference(dump(folder), after), "");
            QDir(folder).removeRecursively();
        }
    }
}

TEST(Atomicity, AKilledRunLeavesEachUnitWholeAndTheNextRunEndsAsAnUninterruptedOne) {
    vx::test::TempProgramFolder root;
    const QString base = QDir(root.root()).filePath("vorher");
    LegacyDb::build(base, 20506, LegacyDb::threeClients());
    const Dump before = dump(base);
    // The states an interrupted run may leave each client store in: before, after the first
    // step, after both.
    const QString oneStep = QDir(root.root()).filePath("eins");
    copyFolder(base, oneStep);
    QString out;
    ASSERT_FALSE(runProbe(oneStep, 0, 0, &out));
    ASSERT_TRUE(out.endsWith("done 1 " + out.section(' ', -1))) << qPrintable(out);
    const Dump middle = dump(oneStep);
    const QString whole = QDir(root.root()).filePath("ganz");
    copyFolder(base, whole);
    ASSERT_FALSE(runProbe(whole, 1, 0, &out));
    const Dump after = dump(whole);
    ASSERT_NE(before, after);

    int killed = 0;
    const auto check = [&](const QString& folder) {
        const Dump now = dump(folder);
        for (const auto& [store, contents] : now) {
            if (store == "Tabellen.sqlite")
                continue;
            EXPECT_TRUE(contents == before.at(store) || contents == middle.at(store) ||
                        contents == after.at(store))
                << qPrintable(store);
        }
        EXPECT_TRUE(programStore(now) == programStore(before) ||
                    programStore(now) == programStore(middle) ||
                    programStore(now) == programStore(after))
            << qPrintable(difference(now, before));
    };
    ASSERT_NO_FATAL_FAILURE(killAtEachWrite(root.root(), base, 1, after, check, killed));
    EXPECT_GT(killed, 6);
}

// The program store without the administrator's version, which a kill may leave a step behind.
QString withoutVersion(const QString& programStore) {
    QStringList kept;
    for (const QString& line : programStore.split('\n')) {
        if (!line.startsWith("Benutzer: "))
            kept << line;
    }
    return kept.join('\n');
}

int versionIn(const QString& folder) {
    db::Database db(folder);
    return UpdaterSql(db.handle()).value("SELECT VersionInfo FROM Benutzer WHERE ID = 1").toInt();
}

TEST(Atomicity, EveryStepUpTo20524KilledAnywhereLeavesItsUnitsWholeAndTheRerunEndsTheSame) {
    vx::test::TempProgramFolder root;
    const QString base = QDir(root.root()).filePath("vorher");
    LegacyDb::build(base, 20508, LegacyDb::threeClients());
    // Each store may be left as one of the steps left it: before, or after any of them.
    std::map<QString, std::set<QString>> states;
    const auto keep = [&](const Dump& d) {
        for (const auto& [store, contents] : d)
            states[store].insert(store == "Tabellen.sqlite" ? withoutVersion(contents) : contents);
    };
    keep(dump(base));
    Dump after;
    QString out;
    for (int position = 2; position <= 6; ++position) {
        const QString folder = QDir(root.root()).filePath(QString("bis%1").arg(position));
        copyFolder(base, folder);
        ASSERT_FALSE(runProbe(folder, position, 0, &out));
        ASSERT_TRUE(out.contains("done 1")) << qPrintable(out);
        after = dump(folder);
        keep(after);
        QDir(folder).removeRecursively();
    }
    const std::set<int> stamps{20508, 20515, 20517, 20519, 20520, 20524};
    int killed = 0;
    const auto check = [&](const QString& folder) {
        for (const auto& [store, contents] : dump(folder)) {
            const QString seen = store == "Tabellen.sqlite" ? withoutVersion(contents) : contents;
            EXPECT_TRUE(states[store].count(seen)) << qPrintable(store);
        }
        EXPECT_TRUE(stamps.count(versionIn(folder)));
    };
    ASSERT_NO_FATAL_FAILURE(killAtEachWrite(root.root(), base, 6, after, check, killed));
    EXPECT_GT(killed, 50);
}

// A store that cannot grow fails the unit writing it: that store stays as it was, units done
// before stay done, the version stays, and the next run ends as an uninterrupted one.
TEST(Atomicity, AFullStoreInAnyStepRollsBackItsUnitAndTheRerunEndsTheSame) {
    struct Case {
        const char* name;
        int from, position;
        int client;  // whose folder fills up; -1: the program folder
        bool articles;
        const char* context;
    };
    const Case cases[] = {
        {"open items", 20508, 2, 1, false, "Update-Fehler: Mandant 2\n"},
        {"clients", 20515, 3, -1, false, "Update-Fehler: \n"},
        {"tasks", 20517, 4, -1, false, "Update-Fehler: \n"},
        {"working-time rounding", 20519, 5, -1, false, "Update-Fehler: \n"},
        {"price rules", 20520, 6, 1, true, "Update-Fehler: Mandant 2\n"},
    };
    const std::vector<LegacyClient> clients = LegacyDb::threeClients();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vx::test::ProcessGuard guard;
        vx::test::TempProgramFolder root;
        const QString base = QDir(root.root()).filePath("vorher");
        LegacyDb::build(base, c.from, clients);
        const QString whole = QDir(root.root()).filePath("ganz");
        copyFolder(base, whole);
        QString out;
        ASSERT_FALSE(runProbe(whole, c.position, 0, &out));
        const Dump after = dump(whole);
        const QString full = c.client < 0 ? base
                             : c.articles
                                 ? LegacyDb::folders(base, clients[c.client]).articleFolder()
                                 : LegacyDb::clientFolder(base, clients[c.client]);
        const QString fullStore =
            QDir(base).relativeFilePath(QDir(full).filePath("Tabellen.sqlite"));
        const Dump before = dump(base);
        {
            UpdaterContext ctx(base);
            ctx.ReadUpdaterIni();
            ASSERT_TRUE(ctx.OpenUpdaterTables() && ctx.ReadDatabaseVersion());
            db::Database& db = *ctx.database();
            const UpdaterSql sql(db.handle());
            const QString alias = UpdaterSql::quoted(db.storeOf(full, false));
            const int pages = sql.value("PRAGMA " + alias + ".page_count").toInt();
            sql.value(QString("PRAGMA %1.max_page_count = %2").arg(alias).arg(pages));
            vx::test::ScriptedDialogs dialogs;
            dialogs.expectMatch(ui::MessageKind::Warning,
                                QRegularExpression("Update jetzt durchführen\\?$"),
                                ui::DialogResult::Yes);
            dialogs.expectMatch(ui::MessageKind::Error,
                                QRegularExpression(QString("^") + c.context + ".*(voll|full)"));
            ScriptedUpdateUi ui;
            StepDriver driver(ctx, ui);
            EXPECT_EQ(driver.ButtonRunClick(c.position), StepDriver::Outcome::Failed);
        }
        const Dump now = dump(base);
        EXPECT_EQ(now.at(fullStore), before.at(fullStore));
        EXPECT_EQ(versionIn(base), c.from);
        ASSERT_FALSE(runProbe(base, c.position, 0, &out)) << qPrintable(out);
        EXPECT_TRUE(out.contains("done 1")) << qPrintable(out);
        EXPECT_EQ(difference(dump(base), after), "");
    }
}

}  // namespace
}  // namespace vx::updater::test
