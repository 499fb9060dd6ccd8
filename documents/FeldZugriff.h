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
inline bool leer(const db::Field& f) {
    return f.isNull() || (f.dataType() == db::FieldType::String && f.asString().isEmpty());
}
inline bool leer(db::Table& t, const char* name) {
    return leer(feld(t, name));
}

// Reads of a cursor fetch only the fields a walk looks at, and what the cursor itself needs,
// until the scope ends; a field asked for besides is read with its record all the same.
class NurFelder {
public:
    NurFelder(db::Table& t, const QString& felder) : t_(t), vorher_(t.neededFields()) {
        t_.setNeededFields(felder);
    }
    ~NurFelder() { t_.setNeededFields(vorher_); }
    NurFelder(const NurFelder&) = delete;
    NurFelder& operator=(const NurFelder&) = delete;

private:
    db::Table& t_;
    QString vorher_;
};

}  // namespace vx::documents
