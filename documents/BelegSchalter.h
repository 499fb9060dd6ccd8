#pragma once

#include <QtGlobal>

namespace vx::documents {

// The switches of the document rules that several routines share. The editor's routines know
// some of them under other names; each name below is one variable, so both sets of routines
// always see the same state.
struct BelegSchalter {
    BelegSchalter() = default;
    BelegSchalter(const BelegSchalter&) = delete;
    BelegSchalter& operator=(const BelegSchalter&) = delete;

    // A saved or deleted position recomputes the totals; a deletion also renumbers.
    bool SummenAutomatik = true;
    bool& SummenNachPost = SummenAutomatik;
    // A saved position is checked (quantity, stock, price against purchase price).
    bool PositionsPruefung = true;
    bool& PositionNachPostPruefen = PositionsPruefung;
    // The totals routine is running; a call meanwhile returns at once.
    bool SummenLaeuft = false;
    bool& KalkulationLaeuft = SummenLaeuft;
    // A cancelled document edit puts the gross-price switch back and re-totals.
    bool AbbruchAbgleich = false;
    bool& BruttopreiseZuruecksetzen = AbbruchAbgleich;
    // A saved document copies its status, and its header fields, onto its positions.
    bool StatusAnPositionenAktiv = true;
    bool BelegFelderPruefenAktiv = true;
    // The key of the position being deleted, for putting the cursor back after renumbering.
    qint32 GeloeschtePosID = 0;
    qint32& BelPosGeloescht = GeloeschtePosID;
    qint16 GeloeschtePosID2 = 0;
    // Corrections made while aligning positions with their document (2 fees cleared, 4
    // quantity set to 1).
    quint16 PosKorrekturFlags = 0;
    quint16& PositionenAbgleichBits = PosKorrekturFlags;
};

// Saves every switch, sets the ones a routine does not want for its run, and puts all of them
// back when it ends, also through an exception.
class SchalterGuard {
public:
    explicit SchalterGuard(BelegSchalter& s)
        : s_(s),
          summen_(s.SummenAutomatik),
          pruefung_(s.PositionsPruefung),
          laeuft_(s.SummenLaeuft),
          abgleich_(s.AbbruchAbgleich),
          status_(s.StatusAnPositionenAktiv),
          felder_(s.BelegFelderPruefenAktiv) {}
    ~SchalterGuard() {
        s_.SummenAutomatik = summen_;
        s_.PositionsPruefung = pruefung_;
        s_.SummenLaeuft = laeuft_;
        s_.AbbruchAbgleich = abgleich_;
        s_.StatusAnPositionenAktiv = status_;
        s_.BelegFelderPruefenAktiv = felder_;
    }
    SchalterGuard(const SchalterGuard&) = delete;
    SchalterGuard& operator=(const SchalterGuard&) = delete;

    BelegSchalter& operator*() { return s_; }
    BelegSchalter* operator->() { return &s_; }

private:
    BelegSchalter& s_;
    bool summen_, pruefung_, laeuft_, abgleich_, status_, felder_;
};

}  // namespace vx::documents
