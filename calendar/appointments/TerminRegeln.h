#pragma once

#include "shell/Reminder.h"

#include <QString>
#include <functional>
#include <memory>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::calendar {

// The record kinds of the file archive's link check: an appointment.
inline constexpr int kTerminSatzart = 9;

// The rules of every cursor that writes appointments, contact records and infos: the defaults
// of a new row, the time texts, the save steps, the reminder question after the save, the edit
// start and the link check before a deletion. attach() puts them on a cursor, detach() takes
// them off; the object must outlive the cursors it is attached to.
class TerminRegeln {
public:
    explicit TerminRegeln(TDatenModul& dm);
    ~TerminRegeln();
    TerminRegeln(const TerminRegeln&) = delete;
    TerminRegeln& operator=(const TerminRegeln&) = delete;

    void attach(db::Table& t);
    void detach(db::Table& t);

    // Set for an appointment with a preset reminder; after a save, whether its reminder is due.
    bool ErinnerungsFlag = false;
    // How the reminder program is found running and started (the program's own by default).
    shell::ReminderLaunch reminder = shell::systemReminderLaunch();

    void newRecord(db::Table& t);
    void beforePost(db::Table& t);
    void afterPost(db::Table& t);
    void afterEdit(db::Table& t);
    void beforeDelete(db::Table& t);
    // The main client of employee `id` (0 when unknown).
    int benutzerMandant(int id);

private:
    void timeTexts(db::Table& t);

    TDatenModul& dm_;
    std::unique_ptr<db::Table> benutzer_;
};

}  // namespace vx::calendar
