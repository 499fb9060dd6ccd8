#pragma once

#include <QVariant>
#include <initializer_list>

namespace vx::db {
class Table;
}

namespace vx::test {

// One field value of a record a test writes: {"Name1", "Müller"}.
struct FieldValue {
    const char* field;
    QVariant value;
};
using FieldValues = std::initializer_list<FieldValue>;

// Appends a record with these values through the table's own rules (its handlers run); a field
// the table lacks fails the test, naming table and field, and nothing is written.
void add(db::Table& table, FieldValues values);
// The same past every rule: through a cursor of its own on the table `like` shows.
void addPlain(const db::Table& like, FieldValues values);
// Changes the record whose `key` field holds `id`, past every rule like addPlain; false (and
// nothing written) when no record holds it or a field is missing, which also fails the test.
[[nodiscard]] bool changePlain(const db::Table& like, const char* key, const QVariant& id,
                               FieldValues values);
// The same for the record with this ID.
void setPlain(const db::Table& like, int id, FieldValues values);

}  // namespace vx::test
