#pragma once

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::accounting {

// The pool of collective debtor accounts the debtor-account check chooses from, filled by the
// pool's own list. Empty slots: the pool finds nothing and has no list to choose from.
struct DebKtoPoolPorts {
    // The collective account of the name range in `pool` that holds `schluessel`, 0 when none;
    // `meldungen`: the search tells the user of its own failures.
    std::function<int(db::Table& pool, const QString& schluessel, bool meldungen)>
        SammelKontoSuchen;
    // The pool list in choosing mode over the document list; the account chosen, 0 for none.
    std::function<int()> ShowDebKtoPool;
};

}  // namespace vx::accounting
