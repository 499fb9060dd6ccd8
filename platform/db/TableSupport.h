#pragma once

// Helpers shared by the source files of the table object; not part of its interface.

#include "platform/db/Database.h"
#include "platform/db/Table.h"
#include "platform/db/TableDef.h"
#include "platform/db/ValueCodec.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <cstring>
#include <optional>

namespace vx::db::tablesupport {

inline constexpr int kWindow = 64;
// After the cursor was put somewhere the window starts small and doubles with each refill in a
// row: a form shows a few records, a walk soon reads full windows. A first page holds what a
// grid shows (20 rows) and the record after it, which tells whether more follow.
inline constexpr int kFirstWindow = 21;
// Up to this place in the view a refill going forward continues the statement that read the
// view from its start (passing over the records before) instead of seeking by key tiers.
inline constexpr int kContinueLimit = 64;
// Records a detail walked to its end with its last master (a report) reads for the next one at
// once: each statement takes a read lock of its own, so a report's details should mostly come
// in one. Spare rows are kept for a window this size.
inline constexpr int kWholeWindow = 256;

inline bool sameLayoutAs(const TableDef& a, const TableDef& b) {
    if (a.name != b.name || a.primaryKey != b.primaryKey || a.fields.size() != b.fields.size() ||
        a.indexes.size() != b.indexes.size())
        return false;
    for (size_t i = 0; i < a.fields.size(); ++i) {
        const FieldDef &x = a.fields[i], &y = b.fields[i];
        if (x.name != y.name || x.type != y.type || x.size != y.size || x.required != y.required)
            return false;
    }
    for (size_t i = 0; i < a.indexes.size(); ++i) {
        const IndexDef &x = a.indexes[i], &y = b.indexes[i];
        if (x.name != y.name || x.fields != y.fields || x.descending != y.descending ||
            x.unique != y.unique || x.caseInsensitive != y.caseInsensitive)
            return false;
    }
    return true;
}

// A shape tag: a letter and which values are blank.
// Made on every key search: one allocation, and a text is looked at in place.
inline QByteArray blankMask(const char* what, const QVariantList& values) {
    const qsizetype head = qsizetype(std::strlen(what));
    const qsizetype n = values.size();
    const QByteArray count = n < 10 ? QByteArray() : QByteArray::number(n);
    QByteArray out(head + (n < 10 ? 1 : count.size()) + n, Qt::Uninitialized);
    char* at = out.data();
    std::memcpy(at, what, size_t(head));
    at += head;
    if (n < 10) {
        *at++ = char('0' + n);
    } else {
        std::memcpy(at, count.constData(), size_t(count.size()));
        at += count.size();
    }
    for (const QVariant& v : values) {
        const bool empty = !v.isValid() || v.isNull() ||
                           (v.typeId() == QMetaType::QString &&
                            static_cast<const QString*>(v.constData())->isEmpty());
        *at++ = empty ? '0' : '1';
    }
    return out;
}

inline QStringList splitFields(const QString& list) {
    QStringList out;
    for (const QString& f : list.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        out << f.trimmed();
    return out;
}

using codec::blank;

// Two stored values in the order of an index column: blank lowest, numbers by value, texts by
// their UTF-8 bytes (BINARY) or in the German collation; nullopt for kinds the store might
// order otherwise.
std::optional<int> compareStored(const QVariant& a, const QVariant& b, bool caseless);

inline bool sameStored(const QVariant& a, const QVariant& b) {
    if (blank(a) || blank(b))
        return blank(a) == blank(b);
    return a == b;
}

}  // namespace vx::db::tablesupport

namespace vx::db {

// Nothing saved since the window was read, by this process or (as of the last look) another.
inline bool Table::windowCurrent() const {
    return (versionCounter_ ? *versionCounter_ : 0) + db_.epoch() == seenVersion_;
}

// Every field shown passes here.
inline const QVariant* Table::shownStored(const Field& f) const {
    if (candidate_ || f.isCalculated())
        return nullptr;
    // The record being edited is its own: no window to be current.
    if (state_ == State::Edit || state_ == State::Insert)
        return hasValue(buf_, f.fieldNo()) ? &buf_.values[size_t(f.fieldNo())] : nullptr;
    if (state_ != State::Browse || pos_ < 0 || !windowCurrent())
        return nullptr;
    const RowData& row = win_[size_t(pos_)];
    return hasValue(row, f.fieldNo()) ? &row.values[size_t(f.fieldNo())] : nullptr;
}

}  // namespace vx::db
