#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace vx::db {
class Field;
class Table;
}  // namespace vx::db

namespace vx::core {

// When the current record's Position is empty and its ID is not: edit and Position := ID, and
// with `withPost` save it without the table's beforePost event.
void InitPositionFromId(db::Table& dataSet, bool withPost);

// Moves the current record one place up or down in the order of `posField` ("Position" when
// empty) by swapping positions with its neighbour, when the neighbour has the same texts in
// `keyFields` ("A;B"). Both saves run in one transaction without the table's beforePost event;
// a failure leaves both records as they were and passes on. False when nothing moved (at the
// edge of a group, or the record could not be saved first): the caller beeps.
bool MovePosition(db::Table& dataSet, bool up, const QString& keyFields = {},
                  const QString& posField = {});

// Deletes the detail records the table shows, checking each against the key values (CR
// separated, in the order of `keyFields`, ";" separated); with empty key fields the master
// link gives both. Runs in one transaction: a mismatch or any failure is reported, deletes
// nothing and throws db::Aborted. Returns the number deleted.
int DeleteSubDataSet(db::Table& table, const QString& keyFields = {},
                     const QString& keyValues = {});

// The GLN of additional address `id`, empty when there is none: looked up by its number apart
// from the address it belongs to; `zusatzadressen` keeps its index and master link whatever
// happens.
QString FindRecordUnlinked(db::Table& zusatzadressen, int id);

// Inserts a copy of the current record and leaves it in insert state; the first field is not
// copied when it is an auto-increment field or named ID. The copy gets fresh audit stamps from
// the new-record event: the four audit fields are never copied. Values are copied typed, so
// memos and blobs come over whole; one that cannot be assigned is passed over. False when the
// table is empty.
bool DuplicateRecord(db::Table& dataSet);
// The same for the copy key of the lists: also leaves out the fields named in `exclude` and,
// when the first two fields are ID and Position, the position.
bool CopyRecordAsNew(db::Table& dataSet, const QStringList& exclude = {});

// The audit fields ("ErfasstBenutzerID", ...).
QStringList auditFieldNames();

// Clears the field when the condition holds.
void ClearFieldIf(db::Field& field, bool condition);

// Removes the calculated-field events of the tables, so that none runs during shutdown.
void DetachDataEvents(const std::vector<db::Table*>& tables);

}  // namespace vx::core
