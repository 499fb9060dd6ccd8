/*
 * Converts field values between the QVariants used in memory and the forms kept in the database:
 * integers as qint64, floating numbers as double, dates and times as fixed-width ISO text, missing
 * values as a null QVariant. toStorage checks and normalises on the way in and reports a value
 * that does not fit by throwing DbError; convertStored goes the other way and yields an invalid
 * date or time for text it cannot parse. The directions depend on each other: the reader's quick
 * paths test for exactly the lengths and separators the writer produces. Apart from the three
 * constant formats there is no shared state, so calls need no order.
 */
#include "platform/db/ValueCodec.h"

#include "platform/db/DbError.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <limits>

namespace vx::db::codec {

namespace {

// These formats are the stored form itself. The hand-written digit code below must produce and
// accept the same layout, and rows already written depend on it. With four-digit years, fixed
// widths and the largest unit first, comparing the texts also compares the times.
const QString kDate = QStringLiteral("yyyy-MM-dd");
const QString kTime = QStringLiteral("HH:mm:ss.zzz");
const QString kDateTime = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// As QDate::toString("yyyy-MM-dd"), without its locale machinery.
QString isoDate(const QDate& d) {
    int y = d.year(), m = d.month(), day = d.day();
    // Four digit places hold 0 to 9999; other years go to Qt's formatter. Callers pass a valid
    // date: an invalid QDate reports year 0 and would get through this test.
    if (y < 0 || y > 9999)
        return d.toString(kDate);
    // Each place is cut out by division and remainder: for 2024, 2024 / 1000 is 2, 2024 / 100 % 10
    // is 0, 2024 / 10 % 10 is 2 and 2024 % 10 is 4.
    const char16_t s[10] = {char16_t('0' + y / 1000),
                            char16_t('0' + y / 100 % 10),
                            char16_t('0' + y / 10 % 10),
                            char16_t('0' + y % 10),
                            u'-',
                            char16_t('0' + m / 10),
                            char16_t('0' + m % 10),
                            u'-',
                            char16_t('0' + day / 10),
                            char16_t('0' + day % 10)};
    // The array has no terminating zero, so the length is passed explicitly. QString copies the
    // characters, which is needed because the array ends with this call.
    return QString(reinterpret_cast<const QChar*>(s), 10);
}

// As toString(kDateTime), without the locale's formatter: keys and ranges convert on every seek.
QString isoDateTime(const QDateTime& dt) {
    // Date and time are taken as the value's own clock reading and no zone is written.
    // convertStored builds the value again as local time.
    const QDate d = dt.date();
    if (d.year() < 0 || d.year() > 9999)
        return dt.toString(kDateTime);
    const QTime t = dt.time();
    const int h = t.hour(), m = t.minute(), sec = t.second(), ms = t.msec();
    const char16_t s[13] = {u'T',
                            char16_t('0' + h / 10),
                            char16_t('0' + h % 10),
                            u':',
                            char16_t('0' + m / 10),
                            char16_t('0' + m % 10),
                            u':',
                            char16_t('0' + sec / 10),
                            char16_t('0' + sec % 10),
                            u'.',
                            char16_t('0' + ms / 100),
                            char16_t('0' + ms / 10 % 10),
                            char16_t('0' + ms % 10)};
    // 10 characters of date and 13 of "T" plus time make the 23 that convertStored looks for.
    return isoDate(d) + QStringView(s, 13);
}

// The date a text of exactly "yyyy-MM-dd" digits names; an invalid date for any other text
// (the general parse then decides).
QDate strictIsoDate(QStringView s) {
    // The length is tested first, so the fixed positions read here and below exist.
    if (s.size() != 10 || s[4] != u'-' || s[7] != u'-')
        return {};
    int n[3] = {0, 0, 0};
    const int from[3] = {0, 5, 8}, to[3] = {4, 7, 10};
    for (int part = 0; part < 3; ++part)
        for (int i = from[part]; i < to[part]; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9')
                return {};
            n[part] = n[part] * 10 + (c - u'0');
        }
    // QDate checks the calendar: "2024-02-30" has the right shape but still gives an invalid date.
    return QDate(n[0], n[1], n[2]);
}

// Both texts go in through one arg call, so a value that itself contains "%2" is not expanded.
// Being noreturn, it lets callers carry on after the call as if the value were good.
[[noreturn]] void invalid(const QString& fieldName, const QVariant& value) {
    throw DbError(
        ErrorCode::InvalidValue,
        QStringLiteral("Ungültiger Wert '%1' für Feld '%2'").arg(value.toString(), fieldName));
}

// The general path to a whole number, for values toStorage could not take directly. Text must be a
// whole number, so "12.5" is refused, while a double of 12.5 is rounded.
qint64 toInteger(FieldType type, const QVariant& value, const QString& fieldName) {
    bool ok = false;
    qint64 n = 0;
    if (value.typeId() == QMetaType::Bool) {
        n = value.toBool() ? 1 : 0;
        ok = true;
    } else if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Float) {
        const double d = value.toDouble();
        ok = d == d && d > -9.3e18 && d < 9.3e18;
        // Halves round away from zero, and the range test comes after rounding: for a Smallint
        // 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and is refused.
        n = qint64(std::llround(d));
    } else {
        n = value.toLongLong(&ok);
    }
    if (!ok)
        invalid(fieldName, value);
    // The 32-bit limits stand for Integer and AutoInc; the two narrower types replace them.
    qint64 lo = std::numeric_limits<qint32>::min(), hi = std::numeric_limits<qint32>::max();
    if (type == FieldType::Smallint) {
        lo = -32768;
        hi = 32767;
    } else if (type == FieldType::Word) {
        lo = 0;
        hi = 65535;
    }
    if (n < lo || n > hi)
        invalid(fieldName, value);
    return n;
}

}  // namespace

bool isTextual(FieldType type) {
    return type == FieldType::String || type == FieldType::Memo;
}

// The same five types get an INTEGER column in columnType; a new integral type belongs in both
// lists. Boolean is among them because it is stored as 0 or 1.
bool isIntegral(FieldType type) {
    switch (type) {
        case FieldType::Smallint:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
        case FieldType::Boolean:
            return true;
        default:
            return false;
    }
}

const char* columnType(FieldType type) {
    switch (type) {
        case FieldType::Smallint:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
        case FieldType::Boolean:
            return "INTEGER";
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD:
            return "REAL";
        case FieldType::Blob:
            return "BLOB";
        // Date, Time and DateTime land here with the texts, since they are stored as ISO text.
        default:
            return "TEXT";
    }
}

// Works in two passes. The first switch takes values that already have the field's kind; a break
// there means "not handled" and leads to the second switch, which converts. Both passes must keep
// the same limits: 32768 for a Smallint fails as an int in the first and as text in the second.
QVariant toStorage(FieldType type, const QVariant& value, const QString& fieldName) {
    if (blank(value))
        return {};
    // Every field a save assigns passes here: numbers of the field's own kind are taken without
    // the general conversion of QVariant.
    const int kind = kindOf(value);
    switch (type) {
        case FieldType::Smallint:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
            if (kind == QMetaType::Int || kind == QMetaType::LongLong) {
                // The casts read the variant's memory directly, so they are valid only for exactly
                // the kind tested above.
                const qint64 n = kind == QMetaType::Int
                                     ? qint64(*static_cast<const int*>(value.constData()))
                                     : *static_cast<const qint64*>(value.constData());
                const qint64 lo = type == FieldType::Smallint ? -32768
                                  : type == FieldType::Word   ? 0
                                                              : std::numeric_limits<qint32>::min();
                const qint64 hi = type == FieldType::Smallint ? 32767
                                  : type == FieldType::Word   ? 65535
                                                              : std::numeric_limits<qint32>::max();
                if (n < lo || n > hi)
                    invalid(fieldName, value);
                return n;
            }
            break;
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD:
            if (kind == QMetaType::Double) {
                const double d = *static_cast<const double*>(value.constData());
                // NaN is the one value unequal to itself. SQLite would store it as NULL, so the
                // number would vanish without an error.
                if (d != d)
                    invalid(fieldName, value);
                return d;
            }
            break;
        case FieldType::Boolean:
            if (kind == QMetaType::Bool)
                return qint64(*static_cast<const bool*>(value.constData()) ? 1 : 0);
            if (kind == QMetaType::LongLong)
                return qint64(*static_cast<const qint64*>(value.constData()) != 0 ? 1 : 0);
            break;
        case FieldType::String:
        case FieldType::Memo:
            if (kind == QMetaType::QString) {
                // An empty text is blank.
                if (static_cast<const QString*>(value.constData())->isEmpty())
                    return {};
                return value;
            }
            break;
        default:
            break;
    }
    // An empty text is a blank value of any type.
    if (value.typeId() == QMetaType::QString && value.toString().isEmpty())
        return {};
    switch (type) {
        case FieldType::String:
        case FieldType::Memo: {
            // A text is kept as it is (empty ones were taken as blank above).
            if (value.typeId() == QMetaType::QString)
                return value;
            const QString s = value.toString();
            // A value with no text form also ends up as null here rather than as an error.
            return s.isEmpty() ? QVariant() : QVariant(s);
        }
        case FieldType::Boolean:
            // Texts are matched against fixed words because QVariant's own conversion makes nearly
            // any text true, "nein" included. " Ja " gives 1, and an unknown word throws.
            if (value.typeId() == QMetaType::QString) {
                const QString s = value.toString().trimmed().toLower();
                if (s.isEmpty())
                    return {};
                if (s == u"true" || s == u"wahr" || s == u"1" || s == u"ja")
                    return qint64(1);
                if (s == u"false" || s == u"falsch" || s == u"0" || s == u"nein")
                    return qint64(0);
                invalid(fieldName, value);
            }
            return qint64(value.toBool() ? 1 : 0);
        case FieldType::Smallint:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
            // Spaces alone mean no value for a number, so they give null instead of failing in
            // toInteger.
            if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
                return {};
            return toInteger(type, value, fieldName);
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD: {
            if (value.typeId() == QMetaType::QString && value.toString().trimmed().isEmpty())
                return {};
            bool ok = false;
            // Text is read with a decimal point whatever the locale: "12.5" passes, "12,5" throws.
            const double d = value.toDouble(&ok);
            if (!ok || d != d)
                invalid(fieldName, value);
            return d;
        }
        case FieldType::Date: {
            // A QDateTime gives up its time of day here. For text this first result is not used;
            // the branch below returns or replaces it.
            QDate d =
                value.typeId() == QMetaType::QDateTime ? value.toDateTime().date() : value.toDate();
            if (value.typeId() == QMetaType::QString) {
                // The usual text is already in stored form: keep it as it is.
                const QString text = value.toString();
                if (strictIsoDate(text).isValid())
                    return text;
                d = QDate::fromString(text, kDate);
            }
            if (!d.isValid())
                invalid(fieldName, value);
            return isoDate(d);
        }
        case FieldType::Time: {
            QTime t =
                value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime();
            // Text must have the full stored form: "12:30" is refused, "12:30:00.000" is accepted.
            if (value.typeId() == QMetaType::QString)
                t = QTime::fromString(value.toString(), kTime);
            if (!t.isValid())
                invalid(fieldName, value);
            return t.toString(kTime);
        }
        case FieldType::DateTime: {
            QDateTime dt;
            // A plain QDate means midnight of that day. A text holding only a date does not get
            // this treatment and is refused.
            if (value.typeId() == QMetaType::QDate)
                dt = QDateTime(value.toDate(), QTime(0, 0));
            else if (value.typeId() == QMetaType::QString)
                dt = QDateTime::fromString(value.toString(), kDateTime);
            else
                dt = value.toDateTime();
            if (!dt.isValid())
                invalid(fieldName, value);
            return isoDateTime(dt);
        }
        case FieldType::Blob: {
            const QByteArray b = value.toByteArray();
            return b.isEmpty() ? QVariant() : QVariant(b);
        }
    }
    // Reached only for a type that has no case above.
    return {};
}

namespace {

// Reads "dddd" style digits at `at`; -1 when one is not a digit.
int digits(QStringView s, int at, int count) {
    // The caller makes sure that all the positions exist. Results are otherwise zero or more, so
    // -1 cannot be mistaken for a number.
    int n = 0;
    for (int i = at; i < at + count; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        n = n * 10 + (c - u'0');
    }
    return n;
}

QDate parseIsoDate(QStringView s) {
    // Unlike strictIsoDate this accepts longer text and looks at the first ten characters, so a
    // whole DateTime text can be passed in.
    if (s.size() >= 10 && s[4] == u'-' && s[7] == u'-') {
        const int y = digits(s, 0, 4), m = digits(s, 5, 2), d = digits(s, 8, 2);
        if (y >= 0 && m >= 0 && d >= 0)
            return QDate(y, m, d);
    }
    return QDate::fromString(s.left(10).toString(), kDate);
}

QTime parseIsoTime(QStringView s) {
    // Exactly "HH:mm:ss.zzz"; any other shape is left to Qt's slower parser.
    if (s.size() == 12 && s[2] == u':' && s[5] == u':' && s[8] == u'.') {
        const int h = digits(s, 0, 2), m = digits(s, 3, 2), sec = digits(s, 6, 2),
                  ms = digits(s, 9, 3);
        if (h >= 0 && m >= 0 && sec >= 0 && ms >= 0)
            return QTime(h, m, sec, ms);
    }
    return QTime::fromString(s.toString(), kTime);
}

}  // namespace

// Does not report bad data: a stored text that names no real date comes back as an invalid QDate.
QVariant convertStored(FieldType type, const QVariant& stored) {
    if (stored.typeId() == QMetaType::QString) {
        // Dates and times are read from the stored text in place.
        const QString& text = *static_cast<const QString*>(stored.constData());
        switch (type) {
            case FieldType::Date:
                return parseIsoDate(text);
            case FieldType::Time:
                return parseIsoTime(text);
            case FieldType::DateTime:
                // In "2024-05-01T08:15:30.250" position 10 is the "T", and mid(11) leaves the 12
                // characters parseIsoTime expects. Other lengths leave this switch and reach the
                // general parse in the second one.
                if (text.size() == 23 && text[10] == u'T')
                    return QDateTime(parseIsoDate(text), parseIsoTime(QStringView(text).mid(11)));
                break;
            default:
                break;
        }
    }
    if (!stored.isValid() || stored.isNull())
        return {};
    switch (type) {
        case FieldType::String:
        case FieldType::Memo:
            return stored.toString();
        case FieldType::Boolean:
            return stored.toLongLong() != 0;
        case FieldType::Smallint:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
            // The cast loses nothing for values written through toStorage, which holds these types
            // within 32 bits.
            return int(stored.toLongLong());
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD:
            return stored.toDouble();
        // Text has already returned above for Date and Time; these cases serve values stored as
        // some other kind.
        case FieldType::Date:
            return parseIsoDate(stored.toString());
        case FieldType::Time:
            return parseIsoTime(stored.toString());
        case FieldType::DateTime: {
            const QString text = stored.toString();
            if (text.size() == 23 && text[10] == u'T')
                return QDateTime(parseIsoDate(text), parseIsoTime(QStringView(text).mid(11)));
            return QDateTime::fromString(text, kDateTime);
        }
        case FieldType::Blob:
            return stored.toByteArray();
    }
    return {};
}

QVariant typed(FieldType type, const QVariant& value, const QString& fieldName) {
    return fromStorage(type, toStorage(type, value, fieldName));
}

// The size counts characters, not UTF-16 units, and zero or less means no limit.
QString cutToSize(const QString& text, int size) {
    if (size <= 0 || text.size() <= size)
        return text;  // no more UTF-16 units than characters allowed
    qsizetype at = 0;
    // A surrogate pair moves on by two units but counts once, so it is never split; a lone
    // surrogate counts as one character. For "a😀b" (4 units) and size 2, the position goes 0, 1, 3
    // and "a😀" remains.
    for (int chars = 0; at < text.size() && chars < size; ++chars)
        at += text.at(at).isHighSurrogate() && at + 1 < text.size() &&
                      text.at(at + 1).isLowSurrogate()
                  ? 2
                  : 1;
    // A text can have more units than the size and still fit: "a😀b" with size 3 reaches the end
    // and is returned whole.
    return at < text.size() ? text.left(at) : text;
}

}  // namespace vx::db::codec
