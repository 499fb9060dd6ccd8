/*
 * Settles what becomes of a half-edited record when its dialog is about to close: an untouched one
 * is cancelled silently, a changed one is saved, discarded or kept open as the user answers.
 */
#include "articles/forms/SatelliteSave.h"

#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FieldLink.h"

namespace vx::articles {

SaveAnswer askSave(db::Table& t, const QString& question, const std::function<bool()>& save) {
    switch (ui::askYesNoCancel(question)) {
        case ui::DialogResult::Yes:
            return save() ? SaveAnswer::Saved : SaveAnswer::Stay;
        case ui::DialogResult::No:
            if (t.state() != db::State::Browse)
                t.cancel();
            return SaveAnswer::GivenUp;
        default:
            return SaveAnswer::Stay;
    }
}

bool satelliteCloseQuery(db::Table& t, const QString& questionNew, const QString& questionEdit,
                         const std::function<bool()>& save) {
    if (t.state() != db::State::Edit && t.state() != db::State::Insert)
        return true;
    // Must run before modified(): input still held by a control would otherwise not count as a
    // change, and the record would be cancelled unasked.
    ui::updateBoundControls(t);
    if (!t.modified()) {
        t.cancel();
        return true;
    }
    return askSave(t, t.state() == db::State::Insert ? questionNew : questionEdit, save) !=
           SaveAnswer::Stay;
}

}  // namespace vx::articles
