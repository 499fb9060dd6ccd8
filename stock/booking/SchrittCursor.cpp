/*
 * Keeps one cursor per table name and folder and hands the same one out again on a later request.
 * A request for a table already in use therefore changes the position and range an earlier caller
 * set, so nobody may rely on them across another request. The requests differ only in how much of
 * that state they reset or re-read.
 */
#include "stock/booking/SchrittCursor.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"

namespace vx::stock {

namespace {

bool primaer(const db::Table& t) {
    return t.indexName().isEmpty() && t.indexFieldNames().isEmpty();
}

}  // namespace

SchrittCursor::SchrittCursor(TDatenModul& dm) : dm_(dm) {}
SchrittCursor::~SchrittCursor() = default;

db::Table* SchrittCursor::gefunden(const db::Table& like) {
    for (auto& c : cursor_)
        if (c->tableName() == like.tableName() && c->folder() == like.folder())
            return c.get();
    return nullptr;
}

db::Table& SchrittCursor::neu(const db::Table& like) {
    // Held by pointer, so references handed out earlier stay valid when the vector grows.
    cursor_.push_back(std::make_unique<db::Table>(*dm_.database()));
    db::Table& t = *cursor_.back();
    t.setFolder(like.folder());
    t.setTableName(like.tableName());
    t.open();
    return t;
}

db::Table& SchrittCursor::wie(const db::Table& like) {
    if (db::Table* c = gefunden(like)) {
        c->cancelRange();
        c->setIndexName(QString());
        c->refresh();
        return *c;
    }
    return neu(like);
}

db::Table& SchrittCursor::suche(const db::Table& like) {
    db::Table* c = gefunden(like);
    if (!c)
        return neu(like);
    if (c->hasRange())
        c->cancelRange();
    if (!primaer(*c))
        c->setIndexName(QString());
    return *c;
}

db::Table& SchrittCursor::bereich(const db::Table& like, const QVariantList& von,
                                  const QVariantList& bis) {
    db::Table* c = gefunden(like);
    if (!c)
        c = &neu(like);
    else if (!primaer(*c))
        c->setIndexName(QString());
    // Comes after the switch to the primary index, because the bounds are values of that index's
    // key fields.
    c->setRange(von, bis);
    return *c;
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
