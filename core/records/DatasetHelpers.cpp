/*
 * Works on the current record or the visible rows of a table: fills and swaps positions, deletes
 * detail records, copies records and looks up a value apart from the master link. The saves that
 * write positions run under NoBeforePost, so the table's own handler does not see them. Swapping
 * and deleting touch several records and therefore run in a transaction; on failure they roll back
 * first and then refresh, because the table may still show rows as they were before the rollback.
 */
#include "core/records/DatasetHelpers.h"

#include "core/tools/ErrorReport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include "platform/db/DataSource.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <optional>
#include <utility>

namespace vx::core {

namespace {

const QString kId = QStringLiteral("ID");

// Takes the table's beforePost event away for a scope and always gives it back.
class NoBeforePost {
public:
    explicit NoBeforePost(db::Table& t) : table_(t), saved_(std::exchange(t.beforePost, nullptr)) {}
    ~NoBeforePost() { table_.beforePost = std::move(saved_); }
    NoBeforePost(const NoBeforePost&) = delete;
    NoBeforePost& operator=(const NoBeforePost&) = delete;

private:
    db::Table& table_;
    db::TableCheckEvent saved_;
};

bool editing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

// Whether two records may not share a value of `field`: it is part of a unique key.
bool inUniqueKey(const db::Table& t, const QString& field) {
    const db::TableDef& def = t.definition();
    if (def.primaryKey.contains(field, Qt::CaseInsensitive))
        return true;
    for (const db::IndexDef& ix : def.indexes)
        if (ix.unique && ix.fields.contains(field, Qt::CaseInsensitive))
            return true;
    return false;
}

void setPosition(db::Table& t, const db::Bookmark& at, const QString& posField,
                 const QVariant& value) {
    // Without this check the edit would land on whatever record is current. The throw reaches
    // MovePosition, which takes back both saves.
    if (!t.gotoBookmark(at))
        throw db::DbError(db::ErrorCode::RecordDeleted,
                          QStringLiteral("Der Datensatz ist nicht mehr vorhanden."), t.tableName());
    t.edit();
    t.fieldByName(posField).setValue(value);
    t.post();
}

// A failed check of the detail records; reported once the transaction is gone, so that no box
// is shown while it holds the store.
struct DeleteFailure {
    QString detail;
};

[[noreturn]] void failDelete(const db::Table& t, const QString& detail) {
    ReportError(QStringLiteral("DeleteSubDataSet"), QString(),
                t.tableName() + QStringLiteral(": Schwerer Fehler beim Löschen!|") + detail);
    throw db::Aborted();
}

bool copyRecord(db::Table& t, const QStringList& exclude, bool skipPosition) {
    if (!t.isOpen() || t.isEmpty())
        return false;
    t.checkBrowseMode();
    std::vector<db::Field*> data;
    for (db::Field* f : t.fields())
        if (!f->isCalculated())
            data.push_back(f);
    // The index counts the fields left after the calculated ones were dropped. With ID, Position,
    // Name it becomes 1 for DuplicateRecord and 2 for CopyRecordAsNew; a first field that is
    // auto-increment but not named ID stays at 1 even if Position follows.
    size_t from = 0;
    if (!data.empty() && (data[0]->dataType() == db::FieldType::AutoInc ||
                          data[0]->fieldName().compare(kId, Qt::CaseInsensitive) == 0))
        from = 1;
    if (skipPosition && data.size() >= 2 &&
        data[0]->fieldName().compare(kId, Qt::CaseInsensitive) == 0 &&
        data[1]->fieldName().compare(QStringLiteral("Position"), Qt::CaseInsensitive) == 0)
        from = 2;
    std::vector<std::pair<QString, QVariant>> values;
    for (size_t i = from; i < data.size(); ++i) {
        const QString name = data[i]->fieldName();
        if (exclude.contains(name, Qt::CaseInsensitive) ||
            auditFieldNames().contains(name, Qt::CaseInsensitive))
            continue;
        // Null values are not assigned, so a value the new-record event puts into such a field
        // stays.
        if (!data[i]->isNull())
            values.emplace_back(name, data[i]->value());
    }
    // The values had to be collected before this call, since from here on the fields belong to the
    // new record.
    t.insert();
    for (const auto& [name, value] : values) {
        try {
            t.fieldByName(name).setValue(value);
        } catch (const db::DbError&) {
            // A value the new record cannot take is left out, as the user would have to.
        }
    }
    return true;
}

}  // namespace

QStringList auditFieldNames() {
    return {QStringLiteral("ErfasstBenutzerID"), QStringLiteral("ErfasstDatum"),
            QStringLiteral("GeaendertBenutzerID"), QStringLiteral("GeaendertDatum")};
}

void InitPositionFromId(db::Table& dataSet, bool withPost) {
    db::Field& pos = dataSet.fieldByName(QStringLiteral("Position"));
    db::Field& id = dataSet.fieldByName(kId);
    if (!pos.isNull() || id.isNull())
        return;
    // A record already in edit or insert state keeps that state. Without withPost it is left open,
    // and the caller's save writes the position.
    if (!editing(dataSet))
        dataSet.edit();
    pos.setValue(id.value());
    if (withPost) {
        NoBeforePost quiet(dataSet);
        dataSet.post();
    }
}

bool MovePosition(db::Table& t, bool up, const QString& keyFields, const QString& posField) {
    const QString field = posField.isEmpty() ? QStringLiteral("Position") : posField;
    // Pending changes are saved while the beforePost event is still attached. If the table is
    // still editing afterwards, the save did not go through and nothing is moved.
    if (editing(t))
        t.post();
    if (editing(t) || t.isEmpty() || t.fieldByName(kId).isNull())
        return false;

    NoBeforePost quiet(t);
    db::ControlsGuard controls(t);
    // Bookmark, ID, position and key texts are all taken before the cursor moves, because the
    // fields then show the neighbour.
    const db::Bookmark here = t.bookmark();
    const QVariant id = t.fieldByName(kId).value();
    const QVariant pos = t.fieldByName(field).value();
    const QStringList keys = keyFields.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList keyTexts;
    for (const QString& k : keys)
        keyTexts << t.fieldByName(k).asString();

    const bool moved = up ? t.prior() : t.next();
    // Comparing the IDs catches a step that reports success but stays on the same record.
    bool sameGroup = moved && t.fieldByName(kId).value() != id;
    for (int i = 0; sameGroup && i < keys.size(); ++i)
        sameGroup = t.fieldByName(keys[i]).asString() == keyTexts[i];
    if (!sameGroup) {
        t.gotoBookmark(here);
        return false;
    }
    const db::Bookmark there = t.bookmark();
    const QVariant otherPos = t.fieldByName(field).value();

    db::Transaction txn(t.database());
    try {
        // Take a record at position 3 moving past its neighbour at 4. With a unique key it needs
        // three saves: here to the parked value, there to 3, here to 4. Otherwise two do: there to
        // 3, here to 4. Smallint fields park at SHRT_MIN because INT_MIN does not fit them.
        if (inUniqueKey(t, field)) {
            // Through a value no line uses, so that the unique key never sees two equal ones.
            const QVariant parked = t.fieldByName(field).dataType() == db::FieldType::Smallint
                                        ? QVariant(int(SHRT_MIN))
                                        : QVariant(int(INT_MIN));
            setPosition(t, here, field, parked);
            setPosition(t, there, field, pos);
            setPosition(t, here, field, otherPos);
        } else {
            setPosition(t, there, field, pos);
            setPosition(t, here, field, otherPos);
        }
        txn.commit();
    } catch (...) {
        // A failed post can leave the record in edit state, so the edit is dropped before the
        // rollback; the refresh then reloads both rows before the cursor goes back.
        t.cancel();
        txn.rollback();
        t.refresh();
        t.gotoBookmark(here);
        throw;
    }
    t.gotoBookmark(here);
    return true;
}

int DeleteSubDataSet(db::Table& t, const QString& keyFieldsIn, const QString& keyValuesIn) {
    // Taken before the first delete, this count limits the loop below. A table without rows
    // returns 0 before the master link is examined, so a missing link is no error there.
    const qint64 count = t.recordCount();
    if (count < 1)
        return 0;
    QStringList keyFields = keyFieldsIn.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    // Empty parts are kept here, unlike in the key fields, so that an empty value holds its place:
    // "A;B" with "7\r" demands 7 in A and an empty text in B.
    QStringList keyValues = keyValuesIn.split(QLatin1Char('\r'));
    if (keyFields.isEmpty()) {
        db::DataSource* master = t.masterSource();
        db::Table* masterTable = master ? master->dataSet() : nullptr;
        if (!masterTable)
            failDelete(t, QStringLiteral("Keine MasterSource zugewiesen"));
        // Any values passed in are dropped here. The master's link fields supply the values and
        // the active key the detail fields, paired by their order.
        keyValues.clear();
        for (const QString& f : t.masterFields().split(QLatin1Char(';'), Qt::SkipEmptyParts))
            keyValues << masterTable->fieldByName(f).asString();
        keyFields = t.activeKeyFields();
    }
    const qsizetype pairs = std::min(keyFields.size(), keyValues.size());

    // The guard is taken only when no beforeDelete event is attached; the optional keeps it alive
    // until the function ends.
    std::optional<db::ControlsGuard> controls;
    if (!t.beforeDelete)
        controls.emplace(t);
    int deleted = 0;
    db::Transaction txn(t.database());
    try {
        t.first();
        // Each pass checks and deletes the first row. With a count of 3 and 4 rows present, three
        // are deleted, the loop stops, and the remaining row raises the failure below, which takes
        // all three back.
        while (deleted < count && !t.isEmpty()) {
            for (qsizetype i = 0; i < pairs; ++i) {
                if (t.fieldByName(keyFields[i]).asString() != keyValues[i])
                    throw DeleteFailure{QStringLiteral("Datenzeiger ungültig (") + keyFields[i] +
                                        QLatin1Char('/') + keyValues[i] + QLatin1Char(')')};
            }
            t.deleteRecord();
            ++deleted;
            t.first();
        }
        if (!t.isEmpty())
            throw DeleteFailure{QStringLiteral("Mehr Datensätze als erwartet vorhanden (") +
                                QString::number(count) + QStringLiteral("/Rest ") +
                                QString::number(t.recordCount()) + QLatin1Char(')')};
        txn.commit();
    } catch (const DeleteFailure& failure) {
        txn.rollback();
        t.refresh();
        failDelete(t, failure.detail);
    } catch (...) {
        // Other exceptions are not turned into a DeleteFailure; they pass on unchanged after the
        // same rollback and refresh.
        txn.rollback();
        t.refresh();
        throw;
    }
    return deleted;
}

bool DuplicateRecord(db::Table& dataSet) {
    return copyRecord(dataSet, {}, false);
}

bool CopyRecordAsNew(db::Table& dataSet, const QStringList& exclude) {
    return copyRecord(dataSet, exclude, true);
}

void ClearFieldIf(db::Field& field, bool condition) {
    if (condition)
        field.clear();
}

void DetachDataEvents(const std::vector<db::Table*>& tables) {
    for (db::Table* t : tables)
        if (t)
            t->onCalcFields = nullptr;
}

QString FindRecordUnlinked(db::Table& zusatzadressen, int id) {
    // The guard has to exist before the link and index change, since it puts back the view it
    // found. With the master link in place the lookup would be confined to the rows of the current
    // address.
    const db::ViewGuard zurueck(zusatzadressen);
    zusatzadressen.setMasterSource(nullptr);
    zusatzadressen.setIndexName(QString());
    const QVariantList row =
        zusatzadressen.lookup(QStringLiteral("ID"), {id}, QStringLiteral("GLN"));
    // A row whose GLN is null gives the same empty text as a missing row.
    return row.isEmpty() ? QString() : row[0].toString();
}

}  // namespace vx::core
