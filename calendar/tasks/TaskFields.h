#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace vx::calendar::tasks {

// The status group of a status: 1 in preparation, 2 active, 8 done, 9 cancelled.
int StatusGruppeOf(int status);
// Follow-ups (kind 3) sort behind an employee's tasks: their group plus 10.
int StatusGruppeAWOf(int statusGruppe, int art);
// Below 6 an entry counts as open.
inline bool IsOpenGroup(int statusGruppe) {
    return statusGruppe < 6;
}
// "in Vorbereitung", "aktiv"/"wartend", "erledigt"/"eingetreten", "storniert", "- unbekannt -".
QString StatusText(int statusGruppe, int art);
// "G", "A", "E", "W", "N"; empty for an unknown kind.
QString ArtLetter(int art);

// The latest date minus a moment, day and time, so that later moments sort first in ascending
// order; an empty moment counts as the first day of the day count (30.12.1899).
QDateTime InvertedDate(const QDateTime& moment);

// What the deadline index is made of.
struct DeadlineParts {
    int art = 1;
    int statusGruppe = 1;
    QDate datum, deadline;
    QDateTime statusDatum;
};
// Open entries by planned date, else deadline, else the latest date; done and cancelled ones
// by their completion, newest first.
QDateTime DeadlineIndexOf(const DeadlineParts& p);

// The desk's stop-watch button for its row: usable on an active entry only, pressed while
// that entry's watch runs.
struct TimerButtonState {
    bool enabled = false;
    bool pressed = false;
    bool operator==(const TimerButtonState&) const = default;
};
TimerButtonState TimerButtonFor(int statusGruppe, bool running);

// The values whose change the responsible employee has not seen yet (0 for an empty one).
struct UpdateWatch {
    int benutzerId = 0;
    QDate deadline, datum;
    int dauerSoll = 0;
};
struct UpdateInput {
    std::optional<int> stored;  // the record's `Update` as it is being saved
    int statusGruppe = 1;
    int system = 0;
    int currentUser = 0;
    UpdateWatch before, now;
};
// The marks to store; nullopt clears the field.
std::optional<int> UpdateBitsOf(const UpdateInput& in);

}  // namespace vx::calendar::tasks
