/*
 * Builds conditions as QueryExpr trees that hold no finished SQL except the filter texts handed to
 * sqlFragment. The factory functions simplify as they combine, so true, false, empty and
 * single-part groups never survive as And or Or nodes. The keyset functions build on them: equal
 * and pastValue describe one column against one key value, seekTiers and atOrAfterTiers turn these
 * into scans to run in list order, and bound and columnBound make one condition out of them. Blank
 * counts as the lowest value throughout, and because SQL comparisons skip NULL, blanks need
 * conditions of their own.
 */
#include "platform/db/QueryExpr.h"

#include "platform/db/ValueCodec.h"

#include <algorithm>

namespace vx::db {

QueryExpr QueryExpr::alwaysFalse() {
    QueryExpr e;
    e.kind = Kind::False;
    return e;
}

// For IsNull and NotNull the value stays unused: the renderer returns before binding one. The
// other operators bind `v` as it is, so a blank `v` with Equal would match nothing in SQL;
// keyset::equal makes that choice for callers.
QueryExpr QueryExpr::compare(const ColumnRef& c, CmpOp op, const QVariant& v) {
    QueryExpr e;
    e.kind = Kind::Compare;
    e.column = c;
    e.op = op;
    e.value = v;
    return e;
}

// No parts, or only true ones, give true; one false part makes the whole false. A nested And is
// dissolved into this one, so allOf({a, allOf({b, c})}) holds three parts. One level is enough for
// nodes made here, since their own parts were flattened already.
QueryExpr QueryExpr::allOf(std::vector<QueryExpr> parts) {
    std::vector<QueryExpr> kept;
    for (QueryExpr& p : parts) {
        if (p.isFalse())
            return alwaysFalse();
        if (p.isTrue())
            continue;
        if (p.kind == Kind::And) {
            for (QueryExpr& q : p.parts)
                kept.push_back(std::move(q));
        } else {
            kept.push_back(std::move(p));
        }
    }
    if (kept.empty())
        return alwaysTrue();
    if (kept.size() == 1)
        return std::move(kept.front());
    QueryExpr e;
    e.kind = Kind::And;
    e.parts = std::move(kept);
    return e;
}

// The mirror of allOf: true wins, false parts drop out, and an empty list means false. Callers
// rely on that last case, as a column that cannot be passed yields no alternatives. A nested Or
// stays nested.
QueryExpr QueryExpr::anyOf(std::vector<QueryExpr> parts) {
    std::vector<QueryExpr> kept;
    for (QueryExpr& p : parts) {
        if (p.isTrue())
            return alwaysTrue();
        if (!p.isFalse())
            kept.push_back(std::move(p));
    }
    if (kept.empty())
        return alwaysFalse();
    if (kept.size() == 1)
        return std::move(kept.front());
    QueryExpr e;
    e.kind = Kind::Or;
    e.parts = std::move(kept);
    return e;
}

QueryExpr QueryExpr::sqlFragment(const QString& where, const QVariantList& params) {
    // A blank text selects everything, and its `params` are dropped with it. Otherwise the text
    // needs as many placeholders as there are values, because the renderer appends the whole list.
    if (where.trimmed().isEmpty())
        return alwaysTrue();
    QueryExpr e;
    e.kind = Kind::Fragment;
    e.fragment = where;
    e.params = params;
    return e;
}

QueryExpr QueryExpr::rowExists(ExistsSpec spec, const QVariantList& values) {
    QueryExpr e;
    e.kind = Kind::Exists;
    // Copies of the expression share this one immutable spec. `values` must follow the order of
    // its valueColumns, one for each, as the renderer writes a placeholder per column.
    e.exists = std::make_shared<const ExistsSpec>(std::move(spec));
    e.params = values;
    return e;
}

QueryExpr QueryExpr::rowCheck(QueryExpr e) {
    // The other kinds come back unchanged.
    if (e.kind == Kind::And || e.kind == Kind::Or || e.kind == Kind::Compare ||
        e.kind == Kind::RowGreater)
        e.checkOnly = true;
    return e;
}

// `v` needs at least as many entries as `cols`. A single column becomes a plain comparison, so a
// RowGreater node made from a non-empty list has two or more parts.
QueryExpr QueryExpr::rowGreater(const std::vector<ColumnRef>& cols, const std::vector<QVariant>& v,
                                bool orEqual) {
    const CmpOp op = orEqual ? CmpOp::GreaterEqual : CmpOp::Greater;
    if (cols.size() == 1)
        return compare(cols[0], op, v[0]);
    QueryExpr e;
    e.kind = Kind::RowGreater;
    e.op = op;
    // The parts only carry column and value; their own Greater is not read when rendering. The
    // operator of the whole row value is the node's `op`.
    for (size_t i = 0; i < cols.size(); ++i)
        e.parts.push_back(compare(cols[i], CmpOp::Greater, v[i]));
    return e;
}

namespace keyset {

namespace {

using codec::blank;

// The alternatives, in order of travel, for "column moves past v" in the given direction.
// Blank is lower than every value.
std::vector<QueryExpr> pastValue(const OrderColumn& oc, const QVariant& v, bool forward) {
    // Going forward over an ascending column, or backward over a descending one, leads to greater
    // values. Past 5 that is just "c > 5"; past blank it is every row with a value.
    const bool upward = forward != oc.descending;  // towards greater values
    if (upward) {
        if (blank(v))
            return {QueryExpr::compare(oc.column, CmpOp::NotNull)};
        return {QueryExpr::compare(oc.column, CmpOp::Greater, v)};
    }
    // Blank is the end of the way down, so nothing lies past it. Past 5 come first the smaller
    // values and then the blanks, in two conditions so that each can be a scan of its own.
    if (blank(v))
        return {};
    return {QueryExpr::compare(oc.column, CmpOp::Less, v),
            QueryExpr::compare(oc.column, CmpOp::IsNull)};
}

}  // namespace

QueryExpr equal(const ColumnRef& c, const QVariant& v) {
    return blank(v) ? QueryExpr::compare(c, CmpOp::IsNull) : QueryExpr::compare(c, CmpOp::Equal, v);
}

// Works from the deepest column outwards, because rows sharing the longest prefix with the key
// come next in the order. Example: a ascending, b descending, c ascending, key (1, 2, 3), forward.
// The scans are a=1 AND b=2 AND c>3, then a=1 AND b<2, then a=1 AND b IS NULL, then a>1, and
// `fixed` receives 2, 1, 2, 0. With all three ascending, one row value (a, b, c) > (1, 2, 3)
// replaces them and `fixed` receives 0.
std::vector<QueryExpr> seekTiers(const std::vector<OrderColumn>& cols,
                                 const std::vector<QVariant>& values, bool forward, int uniqueCount,
                                 std::vector<int>* fixed, int heldEqual) {
    int depth = int(std::min(cols.size(), values.size()));
    // Once the unique columns are held equal, only the key's own row is left, so deeper scans
    // would find nothing. A blank among them cancels this, as several rows may share a blank.
    if (uniqueCount > 0 && uniqueCount < depth) {
        bool anyBlank = false;
        for (int i = 0; i < uniqueCount; ++i)
            anyBlank = anyBlank || blank(values[size_t(i)]);
        if (!anyBlank)
            depth = uniqueCount;
    }
    std::vector<QueryExpr> tiers;
    auto upward = [&](int i) { return forward != cols[size_t(i)].descending; };
    // When every column of the key is held, the loop does not run and the list is empty: nothing
    // lies strictly past the key.
    heldEqual = std::clamp(heldEqual, 0, depth);
    for (int i = depth - 1; i >= heldEqual; --i) {
        // A run of columns that all grow in the travel direction, none blank in the key: one
        // row-value seek is exact for them (blank values sort lowest and are rightly left out).
        // SQLite seeks by a row value only when its columns compare exactly.
        auto joins = [&](int k) {
            return upward(k) && !blank(values[size_t(k)]) && !cols[size_t(k)].column.caseless;
        };
        int j = i;
        // Extends the run towards the first column. `j` ends at the run's start, or stays at `i`
        // when this column cannot join or has no neighbour that can.
        if (joins(i)) {
            while (j > heldEqual && joins(j - 1))
                --j;
        }
        std::vector<QueryExpr> prefix;
        for (int k = 0; k < j; ++k)
            prefix.push_back(equal(cols[size_t(k)].column, values[size_t(k)]));
        if (j < i) {
            std::vector<ColumnRef> run;
            std::vector<QVariant> runValues;
            for (int k = j; k <= i; ++k) {
                run.push_back(cols[size_t(k)].column);
                runValues.push_back(values[size_t(k)]);
            }
            prefix.push_back(QueryExpr::rowGreater(run, runValues));
            tiers.push_back(QueryExpr::allOf(std::move(prefix)));
            if (fixed)
                fixed->push_back(j);
            // The row value has covered columns j to i, so the loop goes on with the column before
            // the run.
            i = j;
            continue;
        }
        for (QueryExpr& alt : pastValue(cols[size_t(i)], values[size_t(i)], forward)) {
            // "Is blank" holds the column equal too.
            const bool holdsEqual = alt.kind == QueryExpr::Kind::Compare && alt.op == CmpOp::IsNull;
            std::vector<QueryExpr> parts = prefix;
            parts.push_back(std::move(alt));
            tiers.push_back(QueryExpr::allOf(std::move(parts)));
            if (fixed)
                fixed->push_back(holdsEqual ? i + 1 : i);
        }
    }
    return tiers;
}

QueryExpr columnBound(const OrderColumn& oc, const QVariant& v, bool lower, bool exclusive,
                      bool blanksExcluded) {
    // Whether the bound lets through the values greater than v.
    const bool upward = lower != oc.descending;
    // No comparison with NULL holds, so a blank bound is expressed through IS NULL and NOT NULL.
    // An inclusive bound towards greater values lets every row through; an exclusive one the other
    // way lets none.
    if (blank(v)) {
        if (upward)
            return exclusive ? QueryExpr::compare(oc.column, CmpOp::NotNull) : QueryExpr();
        return exclusive ? QueryExpr::alwaysFalse() : QueryExpr::compare(oc.column, CmpOp::IsNull);
    }
    if (upward)
        return QueryExpr::compare(oc.column, exclusive ? CmpOp::Greater : CmpOp::GreaterEqual, v);
    // A lower bound of 5 on a descending column arrives here: "c <= 5 OR c IS NULL", since blanks
    // follow the values in that order. The Or is left out when the caller already excludes blanks.
    QueryExpr below = QueryExpr::compare(oc.column, exclusive ? CmpOp::Less : CmpOp::LessEqual, v);
    if (blanksExcluded)
        return below;
    return QueryExpr::anyOf({below, QueryExpr::compare(oc.column, CmpOp::IsNull)});
}

// With a and b ascending and the key (1, 2), the result is the single scan (a, b) >= (1, 2). With
// b descending it is a=1 AND b=2, a=1 AND b<2, a=1 AND b IS NULL and then a>1. The order of the
// list is the order of the rows, so it must not be rearranged.
std::vector<QueryExpr> atOrAfterTiers(const std::vector<OrderColumn>& cols,
                                      const std::vector<QVariant>& values, std::vector<int>* fixed,
                                      int heldEqual) {
    const size_t k = std::min(cols.size(), values.size());
    if (k == 0) {
        // No key: every record is at or after it, with no column held.
        if (fixed)
            fixed->push_back(0);
        return {QueryExpr::alwaysTrue()};
    }
    const size_t last = k - 1;
    // Columns past the held ones that all grow, none blank in the key and all compared
    // exactly: one row-value seek yields every row at or after the key in order, so a caller
    // reads the rows from there in one statement (as seekTiers' runs).
    const size_t held = size_t(std::clamp(heldEqual, 0, int(last)));
    // A row value needs at least two columns that are not held; with one, the plain comparison
    // below does the same work.
    bool oneSeek = held < last;
    for (size_t i = held; oneSeek && i <= last; ++i)
        oneSeek = !cols[i].descending && !blank(values[i]) && !cols[i].column.caseless;
    if (oneSeek) {
        std::vector<ColumnRef> run;
        std::vector<QVariant> runValues;
        // The held columns' equality is the caller's view's own.
        for (size_t i = held; i <= last; ++i) {
            run.push_back(cols[i].column);
            runValues.push_back(values[i]);
        }
        if (fixed)
            fixed->push_back(int(held));
        return {QueryExpr::rowGreater(run, runValues, true)};
    }
    std::vector<QueryExpr> equalLead;
    for (size_t i = 0; i < last; ++i)
        equalLead.push_back(equal(cols[i].column, values[i]));
    std::vector<QueryExpr> tiers;
    if (!cols[last].descending && !blank(values[last])) {
        // Equal or greater in one seek.
        std::vector<QueryExpr> first = equalLead;
        first.push_back(QueryExpr::compare(cols[last].column, CmpOp::GreaterEqual, values[last]));
        tiers.push_back(QueryExpr::allOf(std::move(first)));
        if (fixed)
            fixed->push_back(int(last));
    } else {
        // A descending last column or a blank key value cannot take ">=": the equal rows get a
        // scan of their own before those past the key.
        std::vector<QueryExpr> equalAll = equalLead;
        equalAll.push_back(equal(cols[last].column, values[last]));
        tiers.push_back(QueryExpr::allOf(std::move(equalAll)));
        if (fixed)
            fixed->push_back(int(k));
        for (QueryExpr& alt : pastValue(cols[last], values[last], true)) {
            std::vector<QueryExpr> parts = equalLead;
            parts.push_back(std::move(alt));
            tiers.push_back(QueryExpr::allOf(std::move(parts)));
            if (fixed)
                fixed->push_back(int(last));
        }
    }
    // Then everything after the leading values.
    const std::vector<OrderColumn> lead(cols.begin(), cols.begin() + long(last));
    // `seekTiers` sees only the columns before the last, so its scans start strictly after the
    // leading values and repeat none of the rows above. With a single column `lead` is empty and
    // adds nothing.
    for (QueryExpr& t : seekTiers(lead, values, true, 0, fixed, heldEqual))
        tiers.push_back(std::move(t));
    return tiers;
}

// Goes down through And nodes only; an Or is returned as it is. A row value counts by its first
// column, since that is where its index seek would start.
QueryExpr testedOnly(QueryExpr e, const QString& column) {
    if (e.kind == QueryExpr::Kind::And) {
        for (QueryExpr& p : e.parts)
            p = testedOnly(std::move(p), column);
        return e;
    }
    const bool on =
        (e.kind == QueryExpr::Kind::Compare && e.column.name == column) ||
        (e.kind == QueryExpr::Kind::RowGreater && e.parts.front().column.name == column);
    return on ? QueryExpr::rowCheck(std::move(e)) : e;
}

// Unlike seekTiers, this gives one condition with no promise about row order. A lower bound at (1,
// 2) on ascending a and b becomes a>1 OR (a=1 AND b>2), plus OR (a=1 AND b=2) when inclusive.
// Without any values, an inclusive bound is true and an exclusive one false.
QueryExpr bound(const std::vector<OrderColumn>& cols, const std::vector<QVariant>& values,
                bool lower, bool exclusive) {
    const size_t k = std::min(cols.size(), values.size());
    if (k == 1)
        return columnBound(cols[0], values[0], lower, exclusive);
    std::vector<QueryExpr> alternatives;
    for (size_t i = 0; i < k; ++i) {
        std::vector<QueryExpr> prefix;
        for (size_t j = 0; j < i; ++j)
            prefix.push_back(equal(cols[j].column, values[j]));
        std::vector<QueryExpr> past;
        for (QueryExpr& alt : pastValue(cols[i], values[i], lower))
            past.push_back(std::move(alt));
        prefix.push_back(QueryExpr::anyOf(std::move(past)));
        alternatives.push_back(QueryExpr::allOf(std::move(prefix)));
    }
    if (!exclusive) {
        std::vector<QueryExpr> all;
        for (size_t j = 0; j < k; ++j)
            all.push_back(equal(cols[j].column, values[j]));
        alternatives.push_back(QueryExpr::allOf(std::move(all)));
    }
    return QueryExpr::anyOf(std::move(alternatives));
}

}  // namespace keyset
}  // namespace vx::db
