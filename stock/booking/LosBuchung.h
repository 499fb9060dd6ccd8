#pragma once

#include <QDate>
#include <QString>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::stock {

class SchrittCursor;

// What a batch booking takes from the document's head.
struct LosBeleg {
    int GruppeID = 0, AdresseID = 0;
    QDate Belegdatum;
};

// The batches of a batch article's position: an issue and its reversal change the free quantity
// of the batch the position names; a goods in makes a batch of its own or adds to the one named;
// its reversal takes the batch back, deleting it while nothing of it was used. Writes go through
// the batch rules into the step's transaction; a failed write fails the step.
class LosBuchung {
public:
    LosBuchung(TDatenModul& dm, SchrittCursor& cursor) : dm_(dm), cursor_(cursor) {}

    // Books action 1-4 with q (the article path's quantity) for the position `pos` stands on;
    // `neuBuchung`: a re-booking run, whose goods in without a batch makes none. A batch not
    // found is reported under `kontext` and moves nothing. True when a batch moved.
    bool buchen(db::Table& pos, const LosBeleg& beleg, int aktion, double q, bool neuBuchung,
                const QString& kontext);

private:
    db::Table& lose();

    TDatenModul& dm_;
    SchrittCursor& cursor_;
};

}  // namespace vx::stock
