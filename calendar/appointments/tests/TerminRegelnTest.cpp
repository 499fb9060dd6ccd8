/*
 * Checks the rules that the module's tables apply when a row is appended, saved or deleted and
 * when a time is typed in. Most tests save through the fixture's helper and read the fields back
 * from the row the cursor still stands on. Where a rule refuses, the test works the cursor itself,
 * because the refusal arrives as db::Aborted and the state left behind matters. Expected dialogs
 * are registered before the save that raises them, and the fixed time decides which reminders are
 * due.
 */
#include "calendar/appointments/tests/TerminFixture.h"
#include "platform/db/DbError.h"

namespace vx::test {
namespace {

using ui::DialogResult;
using ui::MessageKind;

const QDate kHeute(2026, 3, 19);  // a Thursday
// Written to ErinnernDatum for a reminder that is to appear at once. The date is long past, so
// such a row counts as due.
const QDate kSofort(1980, 1, 1);

class TerminRegelnTest : public TerminFixture {
protected:
    // The odd seconds are deliberate input: an immediate reminder stores the time to the second,
    // and a rounded one would show.
    core::FixedClock clock{QDateTime(kHeute, QTime(8, 30, 12))};
};

TEST_F(TerminRegelnTest, NewRowsStartAsNormalAppointmentsOfTheClient) {
    // The values are there right after the append, before any save. The cancel at the end discards
    // the row.
    termine().append();
    EXPECT_EQ(feld("TerminKontakt").asString(), u"T");
    EXPECT_EQ(feld("Status").asString(), u"N");
    EXPECT_EQ(feld("Datum").asDate(), kHeute);
    EXPECT_EQ(feld("MandantID").asInteger(), dm->Mandant.ID);
    EXPECT_EQ(feld("BelegID").asInteger(), -1);
    EXPECT_EQ(feld("Prioritaet").asInteger(), 2);
    EXPECT_EQ(feld("ErfasstBenutzerID").asInteger(), 1);
    // The employee who records the row is filled in, but whom it is for stays open.
    EXPECT_TRUE(feld("BenutzerID").isNull());
    termine().cancel();
}

TEST_F(TerminRegelnTest, WeekAppointmentsMoveToTheClientsWeekdayWithoutTimes) {
    for (const int set : {1, 0}) {
        // The rule reads the client's setting on saving. With 1 Thursday 19 March goes back to
        // Monday 16 March of the same week; with 0 the date stays. The times are cleared either
        // way.
        dm->Mandant.TermineKWSet = set;
        termin({{"Kalenderwoche", true},
                {"Datum", kHeute},
                {"Zeit", QTime(9, 0)},
                {"ZeitBis", QTime(10, 0)},
                {"BenutzerID", 1}});
        EXPECT_EQ(feld("Datum").asDate(), set == 1 ? QDate(2026, 3, 16) : kHeute) << set;
        EXPECT_TRUE(feld("Zeit").isNull());
        EXPECT_TRUE(feld("ZeitBis").isNull());
    }
}

TEST_F(TerminRegelnTest, ReminderStatesByKindAndEmployee) {
    // Another employee (or none) is reminded at once; one's own appointment only when asked.
    termin({{"BenutzerID", 2}});
    EXPECT_EQ(feld("ErinnernDatum").asDate(), kSofort);
    EXPECT_EQ(feld("Erinnern").asInteger(), 1);
    termin({{"BenutzerID", 1}});
    EXPECT_TRUE(feld("ErinnernDatum").isNull());
    EXPECT_EQ(feld("Erinnern").asInteger(), 0);
    // Half a reminder is none.
    termin({{"BenutzerID", 1}, {"ErinnernDatum", kHeute.addDays(-1)}});
    // A date without a time is not completed with a default; the save clears the date as well.
    EXPECT_TRUE(feld("ErinnernDatum").isNull());
    EXPECT_TRUE(feld("ErinnernZeit").isNull());
    // A contact without an employee belongs to whoever recorded it.
    termin({{"TerminKontakt", "K"}, {"Status", "E"}});
    EXPECT_EQ(feld("BenutzerID").asInteger(), 1);
    EXPECT_EQ(feld("ErledigtBenutzerID").asInteger(), 1);
    EXPECT_EQ(feld("Erinnern").asInteger(), 0);
    // Infos: the state by status; a new one is shown to its recipient at once.
    termin({{"TerminKontakt", "I"}, {"Status", "U"}, {"BenutzerID", 1}});
    // For an info the status decides: U gives state 2 even though it is for the logged-in
    // employee, while X below gives 1.
    EXPECT_EQ(feld("Erinnern").asInteger(), 2);
    termin({{"TerminKontakt", "I"}, {"Status", "X"}, {"BenutzerID", 2}});
    EXPECT_EQ(feld("Erinnern").asInteger(), 1);
    EXPECT_EQ(feld("ErfasstDatum").asDate(), kHeute);
    EXPECT_EQ(feld("ErinnernDatum").asDate(), kSofort);
    EXPECT_EQ(feld("ErinnernZeit").asTime(), QTime(8, 30, 12));
}

TEST_F(TerminRegelnTest, AReminderAfterTheAppointmentIsAskedAbout) {
    const QString frage =
        QStringLiteral("Die Erinnerungszeit liegt nach dem Termin!\rIst das gewollt?");
    dialogs.expect(MessageKind::Warning, frage, DialogResult::No);
    termine().append();
    // Set field by field and not through termin(), because the post has to fail and the same open
    // row is then saved again. The appointment is at 9:30 on 20 March and its reminder at 10:00
    // that day.
    for (const auto& [name, value] : {std::pair{"ArtIDa", QVariant(QStringLiteral("BES"))},
                                      {"BenutzerID", 1},
                                      {"Datum", kHeute.addDays(1)},
                                      {"Zeit", QTime(9, 30)},
                                      {"ErinnernDatum", kHeute.addDays(1)},
                                      {"ErinnernZeit", QTime(10, 0)}})
        feld(name).setValue(value);
    EXPECT_THROW(termine().post(), db::Aborted);
    // No keeps the edit; nothing was saved.
    EXPECT_EQ(termine().state(), db::State::Insert);
    // The insert is still open, so the row must not be counted among the stored ones yet.
    EXPECT_EQ(rowsOf(termine(), "ArtIDa", QStringLiteral("BES")), 0);
    dialogs.expect(MessageKind::Warning, frage, DialogResult::Yes);
    termine().post();
    EXPECT_EQ(rowsOf(termine(), "ArtIDa", QStringLiteral("BES")), 1);
    // Without a time on the day itself there is nothing to ask.
    termin({{"BenutzerID", 1},
            {"Datum", kHeute.addDays(2)},
            {"ErinnernDatum", kHeute.addDays(2)},
            {"ErinnernZeit", QTime(10, 0)}});
    // Zeit is empty, so 10:00 on the same day has no start to be compared with, and the reminder
    // is kept.
    EXPECT_EQ(feld("Erinnern").asInteger(), 1);
}

TEST_F(TerminRegelnTest, ADueReminderOffersToStartTheReminderProgram) {
    // The module's hook reads this flag on each call, so setting it here is enough.
    reminderRunning = false;
    const QString frage = QStringLiteral(
        "Die Termin-Erinnerung ist nicht geladen!\rSoll diese jetzt geladen werden?");
    dialogs.expect(MessageKind::Warning, frage, DialogResult::No);
    // An appointment for another employee is reminded at once and is therefore due on saving. No
    // leaves the program unstarted but doesn't stop the save.
    termin({{"BenutzerID", 2}});
    EXPECT_EQ(reminderStarts, 0);
    dialogs.expect(MessageKind::Warning, frage, DialogResult::Yes);
    // 8:00 today is already past at 8:30, so this reminder of one's own is due too.
    termin({{"BenutzerID", 1}, {"ErinnernDatum", kHeute}, {"ErinnernZeit", QTime(8, 0)}});
    EXPECT_EQ(reminderStarts, 1);
    // A reminder still ahead is not due.
    termin({{"BenutzerID", 1},
            {"Datum", kHeute.addDays(3)},
            {"ErinnernDatum", kHeute.addDays(1)},
            {"ErinnernZeit", QTime(8, 0)}});
    // The program still counts as not running, so only the reminder's date, tomorrow, keeps the
    // count at 1.
    EXPECT_EQ(reminderStarts, 1);
}

TEST_F(TerminRegelnTest, TheSharedViewSavesWithTheSameRules) {
    const int id = termin({{"BenutzerID", 1}});
    db::Table& show = *modul->TTermineShow;
    show.refresh();
    ASSERT_TRUE(show.locate(QStringLiteral("ID"), {id}));
    show.edit();
    // Saved for employee 1 the row had no reminder; handing it to employee 2 through the view must
    // produce the immediate one.
    feld(show, "BenutzerID").setValue(2);
    show.post();
    EXPECT_EQ(feld(show, "ErinnernDatum").asDate(), kSofort);
    EXPECT_EQ(feld(show, "Erinnern").asInteger(), 1);
    // Holds the logged-in employee who made the change, not the new recipient.
    EXPECT_EQ(feld(show, "GeaendertBenutzerID").asInteger(), 1);
}

TEST_F(TerminRegelnTest, TimeTextsAreNormalisedByTheFieldAndInvalidOnesRefused) {
    termine().append();
    // A last single digit counts as tens of minutes: "93" is 9:30, and "145" is 14:50, not 1:45.
    feld("Zeit").setText(QStringLiteral("93"));
    EXPECT_EQ(feld("Zeit").asTime(), QTime(9, 30));
    feld("ZeitBis").setText(QStringLiteral("145"));
    EXPECT_EQ(feld("ZeitBis").asTime(), QTime(14, 50));
    feld("ErinnernZeit").setText(QStringLiteral("1430"));
    EXPECT_EQ(feld("ErinnernZeit").asTime(), QTime(14, 30));
    // The hour 24 is out of range and is refused when the text is set, without waiting for a save.
    EXPECT_ANY_THROW(feld("Zeit").setText(QStringLiteral("2400")));
    termine().cancel();
}

TEST_F(TerminRegelnTest, LinkedFilesStopTheDeletion) {
    const int id = termin({{"BenutzerID", 1}});
    int asked = 0;
    // True means that linked files exist and stops the deletion. The hook refers to locals of this
    // test, so it must be replaced before the test ends.
    dm->hooks().checkLinks = [&](int kind, int record) {
        ++asked;
        EXPECT_EQ(kind, 9);
        EXPECT_EQ(record, id);
        return true;
    };
    EXPECT_THROW(termine().deleteRecord(), db::Aborted);
    EXPECT_EQ(rowsOf(termine(), "ID", id), 1);
    dm->hooks().checkLinks = [](int, int) { return false; };
    // The refused attempt left the cursor on the row, so this deletes the same one. The count
    // stays 1 because the hook was exchanged.
    termine().deleteRecord();
    EXPECT_EQ(rowsOf(termine(), "ID", id), 0);
    EXPECT_EQ(asked, 1);
    dm->hooks().checkLinks = nullptr;
}

}  // namespace
}  // namespace vx::test
