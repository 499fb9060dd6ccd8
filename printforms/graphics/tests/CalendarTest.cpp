/*
 * Checks the calendar at two levels: the geometry functions against worked numbers, and printed
 * calendars against the texts and rectangles that the device recorded. The drawing tests fix
 * today's date, which makes a calendar without a start month predictable. Where exact positions
 * matter, they call calendarGeometry with matching settings and derive the expected dots from its
 * result, so wrong geometry shows up in the first tests rather than there.
 */
#include "core/tools/Clock.h"
#include "printforms/graphics/CalendarGeometry.h"
#include "printforms/graphics/tests/GraphicsFixture.h"

namespace vx::test {
namespace {

TEST(CalendarGeometry, FollowsTheMonthWidth) {
    CalendarSettings s;
    s.width = 1900;
    const CalendarGeometry plain = calendarGeometry(s, 254, 254);
    // 1900 / 12 is 158.33, cut to 158. Seven days of 21 and two margins of 5 take 157 of these
    // dots.
    EXPECT_EQ(plain.monthWidth, 158);
    EXPECT_EQ(plain.dayWidth, 21);
    EXPECT_EQ(plain.margin, 5);
    EXPECT_EQ(plain.weekOffset, 5);
    EXPECT_EQ(plain.fontHeight, 16);
    EXPECT_EQ(plain.rowHeight, 136);
    s.perRow = 4;
    s.weekNumbers = true;
    // The resolutions differ, 600 across and 300 down, so the font height starts from half the
    // month width. Week numbers add an eighth column and a third margin: 8 * 54 + 3 * 14 = 474 of
    // 475 dots.
    const CalendarGeometry weeks = calendarGeometry(s, 600, 300);
    EXPECT_EQ(weeks.monthWidth, 475);
    EXPECT_EQ(weeks.dayWidth, 54);  // 475 / 8.75
    EXPECT_EQ(weeks.margin, 14);    // (475 - 8 * 54) / 3
    EXPECT_EQ(weeks.weekOffset, 28);
    EXPECT_EQ(weeks.fontHeight, 25);  // 475 / 2 / 10 + 1.5, halves to even
    // The row height is 8.5 font heights, as in the plain case, where 16 * 8.5 is 136.
    EXPECT_EQ(weeks.rowHeight, 212);  // 212.5
    EXPECT_EQ(weeks.penWidth, 2);
}

TEST(CalendarGeometry, SundaysEndTheLines) {
    // 1 June 2025 is a Sunday.
    EXPECT_EQ(calendarLine(QDate(2025, 6, 1)), 1);
    EXPECT_EQ(calendarLine(QDate(2025, 6, 2)), 2);
    EXPECT_EQ(calendarLine(QDate(2025, 6, 8)), 2);
    // Lines end on 1, 8, 15, 22 and 29 June, so the 30th needs a sixth.
    EXPECT_EQ(calendarLine(QDate(2025, 6, 30)), 6);
    EXPECT_EQ(calendarLine(QDate(2026, 12, 1)), 1);  // a Tuesday
    EXPECT_EQ(calendarLine(QDate(2026, 12, 7)), 2);
}

class Calendar : public GraphicsFixture {
protected:
    // With December as the current month, twelve months run on into the next year.
    core::FixedClock clock{QDate(2026, 12, 16)};

    // The baselines of the texts that are exactly `text`.
    std::vector<QPoint> placesOf(const QString& text) const {
        std::vector<QPoint> out;
        for (const auto& t : drawn<print::TextItem>())
            if (t.text == text)
                out.push_back(t.baseline);
        return out;
    }
    int silverBands() const {
        int n = 0;
        // Each comparison adds 0 or 1. The style is checked as well, because an unfilled rectangle
        // still carries a brush colour.
        for (const auto& r : drawn<print::RectItem>())
            n += r.brush.style() != Qt::NoBrush && r.brush.color() == QColor(192, 192, 192);
        return n;
    }
};

TEST_F(Calendar, AloneTwelveMonthsInOneRowFromThisMonth) {
    runLines({QStringLiteral("{#}")});
    QStringList titles;
    std::vector<QPoint> at;
    // The year at the end picks the month titles out of the other texts.
    for (const auto& t : drawn<print::TextItem>())
        if (t.text.endsWith(QStringLiteral(" 2026")) || t.text.endsWith(QStringLiteral(" 2027"))) {
            titles << t.text;
            at.push_back(t.baseline);
        }
    ASSERT_EQ(titles.size(), 12);
    EXPECT_EQ(titles.front(), QStringLiteral("Dezember 2026"));
    EXPECT_EQ(titles.at(1), QStringLiteral("Januar 2027"));
    EXPECT_EQ(titles.back(), QStringLiteral("November 2027"));
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_EQ(at[i].y(), at[0].y());
        EXPECT_GT(at[i].x(), at[i - 1].x());
    }
    EXPECT_TRUE(placesOf(QStringLiteral("KW")).empty());
    EXPECT_TRUE(drawn<print::ImageItem>().empty());
    // One title band for each month, and no week columns.
    EXPECT_EQ(silverBands(), 12);
}

TEST_F(Calendar, RowsOfFourWithWeekNumbers) {
    load({QStringLiteral("{#Z4;A12;K}")});
    // Loading and printing are separate steps here, so that the cursor can be noted before the
    // calendar moves it.
    const int top = engine.CursorY;
    in.areas().PrintBereich(1);
    const std::vector<QPoint> kw = placesOf(QStringLiteral("KW"));
    ASSERT_EQ(kw.size(), 12u);
    std::set<int> rows;
    for (const QPoint& p : kw)
        rows.insert(p.y());
    EXPECT_EQ(rows.size(), 3u);
    EXPECT_EQ(silverBands(), 24);  // titles and week columns
    // Week 49 of 2026 heads the first line of December, week 53 of 2026 closes it.
    EXPECT_FALSE(placesOf(QStringLiteral("49")).empty());
    // Days end at 31, so 49 and 53 can't be mistaken for day numbers.
    EXPECT_FALSE(placesOf(QStringLiteral("53")).empty());
    CalendarSettings s;
    s.width = state.page.printableWidth;
    s.perRow = 4;
    s.weekNumbers = true;
    const CalendarGeometry g = calendarGeometry(s, 254, 254);
    // The cursor stands below the last row; the form line adds its own line end.
    EXPECT_EQ(engine.CursorY, top + 3 * g.rowHeight + state.page.lineHeight);
}

TEST_F(Calendar, AMonthStartingOnSundayPutsItsFirstDayAlone) {
    load({QStringLiteral("{#M6;J2025;A1;Z1}")});
    const int x = engine.CursorX, y = engine.CursorY;
    in.areas().PrintBereich(1);
    CalendarSettings s;
    s.width = state.page.printableWidth;
    s.perRow = 1;
    const CalendarGeometry g = calendarGeometry(s, 254, 254);
    const int fh = g.fontHeight;
    const int dayOffset = (g.dayWidth - 20) / 2;  // "88" is 20 dots wide here
    const std::vector<QPoint> first = placesOf(QStringLiteral("1"));
    const std::vector<QPoint> second = placesOf(QStringLiteral("2"));
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    // Sunday is the seventh column and stands alone in the first line; Monday the 2nd opens the
    // next line, one font height lower. Digits are aligned to the right edge of their column, and
    // a single one is 10 dots wide, half of "88".
    EXPECT_EQ(first[0],
              QPoint(x + g.weekOffset + 7 * g.dayWidth - dayOffset - 10, y + 3 * fh + dayOffset));
    EXPECT_EQ(second[0],
              QPoint(x + g.weekOffset + 1 * g.dayWidth - dayOffset - 10, y + 4 * fh + dayOffset));
    const auto texts = drawn<print::TextItem>();
    const auto one = std::find_if(texts.begin(), texts.end(),
                                  [](const print::TextItem& t) { return t.text == u"1"; });
    EXPECT_EQ(one->color, QColor(Qt::red));
}

TEST_F(Calendar, AMarkDateGetsItsFramedRectangle) {
    runLines({QStringLiteral("{#M6;J2025;A1;Z1;#3;D18.06.2025}")});
    const auto rects = drawn<print::RectItem>();
    // Fill colour and pen are both required, so a filled area without a frame doesn't count.
    const auto marked = std::count_if(rects.begin(), rects.end(), [](const print::RectItem& r) {
        return r.brush.style() != Qt::NoBrush && r.brush.color() == QColor(255, 238, 204) &&
               r.pen.style() != Qt::NoPen;
    });
    EXPECT_EQ(marked, 1);
}

TEST_F(Calendar, ANarrowWidthIsRefusedBeforeDrawing) {
    expectStop(QStringLiteral("Ungültige Breite für Kalenderdruck"));
    runLines({QStringLiteral("{#W2}")});
    EXPECT_FALSE(engine.Running);
    // The refusal has to leave the page empty, so the width must be checked before anything is
    // drawn.
    EXPECT_TRUE(drawn<print::RectItem>().empty());
    EXPECT_TRUE(drawn<print::TextItem>().empty());
}

TEST_F(Calendar, AnUnknownItemIsRefused) {
    expectStop(QStringLiteral("Unbekannter Parameter für Kalender"));
    runLines({QStringLiteral("{#Q1}")});
    EXPECT_FALSE(engine.Running);
}

}  // namespace
}  // namespace vx::test
