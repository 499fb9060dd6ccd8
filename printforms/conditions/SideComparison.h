#pragma once

#include "printforms/conditions/CompareType.h"
#include "printforms/language/Ports.h"

#include <QString>
#include <optional>

namespace vx::printforms {

enum class CompareOperator {
    Equal = 1,
    Contains = 2,
    Less = 3,
    LessEqual = 4,
    NotEqual = 5,
    Greater = 6,
    GreaterEqual = 7,
    NotContains = 8,
};

// One comparison of a sub-condition; the items of a value list are compared one by one.
struct SideComparison {
    QString left;
    CompareType leftType = CompareType::String;
    std::optional<ResolvedValue> leftReference;  // field mode: it has the table field
    CompareType rightType = CompareType::String;
    std::optional<ResolvedValue> rightReference;
    // The field of the last reference of either side.
    std::optional<ResolvedValue> currentField;
    bool fieldMode = false;
    CompareOperator op = CompareOperator::Equal;
};

// Whether `item` matches; the negating operators compare as their positive forms. A text that
// cannot be read as the type needs throws std::runtime_error.
bool compareItem(const SideComparison& c, const QString& item);

// The value of a variable side as the trace shows it.
QString variableText(const std::optional<ResolvedValue>& reference, const QString& text);

// Days since 30.12.1899, the fraction the time of day.
double dayNumber(const QVariant& value);

}  // namespace vx::printforms
