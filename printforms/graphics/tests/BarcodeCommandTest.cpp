/*
 * Runs barcode commands through the graphics fixture and checks the recorded images, the cursor
 * and the run state. Most tests print whole form lines; two load an empty form and call the
 * graphics object directly, so that they can set the cursor or the bound values first. Expected
 * error boxes are registered before the run, because they come up while it is under way.
 */
#include "printforms/graphics/tests/GraphicsFixture.h"

namespace vx::test {
namespace {

using Barcodes = GraphicsFixture;

TEST_F(Barcodes, StandOnTheBaselineAndMoveTheCursor) {
    runLines({QStringLiteral("{X10}{g12345678;C22;W0,2;H10}")});
    const auto images = drawn<print::ImageItem>();
    ASSERT_EQ(images.size(), 1u);
    // Start 4, four pairs of 14 and the stop of 4 modules, 2 dots each.
    const int width = (4 + 4 * 14 + 4) * 2;
    EXPECT_EQ(images[0].target.left(), engine.LeftMargin + 100);
    EXPECT_EQ(images[0].target.width(), width);
    // 10 mm are 100 dots on this device, for the height from H10 as for the left offset from X10.
    EXPECT_EQ(images[0].target.height(), 100);
    // The first bar covers dots 0 and 1, and the first space begins at dot 2.
    EXPECT_EQ(images[0].image.pixelColor(0, 50), QColor(Qt::black));
    EXPECT_EQ(images[0].image.pixelColor(2, 50), QColor(Qt::white));
    EXPECT_TRUE(engine.PageDirty);
    EXPECT_TRUE(engine.OutputProduced);
}

TEST_F(Barcodes, RightAlignedEndAtTheCursorAndLeaveItAtTheLeftEdge) {
    load({QString()});
    engine.CursorX = 1000;
    engine.CursorY = 600;
    state.out.alignment = Alignment::Right;
    graphics.barcode(state, QStringLiteral("12"), QStringLiteral("C22;W0,2;H10"));
    const auto images = drawn<print::ImageItem>();
    ASSERT_EQ(images.size(), 1u);
    // One digit pair gives (4 + 14 + 4) * 2 = 44 dots. The image ends at cursor 1000 and stands on
    // baseline 600, so with a height of 100 its top is 500.
    EXPECT_EQ(images[0].target, QRect(1000 - 44, 500, 44, 100));
    EXPECT_EQ(engine.CursorX, 1000 - 44);
}

TEST_F(Barcodes, BelowThePageBottomTheyGoToTheNextPage) {
    runLines({QStringLiteral("oben"), QStringLiteral("{Y290}{g123;C4}")});
    ASSERT_EQ(device.pages().size(), 2u);
    // The first page keeps just its text, so the barcode moved as a whole.
    EXPECT_TRUE(device.pages()[0].items.size() == 1u);
    const auto images = drawn<print::ImageItem>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_LT(images[0].target.bottom(), engine.TopMargin + state.page.printableHeight);
}

TEST_F(Barcodes, ThePositionCodeNeedsItsTable) {
    runLines({QStringLiteral("{gF9;C4}")});
    // No table is marked as used here, so the barcode is dropped and the run goes on.
    EXPECT_TRUE(drawn<print::ImageItem>().empty());
    EXPECT_TRUE(engine.Running);
}

TEST_F(Barcodes, PredefinedContentsComeFromTheBoundRecords) {
    load({QString()});
    values.values[QStringLiteral("10.ID")] = QStringLiteral("4711");
    values.values[QStringLiteral("30.GruppeID")] = QStringLiteral("10");
    values.values[QStringLiteral("30.ID")] = QStringLiteral("99");
    // The value is already there, but table 10 isn't marked as used yet, so the result is empty.
    EXPECT_EQ(graphics.predefinedBarcode(state, QStringLiteral("F1")), QString());
    run.TableUsed[10] = true;
    EXPECT_EQ(graphics.predefinedBarcode(state, QStringLiteral("F1")), QStringLiteral("#14711"));
    EXPECT_EQ(graphics.predefinedBarcode(state, QStringLiteral("F7")), QStringLiteral("#7"));
    run.TableUsed[30] = true;
    // Group 10 appears as the single character A, followed by the ID.
    EXPECT_EQ(graphics.predefinedBarcode(state, QStringLiteral("F3")), QStringLiteral("#3A99"));
    EXPECT_EQ(graphics.predefinedBarcode(state, QStringLiteral("FX12")), QStringLiteral("#X12"));
    // A code that fits no predefined form comes back unchanged.
    EXPECT_EQ(graphics.predefinedBarcode(state, QStringLiteral("FX123")), QStringLiteral("FX123"));
    EXPECT_EQ(graphics.predefinedBarcode(state, QStringLiteral("F12")), QStringLiteral("F12"));
}

TEST_F(Barcodes, EanDigitLayoutLastsForOneBarcode) {
    runLines({QStringLiteral("{g123;C0;P;S12}"), QStringLiteral("{g123;C0;P}"),
              QStringLiteral("{g123;C0;P}")});
    const auto images = drawn<print::ImageItem>();
    ASSERT_EQ(images.size(), 3u);
    // S12 applies to the first barcode; the equal widths of the other two show that it doesn't
    // linger.
    EXPECT_NE(images[0].target.width(), images[1].target.width());
    EXPECT_EQ(images[1].target.width(), images[2].target.width());
}

TEST_F(Barcodes, AnUnknownOptionStopsTheRun) {
    expectStop(QStringLiteral("Unbekannter Parameter für Barcode"));
    runLines({QStringLiteral("{g123;Q}")});
    EXPECT_TRUE(drawn<print::ImageItem>().empty());
    EXPECT_FALSE(engine.Running);
}

TEST_F(Barcodes, ARefusedTextStopsTheRun) {
    expectStop(QStringLiteral("Fehler im Barcode"));
    runLines({QStringLiteral("{g12X;C25}")});
    EXPECT_TRUE(drawn<print::ImageItem>().empty());
    EXPECT_FALSE(engine.Running);
}

TEST_F(Barcodes, AFaultyTextAsksWhetherToStop) {
    // The message spans several lines, so the dot has to match line breaks too. Answering No keeps
    // the run going, and the text after the barcode is still printed.
    dialogs.expectMatch(
        ui::MessageKind::Error,
        QRegularExpression(
            QStringLiteral(
                "^Inhalt des Barcode im Format 14 nicht druckbar!\n\"ä\".*Abbrechen \\?$"),
            QRegularExpression::DotMatchesEverythingOption),
        ui::DialogResult::No);
    runLines({QStringLiteral("{gä;C14}danach")});
    EXPECT_TRUE(drawn<print::ImageItem>().empty());
    EXPECT_TRUE(engine.Running);
    EXPECT_EQ(texts(), QStringList{QStringLiteral("danach")});
}

}  // namespace
}  // namespace vx::test
