#pragma once

#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::addresses {

// The calculated fields an index search shows, attached to the data module's word index
// (Bezeichnung: the address text of an entry) and phone index (TypText and Bezeichnung: the kind
// and origin of a number) while the object lives. Addresses are read through a cursor of its
// own, so no list moves.
class IndexSearchTexts {
public:
    explicit IndexSearchTexts(TDatenModul& dm);
    ~IndexSearchTexts();
    IndexSearchTexts(const IndexSearchTexts&) = delete;
    IndexSearchTexts& operator=(const IndexSearchTexts&) = delete;

private:
    TDatenModul& dm_;
    std::unique_ptr<db::Table> adressen_;
};

}  // namespace vx::addresses
