#pragma once

namespace vx::db {
class Table;
}

namespace vx::beleg {

// The mark `Checked` by which a dialog lets the user pick rows of a cursor: each change is
// saved at once, so that the caller finds the marks in the table.
bool Markiert(db::Table& t);
// Sets the current row's mark, writing only when it differs; nothing on a closed or empty view.
void MarkeSetzen(db::Table& t, bool an);
void MarkeUmschalten(db::Table& t);
// Every row of the view, back to the row it was on.
void AlleMarkieren(db::Table& t, bool an);

}  // namespace vx::beleg
