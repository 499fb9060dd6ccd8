/*
 * Writes test records by field name, either through the caller's table or through a second cursor
 * opened on the same database, folder and table name. The second cursor carries none of the
 * handlers set on the caller's table object. Each write is bracketed by append or edit and post,
 * and a missing field cancels it.
 */
#include "testsupport/TableRecords.h"

#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>

namespace vx::test {

void add(db::Table& table, FieldValues values) {
    table.append();
    for (const auto& [name, value] : values) {
        db::Field* f = table.findField(QString::fromUtf8(name));
        if (!f) {
            ADD_FAILURE() << "no field " << name << " in " << qPrintable(table.tableName());
            // Drops the new record together with the values set before the unknown name, so no
            // half-filled record is posted.
            table.cancel();
            return;
        }
        f->setValue(value);
    }
    table.post();
}

void addPlain(const db::Table& like, FieldValues values) {
    db::Table t(like.database());
    // Folder and name must be set before open(), which needs them to find the table.
    t.setFolder(like.folder());
    t.setTableName(like.tableName());
    t.open();
    add(t, values);
}

bool changePlain(const db::Table& like, const char* key, const QVariant& id, FieldValues values) {
    db::Table t(like.database());
    t.setFolder(like.folder());
    t.setTableName(like.tableName());
    t.open();
    // Looked up before edit(), so a missing record leaves no edit to cancel.
    if (!t.locate(QString::fromUtf8(key), {id})) {
        ADD_FAILURE() << "no record " << key << " = " << qPrintable(id.toString()) << " in "
                      << qPrintable(like.tableName());
        return false;
    }
    t.edit();
    for (const auto& [name, value] : values) {
        db::Field* f = t.findField(QString::fromUtf8(name));
        if (!f) {
            ADD_FAILURE() << "no field " << name << " in " << qPrintable(like.tableName());
            t.cancel();
            return false;
        }
        f->setValue(value);
    }
    t.post();
    return true;
}

void setPlain(const db::Table& like, int id, FieldValues values) {
    // A missing record or field has failed the test already.
    (void)changePlain(like, "ID", id, values);
}

}  // namespace vx::test
