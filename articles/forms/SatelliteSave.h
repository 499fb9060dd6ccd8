#pragma once

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::articles {

// What the save question of a dialog editing one record decided.
enum class SaveAnswer { Saved, GivenUp, Stay };

// Asks `question` (Yes, No, Cancel): Yes saves through `save` (Stay when it refused), No gives
// the record's changes up, Cancel stays.
SaveAnswer askSave(db::Table& t, const QString& question, const std::function<bool()>& save);

// The close question of the article satellite dialogs: what the controls hold goes into the
// record first; an unchanged record is given up, a changed one asks `questionNew` or
// `questionEdit`. True when the dialog may close.
bool satelliteCloseQuery(db::Table& t, const QString& questionNew, const QString& questionEdit,
                         const std::function<bool()>& save);

}  // namespace vx::articles
