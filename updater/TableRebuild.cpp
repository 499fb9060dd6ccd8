/*
 * Changes a table's layout by copying its rows into a newly created table, either in the same
 * store under a temporary name or in another store, and adds single indexes. planCopy first
 * settles where each new field gets its value and how that value is converted; copyRows then
 * follows the plan row by row and lets the caller's row function adjust a row before it is
 * written. The old table is dropped only once the copy is through, and its number counter is
 * carried over. No transaction is begun here, so undoing a failure midway is left to the caller.
 */
#include "updater/TableRebuild.h"

#include "updater/UpdaterSql.h"

#include "platform/db/Backend.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace vx::updater {

namespace {

using db::FieldType;

// Orders the numeric types so that a copy to the same or a higher rank needs no conversion; 0
// means not numeric. The three types of rank 5 can replace one another, but none of them can go
// back to a lower rank.
int numericRank(FieldType t) {
    switch (t) {
        case FieldType::Boolean:
            return 1;
        case FieldType::Smallint:
            return 2;
        case FieldType::Word:
            return 3;
        case FieldType::Integer:
        case FieldType::AutoInc:
            return 4;
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD:
            return 5;
        default:
            return 0;
    }
}

[[noreturn]] void refuse(const QString& table, const QString& field, const QString& why) {
    throw db::DbError(db::ErrorCode::Sql,
                      QStringLiteral("Tabelle \"%1\", Feld \"%2\": %3").arg(table, field, why),
                      table);
}

// Decides from the types alone, before a row is read, so an impossible pair such as Float to
// Integer ends the copy before the first insert.
FieldCopy planField(const QString& table, const db::FieldDef& from, int at,
                    const db::FieldDef& to) {
    FieldCopy c;
    c.from = at;
    c.kind = FieldCopy::Kind::Plain;
    // Has to come before the test for equal types: String 40 to String 30 has equal types, yet its
    // values must be cut to 30 characters.
    if (to.type == FieldType::String &&
        (from.type == FieldType::Memo || (from.type == FieldType::String && to.size < from.size))) {
        c.kind = FieldCopy::Kind::Cut;
        c.size = to.size;
        return c;
    }
    if (from.type == to.type || (from.type == FieldType::String && to.type == FieldType::Memo))
        return c;
    const int rf = numericRank(from.type), rt = numericRank(to.type);
    if (rf > 0 && rt > 0) {
        if (rt >= rf)
            return c;
        // Word, Integer and AutoInc may shrink to Smallint. Whether a value fits is known only per
        // row, so copyRows checks it there.
        if (to.type == FieldType::Smallint && rf >= 3 && rf <= 4) {
            c.kind = FieldCopy::Kind::SmallintRange;
            return c;
        }
    }
    refuse(table, to.name,
           QStringLiteral("%1 kann nicht in %2 übernommen werden")
               .arg(db::fieldTypeName(from.type), db::fieldTypeName(to.type)));
}

bool hiddenRid(const db::TableDef& def) {
    return db::Backend::ridColumn(def) == db::Backend::hiddenRidColumn();
}

// None when the store never had a table with a number counter.
QVariant sequenceOf(const UpdaterSql& sql, const QString& store, const QString& table) {
    // SQLite creates sqlite_sequence with the first AUTOINCREMENT table; selecting from it before
    // that would be an error.
    if (!sql.value(QStringLiteral("SELECT 1 FROM %1.sqlite_schema WHERE name = 'sqlite_sequence'")
                       .arg(UpdaterSql::quoted(store)))
             .isValid())
        return {};
    return sql.value(QStringLiteral("SELECT seq FROM %1.sqlite_sequence WHERE name = ? COLLATE "
                                    "NOCASE")
                         .arg(UpdaterSql::quoted(store)),
                     {table});
}

// The number counter of `table` is at least `seq`.
void raiseSequence(const UpdaterSql& sql, const QString& store, const QString& table,
                   const QVariant& seq) {
    if (seq.isNull() || !seq.isValid())
        return;
    const QString seqTable = UpdaterSql::quoted(store) + QStringLiteral(".sqlite_sequence");
    const QVariant now = sequenceOf(sql, store, table);
    if (now.isValid() && !now.isNull()) {
        // The counter is only ever raised. With copied rows up to number 90 and an old counter of
        // 120 it goes to 120, so the next row gets 121 and the numbers of deleted rows are not
        // given out again.
        if (now.toLongLong() < seq.toLongLong())
            sql.exec(
                QStringLiteral("UPDATE %1 SET seq = ? WHERE name = ? COLLATE NOCASE").arg(seqTable),
                {seq, table});
    } else {
        // SQLite writes a table's counter row with its first insert, so a copy without rows ends
        // up here.
        sql.exec(QStringLiteral("INSERT INTO %1 (name, seq) VALUES (?, ?)").arg(seqTable),
                 {table, seq});
    }
}

// Copies every row of the old table into the new one, in key order.
void copyRows(db::Database& db, const QString& fromStore, const db::TableDef& oldDef,
              const QString& toStore, const db::TableDef& newDef, const RowFunction& rowFn) {
    const std::vector<FieldCopy> plan = planCopy(oldDef, newDef);
    // Rows keep their hidden row id only when both layouts have one. It is appended after the
    // fields in the select and in the insert alike, so it is the last value in both.
    const bool keepRid = hiddenRid(oldDef) && hiddenRid(newDef);
    QStringList readCols, writeCols, marks, order;
    for (const db::FieldDef& f : oldDef.fields)
        readCols << UpdaterSql::quoted(f.name);
    for (const db::FieldDef& f : newDef.fields) {
        writeCols << UpdaterSql::quoted(f.name);
        marks << QStringLiteral("?");
    }
    if (keepRid) {
        readCols << UpdaterSql::quoted(db::Backend::hiddenRidColumn());
        writeCols << UpdaterSql::quoted(db::Backend::hiddenRidColumn());
        marks << QStringLiteral("?");
    }
    // Without a primary key the list stays empty and the select gets no ORDER BY.
    for (const QString& k : oldDef.primaryKey)
        order << UpdaterSql::quoted(oldDef.field(k)->name);
    const UpdaterSql sql(db.handle());
    UpdaterSql::Prepared insert(db.handle(), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                                 .arg(UpdaterSql::qualified(toStore, newDef.name),
                                                      writeCols.join(u','), marks.join(u',')));
    CopyRow row(oldDef, newDef);
    QVariantList params;
    sql.each(
        QStringLiteral("SELECT %1 FROM %2%3")
            .arg(readCols.join(u','), UpdaterSql::qualified(fromStore, oldDef.name),
                 order.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + order.join(u',')),
        {}, [&](const std::vector<QVariant>& values) {
            row.oldValues.assign(values.begin(), values.begin() + oldDef.fields.size());
            // Every new value is set afresh for each row, so nothing the row function put into the
            // previous row is left over.
            for (size_t i = 0; i < plan.size(); ++i) {
                const FieldCopy& c = plan[i];
                QVariant v = c.from >= 0 ? values[c.from] : QVariant();
                // Nulls pass both conversions untouched. A value such as 40000 for a Smallint
                // field stops the whole copy instead of being shortened.
                if (c.kind == FieldCopy::Kind::Cut && !v.isNull())
                    v = v.toString().left(c.size);
                else if (c.kind == FieldCopy::Kind::SmallintRange && !v.isNull() &&
                         (v.toLongLong() < -32768 || v.toLongLong() > 32767))
                    refuse(oldDef.name, newDef.fields[i].name,
                           QStringLiteral("Der Wert %1 passt nicht in ein Smallint-Feld")
                               .arg(v.toLongLong()));
                row.values[i] = std::move(v);
            }
            // Runs after the conversions, so what it sets is neither cut nor range-checked here,
            // and it cannot replace a value that was refused above.
            if (rowFn)
                rowFn(row);
            params.clear();
            for (const QVariant& v : row.values)
                params << v;
            if (keepRid)
                params << values.back();
            insert.run(params);
        });
}

}  // namespace

CopyRow::CopyRow(const db::TableDef& oldDef, const db::TableDef& newDef)
    : values(newDef.fields.size()),
      oldValues(oldDef.fields.size()),
      oldDef_(oldDef),
      newDef_(newDef) {}

// The reference lets a row function overwrite the value about to be inserted. An unknown field
// throws, whereas old() answers null.
QVariant& CopyRow::operator[](const QString& newField) {
    const int i = newDef_.fieldIndex(newField);
    if (i < 0)
        throw db::DbError(db::ErrorCode::Sql,
                          QStringLiteral("Tabelle \"%1\": Feld \"%2\" nicht gefunden")
                              .arg(newDef_.name, newField),
                          newDef_.name);
    return values[i];
}

// Gives the value as it was read, even where the new field receives it cut.
QVariant CopyRow::old(const QString& oldField) const {
    const int i = oldDef_.fieldIndex(oldField);
    return i < 0 ? QVariant() : oldValues[i];
}

// The plan has one entry per new field in the new layout's order, so copyRows can use the same
// index for the plan and the row's values. Old fields without a namesake are not copied.
std::vector<FieldCopy> planCopy(const db::TableDef& oldDef, const db::TableDef& newDef) {
    std::vector<FieldCopy> plan;
    plan.reserve(newDef.fields.size());
    for (const db::FieldDef& to : newDef.fields) {
        const int at = oldDef.fieldIndex(to.name);
        plan.push_back(at < 0 ? FieldCopy{} : planField(oldDef.name, oldDef.fields[at], at, to));
    }
    return plan;
}

void replaceTable(db::Database& db, const QString& folder, const QString& name, db::TableDef newDef,
                  const RowFunction& rowFn, QString tempName, const RebuildFailures& failures) {
    const std::optional<db::TableDef> oldDef = db.describe(folder, name);
    if (!oldDef)
        throw db::DbError(db::ErrorCode::TableNotFound,
                          QStringLiteral("Tabelle \"%1\" existiert nicht").arg(name), name);
    const QString store = db.storeOf(folder, false);
    newDef.name = oldDef->name;
    db::TableDef temp = newDef;
    // Without a name from the caller, Belege is copied into BelegeNeu.
    temp.name = tempName.isEmpty() ? newDef.name + QStringLiteral("Neu") : tempName;
    // The indexes wait until the table has its final name, so duplicates under a unique index show
    // up only in the last step, after the old table is dropped.
    temp.indexes.clear();
    db.createTable(folder, temp);
    copyRows(db, store, *oldDef, store, temp, rowFn);
    const UpdaterSql sql(db.handle());
    // Read before the drop, because SQLite deletes a table's counter row together with the table.
    const QVariant oldSeq = sequenceOf(sql, store, oldDef->name);
    // Puts the caller's label in place of the error text but keeps code and table. With an empty
    // label the original error goes on unchanged.
    const auto labelled = [](const QString& label, const std::function<void()>& work) {
        try {
            work();
        } catch (const db::DbError& e) {
            if (label.isEmpty())
                throw;
            throw db::DbError(e.code(), label, e.table());
        }
    };
    labelled(failures.dropFailed, [&] { db.dropTable(folder, oldDef->name); });
    // Still under the temporary name: SQLite renames the counter row along with the table.
    if (!hiddenRid(temp))
        raiseSequence(sql, store, temp.name, oldSeq);
    labelled(failures.renameFailed, [&] { db.renameTable(folder, temp.name, newDef.name); });
    for (const db::IndexDef& ix : newDef.indexes)
        db.addIndex(folder, newDef.name, ix);
}

bool moveTable(db::Database& db, const QString& fromFolder, const QString& toFolder,
               const QString& name, db::TableDef targetDef) {
    // An existing target table counts as moved already. The source is then neither copied nor
    // dropped, and the layouts are not compared.
    if (db.tableExists(toFolder, name))
        return false;
    const std::optional<db::TableDef> oldDef = db.describe(fromFolder, name);
    if (!oldDef)
        throw db::DbError(db::ErrorCode::TableNotFound,
                          QStringLiteral("Tabelle \"%1\" existiert nicht").arg(name), name);
    const QString from = db.storeOf(fromFolder, false);
    const QString to = db.storeOf(toFolder, false);
    targetDef.name = oldDef->name;
    // The name is free in the target store, so the table is created with its indexes at once and
    // needs no rename afterwards.
    db.createTable(toFolder, targetDef);
    copyRows(db, from, *oldDef, to, targetDef, {});
    const UpdaterSql sql(db.handle());
    // Has to happen before the source is dropped, since its counter row would be gone afterwards.
    if (!hiddenRid(targetDef))
        raiseSequence(sql, to, targetDef.name, sequenceOf(sql, from, oldDef->name));
    db.dropTable(fromFolder, oldDef->name);
    return true;
}

// Can be repeated: a second call with the same definition answers Present and changes nothing. An
// index of that name with another definition throws instead of being replaced.
IndexResult addIndex(db::Database& db, const QString& folder, const QString& name,
                     const db::IndexDef& index) {
    const std::optional<db::TableDef> def = db.describe(folder, name);
    if (!def)
        throw db::DbError(db::ErrorCode::TableNotFound,
                          QStringLiteral("Tabelle \"%1\" existiert nicht").arg(name), name);
    if (const db::IndexDef* has = def->index(index.name)) {
        const auto same = [](const QStringList& a, const QStringList& b) {
            if (a.size() != b.size())
                return false;
            // Compared position by position, so an index over A, B differs from one over B, A.
            for (qsizetype i = 0; i < a.size(); ++i) {
                if (a[i].compare(b[i], Qt::CaseInsensitive) != 0)
                    return false;
            }
            return true;
        };
        if (same(has->fields, index.fields) && same(has->descending, index.descending) &&
            has->unique == index.unique && has->caseInsensitive == index.caseInsensitive)
            return IndexResult::Present;
        throw db::DbError(db::ErrorCode::Sql,
                          QStringLiteral("Tabelle \"%1\": Index \"%2\" besteht bereits mit "
                                         "anderen Feldern")
                              .arg(def->name, index.name),
                          def->name);
    }
    db.addIndex(folder, def->name, index);
    return IndexResult::Added;
}

}  // namespace vx::updater
