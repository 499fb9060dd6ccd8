#include "stock/booking/SchrittCursor.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"

namespace vx::stock {

SchrittCursor::SchrittCursor(TDatenModul& dm) : dm_(dm) {}
SchrittCursor::~SchrittCursor() = default;

db::Table& SchrittCursor::wie(const db::Table& like) {
    for (auto& c : cursor_) {
        if (c->tableName() == like.tableName() && c->folder() == like.folder()) {
            c->cancelRange();
            c->setIndexName(QString());
            c->refresh();
            return *c;
        }
    }
    cursor_.push_back(std::make_unique<db::Table>(*dm_.database()));
    db::Table& t = *cursor_.back();
    t.setFolder(like.folder());
    t.setTableName(like.tableName());
    t.open();
    return t;
}

void speichern(db::Table& t) {
    try {
        t.post();
    } catch (...) {
        t.cancel();
        throw;
    }
}

}  // namespace vx::stock
