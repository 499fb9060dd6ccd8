/*
 * Splits assignment expressions into terms, looks up the terms that refer to values or import
 * data, and supplies the integer arithmetic to combine them. `takeTerm` consumes the expression
 * from the left, so repeated calls walk through it. The arithmetic throws instead of wrapping, and
 * the floating-point paths all end in `checkedTruncate`.
 */
#include "printforms/conditions/AssignmentTerms.h"

#include "printforms/conditions/ColumnCommands.h"
#include "printforms/language/FormState.h"

#include <QStringView>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace vx::printforms {

namespace {

[[noreturn]] void overflow() {
    throw std::overflow_error("Der Wert liegt außerhalb des gültigen Bereichs");
}

}  // namespace

Term takeTerm(QString& expression) {
    // "12+3" gives "12" with "+" and leaves "3". An operator in front gives an empty term: "-5"
    // yields "" with "-" and leaves "5".
    for (qsizetype i = 0; i + 1 < expression.size(); ++i) {
        if (QStringView(u"+-*/<>").contains(expression.at(i))) {
            Term t{expression.left(i), expression.at(i)};
            expression.remove(0, i + 1);
            return t;
        }
    }
    Term t{expression, QChar()};
    expression.clear();
    return t;
}

std::optional<ResolvedValue> referenceTerm(FormState& state, const QString& reference) {
    if (!state.ports.values)
        return std::nullopt;
    return state.ports.values->resolve(state, reference, false, false);
}

bool importRun(const FormState& state) {
    return state.form.typ == ImportFormType;
}

std::optional<QString> importTerm(FormState& state, const QString& term) {
    if (!importRun(state) || term.isEmpty() || !QStringView(u"#$@").contains(term.at(0)))
        return std::nullopt;
    // The commands work on a copy, so the import state keeps its text for later terms. The markers
    // they return are not used here.
    QString value = term.at(0) == u'#'   ? state.importCollection
                    : term.at(0) == u'$' ? state.importKey
                                         : state.importFieldText;
    if (term.size() > 1)
        ApplyColumnCommands(state.engine, value, term.mid(1));
    return value;
}

qint64 checkedAdd(qint64 a, qint64 b) {
    qint64 r = 0;
    // Signed overflow is undefined in C++, so it has to be detected by the builtin and not by
    // looking at the sum afterwards.
    if (__builtin_add_overflow(a, b, &r))
        overflow();
    return r;
}

qint64 checkedSub(qint64 a, qint64 b) {
    qint64 r = 0;
    if (__builtin_sub_overflow(a, b, &r))
        overflow();
    return r;
}

qint64 checkedMul(qint64 a, qint64 b) {
    qint64 r = 0;
    if (__builtin_mul_overflow(a, b, &r))
        overflow();
    return r;
}

qint64 checkedDivide(qint64 a, QChar op, qint64 b) {
    // Throws std::domain_error, while range failures throw std::overflow_error; the two share only
    // std::exception as a base.
    if (b == 0)
        throw std::domain_error("Division durch Null");
    // 5/2 is 2.5 and gives 2, 7/2 is 3.5 and gives 4. The integer operators cut toward zero: -7
    // and 2 give quotient -3 and remainder -1.
    if (op == u'/')
        return checkedRound(double(a) / double(b));
    // This quotient would be 2^63, one more than the type holds, and C++ leaves even the remainder
    // undefined, so its value 0 is given directly.
    if (a == std::numeric_limits<qint64>::min() && b == -1)
        return op == u'<' ? 0 : (overflow(), 0);
    return op == u'<' ? a % b : a / b;
}

qint64 checkedTruncate(double value) {
    // 2^63 is exact as a double; the range is [-2^63, 2^63).
    if (!std::isfinite(value) || value >= 9223372036854775808.0 || value < -9223372036854775808.0)
        overflow();
    return qint64(value);
}

qint64 checkedRound(double value) {
    // Infinity and NaN are passed on unrounded for `checkedTruncate` to refuse. Rounding comes
    // before its range check, so the number tested is the one converted.
    return checkedTruncate(std::isfinite(value) ? std::nearbyint(value) : value);
}

}  // namespace vx::printforms
