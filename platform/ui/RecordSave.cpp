/*
 * Settles an open edit before the caller goes on: true lets it continue, false tells it to stay.
 * askSaveRecord puts the question and leaves the storing to postBoundRecord.
 */
#include "platform/ui/RecordSave.h"

#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldLink.h"

namespace vx::ui {

namespace {

bool editing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

}  // namespace

bool postBoundRecord(db::Table& t) {
    if (!editing(t))
        return true;
    try {
        if (!updateBoundControls(t))
            return false;
        t.post();
        return true;
    } catch (const db::Aborted&) {
        return false;
    } catch (const db::DbError& e) {
        showError(e.message());
        return false;
    }
}

bool askSaveRecord(db::Table& t, const QString& question) {
    if (!editing(t))
        return true;
    // Runs before modified() is read, so that input still held in the controls can count.
    updateBoundControls(t);
    if (!t.modified()) {
        // An unchanged record leaves the edit state without a question.
        t.cancel();
        return true;
    }
    switch (askYesNoCancel(question)) {
        case DialogResult::Yes:
            return postBoundRecord(t);
        case DialogResult::No:
            t.cancel();
            return true;
        default:
            return false;
    }
}

}  // namespace vx::ui
