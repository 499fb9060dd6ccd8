#pragma once

#include "platform/db/TableDef.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace vx::db {
class Database;
}

namespace vx::updater {

// One row on its way from the old layout to the new: the new fields start with the old values
// of the same name (converted as the plan says), the step may change them and read the old row.
class CopyRow {
public:
    CopyRow(const db::TableDef& oldDef, const db::TableDef& newDef);

    QVariant& operator[](const QString& newField);
    QVariant old(const QString& oldField) const;
    bool hasOld(const QString& field) const { return oldDef_.fieldIndex(field) >= 0; }

    std::vector<QVariant> values;     // in the new layout's order
    std::vector<QVariant> oldValues;  // in the old layout's order

private:
    const db::TableDef& oldDef_;
    const db::TableDef& newDef_;
};
using RowFunction = std::function<void(CopyRow&)>;

// How one field of the new layout is filled from the old one.
struct FieldCopy {
    enum class Kind { Empty, Plain, Cut, SmallintRange };
    Kind kind = Kind::Empty;
    int from = -1;  // field position in the old layout
    int size = 0;   // characters kept for Cut
};

// Plans the copy by field name (compared without case): a field only the new layout has stays
// empty, one only the old has is dropped, the same or a wider kind is copied, a shorter text is
// cut, an integer going into a 16-bit field is checked row by row. Any other change of kind
// throws DbError naming the table and the field.
std::vector<FieldCopy> planCopy(const db::TableDef& oldDef, const db::TableDef& newDef);

// Rebuilds table `name` of `folder`'s store in the layout `newDef` inside the caller's
// transaction: created under `tempName` without its secondary indexes, filled in key order by
// the plan and `rowFn`, keys and row numbers kept and the number counter never lowered, then
// the old table dropped, the new one renamed and given its indexes. The caller attaches the
// store before its transaction begins.
// `failures` names a failed DROP or RENAME in the step's own words.
struct RebuildFailures {
    QString dropFailed;    // empty: the engine's message
    QString renameFailed;  // likewise
};
void replaceTable(db::Database& db, const QString& folder, const QString& name, db::TableDef newDef,
                  const RowFunction& rowFn = {}, QString tempName = {},
                  const RebuildFailures& failures = {});

// Moves table `name` from one folder's store to another's, rebuilt in `targetDef`, inside the
// caller's transaction. False, with both left as they are, when the target already has it.
bool moveTable(db::Database& db, const QString& fromFolder, const QString& toFolder,
               const QString& name, db::TableDef targetDef);

enum class IndexResult { Added, Present };
// Adds a secondary index; one of that name with the same fields and kind counts as done. One of
// that name with another definition throws DbError naming it.
IndexResult addIndex(db::Database& db, const QString& folder, const QString& name,
                     const db::IndexDef& index);

}  // namespace vx::updater
