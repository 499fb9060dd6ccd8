#pragma once

#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::documents {

// The field access the document rules share.
inline db::Field& feld(db::Table& t, const char* name) {
    return t.fieldByName(name);
}
inline db::Field& feld(db::Table& t, const QString& name) {
    return t.fieldByName(name);
}
// The record is being edited or inserted.
inline bool bearbeitet(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}
// The field holds nothing, or an empty text.
inline bool leer(db::Table& t, const char* name) {
    const db::Field& f = feld(t, name);
    return f.isNull() || (f.dataType() == db::FieldType::String && f.asString().isEmpty());
}

}  // namespace vx::documents
