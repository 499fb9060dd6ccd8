#pragma once

#include <QString>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::articles {

// A cursor of its own on the rounding table of the program folder, which all clients share; the
// table is created when it is missing. Display formats and grid captions are set, and a second
// band with the same limit is refused with the shared duplicate-key box. Throws DbError.
std::unique_ptr<db::Table> PreisRundungOeffnen(TDatenModul& dm);

// A save check that failed: its message and the field to put the focus on.
struct RundungsFehler {
    QString text;
    QString feld;
};

// Rounds the band being edited (limit, divisor and rest to the currency's decimals, the lowering
// limit to two) and checks it before its save.
std::optional<RundungsFehler> PreisRundungPruefen(db::Table& band, int waehrungDezimalen);

}  // namespace vx::articles
