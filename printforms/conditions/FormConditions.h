#pragma once

#include "printforms/language/Ports.h"

#include <QString>

namespace vx::printforms {

struct FormState;

// Evaluates a condition text of the form language: sub-conditions joined by AND/OR, brackets,
// comparisons of value references and literals. A faulty text stops the run and gives false.
// With `trace` (and with the form debugger) each step is shown; No stops the run.
bool EvaluateCondition(FormState& state, const QString& condition, bool trace);

// The condition port of the interpreter.
class FormConditions final : public ConditionEvaluator {
public:
    bool evaluate(FormState& state, const QString& condition, bool trace) override {
        return EvaluateCondition(state, condition, trace);
    }
};

}  // namespace vx::printforms
