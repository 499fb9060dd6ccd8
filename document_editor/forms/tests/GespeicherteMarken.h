#pragma once

#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QList>

namespace vx::test {

// The marks of all stored positions in `folder`, read by a cursor of its own, past any range
// or filter of the marking dialog's cursor.
inline QList<bool> gespeicherteMarken(vx::db::Database& db, const QString& folder) {
    QList<bool> out;
    vx::db::Table t(db);
    t.setFolder(folder);
    t.setTableName(QStringLiteral("BelegPositionen"));
    t.open();
    for (t.first(); !t.eof(); t.next())
        out << t.fieldByName(QStringLiteral("Checked")).asBoolean();
    return out;
}

}  // namespace vx::test
