#pragma once

#include <functional>

class TDatenModul;

namespace vx::documents {

struct BelegSchalter;

// The numbering of the positions of the current document: top-level positions 1..N in `ID`,
// the sub-positions of one under its `ID` with `ID2` 1..n. Each operation rewrites the numbers
// in one transaction: an error rolls every row back, the switches and the required marks are
// restored, and the error goes to the caller.
class PositionNummern {
public:
    PositionNummern(TDatenModul& dm, BelegSchalter& schalter);

    // The editor's up and down buttons, disabled while a move runs; absent: no editor.
    std::function<void(bool enabled)> verschiebenKnoepfe;

    // A blank position at the place of the current one of TBelegPositionen, open for editing;
    // the current one and all after it move up by one.
    void BelegPositionEinfuegen();
    // Numbers the positions without gaps; LetzteID and Positionen of a head being edited follow.
    void PositionenNeuNummerieren();
    // Deletes the positions without article and renumbers when there were any.
    void DeleteLeereSummenPositionen();
    // Swaps the current position with its neighbour above or below; a position moves with its
    // sub-positions, a sub-position only within its position.
    void PositionVerschieben(bool hoch);
    // Gives every row of position `alt` (with its sub-positions) the number `neu`.
    void PositionNummerSetzen(int alt, int neu);
    // Puts TBelegPositionen on the nearest position at or after `id` / `id2` (0: top-level).
    void PositionAnsteuern(int id, int id2);

private:
    void renumber();
    void moveGroup(int c, int b);

    TDatenModul& dm_;
    BelegSchalter& schalter_;
};

}  // namespace vx::documents
