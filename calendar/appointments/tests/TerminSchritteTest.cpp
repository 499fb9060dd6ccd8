/*
 * Checks the plain calculations behind the appointment editor: stepping the end time, finding the
 * previous working day, choosing a reminder and previewing a repetition. They need no tables or
 * windows, and the current time is passed in as an argument. A reminder choice comes back as one
 * value that holds an error text, a reminder or the request to delete it.
 */
#include "calendar/appointments/TerminSchritte.h"

#include <gtest/gtest.h>

namespace vx::calendar {
namespace {

// Forward adds an hour and back takes half an hour, so 23:30 becomes 0:30 and 0:10 becomes 23:40.
// Without an end time the start counts: 9:00 gives 10:00 forward and 9:30 back.
TEST(TerminSchritte, EndTimeStepsWrapAroundMidnight) {
    const struct {
        QTime zeit, zeitBis;
        bool vor;
        QTime erwartet;
    } cases[] = {
        {QTime(0, 0), QTime(0, 10), false, QTime(23, 40)},
        {QTime(22, 0), QTime(23, 30), true, QTime(0, 30)},
        {QTime(9, 0), QTime(), false, QTime(9, 30)},
        {QTime(9, 0), QTime(), true, QTime(10, 0)},
        {QTime(9, 0), QTime(11, 45), false, QTime(11, 15)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZeitBisSchritt(c.zeit, c.zeitBis, c.vor), c.erwartet)
            << c.zeitBis.toString().toStdString() << (c.vor ? " +" : " -");
}

TEST(TerminSchritte, TheWorkingDayBeforeAMondayOrAWeekendIsTheFriday) {
    const QDate freitag(2026, 3, 13);
    for (const QDate& d : {QDate(2026, 3, 16), QDate(2026, 3, 15), QDate(2026, 3, 14)})
        EXPECT_EQ(VorherigerWerktag(d), freitag) << d.toString().toStdString();
    EXPECT_EQ(VorherigerWerktag(QDate(2026, 3, 18)), QDate(2026, 3, 17));
}

TEST(TerminSchritte, ReminderMenuItemsByTheAppointmentsTime) {
    using P = ErinnerungsPunkt;
    // An item is hidden when its reminder would fall on the day before: 0:15 less half an hour
    // does, while 0:30 lands exactly on 0:00 and stays visible.
    EXPECT_FALSE(erinnerungsPunktSichtbar(P::HalbeStundeVorher, QTime(0, 15), false));
    EXPECT_TRUE(erinnerungsPunktSichtbar(P::HalbeStundeVorher, QTime(0, 30), false));
    EXPECT_FALSE(erinnerungsPunktSichtbar(P::StundeVorher, QTime(0, 45), false));
    EXPECT_FALSE(erinnerungsPunktSichtbar(P::Keine, QTime(9, 0), false));
    EXPECT_TRUE(erinnerungsPunktSichtbar(P::Keine, QTime(), true));

    const QDate montag(2026, 3, 16);
    const QDateTime now(QDate(2026, 3, 15), QTime(23, 45));
    // 9:00 lies after the start at 8:30, so there is an error and no reminder. Without a time, as
    // in the next call, nothing can be compared and 9:00 is accepted.
    const ErinnerungsWahl frueh = erinnerungWaehlen(P::Um9, montag, QTime(8, 30), now);
    EXPECT_EQ(frueh.fehler, u"Die Erinnerung läge später als der Termin!");
    EXPECT_FALSE(frueh.erinnerung);
    const ErinnerungsWahl ohneZeit = erinnerungWaehlen(P::Um9, montag, QTime(), now);
    ASSERT_TRUE(ohneZeit.erinnerung);
    EXPECT_EQ(ohneZeit.erinnerung->zeit, QTime(9, 0));
    EXPECT_EQ(erinnerungWaehlen(P::BeiBeginn, montag, QTime(), now).fehler,
              u"Geben Sie zuerst ein Zeit für den Termin an!");
    const ErinnerungsWahl werktag = erinnerungWaehlen(P::WerktagUm14, montag, QTime(), now);
    EXPECT_EQ(werktag.erinnerung->datum, QDate(2026, 3, 13));
    EXPECT_EQ(werktag.erinnerung->zeit, QTime(14, 0));
    // Counted from now and not from the appointment: 23:45 on the 15th plus half an hour is 0:15
    // on the 16th.
    const ErinnerungsWahl gleich = erinnerungWaehlen(P::InHalberStunde, montag, QTime(), now);
    EXPECT_EQ(gleich.erinnerung->datum, montag);
    EXPECT_EQ(gleich.erinnerung->zeit, QTime(0, 15));
    EXPECT_EQ(erinnerungWaehlen(P::HalbeStundeVorher, montag, QTime(10, 0), now).erinnerung->zeit,
              QTime(9, 30));
    EXPECT_TRUE(erinnerungWaehlen(P::Keine, montag, QTime(), now).loeschen);
}

TEST(TerminSchritte, RepetitionPreviewStepsDaysMonthsOrYears) {
    const QDate basis(2026, 3, 15);
    const struct {
        QDate basis;
        int abstand, anzahl;
        std::optional<QDate> letzter;
    } cases[] = {
        {basis, 30, 3, QDate(2026, 6, 15)},
        {basis, 360, 2, QDate(2028, 3, 15)},
        {basis, 7, 4, QDate(2026, 4, 12)},
        {QDate(2026, 12, 15), 30, 12, QDate(2027, 12, 15)},
        {QDate(2026, 1, 31), 30, 1, std::nullopt},
        {QDate(2026, 11, 30), 60, 1, QDate(2027, 1, 30)},
    };
    // 30, 60 and 360 stand for one month, two months and a year; 7 is counted in days, so four
    // steps from 15 March end on 12 April. One month after 31 January has no such day and gives no
    // date instead of the end of February.
    for (const auto& c : cases)
        EXPECT_EQ(WiederholungLetzter(c.basis, c.abstand, c.anzahl), c.letzter)
            << c.basis.toString().toStdString() << " " << c.abstand << "x" << c.anzahl;
    EXPECT_EQ(WochentagDatumText(QDate(2026, 6, 15)), u"Montag, 15.06.2026");
}

}  // namespace
}  // namespace vx::calendar
