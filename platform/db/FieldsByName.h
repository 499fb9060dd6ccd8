#pragma once

#include "platform/db/Table.h"

#include <QString>

#include <cstddef>
#include <utility>
#include <vector>

namespace vx::db {

class Field;

// Fields of a table named once and searched for again only when the table's field list changes
// (see Table::layoutStamp), so that code run on every record of a long walk reads them without a
// search by name.
class FieldsByName {
public:
    explicit FieldsByName(std::vector<QString> names) : names_(std::move(names)) {}
    template <std::size_t N>
    explicit FieldsByName(const char* const (&names)[N]) {
        names_.reserve(N);
        for (const char* n : names)
            names_.push_back(QString::fromUtf8(n));
    }

    // The field, or nullptr where the table has none.
    Field* find(Table& t, std::size_t i) {
        if (stamp_ != t.layoutStamp())
            resolve(t);
        return fields_[i];
    }
    // The field; a missing one is refused as by Table::fieldByName.
    Field& operator()(Table& t, std::size_t i) {
        Field* f = find(t, i);
        return f ? *f : t.fieldByName(names_[i]);
    }
    std::size_t size() const { return names_.size(); }

private:
    void resolve(Table& t) {
        fields_.resize(names_.size());
        for (std::size_t i = 0; i < names_.size(); ++i)
            fields_[i] = t.findField(names_[i]);
        stamp_ = t.layoutStamp();
    }

    std::vector<QString> names_;
    std::vector<Field*> fields_;
    quint64 stamp_ = 0;
};

}  // namespace vx::db
