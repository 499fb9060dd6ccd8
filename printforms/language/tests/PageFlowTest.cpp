/*
 * Checks where text lands on the page and when a new page begins: alignment and clipping, page
 * limits, headers after a feed, blocks kept together, printer slots, text files and margins. Most
 * tests load a form, put cursor, area or pending output into a chosen state and then call one step
 * of the page or area code. All lengths are in dots, 10 to the millimetre, with lines of 40 dots
 * and characters of 10. Paired cases one dot apart pin down the exact limit.
 */
#include "printforms/language/tests/FormFixture.h"

using namespace vx::test;

namespace {

// Five empty areas: header, following header, body, carry footer, last footer.
const QStringList FiveAreas{"{W}", "{W}", "{W}", "{W}"};

class PageFlowTest : public FormFixture {};

}  // namespace

TEST_F(PageFlowTest, AnItemIsPlacedByItsAlignmentAndClipWidth) {
    struct Case {
        Alignment alignment;
        const char* text;
        int clip;
        const char* drawn;
        int x;
        int cursorAfter;
        Alignment alignmentAfter;
    };
    // "Preis" is 50 dots wide. Left starts at 500, right ends there, centre starts 25 earlier; a
    // decimal puts its comma or colon at 500, so "12,50" starts at 480, and a number without
    // either ends there. Right leaves the cursor at the start of the text, the others at its end.
    const Case cases[] = {
        {Alignment::Left, "Preis", 0, "Preis", 500, 550, Alignment::Left},
        {Alignment::Right, "Preis", 0, "Preis", 450, 450, Alignment::Right},
        {Alignment::Centre, "Preis", 0, "Preis", 475, 525, Alignment::Left},
        {Alignment::Decimal, "12,50", 0, "12,50", 480, 530, Alignment::Left},
        {Alignment::Decimal, "1234", 0, "1234", 460, 500, Alignment::Left},
        {Alignment::Decimal, "12:30", 0, "12:30", 480, 530, Alignment::Left},
        {Alignment::Left, "Langer Text", 60, "Lang..", 500, 610, Alignment::Left},
        {Alignment::Left, "Langer Text", 31, "L..", 500, 610, Alignment::Left},
        {Alignment::Left, "Langer Text", 30, "Langer Text", 500, 610, Alignment::Left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        load({"x"});
        // Set after load(), which resets the run.
        engine.PageDirty = true;
        engine.CursorX = 500;
        state.out.alignment = c.alignment;
        state.out.clipWidth = c.clip;
        state.out.text = QString::fromUtf8(c.text);
        in.page().PrintLine();
        EXPECT_EQ(model(), QStringList{QStringLiteral("1 %1,50 %2").arg(c.x).arg(c.drawn)});
        EXPECT_EQ(engine.CursorX, c.cursorAfter);
        EXPECT_EQ(state.out.alignment, c.alignmentAfter);
        // The clip width holds for one item only.
        EXPECT_EQ(state.out.clipWidth, 0);
    }
}

// {X50} sets the cursor to 50 + 500 = 550. "ab" is 20 dots wide and starts at 530, where the
// cursor stays, so "cd" ends there and starts at 510. Right-aligned items thus line up from right
// to left.
TEST_F(PageFlowTest, ARightItemKeepsRightAlignmentForTheNextOne) {
    load({"{X50}{0R}{1}ab{}cd"});
    engine.PageDirty = true;
    engine.CurrentArea = 1;
    in.areas().PrintBereich(1);
    EXPECT_EQ(model(), (QStringList{"1 530,50 ab", "1 510,50 cd"}));
}

TEST_F(PageFlowTest, ThePageBreaksAtTheLimitButNotInFootersOrLabels) {
    struct Case {
        int typ;
        double limitMm;
        int area;
        int cursorY;
        bool noPageBreak;
        bool breaks;
    };
    // With a limit of 30 mm a line of 40 dots breaks from 260 on, since 260 + 40 reaches 300.
    // Without a limit of the form's own the break comes from 2800 on. Areas 4 and 5, type 4 and a
    // set noPageBreak never break here, even beyond that height.
    const Case cases[] = {
        {3, 30, 3, 260, false, true}, {3, 30, 3, 259, false, false}, {3, 30, 5, 260, false, false},
        {3, 0, 3, 2800, false, true}, {3, 0, 3, 2799, false, false}, {3, 0, 4, 2810, false, false},
        {3, 0, 3, 2810, true, false}, {4, 0, 3, 2810, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cursorY);
        state.form.typ = c.typ;
        state.form.posDruckenBis = c.limitMm;
        load(FiveAreas);
        engine.PageDirty = true;
        engine.CurrentArea = c.area;
        engine.CursorY = c.cursorY;
        state.out.noPageBreak = c.noPageBreak;
        EXPECT_EQ(in.page().CheckNewPage(), c.breaks);
        // The new page prints other areas in between, so the current area must be put back.
        EXPECT_EQ(engine.CurrentArea, c.area);
    }
}

// The break happens while "Zeile" still waits to be drawn. The following header is printed without
// losing that text, and the cursor then goes down to the pending minimum of 400 instead of staying
// right below the header.
TEST_F(PageFlowTest, AMinimumYOfTheLineHoldsBelowTheNewHeader) {
    load({"Kopf", "{W}", "Folgekopf", "{W}", "{W}", "{W}"});
    engine.PageDirty = true;
    engine.CurrentArea = 3;
    engine.CursorY = 2810;
    state.out.noPageBreak = false;
    state.out.pendingMinY = 400;
    state.out.text = "Zeile";
    EXPECT_TRUE(in.page().CheckNewPage());
    EXPECT_EQ(engine.CursorY, 400);
    EXPECT_EQ(state.out.text, "Zeile");
    EXPECT_EQ(texts(), QStringList{"Folgekopf"});
}

// Three lines take 120 dots: from 180 they reach the limit of 300, from 179 they do not. The field
// 10.Plz is empty; if it counted as a line, 179 would force a new page as well.
TEST_F(PageFlowTest, KeepingABlockCountsAnEmptyFieldAsNoLine) {
    state.form.posDruckenBis = 30;
    for (int y : {180, 179}) {
        SCOPED_TRACE(y);
        load({"{W}", "{W}", "{P3;V10.Plz}", "{W}", "{W}"});
        engine.PageDirty = true;
        engine.CursorY = y;
        state.out.noPageBreak = false;
        in.areas().PrintBereich(3);
        EXPECT_EQ(state.out.forceNewPage, y == 180);
    }
}

// "{PP3}" keeps the current position's description lines with its three lines where document
// positions print and the block-text switch is on; elsewhere the leading "P" adds none.
TEST_F(PageFlowTest, KeepingABlockWithThePositionsDescriptionLines) {
    const struct {
        const char* name;
        bool blockText;
        int typ;
        int table;
        // Three lines reach the limit of 300 from 180 on. With the two description lines it is
        // five lines, or 200 dots, so the page is forced from 100 on.
        int firstForced;  // the lowest cursor height that forces the new page
    } kCases[] = {
        {"a document form", true, 1, 0, 100},
        {"the switch off", false, 1, 0, 180},
        {"a list of the positions", true, 3, 31, 100},
        {"a list of the addresses", true, 3, 10, 180},
        {"a dunning form", true, 2, 0, 180},
    };
    state.form.posDruckenBis = 30;
    values.values[QStringLiteral("31.BezeichnungZeilen")] = QStringLiteral("2");
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        state.form.blockText = c.blockText;
        state.form.typ = c.typ;
        for (int y : {c.firstForced - 1, c.firstForced}) {
            SCOPED_TRACE(y);
            load({"{W}", "{W}", "{PP3}", "{W}", "{W}"});
            run.CurrentTableNumber = c.table;
            engine.PageDirty = true;
            engine.CursorY = y;
            state.out.noPageBreak = false;
            in.areas().PrintBereich(3);
            EXPECT_EQ(state.out.forceNewPage, y == c.firstForced);
        }
    }
}

// {@2} only notes the new slot while the current page goes on. The feed must hand the slot over
// before it is cleared, or the page would come from the old one.
TEST_F(PageFlowTest, APrinterChangeWaitsForTheNextFeed) {
    load({"{@2}A"});
    engine.LastSlot = 1;
    in.areas().PrintBereich(1);
    EXPECT_EQ(engine.PendingPrinterSlot, 2);
    EXPECT_TRUE(output.feeds.isEmpty());
    in.page().PageFeedKeepingLine();
    EXPECT_EQ(output.feeds, QList<int>{2});
    EXPECT_EQ(engine.PendingPrinterSlot, 0);
    EXPECT_EQ(engine.CursorY, engine.TopMargin);
}

// The first header line no longer fits, so the page is fed once and both lines land on page 2.
// Printing a header again for that feed would repeat K1 or never come to an end.
TEST_F(PageFlowTest, AnOverflowingHeaderFeedsWithoutANewHeader) {
    load({"K1", "K2", "{W}", "{W}"});
    engine.CursorY = 2800;
    state.out.noPageBreak = false;
    state.layer = 1;
    in.areas().PrintKopfBereich(1);
    EXPECT_EQ(output.feeds.size(), 1);
    EXPECT_EQ(model(), (QStringList{"2 50,50 K1", "2 50,90 K2"}));
}

// The line break inside the text must not end the line in the file. The joined text is longer than
// 20 characters, so a width of -20 cuts it to 20, and a width of 8 keeps "Erste Ze".
TEST_F(PageFlowTest, FlowingTextInATextFileIsJoinedAndCut) {
    engine.TextFileMode = true;
    load({"x"});
    in.page().FlushTextFileFlow("Erste Zeile\r\nzweite Zeile", -20);
    in.page().FormularLineEnd();
    in.page().FlushTextFileFlow("Erste Zeile\r\nzweite Zeile", 8);
    in.page().FormularLineEnd();
    ASSERT_EQ(output.lines.size(), 2);
    EXPECT_EQ(output.lines[0].size(), 20);
    EXPECT_TRUE(output.lines[0].startsWith("Erste Zeile"));
    EXPECT_EQ(output.lines[1], "Erste Ze");
}

// Each margin is reduced by the strip on its own side: 12 mm at the bottom less 120 dots leaves 0,
// and 8 mm on the right less 70 leaves 10. Taking the top or left strip of 40 instead would give
// 80 and 40. The printable width shrinks by the 10 dots that remain.
TEST_F(PageFlowTest, TheBottomAndRightMarginsCountFromTheirOwnStrips) {
    vx::print::DeviceMetrics m = device.metrics();
    m.unprintable = QMargins(40, 40, 70, 120);  // left, top, right, bottom in dots
    device.setMetrics(m);
    state.form.randOben = 4;
    state.form.randUnten = 12;
    state.form.randLinks = 4;
    state.form.randRechts = 8;
    in.page().setUpGeometry();
    EXPECT_EQ(engine.TopMargin, 0);
    EXPECT_EQ(engine.LeftMargin, 0);
    EXPECT_EQ(state.page.bottomMargin, 0);
    EXPECT_EQ(state.page.rightMargin, 10);
    EXPECT_EQ(state.page.printableHeight, m.printable.height());
    EXPECT_EQ(state.page.printableWidth, m.printable.width() - 10);
}
