/*
 * Builds a legacy database in a temporary program folder, runs the update on it and compares the
 * tables from before and after. A test calls build first, because the folder helpers look clients
 * up in the list it stores. It can then adjust data with exec, take a snapshot with readRows,
 * script its dialogs, call run and take a second snapshot for the comparison. The helpers that
 * query a store open a Database just for the call.
 */
#pragma once
// What the step tests share: rows read by key, the comparison of rows before and after a step,
// the layout the program creates, and a fixture running the driver on a legacy database.
#include "updater/StepDriver.h"
#include "updater/TableBuilders.h"
#include "updater/UpdaterContext.h"
#include "updater/UpdaterSql.h"
#include "updater/tests/LegacyDb.h"
#include "updater/tests/ScriptedUpdateUi.h"

#include "platform/db/Database.h"
#include "testsupport/ProcessGuard.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <map>
#include <set>

namespace vx::updater::test {

using Row = std::map<QString, QVariant>;  // field name in lower case -> value
using Rows = std::map<QString, Row>;      // key text -> row

// The key must be a field with unique values: rows with the same key text replace one another in
// the map. A missing table gives an empty map, just as an empty table does.
inline Rows readRows(const QString& folder, const QString& table, const QString& key) {
    db::Database db(folder);
    const auto def = db.describe(folder, table);
    Rows out;
    if (!def)
        return out;
    // Columns are named in the order of the description, so values[i] belongs to fields[i].
    QStringList cols;
    for (const db::FieldDef& f : def->fields)
        cols << UpdaterSql::quoted(f.name);
    const UpdaterSql sql(db.handle());
    sql.each("SELECT " + cols.join(',') + " FROM " + UpdaterSql::quoted(table), {},
             [&](const std::vector<QVariant>& values) {
                 Row r;
                 for (size_t i = 0; i < def->fields.size(); ++i)
                     r[def->fields[i].name.toLower()] = values[i];
                 // std::move is only a cast here; the key text has been taken from the row before
                 // the assignment moves it. A key that is not a field of the table makes at()
                 // throw.
                 out[r.at(key.toLower()).toString()] = std::move(r);
             });
    return out;
}

inline bool sameValue(const QVariant& a, const QVariant& b) {
    // A null turns into an empty text, so without this check it would count as equal to an empty
    // string.
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    // Compared as text, so a field whose type changes in the rebuild still matches: the number 5
    // equals the text 5.
    return a.toString() == b.toString();
}

// Every field both layouts share keeps its value unless the step sets it (`set`, lower case);
// the fields only the new layout has are empty unless set; no row is lost or added.
inline void expectOnlySetFieldsChanged(const Rows& before, const Rows& after,
                                       const std::set<QString>& set) {
    // Equal sizes, together with finding each old key again below, rule out added rows as well as
    // lost ones. A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(before.size(), after.size());
    for (const auto& [key, old] : before) {
        SCOPED_TRACE(qPrintable(key));
        ASSERT_TRUE(after.count(key));
        // Walks the fields of the new row, so a field that the new layout dropped is not compared.
        for (const auto& [field, value] : after.at(key)) {
            if (set.count(field))
                continue;
            const auto was = old.find(field);
            if (was == old.end())
                EXPECT_TRUE(value.isNull()) << qPrintable(field);
            else
                EXPECT_TRUE(sameValue(was->second, value))
                    << qPrintable(field) << ": " << qPrintable(was->second.toString()) << " -> "
                    << qPrintable(value.toString());
        }
    }
}

// The rebuilt table is laid out as the program creates it.
inline void expectProgramLayout(const QString& folder, const QString& table,
                                core::schema::SwitchSet switches = 0) {
    db::Database db(folder);
    const auto def = db.describe(folder, table);
    ASSERT_TRUE(def) << qPrintable(table);
    const db::TableDef want = tableBuilder(table, switches);
    ASSERT_EQ(def->fields.size(), want.fields.size()) << qPrintable(table);
    // Fields are compared by position, so their order is part of the layout. Indexes, by contrast,
    // are sorted below and may be listed in any order.
    for (size_t i = 0; i < want.fields.size(); ++i) {
        EXPECT_EQ(def->fields[i].name, want.fields[i].name);
        EXPECT_EQ(def->fields[i].type, want.fields[i].type) << qPrintable(want.fields[i].name);
    }
    EXPECT_EQ(def->primaryKey, want.primaryKey);
    QStringList have, expected;
    for (const db::IndexDef& ix : def->indexes)
        have << ix.name + ":" + ix.fields.join(';');
    for (const db::IndexDef& ix : want.indexes)
        expected << ix.name + ":" + ix.fields.join(';');
    have.sort();
    expected.sort();
    EXPECT_EQ(have.join(' '), expected.join(' ')) << qPrintable(table);
}

// Runs share the ui member, so its recorded versions and poll count add up over several calls of
// run in one test.
class StepFixture : public ::testing::Test {
protected:
    void build(int version, const std::vector<LegacyClient>& clients = LegacyDb::oneClient(),
               const QString& ini = {}) {
        clients_ = clients;
        LegacyDb::build(folder.path(), version, clients, ini);
    }
    // at() throws when build has not been called or the index is beyond the clients given to it.
    QString clientFolder(int index = 0) const {
        return LegacyDb::clientFolder(folder.path(), clients_.at(index));
    }
    QString articleFolder(int index = 0) const {
        return LegacyDb::folders(folder.path(), clients_.at(index)).articleFolder();
    }
    QString dataFolder(int index = 0) const {
        return LegacyDb::folders(folder.path(), clients_.at(index)).dataFolder();
    }
    QString addressFolder(int index = 0) const {
        return LegacyDb::folders(folder.path(), clients_.at(index)).addressFolder();
    }
    void exec(const QString& where, const QString& statement, const QVariantList& params = {}) {
        db::Database db(where);
        UpdaterSql(db.handle()).exec(statement, params);
    }
    int storedVersion() {
        db::Database db(folder.path());
        return UpdaterSql(db.handle())
            .value("SELECT VersionInfo FROM Benutzer WHERE ID = 1")
            .toInt();
    }
    // A missing log reads as an empty text.
    QString logText() const {
        QFile f(folder.filePath("VXConvert.log"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    // The dialogs the test installed answer the backup question and what follows.
    StepDriver::Outcome run(int position) {
        UpdaterContext ctx(folder.path());
        // Read ahead of the run so that settings passed to build are in force when the steps
        // execute.
        ctx.ReadUpdaterIni();
        EXPECT_TRUE(ctx.OpenUpdaterTables() && ctx.ReadDatabaseVersion());
        StepDriver driver(ctx, ui);
        return driver.ButtonRunClick(position);
    }
    // Has to be scripted ahead of the other expected dialogs, since the backup question is the
    // first one a valid run asks.
    static void backup(vx::test::ScriptedDialogs& dialogs) {
        dialogs.expectMatch(ui::MessageKind::Warning,
                            QRegularExpression("Update jetzt durchführen\\?$"),
                            ui::DialogResult::Yes);
    }

    vx::test::ProcessGuard guard;
    vx::test::TempProgramFolder folder;
    ScriptedUpdateUi ui;
    std::vector<LegacyClient> clients_;
};

}  // namespace vx::updater::test
