#pragma once

#include "platform/db/TableDef.h"

#include <QString>
#include <QVariant>
#include <cstring>
#include <new>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
// !v.isValid() || v.isNull(), read in place: every value assigned, bound or tested passes here,
// and each of the two takes a call into the library.
inline bool blank(const QVariant& v) {
    const QVariant::Private& d = v.data_ptr();
    const QtPrivate::QMetaTypeInterface* t = d.typeInterface();
    if (d.is_null || !t)
        return true;
    // A pointer is blank when null; the library decides.
    return (t->flags & QMetaType::IsPointer) && v.isNull();
}
namespace detail {

// A variant of a kind kept in place, written in two halves of 16 bytes: callers move the value
// returned on in such halves, and a half written in smaller pieces just before would stall
// that load until the pieces are merged.
template <class T>
inline QVariant inPlace(quint64 a, quint64 b = 0, quint64 c = 0) {
    static_assert(QVariant::Private::CanUseInternalSpace<T>);
    QVariant out;
    static_assert(sizeof(QVariant::Private) == 32);
    // Not shared, not null: the kind's interface with both flags clear.
    const auto kind = quint64(quintptr(QtPrivate::qMetaTypeInterfaceForType<T>()));
#if defined(__SSE2__)
    auto* to = reinterpret_cast<__m128i*>(&out.data_ptr());
    _mm_storeu_si128(to, _mm_set_epi64x(qint64(b), qint64(a)));
    _mm_storeu_si128(to + 1, _mm_set_epi64x(qint64(kind), qint64(c)));
#else
    const quint64 words[4] = {a, b, c, kind};
    std::memcpy(static_cast<void*>(&out.data_ptr()), words, sizeof words);
#endif
    return out;
}

// A copy of a text as a variant; the copy's reference is the variant's.
inline QVariant textVariant(const QString& text) {
    static_assert(sizeof(QString) == 24);
    alignas(QString) unsigned char copy[sizeof(QString)];
    new (copy) QString(text);
    quint64 w[3];
    std::memcpy(w, copy, sizeof w);
    return inPlace<QString>(w[0], w[1], w[2]);
}

}  // namespace detail

// The typed value of a stored one. Every field of every row read passes here: the plain
// stored kinds are taken without a call or the general conversion of QVariant.
inline QVariant fromStorage(FieldType type, const QVariant& stored) {
    const int kind = kindOf(stored);
    switch (type) {
        case FieldType::String:
        case FieldType::Memo:
            // Made as the kind it is: a copy of a variant goes through the kind's copy function.
            if (kind == QMetaType::QString)
                return detail::textVariant(*static_cast<const QString*>(stored.constData()));
            break;
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD:
            if (kind == QMetaType::Double) {
                quint64 bits;
                std::memcpy(&bits, stored.constData(), sizeof bits);
                return detail::inPlace<double>(bits);
            }
            break;
        case FieldType::Smallint:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
            if (kind == QMetaType::LongLong)
                return detail::inPlace<int>(
                    quint32(int(*static_cast<const qint64*>(stored.constData()))));
            break;
        case FieldType::Boolean:
            if (kind == QMetaType::LongLong)
                return detail::inPlace<bool>(*static_cast<const qint64*>(stored.constData()) != 0);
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
