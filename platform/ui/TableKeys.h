#pragma once

#include "platform/ui/DataSetKeys.h"

#include <functional>

namespace vx::db {
class Table;
}

namespace vx::ui {

// The list keys on a table of the table layer.
class TableKeys final : public KeyDataSet {
public:
    // `copy` appends a copy of the current record without its audit fields (the shared
    // record helpers provide it); none: the copy key does nothing.
    explicit TableKeys(vx::db::Table& table, std::function<bool(vx::db::Table&)> copy = {});

    const void* identity() const override { return &table_; }
    bool isEditing() const override;
    bool isFiltered() const override;
    bool isEmpty() const override;
    void first() override;
    void last() override;
    void prior() override;
    void next() override;
    void insert() override;
    void edit() override;
    void post() override;
    void remove() override;
    bool copyRecordAsNew() override;

private:
    vx::db::Table& table_;
    std::function<bool(vx::db::Table&)> copy_;
};

// handleDataSetKey on a table; errors of the table are shown and the key counts as consumed.
bool handleDataSetKey(int key, Qt::KeyboardModifiers modifiers, vx::db::Table& table, bool askTwice,
                      int options, const QString& objectText,
                      std::function<bool(vx::db::Table&)> copy = {});

// Empties the folder ("database name") of each table, so that the module opens them anew.
void clearDatabaseNames(std::initializer_list<vx::db::Table*> tables);

}  // namespace vx::ui
