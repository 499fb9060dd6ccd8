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
            table.cancel();
            return;
        }
        f->setValue(value);
    }
    table.post();
}

void addPlain(const db::Table& like, FieldValues values) {
    db::Table t(like.database());
    t.setFolder(like.folder());
    t.setTableName(like.tableName());
    t.open();
    add(t, values);
}

void setPlain(const db::Table& like, int id, FieldValues values) {
    db::Table t(like.database());
    t.setFolder(like.folder());
    t.setTableName(like.tableName());
    t.open();
    if (!t.locate(QStringLiteral("ID"), {id})) {
        ADD_FAILURE() << "no record " << id << " in " << qPrintable(like.tableName());
        return;
    }
    t.edit();
    for (const auto& [name, value] : values)
        t.fieldByName(QString::fromUtf8(name)).setValue(value);
    t.post();
}

}  // namespace vx::test
