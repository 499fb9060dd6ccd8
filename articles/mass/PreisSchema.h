#pragma once

#include <array>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::articles {

// The formulas of a price-finding scheme as the sales-price calculation reads them: read once
// from the scheme's record, so that a run over many articles need not read it for each.
struct PreisSchema {
    using Wert = std::optional<double>;  // nothing: the field is empty
    // Price column n (1 to 5): its code, threshold, basis, factor and amount.
    struct Spalte {
        int code = 0, basis = 0;
        Wert menge, faktor, betrag;
    };
    int basisNetto = 0, basisBrutto = 0;
    Wert faktorNetto, betragNetto, faktorBrutto, betragBrutto;
    std::array<Spalte, 5> spalten{};

    // The scheme `schemen` stands on.
    static PreisSchema lesen(db::Table& schemen);
};

}  // namespace vx::articles
