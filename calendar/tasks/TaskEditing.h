#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace vx::calendar::tasks {

// What the task editor holds when it is asked to save.
struct EditorEntry {
    int art = 1;
    int status = 1;
    std::optional<QDate> datum, deadline;
    bool beschreibungLeer = false;
    bool hatBenutzer = false;
    int gruppeId = 0;
    bool hatLink = false;
    // The link box still ticked (a cleared box drops the link on saving).
    bool linkBehalten = true;
    bool aktivieren = true;
    bool aktivierenSichtbar = false;
    bool stoppuhr = false;
    QString intervallText;
};

// Why the editor refuses to save: the message and the control that gets the focus (empty
// when that control is not shown).
struct SaveRefusal {
    QString text;
    QString focus;
    bool operator==(const SaveRefusal&) const = default;
};
std::optional<SaveRefusal> EditorSaveCheck(const EditorEntry& e);

// The repetition the interval text gives: none for a non-number and for events, else its
// absolute value, negated when counted from the day of completion.
std::optional<int> EditorIntervall(const QString& text, bool tagDerErledigung, int art);
// Whether the basis of a repetition can be chosen for this text (a non-number counts as 0).
bool IntervallBasisWaehlbar(const QString& text);

// Whether a status in preparation becomes active on saving.
bool EditorAktiviert(const EditorEntry& e);

// "Aufgabe", "Ereignis", "Wiedervorlage", "Gruppe"; an offer follow-up task is a task.
QString ArtName(int art);
// The closing question: "Neue Aufgabe speichern?", "Neues Ereignis speichern?",
// "Änderung speichern?".
QString FrageSpeichernText(bool neu, int art);

// The face of the editor's status text.
enum class StatusFarbe { Neutral, Vorbereitung, Ueberfaellig, Zukunft, Heute };
StatusFarbe EditorStatusFarbe(bool bearbeiten, int statusGruppe, const std::optional<QDate>& datum,
                              const std::optional<QDate>& deadline, const QDate& heute);

// A typed date of the editor: events complete into the past, all other kinds into the future;
// `step` adds days ("+" 1, "-" -1). An invalid text reports itself and clears the date.
std::optional<QDate> EditorDatum(const QString& text, int art, int step);

}  // namespace vx::calendar::tasks
