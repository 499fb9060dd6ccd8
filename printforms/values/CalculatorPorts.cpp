/*
 * Carries assignments and special variables of value references over to the form calculator:
 * `install` points the sources at this object and at the calculator's own variables, so what an
 * assignment writes is what the next reference reads.
 */
#include "printforms/values/CalculatorPorts.h"

#include "printforms/conditions/FormCalculator.h"

namespace vx::printforms {

// The sources keep bare addresses, so this object and the calculator have to outlive every use of
// them.
void CalculatorPorts::install(ValueSources& sources) {
    sources.evaluators = this;
    sources.specials = this;
    sources.variables = &calc_.variables();
}

// A failure throws; the reference reports it with the variable's name.
bool CalculatorPorts::assign(FormState& state, FormVariables&, QChar family, int index,
                             const QString& rest) {
    // The letters are case-sensitive: strings use a small "s", the others capitals. False tells
    // the caller that the family has no assignment here.
    switch (family.unicode()) {
        case u'I':
            calc_.AssignInteger(state, index, rest);
            return true;
        case u'R':
            calc_.AssignFloat(state, index, rest);
            return true;
        case u's':
            calc_.AssignString(state, index, rest);
            return true;
        case u'D':
            calc_.AssignDateExpression(state, index, rest);
            return true;
        default:
            return false;
    }
}

std::optional<SpecialValue> CalculatorPorts::special(FormState& state, const QString& name,
                                                     const QString& rest, bool assignment,
                                                     bool probe) {
    if (assignment) {
        const int number = SpecialVariables::number(name);
        FormVariables& v = calc_.variables();
        // Specials 46 to 49 land in texts[0] to texts[3], so 47 writes texts[1]. They take `rest`
        // unevaluated, while 55 goes through the date evaluation first.
        if (number >= 46 && number <= 49)
            v.texts[std::size_t(number - 46)] = rest;
        else if (number == 55)
            v.date = calc_.EvaluateSpecialDate(state, rest);
        else
            calc_.AssignSpecialNumber(state, number, rest);
        SpecialValue done;
        done.consumed = true;
        return done;
    }
    const ResolvedValue r = calc_.specials().read(state, name, rest, probe);
    SpecialValue out;
    out.text = r.text;
    out.number = r.number;
    out.sondVar = r.special;
    out.bufferIndex = r.bufferIndex;
    // The reader took the rest as its options when it did not hand it back as the text.
    out.consumed = !rest.isEmpty() && r.text != rest;
    return out;
}

}  // namespace vx::printforms
