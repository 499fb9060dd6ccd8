/*
 * Checks the text, colour, date and option helpers of the appointment calendar against fixed
 * expected values. Most tests walk a table of cases and stream the input into the assertion, so a
 * failure names its case. The last test starts from an empty IniFile, loads the defaults, changes
 * them, writes them as edits and loads them again. Dates are passed in as constants, so no result
 * depends on the day of the run.
 */
#include "calendar/appointments/KalenderDruck.h"
#include "calendar/appointments/TerminTexte.h"

#include <gtest/gtest.h>
#include <tuple>

namespace vx::calendar {
namespace {

// Digits without a colon are split into hour and minute, and a lone minute digit counts as tens:
// "93" gives 09:30, "145" gives 14:50. "245" becomes 02:45 because 24:50 is no time, while "2400"
// stays as 24:00. One or two digits that form an hour, and text with a colon, come back as typed.
TEST(TerminTexte, TimeTextsAsTheTimeFieldsStoreThem) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"9", "9"},       {"14", "14"},      {"93", "09:30"},   {"145", "14:50"}, {"245", "02:45"},
        {"930", "09:30"}, {"1430", "14:30"}, {"2400", "24:00"}, {"9:15", "9:15"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeTimeText(QString::fromLatin1(c.typed)), QString::fromLatin1(c.stored))
            << c.typed;
}

TEST(TerminTexte, DarkeningKeepsFullChannelsAndWhiteUnlessAsked) {
    // Red in the low byte: #CCCCFF is 0xFFCCCC.
    EXPECT_EQ(DarkenColour(0xFFCCCC, false), 0xFFACAC);
    // White stays white unless the second argument asks for darkening.
    EXPECT_EQ(DarkenColour(0xFFFFFF, false), 0xFFFFFF);
    // White drops by 0x10 per channel, not by the 0x20 taken from other colours.
    EXPECT_EQ(DarkenColour(0xFFFFFF, true), 0xEFEFEF);
    // 0xC4D4FF loses 0x20 in the two lower channels (D4 to B4, C4 to A4), and the full FF channel
    // stays.
    EXPECT_EQ(DarkenColour(TerminFarbe(3), true), 0xA4B4FF);  // #FFD4C4 → #FFB4A4
    EXPECT_EQ(TerminFarbe(0), 0xFFFFFF);
    EXPECT_EQ(TerminFarbe(1), 0xFFCCCC);
}

// Ten minutes after 23:55 is 00:05 on the next day, so date and time must be taken from one sum.
// Adding to the time alone would leave the reminder on the old date.
TEST(TerminTexte, ReminderAheadCrossesMidnightAsAMoment) {
    const QDate tag(2026, 3, 15);
    const struct {
        QTime now;
        QDate datum;
        QTime zeit;
    } cases[] = {
        {QTime(23, 55), tag.addDays(1), QTime(0, 5)},
        {QTime(0, 0), tag, QTime(0, 10)},
        {QTime(12, 0), tag, QTime(12, 10)},
    };
    for (const auto& c : cases) {
        const Erinnerung e = ErinnerungVoraus(QDateTime(tag, c.now), 10);
        EXPECT_EQ(e.datum, c.datum) << c.now.toString().toStdString();
        EXPECT_EQ(e.zeit, c.zeit) << c.now.toString().toStdString();
    }
}

TEST(TerminTexte, DateColumnsAndInfoReminderStates) {
    EXPECT_EQ(DatumGridTermine(QDate(2026, 12, 14), false), u"14.12.2026 Mo");
    EXPECT_EQ(DatumGridShow(QDate(2026, 12, 14), false), u"14.12.2026  MO");
    // Week numbers follow ISO: 29.12.2025 is a Monday in week 1 of 2026, and 1.1.2027 still lies
    // in week 53 of 2026.
    EXPECT_EQ(DatumGridTermine(QDate(2025, 12, 29), true), u"      KW 1");
    EXPECT_EQ(DatumGridShow(QDate(2027, 1, 1), true), u"   KW 53");
    const struct {
        const char* status;
        int erinnern;
    } states[] = {{"X", 1}, {"Y", 1}, {"U", 2}, {"C", 3}, {"O", 4}, {"E", 4}, {"N", 9}};
    for (const auto& s : states)
        EXPECT_EQ(InfoErinnern(QString::fromLatin1(s.status)), s.erinnern) << s.status;
    EXPECT_EQ(WochentagDerWoche(QDate(2026, 3, 19), 1), QDate(2026, 3, 16));
    // 22.3.2026 is a Sunday and belongs to the week that began on Monday the 16th, not to the
    // following one.
    EXPECT_EQ(WochentagDerWoche(QDate(2026, 3, 22), 1), QDate(2026, 3, 16));
}

// Only kind "T" with status "O" is coloured. Selecting a row turns the text black and moves the
// date signal to the background; -1 stands where no colour is given.
TEST(TerminTexte, ADocumentsOpenAppointmentsAreColouredByTheirDate) {
    const QDate heute(2026, 3, 16);
    const struct {
        const char *kontakt, *status;
        QDate datum;
        bool selected;
        int text, grund;
    } cases[] = {
        {"T", "O", heute.addDays(-1), false, 0xFF0000, -1},
        {"T", "O", heute, false, 0x0000FF, -1},
        {"T", "O", heute.addDays(1), false, 0x008000, -1},
        {"T", "O", heute.addDays(-1), true, 0x000000, 0xFF0000},
        {"T", "O", heute, true, 0x000000, 0xFFFF00},
        {"T", "O", heute.addDays(1), true, 0x000000, 0x00FF00},
        {"T", "E", heute, false, -1, -1},
        {"K", "O", heute, true, -1, -1},
    };
    for (const auto& c : cases) {
        const ZeilenFarben f =
            TerminUebersichtFarben(QString::fromLatin1(c.kontakt), QString::fromLatin1(c.status),
                                   c.datum, heute, c.selected);
        EXPECT_EQ(f.text, c.text) << c.kontakt << c.status << heute.daysTo(c.datum) << c.selected;
        EXPECT_EQ(f.grund, c.grund) << c.kontakt << c.status << heute.daysTo(c.datum);
    }
}

TEST(TerminTexte, CalendarSheetOptionsKeepTheirDefaultsAndReadBackAsStored) {
    const core::IniFile leer;
    const KalenderDruckOptionen d = LadeKalenderDruck(leer, QDate(2026, 3, 16));
    EXPECT_TRUE(d.kalender && d.rahmen && d.adresse && d.termine && d.wiedervorlagen && d.todos);
    EXPECT_FALSE(d.kw || d.markieren || d.schriftKlein || d.farbe);
    // The year comes from the date passed in, but the month starts at 1 although that date lies in
    // March.
    EXPECT_EQ(std::tuple(d.monat, d.jahr, d.umfang, d.zeile, d.auswahl, d.form, d.wochen),
              std::tuple(1, 2026, 12, 12, 0, 0, 1));
    EXPECT_TRUE(d.formular.isEmpty());
    EXPECT_EQ(d.drucker, -1);

    KalenderDruckOptionen o = d;
    o.kalender = false;
    o.markieren = true;
    o.monat = 7;
    o.jahr = 2027;
    o.auswahl = 2;
    o.form = 1;
    o.wochen = 4;
    o.formular = QStringLiteral("KAL");
    o.drucker = 9;
    core::IniFile ini;
    for (const core::IniEdit& e : KalenderDruckEdits(o))
        ASSERT_TRUE(ini.setValue(e.section, e.key, e.value)) << e.key.toStdString();
    EXPECT_EQ(ini.readString(QStringLiteral("Formular"), QStringLiteral("Kalender")), u"KAL");
    EXPECT_EQ(ini.readInt(QStringLiteral("Drucker"), QStringLiteral("Kalender"), 0), 9);
    // Compares the whole structure, so an option that is written but not read back, or the
    // reverse, fails here once its value differs from the default.
    EXPECT_EQ(LadeKalenderDruck(ini, QDate(2026, 3, 16)), o);

    const struct {
        const char* item;
        int slot;
    } slots[] = {{"9 - Fax", 9}, {"8 - PDF-Drucker", 8}, {"1 - Laser", 1}, {"", -1}, {"Fax", -1}};
    // The slot is the number in front of the text; an empty item or one without a number gives -1.
    for (const auto& c : slots)
        EXPECT_EQ(DruckerSlot(QString::fromUtf8(c.item)), c.slot) << c.item;
}

}  // namespace
}  // namespace vx::calendar
