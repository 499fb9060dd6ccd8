/*
 * Converts between a table's stored column values, typed Qt values and German-style text. Reads
 * ask the table for the stored value it shows and decode that, or else take the table's own field
 * value; writes end in the table's setFieldValue. Text for showing passes through format_ when one
 * is set, and typed text is parsed before it is stored. Handlers for getting and setting text,
 * when present, replace the built-in conversion.
 */
#include "platform/db/Field.h"

#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/db/TableSupport.h"
#include "platform/db/ValueCodec.h"

#include <QLocale>
#include <QRegularExpression>

namespace vx::db {

namespace {

// Built once and shared. Without group separators 1234.5 reads "1234,5", the plain form asString
// gives.
const QLocale& german() {
    static const QLocale l = [] {
        QLocale g(QLocale::German, QLocale::Germany);
        g.setNumberOptions(QLocale::OmitGroupSeparator);
        return g;
    }();
    return l;
}

// A number by a pattern like "#,###,##0.00 €": grouping when the pattern has ",", a "0" after
// "." is a decimal always shown, a "#" one shown only when it is not a trailing zero; text around
// the pattern kept. A value that rounds to zero shows no sign. Sections split by ";" stand for
// positive, negative and zero values; the negative one shows the amount, a section without a
// digit stands as it is.
QString formatNumber(double v, const QString& pattern);

// Calls back into formatNumber with one section, which holds no ";" any more, so the recursion
// ends after one level.
QString formatSection(double v, const QString& pattern) {
    static const QRegularExpression digit(QStringLiteral("[#0]"));
    if (!pattern.contains(digit))
        return pattern;
    return formatNumber(v, pattern);
}

QString formatNumber(double v, const QString& pattern) {
    if (pattern.contains(QLatin1Char(';'))) {
        const QStringList sections = pattern.split(QLatin1Char(';'));
        // Only an exact zero picks the third section; 0.001 goes on to the first one even where it
        // rounds to zero.
        if (v == 0 && sections.size() > 2)
            return formatSection(v, sections.at(2));
        // The amount is passed without its sign, so the section must supply one: -5 with
        // "0.00;(0.00)" gives "(5,00)". With an empty second section the first is used and the
        // minus stays.
        if (v < 0 && !sections.at(1).isEmpty())
            return formatSection(-v, sections.at(1));
        return formatSection(v, sections.at(0));
    }
    static const QRegularExpression number(QStringLiteral("[#0,]*[#0](\\.[#0]*)?"));
    const QRegularExpressionMatch m = number.match(pattern);
    // A pattern without any "#" or "0" gives the bare number with up to 15 significant digits, and
    // its text is dropped.
    if (!m.hasMatch())
        return german().toString(v, 'g', 15);
    const QString core = m.captured(0);
    const int dot = core.indexOf(QLatin1Char('.'));
    // For "#,##0.0#" there are two decimals, one of them always shown: 1234.5 is first written
    // "1.234,50", then loses one zero and becomes "1.234,5".
    const int decimals = dot < 0 ? 0 : int(core.size()) - dot - 1;
    const int shown = dot < 0 ? 0 : int(core.mid(dot + 1).count(QLatin1Char('0')));
    QLocale l(QLocale::German, QLocale::Germany);
    if (!core.contains(QLatin1Char(',')))
        l.setNumberOptions(QLocale::OmitGroupSeparator);
    QString text = l.toString(v, 'f', decimals);
    if (decimals > shown) {
        int cut = 0;
        while (cut < decimals - shown && text.endsWith(QLatin1Char('0'))) {
            text.chop(1);
            ++cut;
        }
        // With "0.##" the value 3 is written "3,00"; both zeros go and the comma left at the end
        // must go too, giving "3".
        if (cut == decimals)
            text.chop(1);  // the decimal comma
    }
    static const QRegularExpression nonZeroDigit(QStringLiteral("[1-9]"));
    if (text.startsWith(QLatin1Char('-')) && !text.contains(nonZeroDigit))
        text.remove(0, 1);
    return pattern.left(m.capturedStart(0)) + text + pattern.mid(m.capturedEnd(0));
}

// The first layout that fits wins, and an invalid date means none did. Qt puts two-digit years in
// the 1900s, so "5.3.49" is moved to 2049 while "5.3.50" stays 1950. A date without a year, like
// "24.12.", gets the current one.
QDate parseDate(const QString& t) {
    for (const char* f : {"d.M.yyyy", "d.M.yy", "yyyy-MM-dd", "d.M."}) {
        QDate d = QDate::fromString(t, QLatin1String(f));
        if (d.isValid()) {
            if (QLatin1String(f) == QLatin1String("d.M.yy") && d.year() < 1950)
                d = d.addYears(100);
            if (QLatin1String(f) == QLatin1String("d.M."))
                d.setDate(QDate::currentDate().year(), d.month(), d.day());
            return d;
        }
    }
    return {};
}

// Returns an invalid time when no layout fits; parseText relies on that to refuse the input.
QTime parseTime(const QString& t) {
    for (const char* f : {"H:mm", "H:mm:ss", "H:mm:ss.zzz", "HH:mm:ss.zzz"}) {
        const QTime time = QTime::fromString(t, QLatin1String(f));
        if (time.isValid())
            return time;
    }
    return {};
}

// Whether fromStorage takes a stored value of `kind` for `type` in place.
bool plainStored(FieldType type, int kind) {
    switch (type) {
        case FieldType::String:
        case FieldType::Memo:
            return kind == QMetaType::QString;
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD:
            return kind == QMetaType::Double;
        case FieldType::Smallint:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
        case FieldType::Boolean:
            return kind == QMetaType::LongLong;
        // Types not listed, dates and times among them, are never taken as plain, so isNull
        // decodes their value before deciding.
        default:
            return false;
    }
}

}  // namespace

// Reads and writes go through the table without a null check, so it must stay valid as long as the
// field is used.
Field::Field(Table* table, const QString& name, FieldType type, int size, FieldKind kind, int index)
    : table_(table), name_(name), type_(type), size_(size), kind_(kind), index_(index) {}

QVariant Field::value() const {
    if (const QVariant* stored = table_->shownStored(*this))
        return codec::fromStorage(type_, *stored);
    return table_->fieldValue(*this);
}

bool Field::isNull() const {
    // A stored NULL is blank without making the typed value, and so is a stored value of the
    // plain kind of its type, which fromStorage takes as it is and never makes blank. Another
    // stored value is made, as the typed value decides.
    if (const QVariant* stored = table_->shownStored(*this)) {
        const int kind = codec::kindOf(*stored);
        if (kind == QMetaType::UnknownType)
            return true;
        if (plainStored(type_, kind))
            return false;
        return codec::fromStorage(type_, *stored).isNull();
    }
    return table_->fieldValue(*this).isNull();
}

QVariant Field::oldValue() const {
    return table_->fieldOldValue(*this);
}

QDate Field::asDate() const {
    const QVariant v = value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}

QTime Field::asTime() const {
    const QVariant v = value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().time() : v.toTime();
}

// A pure date becomes midnight of that day, which asString in turn prints without a time.
QDateTime Field::asDateTime() const {
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    return v.toDateTime();
}

QString Field::asString() const {
    const QVariant v = value();
    if (v.isNull())
        return {};
    switch (type_) {
        case FieldType::Boolean:
            return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD:
            // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 reads "0,3".
            return german().toString(v.toDouble(), 'g', 15);
        case FieldType::Date:
            return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case FieldType::Time:
            return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        case FieldType::DateTime: {
            const QDateTime dt = v.toDateTime();
            // Midnight counts as no time given. The shortened text still reads back as the same
            // value, since parseText fills in midnight for a missing time.
            if (dt.time() == QTime(0, 0))
                return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
            return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        }
        default:
            return v.toString();
    }
}

// Blank input gives a null value for types that are not textual; input that cannot be read throws
// InvalidValue, quoting the text as it was typed.
QVariant Field::parseText(const QString& text) const {
    const QString t = text.trimmed();
    if (t.isEmpty() && !codec::isTextual(type_))
        return {};
    // Never returns; the QVariant return type only lets it stand in the conditional expressions
    // below.
    auto refuse = [&]() -> QVariant {
        throw DbError(ErrorCode::InvalidValue,
                      QStringLiteral("'%1' ist kein gültiger Wert für Feld '%2'").arg(text, name_),
                      table_->tableName());
    };
    switch (type_) {
        case FieldType::Smallint:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc: {
            bool ok = false;
            const qint64 n = t.toLongLong(&ok);
            return ok ? QVariant(n) : refuse();
        }
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD: {
            bool ok = false;
            // German notation has to be tried first: "1.234" is then 1234, where the C locale
            // would read 1.234. "1.5" is no valid German grouping, so it falls through to the C
            // locale and becomes 1.5.
            double d = QLocale(QLocale::German, QLocale::Germany).toDouble(t, &ok);
            if (!ok)
                d = QLocale::c().toDouble(t, &ok);
            return ok ? QVariant(d) : refuse();
        }
        case FieldType::Boolean:
            return t;  // the codec reads true/false/wahr/falsch/1/0
        case FieldType::Date:
        case FieldType::DateTime: {
            // The first part is the date and the second, for DateTime only, the time.
            const QStringList parts = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QDate d = parseDate(parts.value(0));
            // Typed dates outside these years are mistakes, not dates.
            if (!d.isValid() || d.year() < 1900 || d.year() > 3999)
                return refuse();
            if (type_ == FieldType::Date)
                return d;
            QTime time(0, 0);
            if (parts.size() > 1) {
                time = parseTime(parts[1]);
                if (!time.isValid())
                    return refuse();
            }
            return QDateTime(d, time);
        }
        case FieldType::Time: {
            const QTime time = parseTime(t);
            return time.isValid() ? QVariant(time) : refuse();
        }
        // Text is returned untrimmed, so blanks typed around it are kept.
        default:
            return text;
    }
}

// Strings longer than a positive size_ go through cutToSize instead of being refused; size 0 means
// no limit, and Memo is never cut. The kind check must come before the cast, which reads the
// QString inside the variant in place.
void Field::setValue(const QVariant& v) {
    if (type_ == FieldType::String && size_ > 0 && codec::kindOf(v) == QMetaType::QString) {
        const QString& text = *static_cast<const QString*>(v.constData());
        if (text.size() > size_) {
            table_->setFieldValue(*this, codec::cutToSize(text, size_));
            return;
        }
    }
    table_->setFieldValue(*this, v);
}

// A refused text throws before setValue runs, so the field keeps its value.
void Field::setAsString(const QString& text) {
    setValue(parseText(text));
}

QString Field::formatted(bool display) const {
    // Null values skip the pattern and give an empty text, so a zero section is not shown for
    // them. Strings and booleans ignore format_ as well.
    if (display && !format_.isEmpty() && !isNull()) {
        switch (type_) {
            case FieldType::Float:
            case FieldType::Currency:
            case FieldType::BCD:
            case FieldType::Smallint:
            case FieldType::Integer:
            case FieldType::Word:
            case FieldType::AutoInc:
                return formatNumber(asFloat(), format_);
            case FieldType::Date:
                return asDate().toString(format_);
            case FieldType::DateTime:
                return asDateTime().toString(format_);
            case FieldType::Time:
                return asTime().toString(format_);
            default:
                break;
        }
    }
    return asString();
}

// The handler receives true here and false from text(). It must not call either of the two on the
// same field, which would lead straight back into it; asString gives it the plain text.
QString Field::displayText() const {
    if (onGetText)
        return onGetText(*this, true);
    return formatted(true);
}

QString Field::text() const {
    if (onGetText)
        return onGetText(*this, false);
    return formatted(false);
}

// A handler takes over completely: nothing is parsed or stored unless it does so itself, for
// instance through setAsString, which does not come back here.
void Field::setText(const QString& text) {
    if (onSetText)
        onSetText(*this, text);
    else
        setAsString(text);
}

}  // namespace vx::db
