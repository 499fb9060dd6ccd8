#pragma once

#include <QList>
#include <QString>

namespace vx::beleg {

class Kontext;
class PositionCopier;

// The information after a run: what was taken, in singular or plural.
QString LieferscheinSammlungText(int positionen, int lieferscheine);

// Takes the positions of the customer's delivery notes released for a collective invoice
// (status 6) into the invoice being edited, and marks each note taken over (13).
class LieferscheinSammlung {
public:
    LieferscheinSammlung(Kontext& kontext, PositionCopier& copier);

    void ButtonLieferscheineClick();

private:
    // The notes of the range, read before the walk: a note whose save fails stays in the
    // range, and walking the range itself would take it again and again.
    QList<int> offeneLieferscheine(bool nurProjekt, bool& gefunden);
    // One note's positions and its new status, all or nothing; the number of positions taken.
    int uebernehmen(int id);
    int positionKopieren(bool element);

    Kontext& k_;
    PositionCopier& copier_;
};

}  // namespace vx::beleg
