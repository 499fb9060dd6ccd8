/*
 * Connects the shared list-key handling to a database table through a thin adapter. Moves and
 * edits go straight to the table, saving first collects the bound controls, and copying is left to
 * a callback. The adapter holds a reference, so the table must outlive it.
 */
#include "platform/ui/TableKeys.h"

#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/FieldLink.h"

namespace vx::ui {

TableKeys::TableKeys(vx::db::Table& table, std::function<bool(vx::db::Table&)> copy)
    : table_(table), copy_(std::move(copy)) {}

bool TableKeys::isEditing() const {
    return table_.state() == vx::db::State::Edit || table_.state() == vx::db::State::Insert;
}

bool TableKeys::isFiltered() const {
    return table_.filtered();
}

bool TableKeys::isEmpty() const {
    return table_.isEmpty();
}

void TableKeys::first() {
    table_.first();
}

void TableKeys::last() {
    table_.last();
}

void TableKeys::prior() {
    table_.prior();
}

void TableKeys::next() {
    table_.next();
}

void TableKeys::insert() {
    table_.insert();
}

void TableKeys::edit() {
    table_.edit();
}

// When a control refuses its value the table is not posted, and the record stays in its current
// state.
void TableKeys::post() {
    // The focused control's typed text belongs to the record being saved.
    if (updateBoundControls(table_))
        table_.post();
}

void TableKeys::remove() {
    table_.deleteRecord();
}

bool TableKeys::copyRecordAsNew() {
    return copy_ ? copy_(table_) : false;
}

bool handleDataSetKey(int key, Qt::KeyboardModifiers modifiers, vx::db::Table& table, bool askTwice,
                      int options, const QString& objectText,
                      std::function<bool(vx::db::Table&)> copy) {
    TableKeys keys(table, std::move(copy));
    // Starts as true so that the key still counts as consumed when an error ends the guarded call
    // before the assignment.
    bool consumed = true;
    guarded(
        [&] { consumed = handleDataSetKey(key, modifiers, keys, askTwice, options, objectText); });
    return consumed;
}

void clearDatabaseNames(std::initializer_list<vx::db::Table*> tables) {
    for (vx::db::Table* t : tables) {
        // Null entries are skipped, so a caller may list tables it has not created yet.
        if (t)
            t->setFolder(QString());
    }
}

}  // namespace vx::ui
