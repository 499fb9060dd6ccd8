#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::worktime {

// The whole minutes a stop-watch started at `start` has run at `now`, across midnight; a
// start in the future counts 0.
int StoppuhrMinuten(const QDateTime& start, const QDateTime& now);

// Typed minutes: an empty text is 0, a text that is no whole number -1.
int MinutenAusText(const QString& text);

// What the stop-watch dialog books on the task being edited.
struct AufgabeZeitEingabe {
    QString minuten;
    // "Zeit-Summe berechnen": nullopt while the box is not shown.
    std::optional<bool> berechnen;
    bool erledigt = false;
    bool planungsDatumEntfernen = false;
};

// Adds the minutes to the task's time account after the questions and saves the task (in
// edit state); the watch stops, or the task is done. False when nothing was saved: an invalid
// number ("Ungültiger Wert!") or a question not answered Yes.
bool AufgabeZeitBuchen(db::Table& aufgabe, const AufgabeZeitEingabe& eingabe);

}  // namespace vx::worktime
