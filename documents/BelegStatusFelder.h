#pragma once

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::documents {

// What a document's head decides in its other records, derived in one place for the save
// rules and for the booking steps, so that the two cannot drift apart.

// The header fields every position carries as a copy: position field, document field.
struct KopfKopie {
    const char* position;
    const char* beleg;
};
inline constexpr KopfKopie kKopfKopien[] = {
    {"BelegArtID", "ArtID"},       {"BelegStatus", "Status"},  {"AdresseID", "AdresseID"},
    {"MatchCode", "MatchCode"},    {"ProjektID", "ProjektID"}, {"Belegdatum", "Belegdatum"},
    {"WaehrungIDa", "WaehrungIDa"}};

// Sets `StatusGruppe` of the head `kopf` (in edit) from its kind and status.
void statusGruppeSetzen(db::Table& kopf);
// Copies the header fields a position carries from `kopf` into `position` (in edit).
void positionKopfdatenKopieren(db::Table& position, db::Table& kopf);
// Gives every position of the document `kopf` stands on its header copies, on a cursor of its
// own and past the position rules; runs inside the caller's transaction.
void positionenKopfdatenAbgleichen(TDatenModul& dm, db::Table& kopf);

}  // namespace vx::documents
