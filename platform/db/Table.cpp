// The table object: opening, fields and their values, notifications.
#include "platform/db/Table.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Filter.h"
#include "platform/db/LockService.h"
#include "platform/db/TableSupport.h"
#include "platform/db/ValueCodec.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <atomic>
#include <new>

namespace vx::db {

using namespace tablesupport;

Table::Table(Database& db, const QString& objectName) : db_(db), objectName_(objectName) {
    newLayout();
}

void Table::newLayout() {
    static std::atomic<quint64> next{0};
    layoutStamp_ = ++next;
}

Table::~Table() {
    try {
        close();
    } catch (...) {
        // A failing release must not escape a destructor; the registry clears dead sessions.
    }
    setMasterSource(nullptr);
    forEachSource([](DataSource* s) { s->setDataSet(nullptr); });
}

// --- what and open/close ------------------------------------------------------------------

void Table::setFolder(const QString& folder) {
    if (isOpen())
        throw DbError(ErrorCode::TableInUse, QStringLiteral("Tabelle ist geöffnet"), name_);
    folder_ = folder;
}

void Table::setTableName(const QString& name) {
    if (isOpen())
        throw DbError(ErrorCode::TableInUse, QStringLiteral("Tabelle ist geöffnet"), name_);
    QString n = name;
    n.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const int slash = n.lastIndexOf(QLatin1Char('/'));
    if (slash >= 0)
        folder_ = n.left(slash);
    name_ = Database::tableName(name);
}

void Table::setExclusive(bool on) {
    if (isOpen())
        throw DbError(ErrorCode::TableInUse, QStringLiteral("Tabelle ist geöffnet"), name_);
    exclusive_ = on;
}

void Table::requireOpen() const {
    if (!isOpen())
        throw DbError(ErrorCode::TableNotFound,
                      QStringLiteral("Tabelle '%1' ist nicht geöffnet").arg(name_), name_);
}

void Table::open() {
    if (isOpen())
        return;
    if (beforeOpen)
        beforeOpen(*this);
    const QString folder = folder_.isEmpty() ? db_.mainFolder() : folder_;
    const QString store = db_.storeOf(folder, false);
    std::optional<TableDef> def;
    // Writes follow the layout: one another process changed a moment ago is read afresh. The
    // look, the layout and the first record take the store's read lock once.
    std::optional<ReadScope> read;
    if (!store.isEmpty()) {
        read.emplace(db_);
        db_.pollStore(store);
        def = db_.layoutOf(store, name_);
    }
    if (!def)
        throw DbError(ErrorCode::TableNotFound,
                      QStringLiteral("Tabelle '%1' nicht gefunden!").arg(name_), name_);
    const bool sameLayout = !dataFields_.empty() && sameLayoutAs(*def, def_);
    // As the catalogue spells it: a refusal names the table so.
    if (LockService* locks = db_.lockService())
        locks->openTable(db_.folderOfStore(store), def->name, exclusive_);
    openedExclusive_ = exclusive_;
    store_ = store;
    // A store with open tables stays attached under its alias: the names hold while open.
    lockFolder_ = db_.folderOfStore(store);
    lockTable_ = def->name;
    fileId_ = 0;
    fileId_ = fileId();
    def_ = std::move(*def);
    writeSql_.clear();
    lastWrite_[0] = lastWrite_[1] = {};
    lastKeyCheck_ = {};
    pkField_.assign(def_.fields.size(), false);
    pkFields_.clear();
    for (const QString& k : def_.primaryKey) {
        const int fi = def_.fieldIndex(k);
        pkField_[size_t(fi)] = true;
        pkFields_.push_back(fi);
    }
    ridColumn_ = Backend::ridColumn(def_);
    ridField_ = def_.fieldIndex(ridColumn_);
    keyChecks_.clear();
    for (int fi : pkFields_) {
        if (fi != ridField_)
            keyChecks_.push_back(fi);
    }
    removeSql_ = {};  // made by the first delete
    columns_.clear();
    columns_.reserve(qsizetype(def_.fields.size()));
    for (const FieldDef& f : def_.fields)
        columns_ << f.name;
    // No row read before is kept: the sets of fields they were read with go, too.
    parts_.clear();
    partKinds_.clear();
    partSteps_.clear();
    part_ = 0;
    standInPart_ = 0;
    standIn_ = RowData();
    widened_.clear();
    editFields_.clear();
    editPart_ = 0;
    clearLookupPlans();
    joinsKnown_ = false;
    versionCounter_ = db_.versionCounter(store_, name_);
    if (!sameLayout)
        buildFields();
    // Anything that fails from here leaves the table closed and its use released.
    try {
        resolveIndex(indexName_, indexFieldNames_);
        compileFilter(filterText_);
        state_ = State::Browse;
        db_.cursorOpened(store_);
        appliedMaster_.reset();
        if (master_) {
            read.reset();  // the master's fields may move it, and tell its listeners
            appliedMaster_ = masterValues();
        }
        rebuildView();
        walkedFirst_ = false;
        // One record: what comes next (another index, a search, a range) often moves away.
        markSeen();
        db_.takeSpareRows(spare_);
        readFirst(1, &read);
        // A walk on from it is a grid filling its page or a report: one read brings the first
        // page and the next, instead of a page and then a window twice its size.
        refill_ = 2 * kFirstWindow;
    } catch (...) {
        if (state_ == State::Browse) {
            state_ = State::Inactive;
            db_.cursorClosed(store_);
        }
        holdConditionStore({});
        win_.clear();
        pos_ = -1;
        eof_ = bof_ = true;
        if (LockService* locks = db_.lockService())
            locks->closeTable(db_.folderOfStore(store_), lockTable_, openedExclusive_);
        throw;
    }
    if (afterOpen)
        afterOpen(*this);
    notifyState();
}

void Table::close() {
    if (!isOpen())
        return;
    if (state_ == State::Edit || state_ == State::Insert)
        cancel();
    if (beforeClose)
        beforeClose(*this);
    releaseEditLocks();
    if (LockService* locks = db_.lockService())
        locks->closeTable(db_.folderOfStore(store_), lockTable_, openedExclusive_);
    if (walkedFirst_ && texts_)
        texts_->firstWalk = reach_;
    state_ = State::Inactive;
    db_.cursorClosed(store_);
    holdConditionStore({});
    retire(win_);
    db_.keepSpareRows(spare_);
    pos_ = -1;
    eof_ = bof_ = true;
    calcValid_ = false;
    if (afterClose)
        afterClose(*this);
    notifyState();
    notifyData(nullptr);
}

void Table::buildFields() {
    dataFields_.clear();
    fieldBlock_.reset();
    dataFields_.reserve(def_.fields.size());
    if (!def_.fields.empty())
        fieldBlock_.reset(::operator new(sizeof(Field) * def_.fields.size()));
    auto* block = static_cast<Field*>(fieldBlock_.get());
    required_.clear();
    for (size_t i = 0; i < def_.fields.size(); ++i) {
        const FieldDef& f = def_.fields[i];
        dataFields_.emplace_back(new (block + i)
                                     Field(this, f.name, f.type, f.size, FieldKind::Data, int(i)));
        dataFields_.back()->setRequired(f.required);
    }
    fieldList_.clear();
    // Named on the first search: a cursor opened to read a page may never ask for a name.
    fieldsByName_.clear();
    nameHits_.reset();
    textHits_.reset();
    newLayout();
    namesKnown_ = false;
    clearLookupPlans();
    fieldList_.reserve(dataFields_.size() + calcFields_.size());
    for (auto& f : dataFields_)
        fieldList_.push_back(f.get());
    for (auto& f : calcFields_)
        fieldList_.push_back(f.get());
}

void Table::knowNames() const {
    fieldsByName_.reserve(qsizetype(fieldList_.size()));
    for (Field* f : fieldList_)
        fieldsByName_.insert(f->fieldName(), f);
    namesKnown_ = true;
}

Field& Table::addCalculatedField(const QString& name, FieldType type, int size) {
    if (findField(name))
        throw DbError(ErrorCode::InvalidValue,
                      QStringLiteral("Feld '%1' existiert bereits").arg(name), name_);
    calcFields_.emplace_back(
        new Field(this, name, type, size, FieldKind::Calculated, int(calcFields_.size())));
    fieldList_.push_back(calcFields_.back().get());
    if (namesKnown_)
        fieldsByName_.insert(name, calcFields_.back().get());
    nameHits_.reset();
    textHits_.reset();
    newLayout();
    clearLookupPlans();
    joinsKnown_ = false;
    calc_.resize(calcFields_.size());
    calcValid_ = false;
    return *calcFields_.back();
}

Field& Table::addLookupField(const QString& name, FieldType type, int size, const LookupDef& def) {
    Field& f = addCalculatedField(name, type, size);
    f.kind_ = FieldKind::Lookup;
    f.lookup = def;
    if (isOpen())
        updateProjection();  // its key fields are read with the records
    return f;
}

Field* Table::findField(const QString& name) const {
    if (!nameHits_)
        nameHits_ = std::make_unique<NameHits>();
    // The address's high product bits pick the set: texts lie on a few alignments.
    const auto at = quint64(quintptr(name.constData()));
    const size_t setNo = size_t((at * 0x9E3779B97F4A7C15ull) >> 58);
    static_assert(kNameSets == 64);
    const NameHit* set = &nameHits_->hits[setNo * kNameWays];
    for (size_t i = 0; i < kNameWays; ++i) {
        const NameHit& h = set[i];
        if (h.field && h.name.constData() == name.constData() && h.name.size() == name.size())
            return h.field;
    }
    if (!namesKnown_)
        knowNames();
    if (Field* f = fieldsByName_.value(name)) {
        keepNameHit(setNo, name, f);
        return f;
    }
    for (Field* f : fieldList_) {
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0) {
            keepNameHit(setNo, name, f);
            return f;
        }
    }
    return nullptr;
}

void Table::keepNameHit(size_t set, const QString& name, Field* f) const {
    quint8& next = nameHits_->next[set];
    NameHit& h = nameHits_->hits[set * kNameWays + next];
    h.name = name;
    h.field = f;
    next = quint8((next + 1) % kNameWays);
}

Field* Table::findField(const char* name) const {
    if (!textHits_)
        textHits_ = std::make_unique<TextHits>();
    const size_t setNo = size_t((quint64(quintptr(name)) * 0x9E3779B97F4A7C15ull) >> 58);
    TextHit* set = &textHits_->hits[setNo * kNameWays];
    for (size_t i = 0; i < kNameWays; ++i) {
        const TextHit& h = set[i];
        if (h.at == name && qstrcmp(h.text.constData(), name) == 0)
            return h.field;
    }
    Field* f = findField(QString::fromUtf8(name));
    if (f) {
        // Names from passing buffers replace the oldest of their set and never pile up.
        quint8& next = textHits_->next[setNo];
        set[next] = {name, f, QByteArray(name)};
        next = quint8((next + 1) % kNameWays);
    }
    return f;
}

Field& Table::fieldByName(const char* name) {
    if (Field* f = findField(name))
        return *f;
    return fieldByName(QString::fromUtf8(name));
}

Field& Table::fieldByName(const QString& name) {
    if (Field* f = findField(name))
        return *f;
    throw DbError(ErrorCode::FieldNotFound,
                  QStringLiteral("%1: Feld '%2' nicht gefunden").arg(name_, name), name_);
}

quint64 Table::fileId() const {
    // Asked for with every bookmark: made once per open.
    if (isOpen() && fileId_ != 0)
        return fileId_;
    return qHash(db_.folderOfStore(store_) + QLatin1Char('|') + name_.toLower(), 1u) | 1u;
}

// --- field values -------------------------------------------------------------------------

const RowData* Table::activeRow() const {
    if (candidate_)
        return candidate_;
    if (state_ == State::Edit || state_ == State::Insert)
        return &buf_;
    if (pos_ >= 0)
        return &win_[size_t(pos_)];
    return nullptr;
}

namespace {

// The memo's key of lookup key values.
QString memoKeyOf(const QVariantList& keys) {
    QString key;
    for (const QVariant& v : keys) {
        key += v.isNull() ? QStringLiteral("\x1e") : v.toString();
        key += QChar(0x1f);
    }
    return key;
}

constexpr int kLookupBatch = 64;

}  // namespace

void Table::prefetchLookups(const Field& f, LookupMemo& memo) const {
    Table& other = *f.lookup.dataSet;
    if (memo.keyNames.size() != 1 || state_ != State::Browse || candidate_ || win_.size() < 2 ||
        !other.view_.isTrue() || other.filtersByCallback() || other.pkFields_.size() != 1)
        return;
    const Field* own = findField(memo.keyNames.front());
    const Field* result = other.findField(f.lookup.resultField);
    const Field& otherKey = *other.dataFields_[size_t(other.pkFields_.front())];
    if (!own || own->isCalculated() || !result || result->isCalculated() ||
        f.lookup.lookupKeyFields.trimmed().compare(otherKey.fieldName(), Qt::CaseInsensitive) != 0)
        return;
    QVariantList wanted;
    QStringList wantedKeys;
    try {
        for (const RowData& r : win_) {
            if (!hasValue(r, own->fieldNo()))
                return;  // the single look-up reads the key with its record
            const QVariant v =
                codec::fromStorage(own->dataType(), r.values[size_t(own->fieldNo())]);
            const QString key = memoKeyOf({v});
            if (v.isNull() || memo.values.contains(key) || wantedKeys.contains(key))
                continue;
            wanted << codec::toStorage(otherKey.dataType(), v, otherKey.fieldName());
            wantedKeys << key;
        }
    } catch (const DbError&) {
        return;  // a key the lookup table's field cannot hold: the single lookup tells
    }
    if (wanted.size() < 2)
        return;
    for (qsizetype at = 0; at < wanted.size(); at += kLookupBatch) {
        QVariantList params = wanted.mid(at, kLookupBatch);
        const qsizetype used = params.size();
        // Padded to the next of a few lengths, each with its statement kept by the lookup
        // table: SQLite builds a table of an IN list's values on every run, and a window of a
        // few records should not pay for the longest list.
        int length = kLookupBatch / 8;
        while (length < used)
            length *= 2;
        while (params.size() < length)
            params << QVariant();  // matches nothing
        ReadStatement& st = other.statementTexts("I" + QByteArray::number(length) + '|' +
                                                     otherKey.fieldName().toUtf8() + '|' +
                                                     result->fieldName().toUtf8(),
                                                 1)[0];
        SelectSpec sp;
        sp.table = other.def_.name;
        sp.columns = {otherKey.fieldName(), result->fieldName()};
        if (st.sql.isEmpty()) {
            sp.store = other.store_;
            sp.ridColumn = other.ridColumn_;
            QStringList marks(length, QStringLiteral("?"));
            sp.where = QueryExpr::sqlFragment(Backend::quote(otherKey.fieldName()) +
                                                  QStringLiteral(" IN (") +
                                                  marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                                              params);
        } else {
            sp.params = params;
        }
        sp.kept = &st;
        QHash<QString, QVariant> found;
        for (const RowData& r : other.db_.backend().select(sp))
            found.insert(memoKeyOf({codec::fromStorage(otherKey.dataType(), r.values[0])}),
                         codec::fromStorage(result->dataType(), r.values[1]));
        for (qsizetype i = at; i < at + used; ++i) {
            const QVariant v = found.value(wantedKeys[i]);
            memo.values.insert(wantedKeys[i], v.isNull()
                                                  ? QVariant()
                                                  : codec::typed(f.dataType(), v, f.fieldName()));
        }
    }
}

quint64 Table::lookupStamp() const {
    return ((versionCounter_ ? *versionCounter_ : 0) + db_.epoch()) * 1000003u + viewGeneration_;
}

void Table::prefetchShownLookups() {
    for (auto it = lookupMemo_.begin(); it != lookupMemo_.end(); ++it) {
        const Table* other = it.key()->lookup.dataSet;
        LookupMemo& memo = it.value();
        if (!other || !other->isOpen() || memo.keyNames.isEmpty())
            continue;
        // Read with the window already.
        if (!win_.empty() && size_t(it.key()->fieldNo()) < joinSlot_.size() &&
            joinSlot_[size_t(it.key()->fieldNo())] >= 0 && win_.front().joined == joinStamp())
            continue;
        if (memo.stamp != other->lookupStamp() || memo.values.size() > 4096) {
            memo.values.clear();
            memo.stamp = other->lookupStamp();
        }
        try {
            prefetchLookups(*it.key(), memo);
        } catch (const DbError&) {
            // The move stands; the field reports the failure when it is shown.
        }
    }
}

void Table::ensureCalc() const {
    if (calcValid_ || calculating_)
        return;
    calc_.assign(calcFields_.size(), QVariant());
    if (!activeRow() || calcFields_.empty()) {
        calcValid_ = true;
        return;
    }
    auto* self = const_cast<Table*>(this);
    calculating_ = true;
    try {
        if (!calcFields_.empty())
            self->updateJoins();
        for (const auto& f : calcFields_) {
            if (f->kind() != FieldKind::Lookup || !f->lookup.dataSet ||
                !f->lookup.dataSet->isOpen())
                continue;
            if (std::optional<QVariant> joined = joinedValue(*f)) {
                calc_[size_t(f->fieldNo())] = std::move(*joined);
                continue;
            }
            LookupMemo& memo = lookupMemo_[f.get()];
            if (memo.keyText != f->lookup.keyFields) {
                memo.keyText = f->lookup.keyFields;
                memo.keyNames = splitFields(memo.keyText);
            }
            QVariantList keys;
            for (const QString& k : std::as_const(memo.keyNames))
                keys << self->fieldByName(k).value();
            const QString memoKey = memoKeyOf(keys);
            // Results are kept until the lookup table saves or changes its view.
            Table& other = *f->lookup.dataSet;
            const quint64 stamp = other.lookupStamp();
            if (memo.stamp != stamp || memo.values.size() > 4096) {
                memo.values.clear();
                memo.stamp = stamp;
            }
            auto hit = memo.values.constFind(memoKey);
            if (hit == memo.values.constEnd()) {
                prefetchLookups(*f, memo);
                hit = memo.values.constFind(memoKey);
            }
            if (hit == memo.values.constEnd()) {
                const QVariantList r =
                    other.lookup(f->lookup.lookupKeyFields, keys, f->lookup.resultField);
                hit = memo.values.insert(
                    memoKey, r.isEmpty() ? QVariant()
                                         : codec::typed(f->dataType(), r.first(), f->fieldName()));
            }
            calc_[size_t(f->fieldNo())] = *hit;
        }
        if (onCalcFields)
            onCalcFields(*self);
    } catch (...) {
        calculating_ = false;
        throw;
    }
    calculating_ = false;
    calcValid_ = true;
}

QVariant Table::fieldValue(const Field& f) const {
    // Browsing reads straight from the window; every field shown passes here.
    if (state_ == State::Browse && !candidate_) {
        // Saves of this process show at once; other processes' on the next move or refresh.
        if (!windowCurrent())
            const_cast<Table*>(this)->resync();
        if (!f.isCalculated()) {
            if (pos_ < 0)
                return QVariant();
            // The window's rows are the cursor's own, also when it is read-only to callers.
            auto& row = const_cast<RowData&>(win_[size_t(pos_)]);
            if (!hasValue(row, f.fieldNo()))
                completeRow(row, f.fieldNo());
            return codec::fromStorage(f.dataType(), row.values[size_t(f.fieldNo())]);
        }
    }
    if (!isOpen())
        return {};
    if (f.isCalculated()) {
        ensureCalc();
        return calc_.size() > size_t(f.fieldNo()) ? calc_[size_t(f.fieldNo())] : QVariant();
    }
    const RowData* row = activeRow();
    if (row && !hasValue(*row, f.fieldNo()))
        completeRow(const_cast<RowData&>(*row), f.fieldNo());
    return row ? codec::fromStorage(f.dataType(), row->values[size_t(f.fieldNo())]) : QVariant();
}

void Table::setNeededFields(const QString& fields) {
    if (fields == neededFields_ && widened_.empty())
        return;
    neededFields_ = fields;
    widened_.clear();
    if (isOpen())
        updateProjection();
}

bool Table::projectedRead() const {
    // A record filter's callback may look at any field of the records it tests.
    return !readPlaces_.empty() && !wholeRows_ && !filtersByCallback();
}

void Table::updateProjection() {
    std::vector<bool> read;
    if (!neededFields_.isEmpty()) {
        read.assign(def_.fields.size(), false);
        const auto need = [&](const QString& name) {
            const int fi = def_.fieldIndex(name);
            if (fi >= 0)
                read[size_t(fi)] = true;
        };
        for (const QString& name : splitFields(neededFields_))
            need(name);
        for (int fi : widened_)
            read[size_t(fi)] = true;
        for (int fi : pkFields_)
            read[size_t(fi)] = true;
        for (int fi : orderField_) {
            if (fi >= 0)
                read[size_t(fi)] = true;
        }
        for (const auto& f : calcFields_) {
            if (f->kind() == FieldKind::Lookup) {
                for (const QString& name : splitFields(f->lookup.keyFields))
                    need(name);
            }
        }
        if (std::all_of(read.begin(), read.end(), [](bool b) { return b; }))
            read.clear();
    }
    part_ = 0;
    if (!read.empty()) {
        part_ = partOf(read, false, false);
        if (part_ == 0)
            read.clear();  // ever other sets: read whole records until the table is opened anew
    }
    readColumns_.clear();
    readPlaces_.clear();
    ridFromRowId_ = false;
    QString shape;
    for (size_t fi = 0; fi < read.size(); ++fi) {
        if (!read[fi])
            continue;
        if (int(fi) == ridField_) {
            // The row id's own column: every read fetches it as the row id already.
            ridFromRowId_ = true;
            shape += QString::number(fi) + QLatin1Char(',');
            continue;
        }
        readColumns_ << columns_[qsizetype(fi)];
        readPlaces_.push_back(int(fi));
        shape += QString::number(fi) + QLatin1Char(',');
    }
    if (shape != projectionShape_) {
        projectionShape_ = shape;
        texts_.reset();  // their columns change
    }
    updateHeldFields();
}

void Table::updateHeldFields() {
    heldFields_.clear();
    viewColumns_.clear();
    viewPlaces_.clear();
    QString shape;
    std::vector<bool> held(def_.fields.size(), false);
    const size_t n = std::min(heldLead_.size(), orderField_.size());
    for (size_t i = 0; i < n && !readPlaces_.empty(); ++i) {
        const int fi = orderField_[i];
        if (fi < 0 || fi == ridField_ || order_[i].column.caseless)
            continue;
        // What a read of the column would give: the same kind of value, the same text.
        const QVariant& v = heldLead_[i];
        const char* column = codec::columnType(def_.fields[size_t(fi)].type);
        bool exact = blank(v);
        if (!exact && qstrcmp(column, "INTEGER") == 0)
            exact = v.typeId() == QMetaType::LongLong;
        else if (!exact && qstrcmp(column, "TEXT") == 0)
            exact = v.typeId() == QMetaType::QString &&
                    QStringView(*static_cast<const QString*>(v.constData())).isValidUtf16();
        if (!exact)
            continue;
        held[size_t(fi)] = true;
        heldFields_.emplace_back(fi, i);
        shape += QString::number(fi) + QLatin1Char(',');
    }
    if (!heldFields_.empty()) {
        for (size_t c = 0; c < readPlaces_.size(); ++c) {
            if (!held[size_t(readPlaces_[c])]) {
                viewColumns_ << readColumns_[qsizetype(c)];
                viewPlaces_.push_back(readPlaces_[c]);
            }
        }
    }
    if (shape != heldShape_) {
        heldShape_ = shape;
        texts_.reset();  // their columns change
    }
}

quint32 Table::partOf(const std::vector<bool>& set, bool edit, bool filled) const {
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (partKinds_[i].edit == edit && partKinds_[i].filled == filled && parts_[i] == set)
            return quint32(i + 1);
    }
    // Edits' sets grow by a field at a time while the first records teach them.
    if (parts_.size() >= 256)
        return 0;
    parts_.push_back(set);
    partKinds_.push_back({edit, filled});
    return quint32(parts_.size());
}

std::vector<bool> Table::ownEditFields() const {
    std::vector<bool> own(def_.fields.size(), false);
    // Keys, order, required fields and lookup keys: edit, save and the window read them from
    // the record itself.
    for (int fi : pkFields_)
        own[size_t(fi)] = true;
    for (int fi : orderField_) {
        if (fi >= 0)
            own[size_t(fi)] = true;
    }
    if (ridField_ >= 0)
        own[size_t(ridField_)] = true;
    for (size_t i = 0; i < dataFields_.size(); ++i) {
        if (dataFields_[i]->required())
            own[i] = true;
    }
    for (const auto& f : calcFields_) {
        if (f->kind() == FieldKind::Lookup) {
            for (const QString& name : splitFields(f->lookup.keyFields)) {
                const int fi = def_.fieldIndex(name);
                if (fi >= 0)
                    own[size_t(fi)] = true;
            }
        }
    }
    return own;
}

void Table::completeRow(RowData& r, int asked) const {
    auto* self = const_cast<Table*>(this);
    const std::vector<bool> had = parts_[r.part - 1];
    const PartKind kind = partKinds_[r.part - 1];
    if (kind.edit) {
        // Read for an edit: later groups read the field, too.
        if (editFields_.size() == had.size())
            editFields_[size_t(asked)] = true;
        if (kind.filled) {
            // The first records of a walk ask for the same fields in turn: each step is known.
            quint32& next = partSteps_[(quint64(r.part) << 32) | quint32(asked)];
            if (next == 0) {
                std::vector<bool> asks = had;
                asks[size_t(asked)] = true;
                next = partOf(asks, true, true);
            }
            r.part = next;
            return;
        }
    }
    if (!kind.edit) {
        self->widened_.push_back(asked);
        self->updateProjection();
    }
    std::optional<RowData> whole;
    {
        const QScopedValueRollback<bool> all(self->wholeRows_, true);
        whole = self->readRid(r.rid, false);
    }
    // A record gone meanwhile shows blanks, as a field of no record does.
    for (size_t fi = 0; fi < had.size(); ++fi) {
        if (!had[fi])
            r.values[fi] = whole ? whole->values[fi] : QVariant();
    }
    r.part = 0;
    if (kind.edit) {
        // Every value is there now: the next fields asked for are only noted.
        std::vector<bool> asks = had;
        asks[size_t(asked)] = true;
        r.part = partOf(asks, true, true);
    }
}

QVariant Table::fieldOldValue(const Field& f) const {
    if (!isOpen() || f.isCalculated())
        return {};
    if (state_ == State::Edit) {
        if (!hasValue(buf_, f.fieldNo()))
            completeRow(const_cast<RowData&>(buf_), f.fieldNo());
        return codec::fromStorage(f.dataType(), valueBeforeEdit(f.fieldNo()));
    }
    if (state_ == State::Insert)
        return codec::fromStorage(f.dataType(), QVariant());
    return fieldValue(f);
}

void Table::setFieldValue(Field& f, const QVariant& value) {
    if (f.isCalculated()) {
        if (!calculating_)
            throw DbError(ErrorCode::NotEditing,
                          QStringLiteral("Feld '%1' wird berechnet").arg(f.fieldName()), name_);
        QVariant typed = codec::typed(f.dataType(), value, f.fieldName());
        if (f.dataType() == FieldType::String && typed.typeId() == QMetaType::QString)
            typed = codec::cutToSize(typed.toString(), f.size());
        calc_[size_t(f.fieldNo())] = typed;
        return;
    }
    if (state_ != State::Edit && state_ != State::Insert)
        throw DbError(ErrorCode::NotEditing,
                      QStringLiteral("Datensatz ist nicht im Bearbeitungsmodus"), name_);
    if (f.readOnly())
        throw DbError(ErrorCode::InvalidValue,
                      QStringLiteral("Feld '%1' kann nicht geändert werden").arg(f.fieldName()),
                      name_);
    QVariant stored = codec::toStorage(f.dataType(), value, f.fieldName());
    if (f.dataType() == FieldType::String && f.size() > 0 &&
        codec::kindOf(stored) == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(stored.constData());
        if (text.size() > f.size())
            stored = codec::cutToSize(text, f.size());
    }
    if (f.onValidate)
        f.onValidate(f, codec::fromStorage(f.dataType(), stored));
    // The value it replaces is kept as read.
    if (!hasValue(buf_, f.fieldNo()))
        completeRow(buf_, f.fieldNo());
    QVariant& slot = buf_.values[size_t(f.fieldNo())];
    buf_.joined = 0;  // its lookups follow the values being typed
    if (state_ == State::Edit &&
        std::none_of(before_.begin(), before_.end(),
                     [&](const std::pair<int, QVariant>& b) { return b.first == f.fieldNo(); }))
        before_.emplace_back(f.fieldNo(), std::move(slot));
    // The value replaced leaves with `stored`.
    slot.swap(stored);
    modified_ = true;
    calcValid_ = false;
    if (f.onChange)
        f.onChange(f);
    notifyData(&f);
    notifyLinks(&f);
}

// --- notifications ------------------------------------------------------------------------

void Table::attachSource(DataSource* s) {
    if (std::find(sources_.begin(), sources_.end(), s) == sources_.end())
        sources_.push_back(s);
}

void Table::detachSource(DataSource* s) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), s), sources_.end());
}

void Table::notifyData(Field* f) {
    if (disabled_ > 0) {
        pendingData_ = true;
        return;
    }
    forEachSource([f](DataSource* s) { s->sendDataChanged(f); });
}

void Table::notifyState() {
    if (disabled_ > 0) {
        pendingState_ = true;
        return;
    }
    forEachSource([](DataSource* s) { s->sendStateChanged(); });
}

void Table::notifyLinks(const Field* changed) {
    const bool all = !changed || linksBehind_;
    // Most tables are no detail's master: a field assigned tells no one.
    if (!all && std::none_of(sources_.begin(), sources_.end(),
                             [](const DataSource* s) { return s->hasDetails(); }))
        return;
    tellLinks(all ? nullptr : changed, all);
}

void Table::tellLinks(const Field* changed, bool all) {
    // Cleared first: a detail's handler may destroy this table on the way.
    linksBehind_ = false;
    try {
        forEachSource([changed](DataSource* s) { s->followMaster(changed); });
    } catch (...) {
        linksBehind_ = all;
        throw;
    }
}

void Table::notifyScroll() {
    calcValid_ = false;
    if (scrollHeld_) {
        scrollPending_ = true;
        return;
    }
    if (afterScroll)
        afterScroll(*this);
    notifyData(nullptr);
    notifyLinks();
}

void Table::disableControls() {
    ++disabled_;
}

void Table::enableControls() {
    if (disabled_ == 0 || --disabled_ > 0)
        return;
    if (pendingState_) {
        pendingState_ = false;
        notifyState();
    }
    if (pendingData_) {
        pendingData_ = false;
        notifyData(nullptr);
    }
}

}  // namespace vx::db
