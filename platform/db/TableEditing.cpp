// Inserting, editing, saving, cancelling and deleting records.
#include "platform/db/Table.h"

#include "platform/db/Collation.h"
#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Filter.h"
#include "platform/db/LockService.h"
#include "platform/db/TableSupport.h"
#include "platform/db/ValueCodec.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace vx::db {

using namespace tablesupport;

namespace {

using ErrorHandler = TableErrorEvent;

// Runs `attempt` until it succeeds; after an error the handler decides whether to try again,
// to stop silently (Aborted) or to let the error through. `giveUp` runs before either of these.
template <class Attempt, class GiveUp>
void retrying(Table& t, const ErrorHandler& handler, Attempt attempt, GiveUp giveUp) {
    for (;;) {
        try {
            attempt();
            return;
        } catch (const DbError& e) {
            if (t.database().askAgainWhenBusy(e))
                continue;
            ErrorAction action = ErrorAction::Fail;
            if (handler)
                handler(t, e, action);
            if (action == ErrorAction::Retry)
                continue;
            giveUp(e);
            if (action == ErrorAction::Abort)
                throw Aborted();
            throw;
        }
    }
}

}  // namespace

// --- editing ------------------------------------------------------------------------------

QString Table::keyText(const RowData& row) const {
    QString out;
    for (size_t i = 0; i < pkFields_.size(); ++i) {
        const int fi = pkFields_[i];
        if (i > 0)
            out += QChar(0x1f);
        const QVariant& v = row.values[size_t(fi)];
        // Keys are mostly stored integers, written as QVariant writes them.
        if (fi == ridField_ && blank(v))
            out += QString::number(row.rid);
        else if (codec::kindOf(v) == QMetaType::LongLong)
            out += QString::number(*static_cast<const qint64*>(v.constData()));
        else
            out += v.toString();
    }
    return out;
}

void Table::releaseLock(bool saved) {
    if (lockedKey_.isNull())
        return;
    const QString key = lockedKey_;
    lockedKey_ = QString();
    LockService* locks = db_.lockService();
    if (!locks)
        return;
    // Until the save is committed others would read the record as it was and overwrite it.
    if (saved && db_.inTransaction())
        db_.holdLockUntilTransactionEnds(lockFolder_, lockTable_, key);
    else
        locks->unlockRecord(lockFolder_, lockTable_, key);
}

quint64 Table::othersSaves() const {
    return (versionCounter_ ? *versionCounter_ : 0) - ownSaves_;
}

bool Table::aheadCurrent(const AheadRecord& a) const {
    return a.current && a.epoch == db_.epoch() && a.others == othersSaves() &&
           a.generation == viewGeneration_;
}

bool Table::windowRowCurrent() {
    // Only while the transaction holds every store: no other process can save meanwhile.
    const RowData& shown = win_[size_t(pos_)];
    if (shown.part != 0 || (shown.joined != 0 && shown.joined != joinStamp()) ||
        !db_.backend().transactionHoldsStores())
        return false;
    // What others saved before the transaction began is seen by the first look in it. Unchanged
    // since the window was read (no save of any cursor either), its row is what a read gives.
    db_.pollExternalChanges(0);
    return windowCurrent();
}

bool Table::takeShownRow() {
    if (standInPart_ == 0 || standInOrder_ != orderField_) {
        std::vector<bool> set(def_.fields.size(), false);
        standInFields_.clear();
        const auto add = [&](int fi) {
            if (fi >= 0 && !set[size_t(fi)]) {
                set[size_t(fi)] = true;
                standInFields_.push_back(fi);
            }
        };
        for (int fi : orderField_)
            add(fi);
        for (int fi : pkFields_)
            add(fi);
        add(ridField_);
        standInPart_ = partOf(set, false, false);
        standInOrder_ = orderField_;
        standIn_ = RowData();  // its values were kept for another set
        if (standInPart_ == 0)
            return false;  // no room for the set: the record is copied
    }
    RowData& shown = win_[size_t(pos_)];
    RowData& stand = standIn_;
    // Storage marked with the part holds blanks outside the set (as a row read so does).
    if (stand.part != standInPart_ || stand.values.size() != shown.values.size())
        stand.values.assign(shown.values.size(), QVariant());
    for (int fi : standInFields_)
        stand.values[size_t(fi)] = shown.values[size_t(fi)];
    stand.rid = shown.rid;
    stand.joined = 0;
    stand.part = standInPart_;
    buf_ = std::move(shown);
    shown = std::move(stand);
    windowHeld_ = true;
    return true;
}

void Table::keepStandIn(RowData& row) {
    windowHeld_ = false;
    if (standInPart_ != 0 && row.part == standInPart_)
        standIn_ = std::move(row);
}

std::optional<Table::AheadRecord> Table::takeAhead(qint64 rid) {
    const auto it = ahead_.find(rid);
    if (it == ahead_.end())
        return std::nullopt;
    std::optional<AheadRecord> a(std::move(*it));
    ahead_.erase(it);
    return a;
}

void Table::lockForEdit(const std::vector<Bookmark>& marks, bool firstOfWalk) {
    requireOpen();
    checkBrowseMode();
    releaseEditLocks();
    const quint64 id = fileId();
    std::vector<qint64> rids;
    rids.reserve(marks.size());
    for (const Bookmark& m : marks) {
        if (m.table == id)
            rids.push_back(m.rid);
    }
    if (rids.empty())
        return;
    db_.pollExternalChanges(0);
    const quint64 epoch = db_.epoch();
    // A walk's first group is read whole and notes the fields its edits ask for; the groups
    // after it read those (and the table layer's own) only. A record filter's callback may look
    // at any field.
    const std::vector<bool> own = ownEditFields();
    if (editFields_.size() != own.size())
        editFields_ = own;
    for (size_t fi = 0; fi < own.size(); ++fi) {
        if (own[fi])
            editFields_[fi] = true;
    }
    bool projected = !firstOfWalk && !filtersByCallback() &&
                     !std::all_of(editFields_.begin(), editFields_.end(), [](bool b) { return b; });
    if (projected) {
        editPart_ = partOf(editFields_, true, false);
        projected = editPart_ != 0;
    }
    if (projected) {
        editPlaces_.clear();
        editColumns_.clear();
        editShape_ = "|";
        for (size_t fi = 0; fi < editFields_.size(); ++fi) {
            if (!editFields_[fi])
                continue;
            editShape_ += QByteArray::number(qulonglong(fi)) + ',';
            if (int(fi) == ridField_)
                continue;  // set from the row id
            editPlaces_.push_back(int(fi));
            editColumns_ << columns_[qsizetype(fi)];
        }
    }
    std::vector<RowData> rows = readRids(rids, projected);
    if (!projected) {
        const quint32 filled = partOf(editFields_, true, true);
        for (RowData& r : rows)
            r.part = filled;
    }
    LockService* locks = db_.lockService();
    std::vector<LockedRecord> wanted;
    std::vector<bool> taken(rows.size(), true);
    if (locks) {
        const QString &folder = lockFolder_, &table = lockTable_;
        wanted.reserve(rows.size());
        for (const RowData& r : rows)
            wanted.push_back({folder, table, keyText(r)});
        taken = locks->tryLockRecords(wanted);
    }
    // A save of another process between the read and the locks: edit() reads anew.
    db_.pollExternalChanges(0);
    const bool current = db_.epoch() == epoch;
    for (size_t i = 0; i < rows.size(); ++i) {
        if (!taken[i])
            continue;
        const qint64 rid = rows[i].rid;
        // Moved in: a copy of the row would copy each of its values.
        ahead_.emplace(rid, AheadRecord{locks ? wanted[i].key : QString(), std::move(rows[i]),
                                        current, epoch, othersSaves(), viewGeneration_});
    }
}

void Table::releaseEditLocks() {
    if (ahead_.isEmpty())
        return;
    std::vector<LockedRecord> records;
    const QString &folder = lockFolder_, &table = lockTable_;
    for (const AheadRecord& a : std::as_const(ahead_)) {
        if (!a.key.isEmpty())
            records.push_back({folder, table, a.key});
    }
    ahead_.clear();
    LockService* locks = db_.lockService();
    if (locks && !records.empty())
        locks->unlockRecords(records);
}

void Table::insert() {
    requireOpen();
    checkBrowseMode();
    if (beforeInsert)
        beforeInsert(*this);
    beforeInsertRid_ = pos_ >= 0 ? std::optional<qint64>(win_[size_t(pos_)].rid) : std::nullopt;
    // A fresh blank vector: cheaper than copying one value by value.
    buf_ = RowData{0, std::vector<QVariant>(def_.fields.size())};
    linksBehind_ = true;
    before_.clear();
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
    freshForWrite(false);
    if (pos_ < 0) {
        insert();
        return;
    }
    if (beforeEdit)
        beforeEdit(*this);
    const qint64 rid = win_[size_t(pos_)].rid;
    LockService* locks = db_.lockService();
    // Locked (and read) ahead by lockForEdit: the lock is taken over.
    std::optional<AheadRecord> ahead = takeAhead(rid);
    const bool heldAhead = locks && ahead && !ahead->key.isEmpty();
    // Without a lock service there is nothing to hold, and no key text is needed.
    const QString key = heldAhead ? ahead->key : (locks ? keyText(win_[size_t(pos_)]) : QString());
    if (locks) {
        if (!heldAhead)
            locks->lockRecord(lockFolder_, lockTable_, key);
        lockedKey_ = key;
    }
    std::optional<RowData> fresh;
    bool taken = false;
    try {
        if (ahead && aheadCurrent(*ahead)) {
            // The window shows the record as current as the row read ahead (a walk's move to
            // it moved that row there): the window's is taken, other storage kept for reads.
            // Its fields must be those an edit reads (whole, or read for edits).
            const RowData& shown = win_[size_t(pos_)];
            taken = windowCurrent() && (shown.part == 0 || partKinds_[shown.part - 1].edit) &&
                    (shown.joined == 0 || shown.joined == joinStamp()) && takeShownRow();
            if (taken) {
                if (!ahead->row.values.empty() && spare_.size() < size_t(2 * kWindow))
                    spare_.push_back(std::move(ahead->row));
            } else if (!ahead->row.values.empty()) {
                fresh = std::move(ahead->row);
            } else {
                // Its row went to the window, which no longer shows it as read: read anew.
                const QScopedValueRollback<bool> whole(wholeRows_, true);
                fresh = readRid(rid, false);
            }
        } else if (windowRowCurrent()) {
            taken = takeShownRow();
            if (!taken)
                fresh = win_[size_t(pos_)];
        } else {
            const QScopedValueRollback<bool> whole(wholeRows_, true);
            fresh = readRid(rid, false);
        }
    } catch (...) {
        releaseLock();
        throw;
    }
    if (!fresh && !taken) {
        releaseLock();
        resync();
        throw recordDeleted(name_);
    }
    if (locks && !taken) {
        const QString freshKey = keyText(*fresh);
        if (freshKey != key) {
            // Changed in its key by someone else meanwhile: lock what it is now.
            releaseLock();
            locks->lockRecord(lockFolder_, lockTable_, freshKey);
            lockedKey_ = freshKey;
        }
    }
    // The view fields as the window had them: when the fresh record agrees, it is still in the
    // view, and a save that leaves them alone keeps it there.
    editInView_ = true;
    for (size_t c = 0; c < viewColumns() && editInView_ && !taken; ++c) {
        const int fi = orderField_[c];
        editInView_ =
            fi < 0 || sameStored(fresh->values[size_t(fi)], win_[size_t(pos_)].values[size_t(fi)]);
    }
    editGeneration_ = viewGeneration_;
    // The record as read is edited in place; assignments keep the values they replace. The
    // window's row (or its stand-in) keeps the key as shown until post or cancel: it is the one
    // the window's order holds it by.
    if (!taken)
        buf_ = std::move(*fresh);
    linksBehind_ = true;
    before_.clear();
    state_ = State::Edit;
    modified_ = false;
    calcValid_ = false;
    if (afterEdit)
        afterEdit(*this);
    notifyState();
    notifyData(nullptr);
}

const QVariant& Table::valueBeforeEdit(int field) const {
    for (const auto& [fi, value] : before_) {
        if (fi == field)
            return value;
    }
    return buf_.values[size_t(field)];
}

bool Table::sameKey(const RowData& a, const RowData& b) const {
    if (a.rid != b.rid)
        return false;
    for (int fi : orderField_) {
        if (fi >= 0 && !(a.values[size_t(fi)] == b.values[size_t(fi)]))
            return false;
    }
    return true;
}

void Table::checkNullKeyViolation(const RowData& row, qint64 ownRid) {
    bool anyBlank = false;
    quint64 blanks = ownRid > 0 ? 1 : 0;
    for (size_t k = 0; k < pkFields_.size(); ++k) {
        if (blank(row.values[size_t(pkFields_[k])])) {
            anyBlank = true;
            blanks |= k < 63 ? quint64(2) << k : 0;
        }
    }
    if (!anyBlank)
        return;
    // SQLite lets blank keys repeat; the table layer does not. The statement's form follows
    // from which key fields are blank; its text is kept and only its values are bound anew.
    const bool fits = pkFields_.size() < 63;
    ReadStatement* last = fits && lastKeyCheck_.blanks == blanks ? lastKeyCheck_.st : nullptr;
    if (!last) {
        QByteArray shape("K");
        for (int fi : pkFields_)
            shape += blank(row.values[size_t(fi)]) ? '0' : '1';
        shape += ownRid > 0 ? 'o' : 'n';
        std::shared_ptr<ReadStatement>& kept = writeSql_[shape];
        if (!kept)
            kept = std::make_shared<ReadStatement>();
        last = kept.get();
        if (fits)
            lastKeyCheck_ = {blanks, last};
    }
    ReadStatement& st = *last;
    qint64 found = 0;
    if (st.sql.isEmpty()) {
        std::vector<QueryExpr> parts;
        for (int fi : pkFields_)
            parts.push_back(
                keyset::equal({def_.fields[size_t(fi)].name, false}, row.values[size_t(fi)]));
        if (ownRid > 0)
            parts.push_back(QueryExpr::anyOf(
                {QueryExpr::compare({ridColumn_, false}, CmpOp::Less, QVariant(ownRid)),
                 QueryExpr::compare({ridColumn_, false}, CmpOp::Greater, QVariant(ownRid))}));
        found = db_.backend().count(store_, def_.name, QueryExpr::allOf(std::move(parts)), &st.sql);
    } else {
        // The values in the order the conditions above take them: the key fields that are
        // not blank, then the own row id twice.
        QVariantList params;
        params.reserve(qsizetype(pkFields_.size()) + 2);
        for (int fi : pkFields_)
            if (!blank(row.values[size_t(fi)]))
                params << row.values[size_t(fi)];
        if (ownRid > 0)
            params << QVariant(ownRid) << QVariant(ownRid);
        found = db_.backend().countBy(st, params, def_.name);
    }
    if (found > 0)
        throw DbError(ErrorCode::KeyViolation, QStringLiteral("Schlüsselverletzung"), name_);
}

ReadStatement& Table::writeSql(bool insert, const std::vector<int>& fields) {
    LastWrite& last = lastWrite_[insert ? 0 : 1];
    if (last.st && last.fields == fields)
        return *last.st;
    last.fields = fields;
    QByteArray key(1, insert ? 'I' : 'U');
    key.append(reinterpret_cast<const char*>(fields.data()),
               qsizetype(fields.size() * sizeof(int)));
    std::shared_ptr<ReadStatement>& kept = writeSql_[key];
    if (!kept) {
        QStringList columns, keyColumns;
        for (int f : fields)
            columns << def_.fields[size_t(f)].name;
        for (int f : keyChecks_)
            keyColumns << def_.fields[size_t(f)].name;
        kept = std::make_shared<ReadStatement>();
        kept->sql =
            insert ? db_.backend().insertSql(store_, def_.name, columns)
                   : db_.backend().updateSql(store_, def_.name, ridColumn_, columns, keyColumns);
    }
    last.st = kept.get();
    return *kept;
}

namespace {

// As sameStored, with the usual stored kinds compared directly: a save compares every field of
// the record with its old value.
bool sameField(const QVariant& a, const QVariant& b) {
    const int t = a.typeId();
    if (t == b.typeId() && !a.isNull() && !b.isNull()) {
        switch (t) {
            case QMetaType::LongLong:
                return *static_cast<const qlonglong*>(a.constData()) ==
                       *static_cast<const qlonglong*>(b.constData());
            case QMetaType::Double:
                return *static_cast<const double*>(a.constData()) ==
                       *static_cast<const double*>(b.constData());
            case QMetaType::QString:
                return *static_cast<const QString*>(a.constData()) ==
                       *static_cast<const QString*>(b.constData());
            default:
                break;
        }
    }
    return sameStored(a, b);
}

// A label given to the field wins over the caption the windows show it by.
QString requiredMessage(const Database& db, const QString& table, const Field& f) {
    const QString name = f.displayLabel() != f.fieldName() ? f.displayLabel()
                                                           : db.fieldCaption(table, f.fieldName());
    return QStringLiteral("Feld '%1' muss einen Wert haben.").arg(name);
}

}  // namespace

void Table::writeRecord() {
    for (size_t i = 0; i < dataFields_.size(); ++i) {
        const Field& f = *dataFields_[i];
        if (f.required() && f.dataType() != FieldType::AutoInc && blank(buf_.values[i]))
            throw DbError(ErrorCode::RequiredMissing, requiredMessage(db_, name_, f), name_);
    }
    const int ridField = ridField_;
    std::vector<int> fields;
    if (state_ == State::Insert) {
        checkNullKeyViolation(buf_, 0);
        fields.reserve(def_.fields.size());
        for (size_t i = 0; i < def_.fields.size(); ++i) {
            if (int(i) == ridField && blank(buf_.values[i]))
                continue;
            fields.push_back(int(i));
        }
        buf_.rid = db_.backend().insertRow(writeSql(true, fields), buf_.values, fields, def_.name);
        if (ridField >= 0)
            buf_.values[size_t(ridField)] = QVariant(buf_.rid);
    } else {
        // Fields not assigned since edit() are as read; an assigned one set back to its value
        // is not written either.
        bool keyChanged = false;
        for (const auto& [fi, value] : before_) {
            if (sameField(buf_.values[size_t(fi)], value))
                continue;
            fields.push_back(fi);
            keyChanged = keyChanged || pkField_[size_t(fi)];
        }
        // In field order: the same fields assigned in another order share one statement.
        std::sort(fields.begin(), fields.end());
        if (keyChanged)
            checkNullKeyViolation(buf_, buf_.rid);
        if (!fields.empty()) {
            // The record as read: one that got another key meanwhile is not overwritten.
            std::vector<QVariant> key;
            key.reserve(keyChecks_.size());
            for (int fi : keyChecks_)
                key.push_back(valueBeforeEdit(fi));
            db_.backend().updateRow(writeSql(false, fields), buf_.rid, buf_.values, fields,
                                    def_.name, key);
        }
        if (ridField >= 0)
            buf_.rid = buf_.values[size_t(ridField)].toLongLong();
    }
}

namespace tablesupport {

std::optional<int> compareStored(const QVariant& a, const QVariant& b, bool caseless) {
    const bool ba = blank(a), bb = blank(b);
    if (ba || bb)
        return int(bb) - int(ba);
    auto integral = [](const QVariant& v) {
        const int t = v.typeId();
        return t == QMetaType::LongLong || t == QMetaType::Int || t == QMetaType::Bool;
    };
    auto numeric = [&](const QVariant& v) {
        return integral(v) || v.typeId() == QMetaType::Double;
    };
    if (integral(a) && integral(b)) {
        const qint64 x = a.toLongLong(), y = b.toLongLong();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (numeric(a) && numeric(b)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QString && b.typeId() == QMetaType::QString) {
        const QByteArray x = a.toString().toUtf8(), y = b.toString().toUtf8();
        if (caseless) {
            const int c = compareGerman(std::string_view(x.constData(), size_t(x.size())),
                                        std::string_view(y.constData(), size_t(y.size())));
            return c < 0 ? -1 : (c > 0 ? 1 : 0);
        }
        const int c = x.compare(y);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    return std::nullopt;
}

}  // namespace tablesupport

size_t Table::viewColumns() const {
    const size_t keys = keyColumns_;
    if (range_)
        return std::min(keys, size_t(std::max(range_->start.size(), range_->end.size())));
    if (master_ && !masterFields_.isEmpty() && appliedMaster_)
        return std::min(keys, appliedMaster_->size());
    return 0;
}

bool Table::viewKeepsRecord() const {
    if (filtered_ && recordFilter_)
        return false;
    if (view_.isTrue())
        return true;
    if (state_ == State::Insert)
        return insertKeepsView();
    if (state_ != State::Edit || !editInView_ || editGeneration_ != viewGeneration_)
        return false;
    // A filter text may read any field; a range or a master link reads leading index fields.
    if (filtered_ && !filterExpr_.isTrue())
        return false;
    for (size_t c = 0; c < viewColumns(); ++c) {
        const int fi = orderField_[c];
        if (fi >= 0 && !sameStored(buf_.values[size_t(fi)], valueBeforeEdit(fi)))
            return false;
    }
    return true;
}

bool Table::insertKeepsView() const {
    if (range_ || (filtered_ && (recordCondition_ || recordFilter_)))
        return false;
    if (filtered_ && filterRule_ && !filterRule_->matches([this](const QString& name) -> QVariant {
            const Field* f = findField(name);
            return f && !f->isCalculated() ? buf_.values[size_t(f->fieldNo())] : QVariant();
        }))
        return false;
    if (filtered_ && !filterRule_ && !filterExpr_.isTrue())
        return false;
    // The master link holds the leading index columns equal to the master's values.
    if (master_ && !masterFields_.isEmpty() && appliedMaster_) {
        const size_t n = std::min(appliedMaster_->size(), keyColumns_);
        for (size_t c = 0; c < n; ++c) {
            const int fi = orderField_[c];
            if (fi < 0 || !sameStored(buf_.values[size_t(fi)], (*appliedMaster_)[c]))
                return false;
        }
    }
    return true;
}

bool Table::placeInWindow(RowData& row) {
    const std::vector<QVariant> key = keyOf(row);
    // <0: the window's record at i comes before the saved one; nullopt: not known here.
    auto before = [&](int i) -> std::optional<int> {
        const std::vector<QVariant> other = keyOf(win_[size_t(i)]);
        for (size_t c = 0; c < order_.size(); ++c) {
            std::optional<int> r = compareStored(other[c], key[c], order_[c].column.caseless);
            if (!r)
                return std::nullopt;
            if (*r != 0)
                return order_[c].descending ? -*r : *r;
        }
        return 0;
    };
    const int n = int(win_.size());
    int lo = pos_ - 1;  // the last record before the saved one
    for (; lo >= 0; --lo) {
        const std::optional<int> r = before(lo);
        if (!r || *r == 0)
            return false;
        if (*r < 0)
            break;
    }
    int hi = pos_ + 1;  // the first record after it
    for (; hi < n; ++hi) {
        const std::optional<int> r = before(hi);
        if (!r || *r == 0)
            return false;
        if (*r > 0)
            break;
    }
    // Past the window's ends only the view's own ends are known, and the saved record's old key
    // where it was the window's end: moved inwards from there, it stays inside what lies beyond.
    const auto movedInwards = [&](bool front) {
        const std::optional<int> r = before(pos_);
        return r && (front ? *r < 0 : *r > 0);
    };
    if (lo < 0 && !windowAtStart_ && !(pos_ == 0 && movedInwards(true)))
        return false;
    if (hi >= n && !windowAtEnd_ && !(pos_ == n - 1 && movedInwards(false)))
        return false;
    const int at = lo + 1 + (hi - 1 - pos_);
    win_.erase(win_.begin() + pos_);
    win_.insert(win_.begin() + at, std::move(row));
    pos_ = at;
    eof_ = bof_ = false;
    markSeen();
    notifyScroll();
    return true;
}

bool Table::dropFromWindow() {
    const int n = int(win_.size());
    if (pos_ + 1 < n) {
        // The following record becomes current.
        win_.erase(win_.begin() + pos_);
        eof_ = bof_ = false;
    } else if (windowAtEnd_ && n > 1) {
        // The last one went: the cursor stays on the record before it, at the end.
        win_.pop_back();
        pos_ = n - 2;
        bof_ = false;
        eof_ = true;
    } else if (windowAtEnd_ && windowAtStart_) {
        setEmpty();
        return true;
    } else {
        return false;
    }
    markSeen();
    notifyScroll();
    return true;
}

std::optional<qint64> Table::updateAll(const QString& condition, const QStringList& fields,
                                       const QVariantList& values) {
    requireOpen();
    if (fields.size() != values.size())
        throw DbError(ErrorCode::InvalidValue, QStringLiteral("Felder und Werte passen nicht"),
                      name_);
    if (state_ != State::Browse || filtersByCallback() || beforeEdit || afterEdit || beforePost ||
        afterPost || onPostError)
        return std::nullopt;
    QStringList columns;
    QVariantList stored;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const Field& f = fieldByName(fields[i]);
        if (f.isCalculated())
            throw DbError(ErrorCode::NotEditing,
                          QStringLiteral("Feld '%1' wird berechnet").arg(f.fieldName()), name_);
        if (f.readOnly())
            throw DbError(ErrorCode::InvalidValue,
                          QStringLiteral("Feld '%1' kann nicht geändert werden").arg(f.fieldName()),
                          name_);
        if (f.onChange || f.onValidate || pkField_[size_t(f.fieldNo())])
            return std::nullopt;
        QVariant v = codec::toStorage(f.dataType(), values[i], f.fieldName());
        if (f.dataType() == FieldType::String && v.typeId() == QMetaType::QString)
            v = codec::cutToSize(v.toString(), f.size());
        if (f.required() && blank(v))
            throw DbError(ErrorCode::RequiredMissing, requiredMessage(db_, name_, f), name_);
        columns << def_.fields[size_t(f.fieldNo())].name;
        stored << v;
    }
    QueryExpr where = view_;
    if (!condition.isEmpty()) {
        const Filter::Sql sql = Filter(condition, filterFieldsOf(def_)).sql();
        where = QueryExpr::allOf({view_, QueryExpr::sqlFragment(sql.where, sql.params)});
    }
    // The records to lock, named by their keys as edit() names them.
    LockService* locks = db_.lockService();
    std::vector<LockedRecord> locked;
    if (locks) {
        SelectSpec sp;
        sp.store = store_;
        sp.table = def_.name;
        sp.ridColumn = ridColumn_;
        sp.where = where;
        for (int fi : pkFields_)
            sp.columns << def_.fields[size_t(fi)].name;
        const std::vector<RowData> rows = db_.backend().select(sp);
        locked.reserve(rows.size());
        RowData row{0, std::vector<QVariant>(def_.fields.size())};
        for (const RowData& found : rows) {
            row.rid = found.rid;
            for (size_t k = 0; k < pkFields_.size(); ++k)
                row.values[size_t(pkFields_[k])] = found.values[k];
            locked.push_back({lockFolder_, lockTable_, keyText(row)});
        }
        locks->lockRecords(locked);
    }
    qint64 changed = 0;
    try {
        changed = db_.backend().updateWhere(store_, def_.name, columns, stored, where);
    } catch (...) {
        if (locks)
            locks->unlockRecords(locked);
        throw;
    }
    if (locks) {
        // Until the change is committed others would read the records as they were.
        if (db_.inTransaction()) {
            for (LockedRecord& r : locked)
                db_.holdLockUntilTransactionEnds(r.store, r.table, r.key);
        } else {
            locks->unlockRecords(locked);
        }
    }
    if (changed > 0) {
        ++*versionCounter_;
        resync();
        notifyLinks();
    }
    return changed;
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
    forEachSource([&refused](DataSource* s) { refused = !s->sendUpdateData() || refused; });
    if (refused)
        throw Aborted();  // the control has told the user why
}

void Table::postRecord() {
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    if (beforePost)
        beforePost(*this);
    // The write may give the record its row id.
    linksBehind_ = true;
    retrying(
        *this, onPostError, [&] { writeRecord(); }, [](const DbError&) {});
    const bool wasInsert = state_ == State::Insert;
    const qint64 rid = buf_.rid;
    const bool keeps = viewKeepsRecord();
    // A record the view keeps is shown as written: its row leaves the window later.
    if (savedRecords_)
        savedRecords_->saved(rid, keeps ? nullptr : &buf_);
    const bool held = std::exchange(windowHeld_, false);
    before_.clear();
    // The window may stay only when nothing but this save changed the table since it was read.
    const bool wasCurrent = windowCurrent();
    releaseLock(true);
    state_ = State::Browse;
    modified_ = false;
    ++*versionCounter_;
    ++ownSaves_;
    countCache_.reset();
    numberCache_.reset();
    // The cursor follows the saved record; one that left the view leaves the cursor on the
    // record after its old place. When the view cannot have changed its mind about the record
    // and no other save came between, the record as written is the record.
    std::optional<RowData> row;
    if (keeps && wasCurrent)
        row = std::move(buf_);
    else
        row = readRid(rid, true);
    const bool inWindow =
        !wasInsert && wasCurrent && row && pos_ >= 0 && win_[size_t(pos_)].rid == rid;
    if (!row) {
        // Its old place: as the window shows it while editing.
        positionAfter(wasInsert || pos_ < 0 ? keyOf(buf_) : keyOf(win_[size_t(pos_)]));
    } else if (inWindow && sameKey(*row, win_[size_t(pos_)])) {
        // Still in its place: the rest of the window stays as it is.
        std::swap(win_[size_t(pos_)], *row);
        // While a walk reads ahead for edits, the row replaced fills the storage of one read
        // ahead next (up to a group's worth) instead of being freed.
        if (held)
            keepStandIn(*row);
        else if (!ahead_.isEmpty() && spare_.size() < size_t(2 * kWindow))
            spare_.push_back(std::move(*row));
        markSeen();
        calcValid_ = false;
        notifyData(nullptr);
    } else if (!inWindow || !placeInWindow(*row)) {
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
    const bool held = std::exchange(windowHeld_, false);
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
        // Back to the record as edit() read it, in its place by the key it was read with.
        for (auto& [fi, value] : before_)
            buf_.values[size_t(fi)] = std::move(value);
        before_.clear();
        // Another save since is found by the next read, which puts the record in place then.
        const bool wasCurrent = windowCurrent();
        if (pos_ < 0 || !wasCurrent || sameKey(buf_, win_[size_t(pos_)])) {
            if (pos_ >= 0 && held) {
                std::swap(win_[size_t(pos_)], buf_);
                keepStandIn(buf_);
            } else if (pos_ >= 0) {
                win_[size_t(pos_)] = std::move(buf_);
            }
            notifyScroll();
        } else if (!placeInWindow(buf_)) {
            positionAt(std::move(buf_));
        }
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
    freshForWrite(true);
    if (pos_ < 0)
        throw DbError(ErrorCode::RecordDeleted,
                      QStringLiteral("Die Tabelle enthält keinen Datensatz."), name_);
    const RowData row = win_[size_t(pos_)];
    LockService* const locks = db_.lockService();
    const QString key = locks ? keyText(row) : QString();
    // A lock taken ahead by lockForEdit serves when it is the record's as shown.
    const std::optional<AheadRecord> ahead = takeAhead(row.rid);
    bool heldAhead = false;
    if (locks && ahead && !ahead->key.isEmpty()) {
        heldAhead = ahead->key == key;
        if (!heldAhead)
            locks->unlockRecord(lockFolder_, lockTable_, ahead->key);
    }
    // The lock comes first: beforeDelete may open a transaction, and a record held by another
    // user must be reported before that, through the same handler as the other delete errors.
    retrying(
        *this, onDeleteError,
        [&] {
            if (locks && !heldAhead)
                locks->lockRecord(lockFolder_, lockTable_, key);
        },
        [](const DbError&) {});
    if (locks)
        lockedKey_ = key;
    try {
        if (beforeDelete)
            beforeDelete(*this);
    } catch (...) {
        releaseLock();
        throw;
    }
    // By its key as shown, too: a record another process gave another key is not deleted.
    std::vector<QVariant> shownKey;
    for (int fi : keyChecks_)
        shownKey.push_back(row.values[size_t(fi)]);
    if (removeSql_.sql.isEmpty()) {
        QStringList keyColumns;
        for (int fi : keyChecks_)
            keyColumns << def_.fields[size_t(fi)].name;
        removeSql_ = {db_.backend().removeSql(store_, def_.name, ridColumn_, keyColumns)};
    }
    retrying(
        *this, onDeleteError,
        [&] { db_.backend().removeBy(removeSql_, row.rid, def_.name, shownKey); },
        [&](const DbError& e) {
            releaseLock();
            if (e.code() == ErrorCode::RecordDeleted)
                resync();
        });
    releaseLock(true);
    const bool wasCurrent = windowCurrent();
    ++*versionCounter_;
    ++ownSaves_;
    countCache_.reset();
    numberCache_.reset();
    if (!wasCurrent || pos_ < 0 || win_[size_t(pos_)].rid != row.rid || !dropFromWindow())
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
    if (resyncing_ || pos_ < 0 || filtersByCallback()) {
        db_.pollExternalChanges(0);
        resync();
        return;
    }
    // The change check and the re-read of the record share one read lock of the store.
    std::optional<RowData> row;
    bool unchanged = false;
    {
        const ReadScope read(db_);
        db_.pollExternalChanges(0);
        // Nobody saved since the window was read: it is what a re-read would bring. A view
        // whose condition reads another table may have changed with that table.
        unchanged = windowCurrent() && !(filtered_ && recordCondition_);
        if (!unchanged)
            row = readRid(win_[size_t(pos_)].rid, true);
    }
    if (unchanged)
        notifyScroll();
    else
        resync(&row);
}

void Table::refreshRecord() {
    requireOpen();
    if (pos_ < 0 || state_ != State::Browse)
        return;
    std::optional<RowData> row;
    {
        const ReadScope read(db_);
        db_.pollExternalChanges(0);
        row = readRid(win_[size_t(pos_)].rid, false);
    }
    if (row) {
        win_[size_t(pos_)] = std::move(*row);
        calcValid_ = false;
        notifyData(nullptr);
    } else {
        resync();
    }
}

SavedRecords::SavedRecords(Table& t)
    : table_(t), outer_(std::exchange(t.savedRecords_, this)), start_(version()) {}

SavedRecords::~SavedRecords() {
    // Their storage serves the cursor's next reads, as its window's rows would have.
    table_.savedRecords_ = nullptr;
    table_.retire(rows_);
    table_.savedRecords_ = outer_;
}

void SavedRecords::saved(qint64 rid, const RowData* written) {
    // A record saved again while its row of the save before is still awaited: that one cannot
    // be told apart from this one any more.
    const auto again = std::find_if(awaited_.begin(), awaited_.end(),
                                    [&](const auto& a) { return a.first == rid; });
    if (again != awaited_.end()) {
        lost_ = true;
        awaited_.erase(again);
    }
    if (written) {
        rows_.push_back(*written);
        return;
    }
    awaited_.emplace_back(rid, rows_.size());
    rows_.emplace_back();
}

void SavedRecords::leaving(RowData& row) {
    for (auto a = awaited_.begin(); a != awaited_.end(); ++a) {
        if (a->first == row.rid) {
            rows_[a->second] = std::move(row);
            row.values.clear();
            awaited_.erase(a);
            return;
        }
    }
}

void SavedRecords::takeFromWindow() const {
    for (const auto& [rid, at] : awaited_) {
        const auto in = std::find_if(table_.win_.begin(), table_.win_.end(),
                                     [rid = rid](const RowData& r) { return r.rid == rid; });
        if (in != table_.win_.end() && !in->values.empty())
            rows_[at] = *in;
        else
            lost_ = true;
    }
    awaited_.clear();
}

const std::vector<RowData>& SavedRecords::rows() const {
    takeFromWindow();
    return rows_;
}

quint64 SavedRecords::version() const {
    return (table_.versionCounter_ ? *table_.versionCounter_ : 0) + table_.db_.epoch();
}

bool SavedRecords::complete() const {
    takeFromWindow();
    return !lost_ && table_.isOpen() && version() == start_ + rows_.size();
}

ShownRecord::ShownRecord(Table& t, const RowData& row) : table_(t), outer_(t.candidate_) {
    if (row.part != 0 || row.values.size() != t.def_.fields.size())
        throw DbError(ErrorCode::InvalidValue,
                      QStringLiteral("%1: Datensatz anderer Felder").arg(t.name_), t.name_);
    t.candidate_ = &row;
    t.calcValid_ = false;
}

ShownRecord::~ShownRecord() {
    table_.candidate_ = outer_;
    table_.calcValid_ = false;
}

}  // namespace vx::db
