#pragma once

#include "platform/db/TableDef.h"

#include <QString>
#include <QVariant>

namespace vx::db {

// How values sit in a store. Text for String and Memo, ISO text for Date ("yyyy-MM-dd"), Time
// ("HH:mm:ss.zzz") and DateTime ("yyyy-MM-ddTHH:mm:ss.zzz") so that they sort as text, 0/1 for
// Boolean, integers and doubles for numbers, bytes for Blob. A blank value (also the empty text)
// is stored as NULL.
namespace codec {

// The stored form of a typed value; throws DbError(InvalidValue) when it cannot be converted.
QVariant toStorage(FieldType type, const QVariant& value, const QString& fieldName = {});
// The typed value of a stored one, for the kinds fromStorage does not take itself.
QVariant convertStored(FieldType type, const QVariant& stored);
// The kind of a value (its typeId), read from the variant in place: every value of every row
// read is asked, and typeId() takes a call into the library for it.
inline int kindOf(const QVariant& v) {
    return v.data_ptr().type().id();
}
// The typed value of a stored one. Every field of every row read passes here: the plain
// stored kinds are taken without a call or the general conversion of QVariant.
inline QVariant fromStorage(FieldType type, const QVariant& stored) {
    const int kind = kindOf(stored);
    switch (type) {
        case FieldType::String:
        case FieldType::Memo:
            // Made as the kind it is: a copy of a variant goes through the kind's copy function.
            if (kind == QMetaType::QString)
                return QVariant(*static_cast<const QString*>(stored.constData()));
            break;
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD:
            if (kind == QMetaType::Double)
                return QVariant(*static_cast<const double*>(stored.constData()));
            break;
        case FieldType::Smallint:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
            if (kind == QMetaType::LongLong)
                return QVariant(int(*static_cast<const qint64*>(stored.constData())));
            break;
        case FieldType::Boolean:
            if (kind == QMetaType::LongLong)
                return QVariant(*static_cast<const qint64*>(stored.constData()) != 0);
            break;
        default:
            break;
    }
    if (kind == QMetaType::UnknownType)
        return {};  // blank in every type
    return convertStored(type, stored);
}
// A typed value converted to the field's type (also the check of toStorage).
QVariant typed(FieldType type, const QVariant& value, const QString& fieldName = {});

// A text cut to a String field's `size`, counted in characters (code points): a character
// outside the BMP is one, and is never split.
QString cutToSize(const QString& text, int size);

// Column type of a field type in a STRICT table.
const char* columnType(FieldType type);
bool isTextual(FieldType type);
bool isIntegral(FieldType type);

}  // namespace codec
}  // namespace vx::db
