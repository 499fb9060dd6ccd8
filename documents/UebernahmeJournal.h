#pragma once

class TDatenModul;

namespace vx::documents {

// The take-overs whose source was set done (taken over, done) before the new document was saved.
// A row lives from the source's status change to the new document's save or cancel; a row a
// killed program left names a source to put back. A client without the table keeps no rows.
class UebernahmeJournal {
public:
    explicit UebernahmeJournal(TDatenModul& dm) : dm_(dm) {}

    // Written before the source's status changes, or in its transaction; the new document's
    // number when it has one.
    void eintragen(int quelleGruppe, int quelleId, int statusAlt, int statusNeu, int zielGruppe = 0,
                   int zielId = 0);
    // The new document's number, written before anything is stored under it; a take-over that
    // left its source as it was gets its row now.
    void zielSetzen(int quelleGruppe, int quelleId, int zielGruppe, int zielId);
    // The take-over has ended: its new document saved, or cancelled with the source as the user
    // left it.
    void austragen(int quelleGruppe, int quelleId);
    // The same for every source taken into one new document; with `gesetzte` false the rows of
    // sources set done stay (their undo is still to be asked).
    void zielAustragen(int zielGruppe, int zielId, bool gesetzte = true);
    // The new document never came: the source goes back to its old status when it still has the
    // one the take-over gave it, and what was stored under the new number goes. Each change is
    // logged; one transaction.
    void zuruecknehmen(int quelleGruppe, int quelleId);

private:
    TDatenModul& dm_;
};

// At a client's start: every take-over a killed program left open is finished or taken back.
// Left alone while another program has the client's documents open, whose take-over may still
// be running. Returns how many take-overs were taken back.
int UebernahmenReparieren(TDatenModul& dm);

}  // namespace vx::documents
