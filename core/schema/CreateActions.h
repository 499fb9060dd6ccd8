#pragma once

#include "core/schema/Catalogue.h"

#include <QStringView>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace vx::db {
class Database;
class Table;
}  // namespace vx::db

namespace vx::core::schema {

// What an action reads when it runs: the active client's folders, the switches in force and the
// logged-in employee (named in the mark table's file).
struct CreationContext {
    TableFolders folders;
    SwitchSet switches = 0;
    int currentUserId = 0;
};

// The table-creation actions of the data module, one per layout, each named "CreateT" and the
// table. An action creates its table in the table's folder, replacing one that exists there
// (its records are lost; the caller decides when that may happen), then writes the table's
// initial records. Errors of the table layer pass to the caller; rows posted before one stay.
class CreateActions {
public:
    explicit CreateActions(db::Database& db);
    ~CreateActions();
    CreateActions(const CreateActions&) = delete;
    CreateActions& operator=(const CreateActions&) = delete;

    CreationContext context;
    // Picks the file of the next search-code action (1 knowledge base, 2 inventory, else the
    // articles'); the action sets it back to 0.
    int SuchCodeVariante = 0;

    // The owners' new-record rules, attached to the scratch table while the first employee and
    // the first client are written, so that they get the defaults of any new record.
    std::function<void(db::Table&)> benutzerNewRecord;
    std::function<void(db::Table&)> mandantenNewRecord;

    // The data module's table object on the input lists: closed while the file is created, then
    // used for the initial rows and closed again. Without it the scratch table writes them.
    db::Table* TELLink = nullptr;

    // Runs the action of that name, compared without case; false when no action has it.
    bool run(QStringView action);
    // Creates the table of one catalogue entry with its initial records.
    void create(const CatalogueEntry& entry);

    // The scratch table: after an action, closed and pointed at the table last created.
    db::Table& TCreate() { return *m_create; }

    // Whether this object created the table `table` in `folder`, forgotten as it answers: what a
    // new table starts with beyond its initial records is written once, by the first to ask.
    bool takeCreated(const QString& folder, const QString& table);
    // The tables created and not asked about yet (folder, table), and one more to count among
    // them: stores copied from another start's stand for the tables that start created.
    const std::vector<std::pair<QString, QString>>& created() const { return m_created; }
    void noteCreated(const QString& folder, const QString& table) {
        m_created.emplace_back(folder, table);
    }

private:
    void writeInitialRecords(const CatalogueEntry& entry);

    db::Database& m_db;
    std::unique_ptr<db::Table> m_create;
    db::Table* m_inputLists = nullptr;  // TELLink while it serves the table being created
    std::vector<std::pair<QString, QString>> m_created;  // folder, table
};

}  // namespace vx::core::schema
