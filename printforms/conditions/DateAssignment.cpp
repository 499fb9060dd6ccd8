/*
 * Computes the date variables of a run, held as day counts since 30.12.1899. AssignDateExpression
 * cuts an expression into terms and calls AssignDate for each; AssignDate lets readTerm deliver
 * either a date or a number of days and then applies the operator to the stored variable.
 * Intermediate results live in the variable itself, so the terms must be applied from left to
 * right.
 */
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "printforms/conditions/AssignmentTerms.h"
#include "printforms/conditions/FormCalculator.h"
#include "printforms/conditions/SideComparison.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormState.h"

#include <cmath>
#include <optional>

namespace vx::printforms {

namespace {

// Day 0 of the count; 1.1.2024 is day 45292. Every conversion here goes through this date, and
// NoDate (-1) lies just before it.
const QDate DayZero(1899, 12, 30);

double today() {
    return double(DayZero.daysTo(core::Clock::today()));
}

// Rounding down drops a time of day: 45292.75 is still 1.1.2024.
QDate dateOf(double day) {
    return DayZero.addDays(qint64(std::floor(day)));
}

// The year needs four digits, while day and month may have one or two: "1.5.2024" is read,
// "1.5.24" is not.
std::optional<double> dateText(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
    return d.isValid() ? std::optional<double>(DayZero.daysTo(d)) : std::nullopt;
}

bool isDateVariable(int code) {
    return code >= -40 && code <= -31;
}

// What one date term reads: a date, a day count, or nothing readable.
struct DateTerm {
    // An assignment without an operator uses only the date, "+" and "-" only the days. The plain
    // term "30" without an operator thus leaves NoDate in the variable.
    double date = FormVariables::NoDate;
    qint64 days = 0;
    bool ok = true;
};

DateTerm readTerm(FormState& s, const QString& term, QChar op) {
    DateTerm t;
    if (term.startsWith(u'V') || term.startsWith(u'v')) {
        const std::optional<ResolvedValue> v = referenceTerm(s, term.mid(1));
        if (!v) {
            t.ok = false;
        } else if (v->isField && v->formattedType == db::FieldType::Date) {
            t.date = v->fieldValue.isNull() ? FormVariables::NoDate : dayNumber(v->fieldValue);
        } else if (v->isField) {
            t.days = v->fieldValue.toLongLong();
        } else if (op.isNull()) {
            // Without an operator the value has to be a date as a whole, so its text is parsed;
            // behind an operator it may also be a number of days.
            const std::optional<double> d = dateText(v->text);
            t.ok = d.has_value();
            t.date = d.value_or(0);
        } else if (isDateVariable(v->bufferIndex)) {
            t.date = dayNumber(v->variable);
        } else {
            t.days = checkedRound(v->number);
        }
        return t;
    }
    const QString text = importRun(s) && term == u"@@" ? s.importFieldText : term;
    // A dot tells a date from a day count: "1.1.2024" is parsed as a date, "30" as days.
    if (text.contains(u'.')) {
        const std::optional<double> d = dateText(text);
        t.ok = d.has_value();
        t.date = d.value_or(0);
    } else {
        bool ok = false;
        t.days = text.trimmed().toLongLong(&ok);
        t.ok = ok;
    }
    return t;
}

}  // namespace

void FormCalculator::AssignDate(FormState& state, int number, const QString& termText, QChar op) {
    // Must come before the array access below, which does not check the index itself.
    if (!validNumber(state, u'D', number))
        return;
    double& variable = variables_.dates[std::size_t(number)];
    QString term = termText;
    if (term.startsWith(u'<') || term.startsWith(u'>')) {
        op = term.at(0);
        term.remove(0, 1);
    }
    if (op == u'*' || op == u'/') {
        FormularError(state.engine, QStringLiteral("Ungültiger Operator für eine Datumsberechnung"),
                      termText, false);
        return;
    }
    DateTerm t;
    if (term == u"@") {
        // Stored at once because "<" and ">" work on the variable and not on the term: "<@" gives
        // the first day of the current month.
        variable = t.date = today();
    } else if (!term.isEmpty()) {
        t = readTerm(state, term, op);
        if (!t.ok) {
            if (!importRun(state))
                FormularError(state.engine,
                              QStringLiteral("Fehler in Puffervariablenzuweisung (D)"), termText,
                              false);
            // After an unreadable term "+" and "-" change nothing, while a plain assignment stores
            // day 0, which is not NoDate. An import run gets the same result without a message.
            t = DateTerm{0, 0, false};
        }
    }
    switch (op.unicode()) {
        case u'+':
            variable += double(t.days);
            break;
        case u'-':
            variable -= double(t.days);
            break;
        case u'<':
            variable = double(DayZero.daysTo(core::FirstDayOfMonth(dateOf(variable))));
            break;
        case u'>':
            variable = double(DayZero.daysTo(core::LastDayOfMonth(dateOf(variable))));
            break;
        default:
            variable = t.date;
    }
}

void FormCalculator::AssignDateExpression(FormState& state, int number, const QString& expression) {
    // The loop below would not run for an empty text, so the reset to NoDate needs its own call.
    if (expression.isEmpty()) {
        AssignDate(state, number, expression, QChar());
        return;
    }
    QString rest = expression;
    QChar op;
    while (!rest.isEmpty() && state.running()) {
        const Term term = takeTerm(rest);
        AssignDate(state, number, term.text, op);
        // The operator found behind a term belongs to the next one: "1.1.2024+30" first assigns
        // 45292 and then adds 30, giving 45322, the 31.1.2024.
        op = term.op;
    }
}

double FormCalculator::EvaluateSpecialDate(FormState& state, const QString& expression) {
    if (expression.startsWith(u'V') || expression.startsWith(u'v')) {
        const std::optional<ResolvedValue> v = referenceTerm(state, expression.mid(1));
        if (!v)
            return FormVariables::NoDate;
        if (v->isField)
            return v->fieldValue.isNull() ? FormVariables::NoDate : dayNumber(v->fieldValue);
        return v->number;
    }
    return dateText(expression).value_or(FormVariables::NoDate);
}

}  // namespace vx::printforms
