#pragma once

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <memory>

namespace vx::ui::test {

// A database with a table of addresses and one of salutations, each with its data source.
class DataFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        db = std::make_unique<vx::db::Database>(home.path());
        db->createTable(home.path(), addressesDef());
        db->createTable(home.path(), salutationsDef());
        addresses = std::make_unique<vx::db::Table>(*db, "TAdressen");
        addresses->setTableName("Adressen");
        salutations = std::make_unique<vx::db::Table>(*db, "TAnreden");
        salutations->setTableName("Anreden");
        source = std::make_unique<vx::db::DataSource>(addresses.get());
        listSource = std::make_unique<vx::db::DataSource>(salutations.get());
    }
    void TearDown() override {
        source.reset();
        listSource.reset();
        addresses.reset();
        salutations.reset();
        db.reset();
    }

    static vx::db::TableDef addressesDef() {
        using vx::db::FieldType;
        vx::db::TableDef t;
        t.name = "Adressen";
        t.fields = {
            {"ID", FieldType::Integer, 0, false},    {"Name1", FieldType::String, 20, false},
            {"Ort", FieldType::String, 20, false},   {"Aktiv", FieldType::Boolean, 0, false},
            {"Anrede", FieldType::String, 4, false}, {"KontaktForm", FieldType::String, 1, false},
            {"Notizen", FieldType::Memo, 0, false},  {"Umsatz", FieldType::Float, 0, false}};
        t.primaryKey = {"ID"};
        t.indexes = {{"NameIdx", {"Name1"}, {}}, {"AnredeIdx", {"Anrede"}, {}}};
        return t;
    }
    static vx::db::TableDef salutationsDef() {
        using vx::db::FieldType;
        vx::db::TableDef t;
        t.name = "Anreden";
        t.fields = {{"IDa", FieldType::String, 4, false}, {"Anrede", FieldType::String, 20, false}};
        t.primaryKey = {"IDa"};
        return t;
    }

    // Adds `n` addresses 1..n, "Name 000001"..., straight into the store.
    void fillAddresses(int n) {
        const QString sql = QStringLiteral(
                                "WITH RECURSIVE k(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM k "
                                "WHERE i < %1) INSERT INTO Adressen (ID, Name1, Ort, Aktiv) "
                                "SELECT i, printf('Name %06d', i), 'Ort ' || (i % 7), i % 2 FROM k")
                                .arg(n);
        ASSERT_EQ(sqlite3_exec(db->handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr),
                  SQLITE_OK)
            << sqlite3_errmsg(db->handle());
        db->touchAll();
    }

    void addSalutation(const QString& key, const QString& text) {
        if (!salutations->isOpen())
            salutations->open();
        salutations->append();
        salutations->fieldByName("IDa").setValue(key);
        salutations->fieldByName("Anrede").setValue(text);
        salutations->post();
    }

    vx::test::TempProgramFolder home;
    std::unique_ptr<vx::db::Database> db;
    std::unique_ptr<vx::db::Table> addresses;
    std::unique_ptr<vx::db::Table> salutations;
    std::unique_ptr<vx::db::DataSource> source;
    std::unique_ptr<vx::db::DataSource> listSource;
};

}  // namespace vx::ui::test
