#pragma once

#include "printforms/values/ValuePorts.h"
#include "printforms/values/ValueSources.h"

namespace vx::printforms {

class FormCalculator;

// The value references' assignments and special variables, run by the form calculator over
// its own variables, which the references then read too.
class CalculatorPorts final : public VariableEvaluators, public SpecialValues {
public:
    explicit CalculatorPorts(FormCalculator& calculator) : calc_(calculator) {}

    // Puts itself and the calculator's variables into `sources`.
    void install(ValueSources& sources);

    bool assign(FormState& state, FormVariables& vars, QChar family, int index,
                const QString& rest) override;
    std::optional<SpecialValue> special(FormState& state, const QString& name,
                                        const QString& rest, bool assignment,
                                        bool probe) override;

private:
    FormCalculator& calc_;
};

}  // namespace vx::printforms
