// A run killed at any write, or inside any commit, leaves every unit either undone or done, and
// the next run ends where an uninterrupted one ends.
#include "updater/tests/LegacyDb.h"

#include "testsupport/ChildProcess.h"
#include "testsupport/TempProgramFolder.h"

#include <sqlite3.h>

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <map>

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
    for (const int sign : {1, -1}) {
        for (int n = 1;; ++n) {
            SCOPED_TRACE(sign * n);
            const QString folder = QDir(root.root()).filePath(QString("lauf%1").arg(sign * n));
            copyFolder(base, folder);
            if (!runProbe(folder, 1, sign * n, &out)) {
                EXPECT_TRUE(out.contains("done 1")) << qPrintable(out);
                break;
            }
            ++killed;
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
            ASSERT_FALSE(runProbe(folder, 1, 0, &out)) << qPrintable(out);
            // Killed after the last stamp: nothing is left to do.
            EXPECT_TRUE(out.contains("done 1") ||
                        out.contains("Ihre Datenbank entspricht bereits der Ziel-Version!"))
                << qPrintable(out);
            EXPECT_EQ(difference(dump(folder), after), "");
            QDir(folder).removeRecursively();
        }
    }
    EXPECT_GT(killed, 6);
}

}  // namespace
}  // namespace vx::updater::test
