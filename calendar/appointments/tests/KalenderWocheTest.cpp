/*
 * Checks the calculations behind the weekly calendar without a window: header, holidays, day
 * layout and the lines of each day. Small builders supply a nearly empty week, one appointment or
 * one order position, and a test changes only the fields it is about. BuildWeek turns the week's
 * data, a filter and the view options into one list of lines per day, with index 0 for Monday, and
 * zeilen() flattens such a list for comparison. The last test reads appointments from a real table
 * and passes them through the same BuildWeek, which joins the reading and the building half.
 */
#include "calendar/appointments/KalenderLesen.h"
#include "calendar/appointments/tests/TerminFixture.h"

#include <gtest/gtest.h>

namespace vx::test {
namespace {

using namespace calendar;

// This week crosses from January into February, so it needs both month bars.
const QDate kMontag(2023, 1, 30);  // the week of 30 January to 5 February 2023

// Mode 1 is the appointment view; the other modes switch to deliveries. Only employees 1 and 2
// have names, so another id tests how an unknown employee is shown, and employee 1 is the one
// looking at the calendar.
WochenOptionen optionen(int mode = 1) {
    WochenOptionen o;
    o.viewMode = mode;
    o.deliveryMode = mode != 1;
    o.benutzerId = 1;
    o.heute = kMontag;
    o.benutzerName = [](int id) -> std::optional<QString> {
        if (id == 1)
            return QStringLiteral("Anna");
        if (id == 2)
            return QStringLiteral("Bernd");
        return std::nullopt;
    };
    return o;
}

WochenDaten woche() {
    WochenDaten d;
    d.montag = kMontag;
    return d;
}

// Joins both columns of a line with a bar, so an empty first column shows as a leading "|".
QStringList zeilen(const std::vector<KalenderZeile>& tag) {
    QStringList out;
    for (const KalenderZeile& z : tag)
        out << z.spalte0 + u'|' + z.text;
    return out;
}

TEST(KalenderWoche, HeadersShowTheWeekNumberAndOneBarPerMonth) {
    // firstMonthDays counts the days before the month changes: the week of 1 January 2027 starts
    // on 28 December and has four. 0 means a single bar, as for 1 June 2026, itself a Monday. 29
    // December 2025 already belongs to week 1.
    const struct {
        QDate tag;
        int kw, firstMonthDays;
        QString monat1, monat2;
    } cases[] = {
        {QDate(2023, 2, 2), 5, 2, u"Januar 2023"_qs, u"Februar 2023"_qs},
        {QDate(2025, 12, 29), 1, 3, u"Dezember 2025"_qs, u"Januar 2026"_qs},
        {QDate(2027, 1, 1), 53, 4, u"Dezember 2026"_qs, u"Januar 2027"_qs},
        {QDate(2026, 6, 1), 23, 0, u"Juni 2026"_qs, QString()},
    };
    for (const auto& c : cases) {
        const WochenKopf k = BuildWeekHeader(c.tag, c.tag);
        EXPECT_EQ(k.kw, c.kw) << c.tag.toString().toStdString();
        EXPECT_EQ(k.monat1, c.monat1);
        EXPECT_EQ(k.firstMonthDays, c.firstMonthDays) << c.tag.toString().toStdString();
        EXPECT_EQ(k.monat2, c.monat2);
    }
    // A Sunday on the 1st of its month keeps one bar.
    const WochenKopf eins = BuildWeekHeader(QDate(2023, 10, 1), QDate(2023, 9, 27));
    EXPECT_EQ(eins.firstMonthDays, 0);
    EXPECT_TRUE(eins.monat2.isEmpty());
    // Odd first month: maroon then green; the day names by today.
    const WochenKopf k = BuildWeekHeader(kMontag, QDate(2023, 2, 1));
    // January is month 1 and odd, so its bar is maroon and February's is green.
    EXPECT_EQ(k.farbeMonat1, 0x800000);
    EXPECT_EQ(k.farbeMonat2, 0x008000);
    EXPECT_EQ(k.tagNummer[2], 1);
    // Today is Wednesday, index 2. The day before it is light grey, today is blue and the day
    // after is a darker grey.
    EXPECT_EQ(k.tagNameFarbe[1], 0xC0C0C0);
    EXPECT_EQ(k.tagNameFarbe[2], 0x0000FF);
    EXPECT_EQ(k.tagNameFarbe[3], 0x808080);
}

TEST(KalenderWoche, AHolidayTurnsOnlyItsOwnWeekdayRed) {
    // Both entries lie in this week, but only the FT one turns its day red: index 2, Wednesday.
    // Saturday and Sunday are red in any case.
    const std::vector<AllgemeinerTag> tage = {{QDate(2023, 2, 1), u"8"_qs, u"FT"_qs},
                                              {QDate(2023, 2, 2), u"8"_qs, u"BT"_qs}};
    const auto rot = MarkHolidays(kMontag, tage);
    EXPECT_EQ(rot, (std::array<bool, 7>{false, false, true, false, false, true, true}));
    // A week later the same entries have no effect, so a holiday is matched by its full date and
    // not by its weekday.
    EXPECT_EQ(MarkHolidays(kMontag.addDays(7), tage),
              (std::array<bool, 7>{false, false, false, false, false, true, true}));
}

TEST(KalenderWoche, DaysShareTheWidthAndSaturdayStandsOverSunday) {
    // free = 2 * 6 * x + rest: 603 - 5 * 3 = 588 → 98 each; 606 → 591, mod 6 = 3 → 99.
    const struct {
        // The third case leaves 613 - 8 - 15 = 590, which is 2 more than 6 * 98. A remainder below
        // 3 goes to Saturday, giving 100; from 3 on the columns round up and Saturday pays for it,
        // as in 5 * 99 + 96 = 591.
        int client, column, saturday;
    } cases[] = {{611, 98, 98}, {614, 99, 96}, {613, 98, 100}};
    for (const auto& c : cases) {
        TagesRahmen r;
        r.clientWidth = c.client;
        r.listLeft = 4;
        r.columnGap = 3;
        r.rowGap = 2;
        r.listTop = 50;
        r.list1Height = 300;
        r.headerTop = 30;
        r.headerHeight = 18;
        r.numberWidth = 20;
        r.timeColumnWidth = 37;
        r.firstMonthDays = 2;
        const TagesGeometrie g = LayoutDays(r);
        EXPECT_EQ(g.dayColumnWidth, c.column) << c.client;
        EXPECT_EQ(g.lists[5].width(), c.saturday) << c.client;
        EXPECT_EQ(g.lists[6].width(), c.saturday);
        EXPECT_EQ(g.lists[1].x(), 4 + c.column + 3);
        // Saturday takes two thirds of the 300. Sunday's header then starts at 252 and its list at
        // 272 with a height of 78, so it ends at 350, level with the weekday lists.
        EXPECT_EQ(g.lists[5].height(), 200);
        EXPECT_EQ(g.numbers[6].y(), 50 + 200 + 2);
        EXPECT_EQ(g.lists[6].y(), 50 + 200 + 2 + 18 + 2);
        EXPECT_EQ(g.lists[6].height(), 300 - 200 - 18 - 4);
        // The name overlaps the number by one pixel and is one pixel wider in return, so its right
        // edge still meets the column's.
        EXPECT_EQ(g.names[0].x(), 4 + 20 - 1);
        EXPECT_EQ(g.names[0].width(), c.column - 20 + 1);
        EXPECT_EQ(g.column1Width[0], c.column - 37 - 2);
        // Two January days make the first bar two columns and the gap between them wide. The
        // second bar starts one gap further on and ends with the last day.
        EXPECT_EQ(g.bar1.width(), 2 * c.column + 3);
        EXPECT_EQ(g.bar2.x(), 4 + 2 * c.column + 3 + 3);
        EXPECT_EQ(g.bar2.x() + g.bar2.width(), 4 + g.daysWidth);
    }
}

// A Tuesday, so tests look for it at index 1. Without type, employee and end time it makes a
// single line with the customer.
WochenTermin termin(int farbe = 0) {
    WochenTermin t;
    t.id = 1;
    t.datum = kMontag.addDays(1);
    t.zeit = QTime(9, 0);
    t.status = u"N"_qs;
    t.farbe = farbe;
    t.kunde = u"Meier, Köln"_qs;
    return t;
}

TEST(KalenderWoche, EqualNeighboursAreDarkenedOnce) {
    WochenDaten d = woche();
    d.termine = {termin(), termin(), termin(), termin(1), termin(1)};
    const WochenListen l = BuildWeek(d, {}, optionen());
    const std::vector<KalenderZeile>& tag = l[1];
    ASSERT_EQ(tag.size(), 5u);
    // A line is darkened only if the line before it was drawn in the same colour. The second white
    // one turns grey, the third then differs from its neighbour and stays white, and the new
    // colour starts over with its plain shade.
    const int erwartet[] = {0xFFFFFF, 0xEFEFEF, 0xFFFFFF, 0xCCCCFF, 0xACACFF};
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(ZeilenHintergrund(tag[i], 1), erwartet[i]) << i;
    EXPECT_EQ(std::get<TerminZeilenDaten>(tag[0].daten).id, 1);
}

TEST(KalenderWoche, AppointmentLinesFollowTheirFields) {
    WochenTermin typ = termin();
    typ.zeitBis = QTime(10, 30);
    typ.artIDa = u"BES"_qs;
    typ.art = u"Besuch"_qs;
    // Somebody else's private appointment shows its times, the employee and the word "privat";
    // customer and notes stay hidden even with notes switched on.
    WochenTermin privat = termin();
    privat.benutzerId = 2;
    privat.privat = true;
    privat.zeitBis = QTime(11, 0);
    privat.notizen = u"geheim"_qs;
    // The viewer's own private appointment is shown in full. It has an address, so the customer
    // appears beside the type, and the line break in the notes becomes a blank.
    WochenTermin eigen = termin();
    eigen.benutzerId = 1;
    eigen.privat = true;
    eigen.zeit = {};
    eigen.artIDa = u"BES"_qs;
    eigen.art = u"Besuch"_qs;
    eigen.adresseId = 5;
    eigen.notizen = u"erste Zeile\nzweite Zeile"_qs;
    WochenTermin ganzeWoche = termin();
    // The week mark replaces the start time, and the end time is dropped with it.
    ganzeWoche.kalenderwoche = true;
    ganzeWoche.zeitBis = QTime(12, 0);
    ganzeWoche.benutzerId = 9;  // not found: no name line
    WochenFilter mitNotizen;
    mitNotizen.notizen = true;
    const struct {
        WochenTermin t;
        WochenFilter f;
        QStringList lines;
    } cases[] = {
        {typ, {}, {u"9:00|Besuch"_qs, u"-10:30|"_qs}},
        {privat, mitNotizen, {u"9:00|Bernd"_qs, u"-11:00|privat"_qs}},
        {eigen,
         mitNotizen,
         {u"--:--|Anna"_qs, u"|Besuch"_qs, u"|Meier, Köln"_qs, u"|erste Zeile zweite Zeile"_qs}},
        {ganzeWoche, {}, {u" KW |Meier, Köln"_qs}},
    };
    for (const auto& c : cases) {
        WochenDaten d = woche();
        d.termine = {c.t};
        EXPECT_EQ(zeilen(BuildWeek(d, c.f, optionen())[1]), c.lines)
            << c.lines.join(u'/').toStdString();
    }
}

TEST(KalenderWoche, TheFilterPanelChoosesWhoseAppointmentsShow) {
    WochenTermin eigen = termin();
    eigen.benutzerId = 1;
    WochenTermin fremd = termin();
    fremd.benutzerId = 2;
    WochenTermin dritter = termin();
    dritter.benutzerId = 3;
    WochenTermin allgemein = termin();
    allgemein.artIDa = u"BES"_qs;
    WochenTermin anderer = termin();
    anderer.artIDa = u"TEL"_qs;
    WochenTermin erledigt = termin();
    erledigt.status = u"E"_qs;
    WochenDaten d = woche();
    d.termine = {eigen, fremd, dritter, allgemein, anderer, erledigt};
    // With `alle` off, the three groups add up, and each "Nur" switch narrows its own group to the
    // chosen employee 2 or the chosen type BES.
    auto f = [](bool e, bool m, bool mNur, bool a, bool aNur) {
        WochenFilter x;
        x.alle = false;
        x.eigene = e;
        x.mitarbeiter = m;
        x.mitarbeiterNur = mNur;
        x.chosenBenutzerId = 2;
        x.allgemeine = a;
        x.allgemeineNur = aNur;
        x.chosenArtIDa = u"BES"_qs;
        return x;
    };
    const struct {
        WochenFilter f;
        size_t count;
    } cases[] = {
        {WochenFilter{}, 5},
        {f(true, false, false, false, false), 1},
        {f(false, true, false, false, false), 2},
        {f(false, true, true, false, false), 1},
        {f(false, false, false, true, false), 2},
        {f(false, false, false, true, true), 1},
        {f(true, true, true, true, true), 3},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        size_t ersteZeilen = 0;
        // The week kept while its day is walked.
        const auto woche = BuildWeek(d, cases[i].f, optionen());
        // An appointment can take several lines but only one of them carries its record, so
        // counting records counts appointments.
        for (const KalenderZeile& z : woche[1])
            ersteZeilen += std::holds_alternative<TerminZeilenDaten>(z.daten) ? 1 : 0;
        EXPECT_EQ(ersteZeilen, cases[i].count) << i;
    }
}

// Address and barcode are derived from the order and position ids, so expected values can be read
// off: order 7 gives address 47, position 2 gives barcode 102. The date is the Thursday, index 3.
WochenPosition position(int beleg, int id, int stufe = 1, int aktion = 2) {
    WochenPosition p;
    p.id = id;
    p.belegId = beleg;
    p.adresseId = 40 + beleg;
    p.barcode = 100 + id;
    p.fixDatum = kMontag.addDays(3);
    p.produktionsStufe = stufe;
    p.aktion = aktion;
    p.kunde = u"Kunde "_qs + QString::number(beleg);
    p.objekt = u"Flyer"_qs;
    return p;
}

TEST(KalenderWoche, DeliveryDatesGroupPositionsUnderTheirOrder) {
    WochenDaten d = woche();
    // The order number and customer are written once per order, followed by one line per position
    // with its stage and a short code for its action. Stage 0 appears as "000", and action 0
    // leaves the code empty.
    d.positionen = {position(7, 1, 0), position(7, 2, 2, 1), position(7, 3, 3, 8),
                    position(8, 4, 1, 0)};
    const std::vector<KalenderZeile> tag = BuildWeek(d, {}, optionen(2))[3];
    EXPECT_EQ(zeilen(tag),
              (QStringList{u"|7"_qs, u"|Kunde 7"_qs, u"000|Bü / Flyer"_qs, u"2|WE / Flyer"_qs,
                           u"3|FE / Flyer"_qs, u"|8"_qs, u"|Kunde 8"_qs, u"1| / Flyer"_qs}));
    // The first order plain, the next tinted for February (even).
    for (size_t i = 0; i < tag.size(); ++i)
        EXPECT_EQ(tag[i].farbe, i < 5 ? 0 : 2) << i;
    EXPECT_EQ(ZeilenHintergrund(tag[6], 2), 0xDDFFBB);
    EXPECT_EQ(ZeilenHintergrund(tag[0], 2), std::nullopt);
    EXPECT_TRUE(tag[0].fett);
    EXPECT_FALSE(tag[1].fett);
    // The first number tells the kind of line: 1 for the order, 2 for the customer with the
    // address, 3 for a position with its id and barcode.
    EXPECT_EQ(std::get<LieferZeilenDaten>(tag[0].daten), (LieferZeilenDaten{1, 7, 0, 0}));
    EXPECT_EQ(std::get<LieferZeilenDaten>(tag[1].daten), (LieferZeilenDaten{2, 7, 47, 0}));
    EXPECT_EQ(std::get<LieferZeilenDaten>(tag[3].daten), (LieferZeilenDaten{3, 7, 2, 102}));
    // The editor's view draws no header bold.
    WochenOptionen ohne = optionen(2);
    ohne.deliveryMode = false;
    EXPECT_FALSE(BuildWeek(d, {}, ohne)[3][0].fett);
}

TEST(KalenderWoche, TheTerminalHidesStagesAboveItsLimit) {
    WochenDaten d = woche();
    d.positionen = {position(7, 1, 2), position(7, 2, 3)};
    WochenOptionen o2 = optionen(2), o3 = optionen(3);
    // Both views get the same limit of 2, but only mode 3 applies it: four lines against three,
    // with stage 3 gone.
    o2.anzeigeProdStMax = o3.anzeigeProdStMax = 2;
    EXPECT_EQ(BuildWeek(d, {}, o2)[3].size(), 4u);
    EXPECT_EQ(BuildWeek(d, {}, o3)[3].size(), 3u);
}

TEST(KalenderWoche, AbsencesAndTasksComeFirstInEveryView) {
    WochenDaten d = woche();
    // The first absence is a half day, hence "U½". The third has no code and gives no line, and
    // the fourth belongs to Tuesday.
    d.fehltage = {{1, kMontag, u"3"_qs, u"U"_qs, 1},
                  {9, kMontag, u"3"_qs, u"K"_qs, 0},
                  {2, kMontag, u"1"_qs, u""_qs, 0},
                  {0, kMontag.addDays(1), u"3"_qs, u"U"_qs, 0}};
    WochenAufgabe a;
    a.id = 33;
    // Tasks are placed by this date and not by their deadline. From Monday to the deadline on
    // Thursday are three days, which gives "E-3T"; the second task has no deadline and gets no
    // prefix.
    a.deadlineIndex = kMontag;
    a.deadline = kMontag.addDays(3);
    a.art = 2;
    a.statusGruppe = 2;
    a.beschreibung = u"Angebot prüfen\nDetails"_qs;
    WochenAufgabe spaet = a;
    spaet.id = 34;
    spaet.art = 7;
    spaet.datum = kMontag.addDays(2);
    spaet.deadline = QDate();
    d.aufgaben = {a, spaet};
    d.termine = {termin()};
    d.termine[0].datum = kMontag;
    const std::vector<KalenderZeile> tag = BuildWeek(d, {}, optionen())[0];
    EXPECT_EQ(zeilen(tag),
              (QStringList{u"U½|Anna"_qs, u"K|9 - unbekannt"_qs, u"E-3T|Angebot prüfen"_qs,
                           u"|Angebot prüfen"_qs, u"9:00|Meier, Köln"_qs}));
    EXPECT_EQ(ZeilenHintergrund(tag[0], 1), 0xFFEECC);
    EXPECT_EQ(ZeilenHintergrund(tag[2], 1), 0xEFEFEF);
    EXPECT_EQ(tag[2].aufgabeId, 33);
    // An absence line carries no record, so there is nothing behind it to open.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(tag[0].daten));
    WochenFilter ohne;
    ohne.fehltage = ohne.aufgaben = false;
    EXPECT_EQ(BuildWeek(d, ohne, optionen())[0].size(), 1u);
    // The terminal's limit: a past week shows no absences, a limit before Monday neither.
    WochenOptionen o3 = optionen(3);
    // Mode 3 leaves the appointment out: four lines are two absences and two tasks, and two lines
    // are the tasks alone.
    o3.anzeigeUrlaubTage = 10;
    o3.deliveryLimitDate = kMontag.addDays(-1);
    EXPECT_EQ(BuildWeek(d, {}, o3)[0].size(), 2u);
    o3.deliveryLimitDate = kMontag;
    EXPECT_EQ(BuildWeek(d, {}, o3)[0].size(), 4u);
    o3.heute = kMontag.addDays(7);
    EXPECT_EQ(BuildWeek(d, {}, o3)[0].size(), 2u);
}

TEST(KalenderWoche, TheReminderQuestionFollowsTheEarliestReminder) {
    const QDateTime jetzt(QDate(2026, 3, 18), QTime(10, 0));
    const QString aktuell = u"Es liegen aktuelle Erinnerungen vor!\nReminder starten?"_qs;
    const QString heute = u"Für den heutigen Tag liegen Erinnerungen vor!\nReminder starten?"_qs;
    const struct {
        QDate datum;
        QTime zeit;
        bool warnung;
        QString text;
    } cases[] = {
        {QDate(2026, 3, 17), QTime(18, 0), true, aktuell},
        {QDate(2026, 3, 18), QTime(10, 0), true, aktuell},
        {QDate(2026, 3, 18), QTime(10, 1), false, heute},
        {QDate(2026, 3, 19), QTime(8, 0), false, QString()},
    };
    for (const auto& c : cases) {
        const ErinnerungsFrage f = ReminderFrage(c.datum, c.zeit, jetzt);
        EXPECT_EQ(f.text, c.text) << c.datum.toString().toStdString();
        EXPECT_EQ(f.warnung, c.warnung);
    }
}

// The week's appointments are read by date from the shared table, past the week nothing.
class KalenderLesenTest : public TerminFixture {};

TEST_F(KalenderLesenTest, TheWalkReadsOnlyTheWeeksAppointments) {
    // Sunday before, Monday, Sunday and Monday after: the two inside are the edges of the week and
    // must both be read, their outer neighbours not.
    for (const QDate& tag : {kMontag.addDays(-1), kMontag, kMontag.addDays(6), kMontag.addDays(7)})
        termin({{"TerminKontakt", "T"}, {"Status", "N"}, {"Datum", tag}, {"Zeit", QTime(8, 0)}});
    // Lies inside the week but is a contact, so it must not be read as an appointment.
    termin({{"TerminKontakt", "K"}, {"Status", "E"}, {"Datum", kMontag.addDays(2)}});
    // Reading by date needs another order than this index gives, and the caller's index has to be
    // back in place afterwards.
    termine().setIndexName(QStringLiteral("StatusIdx"));
    const std::vector<WochenTermin> gelesen = LeseTermine(termine(), kMontag);
    ASSERT_EQ(gelesen.size(), 2u);
    EXPECT_EQ(gelesen[0].datum, kMontag);
    EXPECT_EQ(gelesen[1].datum, kMontag.addDays(6));
    EXPECT_EQ(gelesen[0].art, u"Besuch");
    EXPECT_EQ(termine().indexName(), u"StatusIdx");
    WochenDaten d = woche();
    d.termine = gelesen;
    const WochenListen l = BuildWeek(d, {}, optionen());
    EXPECT_EQ(zeilen(l[6]), QStringList{u"8:00|Besuch"_qs});
    // The earliest pending reminder of the employee, none of another.
    termin({{"TerminKontakt", "T"},
            {"Status", "N"},
            {"Datum", kMontag.addDays(14)},
            {"BenutzerID", 1},
            {"ErinnernDatum", kMontag.addDays(3)},
            {"ErinnernZeit", QTime(9, 0)}});
    // Added later and with a later clock time, but due a day earlier. It has to win, so neither
    // the time alone nor the order of entry decides.
    termin({{"TerminKontakt", "T"},
            {"Status", "N"},
            {"Datum", kMontag.addDays(14)},
            {"BenutzerID", 1},
            {"ErinnernDatum", kMontag.addDays(2)},
            {"ErinnernZeit", QTime(11, 0)}});
    const auto frueh = FruehesteErinnerung(termine(), 1);
    ASSERT_TRUE(frueh);
    EXPECT_EQ(frueh->datum, kMontag.addDays(2));
    EXPECT_EQ(frueh->zeit, QTime(11, 0));
    // Employee 2 has no reminder and gets no value, even though two reminders exist in the table.
    EXPECT_FALSE(FruehesteErinnerung(termine(), 2));
    EXPECT_EQ(termine().indexName(), u"StatusIdx");
}

}  // namespace
}  // namespace vx::test
