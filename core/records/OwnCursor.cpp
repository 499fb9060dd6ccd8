/*
 * Creates the cursor on first use and hands it back untouched while folder and table name still
 * match; otherwise it closes, re-points and reopens the cursor.
 */
#include "core/records/OwnCursor.h"

#include "platform/db/Table.h"

namespace vx::core {

db::Table& ownCursor(std::unique_ptr<db::Table>& own, const db::Table& like) {
    if (!own)
        own = std::make_unique<db::Table>(like.database(), like.objectName() + u"Eigen");
    if (own->isOpen() && own->folder() == like.folder() && own->tableName() == like.tableName())
        return *own;
    own->close();
    own->setFolder(like.folder());
    own->setTableName(like.tableName());
    own->open();
    return *own;
}

}  // namespace vx::core
