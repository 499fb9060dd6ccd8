#pragma once

#include <QString>
#include <vector>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::accounting::payables {

// The release list's modes: payables waiting for release, and released ones put back for
// follow-up. They are the `Freigabe` codes the list shows.
enum class FreigabeModus { Freigabe = 1, Wiedervorlage = 3 };

// What the release button does with the current payable.
enum class FreigabeAktion { Ablehnen, Freigeben };

// Releases or refuses (after the question) the current payable of `op` (index FreigabeIdx,
// range 'V' and the mode's code): refused 2; released in release mode 3 when a follow-up is wanted,
// else cleared; closed in follow-up mode. The logged-in employee is the releaser; `op` then stands
// on the next payable of the list. Needs the release right; false when nothing was saved.
bool SetFreigabe(TDatenModul& dm, db::Table& op, FreigabeModus modus, FreigabeAktion aktion);

// An employee who may release incoming invoices, as the employee menu offers him.
struct FreigabeMitarbeiterEintrag {
    int id = 0;
    QString caption;  // the name, "&" doubled
};

// The active employees with the release right of the active client or who may change clients,
// in name order. None: the message that nobody may release, and an empty list.
std::vector<FreigabeMitarbeiterEintrag> FreigabeMitarbeiterListe(TDatenModul& dm);

// Makes employee `id` (below 1: nobody) the releaser of the current payable of `op` and saves
// it. Needs the release right; false when nothing was saved.
bool FreigabeMitarbeiter(TDatenModul& dm, db::Table& op, int id);

}  // namespace vx::accounting::payables
