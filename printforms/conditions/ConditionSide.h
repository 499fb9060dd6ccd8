#pragma once

#include "printforms/conditions/CompareType.h"
#include "printforms/language/Ports.h"

#include <QString>
#include <optional>

namespace vx::printforms {

struct FormState;

// One side of a comparison: its text, how it compares and the last value reference in it.
struct ConditionSide {
    QString text;
    CompareType type = CompareType::String;
    std::optional<ResolvedValue> reference;
};

// Literal characters and the functions "{V…}"/"{v…}" (and in imports "{#…}", "{@…}", "{$N}")
// of one side; any literal character makes the side text.
ConditionSide EvaluateConditionSide(FormState& state, const QString& side);

// A table field's value as a condition reads it: the raw text, a Boolean as "1" or "0".
QString rawFieldText(const ResolvedValue& value);

}  // namespace vx::printforms
