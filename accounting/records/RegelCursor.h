#pragma once

#include <QString>
#include <memory>

namespace vx::db {
class Table;
}

namespace vx::accounting::records {

// The rule a table's after-save event holds for what must follow every save of its records,
// whoever saves them; rule cursors take it along.
inline const QString kNachSpeichernRegel = QStringLiteral("accounting.records.nachSpeichern");

// A cursor of the caller's own on the table `like` shows, with `like`'s new-record and save
// rules and its after-save rule `kNachSpeichernRegel`, but none of its window notifications,
// view or position: what a booking step or job writes through derives its fields, and is
// followed up, as a save from the lists is.
std::unique_ptr<db::Table> regelCursor(const db::Table& like);

}  // namespace vx::accounting::records
