#pragma once

#include <memory>

class QComboBox;

namespace vx::db {
class Table;
}

namespace vx::articles {

// Fills `box` with the list the article filters offer for lookup kind `kind` (LookupKind): the
// master list's key and name, or an input list through `eingabelisten`, the caller's own cursor
// (made and opened on first use). False when that list is not there: the field is plain then.
bool fillArticleLookup(QComboBox& box, int kind, std::unique_ptr<db::Table>& eingabelisten);

}  // namespace vx::articles
