#include "shell/lists/Picker.h"

#include "platform/db/Table.h"

namespace vx::shell {

bool isEditing(const db::Table& caller) {
    return caller.state() == db::State::Edit || caller.state() == db::State::Insert;
}

bool uebernehmeAuswahl(db::Table& caller, const QString& field, const QString& takeResult) {
    if (!isEditing(caller) || takeResult.isEmpty())
        return false;
    caller.fieldByName(field).setValue(takeResult);
    return true;
}

bool uebernehmeAuswahl(db::Table& caller, const QString& field, int takeResult, int startValue) {
    if (!isEditing(caller) || takeResult == startValue)
        return false;
    caller.fieldByName(field).setValue(takeResult);
    return true;
}

}  // namespace vx::shell
