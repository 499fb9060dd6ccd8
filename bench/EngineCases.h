#pragma once

#include <benchmark/benchmark.h>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <utility>
#include <vector>

namespace vx::db {
class Table;
struct TableDef;
struct LookupDef;
}  // namespace vx::db

namespace vx::bench {

struct CaseSide;
class Result;

std::unique_ptr<db::Table> openTable(const db::TableDef& def, const QString& index = {});
// A lookup of `result` in `source`, found by `keyFields` of the table against `sourceKeys`.
db::LookupDef lookupOf(db::Table& source, const QString& keyFields, const QString& sourceKeys,
                       const QString& result);

// The engine side of the walk cases: `steps` records on from the first and as many back, or
// back from the last; the moves and the records reached go into the result.
void walkTable(benchmark::State& state, db::Table& t, int steps, bool fromLast);

// The engine side of the cursor cases.
std::vector<CaseSide> engineCursorCases();

// Inputs shared by both sides of a case, so that they do the same work.
QStringList benchKeystrokes();
QString benchLocateTarget();
int benchWalkSteps();
int benchEditCount(bool batch);
int benchInsertCount();
std::vector<std::pair<QString, QVariant>> benchNewPosition(int n);
void benchRemoveNewPositions();
std::vector<std::pair<int, int>> benchSampleDocuments(int n);
QStringList benchArticleKeys();
// The walk's first `n` positions by row id, each with whether its quantity is `value`.
quint64 benchEditedDigest(int n, double value);
// The new positions' contents in key order.
quint64 benchNewPositionsDigest();

}  // namespace vx::bench
