/*
 * Tests colour parsing by itself and then through the colour command of a form. The parameterised
 * cases hold texts that parse; faulty texts run apart, because they bring up an error box and stop
 * the engine. The form tests look at the recorded text colours and at the band that the % variant
 * draws.
 */
#include "printforms/graphics/ParseColour.h"
#include "printforms/graphics/tests/GraphicsFixture.h"

namespace vx::test {
namespace {

struct ColourCase {
    const char* text;
    QColor colour;
};

class Colours : public ::testing::TestWithParam<ColourCase> {};

TEST_P(Colours, ReadNamesAndNumbers) {
    ScriptedDialogs dialogs;
    EngineState engine;
    engine.Running = true;
    const std::optional<QColor> c = ParseColour(engine, QString::fromUtf8(GetParam().text));
    // The test ends here on an empty optional, since reading through it would be undefined.
    ASSERT_TRUE(c);
    EXPECT_EQ(*c, GetParam().colour);
}

// "$65535" is 0xFFFF: the two lower bytes, red and green, are full, which makes yellow.
INSTANTIATE_TEST_SUITE_P(Texts, Colours,
                         ::testing::Values(ColourCase{"", QColor(0, 0, 0)},
                                           ColourCase{"$255,128,0", QColor(255, 128, 0)},
                                           ColourCase{"$,0,0,255", QColor(0, 0, 255)},
                                           ColourCase{"$65535", QColor(255, 255, 0)},
                                           ColourCase{"red", QColor(255, 0, 0)},
                                           ColourCase{"LTGRAY", QColor(192, 192, 192)},
                                           ColourCase{"DkGray", QColor(128, 128, 128)},
                                           ColourCase{"NAVY", QColor(0, 0, 128)},
                                           ColourCase{"OLIVE", QColor(128, 128, 0)},
                                           ColourCase{"FUCHSIA", QColor(255, 0, 255)}));

// The parameterised tests run under the name Texts/Colours, so this plain test can use Colours
// without sharing a suite with them.
TEST(Colours, UnknownNamesAndNumbersStopTheRun) {
    ScriptedDialogs dialogs;
    EngineState engine;
    engine.Running = true;
    dialogs.expect(ui::MessageKind::Error, QStringLiteral("Ungültiger Farbname!\n\"PINK\""));
    EXPECT_FALSE(ParseColour(engine, QStringLiteral("PINK")));
    EXPECT_FALSE(engine.Running);
    // The first fault cleared Running. Unless it is set again, the last check would pass even if
    // the second text stopped nothing.
    engine.Running = true;
    dialogs.expectMatch(ui::MessageKind::Error,
                        QRegularExpression(QStringLiteral("^Farbwerte ungültig\n")));
    // The valid 12 doesn't help: one unreadable part refuses the whole colour.
    EXPECT_FALSE(ParseColour(engine, QStringLiteral("$12,x")));
    EXPECT_FALSE(engine.Running);
}

using ColourCommand = GraphicsFixture;

TEST_F(ColourCommand, SetsTheFontColour) {
    // An empty colour is black, so the second command undoes the first.
    runLines({QStringLiteral("{C$255,128,0}warm"), QStringLiteral("{C}schwarz")});
    const auto texts = drawn<print::TextItem>();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].color, QColor(255, 128, 0));
    EXPECT_EQ(texts[1].color, QColor(0, 0, 0));
}

TEST_F(ColourCommand, ABandCoversThePrintableWidthAndTextStaysTransparent) {
    runLines({QStringLiteral("{C%RED}"), QStringLiteral("danach")});
    const auto rects = drawn<print::RectItem>();
    // A single rectangle means that the text on the next line brings no background of its own.
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].brush.color(), QColor(255, 0, 0));
    EXPECT_EQ(rects[0].rect.left(), engine.LeftMargin);
    EXPECT_EQ(rects[0].rect.width(), state.page.printableWidth);
    EXPECT_EQ(rects[0].rect.height(), 40);  // the font's ascent and descent
    EXPECT_EQ(drawn<print::TextItem>().size(), 1u);
    EXPECT_FALSE(state.background.isValid());
}

}  // namespace
}  // namespace vx::test
