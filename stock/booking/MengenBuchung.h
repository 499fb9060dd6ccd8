#pragma once

#include <QString>
#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {
struct BelegDaten;
}

namespace vx::stock {

class SchrittCursor;

// The quantities a booked or cancelled document moves in the article master: per position the
// stock, reserved or ordered quantity, the purchase prices and the month's stock statistics of
// the article, as the numbered action asks. It runs inside the booking step's transaction and
// writes no status of its own: the step decides it and rolls everything back on a refusal.
class MengenBuchung {
public:
    MengenBuchung(TDatenModul& dm, SchrittCursor& cursor);

    // The pause between two attempts to lock an article (10 ms); tests shorten it.
    void setSperrPause(std::function<void()> pause) { pause_ = std::move(pause); }

    // Moves the quantities of every position of `b` for action 1-14; other actions move none.
    // False with `fehler` refuses the step. A document dated on or before the last stock-taking
    // moves nothing and says so. An article that stays locked throws documents::DatensatzGesperrt.
    // Its boxes are meant to be held back until the step has ended.
    bool buchen(const documents::BelegDaten& b, int aktion, QString& fehler);

private:
    struct Position;
    void sperren(db::Table& artikel, const Position& p);
    void bewegen(db::Table& artikel, const Position& p, int aktion);
    void monatsMenge(db::Table& umsatz, const Position& p, int aktion);

    TDatenModul& dm_;
    SchrittCursor& cursor_;
    std::function<void()> pause_;
};

}  // namespace vx::stock
