#pragma once

#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::accounting::payables {

// Whether the logged-in employee may write payables at all; a read-only one is told
// "Kein Zugriff!".
bool ERSchreibenErlaubt();

// Whether the logged-in employee may release, refuse and assign releasers (`erledigen`: may
// close a follow-up, for which the follow-up right also does); "Kein Zugriff!" otherwise.
bool ERFreigabeErlaubt(TDatenModul& dm, bool erledigen);

// Edits the current record of `t`, lets `aendern` set its fields and saves it; a refused or
// failed save is cancelled (a failure said why) and gives false.
bool ERAendern(db::Table& t, const std::function<void()>& aendern);

}  // namespace vx::accounting::payables
