/*
 * Opens a second cursor on the same database, folder and table; the caller owns it.
 */
#include "printforms/OwnCursor.h"

#include "platform/db/Table.h"

namespace vx::printforms {

std::unique_ptr<db::Table> ownCursor(const db::Table& like) {
    auto t = std::make_unique<db::Table>(like.database());
    t->setFolder(like.folder());
    t->setTableName(like.tableName());
    t->open();
    return t;
}

}  // namespace vx::printforms
