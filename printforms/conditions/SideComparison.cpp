/*
 * Decides whether the left side of a condition matches one item of its right side. compareItem
 * picks the number, date or text comparison by the left type; getInteger, getFloat and getDate
 * then bring the right side to that kind according to its own type. A value held by a reference
 * takes precedence over its text, so formatting does not distort the result. Unreadable text ends
 * in an exception, and negating operators yield the positive answer, which the caller has to
 * invert.
 */
#include "printforms/conditions/SideComparison.h"

#include "core/tools/NumberText.h"

#include <QDate>
#include <QDateTime>
#include <cmath>
#include <stdexcept>

namespace vx::printforms {

namespace {

[[noreturn]] void unreadable(const QString& text, const char* what) {
    throw std::runtime_error(
        QStringLiteral("\"%1\" ist kein gültiger %2").arg(text, QLatin1String(what)).toStdString());
}

qint64 toInteger(const QString& text) {
    bool ok = false;
    const qint64 n = text.trimmed().toLongLong(&ok);
    if (!ok)
        unreadable(text, "Integerwert");
    return n;
}

double toFloat(const QString& text) {
    bool ok = false;
    const double d = core::DottedTextToFloat(text.trimmed(), &ok);
    if (!ok)
        unreadable(text, "Gleitkommawert");
    return d;
}

qint64 rounded(double value) {
    // std::nearbyint follows the current rounding mode, by default halves to the even number: 2.5
    // gives 2 and 3.5 gives 4.
    const double r = std::nearbyint(value);
    // The bound lies just below the largest 64-bit integer, about 9.22e18, so the cast cannot
    // overflow; NaN and infinity are refused as well.
    if (!std::isfinite(r) || std::fabs(r) > 9.2e18)
        throw std::runtime_error("Zahl außerhalb des Wertebereichs");
    return qint64(r);
}

double toDate(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("d.M.yyyy"));
    if (!d.isValid())
        unreadable(text, "Datumswert");
    return dayNumber(d);
}

// A text side read as a sum: "10-3+2" is 9, "1.234,5" is 1234.5; an empty term counts nothing.
template <typename Read>
auto sum(const QString& text, Read read) -> decltype(read(QString())) {
    // The total takes the reader's return type, so the same loop adds integers exactly and floats
    // as double.
    decltype(read(QString())) total{};
    qsizetype start = 0;
    QChar sign = u'+';
    // Running one step past the end lets the last term be closed by the same code as those
    // followed by a sign.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text.at(i) != u'+' && text.at(i) != u'-')
            continue;
        const QString term = text.mid(start, i - start).trimmed();
        // A leading sign first closes an empty term, which is skipped, so "-5" gives -5. Of
        // several signs in a row the last one counts: "10--3" is 7.
        if (!term.isEmpty())
            total += sign == u'+' ? read(term) : -read(term);
        if (i < text.size())
            sign = text.at(i);
        start = i + 1;
    }
    return total;
}

qint64 integerTerm(const QString& term) {
    // A comma marks a decimal number, which is rounded: "2,6" counts as 3. Without one the text
    // must be a whole number, so "1.234" is refused here.
    return term.contains(u',') ? rounded(toFloat(term)) : toInteger(term);
}

bool hasField(const std::optional<ResolvedValue>& r) {
    return r && r->isField;
}

// A reference that is absent or holds no field counts as null too.
bool isNull(const std::optional<ResolvedValue>& field) {
    return !hasField(field) || field->fieldValue.isNull();
}

bool keepsNumber(int code) {
    return (code >= ValueCode::FirstInteger && code < 0) || code == ValueCode::Selection1 ||
           code == ValueCode::Selection2;
}

// The number of an integer-kind side: the stored value of a variable, else the text.
qint64 integerX(const std::optional<ResolvedValue>& reference, const QString& text) {
    // The stored variable is used for certain codes only; otherwise the text has to be an integer,
    // with empty text standing for 0.
    if (reference && keepsNumber(reference->bufferIndex) && reference->variable.isValid())
        return reference->variable.toLongLong();
    return toInteger(text.isEmpty() ? QStringLiteral("0") : text);
}

double floatX(const std::optional<ResolvedValue>& reference, const QString& text) {
    if (reference && reference->variable.isValid())
        return reference->variable.toDouble();
    return toFloat(text);
}

double dateX(const std::optional<ResolvedValue>& reference, const QString& text) {
    if (reference && reference->variable.isValid())
        return dayNumber(reference->variable);
    return toDate(text);
}

qint64 getInteger(const SideComparison& c, const QString& r) {
    switch (c.rightType) {
        case CompareType::IntegerX:
            return integerX(c.rightReference, r);
        case CompareType::FloatX:
            // A float on the right is rounded to suit an integer left side, so 2.6 matches 3.
            return rounded(floatX(c.rightReference, r));
        case CompareType::String:
            return sum(r, integerTerm);
        default:
            // Any other right type takes the field referenced last, or 0 when there is none.
            return hasField(c.currentField) ? c.currentField->fieldValue.toLongLong() : 0;
    }
}

double getFloat(const SideComparison& c, const QString& r) {
    switch (c.rightType) {
        case CompareType::IntegerX:
            return double(integerX(c.rightReference, r));
        case CompareType::FloatX:
            return floatX(c.rightReference, r);
        case CompareType::String:
            return sum(r, toFloat);
        default:
            return hasField(c.currentField) ? c.currentField->fieldValue.toDouble() : 0;
    }
}

double getDate(const SideComparison& c, const QString& r) {
    switch (c.rightType) {
        case CompareType::DateX:
            return dateX(c.rightReference, r);
        case CompareType::String:
            // A date text is read whole, not as a sum as in getInteger and getFloat.
            return toDate(r);
        default:
            return hasField(c.currentField) ? dayNumber(c.currentField->fieldValue) : 0;
    }
}

template <typename T>
bool ordered(const T& a, const T& b, CompareOperator op) {
    switch (op) {
        case CompareOperator::Less:
            return a < b;
        case CompareOperator::LessEqual:
            return a <= b;
        case CompareOperator::Greater:
            return a > b;
        case CompareOperator::GreaterEqual:
            return a >= b;
        default:
            // Equal and NotEqual both land here and test for equality; inverting the answer is
            // left to the caller.
            return a == b;
    }
}

bool textOrdered(const QString& a, const QString& b, CompareOperator op) {
    // The comparison result is set against 0, so the numeric operators serve for text as well.
    // Order goes by character code: "Z" comes before "a", and "10" before "9".
    return ordered(QString::compare(a, b, Qt::CaseSensitive), 0, op);
}

double fieldFloat(const SideComparison& c) {
    return hasField(c.leftReference) ? c.leftReference->fieldValue.toDouble() : toFloat(c.left);
}

double fieldDate(const SideComparison& c) {
    return hasField(c.leftReference) ? dayNumber(c.leftReference->fieldValue) : toDate(c.left);
}

}  // namespace

// 1 January 1900 is day 2, and 18:00 on that day is 2.75. A value that is no date is taken as a
// number already counted in days.
double dayNumber(const QVariant& value) {
    static const QDate base(1899, 12, 30);
    if (value.typeId() == QMetaType::QDate)
        return double(base.daysTo(value.toDate()));
    if (value.typeId() == QMetaType::QDateTime) {
        const QDateTime t = value.toDateTime();
        return double(base.daysTo(t.date())) + t.time().msecsSinceStartOfDay() / 86400000.0;
    }
    return value.toDouble();
}

QString variableText(const std::optional<ResolvedValue>& reference, const QString& text) {
    return reference && reference->variable.isValid() ? reference->variable.toString() : text;
}

bool compareItem(const SideComparison& c, const QString& r) {
    const CompareOperator op = c.op;
    // For a number field these operators ask whether the field is null, and the item plays no
    // part. Elsewhere it is a case-sensitive search, where an empty item is found in any text.
    if (op == CompareOperator::Contains || op == CompareOperator::NotContains) {
        if (c.fieldMode && (c.leftType == CompareType::Integer || c.leftType == CompareType::Float))
            return isNull(c.leftReference);
        return c.left.contains(r);
    }
    const bool equality = op == CompareOperator::Equal || op == CompareOperator::NotEqual;
    const QString& l = c.left;
    switch (c.leftType) {
        case CompareType::Integer:
            if (c.fieldMode) {
                // An empty item asks for a missing value, so a field holding 0 does not match it.
                if (r.isEmpty() && equality)
                    return isNull(c.leftReference);
                // In field mode an integer left side must have its reference set; it is used here
                // without a check.
                return ordered(c.leftReference->fieldValue.toLongLong(), getInteger(c, r), op);
            }
            if (r.isEmpty() && equality)
                return l.isEmpty();
            return ordered(toInteger(l.isEmpty() ? QStringLiteral("0") : l), getInteger(c, r), op);
        case CompareType::Float:
            if (r.isEmpty() && equality)
                return hasField(c.leftReference) ? isNull(c.leftReference) : l.isEmpty();
            return ordered(fieldFloat(c), getFloat(c, r), op);
        case CompareType::Date:
            if (r.isEmpty() && equality)
                return hasField(c.leftReference) ? isNull(c.leftReference) : l.isEmpty();
            return ordered(fieldDate(c), getDate(c, r), op);
        case CompareType::StringX:
            if (equality)
                return l == r;
            // Ordering prefers a measured value above 0 to the text. Equality was settled above on
            // the text alone.
            if (c.leftReference && c.leftReference->measured > 0)
                return ordered(qint64(c.leftReference->measured), getInteger(c, r), op);
            return textOrdered(variableText(c.leftReference, l), r, op);
        case CompareType::IntegerX:
            // Without this exit the empty item would be read as 0 and match a variable that is 0.
            if (r.isEmpty() && equality)
                return false;
            return ordered(integerX(c.leftReference, l), getInteger(c, r), op);
        case CompareType::FloatX:
            if (r.isEmpty() && equality)
                return false;
            return ordered(floatX(c.leftReference, l), getFloat(c, r), op);
        case CompareType::DateX:
            if (r.isEmpty() && equality)
                return false;
            return ordered(dateX(c.leftReference, l), getDate(c, r), op);
        default:
            return equality ? l == r : textOrdered(l, r, op);
    }
}

}  // namespace vx::printforms
