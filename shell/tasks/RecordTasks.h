#pragma once

#include <QVariant>
#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::shell::tasks {

// The tasks of one record (a process, an inventory item) shown in a window beside it, kept in
// the central task table through the task dialog of the task services.

// Moves the central task table to the task `view` stands on; false when that task is gone.
bool ZurAufgabeDerAnsicht(db::Table& view, db::Table& tasks);

// A new task of the active client linked to the record (`linkTable`, `linkId`, `linkIda`),
// `vorgaben` filling more of it, shown in the task dialog; the saved task's number, 0 when none
// was saved or the dialog is absent.
int NeueAufgabeZumDatensatz(TDatenModul& dm, int linkTable, const QVariant& linkId,
                            const QVariant& linkIda,
                            const std::function<void(db::Table& task)>& vorgaben = {});

// The task `view` stands on, edited in the task dialog; its number, 0 when it is gone or the
// dialog is absent. A failed edit is given up without a word.
int AufgabeDerAnsichtBearbeiten(db::Table& view, db::Table& tasks);

// The task `view` stands on, deleted after the two questions; false when the user declined.
bool AufgabeDerAnsichtLoeschen(db::Table& view);

}  // namespace vx::shell::tasks
