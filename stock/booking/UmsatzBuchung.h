#pragma once

#include <QString>

class TDatenModul;

namespace vx::stock {

class SchrittCursor;

// The turnover of a booked invoice (group 4) or credit (any other group) for its month: the
// customer's in `Umsatz` (code 1) and each article's in `ArtikelUmsatz`, sets spread over their
// elements by the sums kept on the set position. It runs inside the booking step's transaction;
// a failed write throws and rolls the step back.
class UmsatzBuchung {
public:
    UmsatzBuchung(TDatenModul& dm, SchrittCursor& cursor);

    // Books, or with `storno` reverses, the turnover of document (gruppe, id). False with
    // `fehler` when the document is missing, or when its amount cannot be converted into the
    // client's currency (that box is shown).
    bool buchen(int gruppe, int id, bool storno, QString& fehler);

private:
    struct Zeile;
    struct Beleg;
    bool kundenUmsatz(const Beleg& b, bool storno);
    void artikelUmsatz(const Beleg& b, bool storno);

    TDatenModul& dm_;
    SchrittCursor& cursor_;
};

}  // namespace vx::stock
