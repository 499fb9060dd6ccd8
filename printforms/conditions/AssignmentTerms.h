#pragma once

#include "printforms/language/Ports.h"

#include <QString>
#include <optional>

namespace vx::printforms {

struct FormState;

inline constexpr int ImportFormType = 21;

// The next term of an assignment and the operator behind it ("+ - * / < >"; a null character
// at the end). The operator scan stops one short of the end: "5+" is one term.
struct Term {
    QString text;
    QChar op;
};
Term takeTerm(QString& expression);

// A value reference term ("V…"/"v…" without the letter) as the resolver gives it; nullopt
// without a resolver.
std::optional<ResolvedValue> referenceTerm(FormState& state, const QString& reference);

// In an import run "#", "$" and "@" terms take the collection, the key or the field text,
// reworked by the column commands behind the letter; nullopt for any other term.
std::optional<QString> importTerm(FormState& state, const QString& term);

bool importRun(const FormState& state);

// 64-bit arithmetic that refuses overflow and division by zero (std::overflow_error).
qint64 checkedAdd(qint64 a, qint64 b);
qint64 checkedSub(qint64 a, qint64 b);
qint64 checkedMul(qint64 a, qint64 b);
// "/" as decimal division rounded half to even, "<" the remainder, ">" the truncated quotient.
qint64 checkedDivide(qint64 a, QChar op, qint64 b);
// A finite number inside the 64-bit range, truncated or rounded.
qint64 checkedTruncate(double value);
qint64 checkedRound(double value);

}  // namespace vx::printforms
