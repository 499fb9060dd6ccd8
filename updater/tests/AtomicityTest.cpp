// A run killed at any write, or inside any commit, leaves every unit either undone or done, and
// the next run ends where an uninterrupted one ends.
#include "updater/StepDriver.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"
#include "updater/tests/LegacyDb.h"
#include "updater/tests/ScriptedUpdateUi.h"
#include "updater/tests/StepFixture.h"

#include "core/datamodule/TableCheck.h"
#include "core/schema/Catalogue.h"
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
#include <initializer_list>
#include <map>
#include <set>

namespace vx::updater::test {
namespace {

using Dump = std::map<QString, QString>;  // store file below the folder -> its contents

// The run's own bookkeeping goes to `markers` (compared on its own); `readable` tells whether
// every statement could be read.
QString dumpStore(const QString& file, QString* markers = nullptr, bool* readable = nullptr) {
    sqlite3* h = nullptr;
    sqlite3_open_v2(file.toUtf8().constData(), &h, SQLITE_OPEN_READONLY, nullptr);
    QStringList out;
    bool ok = true;
    const auto each = [&](const QString& sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, sql.toUtf8().constData(), -1, &s, nullptr) == SQLITE_OK) {
            int rc = SQLITE_ROW;
            while ((rc = sqlite3_step(s)) == SQLITE_ROW)
                row(s);
            ok = ok && rc == SQLITE_DONE;
        } else {
            ok = false;
        }
        sqlite3_finalize(s);
    };
    const auto text = [](sqlite3_stmt* s, int i) {
        return sqlite3_column_type(s, i) == SQLITE_NULL
                   ? QStringLiteral("NULL")
                   : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)));
    };
    QStringList tables, own;
    each("SELECT type, name, sql, tbl_name FROM sqlite_schema ORDER BY type, name",
         [&](sqlite3_stmt* s) {
             const bool marker = text(s, 3) == "_UpdateFortschritt";
             (marker ? own : out) << text(s, 0) + " " + text(s, 1) + " " + text(s, 2);
             if (text(s, 0) == "table" && (!marker || markers))
                 tables << text(s, 1);
         });
    for (const QString& t : tables) {
        // Every row in the order of all its fields, the counters and the stored layouts too.
        QStringList order;
        sqlite3_stmt* probe = nullptr;
        if (sqlite3_prepare_v2(h, QString("SELECT * FROM \"%1\"").arg(t).toUtf8().constData(), -1,
                               &probe, nullptr) == SQLITE_OK) {
            for (int i = 1; i <= sqlite3_column_count(probe); ++i)
                order << QString::number(i);
        }
        sqlite3_finalize(probe);
        each(QString("SELECT * FROM \"%1\" ORDER BY %2").arg(t, order.join(", ")),
             [&](sqlite3_stmt* s) {
                 QStringList cols;
                 for (int i = 0; i < sqlite3_column_count(s); ++i)
                     cols << text(s, i);
                 (t == "_UpdateFortschritt" ? own : out) << t + ": " + cols.join('|');
             });
    }
    sqlite3_close(h);
    if (readable)
        *readable = ok;
    if (markers)
        *markers = own.join('\n');
    return out.join('\n');
}

// With `markers` also the run's bookkeeping of each store; `readable` as for one store.
Dump dump(const QString& folder, Dump* markers = nullptr, bool* readable = nullptr) {
    Dump d;
    if (readable)
        *readable = true;
    QDirIterator it(folder, {"Tabellen.sqlite"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString store = QDir(folder).relativeFilePath(f);
        QString own;
        bool ok = true;
        d[store] = dumpStore(f, markers ? &own : nullptr, &ok);
        if (markers)
            (*markers)[store] = own;
        if (readable)
            *readable = *readable && ok;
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

int versionIn(const QString& folder) {
    db::Database db(folder);
    return UpdaterSql(db.handle()).value("SELECT VersionInfo FROM Benutzer WHERE ID = 1").toInt();
}

// Whether a run left a notice for the end of the next.
bool keptNotice(const QString& folder) {
    db::Database db(folder);
    const UpdaterSql sql(db.handle());
    return sql.value("SELECT 1 FROM sqlite_schema WHERE name = '_UpdateFortschritt'").isValid() &&
           sql.value("SELECT 1 FROM _UpdateFortschritt WHERE Ort = 'Hinweis'").isValid();
}

// Checks a killed folder's next run: it ends where an uninterrupted one ends (`after`), gives
// what the killed run had to say, and shows the notice the killed run kept.
struct Rerun {
    QString output, difference;
};
void expectRerunEndsAsAfter(const Rerun& r, bool last, bool notice) {
    // Killed after the last stamp: nothing is left to do; at the highest version the
    // start is refused and tells what the killed run had to say.
    EXPECT_TRUE(r.output.contains("done 1") ||
                r.output.contains("Ihre Datenbank entspricht bereits der Ziel-Version!") ||
                (last && r.output.contains("start 4")))
        << qPrintable(r.output);
    // A notice the killed run kept is shown by the next.
    if (notice) {
        EXPECT_TRUE(r.output.contains("box Die Tabellen für den Artikel-Umsatz"))
            << qPrintable(r.output);
    }
    EXPECT_EQ(r.difference, "");
}

Rerun rerun(const QString& folder, int position, const Dump& after) {
    Rerun r;
    EXPECT_FALSE(runProbe(folder, position, 0, &r.output)) << qPrintable(r.output);
    r.difference = difference(dump(folder), after);
    return r;
}

// Checks a killed folder (given with its dump).
using KilledCheck = std::function<void(const QString& folder, const Dump& now)>;

// Runs the update up to `position` killed at the n-th write and inside each commit, until a
// run ends unkilled. Each killed folder is checked, rerun to the end and compared with
// `after`; `killed` counts the killed runs.
void killAtEachWrite(const QString& root, const QString& base, int position, const Dump& after,
                     const KilledCheck& checkKilled, int& killed) {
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
            checkKilled(folder, dump(folder));
            const bool last = versionIn(folder) == kHighestTargetVersion;
            const bool notice = keptNotice(folder);
            expectRerunEndsAsAfter(rerun(folder, position, after), last, notice);
            QDir(folder).removeRecursively();
        }
    }
}

// All a rerun reads of a killed folder: its stores (`now`, with the run's bookkeeping in
// `markers`) and the other files, but not the log, which it only appends to, nor the lock
// registry, whose sessions ended with the kill. Empty when that cannot be told: a store that
// could not be read, a journal the engine would play back.
QString rerunInput(const QString& folder, const Dump& now, const Dump& markers, bool readable) {
    if (!readable)
        return {};
    QStringList parts;
    for (const auto& [store, contents] : now)
        parts << store + "\n" + contents + "\n" + markers.at(store);
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString f = it.next();
        const QString name = QDir(folder).relativeFilePath(f);
        if (name == "VXConvert.log" || name.startsWith("Sperren.sqlite") ||
            name.startsWith("Sitzungen") || name.endsWith("Tabellen.sqlite"))
            continue;
        QFile file(f);
        if (it.fileInfo().isDir()) {
            parts << name;
        } else if (!file.open(QIODevice::ReadOnly)) {
            return {};
        } else if (name.endsWith("-journal")) {
            // A journal whose header was never written is not played back.
            char first = 0;
            if (file.read(&first, 1) == 1 && first != 0)
                return {};
        } else {
            parts << name + "\n" + QString::fromLatin1(file.readAll().toBase64());
        }
    }
    parts.sort();
    return parts.join("\n");
}

// The same matrix from one run that leaves a copy of its folder at every write and inside
// every commit, each as a kill there would leave it (the probe's snapshots). Each copy is
// checked at the place it was taken (a journal names the stores of its transaction by their
// paths) and rerun; a copy whose rerun reads the same as an earlier one's (all those between
// two commits) takes that rerun's result, which follows from what it reads.
void killAtEachWriteFromSnapshots(const QString& root, const QString& base, int position,
                                  const Dump& after, const KilledCheck& checkKilled, int& killed) {
    const QString folder = QDir(root).filePath("lauf");
    const QString snapshots = QDir(root).filePath("stand");
    copyFolder(base, folder);
    ASSERT_TRUE(QDir().mkpath(snapshots));
    QString out;
    {
        vx::test::ChildProcess child(VX_UPDATER_PROBE,
                                     {folder, QString::number(position), "0", snapshots});
        out = child.finish();
        ASSERT_EQ(child.process().exitStatus(), QProcess::NormalExit);
        ASSERT_EQ(child.exitCode(), 0) << qPrintable(out);
    }
    ASSERT_TRUE(out.contains("done 1")) << qPrintable(out);
    // The run that left them was not interrupted.
    EXPECT_EQ(difference(dump(folder), after), "");
    ASSERT_TRUE(QDir(folder).removeRecursively());
    const int writes = out.section(' ', -1).toInt();
    QStringList points;
    for (int n = 1; n <= writes; ++n)
        points << QString("w%1").arg(n);
    const qsizetype commits = QDir(snapshots).entryList({"c*"}, QDir::Dirs).size();
    for (int n = 1; n <= commits; ++n)
        points << QString("c%1").arg(n);
    std::map<QString, Rerun> reruns;
    for (const QString& point : points) {
        SCOPED_TRACE(qPrintable(point));
        ASSERT_TRUE(QDir().rename(QDir(snapshots).filePath(point), folder));
        ++killed;
        Dump markers;
        bool readable = false;
        const Dump now = dump(folder, &markers, &readable);
        checkKilled(folder, now);
        const bool last = versionIn(folder) == kHighestTargetVersion;
        const bool notice = keptNotice(folder);
        const QString input = rerunInput(folder, now, markers, readable);
        const auto known = input.isEmpty() ? reruns.end() : reruns.find(input);
        if (known != reruns.end()) {
            expectRerunEndsAsAfter(known->second, last, notice);
        } else {
            const Rerun r = rerun(folder, position, after);
            expectRerunEndsAsAfter(r, last, notice);
            if (!input.isEmpty())
                reruns.emplace(input, r);
        }
        ASSERT_TRUE(QDir(folder).removeRecursively());
    }
    // Each stretch between two commits was rerun once at least.
    EXPECT_GT(reruns.size(), commits / 2);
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
    const auto check = [&](const QString&, const Dump& now) {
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
// Runs a copy of `base` to each of `positions` in turn and hands every result to `keep`;
// `after` is the last one.
void runToEach(const QString& root, const QString& base, std::initializer_list<int> positions,
               const std::function<void(const Dump&)>& keep, Dump& after) {
    QString out;
    for (const int position : positions) {
        const QString folder = QDir(root).filePath(QString("bis%1").arg(position));
        copyFolder(base, folder);
        ASSERT_FALSE(runProbe(folder, position, 0, &out));
        ASSERT_TRUE(out.contains("done 1")) << qPrintable(out);
        after = dump(folder);
        keep(after);
        QDir(folder).removeRecursively();
    }
}

QString withoutVersion(const QString& programStore) {
    QStringList kept;
    for (const QString& line : programStore.split('\n')) {
        if (!line.startsWith("Benutzer: "))
            kept << line;
    }
    return kept.join('\n');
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
    ASSERT_NO_FATAL_FAILURE(runToEach(root.root(), base, {2, 3, 4, 5, 6}, keep, after));
    const std::set<int> stamps{20508, 20515, 20517, 20519, 20520, 20524};
    int killed = 0;
    const auto check = [&](const QString& folder, const Dump& now) {
        for (const auto& [store, contents] : now) {
            const QString seen = store == "Tabellen.sqlite" ? withoutVersion(contents) : contents;
            EXPECT_TRUE(states[store].count(seen)) << qPrintable(store);
        }
        EXPECT_TRUE(stamps.count(versionIn(folder)));
    };
    ASSERT_NO_FATAL_FAILURE(
        killAtEachWriteFromSnapshots(root.root(), base, 6, after, check, killed));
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

// The dump of each table on its own, with its schema lines, its rows and the bookkeeping rows
// that name it (number counter, stored layout): store file + "/" + table -> text.
std::map<QString, QString> tableStates(const Dump& d) {
    std::map<QString, QString> out;
    for (const auto& [store, contents] : d) {
        for (const QString& line : contents.split('\n')) {
            QString table;
            const int colon = line.indexOf(": ");
            if (line.startsWith("table ") || line.startsWith("index ") ||
                line.startsWith("trigger ")) {
                table = line.section(' ', 1, 1).section('$', 0, 0);
            } else if (colon > 0) {
                const QString owner = line.left(colon);
                table = owner.startsWith('_') || owner.startsWith("sqlite_")
                            ? line.mid(colon + 2).section('|', 0, 0)
                            : owner;
            }
            out[store + "/" + table] += line + '\n';
        }
    }
    return out;
}

const QString kAllSwitches = QStringLiteral(
    "[System]\nModus=4\nEKVerband=1\nAufTypen=1\nLager=1\nMultiLager=1\nZeitGlobal=1\n"
    "Sprachen=1\n");

// Every table of every store below `root` is laid out as the program creates it.
void expectEveryLayoutCurrent(const QString& root, core::schema::SwitchSet switches) {
    int tables = 0;
    QDirIterator it(root, {"Tabellen.sqlite"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString folder = QFileInfo(it.next()).absolutePath();
        QStringList names;
        {
            db::Database db(folder);
            UpdaterSql(db.handle())
                .each(
                    "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE '\\_%' "
                    "ESCAPE '\\' AND name NOT LIKE 'sqlite%'",
                    {}, [&](const std::vector<QVariant>& r) { names << r[0].toString(); });
        }
        // A client's own appointment and time tables that did not move keep its layout.
        const bool program = QDir(folder) == QDir(root);
        const core::schema::SwitchSet here =
            program ? switches
                    : switches & ~(core::schema::TermineGlobal | core::schema::ZeitGlobal);
        for (const QString& t : names) {
            SCOPED_TRACE(qPrintable(QDir(root).relativeFilePath(folder) + "/" + t));
            expectProgramLayout(folder, t, here);
            // The program's own table check finds nothing to bring up to date.
            db::Database db(folder);
            EXPECT_FALSE(core::widenNarrowFields(
                db, folder, *core::schema::Catalogue::instance().byTable(t), here));
            ++tables;
        }
    }
    EXPECT_GT(tables, 20);
}

TEST(Atomicity, TheWholeRoadFrom20503UnderEverySwitchEndsInTheProgramsLayouts) {
    vx::test::ProcessGuard guard;
    vx::test::TempProgramFolder root;
    LegacyDb::build(root.path(), 20503, LegacyDb::threeClients(), kAllSwitches);
    {
        UpdaterContext ctx(root.path());
        ctx.ReadUpdaterIni();
        ASSERT_TRUE(ctx.OpenUpdaterTables() && ctx.ReadDatabaseVersion());
        vx::test::ScriptedDialogs dialogs;
        dialogs.expectMatch(ui::MessageKind::Warning,
                            QRegularExpression("Update jetzt durchführen\\?$"),
                            ui::DialogResult::Yes);
        dialogs.expectMatch(ui::MessageKind::Information,
                            QRegularExpression("^Die Tabellen für den Artikel-Umsatz"));
        ScriptedUpdateUi ui;
        StepDriver driver(ctx, ui);
        ASSERT_EQ(driver.ButtonRunClick(12), StepDriver::Outcome::Succeeded);
        EXPECT_EQ(ui.versions, std::vector<int>({20507, 20508, 20515, 20517, 20519, 20520, 20524,
                                                 20529, 20531, 20534, 20538}));
    }
    EXPECT_EQ(versionIn(root.path()), 20538);
    using namespace core::schema;
    expectEveryLayoutCurrent(
        root.path(), EKVerband | AufTypen | Lager | MultiLager | ZeitGlobal | TermineGlobal);
    // The run leaves none of its bookkeeping behind.
    db::Database db(root.path());
    EXPECT_FALSE(db.tableExists(root.path(), "_UpdateFortschritt"));
}

TEST(Atomicity, ARunResumedFromEveryVersionOnTheRoadEndsAsOneUninterruptedRun) {
    vx::test::TempProgramFolder root;
    const QString base = QDir(root.root()).filePath("vorher");
    LegacyDb::build(base, 20503, LegacyDb::threeClients(), kAllSwitches);
    const QString whole = QDir(root.root()).filePath("ganz");
    copyFolder(base, whole);
    QString out;
    ASSERT_FALSE(runProbe(whole, 12, 0, &out));
    ASSERT_TRUE(out.contains("done 1")) << qPrintable(out);
    // One run to each version in turn, each starting where the one before stopped.
    for (int position = 0; position <= 12; ++position) {
        SCOPED_TRACE(position);
        ASSERT_FALSE(runProbe(base, position, 0, &out));
        ASSERT_TRUE(out.contains("done 1")) << qPrintable(out);
    }
    EXPECT_EQ(versionIn(base), 20538);
    EXPECT_EQ(difference(dump(base), dump(whole)), "");
}

TEST(Atomicity, TheLastStepsKilledAnywhereLeaveEachTableWholeAndTheRerunEndsTheSame) {
    vx::test::TempProgramFolder root;
    const QString base = QDir(root.root()).filePath("vorher");
    LegacyDb::build(base, 20524, LegacyDb::threeClients(), "[System]\nZeitGlobal=1\nSprachen=1\n");
    // Each table may be left as one of the steps of the run left it.
    std::map<QString, std::set<QString>> states;
    const auto keep = [&](const Dump& d) {
        for (const auto& [table, contents] : tableStates(d))
            states[table].insert(contents);
    };
    keep(dump(base));
    Dump after;
    // The versions a run to the end stamps on its way: 20529, 20531, 20534, 20538.
    ASSERT_NO_FATAL_FAILURE(runToEach(root.root(), base, {8, 9, 11, 12}, keep, after));
    int killed = 0;
    const auto check = [&](const QString& folder, const Dump& now) {
        for (const auto& [table, contents] : tableStates(now))
            EXPECT_TRUE(states[table].count(contents)) << qPrintable(table);
        EXPECT_TRUE(std::set<int>({20524, 20529, 20531, 20534, 20538}).count(versionIn(folder)));
    };
    ASSERT_NO_FATAL_FAILURE(
        killAtEachWriteFromSnapshots(root.root(), base, 12, after, check, killed));
    EXPECT_GT(killed, 150);
}

}  // namespace
}  // namespace vx::updater::test
