/*
 * Builds and walks the temporary table behind a sorted print. create copies the source's primary
 * key fields into a new table and adds a sort text, write stores one row for the source's current
 * record, and first and next then walk the rows by the sort index while locate takes the source
 * back to the record a row names. Rows hold keys and not data, so the source must stay open until
 * the walk is done. table_ doubles as the state: while it is null, the walk calls return false and
 * write does nothing.
 */
#include "printforms/values/SortTable.h"

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/TableDef.h"
#include "platform/ui/DialogService.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/FormularError.h"

#include <optional>

namespace vx::printforms {

namespace {

const QString kSortField = QStringLiteral("Sortierung");

QString exceptionText(const std::exception& e) {
    // A DbError brings its text as message(); for other exceptions what() is decoded as local
    // 8-bit text.
    if (const auto* d = dynamic_cast<const db::DbError*>(&e))
        return d->message();
    return QString::fromLocal8Bit(e.what());
}

// The sort table's copy of a key field; none for a type a key of it cannot have.
std::optional<db::FieldDef> keyField(const db::FieldDef& source) {
    db::FieldDef f;
    f.name = source.name;
    switch (source.type) {
        case db::FieldType::String:
            f.type = db::FieldType::String;
            f.size = source.size;
            return f;
        case db::FieldType::Smallint:
            f.type = db::FieldType::Smallint;
            return f;
        // AutoInc becomes a plain Integer, so the copy takes the source's numbers instead of
        // counting its own.
        case db::FieldType::Integer:
        case db::FieldType::AutoInc:
            f.type = db::FieldType::Integer;
            return f;
        default:
            return std::nullopt;
    }
}

}  // namespace

SortTable::SortTable(db::Database& db, QString folder, QString name)
    : db_(db), folder_(std::move(folder)), name_(std::move(name)) {}

SortTable::~SortTable() {
    try {
        // An exception that left a destructor would end the program, so it is caught here.
        close();
    } catch (const std::exception&) {
        // Nothing to report to at the end of a run; the next sorted print replaces it.
    }
}

bool SortTable::create(EngineState& engine, db::Table* source) {
    // Drops the table of an earlier create first; close also clears source_, so it has to come
    // before the assignment.
    close();
    source_ = source;
    keys_.clear();
    if (!source) {
        FormularError(engine, QStringLiteral("Es ist keine Listentabelle definiert"), {}, true);
        return false;
    }
    db::TableDef def;
    def.name = name_;
    for (const QString& key : source->definition().primaryKey) {
        const db::FieldDef* field = source->definition().field(key);
        const std::optional<db::FieldDef> copy = field ? keyField(*field) : std::nullopt;
        if (!copy) {
            ui::showError(QStringLiteral("SortPrint: Ungültiges Feld im Primärindex!"));
            engine.Running = false;
            return false;
        }
        def.fields.push_back(*copy);
        keys_ << copy->name;
    }
    if (keys_.isEmpty()) {
        // Without key fields a sorted record could not find its record again.
        ui::showError(QStringLiteral("SortPrint: Ungültiges Feld im Primärindex!"));
        engine.Running = false;
        return false;
    }
    def.fields.push_back({kSortField, db::FieldType::String, 200});
    def.primaryKey = keys_;
    def.indexes.push_back({QStringLiteral("SortIdx"), {kSortField}, {}, false, true});
    // A run that has already stopped gets no table on disk.
    if (!engine.Running)
        return false;
    try {
        db_.createTable(folder_, def);
        table_ = std::make_unique<db::Table>(db_, QStringLiteral("SortTable"));
        table_->setFolder(folder_);
        table_->setTableName(name_);
        table_->open();
        table_->setIndexName(QStringLiteral("SortIdx"));
    } catch (const std::exception& e) {
        FormularError(engine,
                      QStringLiteral("Erstellen einer temporären Datei für sortierten Druck\n") +
                          exceptionText(e),
                      {}, true);
        return false;
    }
    return true;
}

void SortTable::write(EngineState& engine, const QString& sortText) {
    if (!table_ || !source_)
        return;
    try {
        table_->append();
        for (const QString& key : keys_)
            table_->fieldByName(key).setValue(source_->fieldByName(key).value());
        // The field holds 200 characters, so texts that agree up to there count as ties.
        table_->fieldByName(kSortField).setValue(sortText.left(200));
        table_->post();
    } catch (const std::exception& e) {
        // A failed post can leave the new row in edit; cancel takes the table back to Browse so
        // that the next append can start from there.
        if (table_->state() != db::State::Browse)
            table_->cancel();
        FormularError(
            engine,
            QStringLiteral("Schreiben eines Datensatzes für sortierten Druck\n") + exceptionText(e),
            {}, true);
    }
}

bool SortTable::first() {
    if (!table_)
        return false;
    table_->first();
    return !table_->eof();
}

bool SortTable::next() {
    if (!table_)
        return false;
    table_->next();
    return !table_->eof();
}

QString SortTable::sortKey() const {
    return table_ ? table_->fieldByName(kSortField).asString() : QString();
}

bool SortTable::locate() {
    if (!table_ || !source_ || table_->eof())
        return false;
    QVariantList values;
    for (const QString& key : keys_)
        values << table_->fieldByName(key).value();
    // With the key fields ID and Pos this searches "ID;Pos" with both values in the same order.
    return source_->locate(keys_.join(u';'), values);
}

void SortTable::close() {
    if (table_) {
        // Closed and released before dropTable, so this object no longer holds the table open when
        // it is removed.
        table_->close();
        table_.reset();
        db_.dropTable(folder_, name_);
    }
    source_ = nullptr;
    keys_.clear();
}

}  // namespace vx::printforms
