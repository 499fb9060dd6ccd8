/*
 * Draws bitmaps with the G command and checks the rectangle each one lands in. SetUp stores a 40
 * by 20 picture, so a target that keeps the proportions is twice as wide as it is high. Other
 * tests cover names that point out of the data folder and pictures tied to an output channel.
 */
#include "printforms/graphics/tests/GraphicsFixture.h"

#include <QImage>

namespace vx::test {
namespace {

class Pictures : public GraphicsFixture {
protected:
    void SetUp() override {
        QImage logo(40, 20, QImage::Format_RGB32);
        logo.fill(Qt::blue);
        ASSERT_TRUE(logo.save(QDir(dataFolder()).filePath(QStringLiteral("logo.bmp")), "BMP"));
        // Beside the data folder, where no form may reach.
        ASSERT_TRUE(logo.save(folder.filePath(QStringLiteral("geheim.bmp")), "BMP"));
    }
};

TEST_F(Pictures, WithoutOptionsFillThePrintableWidthFromTheCorner) {
    runLines({QStringLiteral("{Glogo}")});
    const auto images = drawn<print::ImageItem>();
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].target, QRect(0, 0, 2000, 1000));
    EXPECT_EQ(images[0].image.width(), 40);
    EXPECT_TRUE(engine.PageDirty);
}

TEST_F(Pictures, AtTheCursorInNaturalSizeOrAWidth) {
    runLines({QStringLiteral("{X10}{Glogo;}{Glogo;W10;Y20}")});
    const auto images = drawn<print::ImageItem>();
    ASSERT_EQ(images.size(), 2u);
    // Without a width, one pixel becomes one dot. In the second picture W10 gives 100 dots, and
    // the height follows as 100 * 20 / 40 = 50.
    EXPECT_EQ(images[0].target.size(), QSize(40, 20));
    EXPECT_EQ(images[0].target.left(), engine.LeftMargin + 100);
    EXPECT_EQ(images[1].target, QRect(engine.LeftMargin + 100, engine.TopMargin + 200, 100, 50));
}

TEST_F(Pictures, AFullSheetReachesOverTheStrips) {
    engine.PageDirty = false;
    runLines({QStringLiteral("{Glogo;F;L2;U-1}")});
    const auto images = drawn<print::ImageItem>();
    ASSERT_EQ(images.size(), 1u);
    // The sheet is 50 dots larger than the printable area on each side. L2 moves the left edge in
    // by 20 with the right edge fixed, and U-1 raises the bottom edge by 10.
    EXPECT_EQ(images[0].target, QRect(20 - 50, -50, 2000 + 100 - 20, 2870 + 100 - 10));
}

TEST_F(Pictures, ANameLeavingTheDataFolderStaysInIt) {
    // The name keeps just its last part, so the file beside the data folder is not found although
    // it exists.
    const QString inside = QDir(dataFolder()).filePath(QStringLiteral("geheim.bmp"));
    expectStop(QStringLiteral("Grafikdatei nicht gefunden!\n\"") + inside + u'"');
    runLines({QStringLiteral("{G../geheim}")});
    EXPECT_TRUE(drawn<print::ImageItem>().empty());
    EXPECT_FALSE(engine.Running);
}

TEST_F(Pictures, TheChannelLetterLimitsTheOutput) {
    runLines({QStringLiteral("{GPlogo}{GB;logo;}")});
    EXPECT_TRUE(drawn<print::ImageItem>().empty());
    engine.Ausgabe = AusgabeModus::Pdf;
    runLines({QStringLiteral("{GPlogo}{GB;logo;}")});
    EXPECT_EQ(drawn<print::ImageItem>().size(), 2u);
}

}  // namespace
}  // namespace vx::test
