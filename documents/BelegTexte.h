#pragma once

#include <QString>

namespace vx::core {
struct BelegeIni;
struct UserOptionen;
}  // namespace vx::core

namespace vx::documents {

// The code letter of a document group (" ATLRGPBSEI"); a negative group, a contract, gets "V"
// in front ("VR"). Empty outside -10 to 10.
QString BelegArtBuchstabe(int gruppe);

// The plural name of the documents of group `gruppe` (a negative group, a contract, as its
// positive one); with `dativ` the dative form, which appends "n" for orders, delivery notes and
// goods-in notes. Empty outside -10 to 10. Reads no table.
QString BelegArtName(int gruppe, bool dativ);

// The singular name of a group ("Rechnung"); " " for group 0, empty outside -10 to 10.
QString BelegGruppeName(int gruppe);

// The document kinds 1 to 13: their names and groups. Empty name and group 0 for other kinds.
QString BelegArtIDName(int artId);
int BelegArtIDGruppe(int artId);
// Whether a contract may be of that kind (all but price requests, cancellations, goods-in notes
// and quick letters).
bool VertragsArtErlaubt(int artId);

// The long status text of a document (head, lists) and the short one (grid columns, at most
// eight characters). Orders have texts of their own for 3 and 4; contracts (negative groups)
// show no short status. Empty above 20.
QString BelegStatusText(int gruppe, int status);
QString AktivStatusText(int gruppe, int status);

// The output of a group (1 print, 2 fax, 3 PDF export): the employee's choice when he made one,
// else the settings file's, where a value outside 1-3 counts as 1.
int GetBelegArtOption(int gruppe, const core::UserOptionen& mitarbeiter,
                      const core::BelegeIni& belege);

}  // namespace vx::documents
