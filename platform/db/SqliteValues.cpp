#include "platform/db/SqliteValues.h"

#include "platform/db/ValueCodec.h"

#include <sqlite3.h>
#include <QByteArray>
#include <QString>
#include <QStringDecoder>

namespace vx::db::codec {

QVariant readColumn(FieldType type, sqlite3_stmt* stmt, int column) {
    if (sqlite3_column_type(stmt, column) == SQLITE_NULL)
        return {};
    auto text = [&] {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, column)),
                                 sqlite3_column_bytes(stmt, column));
    };
    switch (type) {
        case FieldType::String:
        case FieldType::Memo:
            return text();
        case FieldType::Boolean:
            return sqlite3_column_int64(stmt, column) != 0;
        case FieldType::Smallint:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::AutoInc:
            return int(sqlite3_column_int64(stmt, column));
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD:
            return sqlite3_column_double(stmt, column);
        case FieldType::Date:
        case FieldType::Time:
        case FieldType::DateTime:
            return convertStored(type, text());
        case FieldType::Blob:
            return QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt, column)),
                              sqlite3_column_bytes(stmt, column));
    }
    return {};
}

QVariant readStored(sqlite3_stmt* stmt, int column) {
    // Every column of every row read passes here. The column is looked up once; the value
    // calls take no connection mutex, as each column call would (a connection serves one
    // thread).
    sqlite3_value* v = sqlite3_column_value(stmt, column);
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            return qint64(sqlite3_value_int64(v));
        case SQLITE_FLOAT:
            return sqlite3_value_double(v);
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            return QString::fromUtf8(text, sqlite3_value_bytes(v));
        }
        case SQLITE_BLOB: {
            const char* bytes = static_cast<const char*>(sqlite3_value_blob(v));
            return QByteArray(bytes, sqlite3_value_bytes(v));
        }
        default:
            return {};
    }
}

namespace {

// The value a slot holds of kind T. Integers, doubles and texts sit inside the QVariant itself,
// never shared between variants, so writing there needs no detach.
template <typename T>
T& held(QVariant& slot) {
    return *static_cast<T*>(const_cast<void*>(slot.constData()));
}

}  // namespace

void readStoredInto(sqlite3_stmt* stmt, int column, QVariant& slot) {
    sqlite3_value* v = sqlite3_column_value(stmt, column);
    // A reused row's slot mostly holds a value of the same kind: it is written in place.
    const int kind = kindOf(slot);
    switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            if (kind == QMetaType::LongLong)
                held<qint64>(slot) = sqlite3_value_int64(v);
            else
                slot = QVariant(qint64(sqlite3_value_int64(v)));
            return;
        case SQLITE_FLOAT:
            if (kind == QMetaType::Double)
                held<double>(slot) = sqlite3_value_double(v);
            else
                slot = QVariant(sqlite3_value_double(v));
            return;
        case SQLITE_TEXT: {
            const char* text = reinterpret_cast<const char*>(sqlite3_value_text(v));
            const int bytes = sqlite3_value_bytes(v);
            if (kind != QMetaType::QString) {
                slot = QString::fromUtf8(text, bytes);
                return;
            }
            QString& s = held<QString>(slot);
            // UTF-8 never takes fewer bytes than UTF-16 units: a text of its own with room
            // enough is decoded into its storage, as fromUtf8 would decode it.
            if (!s.isDetached() || s.capacity() < bytes) {
                s = QString::fromUtf8(text, bytes);
                return;
            }
            s.resize(bytes);
            // Most stored texts are ASCII, which is widened here; the decoder takes the rest.
            char16_t* out = reinterpret_cast<char16_t*>(s.data());
            int i = 0;
            while (i < bytes && static_cast<unsigned char>(text[i]) < 0x80) {
                out[i] = char16_t(text[i]);
                ++i;
            }
            if (i == bytes)
                return;
            QStringDecoder decode(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QChar* end = decode.appendToBuffer(s.data(), QByteArrayView(text, bytes));
            s.truncate(end - s.constData());
            return;
        }
        case SQLITE_BLOB: {
            const char* bytes = static_cast<const char*>(sqlite3_value_blob(v));
            slot = QByteArray(bytes, sqlite3_value_bytes(v));
            return;
        }
        default:
            if (kind != QMetaType::UnknownType)
                slot = QVariant();
            return;
    }
}

namespace {

// Most texts of a record are short and plain ASCII: their bytes go from the stack without a
// converted copy on the heap. SQLite copies what it is given either way.
void bindText(sqlite3_stmt* stmt, int index, const QString& s) {
    constexpr qsizetype kKurz = 256;
    if (s.size() <= kKurz) {
        char ascii[kKurz];
        const QChar* c = s.constData();
        qsizetype n = 0;
        while (n < s.size() && c[n].unicode() < 0x80) {
            ascii[n] = char(c[n].unicode());
            ++n;
        }
        if (n == s.size()) {
            sqlite3_bind_text(stmt, index, ascii, int(n), SQLITE_TRANSIENT);
            return;
        }
    }
    const QByteArray u = s.toUtf8();
    sqlite3_bind_text(stmt, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

}  // namespace

void bind(sqlite3_stmt* stmt, int index, const QVariant& v) {
    if (blank(v)) {
        sqlite3_bind_null(stmt, index);
        return;
    }
    switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Short:
        case QMetaType::UShort:
            sqlite3_bind_int64(stmt, index, v.toLongLong());
            return;
        case QMetaType::Bool:
            sqlite3_bind_int64(stmt, index, v.toBool() ? 1 : 0);
            return;
        case QMetaType::Double:
        case QMetaType::Float:
            sqlite3_bind_double(stmt, index, v.toDouble());
            return;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            sqlite3_bind_blob(stmt, index, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            return;
        }
        case QMetaType::QString:
            bindText(stmt, index, *static_cast<const QString*>(v.constData()));
            return;
        default:
            bindText(stmt, index, v.toString());
            return;
    }
}

}  // namespace vx::db::codec
