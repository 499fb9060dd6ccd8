#pragma once

namespace vx::db {
class Table;
}

namespace vx::documents {

// Fills the article just appended to `artikel` from the current position of `position`, which
// belongs to the current document of `beleg`. Under block texts (`blockText`) a text or
// production position makes a production article. A goods-in document's address becomes the
// article's supplier when the user agrees.
void ArtikelAusPosition(db::Table& artikel, db::Table& position, db::Table& beleg, bool blockText);

}  // namespace vx::documents
