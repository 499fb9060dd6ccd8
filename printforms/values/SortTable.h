#pragma once

#include <QString>
#include <QStringList>
#include <memory>

namespace vx::db {
class Database;
class Table;
}  // namespace vx::db

namespace vx::printforms {

struct EngineState;

// The temporary table of a sorted print: the key fields of the walked table and the sort text
// of each collected record, walked by the sort text without case (ties in key order). The
// table goes when the walk closes and at the latest with this object, so a failed run leaves
// none behind.
class SortTable final {
public:
    SortTable(db::Database& db, QString folder, QString name);
    ~SortTable();
    SortTable(const SortTable&) = delete;
    SortTable& operator=(const SortTable&) = delete;

    // Makes the table anew for the records of `source` and opens it; false after the report
    // why not (also when there is no source).
    bool create(EngineState& engine, db::Table* source);
    // One record for the source's current record with its sort text.
    void write(EngineState& engine, const QString& sortText);

    bool first();
    bool next();
    QString sortKey() const;
    // Positions the source on the record the current sorted record names.
    bool locate();
    // Closes and removes the table.
    void close();

    db::Table* source() const { return source_; }
    QString folder() const { return folder_; }
    QString name() const { return name_; }

private:
    db::Database& db_;
    QString folder_;
    QString name_;
    db::Table* source_ = nullptr;
    QStringList keys_;
    std::unique_ptr<db::Table> table_;
};

}  // namespace vx::printforms
