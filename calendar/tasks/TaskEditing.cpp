/*
 * Holds the rules of the task editor as functions of the entered values, without access to
 * controls or tables. Refusals name the control to focus as a string, leaving the focusing to the
 * caller. The interval text is parsed in one place, so the save check, the stored interval and the
 * choice of its basis agree on what counts as a number.
 */
#include "calendar/tasks/TaskEditing.h"

#include "core/tools/DateTools.h"

namespace vx::calendar::tasks {

namespace {

std::optional<int> intervallZahl(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    // Empty text and text that is no whole number both mean no repetition. A typed sign is dropped
    // below, so " -14 " gives 14.
    if (!ok)
        return std::nullopt;
    return n < 0 ? -n : n;
}

}  // namespace

// The first rule that fails decides the message, so the order of the checks is the order in which
// a user meets them. An empty result means the entry may be saved.
std::optional<SaveRefusal> EditorSaveCheck(const EditorEntry& e) {
    const QString datum = QStringLiteral("EditDatum");
    const QString aktivieren =
        e.aktivierenSichtbar ? QStringLiteral("CheckBoxAktivieren") : QString();
    if (e.art == 0 && !e.datum)
        return SaveRefusal{QStringLiteral("Gruppen benötigen ein Datum!"), datum};
    if (e.art == 3 && !e.datum && e.gruppeId <= 0)
        return SaveRefusal{
            QStringLiteral("Wiedervorlagen ohne Gruppenzugehörigkeit benötigen ein "
                           "Planungs-Datum!\nGeben Sie ein Datum ein oder ändern Sie die "
                           "Wiedervorlage in eine Aufgabe."),
            datum};
    // The test is for a number, not for a value above zero: an interval of "0" needs a planned
    // date as well. Events are exempt, since EditorIntervall drops their interval.
    if (e.art != 2 && intervallZahl(e.intervallText) && !e.datum)
        return SaveRefusal{QStringLiteral("Aufgaben mit Wiederholung benötigen ein Planungsdatum!"),
                           datum};
    // Equal dates pass.
    if (e.deadline && e.datum && *e.deadline < *e.datum)
        return SaveRefusal{QStringLiteral("Das Datum darf nicht nach der Deadline liegen!"), datum};
    if (e.art != 4 && e.beschreibungLeer)
        return SaveRefusal{QStringLiteral("Geben Sie eine Beschreibung ein!"),
                           QStringLiteral("MemoNotizen")};
    if (e.art == 3 && !e.hatBenutzer)
        return SaveRefusal{
            QStringLiteral("Wiedervorlagen müssen einem Mitarbeiter zugeordnet werden!"),
            QStringLiteral("ComboBoxBenutzer")};
    // True for a plain task that would remain in preparation after saving. Such a task needs a
    // link that is kept, and its stop watch cannot start at once.
    const bool vorbereitet = e.art == 1 && e.status < 10 && !e.aktivieren;
    if (vorbereitet && !(e.hatLink && e.linkBehalten))
        return SaveRefusal{QStringLiteral("Aufgaben ohne Verknüpfung müssen aktiviert werden!"),
                           aktivieren};
    if (vorbereitet && e.stoppuhr)
        return SaveRefusal{QStringLiteral("Wenn Sie die Stoppuhr sofort starten wollen, müssen "
                                          "Sie die Aufgabe aktiviert!"),
                           aktivieren};
    return std::nullopt;
}

std::optional<int> EditorIntervall(const QString& text, bool tagDerErledigung, int art) {
    const std::optional<int> n = intervallZahl(text);
    if (!n || art == 2)
        return std::nullopt;
    // The sign carries the basis of the repetition: 14 counted from the day of completion is
    // stored as -14. Zero has no sign, which is why IntervallBasisWaehlbar offers no choice for
    // it.
    return tagDerErledigung ? -*n : *n;
}

bool IntervallBasisWaehlbar(const QString& text) {
    return intervallZahl(text).value_or(0) != 0;
}

bool EditorAktiviert(const EditorEntry& e) {
    // Follow-ups are activated regardless of the box, and a box that is not shown counts as
    // ticked. Events and statuses from 10 up are never activated here.
    return e.status < 10 && e.art != 2 && (e.art == 3 || e.aktivieren || !e.aktivierenSichtbar);
}

QString ArtName(int art) {
    switch (art) {
        case 0:
            return QStringLiteral("Gruppe");
        case 2:
            return QStringLiteral("Ereignis");
        case 3:
            return QStringLiteral("Wiedervorlage");
        default:
            return QStringLiteral("Aufgabe");
    }
}

QString FrageSpeichernText(bool neu, int art) {
    if (!neu)
        return QStringLiteral("Änderung speichern?");
    return QStringLiteral("Neue") + (art == 2 ? QStringLiteral("s ") : QStringLiteral(" ")) +
           ArtName(art) + QStringLiteral(" speichern?");
}

StatusFarbe EditorStatusFarbe(bool bearbeiten, int statusGruppe, const std::optional<QDate>& datum,
                              const std::optional<QDate>& deadline, const QDate& heute) {
    // The order matters: editing and closed groups win over everything, preparation wins over the
    // dates, and only the remaining groups are compared with today.
    if (bearbeiten || statusGruppe >= 8)
        return StatusFarbe::Neutral;
    if (statusGruppe == 1)
        return StatusFarbe::Vorbereitung;
    // Without any date the entry is as old as the day count.
    const QDate tag = datum ? *datum : deadline ? *deadline : QDate(1899, 12, 30);
    if (heute > tag)
        return StatusFarbe::Ueberfaellig;
    if (heute < tag)
        return StatusFarbe::Zukunft;
    return StatusFarbe::Heute;
}

std::optional<QDate> EditorDatum(const QString& text, int art, int step) {
    std::optional<QDate> d;
    core::ValidateDateText(text, d, art == 2 ? -1 : 1);
    // The step is added after completion of the text, and only if that gave a date; "+" on an
    // unreadable text therefore leaves it empty.
    if (d && step != 0)
        d = d->addDays(step);
    return d;
}

}  // namespace vx::calendar::tasks
