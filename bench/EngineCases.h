#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <utility>
#include <vector>

namespace vx::bench {

struct CaseSide;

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

}  // namespace vx::bench
