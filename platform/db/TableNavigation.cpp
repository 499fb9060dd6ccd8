// Reading in windows, moving, searching, bookmarks and snapshots.
#include "platform/db/Table.h"

#include "platform/db/Database.h"
#include "platform/db/TableSupport.h"
#include "platform/db/ValueCodec.h"

#include <QScopedValueRollback>
#include <algorithm>
#include <limits>

namespace vx::db {

using namespace tablesupport;

// --- reading ------------------------------------------------------------------------------

std::vector<QVariant> Table::keyOf(const RowData& row) const {
    std::vector<QVariant> key;
    key.reserve(order_.size());
    for (int fi : orderField_)
        key.push_back(fi < 0 ? QVariant(row.rid) : row.values[size_t(fi)]);
    key.back() = QVariant(row.rid);
    return key;
}

SelectSpec Table::spec(const QueryExpr& where, bool forward, int limit, bool inView) const {
    SelectSpec s;
    s.store = store_;
    s.table = def_.name;
    s.ridColumn = ridColumn_;
    s.columns = readColumns(inView);
    s.where = where;
    s.order = order_;
    s.reverse = !forward;
    s.limit = limit;
    return s;
}

Database::StatementTexts& Table::viewTexts() {
    updateJoins();
    if (!texts_)
        texts_ = db_.statementTexts(store_ + QLatin1Char('|') + def_.name + QLatin1Char('|') +
                                    viewShape_ + joinShape_ + QLatin1Char('|') + projectionShape_ +
                                    QLatin1Char('|') + heldShape_);
    return *texts_;
}

std::vector<ReadStatement>& Table::statementTexts(const QByteArray& shape, size_t count) {
    Database::StatementTexts& all = viewTexts();
    // Reads without the joined columns, and whole records of a projected cursor, keep
    // statements of their own.
    QByteArray key = shape;
    if (!readPlaces_.empty() && !projectedRead())
        key.prepend('*');
    if (!joinReads_ && !joins_.empty())
        key.prepend('~');
    std::vector<ReadStatement>& texts = all.byShape[key];
    if (texts.size() < count)
        texts.resize(count);
    return texts;
}

std::vector<RowData> Table::keptRead(ReadStatement& st, int fixed, int behind,
                                     const QueryExpr& extra, const QueryExpr* tier, bool forward,
                                     int limit) {
    SelectSpec sp;
    if (st.sql.isEmpty()) {
        std::vector<QueryExpr> parts{viewFixing(fixed, behind), extra};
        if (tier)
            parts.push_back(*tier);
        sp = spec(QueryExpr::allOf(std::move(parts)), forward, limit);
    } else {
        // The text binds the view's values, then those of extra and tier (see allOf).
        sp.table = def_.name;
        sp.columns = readColumns();
        sp.limit = limit;
        sp.params = viewParams_;
        db_.backend().collectParams(extra, sp.params);
        if (tier)
            db_.backend().collectParams(*tier, sp.params);
    }
    sp.kept = &st;
    sp.reuse = &spare_;
    return readRows(sp);
}

std::vector<RowData> Table::rawFetch(const std::vector<QVariant>* from, bool forward, int n,
                                     const QueryExpr& extra, int extraFixed,
                                     const QByteArray& extraShape, int extraBehind) {
    std::vector<RowData> out;
    if (view_.isFalse() || extra.isFalse())
        return out;
    const bool keep = extra.isTrue() || !extraShape.isEmpty();
    if (!from && keep) {
        ReadStatement& st = statementTexts((forward ? "f" : "b") + extraShape + "A", 1)[0];
        return keptRead(st, extraFixed, extraBehind, extra, nullptr, forward, n);
    }
    if (!from) {
        SelectSpec sp =
            spec(QueryExpr::allOf({viewFixing(extraFixed, extraBehind), extra}), forward, n);
        return readRows(sp);
    }
    // The scans after the key, one lock of the store for all of them.
    const ReadScope read(db_);
    std::vector<int> fixed;
    const int held = heldEqual(*from);
    std::vector<QueryExpr> tiers =
        keyset::seekTiers(order_, *from, forward, uniqueCount_, &fixed, held);
    // The statements' shape follows from the view, the direction, the columns the view holds
    // equal and which key values are blank; they are kept for the next refill.
    std::vector<ReadStatement>* kept = nullptr;
    if (keep) {
        QByteArray shape = extraShape;
        shape.reserve(shape.size() + int(from->size()) + 3);
        shape += forward ? 'F' : 'B';
        shape += char('a' + held);
        for (const QVariant& v : *from)
            shape += blank(v) ? '0' : '1';
        kept = &statementTexts(shape, tiers.size());
    }
    // The key is a record's of the view, so the range's bound behind it holds for every row
    // after it: that bound is only tested and each scan starts at its own bound instead.
    const int behind = forward ? 1 : -1;
    for (size_t t = 0; t < tiers.size(); ++t) {
        const int want = n - int(out.size());
        if (want <= 0)
            break;
        if (tiers[t].isFalse())
            continue;
        const int fix = std::max(fixed[t], extraFixed);
        std::vector<RowData> part;
        if (kept) {
            part = keptRead((*kept)[t], fix, behind, extra, &tiers[t], forward, want);
        } else {
            SelectSpec sp =
                spec(QueryExpr::allOf({viewFixing(fix, behind), extra, std::move(tiers[t])}),
                     forward, want);
            part = readRows(sp);
        }
        for (RowData& r : part)
            out.push_back(std::move(r));
    }
    return out;
}

std::vector<RowData> Table::readOn(int skip, int count) {
    if (view_.isFalse())
        return {};
    ReadStatement& st = statementTexts("fO", 1)[0];
    SelectSpec sp;
    if (st.sql.isEmpty()) {
        sp = spec(view_, true, count);
    } else {
        sp.table = def_.name;
        sp.columns = readColumns();
        sp.limit = count;
        sp.params = viewParams_;
    }
    sp.offset = skip;
    sp.kept = &st;
    sp.reuse = &spare_;
    return readRows(sp);
}

bool Table::accepts(const RowData& row) {
    if (!filtersByCallback())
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
                                  const QueryExpr& extra, int extraFixed, const QByteArray& shape,
                                  int extraBehind) {
    if (!filtersByCallback())
        return rawFetch(from, forward, n, extra, extraFixed, shape, extraBehind);
    // The filter's own look-ups read under the same lock as the records they test.
    const ReadScope read(db_);
    std::vector<RowData> out;
    std::vector<QVariant> key;
    const std::vector<QVariant>* at = from;
    const int batch = std::max(n, kWindow);
    while (int(out.size()) < n) {
        std::vector<RowData> raw =
            rawFetch(at, forward, batch, extra, extraFixed, shape, extraBehind);
        const bool more = int(raw.size()) == batch;
        if (more)
            key = keyOf(raw.back());
        for (RowData& r : raw) {
            if (int(out.size()) < n && accepts(r))
                out.push_back(std::move(r));
        }
        // The rows passed over lend their storage to the next batch: most records are rejected
        // by a selective filter, and each of their values would be made anew.
        retire(raw);
        if (!more)
            break;
        at = &key;
    }
    return out;
}

std::optional<RowData> Table::readRid(qint64 rid, bool inView) {
    if (inView && view_.isFalse())
        return std::nullopt;
    ReadStatement& st = statementTexts(inView ? "R1" : "R0", 1)[0];
    SelectSpec s;
    if (st.sql.isEmpty()) {
        const QueryExpr byRid =
            QueryExpr::compare({ridColumn_, false}, CmpOp::Equal, QVariant(rid));
        s = spec(inView ? QueryExpr::allOf({view_, byRid}) : byRid, true, 1, inView);
        s.order.clear();
    } else {
        s.table = def_.name;
        s.columns = readColumns(inView);
        s.limit = 1;
        if (inView)
            s.params = viewParams_;
        s.params << QVariant(rid);
    }
    s.kept = &st;
    s.reuse = &spare_;
    std::vector<RowData> rows = readRows(s, inView);
    if (rows.empty() || (inView && !accepts(rows.front())))
        return std::nullopt;
    return std::move(rows.front());
}

std::vector<RowData> Table::readRids(const std::vector<qint64>& rids, bool projected) {
    std::vector<RowData> out;
    if (view_.isFalse())
        return out;
    constexpr qsizetype kBatch = 128;
    // For edits: whole records, or the fields edits ask for.
    const QScopedValueRollback<bool> whole(wholeRows_, true);
    const QScopedValueRollback<bool> edit(editRead_, projected);
    for (size_t at = 0; at < rids.size(); at += size_t(kBatch)) {
        const size_t end = std::min(rids.size(), at + size_t(kBatch));
        // A walk's records mostly follow each other by row id: a range of them is stepped
        // through instead of looked up one by one from a list.
        bool run = end - at >= 2;
        for (size_t i = at + 1; run && i < end; ++i)
            run = rids[i - 1] < std::numeric_limits<qint64>::max() && rids[i] == rids[i - 1] + 1;
        QVariantList ids;
        int length = 2;
        if (run) {
            ids << QVariant(rids[at]) << QVariant(rids[end - 1]);
        } else {
            for (size_t i = at; i < end; ++i)
                ids << QVariant(rids[i]);
            // Padded to one of a few lengths, each with its statement kept (see
            // prefetchLookups).
            length = kBatch / 8;
            while (length < ids.size())
                length *= 2;
            while (ids.size() < length)
                ids << QVariant();  // matches nothing
        }
        ReadStatement& st =
            statementTexts((run ? QByteArray("ER") : "E" + QByteArray::number(length)) +
                               (projected ? editShape_ : QByteArray()),
                           1)[0];
        SelectSpec s;
        if (st.sql.isEmpty()) {
            const QStringList marks(length, QStringLiteral("?"));
            const QueryExpr in = QueryExpr::sqlFragment(
                Backend::quote(ridColumn_) +
                    (run ? QStringLiteral(" BETWEEN ? AND ?")
                         : QStringLiteral(" IN (") + marks.join(QLatin1Char(',')) +
                               QLatin1Char(')')),
                ids);
            s = spec(QueryExpr::allOf({view_, in}), true, -1);
            s.order.clear();
        } else {
            s.table = def_.name;
            s.columns = readColumns();
            s.params = viewParams_ + ids;
        }
        if (projected)
            s.columns = editColumns_;
        s.kept = &st;
        s.reuse = &spare_;
        for (RowData& r : readRows(s)) {
            if (accepts(r))
                out.push_back(std::move(r));
        }
    }
    return out;
}

void Table::retire(std::vector<RowData>& rows) {
    // A save kept as written takes its row as it leaves the window.
    if (savedRecords_ && !savedRecords_->awaited_.empty()) {
        for (RowData& r : rows) {
            if (!r.values.empty())
                savedRecords_->leaving(r);
        }
    }
    // The next read fills their storage again instead of allocating and freeing it per row.
    // Reads take spare rows from the back: the first row goes last, so that reading the same
    // records again gives each its own storage back, whose slots then hold values of the same
    // kind and length.
    // Rows moved elsewhere before are left out.
    size_t room = size_t(kWholeWindow) - std::min(spare_.size(), size_t(kWholeWindow));
    size_t end = 0;
    for (; end < rows.size() && room > 0; ++end) {
        if (!rows[end].values.empty())
            --room;
    }
    for (size_t i = end; i-- > 0;) {
        if (!rows[i].values.empty())
            spare_.push_back(std::move(rows[i]));
    }
    rows.clear();
}

void Table::replaceWindow(std::vector<RowData>&& rows) {
    std::swap(win_, rows);
    retire(rows);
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
    refill_ = 4;
    sinceSearch_ = -1;
    windowAtStart_ = windowAtEnd_ = false;
    winOffset_ = -1;
    retire(win_);
    win_.push_back(std::move(row));
    pos_ = 0;
    eof_ = bof_ = false;
    markSeen();
    notifyScroll();
}

void Table::positionAfter(const std::vector<QVariant>& key) {
    refill_ = std::min(kWindow, 2 * kFirstWindow);
    sinceSearch_ = -1;
    std::vector<RowData> after = fetch(&key, true, kFirstWindow);
    windowAtStart_ = false;
    windowAtEnd_ = int(after.size()) < kFirstWindow;
    winOffset_ = -1;
    if (!after.empty()) {
        replaceWindow(std::move(after));
        pos_ = 0;
        eof_ = bof_ = false;
        markSeen();
        notifyScroll();
        return;
    }
    readLast();
}

void Table::ensureFresh() {
    if (state_ != State::Browse || candidate_)
        return;
    db_.pollExternalChanges();
    if (!windowCurrent())
        resync();
}

void Table::freshForWrite(bool sameKey) {
    if (state_ != State::Browse || candidate_)
        return;
    db_.pollExternalChanges(0);
    if (windowCurrent())
        return;
    if (pos_ < 0) {
        resync();
        return;
    }
    const qint64 rid = win_[size_t(pos_)].rid;
    const QString key = sameKey ? keyText(win_[size_t(pos_)]) : QString();
    resync();
    // Never the next record in its place: the user chose this one.
    if (pos_ < 0 || win_[size_t(pos_)].rid != rid ||
        (sameKey && keyText(win_[size_t(pos_)]) != key))
        throw recordDeleted(name_);
}

void Table::resync(std::optional<RowData>* current) {
    // Handlers called while the cursor moves (scroll, calculated fields, bound controls) may
    // save and read again; the read then takes the record as it is rather than move anew.
    if (resyncing_)
        return;
    const QScopedValueRollback<bool> busy(resyncing_, true);
    countCache_.reset();
    numberCache_.reset();
    // What is read from here on is the current state; the old window is not.
    markSeen();
    windowAtStart_ = windowAtEnd_ = false;
    if (pos_ < 0) {
        readFirst(kFirstWindow);  // an empty view may have gained records
        return;
    }
    const bool wasEof = eof_, wasBof = bof_;
    std::optional<RowData> row =
        current ? std::move(*current) : readRid(win_[size_t(pos_)].rid, true);
    if (row) {
        positionAt(std::move(*row));
        eof_ = wasEof;
        bof_ = wasBof;
    } else {
        positionAfter(keyOf(win_[size_t(pos_)]));
    }
}

void Table::first() {
    requireOpen();
    checkBrowseMode();
    ensureFresh();
    // A caller that walked further than a first page last time (a taller grid, a report
    // reading the first rows) gets them in one read; a cursor new to the view goes by the one
    // closed on it last.
    int walked = reach_;
    if (!walkedFirst_ && walked <= 1)
        walked = viewTexts().firstWalk;
    walkedFirst_ = true;
    readFirst(std::clamp(walked, kFirstWindow, kWindow));
}

void Table::firstOfNewView(bool readAhead) {
    ensureFresh();
    // After a view change the cursor mostly goes elsewhere (a search, a saved record) unless
    // the last walk went on from the start: its first page is then read as far as that walk.
    const int count = readAhead && reach_ > 1 ? std::clamp(reach_, kFirstWindow, kWindow) : 1;
    readFirst(count);
    if (count == 1)
        refill_ = 2 * kFirstWindow;  // as after opening
}

void Table::readFirst(int count, std::optional<ReadScope>* read) {
    if (windowAtStart_ && !win_.empty()) {
        // The window already begins with the view's first record.
        pos_ = 0;
        bof_ = true;
        eof_ = false;
        notifyScroll();
        return;
    }
    // A page follows the first one at the same size (a grid's next page), then windows grow.
    refill_ = kFirstWindow;
    reach_ = 1;
    sinceSearch_ = -1;
    // A detail shown with its lookups reads them with its records, under one read lock.
    std::optional<ReadScope> local;
    if (!read && !lookupMemo_.empty()) {
        local.emplace(db_);
        read = &local;
    }
    std::vector<RowData> rows = fetch(nullptr, true, count);
    windowAtStart_ = true;
    windowAtEnd_ = int(rows.size()) < count;
    // A condition the statements test keeps their offsets; a callback's rejects do not.
    winOffset_ = filtersByCallback() ? -1 : 0;
    if (rows.empty()) {
        if (read)
            read->reset();
        setEmpty();
        return;
    }
    replaceWindow(std::move(rows));
    pos_ = 0;
    bof_ = true;
    eof_ = false;
    markSeen();
    prefetchShownLookups();
    if (read)
        read->reset();
    notifyScroll();
}

void Table::last() {
    requireOpen();
    checkBrowseMode();
    ensureFresh();
    if (windowAtEnd_ && !win_.empty()) {
        pos_ = int(win_.size()) - 1;
        eof_ = true;
        bof_ = false;
        notifyScroll();
        return;
    }
    refill_ = kFirstWindow;
    readLast();
}

void Table::readLast() {
    sinceSearch_ = -1;
    std::vector<RowData> rows = fetch(nullptr, false, kFirstWindow);
    winOffset_ = -1;
    windowAtEnd_ = true;
    windowAtStart_ = int(rows.size()) < kFirstWindow;
    if (rows.empty()) {
        setEmpty();
        return;
    }
    std::reverse(rows.begin(), rows.end());
    replaceWindow(std::move(rows));
    pos_ = int(win_.size()) - 1;
    eof_ = true;
    bof_ = false;
    markSeen();
    notifyScroll();
}

bool Table::next() {
    return step(true);
}

bool Table::prior() {
    return step(false);
}

// One record on in index order (or back); refills the window from the current key when the
// move leaves it, keeping the current row as the window's edge.
bool Table::step(bool forward) {
    requireOpen();
    checkBrowseMode();
    ensureFresh();
    bool& edge = forward ? eof_ : bof_;
    if (pos_ < 0) {
        edge = true;
        return false;
    }
    const int target = forward ? pos_ + 1 : pos_ - 1;
    if (target >= 0 && target < int(win_.size())) {
        pos_ = target;
        if (winOffset_ >= 0)
            reach_ = std::max(reach_, winOffset_ + pos_ + 1);
        if (forward && sinceSearch_ >= 0)
            searchWalk_ = ++sinceSearch_;
        bof_ = eof_ = false;
        notifyScroll();
        return true;
    }
    bool& farEnd = forward ? windowAtEnd_ : windowAtStart_;
    bool& nearEnd = forward ? windowAtStart_ : windowAtEnd_;
    if (farEnd) {
        // The last read already found the end of the view.
        edge = true;
        return false;
    }
    const std::vector<QVariant> key = keyOf(win_[size_t(pos_)]);
    const int count = refill_;
    refill_ = std::min(kWindow, refill_ * 2);
    // Near the start of a view read from there, the statement of the first page goes on. The
    // record it finds in the current one's place shows that nothing moved before it meanwhile;
    // else the refill seeks by key.
    const int at = winOffset_ >= 0 ? winOffset_ + pos_ : -1;
    std::vector<RowData> rows;
    bool continued = false;
    {
        const ReadScope read(db_);
        if (forward && at >= 0 && at <= kContinueLimit && !filtersByCallback()) {
            rows = readOn(at, count + 1);
            continued = !rows.empty() && rows.front().rid == win_[size_t(pos_)].rid;
            if (continued)
                rows.erase(rows.begin());
        }
        if (!continued)
            rows = fetch(&key, forward, count);
    }
    farEnd = int(rows.size()) < count;
    if (rows.empty()) {
        edge = true;
        return false;
    }
    // The current record and up to a window of those on its other side stay: a grid going back
    // a page after scrolling on reads nothing. Whether they reach the view's end there is not
    // kept: first() and last() read their page anew, sized by how far the walk went.
    nearEnd = false;
    const int size = int(win_.size());
    std::vector<RowData> moved;
    int kept = 0;  // records kept before (forward) or after the current one
    if (forward) {
        const int from = std::max(0, pos_ - kWindow);
        kept = pos_ - from;
        moved.reserve(size_t(kept) + 1 + rows.size());
        for (int i = from; i <= pos_; ++i)
            moved.push_back(std::move(win_[size_t(i)]));
        for (RowData& r : rows)
            moved.push_back(std::move(r));
        pos_ = kept + 1;
    } else {
        const int to = std::min(size, pos_ + 1 + kWindow);
        kept = to - pos_ - 1;
        moved.reserve(rows.size() + size_t(kept) + 1);
        for (auto r = rows.rbegin(); r != rows.rend(); ++r)
            moved.push_back(std::move(*r));
        for (int i = pos_; i < to; ++i)
            moved.push_back(std::move(win_[size_t(i)]));
        pos_ = int(rows.size()) - 1;
    }
    replaceWindow(std::move(moved));
    winOffset_ = continued ? at - kept : -1;
    if (forward && at >= 0)
        reach_ = continued ? std::max(reach_, at + 2) : kWindow;
    if (forward && sinceSearch_ >= 0)
        searchWalk_ = ++sinceSearch_;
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
    const QScopedValueRollback<bool> plain(joinReads_, false);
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
    if (filtersByCallback()) {
        const ReadScope read(db_);
        n = scanCount(QueryExpr::alwaysTrue(), 0);
    } else {
        n = db_.backend().count(store_, def_.name, view_, &statementTexts("C", 1)[0].sql);
    }
    countCache_ = std::make_pair(key, n);
    return n;
}

qint64 Table::recNo() {
    requireOpen();
    ensureFresh();
    if (pos_ < 0 || state_ == State::Insert)
        return 0;
    // A grid asks again for the same record until the cursor moves or something is saved.
    const quint64 stamp = seenVersion_ * 1000003u + viewGeneration_;
    const qint64 rid = win_[size_t(pos_)].rid;
    if (numberCache_ && numberCache_->stamp == stamp && numberCache_->rid == rid)
        return numberCache_->number;
    qint64 number = 0;
    if (windowAtStart_ && pos_ == 0) {
        number = 1;
    } else if (windowAtEnd_ && pos_ == int(win_.size()) - 1) {
        number = recordCount();  // the last record's number is the count, often known
        if (seenVersion_ * 1000003u + viewGeneration_ != stamp)
            return recNo();  // the count's look found another save: the window moved
    } else {
        number = countBefore(win_[size_t(pos_)]) + 1;
    }
    numberCache_ = RecordNumber{stamp, rid, number};
    return number;
}

qint64 Table::countBefore(const RowData& row) {
    const std::vector<QVariant> key = keyOf(row);
    qint64 before = 0;
    std::vector<int> fixed;
    const int held = heldEqual(key);
    std::vector<QueryExpr> tiers =
        keyset::seekTiers(order_, key, false, uniqueCount_, &fixed, held);
    const QByteArray shape =
        blankMask("P", QVariantList(key.begin(), key.end())) + char('a' + held);
    const ReadScope read(db_);
    for (size_t t = 0; t < tiers.size(); ++t) {
        if (filtersByCallback())
            before += scanCount(tiers[t], fixed[t]);
        else
            before += db_.backend().count(store_, def_.name,
                                          QueryExpr::allOf({viewFixing(fixed[t], -1), tiers[t]}),
                                          &statementTexts(shape, tiers.size())[t].sql);
    }
    return before;
}

// --- keys ---------------------------------------------------------------------------------

bool Table::findKey(const QVariantList& key) {
    requireOpen();
    checkBrowseMode();
    std::vector<QueryExpr> parts;
    const int n = std::min<int>(key.size(), int(keyColumns_));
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
    const int n = std::min<int>(key.size(), int(keyColumns_));
    for (int i = 0; i < n; ++i)
        values.push_back(storedKeyValue(i, key[i]));
    // No scan goes past the columns the view holds equal to the key's values.
    const int held = heldEqual(values);
    std::vector<int> fixed;
    std::vector<QueryExpr> tiers = keyset::atOrAfterTiers(order_, values, &fixed, held);
    // On the first column a range bounds, the key and the range's start both bound the scans
    // from below: the tighter one starts them, the other is only tested ('k': the key's, 's':
    // the range's; either way both hold).
    const int bounded = int(heldLead_.size());
    char start = '-';
    if (range_ && held == bounded && bounded<n&& int(rangeStart_.size())> bounded) {
        const OrderColumn& oc = order_[size_t(bounded)];
        const std::optional<int> c = compareStored(
            values[size_t(bounded)], rangeStart_[size_t(bounded)], oc.column.caseless);
        if (c)
            start = (oc.descending ? -*c : *c) >= 0 ? 'k' : 's';
    }
    const QByteArray shape =
        blankMask("N", QVariantList(values.begin(), values.end())) + char('a' + held) + start;
    // A search is mostly followed by the page a grid shows from the record found, as tall as
    // the walk after the last search went: when it went on, that page is read with the record.
    const int page = std::clamp(searchWalk_ + 1, kFirstWindow, kWindow);
    const int want = searchWalk_ > 0 ? page : 1;
    std::vector<RowData> rows;
    {
        // One statement needs no read transaction of its own.
        std::optional<ReadScope> read;
        if (tiers.size() > 1)
            read.emplace(db_);
        for (size_t t = 0; t < tiers.size() && int(rows.size()) < want; ++t) {
            int behind = 0;
            if (fixed[t] == bounded && start == 'k')
                behind = 1;
            else if (fixed[t] == bounded && start == 's')
                tiers[t] =
                    keyset::testedOnly(std::move(tiers[t]), order_[size_t(bounded)].column.name);
            std::vector<RowData> part = fetch(nullptr, true, want - int(rows.size()), tiers[t],
                                              fixed[t], shape + QByteArray::number(int(t)), behind);
            for (RowData& r : part)
                rows.push_back(std::move(r));
        }
    }
    if (!rows.empty()) {
        // As positionAt, with the rows after the record found in the window before anyone is
        // told of the move.
        refill_ = 4;
        sinceSearch_ = -1;
        windowAtStart_ = false;
        windowAtEnd_ = int(rows.size()) < want;
        winOffset_ = -1;
        replaceWindow(std::move(rows));
        pos_ = 0;
        eof_ = bof_ = false;
        markSeen();
        notifyScroll();
        refill_ = page;
        searchWalk_ = sinceSearch_ = 0;
        return;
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

void Table::clearLookupPlans() {
    lookupPlans_.clear();
    lastPlan_ = nullptr;
    lastPlanKey_ = {};
}

const Table::LookupPlan& Table::lookupPlan(const QString& fields, const QString& resultFields) {
    const auto same = [](const QString& a, const QString& b) {
        return a.constData() == b.constData() && a.size() == b.size();
    };
    if (lastPlan_ && same(lastPlanKey_.first, fields) && same(lastPlanKey_.second, resultFields))
        return *lastPlan_;
    std::pair<QString, QString> key{fields, resultFields};
    auto it = lookupPlans_.constFind(key);
    if (it == lookupPlans_.cend()) {
        LookupPlan plan;
        const QStringList names = splitFields(fields);
        for (const QString& n : names)
            plan.keys.push_back(&fieldByName(n));
        plan.keyNames = names.join(QLatin1Char(';')).toLower().toUtf8();
        plan.resultTail = "|";
        for (const QString& r : splitFields(resultFields)) {
            const Field& f = fieldByName(r);
            if (f.isCalculated())
                throw DbError(
                    ErrorCode::FieldNotFound,
                    QStringLiteral("%1: Feld '%2' ist berechnet").arg(name_, f.fieldName()), name_);
            plan.result.push_back(&f);
            plan.columns << columns_[f.fieldNo()];
            plan.resultTail += QByteArray::number(f.fieldNo()) + ',';
        }
        // Callers building their lists on the fly must not grow this without bound.
        if (lookupPlans_.size() >= 64)
            clearLookupPlans();
        it = lookupPlans_.insert(key, std::move(plan));
    }
    lastPlanKey_ = std::move(key);
    lastPlan_ = &it.value();
    return *lastPlan_;
}

QVariantList Table::lookup(const QString& fields, const QVariantList& values,
                           const QString& resultFields) {
    requireOpen();
    const LookupPlan& plan = lookupPlan(fields, resultFields);
    QVariantList stored;
    stored.reserve(qsizetype(plan.keys.size()));
    for (size_t i = 0; i < plan.keys.size(); ++i) {
        const Field& f = *plan.keys[i];
        const QVariant v = qsizetype(i) < values.size() ? values[qsizetype(i)] : QVariant();
        stored << codec::toStorage(f.dataType(), v, f.fieldName());
    }
    const auto condition = [&] {
        std::vector<QueryExpr> parts;
        parts.reserve(plan.keys.size());
        for (size_t i = 0; i < plan.keys.size(); ++i)
            parts.push_back(
                keyset::equal({plan.keys[i]->fieldName(), false}, stored[qsizetype(i)]));
        return QueryExpr::allOf(std::move(parts));
    };
    const QByteArray shape = blankMask("L", stored) + plan.keyNames;
    const std::vector<const Field*>& result = plan.result;
    QVariantList out;
    if (filtersByCallback()) {
        // The filter tests whole records.
        std::vector<RowData> rows = fetch(nullptr, true, 1, condition(), 0, shape);
        if (rows.empty())
            return out;
        for (const Field* f : result)
            out << codec::fromStorage(f->dataType(), rows.front().values[size_t(f->fieldNo())]);
        return out;
    }
    // Only the columns asked for: a wide record costs its decoding for every look-up.
    if (view_.isFalse())
        return out;
    ReadStatement& st = statementTexts(shape + plan.resultTail, 1)[0];
    SelectSpec sp;
    if (st.sql.isEmpty()) {
        const QueryExpr where = condition();
        if (where.isFalse())
            return out;
        sp = spec(QueryExpr::allOf({viewFixing(0), where}), true, 1);
    } else {
        // The kept text binds the view's values, then each key value that is not blank (a
        // blank one is tested with IS NULL), as the condition above renders them.
        sp.table = def_.name;
        sp.limit = 1;
        sp.params = viewParams_;
        for (const QVariant& v : stored)
            if (!blank(v))
                sp.params << v;
    }
    sp.columns = plan.columns;
    sp.kept = &st;
    const std::vector<RowData> rows = db_.backend().select(sp);
    if (rows.empty())
        return out;
    for (size_t i = 0; i < result.size(); ++i)
        out << codec::fromStorage(result[i]->dataType(), rows.front().values[i]);
    return out;
}

quint64 Table::currentStamp() {
    requireOpen();
    db_.pollExternalChanges(0);
    return lookupStamp();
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
    if (const auto it = ahead_.find(mark.rid); it != ahead_.end()) {
        db_.pollExternalChanges(0);
        // Moved, not copied: edit() takes it back from the window. Once moved, a second visit
        // reads the record.
        if (aheadCurrent(*it) && !it->row.values.empty()) {
            positionAt(std::move(it->row));
            it->row.values.clear();
            return true;
        }
    }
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
    const quint64 id = fileId();
    const QScopedValueRollback<bool> plain(joinReads_, false);
    if (!filtersByCallback()) {
        // The statement tests the whole view: only the row ids need reading, in one go.
        if (view_.isFalse())
            return marks;
        SelectSpec s = spec(view_, true, -1);
        s.columns.clear();
        const ReadScope read(db_);
        const std::vector<RowData> rows = db_.backend().select(s);
        marks.reserve(rows.size());
        for (const RowData& r : rows)
            marks.push_back({id, r.rid});
        return marks;
    }
    std::vector<QVariant> key;
    const std::vector<QVariant>* at = nullptr;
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

namespace {
// Records locked ahead at a time: one write of the lock registry serves them all, and another
// user waits for no record far ahead of the walk.
constexpr size_t kEditGroup = 128;
}  // namespace

SnapshotWalk::~SnapshotWalk() {
    if (!editEach_)
        return;
    try {
        table_.releaseEditLocks();
    } catch (...) {
        // Left to the end of the session, which makes them stale.
    }
}

bool SnapshotWalk::next() {
    while (at_ < marks_.size()) {
        if (editEach_ && at_ == lockedTo_) {
            lockedTo_ = std::min(marks_.size(), at_ + kEditGroup);
            table_.lockForEdit(std::vector<Bookmark>(marks_.begin() + qsizetype(at_),
                                                     marks_.begin() + qsizetype(lockedTo_)),
                               at_ == 0);
        }
        if (table_.gotoBookmark(marks_[at_++]))
            return true;
    }
    if (editEach_)
        table_.releaseEditLocks();
    return false;
}

ViewGuard::~ViewGuard() {
    try {
        table_.restoreView(view_);
    } catch (...) {
        // Restoring runs while unwinding as well; a failure there must not terminate.
    }
}

}  // namespace vx::db
