#pragma once

#include "platform/db/Table.h"

namespace vx::documents {

// Switches a cursor's filter off for a scope and on again at its end, each time keeping the
// current record: the walks over a document's positions must see its sub-positions too.
class FilterAus {
public:
    explicit FilterAus(db::Table& t) : t_(t), war_(t.filtered()) {
        if (war_)
            umschalten(false);
    }
    ~FilterAus() {
        if (war_)
            umschalten(true);
    }
    FilterAus(const FilterAus&) = delete;
    FilterAus& operator=(const FilterAus&) = delete;

private:
    void umschalten(bool an) {
        const db::Bookmark mark = t_.bookmark();
        t_.setFiltered(an);
        if (mark.isValid())
            t_.gotoBookmark(mark);
    }
    db::Table& t_;
    bool war_;
};

}  // namespace vx::documents
