/*
 * Turns one database value into raw text by patterns fixed per field type, so numbers and dates
 * come out alike on every machine whatever its locale; a type without a case falls back to the
 * variant's own conversion.
 */
#include "printforms/values/FieldText.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>

namespace vx::printforms {

QString FeldText(const QVariant& value, db::FieldType type) {
    if (value.isNull())
        return {};
    switch (type) {
        case db::FieldType::Smallint:
        case db::FieldType::Integer:
        case db::FieldType::Word:
        case db::FieldType::AutoInc:
            return QString::number(value.toLongLong());
        case db::FieldType::Boolean:
            return value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
        case db::FieldType::Float:
        case db::FieldType::Currency:
        case db::FieldType::BCD: {
            // German supplies the decimal comma; the option drops the grouping that would come
            // with it, so 1234.5 gives "1234,5" and not "1.234,5".
            QLocale german(QLocale::German, QLocale::Germany);
            german.setNumberOptions(QLocale::OmitGroupSeparator);
            return german.toString(value.toDouble(), 'g', QLocale::FloatingPointShortest);
        }
        case db::FieldType::Date:
            return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
        case db::FieldType::Time:
            return value.toTime().toString(QStringLiteral("HH:mm:ss"));
        case db::FieldType::DateTime: {
            const QDateTime dt = value.toDateTime();
            // A time of exactly midnight counts as no time: 01.05.2020 00:00:00 gives
            // "01.05.2020", one second later gives the long form.
            if (dt.time() == QTime(0, 0))
                return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
            return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
        }
        default:
            return value.toString();
    }
}

}  // namespace vx::printforms
