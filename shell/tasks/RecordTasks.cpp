/*
 * Creates, edits and deletes tasks from a view that lists the tasks of one record. New and edited
 * tasks go through the central task table: the code puts that table on the right row in insert or
 * edit state, hands it to the dialog, then cancels whatever is still unsaved. Deletion instead
 * works directly on the view's current row.
 */
#include "shell/tasks/RecordTasks.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "shell/tasks/TaskDelete.h"
#include "shell/tasks/TaskKinds.h"
#include "shell/tasks/TaskServices.h"

namespace vx::shell::tasks {

namespace {

// The dialog shows the task `t` stands on; a task left unsaved is given up.
int zeigen(db::Table& t) {
    taskServices().showDialog(t, false);
    // A state other than Browse means the dialog closed with the insert or edit still open;
    // cancelling returns the shared table to browsing for its next user.
    if (t.state() != db::State::Browse)
        t.cancel();
    return t.isEmpty() ? 0 : t.fieldByName(QStringLiteral("ID")).asInteger();
}

// Both callbacks are tested before createDialog is called, because calling an empty std::function
// throws.
bool dialogDa() {
    const TaskServices& s = taskServices();
    return s.createDialog && s.showDialog && s.createDialog();
}

}  // namespace

bool ZurAufgabeDerAnsicht(db::Table& view, db::Table& tasks) {
    if (!view.isOpen() || view.isEmpty())
        return false;
    // Located by its number and checked: a task deleted elsewhere is not another one edited.
    const int id = view.fieldByName(QStringLiteral("ID")).asInteger();
    return tasks.locate(QStringLiteral("ID"), {id}) &&
           tasks.fieldByName(QStringLiteral("ID")).asInteger() == id;
}

int NeueAufgabeZumDatensatz(TDatenModul& dm, int linkTable, const QVariant& linkId,
                            const QVariant& linkIda,
                            const std::function<void(db::Table& task)>& vorgaben) {
    // Checked before append, so that an absent dialog leaves no open insert behind in the shared
    // table.
    if (!dm.TAufgaben || !dialogDa())
        return 0;
    db::Table& t = *dm.TAufgaben;
    t.append();
    t.fieldByName(QStringLiteral("MandantID")).setValue(dm.Mandant.ID);
    t.fieldByName(QStringLiteral("LinkTable")).setValue(linkTable);
    t.fieldByName(QStringLiteral("LinkID")).setValue(linkId);
    t.fieldByName(QStringLiteral("LinkIDa")).setValue(linkIda);
    t.fieldByName(QStringLiteral("LinkGruppeID")).setValue(-1);
    t.fieldByName(QStringLiteral("LinkBarcode")).setValue(-1);
    // Runs after the link fields are filled, so the callback can also replace those values.
    if (vorgaben)
        vorgaben(t);
    return zeigen(t);
}

int AufgabeDerAnsichtBearbeiten(db::Table& view, db::Table& tasks) {
    if (!ZurAufgabeDerAnsicht(view, tasks) || !dialogDa())
        return 0;
    // Read before the dialog opens, so the result names the requested task wherever the table
    // stands afterwards.
    const int id = tasks.fieldByName(QStringLiteral("ID")).asInteger();
    tasks.edit();
    zeigen(tasks);
    return id;
}

bool AufgabeDerAnsichtLoeschen(db::Table& view) {
    if (!view.isOpen() || view.isEmpty())
        return false;
    // An offer follow-up is asked about as a task.
    const int art = view.fieldByName(QStringLiteral("Art")).asInteger();
    // The second question is asked only after a yes to the first.
    if (!ui::askYesNo(TaskDeleteQuestion(art == Nachfassen ? Aufgabe : art)) || !ui::frageNochmal())
        return false;
    view.deleteRecord();
    return true;
}

}  // namespace vx::shell::tasks
