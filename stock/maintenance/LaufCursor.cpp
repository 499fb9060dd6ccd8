#include "stock/maintenance/LaufCursor.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"

namespace vx::stock {

std::unique_ptr<db::Table> laufCursor(TDatenModul& dm, const db::Table& like,
                                      const QString& index) {
    auto t = std::make_unique<db::Table>(*dm.database());
    t->setFolder(like.folder());
    t->setTableName(like.tableName());
    t->open();
    if (!index.isEmpty())
        t->setIndexName(index);
    return t;
}

}  // namespace vx::stock
