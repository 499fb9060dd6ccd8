// The monthly time sheet a printing settlement run produces line by line.
#include "worktime/SettleWalk.h"
#include "worktime/tests/SettleFixture.h"

#include <gtest/gtest.h>

namespace vx::worktime::test {
namespace {

// April 2024 settled on the 30th (the booking "Standard nach Grenzen" of the month), printed
// from the opening record on.
SettleInput aprilSheet(Opt zeitVon = std::nullopt, Opt zeitBis = -853) {
    SettleInput in = April2024();
    // In a kind 9 record zeitVon and zeitBis are amounts in minutes, for flexitime and overtime.
    // The default takes 853 minutes, 14:13, off the overtime and leaves flexitime alone.
    in.records.push_back(rec(april(30), "9", zeitVon, zeitBis));
    // The empty entry keeps stored as long as records, since the two are matched by index.
    in.stored.push_back({});
    // The date of the opening record, so that no days before 1 April fall into the carry-over.
    in.abDatum = QDate(2024, 3, 31);
    in.drucken = true;
    in.abrDatum = april(30);
    in.abrMonat = 4;
    in.abrJahr = 2024;
    return in;
}

// Runs the walk and collects the lines it prints. The callback's answer says whether to go on:
// with stopAfter 3 the third line answers false, a negative value lets the sheet run to its end.
std::vector<DruckWerte> printed(const SettleInput& in, int stopAfter = -1) {
    std::vector<DruckWerte> lines;
    SettleDialogs dialogs;
    dialogs.print = [&](const DruckWerte& w) {
        lines.push_back(w);
        return stopAfter < 0 || int(lines.size()) < stopAfter;
    };
    const SettleResult r = SettleWalk(in, dialogs);
    // The message is read only when the check fails, that is when r.abort holds something.
    EXPECT_FALSE(r.abort) << r.abort->message().toStdString();
    return lines;
}

QString v(const DruckWerte& w, const char* name) {
    return w.GetDruckVariable(QStringLiteral("@") + QString::fromLatin1(name));
}

// Finds the first line of a day; further lines of that day have an empty DATUM. Returns null if
// there is none. The pointer leads into `lines`, so the vector must live on unchanged while it is
// used.
const DruckWerte* dayLine(const std::vector<DruckWerte>& lines, int day) {
    for (const DruckWerte& w : lines)
        if (v(w, "DATUM") == DayText(april(day)))
            return &w;
    return nullptr;
}

// The text is read as UTF-8, as some expected values hold umlauts. An empty text means the
// variable must come out empty.
struct Expect {
    const char* name;
    const char* text;
};

void expectValues(const DruckWerte& w, std::initializer_list<Expect> values) {
    for (const Expect& e : values)
        EXPECT_EQ(v(w, e.name), QString::fromUtf8(e.text)) << e.name;
}

TEST(TimeSheetTest, AprilLinesOfWorkDaysOffAndTheSettlement) {
    const std::vector<DruckWerte> lines = printed(aprilSheet());
    ASSERT_FALSE(lines.empty());
    // The carry-over line comes first; then every day of the month once, in order.
    expectValues(lines.front(), {{"DRUCKCODE", "U"}, {"DATUM", "Übertrag"}});
    int day = 0;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const QString datum = v(lines[i], "DATUM");
        // Second records of a day and the settlement line carry no date. Counted as days, the
        // settlement of the 30th would make a 31st.
        if (datum.isEmpty())
            continue;
        ++day;
        ASSERT_EQ(datum, DayText(april(day))) << i;
    }
    EXPECT_EQ(day, 30);
    for (const DruckWerte& w : lines)
        EXPECT_EQ(v(w, "ABRMONJAHR"), u"4 / 2024");

    const DruckWerte* d12 = dayLine(lines, 12);
    ASSERT_TRUE(d12);
    // 5:30 to 18:00 is 12:30, less the unpaid 0:30 break 12:00. That is 4:00 over the target: 2:30
    // go to flexitime and 1:30 to overtime. Of the overtime 0:30 carries 25 percent: 30 * 1.25 =
    // 37.5, printed as 0:38.
    expectValues(*d12, {{"DRUCKCODE", ""},    {"WOCHENTAG", "Fr"},    {"KOMMT", "5:30:00"},
                        {"GEHT", "18:00:00"}, {"AKOMMT", "5:30"},     {"AGEHT", "18:00"},
                        {"PAUSE1G", "N"},     {"PAUSE1BEZ", ""},      {"PAUSE1UNBEZ", "0:30"},
                        {"SOLL", "8:00"},     {"IST", "12:00"},       {"GZAEND", "+2:30"},
                        {"GZSALDO", "11:40"}, {"AZBEZ", "8:00"},      {"USTOHNE", "1:00"},
                        {"USTMIT", "0:30"},   {"USTMITINKL", "0:38"}, {"USTPROZENT", "25"},
                        {"USTSUMME", "1:30"}, {"USTSALDO", "11:58"}});
    const DruckWerte* d6 = dayLine(lines, 6);
    ASSERT_TRUE(d6);
    expectValues(*d6, {{"KOMMT", "kein Arbeitstag"}, {"DRUCKCODE", "S"}, {"SOLL", ""}});
    // A half day of leave, then the afternoon's work on the same day.
    const DruckWerte* d9 = dayLine(lines, 9);
    ASSERT_TRUE(d9);
    expectValues(*d9, {{"KOMMT", "Urlaub"}, {"AGEHT", "1/2 Tag"}, {"DRUCKCODE", "B"}});
    // A day of flexitime taken shows what it took.
    const DruckWerte* d17 = dayLine(lines, 17);
    ASSERT_TRUE(d17);
    expectValues(
        *d17,
        {{"KOMMT", "Gleitzeit"}, {"AGEHT", "1 Tag"}, {"GZAEND", "-6:00"}, {"GZSALDO", "8:10"}});

    const DruckWerte& last = lines.back();
    // The 853 minutes booked off are the 14:13 paid; 550 minutes of flexitime (9:10) and no
    // overtime remain. No flexitime was paid, so GZBEZ is empty and the total equals the overtime.
    expectValues(last, {{"DRUCKCODE", "L"},
                        {"KOMMT", "Abrechnungs Datensatz"},
                        {"USTBEZ", "14:13"},
                        {"GZABR", "9:10"},
                        {"USTABR", "0:00"},
                        {"GZBEZ", ""},
                        {"BEZGESAMT", "14:13"},
                        {"SUMMESOLL", "152:00"},
                        {"ABRDATUM", "30.04.2024"},
                        {"ABRDATUMLETZT", "01.04.2024"}});
}

TEST(TimeSheetTest, SettlementLineSplitsWhatWasPaidOut) {
    // A positive zeitVon moves overtime into flexitime: of 300 minutes taken, 100 are credited
    // (1:40) and 200 paid (3:20). A negative one pays flexitime out: 360 minutes (6:00) beside 300
    // of overtime (5:00).
    const struct {
        Opt zeitVon;
        int zeitBis;
        const char* ustGz;
        const char* ustBez;
        const char* gzBez;
    } cases[] = {{100, -300, "1:40", "3:20", ""}, {-360, -300, "", "5:00", "6:00"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zeitVon.value_or(0));
        const std::vector<DruckWerte> lines = printed(aprilSheet(c.zeitVon, c.zeitBis));
        ASSERT_FALSE(lines.empty());
        expectValues(
            lines.back(),
            {{"DRUCKCODE", "L"}, {"USTGZ", c.ustGz}, {"USTBEZ", c.ustBez}, {"GZBEZ", c.gzBez}});
    }
}

TEST(TimeSheetTest, DaysWithoutRecordsShowHolidayOrMissingRecord) {
    SettleInput in = aprilSheet();
    const auto drop = [&](int day) {
        const std::size_t at = lastOfDay(in, april(day));
        in.records.erase(in.records.begin() + std::ptrdiff_t(at));
        in.stored.erase(in.stored.begin() + std::ptrdiff_t(at));
    };
    drop(1);
    drop(22);
    const std::vector<DruckWerte> lines = printed(in);
    const DruckWerte* d1 = dayLine(lines, 1);
    ASSERT_TRUE(d1);
    // A holiday without a record still counts with its target and is paid 8:00; only the time
    // worked stays empty.
    expectValues(*d1, {{"KOMMT", "Feiertag"},
                       {"DRUCKCODE", "B"},
                       {"SOLL", "8:00"},
                       {"AZBEZ", "8:00"},
                       {"IST", ""}});
    const DruckWerte* d22 = dayLine(lines, 22);
    ASSERT_TRUE(d22);
    expectValues(*d22, {{"KOMMT", "!!! Datensatz fehlt !!!"}, {"DRUCKCODE", "S"}});
}

TEST(TimeSheetTest, CarryOverNamesThePeriodBeforeTheMonth) {
    // Printed from a settlement of mid-March: the days up to the month are carried over.
    SettleInput in = aprilSheet();
    // The opening record and abDatum move together. The carried period begins on the day after
    // them, 16.03., and ends on the day before the month.
    in.records.front().datum = QDate(2024, 3, 15);
    in.abDatum = QDate(2024, 3, 15);
    const std::vector<DruckWerte> lines = printed(in);
    ASSERT_FALSE(lines.empty());
    expectValues(lines.front(),
                 {{"DRUCKCODE", "U"}, {"DATUM", "16.03.2024 - 31.03.2024 Übertrag"}});
    // The month's sums start after the carry-over line.
    expectValues(lines.back(), {{"SUMMESOLL", "152:00"}});
}

TEST(TimeSheetTest, AStoppedPrintEndsTheSheetButNotTheWalk) {
    SettleInput in = aprilSheet();
    SettleDialogs dialogs;
    int lines = 0;
    // The fifth call answers false and must be the last one, so the count stays at 5.
    dialogs.print = [&](const DruckWerte&) { return ++lines < 5; };
    const SettleResult r = SettleWalk(in, dialogs);
    ASSERT_FALSE(r.abort);
    EXPECT_EQ(lines, 5);
    // The balances are those of a recompute.
    const auto end = balancesOf(r, lastOfDay(in, april(30)));
    ASSERT_TRUE(end);
    EXPECT_EQ(end->gleitZeit, 550);
    EXPECT_EQ(end->ueberStunden, 0);
}

}  // namespace
}  // namespace vx::worktime::test
