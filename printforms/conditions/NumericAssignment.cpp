/*
 * Evaluates the arithmetic expressions assigned to a form's numeric variables. takeTerm cuts off a
 * term and the operator after it, a reader turns the term into a number, and an apply function
 * joins it to the running result. Integer and float variables share evaluate, where multiplication
 * and division bind tighter, while the special numbers 41 to 45 are worked out strictly from left
 * to right. A target is written after its range check, so an exception leaves the former value in
 * place.
 */
#include "printforms/conditions/AssignmentTerms.h"
#include "printforms/conditions/FormCalculator.h"
#include "printforms/conditions/SideComparison.h"
#include "printforms/engine/FormularError.h"
#include "printforms/language/FormState.h"

#include <QStringView>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

namespace vx::printforms {

namespace {

bool multiplicative(QChar op) {
    return !op.isNull() && QStringView(u"*/<>").contains(op);
}

// The document group of a document kind ("BG").
qint64 documentGroup(qint64 kind) {
    // Kinds 1 to 13 map through the table, so 4, 5 and 6 all give group 4 and 13 gives 10; a kind
    // outside that range is returned unchanged.
    static constexpr int groups[] = {1, 2, 3, 4, 4, 4, 5, 5, 6, 7, 8, 9, 10};
    return kind >= 1 && kind <= 13 ? groups[kind - 1] : kind;
}

bool isDateType(const ResolvedValue& v) {
    return v.formattedType == db::FieldType::Date || v.formattedType == db::FieldType::DateTime;
}

double fieldNumber(const ResolvedValue& v) {
    // A null field counts as 0 in arithmetic, dates included.
    if (v.fieldValue.isNull())
        return 0;
    if (isDateType(v))
        return dayNumber(v.fieldValue);
    if (v.formattedType == db::FieldType::Boolean)
        return v.fieldValue.toBool() ? 1 : 0;
    return v.fieldValue.toDouble();
}

std::optional<qint64> integerLiteral(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

// A decimal number in the program's format: "," before the decimals, no grouping.
std::optional<double> floatLiteral(const QString& text) {
    // A point would be grouping here and is refused, as otherwise "1.234" would pass as 1.234 once
    // the comma is replaced; "1234,5" reads as 1234.5.
    if (text.contains(u'.'))
        return std::nullopt;
    bool ok = false;
    const double d = QString(text.trimmed()).replace(u',', u'.').toDouble(&ok);
    return ok && std::isfinite(d) ? std::optional<double>(d) : std::nullopt;
}

// An import run gets no message; the unreadable term then simply counts as 0.
void termError(FormState& s, const QString& message, const QString& context) {
    if (!importRun(s))
        FormularError(s.engine, message, context, false);
}

// The number of one term; nullopt when it cannot be read.
std::optional<qint64> numericAssignmentIntegerTerm(FormState& s, const QString& term) {
    if (term.startsWith(u'V') || term.startsWith(u'v')) {
        const std::optional<ResolvedValue> v = referenceTerm(s, term.mid(1));
        if (!v)
            return std::nullopt;
        qint64 n = 0;
        // Dates are floored so that an afternoon stays on its day: 45000.75 gives 45000, where
        // rounding would give the next day. Other fields are rounded.
        if (v->isField)
            n = isDateType(*v) ? checkedTruncate(std::floor(fieldNumber(*v)))
                               : checkedRound(fieldNumber(*v));
        else
            n = checkedRound(v->number);
        // The "BG" suffix asks for the group instead of the kind, so a value of 6 becomes 4.
        return v->rest == u"BG" ? documentGroup(n) : n;
    }
    if (const std::optional<QString> text = importTerm(s, term))
        return integerLiteral(*text);
    return integerLiteral(term);
}

std::optional<double> floatTerm(FormState& s, const QString& term) {
    if (term.startsWith(u'V') || term.startsWith(u'v')) {
        const std::optional<ResolvedValue> v = referenceTerm(s, term.mid(1));
        if (!v)
            return std::nullopt;
        return v->isField ? fieldNumber(*v) : v->number;
    }
    if (const std::optional<QString> text = importTerm(s, term))
        return floatLiteral(*text);
    return floatLiteral(term);
}

qint64 applyInteger(qint64 a, QChar op, qint64 b) {
    switch (op.unicode()) {
        case u'+':
            return checkedAdd(a, b);
        case u'-':
            return checkedSub(a, b);
        case u'*':
            return checkedMul(a, b);
        default:
            return checkedDivide(a, op, b);
    }
}

double applyFloat(double a, QChar op, double b) {
    switch (op.unicode()) {
        case u'+':
            return a + b;
        case u'-':
            return a - b;
        case u'*':
            return a * b;
        case u'/':
            if (b == 0)
                throw std::domain_error("Division durch Null");
            return a / b;
        default:
            // The remaining operators work on whole numbers, so both operands lose their decimals
            // first: 7.9 and 2.9 enter the division as 7 and 2.
            return double(checkedDivide(checkedTruncate(a), op, checkedTruncate(b)));
    }
}

// Terms joined by "+ - * / < >", the multiplicative ones binding tighter. An empty term before
// the first additive operator is the current value.
template <typename Number, typename Read, typename Apply>
Number evaluate(FormState& s, QString expression, Number current, Read read, Apply apply,
                const QString& error) {
    // sum holds the finished additive part, product the multiplicative chain still open. For
    // "2+3*4", 2 goes into sum, 3 opens the product, and 4 closes it to 12 before the addition
    // gives 14.
    Number sum{}, product{};
    QChar additive, pending;
    bool productOpen = false;
    while (!expression.isEmpty() && s.running()) {
        const QString context = expression;
        const Term term = takeTerm(expression);
        Number n{};
        if (term.text.isEmpty()) {
            // With a current value of 5, "+2" gives 7 and "*2" gives 10. After an additive
            // operator has been seen, an empty term is 0.
            n = additive.isNull() ? current : Number{};
        } else if (const auto value = read(s, term.text)) {
            n = *value;
        } else {
            termError(s, error, context);
        }
        if (multiplicative(term.op)) {
            product = productOpen ? apply(product, pending, n) : n;
            productOpen = true;
            pending = term.op;
            continue;
        }
        if (productOpen) {
            // The term after the last multiplicative operator still belongs to the product, so it
            // is joined there before the product reaches the sum.
            n = apply(product, pending, n);
            productOpen = false;
        }
        sum = additive.isNull() ? n : apply(sum, additive, n);
        additive = term.op;
    }
    return sum;
}

}  // namespace

// Guards the array index: numbers from 0 to Count - 1 pass, others are reported with their family
// letter, such as "I.120", and the caller must return without touching the array.
bool FormCalculator::validNumber(FormState& state, QChar family, int number) {
    if (number >= 0 && number < FormVariables::Count)
        return true;
    FormularError(state.engine, QStringLiteral("Unbekannte Sondervariable"),
                  family + QStringLiteral(".") + QString::number(number), true);
    return false;
}

void FormCalculator::ResetBufferVariables() {
    variables_.reset();
    ini_.resetAsk();
}

void FormCalculator::AssignInteger(FormState& state, int number, const QString& expression) {
    if (!validNumber(state, u'I', number))
        return;
    qint32& variable = variables_.integers[std::size_t(number)];
    // The calculation runs in 64 bits and the 32-bit limit applies to the end result, so
    // 3000000000-2999999999 is valid and gives 1.
    const qint64 value =
        evaluate<qint64>(state, expression, variable, numericAssignmentIntegerTerm, applyInteger,
                         QStringLiteral("Fehler in Puffervariablenzuweisung (IPS)"));
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        throw std::overflow_error("Der Wert liegt außerhalb des gültigen Bereichs");
    variable = qint32(value);
}

void FormCalculator::AssignFloat(FormState& state, int number, const QString& expression) {
    if (!validNumber(state, u'R', number))
        return;
    double& variable = variables_.floats[std::size_t(number)];
    const double value =
        evaluate<double>(state, expression, variable, floatTerm, applyFloat,
                         QStringLiteral("Fehler in Puffervariablenzuweisung (RPS)"));
    if (!std::isfinite(value))
        throw std::overflow_error("Der Wert liegt außerhalb des gültigen Bereichs");
    variable = value;
}

void FormCalculator::AssignSpecialNumber(FormState& state, int special, const QString& expression) {
    if (special < 41 || special > 45) {
        FormularError(state.engine, QStringLiteral("Unbekannte Sondervariable"),
                      QStringLiteral("S.") + QString::number(special), true);
        return;
    }
    // Special number 41 is element 0 and 45 is element 4. An empty expression leaves the value as
    // it is.
    double value = variables_.numbers[std::size_t(special - 41)];
    QString rest = expression;
    QChar op;
    while (!rest.isEmpty() && state.running()) {
        const QString context = rest;
        const Term term = takeTerm(rest);
        double n = 0;
        if (const auto read = floatTerm(state, term.text))
            n = *read;
        else
            FormularError(state.engine, QStringLiteral("Fehler in Puffervariablenzuweisung"),
                          context, false);
        // The first term replaces the value and later ones apply in written order, without
        // precedence: "2+3*4" gives 20 here, not 14 as in AssignFloat.
        value = op.isNull() ? n : applyFloat(value, op, n);
        op = term.op;
    }
    if (!std::isfinite(value))
        throw std::overflow_error("Der Wert liegt außerhalb des gültigen Bereichs");
    variables_.numbers[std::size_t(special - 41)] = value;
}

}  // namespace vx::printforms
