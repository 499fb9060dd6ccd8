#pragma once

#include <QString>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::stock {

class NeuBuchungsLauf;
class SchrittCursor;

// The place stock of a document in multi-warehouse mode: the check of each position's two
// assignment rows, the booking lock on row 0 of the assignments, and the move of q from the
// from-place to the to-place (or back), each row stamped with the position that moved it. Runs
// inside the step's transaction: the lock is a record lock the transaction holds to its end, so
// a holder that dies leaves nothing behind.
class LagerplatzBuchung {
public:
    LagerplatzBuchung(TDatenModul& dm, SchrittCursor& cursor) : dm_(dm), cursor_(cursor) {}

    // Every position of the document's cursor `pos`: a place text that no longer matches its row
    // is taken from it; `sperreNoetig` is set when a row keeps stock. False after the report
    // when a row is missing.
    bool pruefen(db::Table& pos, bool& sperreNoetig);
    // Row 0 named for the document with the signed group `gruppe`; false after the report when
    // another booking holds it. A missing row 0 is made again and logged.
    bool sperren(int gruppe, int beleg, const QString& detail);
    void freigeben();

    // Both sides of the position `pos` stands on for `aktion` with q. A missing row fails a
    // normal booking (reported, false); a re-booking run (`lauf` given) notes it in its
    // protocol and books the other side.
    bool buchen(db::Table& pos, int aktion, int gruppe, double q, NeuBuchungsLauf* lauf);

    // The article's stock over its stock-keeping rows.
    double bestand(const QString& artikel);

private:
    db::Table& zeilen();
    bool seite(db::Table& pos, const char* seite, bool dazu, int gruppe, double q,
               NeuBuchungsLauf* lauf);

    TDatenModul& dm_;
    SchrittCursor& cursor_;
};

// The document groups' names, as the booking texts name them (1 "Angebot" … 10 "Schnell-Brief").
QString belegGruppeName(int gruppe);

}  // namespace vx::stock
