// What the table object shows: active index, range, filter, master link.
#include "platform/db/Table.h"

#include "platform/db/DataSource.h"
#include "platform/db/Database.h"
#include "platform/db/Filter.h"
#include "platform/db/TableSupport.h"
#include "platform/db/ValueCodec.h"

#include <algorithm>

namespace vx::db {

using namespace tablesupport;

// --- index and view -----------------------------------------------------------------------

void Table::resolveIndex(const QString& name, const QString& fieldNames) {
    texts_.reset();  // their order changes with the index
    const IndexDef* ix = nullptr;
    QStringList keyFields;
    // Field names win over an index name, and with neither given the primary key sets the order.
    // An unknown index throws here, before order_ is touched, so the former order stays whole.
    if (!fieldNames.isEmpty()) {
        const QStringList wanted = splitFields(fieldNames);
        // True when the wanted fields are the first fields of the key, in the same order. "A;B"
        // fits a key A;B;C but not B;A or A alone.
        auto leads = [&](const QStringList& fields) {
            if (wanted.size() > fields.size())
                return false;
            for (int i = 0; i < wanted.size(); ++i) {
                if (wanted[i].compare(fields[i], Qt::CaseInsensitive) != 0)
                    return false;
            }
            return true;
        };
        // The primary key is tried first and leaves ix null, which below means ordering by the
        // primary key. Otherwise the first index in definition order that fits is taken, even if a
        // later one matches more exactly.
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
        // The key is just the fields asked for, although the order below takes in all the fields
        // of the index found. "A" on an index A;B gives a keyCount_ of 1.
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
    // The row id always ends the order. A key field that is the row id itself is that last
    // column, and counts as a key column when nothing follows it.
    std::optional<size_t> ridAt;
    auto add = [&](const QString& field, bool caseless, bool desc) {
        const int fi = def_.fieldIndex(field);
        const FieldDef& fd = def_.fields[size_t(fi)];
        if (fd.name == ridColumn_) {
            ridAt = order_.size();
            return;
        }
        // Case is ignored in text columns only; a number or date in a case-insensitive index is
        // ordered plainly.
        order_.push_back({{fd.name, caseless && codec::isTextual(fd.type)}, desc});
        orderField_.push_back(fi);
    };
    if (ix) {
        for (const QString& f : ix->fields)
            add(f, ix->caseInsensitive, ix->descending.contains(f, Qt::CaseInsensitive));
        // Records may share the values of a non-unique index, so the primary key fields it lacks
        // are appended, ascending, to settle their order.
        if (!ix->unique) {
            for (const QString& k : def_.primaryKey) {
                if (!ix->fields.contains(k, Qt::CaseInsensitive))
                    add(k, false, false);
            }
        }
        // The primary key's fields make the order unique; a key that is the row id (or none)
        // does so only with the row id, the last column.
        const bool keyInOrder = !def_.primaryKey.isEmpty() && !ridAt;
        // The number of leading order columns that pin down a single record. A unique index on one
        // field gives 1. A plain index on Name with primary key Nr gives 2, also when Nr is the
        // row id: order_ then holds just Name and the row id adds one.
        uniqueCount_ =
            ix->unique ? int(ix->fields.size()) : int(order_.size()) + (keyInOrder ? 0 : 1);
    } else {
        for (const QString& k : def_.primaryKey)
            add(k, false, false);
        uniqueCount_ = int(order_.size());
    }
    // Key columns can take values in ranges, searches and master links. With the row id as the
    // whole primary key, order_ is still empty and ridAt is 0, so the sum is 0 + 1 = 1. A hidden
    // row id leaves ridAt unset and adds nothing.
    keyColumns_ = order_.size() + (ridAt == order_.size() ? 1 : 0);
    order_.push_back({{ridColumn_, false}, false});
    orderField_.push_back(def_.fieldIndex(ridColumn_));  // -1 for the hidden row id
    // The row id is a declared field here, and ordering without an index needs just that one
    // column to find a record.
    if (!ix && ridColumn_ != Backend::hiddenRidColumn())
        uniqueCount_ = 1;
    keyCount_ = int(keyFields.size());
    for (const QString& k : keyFields) {
        if (def_.fieldIndex(k) < 0)
            throw DbError(ErrorCode::FieldNotFound,
                          QStringLiteral("%1: Feld '%2' nicht gefunden").arg(name_, k), name_);
    }
    updateProjection();  // the order's fields are read with every record
}

// Follows the same precedence as resolveIndex, but returns the names as given and falls back to
// the primary key instead of throwing when the index name is unknown.
QStringList Table::activeKeyFields() const {
    if (!indexFieldNames_.isEmpty())
        return splitFields(indexFieldNames_);
    if (!indexName_.isEmpty()) {
        if (const IndexDef* ix = def_.index(indexName_))
            return ix->fields;
    }
    return def_.primaryKey;
}

// Name and field list exclude each other: setting one clears the other, here or in switchIndex.
// While the table is closed the name is merely stored, so a wrong one is not noticed at this
// point.
void Table::setIndexName(const QString& name) {
    if (isOpen()) {
        switchIndex(name, {});
        return;
    }
    indexName_ = name;
    indexFieldNames_.clear();
}

void Table::setIndexFieldNames(const QString& fields) {
    if (isOpen()) {
        switchIndex({}, fields);
        return;
    }
    indexFieldNames_ = fields;
    indexName_.clear();
}

// Changes the order while trying to stay on the same record. The names are stored after
// resolveIndex has accepted them, so an unknown index leaves names and range as they were.
void Table::switchIndex(const QString& name, const QString& fields) {
    checkBrowseMode();
    // A copy, because the record must outlast the change of view and is what the cursor is put
    // back on below.
    std::optional<RowData> keep =
        pos_ >= 0 ? std::optional<RowData>(win_[size_t(pos_)]) : std::nullopt;
    // Without range or master link the new index leaves the view's records as they are: a
    // current window's record stays in it as read.
    bool sameRecords = keep && !range_ && !master_ && !filtersByCallback() && windowCurrent();
    resolveIndex(name, fields);
    indexName_ = name;
    indexFieldNames_ = fields;
    // Range values belong to key columns by position, so they would mean something else under the
    // new index.
    range_.reset();
    rebuildView();
    // The record's new order fields must be known for the moves from it.
    for (size_t c = 0; sameRecords && c < orderField_.size(); ++c)
        sameRecords = orderField_[c] < 0 || hasValue(*keep, orderField_[c]);
    std::optional<RowData> again = sameRecords ? std::move(keep)
                                   : keep      ? readRid(keep->rid, true)
                                               : std::nullopt;
    // A record that can't be found again, or no current record to begin with, puts the cursor on
    // the first one of the new order.
    if (again)
        positionAt(std::move(*again));
    else
        first();
}

// Turns a caller's value into the form stored in the given order column, so that comparisons with
// stored values hold. An orderField_ of -1 is the hidden row id, which is treated as an integer.
QVariant Table::storedKeyValue(int orderColumn, const QVariant& v) const {
    const int fi = orderField_[size_t(orderColumn)];
    const FieldType type = fi < 0 ? FieldType::Integer : def_.fields[size_t(fi)].type;
    QVariant value = v;
    // Keys given as text are read the German way, as typed ("24.12.2024", "1,5").
    if (v.typeId() == QMetaType::QString && fi >= 0 && !codec::isTextual(type))
        value = dataFields_[size_t(fi)]->parseText(v.toString());
    return codec::toStorage(type, value, fi < 0 ? ridColumn_ : def_.fields[size_t(fi)].name);
}

// Splits a range into conditions an index can use. Leading columns with the same start and end
// value become equalities, the next column gets the bounds, and columns after it are tested per
// row. Start (5, 10) and end (5, 20) give column 0 = 5 and column 1 from 10 to 20, with 5 returned
// in held.
std::vector<Table::ViewPart> Table::rangeParts(const RangeSpec& r, std::vector<QVariant>* held,
                                               std::vector<QVariant>* start) const {
    const int n = int(keyColumns_);
    std::vector<QVariant> s, e;
    // Values beyond the key columns are ignored, and either side may be shorter than the other or
    // empty, which leaves that side open.
    for (int i = 0; i < std::min<int>(r.start.size(), n); ++i)
        s.push_back(storedKeyValue(i, r.start[i]));
    for (int i = 0; i < std::min<int>(r.end.size(), n); ++i)
        e.push_back(storedKeyValue(i, r.end[i]));
    // p counts the leading columns fixed to one value; column p is the first free one. Two blanks
    // count as the same value here.
    size_t p = 0;
    while (p < s.size() && p < e.size() && sameStored(s[p], e[p]))
        ++p;
    std::vector<ViewPart> parts;
    for (size_t i = 0; i < p; ++i)
        parts.push_back({-1, keyset::equal(order_[i].column, s[i])});
    held->assign(s.begin(), s.begin() + long(p));
    *start = s;
    const std::vector<OrderColumn> rest(order_.begin() + long(p), order_.end());
    const bool hasStart = s.size() > p, hasEnd = e.size() > p;
    // An exclusive side that is used up by the equalities shuts out every record that meets them.
    // Start (5) exclusive with end (5, 20) leaves nothing, as each record beginning with 5 is
    // excluded. An empty side is no bound, so its exclusive flag has no effect.
    if ((!hasStart && r.startExclusive && !s.empty()) || (!hasEnd && r.endExclusive && !e.empty()))
        return {{-1, QueryExpr::alwaysFalse()}};
    // Whether a bound on the first free column already keeps blanks out (it lets through only
    // values above a real value).
    auto keepsBlanksOut = [&](const std::vector<QVariant>& v, bool lower, bool exclusiveEnd) {
        // The start of an ascending column and the end of a descending one are both lower limits
        // on the value. Blanks sort lowest, so just these limits can shut them out.
        const bool upward = lower != order_[p].descending;
        return upward && (!blank(v[p]) || exclusiveEnd);
    };
    // The exclusive flag counts only if the bound ends at column p. With more columns the bound on
    // p is made inclusive, and would let a blank through.
    const bool startKeepsOut =
        hasStart && keepsBlanksOut(s, true, r.startExclusive && s.size() == p + 1);
    const bool endKeepsOut =
        hasEnd && keepsBlanksOut(e, false, r.endExclusive && e.size() == p + 1);
    auto side = [&](const std::vector<QVariant>& v, bool lower, bool exclusive,
                    bool otherKeepsOut) {
        // Tags the part as the start (1) or end (-1) of the range, which viewFixing compares with
        // its behind argument.
        const int end = lower ? 1 : -1;
        if (v.size() == p + 1) {
            parts.push_back({int(p),
                             keyset::columnBound(order_[p], v[p], lower, exclusive, otherKeepsOut),
                             end});
            return;
        }
        // Several columns: an index range on the first, the exact test on each row.
        parts.push_back(
            {int(p), keyset::columnBound(order_[p], v[p], lower, false, otherKeepsOut), end});
        // The column bound has to be inclusive and this check does the exact work. An exclusive
        // start (10, "A") must still admit (10, "B"), which a bound of "greater than 10" on the
        // first column would lose.
        parts.push_back({-1, QueryExpr::rowCheck(keyset::bound(
                                 rest, std::vector<QVariant>(v.begin() + long(p), v.end()), lower,
                                 exclusive))});
    };
    if (hasStart)
        side(s, true, r.startExclusive, endKeepsOut);
    if (hasEnd)
        side(e, false, r.endExclusive, startKeepsOut);
    return parts;
}

// Counts how many leading values of the key the view itself already holds fixed. With 5 held, key
// (5, 12) gives 1 and key (6, 12) gives 0; without a range or master link it is 0.
int Table::heldEqual(const std::vector<QVariant>& key) const {
    const size_t n = std::min(heldLead_.size(), key.size());
    size_t i = 0;
    while (i < n && sameStored(key[i], heldLead_[i]))
        ++i;
    return int(i);
}

// The view's condition for a statement that fixes the first order columns itself. Bounds on those
// columns, and the bound on the next one that the statement has already passed, become row checks:
// still tested, but no longer offered as index ranges beside the statement's own. With fixed = 1
// and behind = 1, the start bound of column 1 changes and its end bound stays.
QueryExpr Table::viewFixing(int fixed, int behind) const {
    if (fixed <= 0 && behind == 0)
        return view_;
    std::vector<QueryExpr> parts;
    for (const ViewPart& part : viewParts_) {
        const bool implied = part.column >= 0 && part.column < fixed;
        const bool passed = behind != 0 && part.column == fixed && part.end == behind;
        parts.push_back(implied || passed ? QueryExpr::rowCheck(part.expr) : part.expr);
    }
    return QueryExpr::allOf(std::move(parts));
}

// Yields one value per master field, in the stored form of this table's key column at the same
// place. A missing or closed master, an unknown field or a place beyond the key columns leaves an
// invalid value, so the list keeps its length and can be compared with the applied one.
std::vector<QVariant> Table::masterValues() const {
    std::vector<QVariant> out;
    Table* m = master_ ? master_->dataSet() : nullptr;
    for (int i = 0; i < masterFields_.size(); ++i) {
        QVariant v;
        if (m && m->isOpen() && i < int(keyColumns_)) {
            if (Field* f = m->findField(masterFields_[i]))
                v = storedKeyValue(i, f->value());
        }
        out.push_back(v);
    }
    return out;
}

// Links the first master field to the first order column, the second to the second, and so on.
// Without applied values there is no restriction at all.
QueryExpr Table::masterExpr() const {
    if (!master_ || masterFields_.isEmpty() || !appliedMaster_)
        return QueryExpr::alwaysTrue();
    std::vector<QueryExpr> parts;
    const size_t n = std::min(appliedMaster_->size(), keyColumns_);
    for (size_t i = 0; i < n; ++i)
        parts.push_back(keyset::equal(order_[i].column, (*appliedMaster_)[i]));
    return QueryExpr::allOf(std::move(parts));
}

// Builds the test that a matching record exists in another table, which may lie in another folder.
// Everything is checked before the expression is made, and errors are thrown, so setFilterRecord
// can also call this purely as a check.
QueryExpr Table::conditionExpr(const RecordExists& c, QString* otherStore) const {
    const QString store = db_.storeOf(c.folder.isEmpty() ? db_.mainFolder() : c.folder, false);
    const std::optional<TableDef> other =
        store.isEmpty() ? std::nullopt : db_.layoutOf(store, Database::tableName(c.table));
    if (!other)
        throw DbError(ErrorCode::TableNotFound,
                      QStringLiteral("Tabelle '%1' nicht gefunden!").arg(c.table), c.table);
    const QStringList fields = splitFields(c.fields), own = splitFields(c.ownFields),
                      valueFields = splitFields(c.valueFields);
    // Field lists must pair up one to one, and at least one link or value is needed; otherwise the
    // condition would not say which record to look for.
    if (fields.size() != own.size() || valueFields.size() != c.values.size() ||
        (fields.isEmpty() && valueFields.isEmpty()))
        throw DbError(
            ErrorCode::InvalidValue,
            QStringLiteral("%1: Filterbedingung auf '%2' unvollständig").arg(name_, c.table),
            name_);
    auto fieldOf = [](const TableDef& def, const QString& name) -> const FieldDef& {
        const FieldDef* f = def.field(name);
        if (!f)
            throw DbError(ErrorCode::FieldNotFound,
                          QStringLiteral("%1: Feld '%2' nicht gefunden").arg(def.name, name),
                          def.name);
        return *f;
    };
    ExistsSpec x{store, other->name, store_, def_.name, {}, {}};
    for (int i = 0; i < fields.size(); ++i) {
        const FieldDef& theirs = fieldOf(*other, fields[i]);
        const FieldDef& mine = fieldOf(def_, own[i]);
        // Stored forms of different column types never compare equal.
        if (qstrcmp(codec::columnType(theirs.type), codec::columnType(mine.type)) != 0)
            throw DbError(ErrorCode::InvalidValue,
                          QStringLiteral("%1: Felder '%2' und '%3' nicht vergleichbar")
                              .arg(name_, mine.name, theirs.name),
                          name_);
        x.links.emplace_back(theirs.name, mine.name);
    }
    QVariantList values;
    for (int i = 0; i < valueFields.size(); ++i) {
        const FieldDef& theirs = fieldOf(*other, valueFields[i]);
        x.valueColumns << theirs.name;
        // Converted by the other table's column type, since that is where the value is compared.
        values << codec::toStorage(theirs.type, c.values[i], theirs.name);
    }
    // The caller that keeps the condition needs the store to register its use; a mere check passes
    // null.
    if (otherStore)
        *otherStore = store;
    return QueryExpr::rowExists(std::move(x), values);
}

// Keeps one cursor registered on the store the record condition reads, apart from this table's
// own. The same store again changes nothing, so repeated rebuilds don't add to the count, and an
// empty name just releases the former one.
void Table::holdConditionStore(const QString& store) {
    if (store == conditionStore_)
        return;
    if (!conditionStore_.isEmpty())
        db_.cursorClosed(conditionStore_);
    conditionStore_ = store;
    if (!store.isEmpty())
        db_.cursorOpened(store);
}

// Puts the view together from range or master link, filter text and record condition. It must run
// after each change to one of these or to the order. sameShape is the caller's word that only
// values differ, so the SQL text need not be made again to compare it.
void Table::rebuildView(bool sameShape) {
    // The condition first: when it does not fit, the view stays as it was.
    QString conditionStore;
    const QueryExpr condition = filtered_ && recordCondition_
                                    ? conditionExpr(*recordCondition_, &conditionStore)
                                    : QueryExpr::alwaysTrue();
    holdConditionStore(conditionStore);
    viewParts_.clear();
    heldLead_.clear();
    rangeStart_.clear();
    // An explicit range takes the place of the master link; the two are not combined. Once the
    // range is gone, the link applies again from appliedMaster_.
    if (range_) {
        viewParts_ = rangeParts(*range_, &heldLead_, &rangeStart_);
    } else {
        viewParts_.push_back({-1, masterExpr()});
        // appliedMaster_ is surely set in this branch, because masterExpr gives a true expression
        // without it.
        if (!viewParts_.back().expr.isTrue())
            heldLead_.assign(
                appliedMaster_->begin(),
                appliedMaster_->begin() + long(std::min(appliedMaster_->size(), keyColumns_)));
    }
    if (filtered_)
        viewParts_.push_back({-1, filterExpr_});
    if (!condition.isTrue())
        viewParts_.push_back({-1, condition});
    std::vector<QueryExpr> parts;
    for (const ViewPart& part : viewParts_)
        parts.push_back(part.expr);
    view_ = QueryExpr::allOf(std::move(parts));
    viewParams_.clear();
    db_.backend().collectParams(view_, viewParams_);
    viewRenewed();
    updateHeldFields();
    if (sameShape && texts_)
        return;
    // Index and condition text together identify the statements. If just the parameter values
    // differ, the shape stays equal and the texts in texts_ go on being used.
    QString shape = indexName_ + QLatin1Char('|') + indexFieldNames_ + QLatin1Char('|') +
                    (view_.isTrue() ? QString() : db_.backend().whereSql(view_));
    if (shape != viewShape_ || !texts_) {
        viewShape_ = std::move(shape);
        texts_.reset();
    }
}

// On a closed table the range is merely remembered. The values are kept as given and converted in
// rangeParts, as that needs the resolved order.
void Table::setRange(const QVariantList& start, const QVariantList& end, bool startExclusive,
                     bool endExclusive) {
    checkBrowseMode();
    range_ = RangeSpec{start, end, startExclusive, endExclusive};
    if (isOpen()) {
        rebuildView();
        firstOfNewView();
    }
}

void Table::viewRenewed() {
    ++viewGeneration_;
    countCache_.reset();
    numberCache_.reset();
    windowAtStart_ = windowAtEnd_ = false;  // the window belongs to the former view
}

void Table::setRangeNear(const QVariantList& start, const QVariantList& end, bool startExclusive,
                         bool endExclusive, const QVariantList& key) {
    requireOpen();
    checkBrowseMode();
    // The same range again (a refresh) makes the same conditions; a record condition is made
    // anew, as the other table's layout may have changed.
    const bool same = range_ && range_->start == start && range_->end == end &&
                      range_->startExclusive == startExclusive &&
                      range_->endExclusive == endExclusive && !(filtered_ && recordCondition_);
    // Caches and window flags must go even if the conditions are the same, since the records may
    // have changed.
    if (same) {
        viewRenewed();
    } else {
        range_ = RangeSpec{start, end, startExclusive, endExclusive};
        rebuildView();
    }
    // What firstOfNewView would have done before the search positions the cursor anew.
    if (!candidate_)
        db_.pollExternalChanges();
    // masterChanged clamps reach_ to between 21 and 64, so unless it has grown by then the next
    // master's records start with the smallest window.
    reach_ = 1;
    findNearest(key);
}

void Table::cancelRange() {
    checkBrowseMode();
    range_.reset();
    if (isOpen()) {
        rebuildView();
        firstOfNewView();
    }
}

void Table::compileFilter(const QString& text) {
    if (text.isEmpty()) {
        filterExpr_ = QueryExpr::alwaysTrue();
        filterRule_.reset();
        return;
    }
    // Rule and SQL are made in locals first: if the text can't be compiled, the former expression
    // and rule both stay in force.
    auto rule = std::make_shared<const Filter>(text, filterFieldsOf(def_));
    const Filter::Sql sql = rule->sql();
    filterExpr_ = QueryExpr::sqlFragment(sql.where, sql.params);
    filterRule_ = std::move(rule);
}

// On an open table the text is compiled before it is stored, so a bad filter throws with the old
// one intact. With filtering off the cursor stays where it is, as the text does not affect the
// view.
void Table::setFilter(const QString& text) {
    checkBrowseMode();
    if (isOpen())
        compileFilter(text);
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
    windowAtStart_ = windowAtEnd_ = false;
    if (isOpen()) {
        try {
            rebuildView();
        } catch (...) {
            // Switching on can fail in conditionExpr, for instance when the other table is
            // missing. With the flag back off, the second rebuild leaves the condition out and
            // restores the former view.
            filtered_ = !on;
            rebuildView();
            throw;
        }
        first();
    }
}

void Table::setFilterRecord(RecordFilter filter, std::optional<RecordExists> condition) {
    checkBrowseMode();
    if (isOpen() && condition)
        conditionExpr(*condition, nullptr);  // throws before anything changes
    // Only the condition is part of the view's SQL. A change of callback alone leaves the
    // statements valid, but counts and record numbers depend on which records it accepts, so those
    // are dropped.
    const bool viewChanges = recordCondition_.has_value() || condition.has_value();
    recordFilter_ = std::move(filter);
    recordCondition_ = std::move(condition);
    windowAtStart_ = windowAtEnd_ = false;
    if (isOpen()) {
        if (viewChanges) {
            rebuildView();
        } else {
            countCache_.reset();
            numberCache_.reset();
        }
        if (filtered_)
            first();
    }
}

// Moves this table from the old source's list of details to the new one's, so removal and adding
// must stay paired. On a closed table appliedMaster_ stays unset.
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
        // rebuildView prefers a range to the link, so a range left standing would hide the new
        // master.
        range_.reset();
        if (master_)
            appliedMaster_ = masterValues();
        rebuildView();
        first();
    }
}

void Table::setMasterFields(const QString& fields) {
    masterFields_ = splitFields(fields);
    // Tells followsField that its cached list of master fields is out of date.
    ++masterFieldsStamp_;
    appliedMaster_.reset();
    if (isOpen() && master_) {
        checkBrowseMode();
        range_.reset();
        appliedMaster_ = masterValues();
        rebuildView();
        first();
    }
}

// Follows the master to another record. If the linked values are the same, blanks included,
// nothing is read and the cursor and an explicit range stay.
void Table::masterChanged() {
    if (!isOpen() || !master_ || masterFields_.isEmpty())
        return;
    std::vector<QVariant> values = masterValues();
    if (appliedMaster_ && appliedMaster_->size() == values.size() &&
        std::equal(values.begin(), values.end(), appliedMaster_->begin(), sameStored))
        return;
    checkBrowseMode();
    // Values of the same blanks give the view the same form, and so the same statements.
    const bool sameShape =
        !range_ && appliedMaster_ && appliedMaster_->size() == values.size() &&
        std::equal(values.begin(), values.end(), appliedMaster_->begin(),
                   [](const QVariant& a, const QVariant& b) { return blank(a) == blank(b); });
    // Walked to its end with the former master (a report, a total): the next one's records are
    // walked whole too and come in one read of a larger window.
    const bool walkedWhole = eof_ && pos_ >= 0;
    // Must come after the comparison above, which needs the former master's values, and before
    // rebuildView, which reads the new ones.
    appliedMaster_ = std::move(values);
    range_.reset();  // an explicit range lasts until the master moves on
    rebuildView(sameShape);
    // The new view's records are read anew in any case, with what other processes saved: the
    // former master's window needs no resync first.
    db_.pollExternalChanges();
    // A reach_ of 10 reads 21 records, 40 reads 40 and 200 reads 64; after a full walk it is 256.
    readFirst(walkedWhole ? kWholeWindow : std::clamp(reach_, kFirstWindow, kWindow));
}

// Tells whether a change of this master field can alter the linked values. Without a master it
// answers true.
bool Table::followsField(const Field& f) const {
    Table* m = master_ ? master_->dataSet() : nullptr;
    if (!m)
        return true;
    Followed& c = followed_;
    // The cache holds pointers to the master's fields, so it must be rebuilt when the master, its
    // layout or the list of names changes.
    if (c.master != m || c.stamp != m->layoutStamp() || c.names != masterFieldsStamp_) {
        c.fields.clear();
        c.anyCalculated = false;
        for (const QString& name : masterFields_) {
            if (const Field* mf = m->findField(name)) {
                c.fields.push_back(mf);
                c.anyCalculated = c.anyCalculated || mf->isCalculated();
            }
        }
        c.master = m;
        c.stamp = m->layoutStamp();
        c.names = masterFieldsStamp_;
    }
    // A calculated link field may depend on any other field, so then every field counts as
    // followed.
    return c.anyCalculated || std::find(c.fields.begin(), c.fields.end(), &f) != c.fields.end();
}

bool Table::sameLayout(const Table& other) const {
    // The order of fields and of indexes counts too, as they are compared place by place.
    return sameLayoutAs(def_, other.def_);
}

Table::View Table::saveView() const {
    return {indexName_,    indexFieldNames_, range_,        filterText_, filtered_,
            recordFilter_, master_,          masterFields_, bookmark(),  recordCondition_};
}

// Brings back what saveView took. All settings are put in place before the single rebuildView, so
// no mixture of old and new ones is ever queried.
void Table::restoreView(const View& v, bool readAhead) {
    checkBrowseMode();
    if (master_ != v.master) {
        if (master_)
            master_->removeDetail(this);
        master_ = v.master;
        if (master_)
            master_->addDetail(this);
    }
    masterFields_ = v.masterFields;
    ++masterFieldsStamp_;
    recordFilter_ = v.recordFilter;
    recordCondition_ = v.recordCondition;
    filtered_ = v.filtered;
    indexName_ = v.indexName;
    indexFieldNames_ = v.indexFieldNames;
    // A closed table just keeps the settings; the filter is not compiled and the saved position is
    // not used.
    if (!isOpen()) {
        filterText_ = v.filter;
        range_ = v.range;
        return;
    }
    resolveIndex(indexName_, indexFieldNames_);
    filterText_ = v.filter;
    compileFilter(filterText_);
    // Master values are converted by the order's columns, so they have to be taken after
    // resolveIndex.
    appliedMaster_.reset();
    if (master_)
        appliedMaster_ = masterValues();
    range_ = v.range;
    rebuildView();
    // The saved record may be gone or outside the view; then the cursor goes to the start, and
    // readAhead chooses how.
    if (gotoBookmark(v.position))
        return;
    if (readAhead)
        first();
    else
        firstOfNewView(false);
}

}  // namespace vx::db
