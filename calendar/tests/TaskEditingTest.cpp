// The task editor's save checks in their order, and what a save makes of the interval, the
// status in preparation and the closing question.
#include "calendar/tasks/TaskDialling.h"
#include "calendar/tasks/TaskEditing.h"
#include "core/tools/Clock.h"

#include <gtest/gtest.h>

namespace {

using vx::calendar::tasks::EditorEntry;
using vx::calendar::tasks::SaveRefusal;

// Every date in the editor tests counts from this day, so the expected results hold whatever day
// the tests run.
const QDate kEditHeute(2026, 3, 10);

// A date and an employee are set because the checks refuse entries without them; each case then
// spoils this entry with its own change.
EditorEntry valid() {
    EditorEntry e;
    e.datum = kEditHeute;
    e.hatBenutzer = true;
    return e;
}

// Most cases break two or more rules at once, so the refusal that comes back shows which check
// runs first. Reordering the checks in EditorSaveCheck changes the text or the focus reported
// here.
TEST(TaskEditing, TheSaveChecksRefuseInTheirOrderWithTheirFocus) {
    struct Case {
        const char* name;
        std::function<void(EditorEntry&)> change;
        const char* text;
        const char* focus;
    };
    // The focus is the name of the control the user must correct, so it is compared along with the
    // text.
    const std::vector<Case> cases{
        {"group without date",
         [](EditorEntry& e) {
             e.art = 0;
             e.datum.reset();
             // The empty description would be refused too; the missing date has to win.
             e.beschreibungLeer = true;
         },
         "Gruppen benötigen ein Datum!", "EditDatum"},
        {"follow-up without date outside a group",
         [](EditorEntry& e) {
             e.art = 3;
             e.datum.reset();
             // The missing employee is refused further down the order, so the date refusal must
             // come before it.
             e.hatBenutzer = false;
         },
         "Wiedervorlagen ohne Gruppenzugehörigkeit benötigen ein Planungs-Datum!\nGeben Sie ein "
         "Datum ein oder ändern Sie die Wiedervorlage in eine Aufgabe.",
         "EditDatum"},
        {"interval without date",
         [](EditorEntry& e) {
             e.datum.reset();
             e.intervallText = "7";
             e.beschreibungLeer = true;
         },
         "Aufgaben mit Wiederholung benötigen ein Planungsdatum!", "EditDatum"},
        {"deadline before date",
         [](EditorEntry& e) {
             // The deadline is 9 March against a planned date of 10 March: one day is enough to be
             // refused.
             e.deadline = kEditHeute.addDays(-1);
             e.beschreibungLeer = true;
         },
         "Das Datum darf nicht nach der Deadline liegen!", "EditDatum"},
        {"no description",
         [](EditorEntry& e) {
             e.beschreibungLeer = true;
             // A follow-up without an employee is refused as well, but only after the description.
             e.art = 3;
             e.hatBenutzer = false;
         },
         "Geben Sie eine Beschreibung ein!", "MemoNotizen"},
        {"follow-up without employee",
         [](EditorEntry& e) {
             e.art = 3;
             e.hatBenutzer = false;
         },
         "Wiedervorlagen müssen einem Mitarbeiter zugeordnet werden!", "ComboBoxBenutzer"},
        {"unlinked task not activated",
         [](EditorEntry& e) {
             e.hatLink = true;
             // A link that is not kept counts as no link. The stop watch is set too, which shows
             // that the missing activation is refused before the stop watch is looked at.
             e.linkBehalten = false;
             e.aktivieren = false;
             e.aktivierenSichtbar = true;
             e.stoppuhr = true;
         },
         "Aufgaben ohne Verknüpfung müssen aktiviert werden!", "CheckBoxAktivieren"},
        {"stop watch on a task in preparation",
         [](EditorEntry& e) {
             // With the link in place the check for unlinked tasks lets the entry through, and
             // only the stop watch is left to refuse it.
             e.hatLink = true;
             e.aktivieren = false;
             e.aktivierenSichtbar = true;
             e.stoppuhr = true;
         },
         "Wenn Sie die Stoppuhr sofort starten wollen, müssen Sie die Aufgabe aktiviert!",
         "CheckBoxAktivieren"},
    };
    for (const Case& c : cases) {
        EditorEntry e = valid();
        c.change(e);
        const std::optional<SaveRefusal> r = vx::calendar::tasks::EditorSaveCheck(e);
        // The result is dereferenced below, so a missing refusal has to end the test here.
        ASSERT_TRUE(r) << c.name;
        EXPECT_EQ(r->text, QString::fromUtf8(c.text)) << c.name;
        EXPECT_EQ(r->focus, QString::fromUtf8(c.focus)) << c.name;
    }
    // A follow-up in a group needs no date; an offer follow-up task no description; a linked
    // task may stay in preparation.
    EditorEntry inGroup = valid();
    // Same kind and same missing date as the refused follow-up above; the group alone makes the
    // difference.
    inGroup.art = 3;
    inGroup.datum.reset();
    inGroup.gruppeId = 4;
    EXPECT_FALSE(vx::calendar::tasks::EditorSaveCheck(inGroup));
    EditorEntry offer = valid();
    offer.art = 4;
    offer.beschreibungLeer = true;
    EXPECT_FALSE(vx::calendar::tasks::EditorSaveCheck(offer));
    EditorEntry linked = valid();
    linked.hatLink = true;
    linked.aktivieren = false;
    linked.aktivierenSichtbar = true;
    EXPECT_FALSE(vx::calendar::tasks::EditorSaveCheck(linked));
}

TEST(TaskEditing, IntervalActivationAndTheClosingQuestion) {
    using vx::calendar::tasks::EditorIntervall;
    // The sign carries the flag in the second argument: "7" gives -7 with it and 7 without. Zero
    // has no sign, so "0" stays 0. An empty text and kind 2 give no interval at all, which is not
    // the same as 0.
    EXPECT_EQ(EditorIntervall("7", true, 1), -7);
    EXPECT_EQ(EditorIntervall("7", false, 3), 7);
    EXPECT_EQ(EditorIntervall("0", true, 1), 0);
    EXPECT_EQ(EditorIntervall("", false, 1), std::nullopt);
    EXPECT_EQ(EditorIntervall("7", false, 2), std::nullopt);
    // The basis can be chosen only where the interval gives it a meaning: "0" and an empty text
    // leave nothing to choose, "3" does.
    EXPECT_FALSE(vx::calendar::tasks::IntervallBasisWaehlbar("0"));
    EXPECT_FALSE(vx::calendar::tasks::IntervallBasisWaehlbar(""));
    EXPECT_TRUE(vx::calendar::tasks::IntervallBasisWaehlbar("3"));

    EditorEntry unlinked = valid();
    // Nothing about activation is set in this entry, so the defaults of EditorEntry must count as
    // activated.
    EXPECT_TRUE(vx::calendar::tasks::EditorAktiviert(unlinked));
    EditorEntry stays = valid();
    stays.aktivieren = false;
    stays.aktivierenSichtbar = true;
    EXPECT_FALSE(vx::calendar::tasks::EditorAktiviert(stays));
    EditorEntry event = valid();
    // Only the kind differs from the first entry, so kind 2 alone keeps it from counting as
    // activated.
    event.art = 2;
    EXPECT_FALSE(vx::calendar::tasks::EditorAktiviert(event));

    using vx::calendar::tasks::FrageSpeichernText;
    // The kind words the question only for a new record; a change to an existing one of kind 2
    // gets the general text.
    EXPECT_EQ(FrageSpeichernText(true, 2), "Neues Ereignis speichern?");
    EXPECT_EQ(FrageSpeichernText(true, 4), "Neue Aufgabe speichern?");
    EXPECT_EQ(FrageSpeichernText(true, 3), "Neue Wiedervorlage speichern?");
    EXPECT_EQ(FrageSpeichernText(false, 2), "Änderung speichern?");
}

TEST(TaskEditing, StatusColoursAndTypedDates) {
    using vx::calendar::tasks::EditorStatusFarbe;
    using F = vx::calendar::tasks::StatusFarbe;
    const QDate h = kEditHeute;
    // The first argument outranks the status group: group 1 is neutral with it and Vorbereitung
    // without it two lines below.
    EXPECT_EQ(EditorStatusFarbe(true, 1, h, {}, h), F::Neutral);
    EXPECT_EQ(EditorStatusFarbe(false, 8, h, {}, h), F::Neutral);
    EXPECT_EQ(EditorStatusFarbe(false, 1, h, {}, h), F::Vorbereitung);
    // The planned date decides before the deadline: one day past is overdue although the deadline
    // is five days ahead. Only without a planned date does the deadline count, and with neither
    // the task is overdue.
    EXPECT_EQ(EditorStatusFarbe(false, 2, h.addDays(-1), h.addDays(5), h), F::Ueberfaellig);
    EXPECT_EQ(EditorStatusFarbe(false, 2, {}, h.addDays(5), h), F::Zukunft);
    EXPECT_EQ(EditorStatusFarbe(false, 2, h, {}, h), F::Heute);
    EXPECT_EQ(EditorStatusFarbe(false, 2, {}, {}, h), F::Ueberfaellig);

    // EditorDatum gets no day passed in, so the clock has to be fixed for dates typed without a
    // year. On 10 March 2026, "1.2." for a task means 1 February 2027, because this year's is
    // already past.
    vx::core::FixedClock clock(QDateTime(kEditHeute, QTime(9, 0)));
    using vx::calendar::tasks::EditorDatum;
    // The last argument shifts the typed date by days and must carry over the turn of the year in
    // both directions.
    EXPECT_EQ(EditorDatum("31.12.2025", 1, 1), QDate(2026, 1, 1));
    EXPECT_EQ(EditorDatum("01.01.2026", 1, -1), QDate(2025, 12, 31));
    // Without a year: ahead for a task, back for an event.
    EXPECT_EQ(EditorDatum("1.2.", 1, 0), QDate(2027, 2, 1));
}

}  // namespace

namespace {

using vx::calendar::tasks::DialLink;
using vx::calendar::tasks::DialTarget;

// Alt+D dials whom the link names, else whom the reference names.
TEST(TaskDialling, TheLinkOrTheReferenceNamesWhomToDial) {
    // The lookups know one contact person, 5 at address 1000, and one document, 7 in group 1. Any
    // other number gives nothing, which must lead to no target rather than to a partly filled one.
    vx::calendar::tasks::DialLookups l;
    l.ansprechpartnerAdresse = [](int id) -> std::optional<int> {
        return id == 5 ? std::optional<int>(1000) : std::nullopt;
    };
    l.beleg = [](int gruppe, int id) -> std::optional<DialTarget> {
        if (gruppe == 1 && id == 7)
            return DialTarget{1000, 5, 2};
        return std::nullopt;
    };
    struct Case {
        const char* what;
        DialLink link;
        std::optional<DialTarget> target;
    };
    // The link values are, in order: whether there is a link, its table, ID and group, then the
    // reference's code and ID. A process (table 100) is dialled through its reference: -111 with 5
    // looks up contact person 5 and gives address 1000, contact 5. The last value of the target is
    // -1 unless a document supplied it.
    const Case cases[] = {
        {"no link", {false, 10, 1000, 0, 0, 0}, std::nullopt},
        {"address", {true, 10, 1000, 0, 0, 0}, DialTarget{1000, 0, -1}},
        {"contact person", {true, 11, 5, 0, 0, 0}, DialTarget{1000, 5, -1}},
        {"unknown contact person", {true, 11, 6, 0, 0, 0}, std::nullopt},
        {"document", {true, 30, 7, 1, 0, 0}, DialTarget{1000, 5, 2}},
        {"document not found", {true, 30, 8, 1, 0, 0}, std::nullopt},
        {"process referring to an address", {true, 100, 3, 0, -110, 1000}, DialTarget{1000, 0, -1}},
        {"process referring to a contact", {true, 100, 3, 0, -111, 5}, DialTarget{1000, 5, -1}},
        {"process referring to a document", {true, 100, 3, 0, 1, 7}, DialTarget{1000, 5, 2}},
        {"process without reference", {true, 100, 3, 0, 0, 0}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(vx::calendar::tasks::TaskDialTarget(c.link, l), c.target) << c.what;
}

}  // namespace
