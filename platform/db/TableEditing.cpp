// Inserting, editing, saving, cancelling and deleting records.
#include "platform/db/Table.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/LockService.h"
#include "platform/db/TableSupport.h"
#include "platform/db/ValueCodec.h"

#include <algorithm>

namespace vx::db {

using namespace tablesupport;

// --- editing ------------------------------------------------------------------------------

QString Table::keyText(const RowData& row) const {
    QStringList parts;
    for (const QString& k : def_.primaryKey) {
        const int fi = def_.fieldIndex(k);
        const QVariant& v =
            def_.fields[size_t(fi)].name == ridColumn_ && blank(row.values[size_t(fi)])
                ? QVariant(row.rid)
                : row.values[size_t(fi)];
        parts << v.toString();
    }
    return parts.join(QChar(0x1f));
}

void Table::releaseLock() {
    if (lockedKey_.isNull())
        return;
    const QString key = lockedKey_;
    lockedKey_ = QString();
    if (LockService* locks = db_.lockService())
        locks->unlockRecord(db_.folderOfStore(store_), name_.toLower(), key);
}

void Table::insert() {
    requireOpen();
    checkBrowseMode();
    if (beforeInsert)
        beforeInsert(*this);
    beforeInsertRid_ = pos_ >= 0 ? std::optional<qint64>(win_[size_t(pos_)].rid) : std::nullopt;
    buf_ = RowData{0, std::vector<QVariant>(def_.fields.size())};
    old_ = buf_;
    state_ = State::Insert;
    calcValid_ = false;
    try {
        if (onNewRecord)
            onNewRecord(*this);
    } catch (...) {
        state_ = State::Browse;
        throw;
    }
    // Defaults of a new record are no change of the user's.
    modified_ = false;
    if (afterInsert)
        afterInsert(*this);
    notifyState();
    notifyData(nullptr);
}

void Table::append() {
    insert();
}

void Table::edit() {
    requireOpen();
    if (state_ == State::Edit || state_ == State::Insert)
        return;
    ensureFresh();
    if (pos_ < 0) {
        insert();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    const qint64 rid = win_[size_t(pos_)].rid;
    const QString key = keyText(win_[size_t(pos_)]);
    if (LockService* locks = db_.lockService())
        locks->lockRecord(db_.folderOfStore(store_), name_.toLower(), key);
    lockedKey_ = key;
    std::optional<RowData> fresh;
    try {
        fresh = readRid(rid, false);
    } catch (...) {
        releaseLock();
        throw;
    }
    if (!fresh) {
        releaseLock();
        resync();
        throw DbError(ErrorCode::RecordDeleted,
                      QStringLiteral("Der Datensatz wurde von einem anderen Benutzer gelöscht."),
                      name_);
    }
    const QString freshKey = keyText(*fresh);
    if (freshKey != key) {
        // Changed in its key by someone else meanwhile: lock what it is now.
        releaseLock();
        if (LockService* locks = db_.lockService())
            locks->lockRecord(db_.folderOfStore(store_), name_.toLower(), freshKey);
        lockedKey_ = freshKey;
    }
    win_[size_t(pos_)] = *fresh;
    buf_ = *fresh;
    old_ = *fresh;
    state_ = State::Edit;
    modified_ = false;
    calcValid_ = false;
    if (afterEdit)
        afterEdit(*this);
    notifyState();
    notifyData(nullptr);
}

void Table::checkNullKeyViolation(const RowData& row, qint64 ownRid) {
    bool anyBlank = false;
    for (int fi : pkFields_)
        anyBlank = anyBlank || blank(row.values[size_t(fi)]);
    if (!anyBlank)
        return;
    std::vector<QueryExpr> parts;
    for (int fi : pkFields_)
        parts.push_back(
            keyset::equal({def_.fields[size_t(fi)].name, false}, row.values[size_t(fi)]));
    // SQLite lets blank keys repeat; the table layer does not.
    if (ownRid > 0)
        parts.push_back(QueryExpr::anyOf(
            {QueryExpr::compare({ridColumn_, false}, CmpOp::Less, QVariant(ownRid)),
             QueryExpr::compare({ridColumn_, false}, CmpOp::Greater, QVariant(ownRid))}));
    // The statement's form follows from which key fields are blank; its text is kept.
    QByteArray shape("K");
    for (int fi : pkFields_)
        shape += blank(row.values[size_t(fi)]) ? '0' : '1';
    shape += ownRid > 0 ? 'o' : 'n';
    QString& text = writeSql_[shape];
    if (db_.backend().count(store_, def_.name, QueryExpr::allOf(std::move(parts)), &text) > 0)
        throw DbError(ErrorCode::KeyViolation, QStringLiteral("Schlüsselverletzung"), name_);
}

QString Table::writeSql(bool insert, const std::vector<int>& fields) {
    QByteArray key(1, insert ? 'I' : 'U');
    key.append(reinterpret_cast<const char*>(fields.data()),
               qsizetype(fields.size() * sizeof(int)));
    auto it = writeSql_.constFind(key);
    if (it != writeSql_.constEnd())
        return *it;
    QStringList columns;
    for (int f : fields)
        columns << def_.fields[size_t(f)].name;
    const QString sql = insert ? db_.backend().insertSql(store_, def_.name, columns)
                               : db_.backend().updateSql(store_, def_.name, ridColumn_, columns);
    writeSql_.insert(key, sql);
    return sql;
}

void Table::writeRecord() {
    for (size_t i = 0; i < dataFields_.size(); ++i) {
        const Field& f = *dataFields_[i];
        if (f.required() && f.dataType() != FieldType::AutoInc && blank(buf_.values[i]))
            throw DbError(ErrorCode::RequiredMissing,
                          QStringLiteral("Feld '%1' muss einen Wert haben.").arg(f.displayLabel()),
                          name_);
    }
    const int ridField = def_.fieldIndex(ridColumn_);
    std::vector<int> fields;
    QVariantList vals;
    if (state_ == State::Insert) {
        checkNullKeyViolation(buf_, 0);
        for (size_t i = 0; i < def_.fields.size(); ++i) {
            if (int(i) == ridField && blank(buf_.values[i]))
                continue;
            fields.push_back(int(i));
            vals << buf_.values[i];
        }
        buf_.rid = db_.backend().insertBy(writeSql(true, fields), vals, def_.name);
        if (ridField >= 0)
            buf_.values[size_t(ridField)] = QVariant(buf_.rid);
    } else {
        bool keyChanged = false;
        for (size_t i = 0; i < def_.fields.size(); ++i) {
            if (sameStored(buf_.values[i], old_.values[i]))
                continue;
            fields.push_back(int(i));
            vals << buf_.values[i];
            keyChanged = keyChanged || pkField_[i];
        }
        if (keyChanged)
            checkNullKeyViolation(buf_, buf_.rid);
        if (!fields.empty())
            db_.backend().updateBy(writeSql(false, fields), buf_.rid, vals, def_.name);
        if (ridField >= 0)
            buf_.rid = buf_.values[size_t(ridField)].toLongLong();
    }
}

void Table::post() {
    requireOpen();
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    flushControls();
    postRecord();
}

void Table::flushControls() {
    // Held-back controls belong to a job that owns the record meanwhile: their text stays.
    if (disabled_ > 0)
        return;
    bool refused = false;
    for (DataSource* s : std::vector<DataSource*>(sources_))
        refused = !s->sendUpdateData() || refused;
    if (refused)
        throw Aborted();  // the control has told the user why
}

void Table::postRecord() {
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    if (beforePost)
        beforePost(*this);
    for (;;) {
        try {
            writeRecord();
            break;
        } catch (const DbError& e) {
            ErrorAction action = ErrorAction::Fail;
            if (onPostError)
                onPostError(*this, e, action);
            if (action == ErrorAction::Retry)
                continue;
            if (action == ErrorAction::Abort)
                throw Aborted();
            throw;
        }
    }
    const bool wasInsert = state_ == State::Insert;
    const std::vector<QVariant> oldKey =
        wasInsert ? keyOf(buf_) : (pos_ >= 0 ? keyOf(win_[size_t(pos_)]) : keyOf(buf_));
    const qint64 rid = buf_.rid;
    releaseLock();
    state_ = State::Browse;
    modified_ = false;
    ++*versionCounter_;
    countCache_.reset();
    // The cursor follows the saved record; one that left the view leaves the cursor on the
    // record after its old place. Without conditions the record as written is the record.
    std::optional<RowData> row;
    if (view_.isTrue() && !(filtered_ && recordFilter_))
        row = buf_;
    else
        row = readRid(rid, true);
    if (!row) {
        positionAfter(oldKey);
    } else if (!wasInsert && pos_ >= 0 && win_[size_t(pos_)].rid == rid && keyOf(*row) == oldKey) {
        // Still in its place: the rest of the window stays as it is.
        win_[size_t(pos_)] = std::move(*row);
        markSeen();
        calcValid_ = false;
        notifyData(nullptr);
    } else {
        positionAt(std::move(*row));
    }
    if (afterPost)
        afterPost(*this);
    notifyState();
    notifyLinks();
}

void Table::cancel() {
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    if (beforeCancel)
        beforeCancel(*this);
    const bool wasInsert = state_ == State::Insert;
    releaseLock();
    state_ = State::Browse;
    modified_ = false;
    calcValid_ = false;
    if (wasInsert) {
        std::optional<RowData> back;
        if (beforeInsertRid_)
            back = readRid(*beforeInsertRid_, true);
        if (back)
            positionAt(std::move(*back));
        else if (pos_ >= 0)
            resync();
        else
            first();
    } else {
        notifyScroll();
    }
    if (afterCancel)
        afterCancel(*this);
    notifyState();
}

void Table::deleteRecord() {
    requireOpen();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    if (state_ == State::Edit)
        cancel();
    ensureFresh();
    if (pos_ < 0)
        throw DbError(ErrorCode::RecordDeleted,
                      QStringLiteral("Die Tabelle enthält keinen Datensatz."), name_);
    const RowData row = win_[size_t(pos_)];
    const QString key = keyText(row);
    // The lock comes first: beforeDelete may open a transaction, and a record held by another
    // user must be reported before that, through the same handler as the other delete errors.
    for (;;) {
        try {
            if (LockService* locks = db_.lockService())
                locks->lockRecord(db_.folderOfStore(store_), name_.toLower(), key);
            break;
        } catch (const DbError& e) {
            ErrorAction action = ErrorAction::Fail;
            if (onDeleteError)
                onDeleteError(*this, e, action);
            if (action == ErrorAction::Retry)
                continue;
            if (action == ErrorAction::Abort)
                throw Aborted();
            throw;
        }
    }
    lockedKey_ = key;
    try {
        if (beforeDelete)
            beforeDelete(*this);
    } catch (...) {
        releaseLock();
        throw;
    }
    for (;;) {
        try {
            db_.backend().removeBy(removeSql_, row.rid, def_.name);
            break;
        } catch (const DbError& e) {
            ErrorAction action = ErrorAction::Fail;
            if (onDeleteError)
                onDeleteError(*this, e, action);
            if (action == ErrorAction::Retry)
                continue;
            releaseLock();
            if (e.code() == ErrorCode::RecordDeleted)
                resync();
            if (action == ErrorAction::Abort)
                throw Aborted();
            throw;
        }
    }
    releaseLock();
    ++*versionCounter_;
    countCache_.reset();
    positionAfter(keyOf(row));
    if (afterDelete)
        afterDelete(*this);
    notifyLinks();
}

void Table::checkBrowseMode() {
    if (state_ == State::Edit || state_ == State::Insert) {
        flushControls();  // typed text may be what makes the record modified
        if (modified_)
            postRecord();
        else
            cancel();
    }
}

void Table::refresh() {
    requireOpen();
    checkBrowseMode();
    db_.pollExternalChanges(0);
    resync();
}

void Table::refreshRecord() {
    requireOpen();
    if (pos_ < 0 || state_ != State::Browse)
        return;
    db_.pollExternalChanges(0);
    if (std::optional<RowData> row = readRid(win_[size_t(pos_)].rid, false)) {
        win_[size_t(pos_)] = std::move(*row);
        calcValid_ = false;
        notifyData(nullptr);
    } else {
        resync();
    }
}

}  // namespace vx::db
