#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace vx::db {

// A column as conditions and orders name it; `caseless` compares in the German collation of the
// secondary indexes.
struct ColumnRef {
    QString name;
    bool caseless = false;
};

struct OrderColumn {
    ColumnRef column;
    bool descending = false;
};

enum class CmpOp { Equal, Greater, Less, GreaterEqual, LessEqual, IsNull, NotNull };

// A row of another table that belongs to the row being tested: its `links` columns (first) equal
// the tested row's columns (second) and its `valueColumns` equal given values; blank equals
// blank in both.
struct ExistsSpec {
    QString store, table;            // the other table
    QString outerStore, outerTable;  // the table whose rows are tested
    std::vector<std::pair<QString, QString>> links;
    QStringList valueColumns;
};

// A condition as data, rendered to SQL only by the backend. Values are stored forms.
struct QueryExpr {
    // RowGreater: the row value of the parts' columns is greater than that of their values
    // (greater or equal when `op` is GreaterEqual).
    // Exists: a row as `exists` describes is there; `params` are its values.
    enum class Kind { True, False, And, Or, Compare, Fragment, RowGreater, Exists };
    Kind kind = Kind::True;
    ColumnRef column;
    CmpOp op = CmpOp::Equal;
    QVariant value;
    std::vector<QueryExpr> parts;
    QString fragment;  // a prepared WHERE fragment with "?" placeholders (filter texts)
    QVariantList params;
    bool checkOnly = false;  // tested on each row, never used to choose an index
    std::shared_ptr<const ExistsSpec> exists;

    static QueryExpr alwaysTrue() { return {}; }
    static QueryExpr alwaysFalse();
    static QueryExpr compare(const ColumnRef& c, CmpOp op, const QVariant& v = {});
    static QueryExpr allOf(std::vector<QueryExpr> parts);
    static QueryExpr anyOf(std::vector<QueryExpr> parts);
    static QueryExpr sqlFragment(const QString& where, const QVariantList& params);
    static QueryExpr rowCheck(QueryExpr e);
    static QueryExpr rowGreater(const std::vector<ColumnRef>& cols, const std::vector<QVariant>& v,
                                bool orEqual = false);
    static QueryExpr rowExists(ExistsSpec spec, const QVariantList& values);

    bool isTrue() const { return kind == Kind::True; }
    bool isFalse() const { return kind == Kind::False; }
};

// Conditions of keyset paging over a total order with blank values lowest.
namespace keyset {

// c = v with a blank v meaning "c is blank".
QueryExpr equal(const ColumnRef& c, const QVariant& v);

// The rows strictly after (forward) or before the key `values` in the order `cols`, as a list
// of index range scans to run one after the other; each yields its rows in order (reversed when
// going backwards) and the concatenation is exactly the rows after/before. `uniqueCount`: the
// number of leading columns that already identify a row when none of their values is blank
// (deeper scans are then empty and left out); 0 when none do.
// `fixed`, when given, receives for each scan how many leading columns it holds equal.
// `heldEqual`: leading columns every row looked at has equal to `values` already (a range or
// link of the view): no scan past them is made, and a row-value seek starts after them, where
// SQLite can use it next to their equality.
std::vector<QueryExpr> seekTiers(const std::vector<OrderColumn>& cols,
                                 const std::vector<QVariant>& values, bool forward,
                                 int uniqueCount = 0, std::vector<int>* fixed = nullptr,
                                 int heldEqual = 0);

// The rows whose leading key (as many columns as `values`) lies at or after (lower bound) or at
// or before (upper bound) `values` in the order `cols`; strictly so when `exclusive`.
QueryExpr bound(const std::vector<OrderColumn>& cols, const std::vector<QVariant>& values,
                bool lower, bool exclusive);

// The same for one column as a plain comparison an index can serve. `blanksExcluded`: another
// condition already keeps blank values out, so none needs adding for them.
QueryExpr columnBound(const OrderColumn& col, const QVariant& value, bool lower, bool exclusive,
                      bool blanksExcluded = false);

// The rows at or after `values` (leading columns of `cols`) as index range scans in order: the
// equal ones first, then those after them. `heldEqual` as for seekTiers; a single row-value
// scan leaves the held columns' equality to the view.
std::vector<QueryExpr> atOrAfterTiers(const std::vector<OrderColumn>& cols,
                                      const std::vector<QVariant>& values,
                                      std::vector<int>* fixed = nullptr, int heldEqual = 0);

// The condition with its comparisons of `column` (a row value starting with it, too) only
// tested on each row, never used to choose where an index scan starts.
QueryExpr testedOnly(QueryExpr e, const QString& column);

}  // namespace keyset
}  // namespace vx::db
