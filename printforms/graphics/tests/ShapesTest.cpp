/*
 * Checks the l command for rectangles and the L command for lines by the items they leave on the
 * page. Numbers in a form line are millimetres and turn into 10 dots each. A line command works
 * through its items from left to right, so position, pen and style items act on what comes after
 * them, and a faulty item stops the run.
 */
#include "printforms/graphics/tests/GraphicsFixture.h"

namespace vx::test {
namespace {

// Positions of the fake text layer: X and Y count 10 dots a millimetre from the margins.
using Shapes = GraphicsFixture;

TEST_F(Shapes, ARectangleWithoutColoursIsFilledWhite) {
    runLines({QStringLiteral("{lX10;Y20;50;10}")});
    const auto rects = drawn<print::RectItem>();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].rect, QRect(engine.LeftMargin + 100, engine.TopMargin + 200, 500, 100));
    EXPECT_EQ(rects[0].brush.color(), QColor(Qt::white));
    EXPECT_EQ(rects[0].pen.style(), Qt::NoPen);
    EXPECT_TRUE(engine.PageDirty);
}

TEST_F(Shapes, ARectangleTakesFillFrameAndPenWidth) {
    // The two coordinates may come in either order. The low byte of a colour number is red: 255 is
    // pure red and 16711680, which is 255 * 65536, pure blue. The decimal comma in 0,5 gives a pen
    // of 5 dots.
    runLines({QStringLiteral("{l;Y20;X10;50;10;255;16711680;0,5}")});
    const auto rects = drawn<print::RectItem>();
    // Fill and frame are two items, the fill first so that the frame lies on top.
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].brush.color(), QColor(255, 0, 0));
    EXPECT_EQ(rects[1].rect, rects[0].rect);
    EXPECT_EQ(rects[1].pen.color(), QColor(0, 0, 255));
    EXPECT_EQ(rects[1].pen.width(), 5);
    EXPECT_EQ(rects[1].brush.style(), Qt::NoBrush);
}

TEST_F(Shapes, ARectangleBehindATextBackgroundTakesItsColour) {
    runLines({QStringLiteral("{C#YELLOW}{lX10;Y20;50;10}")});
    const auto rects = drawn<print::RectItem>();
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].brush.color(), QColor(255, 255, 0));
    // The rectangle uses up the pending background colour, so it does not pass to a later text.
    EXPECT_FALSE(state.background.isValid());
}

TEST_F(Shapes, ARectangleNeedsTwoPositionsFirst) {
    expectStop(QStringLiteral("Unbekannter Befehl für Rechteck füllen"));
    // 50 stands where the second position is expected, and nothing is drawn before the stop.
    runLines({QStringLiteral("{lX10;50;10}")});
    EXPECT_TRUE(drawn<print::RectItem>().empty());
    EXPECT_FALSE(engine.Running);
}

TEST_F(Shapes, LineItemsDrawFromTheSecondPositionOn) {
    runLines({QStringLiteral("{LX10;Y20;X100}")});
    const auto lines = drawn<print::LineItem>();
    ASSERT_EQ(lines.size(), 1u);
    const int x = engine.LeftMargin, y = engine.TopMargin;
    // X10 and Y20 just set the start; X100 then keeps Y and draws across.
    EXPECT_EQ(lines[0].line, QLine(x + 100, y + 200, x + 1000, y + 200));
    EXPECT_EQ(lines[0].pen.width(), 2);  // 0.2 mm
    EXPECT_EQ(lines[0].pen.color(), QColor(Qt::black));
}

TEST_F(Shapes, NMovesWithoutDrawing) {
    runLines({QStringLiteral("{LX10;Y20;N;Y30;X100}")});
    const auto lines = drawn<print::LineItem>();
    ASSERT_EQ(lines.size(), 1u);
    const int x = engine.LeftMargin, y = engine.TopMargin;
    // N holds for one position: Y30 moves the start down to 300, and X100 draws again.
    EXPECT_EQ(lines[0].line, QLine(x + 100, y + 300, x + 1000, y + 300));
}

TEST_F(Shapes, PenItemsChangeTheLinesAfterThem) {
    runLines({QStringLiteral("{LX10;Y20;W1;CRED;X20;SDOT;Y30}")});
    const auto lines = drawn<print::LineItem>();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].pen.width(), 10);
    EXPECT_EQ(lines[0].pen.color(), QColor(255, 0, 0));
    // The dotted style brings the pen down to 1 dot, although W1 had set 10.
    EXPECT_EQ(lines[1].pen.width(), 1);
    EXPECT_EQ(lines[1].pen.style(), Qt::DotLine);
}

struct LineFault {
    const char* line;
    const char* message;
};

class LineFaults : public GraphicsFixture, public ::testing::WithParamInterface<LineFault> {};

TEST_P(LineFaults, StopTheRun) {
    // The messages hold umlauts, so they are read as UTF-8.
    expectStop(QString::fromUtf8(GetParam().message));
    runLines({QString::fromUtf8(GetParam().line)});
    EXPECT_FALSE(engine.Running);
    EXPECT_TRUE(drawn<print::LineItem>().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Items, LineFaults,
    ::testing::Values(LineFault{"{LX10;Q5;X100}", "Unbekannter Befehl für Linienzeichnen"},
                      LineFault{"{LX10;Wdick;X100}", "Fehlerhafter Wert für Linienzeichnen"}));

}  // namespace
}  // namespace vx::test
