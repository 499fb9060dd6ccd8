#pragma once

#include <QString>
#include <optional>

namespace vx::printforms {

struct FormState;
struct FormVariables;

// The assignment evaluators of the buffer variables and the special variables; a missing
// port is a module that is not present.
class VariableEvaluators {
public:
    virtual ~VariableEvaluators() = default;
    // Runs "family.index=rest" on `vars` (family I, R, s or D). False when not handled.
    virtual bool assign(FormState& state, FormVariables& vars, QChar family, int index,
                        const QString& rest) = 0;
};

// The value of a special variable ("S." names and numbers).
struct SpecialValue {
    QString text;
    double number = 0;
    bool sondVar = true;
    int bufferIndex = 0;
    // The rest was applied as options.
    bool consumed = false;
};

class SpecialValues {
public:
    virtual ~SpecialValues() = default;
    // Reads or assigns the special variable `name`; nullopt when it has no value.
    virtual std::optional<SpecialValue> special(FormState& state, const QString& name,
                                                const QString& rest, bool assignment,
                                                bool probe) = 0;
};

}  // namespace vx::printforms
