#include "platform/db/Table.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Filter.h"
#include "platform/db/LockService.h"
#include "platform/db/ValueCodec.h"

#include <QHash>
#include <algorithm>

namespace vx::db {

namespace {

constexpr int kWindow = 64;
// After the cursor was put somewhere the window starts small and doubles with each refill in a
// row: a form shows a few records, a walk soon reads full windows.
constexpr int kFirstWindow = 16;

bool sameLayoutAs(const TableDef& a, const TableDef& b) {
    if (a.name != b.name || a.primaryKey != b.primaryKey || a.fields.size() != b.fields.size() ||
        a.indexes.size() != b.indexes.size())
        return false;
    for (size_t i = 0; i < a.fields.size(); ++i) {
        const FieldDef &x = a.fields[i], &y = b.fields[i];
        if (x.name != y.name || x.type != y.type || x.size != y.size || x.required != y.required)
            return false;
    }
    for (size_t i = 0; i < a.indexes.size(); ++i) {
        const IndexDef &x = a.indexes[i], &y = b.indexes[i];
        if (x.name != y.name || x.fields != y.fields || x.descending != y.descending ||
            x.unique != y.unique || x.caseInsensitive != y.caseInsensitive)
            return false;
    }
    return true;
}

// A shape tag: a letter and which values are blank.
QByteArray blankMask(const char* what, const QVariantList& values) {
    QByteArray out(what);
    out += QByteArray::number(values.size());
    for (const QVariant& v : values)
        out += !v.isValid() || v.isNull() ||
                       (v.typeId() == QMetaType::QString && v.toString().isEmpty())
                   ? '0'
                   : '1';
    return out;
}

QStringList splitFields(const QString& list) {
    QStringList out;
    for (const QString& f : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << f.trimmed();
    return out;
}

bool blank(const QVariant& v) {
    return !v.isValid() || v.isNull();
}

bool sameStored(const QVariant& a, const QVariant& b) {
    if (blank(a) || blank(b))
        return blank(a) == blank(b);
    return a == b;
}

}  // namespace

Table::Table(Database& db, const QString& objectName) : db_(db), objectName_(objectName) {}

Table::~Table() {
    try {
        close();
    } catch (...) {
        // A failing release must not escape a destructor; the registry clears dead sessions.
    }
    setMasterSource(nullptr);
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->setDataSet(nullptr);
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
    if (!store.isEmpty()) {
        db_.pollExternalChanges();
        def = db_.layoutOf(store, name_);
    }
    if (!def)
        throw DbError(ErrorCode::TableNotFound,
                      QStringLiteral("Tabelle '%1' nicht gefunden!").arg(name_), name_);
    const bool sameLayout = !dataFields_.empty() && sameLayoutAs(*def, def_);
    if (LockService* locks = db_.lockService())
        locks->openTable(db_.folderOfStore(store), name_.toLower(), exclusive_);
    openedExclusive_ = exclusive_;
    store_ = store;
    def_ = *def;
    writeSql_.clear();
    removeSql_ = db_.backend().removeSql(store_, def_.name, SqliteBackend::ridColumn(def_));
    pkField_.assign(def_.fields.size(), false);
    pkFields_.clear();
    for (const QString& k : def_.primaryKey) {
        pkField_[size_t(def_.fieldIndex(k))] = true;
        pkFields_.push_back(def_.fieldIndex(k));
    }
    ridColumn_ = SqliteBackend::ridColumn(def_);
    columns_.clear();
    for (const FieldDef& f : def_.fields)
        columns_ << f.name;
    versionCounter_ = db_.versionCounter(store_, name_);
    if (!sameLayout)
        buildFields();
    // Anything that fails from here leaves the table closed and its use released.
    try {
        resolveIndex(indexName_, indexFieldNames_);
        filterExpr_ = QueryExpr::alwaysTrue();
        if (!filterText_.isEmpty()) {
            const Filter::Sql sql = Filter(filterText_, filterFieldsOf(def_)).sql();
            filterExpr_ = QueryExpr::sqlFragment(sql.where, sql.params);
        }
        state_ = State::Browse;
        db_.cursorOpened(store_);
        appliedMaster_.reset();
        if (master_)
            appliedMaster_ = masterValues();
        rebuildView();
        first();
    } catch (...) {
        if (state_ == State::Browse) {
            state_ = State::Inactive;
            db_.cursorClosed(store_);
        }
        win_.clear();
        pos_ = -1;
        eof_ = bof_ = true;
        if (LockService* locks = db_.lockService())
            locks->closeTable(db_.folderOfStore(store_), name_.toLower(), openedExclusive_);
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
    if (LockService* locks = db_.lockService())
        locks->closeTable(db_.folderOfStore(store_), name_.toLower(), openedExclusive_);
    state_ = State::Inactive;
    db_.cursorClosed(store_);
    win_.clear();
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
    required_.clear();
    for (size_t i = 0; i < def_.fields.size(); ++i) {
        const FieldDef& f = def_.fields[i];
        dataFields_.emplace_back(new Field(this, f.name, f.type, f.size, FieldKind::Data, int(i)));
        dataFields_.back()->setRequired(f.required);
    }
    fieldList_.clear();
    fieldsByName_.clear();
    for (auto& f : dataFields_)
        fieldList_.push_back(f.get());
    for (auto& f : calcFields_)
        fieldList_.push_back(f.get());
    for (Field* f : fieldList_)
        fieldsByName_.insert(f->fieldName(), f);
}

Field& Table::addCalculatedField(const QString& name, FieldType type, int size) {
    if (findField(name))
        throw DbError(ErrorCode::InvalidValue,
                      QStringLiteral("Feld '%1' existiert bereits").arg(name), name_);
    calcFields_.emplace_back(
        new Field(this, name, type, size, FieldKind::Calculated, int(calcFields_.size())));
    fieldList_.push_back(calcFields_.back().get());
    fieldsByName_.insert(name, calcFields_.back().get());
    calc_.resize(calcFields_.size());
    calcValid_ = false;
    return *calcFields_.back();
}

Field& Table::addLookupField(const QString& name, FieldType type, int size, const LookupDef& def) {
    Field& f = addCalculatedField(name, type, size);
    f.kind_ = FieldKind::Lookup;
    f.lookup = def;
    return f;
}

Field* Table::findField(const QString& name) const {
    if (Field* f = fieldsByName_.value(name))
        return f;
    for (Field* f : fieldList_) {
        if (f->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    }
    return nullptr;
}

Field& Table::fieldByName(const QString& name) {
    if (Field* f = findField(name))
        return *f;
    throw DbError(ErrorCode::FieldNotFound,
                  QStringLiteral("%1: Feld '%2' nicht gefunden").arg(name_, name), name_);
}

quint64 Table::fileId() const {
    return qHash(db_.folderOfStore(store_) + QLatin1Char('|') + name_.toLower(), 1u) | 1u;
}

// --- index and view -----------------------------------------------------------------------

void Table::resolveIndex(const QString& name, const QString& fieldNames) {
    texts_.reset();  // their order changes with the index
    const IndexDef* ix = nullptr;
    QStringList keyFields;
    if (!fieldNames.isEmpty()) {
        const QStringList wanted = splitFields(fieldNames);
        auto leads = [&](const QStringList& fields) {
            if (wanted.size() > fields.size())
                return false;
            for (int i = 0; i < wanted.size(); ++i) {
                if (wanted[i].compare(fields[i], Qt::CaseInsensitive) != 0)
                    return false;
            }
            return true;
        };
        if (!leads(def_.primaryKey)) {
            for (const IndexDef& cand : def_.indexes) {
                if (leads(cand.fields)) {
                    ix = &cand;
                    break;
                }
            }
            if (!ix)
                throw DbError(ErrorCode::IndexNotFound,
                              QStringLiteral("Index für '%1' nicht gefunden!").arg(fieldNames),
                              name_);
        }
        keyFields = wanted;
    } else if (!name.isEmpty()) {
        ix = def_.index(name);
        if (!ix)
            throw DbError(ErrorCode::IndexNotFound,
                          QStringLiteral("Index '%1' nicht gefunden!").arg(name), name_);
        keyFields = ix->fields;
    } else {
        keyFields = def_.primaryKey;
    }
    order_.clear();
    orderField_.clear();
    auto add = [&](const QString& field, bool caseless, bool desc) {
        const int fi = def_.fieldIndex(field);
        const FieldDef& fd = def_.fields[size_t(fi)];
        if (fd.name == ridColumn_)
            return;
        order_.push_back({{fd.name, caseless && codec::isTextual(fd.type)}, desc});
        orderField_.push_back(fi);
    };
    if (ix) {
        for (const QString& f : ix->fields)
            add(f, ix->caseInsensitive, ix->descending.contains(f, Qt::CaseInsensitive));
        if (!ix->unique) {
            for (const QString& k : def_.primaryKey) {
                if (!ix->fields.contains(k, Qt::CaseInsensitive))
                    add(k, false, false);
            }
        }
        uniqueCount_ = ix->unique ? int(ix->fields.size()) : int(order_.size());
    } else {
        for (const QString& k : def_.primaryKey)
            add(k, false, false);
        uniqueCount_ = int(order_.size());
    }
    order_.push_back({{ridColumn_, false}, false});
    orderField_.push_back(def_.fieldIndex(ridColumn_));  // -1 for the hidden row id
    if (!ix && ridColumn_ != SqliteBackend::hiddenRidColumn())
        uniqueCount_ = 1;
    keyCount_ = int(keyFields.size());
    for (const QString& k : keyFields) {
        if (def_.fieldIndex(k) < 0)
            throw DbError(ErrorCode::FieldNotFound,
                          QStringLiteral("%1: Feld '%2' nicht gefunden").arg(name_, k), name_);
    }
}

QStringList Table::activeKeyFields() const {
    if (!indexFieldNames_.isEmpty())
        return splitFields(indexFieldNames_);
    if (!indexName_.isEmpty()) {
        if (const IndexDef* ix = def_.index(indexName_))
            return ix->fields;
    }
    return def_.primaryKey;
}

void Table::setIndexName(const QString& name) {
    if (isOpen()) {
        checkBrowseMode();
        const std::optional<RowData> keep =
            pos_ >= 0 ? std::optional<RowData>(win_[size_t(pos_)]) : std::nullopt;
        resolveIndex(name, {});
        indexName_ = name;
        indexFieldNames_.clear();
        range_.reset();
        rebuildView();
        if (keep && readRid(keep->rid, true))
            positionAt(*readRid(keep->rid, true));
        else
            first();
        return;
    }
    indexName_ = name;
    indexFieldNames_.clear();
}

void Table::setIndexFieldNames(const QString& fields) {
    if (isOpen()) {
        checkBrowseMode();
        const std::optional<RowData> keep =
            pos_ >= 0 ? std::optional<RowData>(win_[size_t(pos_)]) : std::nullopt;
        resolveIndex({}, fields);
        indexFieldNames_ = fields;
        indexName_.clear();
        range_.reset();
        rebuildView();
        if (keep && readRid(keep->rid, true))
            positionAt(*readRid(keep->rid, true));
        else
            first();
        return;
    }
    indexFieldNames_ = fields;
    indexName_.clear();
}

QVariant Table::storedKeyValue(int orderColumn, const QVariant& v) const {
    const int fi = orderField_[size_t(orderColumn)];
    const FieldType type = fi < 0 ? FieldType::Integer : def_.fields[size_t(fi)].type;
    QVariant value = v;
    // Keys given as text are read the German way, as typed ("24.12.2024", "1,5").
    if (v.typeId() == QMetaType::QString && fi >= 0 && !codec::isTextual(type))
        value = dataFields_[size_t(fi)]->parseText(v.toString());
    return codec::toStorage(type, value, fi < 0 ? ridColumn_ : def_.fields[size_t(fi)].name);
}

std::vector<std::pair<int, QueryExpr>> Table::rangeParts(const RangeSpec& r) const {
    const int n = int(order_.size()) - 1;
    std::vector<QVariant> s, e;
    for (int i = 0; i < std::min<int>(r.start.size(), n); ++i)
        s.push_back(storedKeyValue(i, r.start[i]));
    for (int i = 0; i < std::min<int>(r.end.size(), n); ++i)
        e.push_back(storedKeyValue(i, r.end[i]));
    size_t p = 0;
    while (p < s.size() && p < e.size() && sameStored(s[p], e[p]))
        ++p;
    std::vector<std::pair<int, QueryExpr>> parts;
    for (size_t i = 0; i < p; ++i)
        parts.emplace_back(-1, keyset::equal(order_[i].column, s[i]));
    const std::vector<OrderColumn> rest(order_.begin() + long(p), order_.end());
    const bool hasStart = s.size() > p, hasEnd = e.size() > p;
    if ((!hasStart && r.startExclusive && !s.empty()) || (!hasEnd && r.endExclusive && !e.empty()))
        return {{-1, QueryExpr::alwaysFalse()}};
    // Whether a bound on the first free column already keeps blanks out (it lets through only
    // values above a real value).
    auto keepsBlanksOut = [&](const std::vector<QVariant>& v, bool lower, bool exclusiveEnd) {
        const bool upward = lower != order_[p].descending;
        return upward && (!blank(v[p]) || exclusiveEnd);
    };
    const bool startKeepsOut =
        hasStart && keepsBlanksOut(s, true, r.startExclusive && s.size() == p + 1);
    const bool endKeepsOut =
        hasEnd && keepsBlanksOut(e, false, r.endExclusive && e.size() == p + 1);
    auto side = [&](const std::vector<QVariant>& v, bool lower, bool exclusive,
                    bool otherKeepsOut) {
        if (v.size() == p + 1) {
            parts.emplace_back(
                int(p), keyset::columnBound(order_[p], v[p], lower, exclusive, otherKeepsOut));
            return;
        }
        // Several columns: an index range on the first, the exact test on each row.
        parts.emplace_back(int(p),
                           keyset::columnBound(order_[p], v[p], lower, false, otherKeepsOut));
        parts.emplace_back(
            -1, QueryExpr::rowCheck(keyset::bound(
                    rest, std::vector<QVariant>(v.begin() + long(p), v.end()), lower, exclusive)));
    };
    if (hasStart)
        side(s, true, r.startExclusive, endKeepsOut);
    if (hasEnd)
        side(e, false, r.endExclusive, startKeepsOut);
    return parts;
}

QueryExpr Table::viewFixing(int fixed) const {
    if (fixed <= 0)
        return view_;
    std::vector<QueryExpr> parts;
    for (const auto& [column, expr] : viewParts_)
        parts.push_back(column >= 0 && column < fixed ? QueryExpr::rowCheck(expr) : expr);
    return QueryExpr::allOf(std::move(parts));
}

std::vector<QVariant> Table::masterValues() const {
    std::vector<QVariant> out;
    Table* m = master_ ? master_->dataSet() : nullptr;
    for (int i = 0; i < masterFields_.size(); ++i) {
        QVariant v;
        if (m && m->isOpen() && i < int(order_.size()) - 1) {
            if (Field* f = m->findField(masterFields_[i]))
                v = storedKeyValue(i, f->value());
        }
        out.push_back(v);
    }
    return out;
}

QueryExpr Table::masterExpr() const {
    if (!master_ || masterFields_.isEmpty() || !appliedMaster_)
        return QueryExpr::alwaysTrue();
    std::vector<QueryExpr> parts;
    const size_t n = std::min(appliedMaster_->size(), order_.size() - 1);
    for (size_t i = 0; i < n; ++i)
        parts.push_back(keyset::equal(order_[i].column, (*appliedMaster_)[i]));
    return QueryExpr::allOf(std::move(parts));
}

void Table::rebuildView() {
    viewParts_.clear();
    if (range_)
        viewParts_ = rangeParts(*range_);
    else
        viewParts_.emplace_back(-1, masterExpr());
    if (filtered_)
        viewParts_.emplace_back(-1, filterExpr_);
    std::vector<QueryExpr> parts;
    for (const auto& part : viewParts_)
        parts.push_back(part.second);
    view_ = QueryExpr::allOf(std::move(parts));
    ++viewGeneration_;
    countCache_.reset();
    viewShape_ = indexName_ + QLatin1Char('|') + indexFieldNames_ + QLatin1Char('|') +
                 (view_.isTrue() ? QString() : db_.backend().whereSql(view_));
}

void Table::setRange(const QVariantList& start, const QVariantList& end, bool startExclusive,
                     bool endExclusive) {
    checkBrowseMode();
    range_ = RangeSpec{start, end, startExclusive, endExclusive};
    if (isOpen()) {
        rebuildView();
        first();
    }
}

void Table::cancelRange() {
    checkBrowseMode();
    range_.reset();
    if (isOpen()) {
        rebuildView();
        first();
    }
}

void Table::setFilter(const QString& text) {
    checkBrowseMode();
    if (isOpen()) {
        const Filter f(text, filterFieldsOf(def_));
        const Filter::Sql sql = f.sql();
        filterExpr_ = QueryExpr::sqlFragment(sql.where, sql.params);
    }
    filterText_ = text;
    if (isOpen()) {
        rebuildView();
        if (filtered_)
            first();
    }
}

void Table::setFiltered(bool on) {
    checkBrowseMode();
    if (filtered_ == on)
        return;
    filtered_ = on;
    if (isOpen()) {
        rebuildView();
        first();
    }
}

void Table::setFilterRecord(RecordFilter filter) {
    checkBrowseMode();
    recordFilter_ = std::move(filter);
    if (isOpen()) {
        countCache_.reset();
        if (filtered_)
            first();
    }
}

void Table::setMasterSource(DataSource* source) {
    if (master_ == source)
        return;
    if (master_)
        master_->removeDetail(this);
    master_ = source;
    if (master_)
        master_->addDetail(this);
    appliedMaster_.reset();
    if (isOpen()) {
        checkBrowseMode();
        range_.reset();
        if (master_)
            appliedMaster_ = masterValues();
        rebuildView();
        first();
    }
}

void Table::setMasterFields(const QString& fields) {
    masterFields_ = splitFields(fields);
    appliedMaster_.reset();
    if (isOpen() && master_) {
        checkBrowseMode();
        range_.reset();
        appliedMaster_ = masterValues();
        rebuildView();
        first();
    }
}

void Table::masterChanged() {
    if (!isOpen() || !master_ || masterFields_.isEmpty())
        return;
    std::vector<QVariant> values = masterValues();
    if (appliedMaster_ && appliedMaster_->size() == values.size() &&
        std::equal(values.begin(), values.end(), appliedMaster_->begin(), sameStored))
        return;
    checkBrowseMode();
    appliedMaster_ = std::move(values);
    range_.reset();  // an explicit range lasts until the master moves on
    rebuildView();
    first();
}

Table::View Table::saveView() const {
    return {indexName_,    indexFieldNames_, range_,        filterText_, filtered_,
            recordFilter_, master_,          masterFields_, bookmark()};
}

void Table::restoreView(const View& v) {
    checkBrowseMode();
    if (master_ != v.master) {
        if (master_)
            master_->removeDetail(this);
        master_ = v.master;
        if (master_)
            master_->addDetail(this);
    }
    masterFields_ = v.masterFields;
    recordFilter_ = v.recordFilter;
    filtered_ = v.filtered;
    indexName_ = v.indexName;
    indexFieldNames_ = v.indexFieldNames;
    if (!isOpen()) {
        filterText_ = v.filter;
        range_ = v.range;
        return;
    }
    resolveIndex(indexName_, indexFieldNames_);
    filterText_ = v.filter;
    filterExpr_ = QueryExpr::alwaysTrue();
    if (!filterText_.isEmpty()) {
        const Filter::Sql sql = Filter(filterText_, filterFieldsOf(def_)).sql();
        filterExpr_ = QueryExpr::sqlFragment(sql.where, sql.params);
    }
    appliedMaster_.reset();
    if (master_)
        appliedMaster_ = masterValues();
    range_ = v.range;
    rebuildView();
    if (!gotoBookmark(v.position))
        first();
}

// --- reading ------------------------------------------------------------------------------

std::vector<QVariant> Table::keyOf(const RowData& row) const {
    std::vector<QVariant> key;
    key.reserve(order_.size());
    for (int fi : orderField_)
        key.push_back(fi < 0 ? QVariant(row.rid) : row.values[size_t(fi)]);
    key.back() = QVariant(row.rid);
    return key;
}

SelectSpec Table::spec(const QueryExpr& where, bool forward, int limit) const {
    SelectSpec s;
    s.store = store_;
    s.table = def_.name;
    s.ridColumn = ridColumn_;
    s.columns = columns_;
    s.where = where;
    s.order = order_;
    s.reverse = !forward;
    s.limit = limit;
    return s;
}

std::vector<QString>& Table::statementTexts(const QByteArray& shape, size_t count) {
    if (!texts_ || cachedShape_ != viewShape_) {
        texts_ = db_.statementTexts(store_ + QLatin1Char('|') + def_.name + QLatin1Char('|') +
                                    viewShape_);
        cachedShape_ = viewShape_;
    }
    std::vector<QString>& texts = (*texts_)[shape];
    if (texts.size() < count)
        texts.resize(count);
    return texts;
}

std::vector<RowData> Table::rawFetch(const std::vector<QVariant>* from, bool forward, int n,
                                     const QueryExpr& extra, int extraFixed,
                                     const QByteArray& extraShape) {
    std::vector<RowData> out;
    if (!from && (!extraShape.isEmpty() || extra.isTrue())) {
        SelectSpec sp = spec(QueryExpr::allOf({viewFixing(extraFixed), extra}), forward, n);
        QString& text = statementTexts((forward ? "f" : "b") + extraShape + "A", 1)[0];
        if (text.isEmpty())
            text = db_.backend().selectSql(sp);
        sp.sql = text;
        return db_.backend().select(sp);
    }
    if (!from) {
        out = db_.backend().select(
            spec(QueryExpr::allOf({viewFixing(extraFixed), extra}), forward, n));
        return out;
    }
    std::vector<int> fixed;
    std::vector<QueryExpr> tiers = keyset::seekTiers(order_, *from, forward, uniqueCount_, &fixed);
    // The statements' shape follows from the view, the direction and which key values are
    // blank; their texts are kept for the next refill.
    std::vector<QString>* texts = nullptr;
    if (extra.isTrue() || !extraShape.isEmpty()) {
        QByteArray shape = extraShape;
        shape.reserve(shape.size() + int(from->size()) + 2);
        shape += forward ? 'F' : 'B';
        for (const QVariant& v : *from)
            shape += blank(v) ? '0' : '1';
        texts = &statementTexts(shape, tiers.size());
    }
    for (size_t t = 0; t < tiers.size(); ++t) {
        const int want = n - int(out.size());
        if (want <= 0)
            break;
        SelectSpec sp = spec(QueryExpr::allOf({viewFixing(std::max(fixed[t], extraFixed)), extra,
                                               std::move(tiers[t])}),
                             forward, want);
        if (texts) {
            QString& text = (*texts)[t];
            if (text.isEmpty())
                text = db_.backend().selectSql(sp);
            sp.sql = text;
        }
        std::vector<RowData> part = db_.backend().select(sp);
        for (RowData& r : part)
            out.push_back(std::move(r));
    }
    return out;
}

bool Table::accepts(const RowData& row) {
    if (!filtered_ || !recordFilter_)
        return true;
    const RowData* saved = candidate_;
    candidate_ = &row;
    calcValid_ = false;
    bool ok = false;
    try {
        ok = recordFilter_(*this);
    } catch (...) {
        candidate_ = saved;
        calcValid_ = false;
        throw;
    }
    candidate_ = saved;
    calcValid_ = false;
    return ok;
}

std::vector<RowData> Table::fetch(const std::vector<QVariant>* from, bool forward, int n,
                                  const QueryExpr& extra, int extraFixed, const QByteArray& shape) {
    if (!filtered_ || !recordFilter_)
        return rawFetch(from, forward, n, extra, extraFixed, shape);
    std::vector<RowData> out;
    std::vector<QVariant> key;
    const std::vector<QVariant>* at = from;
    const int batch = std::max(n, kWindow);
    while (int(out.size()) < n) {
        std::vector<RowData> raw = rawFetch(at, forward, batch, extra, extraFixed, shape);
        for (RowData& r : raw) {
            if (int(out.size()) < n && accepts(r))
                out.push_back(r);
        }
        if (int(raw.size()) < batch || raw.empty())
            break;
        key = keyOf(raw.back());
        at = &key;
    }
    return out;
}

std::optional<RowData> Table::readRid(qint64 rid, bool inView) {
    const QueryExpr byRid = QueryExpr::compare({ridColumn_, false}, CmpOp::Equal, QVariant(rid));
    SelectSpec s = spec(inView ? QueryExpr::allOf({view_, byRid}) : byRid, true, 1);
    s.order.clear();
    QString& text = statementTexts(inView ? "R1" : "R0", 1)[0];
    if (text.isEmpty())
        text = db_.backend().selectSql(s);
    s.sql = text;
    std::vector<RowData> rows = db_.backend().select(s);
    if (rows.empty() || (inView && !accepts(rows.front())))
        return std::nullopt;
    return std::move(rows.front());
}

void Table::markSeen() {
    seenVersion_ = (versionCounter_ ? *versionCounter_ : 0) + db_.epoch();
}

void Table::setEmpty() {
    win_.clear();
    pos_ = -1;
    eof_ = bof_ = true;
    markSeen();
    notifyScroll();
}

void Table::positionAt(RowData row) {
    // Its neighbours are read when the cursor moves on, a few at first: after a search or a
    // save the next move is often the only one.
    refill_ = 2;
    windowAtStart_ = windowAtEnd_ = false;
    win_.clear();
    win_.push_back(std::move(row));
    pos_ = 0;
    eof_ = bof_ = false;
    markSeen();
    notifyScroll();
}

void Table::positionAfter(const std::vector<QVariant>& key) {
    refill_ = kFirstWindow;
    std::vector<RowData> after = fetch(&key, true, kFirstWindow);
    windowAtStart_ = false;
    windowAtEnd_ = int(after.size()) < kFirstWindow;
    if (!after.empty()) {
        win_ = std::move(after);
        pos_ = 0;
        eof_ = bof_ = false;
        markSeen();
        notifyScroll();
        return;
    }
    std::vector<RowData> before = fetch(nullptr, false, kFirstWindow);
    windowAtEnd_ = true;
    windowAtStart_ = int(before.size()) < kFirstWindow;
    if (before.empty()) {
        setEmpty();
        return;
    }
    std::reverse(before.begin(), before.end());
    win_ = std::move(before);
    pos_ = int(win_.size()) - 1;
    bof_ = false;
    eof_ = true;
    markSeen();
    notifyScroll();
}

void Table::ensureFresh() {
    if (state_ != State::Browse || candidate_)
        return;
    db_.pollExternalChanges();
    if ((versionCounter_ ? *versionCounter_ : 0) + db_.epoch() != seenVersion_)
        resync();
}

void Table::resync() {
    countCache_.reset();
    if (pos_ < 0) {
        const bool wasEof = eof_;
        first();
        if (wasEof && !win_.empty()) {
            // Stay where an empty view left the cursor: at its start.
        }
        return;
    }
    const RowData old = win_[size_t(pos_)];
    const bool wasEof = eof_, wasBof = bof_;
    if (std::optional<RowData> row = readRid(old.rid, true)) {
        positionAt(std::move(*row));
        eof_ = wasEof;
        bof_ = wasBof;
    } else {
        positionAfter(keyOf(old));
    }
}

void Table::first() {
    requireOpen();
    checkBrowseMode();
    refill_ = kFirstWindow;
    std::vector<RowData> rows = fetch(nullptr, true, kFirstWindow);
    windowAtStart_ = true;
    windowAtEnd_ = int(rows.size()) < kFirstWindow;
    if (rows.empty()) {
        setEmpty();
        return;
    }
    win_ = std::move(rows);
    pos_ = 0;
    bof_ = true;
    eof_ = false;
    markSeen();
    notifyScroll();
}

void Table::last() {
    requireOpen();
    checkBrowseMode();
    refill_ = kFirstWindow;
    std::vector<RowData> rows = fetch(nullptr, false, kFirstWindow);
    windowAtEnd_ = true;
    windowAtStart_ = int(rows.size()) < kFirstWindow;
    if (rows.empty()) {
        setEmpty();
        return;
    }
    std::reverse(rows.begin(), rows.end());
    win_ = std::move(rows);
    pos_ = int(win_.size()) - 1;
    eof_ = true;
    bof_ = false;
    markSeen();
    notifyScroll();
}

bool Table::next() {
    requireOpen();
    checkBrowseMode();
    ensureFresh();
    if (pos_ < 0) {
        eof_ = true;
        return false;
    }
    if (pos_ + 1 < int(win_.size())) {
        ++pos_;
        bof_ = eof_ = false;
        notifyScroll();
        return true;
    }
    const std::vector<QVariant> key = keyOf(win_[size_t(pos_)]);
    if (windowAtEnd_) {
        // The last read already found the end of the view.
        eof_ = true;
        return false;
    }
    refill_ = std::min(kWindow, refill_ * 2);
    std::vector<RowData> rows = fetch(&key, true, refill_);
    windowAtEnd_ = int(rows.size()) < refill_;
    if (!rows.empty())
        windowAtStart_ = false;
    if (rows.empty()) {
        eof_ = true;
        return false;
    }
    RowData cur = std::move(win_[size_t(pos_)]);
    win_.clear();
    win_.push_back(std::move(cur));
    for (RowData& r : rows)
        win_.push_back(std::move(r));
    pos_ = 1;
    bof_ = eof_ = false;
    notifyScroll();
    return true;
}

bool Table::prior() {
    requireOpen();
    checkBrowseMode();
    ensureFresh();
    if (pos_ < 0) {
        bof_ = true;
        return false;
    }
    if (pos_ > 0) {
        --pos_;
        bof_ = eof_ = false;
        notifyScroll();
        return true;
    }
    const std::vector<QVariant> key = keyOf(win_[size_t(pos_)]);
    if (windowAtStart_) {
        bof_ = true;
        return false;
    }
    refill_ = std::min(kWindow, refill_ * 2);
    std::vector<RowData> rows = fetch(&key, false, refill_);
    windowAtStart_ = int(rows.size()) < refill_;
    if (!rows.empty())
        windowAtEnd_ = false;
    if (rows.empty()) {
        bof_ = true;
        return false;
    }
    RowData cur = std::move(win_[size_t(pos_)]);
    std::reverse(rows.begin(), rows.end());
    rows.push_back(std::move(cur));
    win_ = std::move(rows);
    pos_ = int(win_.size()) - 2;
    bof_ = eof_ = false;
    notifyScroll();
    return true;
}

int Table::moveBy(int distance) {
    int moved = 0;
    while (distance > 0 && next()) {
        --distance;
        ++moved;
    }
    while (distance < 0 && prior()) {
        ++distance;
        --moved;
    }
    return moved;
}

bool Table::isEmpty() {
    if (!isOpen())
        return true;
    if (state_ == State::Insert)
        return false;
    ensureFresh();
    return pos_ < 0;
}

qint64 Table::scanCount(const QueryExpr& extra, int extraFixed) {
    qint64 n = 0;
    std::vector<QVariant> key;
    const std::vector<QVariant>* at = nullptr;
    for (;;) {
        std::vector<RowData> raw = rawFetch(at, true, 512, extra, extraFixed, {});
        for (const RowData& r : raw)
            n += accepts(r) ? 1 : 0;
        if (raw.size() < 512)
            break;
        key = keyOf(raw.back());
        at = &key;
    }
    return n;
}

qint64 Table::recordCount() {
    requireOpen();
    ensureFresh();
    const quint64 key = seenVersion_ * 1000003u + viewGeneration_;
    if (countCache_ && countCache_->first == key)
        return countCache_->second;
    qint64 n = 0;
    if (filtered_ && recordFilter_)
        n = scanCount(QueryExpr::alwaysTrue(), 0);
    else
        n = db_.backend().count(store_, def_.name, view_, &statementTexts("C", 1)[0]);
    countCache_ = std::make_pair(key, n);
    return n;
}

qint64 Table::recNo() {
    requireOpen();
    ensureFresh();
    if (pos_ < 0 || state_ == State::Insert)
        return 0;
    const std::vector<QVariant> key = keyOf(win_[size_t(pos_)]);
    qint64 before = 0;
    std::vector<int> fixed;
    std::vector<QueryExpr> tiers = keyset::seekTiers(order_, key, false, uniqueCount_, &fixed);
    for (size_t t = 0; t < tiers.size(); ++t) {
        if (filtered_ && recordFilter_)
            before += scanCount(tiers[t], fixed[t]);
        else
            before += db_.backend().count(
                store_, def_.name, QueryExpr::allOf({viewFixing(fixed[t]), tiers[t]}),
                &statementTexts(blankMask("P", QVariantList(key.begin(), key.end())),
                                tiers.size())[t]);
    }
    return before + 1;
}

// --- keys ---------------------------------------------------------------------------------

bool Table::findKey(const QVariantList& key) {
    requireOpen();
    checkBrowseMode();
    std::vector<QueryExpr> parts;
    const int n = std::min<int>(key.size(), int(order_.size()) - 1);
    for (int i = 0; i < n; ++i)
        parts.push_back(keyset::equal(order_[size_t(i)].column, storedKeyValue(i, key[i])));
    std::vector<RowData> rows =
        fetch(nullptr, true, 1, QueryExpr::allOf(std::move(parts)), n, blankMask("K", key));
    if (rows.empty())
        return false;
    positionAt(std::move(rows.front()));
    return true;
}

void Table::findNearest(const QVariantList& key) {
    requireOpen();
    checkBrowseMode();
    std::vector<QVariant> values;
    const int n = std::min<int>(key.size(), int(order_.size()) - 1);
    for (int i = 0; i < n; ++i)
        values.push_back(storedKeyValue(i, key[i]));
    std::vector<int> fixed;
    std::vector<QueryExpr> tiers = keyset::atOrAfterTiers(order_, values, &fixed);
    for (size_t t = 0; t < tiers.size(); ++t) {
        std::vector<RowData> rows =
            fetch(nullptr, true, 1, tiers[t], fixed[t],
                  blankMask("N", QVariantList(values.begin(), values.end())) +
                      QByteArray::number(int(t)));
        if (!rows.empty()) {
            positionAt(std::move(rows.front()));
            return;
        }
    }
    last();
}

bool Table::locate(const QString& fields, const QVariantList& values) {
    requireOpen();
    checkBrowseMode();
    const QStringList names = splitFields(fields);
    std::vector<QueryExpr> parts;
    QVariantList stored;
    for (int i = 0; i < names.size(); ++i) {
        const Field& f = fieldByName(names[i]);
        if (f.isCalculated())
            throw DbError(ErrorCode::FieldNotFound,
                          QStringLiteral("%1: Feld '%2' ist berechnet").arg(name_, f.fieldName()),
                          name_);
        const QVariant v = i < values.size() ? values[i] : QVariant();
        stored << codec::toStorage(f.dataType(), v, f.fieldName());
        parts.push_back(keyset::equal({f.fieldName(), false}, stored.back()));
    }
    std::vector<RowData> rows =
        fetch(nullptr, true, 1, QueryExpr::allOf(std::move(parts)), 0,
              blankMask("L", stored) + names.join(QLatin1Char(';')).toLower().toUtf8());
    if (rows.empty())
        return false;
    positionAt(std::move(rows.front()));
    return true;
}

QVariantList Table::lookup(const QString& fields, const QVariantList& values,
                           const QString& resultFields) {
    requireOpen();
    const QStringList names = splitFields(fields);
    std::vector<QueryExpr> parts;
    QVariantList stored;
    for (int i = 0; i < names.size(); ++i) {
        const Field& f = fieldByName(names[i]);
        const QVariant v = i < values.size() ? values[i] : QVariant();
        stored << codec::toStorage(f.dataType(), v, f.fieldName());
        parts.push_back(keyset::equal({f.fieldName(), false}, stored.back()));
    }
    std::vector<RowData> rows =
        fetch(nullptr, true, 1, QueryExpr::allOf(std::move(parts)), 0,
              blankMask("L", stored) + names.join(QLatin1Char(';')).toLower().toUtf8());
    QVariantList out;
    if (rows.empty())
        return out;
    for (const QString& r : splitFields(resultFields)) {
        const Field& f = fieldByName(r);
        if (f.isCalculated())
            throw DbError(ErrorCode::FieldNotFound,
                          QStringLiteral("%1: Feld '%2' ist berechnet").arg(name_, f.fieldName()),
                          name_);
        out << codec::fromStorage(f.dataType(), rows.front().values[size_t(f.fieldNo())]);
    }
    return out;
}

// --- bookmarks ----------------------------------------------------------------------------

Bookmark Table::bookmark() const {
    if (!isOpen() || pos_ < 0)
        return {};
    return {fileId(), win_[size_t(pos_)].rid};
}

bool Table::bookmarkValid(const Bookmark& mark) {
    if (!isOpen() || mark.table != fileId())
        return false;
    return readRid(mark.rid, true).has_value();
}

bool Table::gotoBookmark(const Bookmark& mark) {
    if (!isOpen() || mark.table != fileId())
        return false;
    checkBrowseMode();
    std::optional<RowData> row = readRid(mark.rid, true);
    if (!row)
        return false;
    positionAt(std::move(*row));
    return true;
}

void Table::gotoCurrent(const Table& other) {
    if (other.fileId() != fileId())
        throw DbError(
            ErrorCode::InvalidValue,
            QStringLiteral("'%1' zeigt nicht auf dieselbe Tabelle").arg(other.objectName()), name_);
    gotoBookmark(other.bookmark());
}

std::vector<Bookmark> Table::snapshot() {
    requireOpen();
    checkBrowseMode();
    std::vector<Bookmark> marks;
    std::vector<QVariant> key;
    const std::vector<QVariant>* at = nullptr;
    const quint64 id = fileId();
    for (;;) {
        std::vector<RowData> rows = fetch(at, true, 512);
        for (const RowData& r : rows)
            marks.push_back({id, r.rid});
        if (rows.size() < 512)
            break;
        key = keyOf(rows.back());
        at = &key;
    }
    return marks;
}

bool SnapshotWalk::next() {
    while (at_ < marks_.size()) {
        if (table_.gotoBookmark(marks_[at_++]))
            return true;
    }
    return false;
}

ViewGuard::~ViewGuard() {
    try {
        table_.restoreView(view_);
    } catch (...) {
        // Restoring runs while unwinding as well; a failure there must not terminate.
    }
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
        for (const auto& f : calcFields_) {
            if (f->kind() != FieldKind::Lookup || !f->lookup.dataSet ||
                !f->lookup.dataSet->isOpen())
                continue;
            QVariantList keys;
            QString memoKey;
            for (const QString& k : splitFields(f->lookup.keyFields)) {
                keys << self->fieldByName(k).value();
                memoKey += keys.back().isNull() ? QStringLiteral("\x1e") : keys.back().toString();
                memoKey += QChar(0x1f);
            }
            // Results are kept until the lookup table saves or changes its view.
            Table& other = *f->lookup.dataSet;
            const quint64 stamp =
                ((other.versionCounter_ ? *other.versionCounter_ : 0) + other.db_.epoch()) *
                    1000003u +
                other.viewGeneration_;
            LookupMemo& memo = lookupMemo_[f.get()];
            if (memo.stamp != stamp || memo.values.size() > 4096) {
                memo.values.clear();
                memo.stamp = stamp;
            }
            auto hit = memo.values.constFind(memoKey);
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
    if (!isOpen())
        return {};
    // Saves of this process show at once; other processes' on the next move or refresh.
    if (state_ == State::Browse && !candidate_ &&
        (versionCounter_ ? *versionCounter_ : 0) + db_.epoch() != seenVersion_)
        const_cast<Table*>(this)->resync();
    if (f.isCalculated()) {
        ensureCalc();
        return calc_.size() > size_t(f.fieldNo()) ? calc_[size_t(f.fieldNo())] : QVariant();
    }
    const RowData* row = activeRow();
    if (!row)
        return {};
    return codec::fromStorage(f.dataType(), row->values[size_t(f.fieldNo())]);
}

QVariant Table::fieldOldValue(const Field& f) const {
    if (!isOpen() || f.isCalculated())
        return {};
    if (state_ == State::Edit || state_ == State::Insert)
        return codec::fromStorage(f.dataType(), old_.values[size_t(f.fieldNo())]);
    return fieldValue(f);
}

void Table::setFieldValue(Field& f, const QVariant& value) {
    if (f.isCalculated()) {
        if (!calculating_)
            throw DbError(ErrorCode::NotEditing,
                          QStringLiteral("Feld '%1' wird berechnet").arg(f.fieldName()), name_);
        QVariant typed = codec::typed(f.dataType(), value, f.fieldName());
        if (f.dataType() == FieldType::String && f.size() > 0 && typed.toString().size() > f.size())
            typed = typed.toString().left(f.size());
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
    if (f.dataType() == FieldType::String && f.size() > 0 && stored.toString().size() > f.size())
        stored = stored.toString().left(f.size());
    if (f.onValidate)
        f.onValidate(f, codec::fromStorage(f.dataType(), stored));
    buf_.values[size_t(f.fieldNo())] = std::move(stored);
    modified_ = true;
    calcValid_ = false;
    if (f.onChange)
        f.onChange(f);
    notifyData(&f);
    notifyLinks();
}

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
    if (db_.backend().count(store_, def_.name, QueryExpr::allOf(std::move(parts))) > 0)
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
    if (beforeDelete)
        beforeDelete(*this);
    const RowData row = win_[size_t(pos_)];
    const QString key = keyText(row);
    if (LockService* locks = db_.lockService())
        locks->lockRecord(db_.folderOfStore(store_), name_.toLower(), key);
    lockedKey_ = key;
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
        if (modified_)
            post();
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
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->sendDataChanged(f);
}

void Table::notifyState() {
    if (disabled_ > 0) {
        pendingState_ = true;
        return;
    }
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->sendStateChanged();
}

void Table::notifyLinks() {
    for (DataSource* s : std::vector<DataSource*>(sources_))
        s->followMaster();
}

void Table::notifyScroll() {
    calcValid_ = false;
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
