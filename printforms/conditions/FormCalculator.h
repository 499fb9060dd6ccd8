#pragma once

#include "printforms/conditions/FormVariables.h"
#include "printforms/conditions/IniChannels.h"
#include "printforms/conditions/SpecialVariables.h"

#include <QChar>
#include <QString>

namespace vx::printforms {

struct FormState;

// The variables of a run and what the value references assign to them and read from ini
// files. A failure the reference must report (division by zero, a result outside the
// variable's range) throws std::exception and leaves the variable unchanged.
class FormCalculator {
public:
    FormCalculator() = default;
    FormCalculator(const FormCalculator&) = delete;
    FormCalculator& operator=(const FormCalculator&) = delete;

    FormVariables& variables() { return variables_; }
    IniChannels& ini() { return ini_; }
    // "S.…": the special variables over these variables and the run.
    SpecialVariables& specials() { return specials_; }

    // The start of a job: variables, special values and the ask switch to their first values.
    void ResetBufferVariables();

    // "I.n=…", "R.n=…", "s.n=…": an empty expression resets the variable.
    void AssignInteger(FormState& state, int number, const QString& expression);
    void AssignFloat(FormState& state, int number, const QString& expression);
    void AssignString(FormState& state, int number, const QString& expression);
    // One term of "D.n=…" with the operator in front of it (a null character for none);
    // AssignDateExpression splits a whole expression into its terms.
    void AssignDate(FormState& state, int number, const QString& term, QChar op);
    void AssignDateExpression(FormState& state, int number, const QString& expression);
    // The writable special values 41-45.
    void AssignSpecialNumber(FormState& state, int special, const QString& expression);
    // The special date: a reference's date or number, else a date text; -1 when unreadable.
    double EvaluateSpecialDate(FormState& state, const QString& expression);

    // Reads or writes a value of ini channel 1 ("f") or 2 ("F").
    QString IniVariable(FormState& state, int channel, const QString& key, const QString& value,
                        bool write) {
        return ini_.IniVariable(state, channel, key, value, write);
    }

private:
    bool validNumber(FormState& state, QChar family, int number);
    FormVariables variables_;
    IniChannels ini_;
    SpecialVariables specials_{*this};
};

}  // namespace vx::printforms
