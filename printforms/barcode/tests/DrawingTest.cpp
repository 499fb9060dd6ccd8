/*
 * Paints barcodes into an in-memory image and reads the pixels back. Most requests come from
 * request(), which fixes the module at 2 dots, so expected positions can be worked out by hand
 * from the element string. The tests go either through DrawBarcode in one call or through
 * prepareBarcode, barcodeBounds and paintBarcode, where the same request has to accompany the
 * prepared barcode. Besides the ink they check the reported advance, the painter's state and what
 * is left after a refused text.
 */
#include "printforms/barcode/BarcodeDrawing.h"
#include "printforms/barcode/BarcodeError.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace vx::printforms::barcode {
namespace {

// Widths of the runs of equal colour along row `y` from x = `from`.
std::vector<int> runs(const QImage& image, int y, int from, int to) {
    std::vector<int> out;
    QRgb last = image.pixel(from, y);
    int length = 0;
    // The column at `to` is not read. Neighbouring elements of one colour would merge into a
    // single run, so the comparison relies on bars and spaces alternating.
    for (int x = from; x < to; ++x) {
        const QRgb p = image.pixel(x, y);
        if (p != last) {
            out.push_back(length);
            length = 0;
            last = p;
        }
        ++length;
    }
    out.push_back(length);
    return out;
}

// The widths the element string asks for at N = 2, ratio 2.
std::vector<int> elementWidths(const QString& elements) {
    std::vector<int> out;
    for (const QChar c : elements) {
        // The letters lie above the digits in character order, so the highest range has to be
        // tested first.
        const int widthClass = c.unicode() >= 'A'   ? c.unicode() - 'A'
                               : c.unicode() >= '5' ? c.unicode() - '5'
                                                    : c.unicode() - '0';
        // Classes 0 to 3 become 2, 4, 6 and 8 dots, the same as classWidths(2, 2.0), but worked
        // out independently of it.
        out.push_back(2 * (widthClass + 1));
    }
    return out;
}

// At N = 2 from (x, top).
BarcodeRequest request(const QString& text, int type, int height, int x = 0, int top = 0) {
    BarcodeRequest r;
    r.text = text;
    r.type = type;
    r.x = x;
    r.top = top;
    r.height = height;
    r.module = 2;
    return r;
}

QImage blank() {
    // The format has no transparency, so a pixel compares directly with qRgb(). A new QImage holds
    // undefined pixels until it is filled.
    QImage image(1200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

struct RunCase {
    int type;
    const char* text;
};

class RunLengths : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunLengths, MatchTheElements) {
    const RunCase& c = GetParam();
    QImage image = blank();
    BarcodeRequest r = request(QString::fromUtf8(c.text), c.type, 100, 20, 10);
    int advance = 0;
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        painter.setBrush(Qt::white);
        ASSERT_TRUE(DrawBarcode(painter, r, advance));
    }
    const QString elements = encodeBarcode(r.text, r.type, false)->elements;
    // The check argument is false here as well, so texts with an optional check digit must already
    // carry it, such as 4006381333931.
    std::vector<int> expected = elementWidths(elements);
    // The scan line ends in the white after the last element, which belongs to the last run
    // when that is a space.
    std::vector<int> found = runs(image, 60, 20, 20 + advance);
    EXPECT_EQ(found, expected) << elements.toStdString();
    EXPECT_EQ(image.pixel(20, 60), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(20, 9), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(20, 10), qRgb(0, 0, 0));
    // With top 10 and height 100 the bars cover rows 10 to 109; rows 9 and 110 are the first ones
    // outside.
    EXPECT_EQ(image.pixel(20, 110), qRgb(255, 255, 255));
}

INSTANTIATE_TEST_SUITE_P(Symbologies, RunLengths,
                         ::testing::Values(RunCase{2, "4006381333931"}, RunCase{1, "96385074"},
                                           RunCase{17, "036000291452"}, RunCase{4, "Velmarix"},
                                           RunCase{11, "CODE39"}, RunCase{14, "CODE 93"},
                                           RunCase{22, "123456"}, RunCase{27, "1234567"},
                                           RunCase{25, "12-34"}));

TEST(Drawing, SpacesTakeTheBrushOrStayUnpainted) {
    for (const bool brush : {true, false}) {
        QImage image = blank();
        // Grey differs from the white the other tests start with, so a space painted white by
        // mistake shows up when there is no brush.
        image.fill(Qt::gray);
        BarcodeRequest r = request(QStringLiteral("12"), 22, 50);
        int advance = 0;
        QPainter painter(&image);
        painter.setBrush(brush ? QBrush(Qt::red) : QBrush(Qt::NoBrush));
        ASSERT_TRUE(DrawBarcode(painter, r, advance));
        painter.end();
        // Start: bar, space, bar, space of one module each.
        EXPECT_EQ(image.pixel(3, 20), brush ? qRgb(255, 0, 0) : QColor(Qt::gray).rgb());
        // Columns 0 and 1 are the first bar, columns 2 and 3 the first space.
        EXPECT_EQ(image.pixel(1, 20), qRgb(0, 0, 0));
    }
}

TEST(Drawing, ShortBarsStandOnTheBottom) {
    QImage image = blank();
    BarcodeRequest r = request(QStringLiteral("1"), 26, 50);
    int advance = 0;
    QPainter painter(&image);
    ASSERT_TRUE(DrawBarcode(painter, r, advance));
    painter.end();
    // Frame bar, then the first short bar of "1" after a two-module space.
    const int shortBar = 2 + 4;
    // The bars end at row 49. The short one is 20 dots high and covers rows 30 to 49, so row 29
    // above it is still white, while the frame bar at column 0 starts at row 0.
    EXPECT_EQ(image.pixel(shortBar, 49), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(shortBar, 50 - 20), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(shortBar, 50 - 21), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
}

TEST(Drawing, APainterKeepsItsStateAfterABarcode) {
    QImage image = blank();
    QPainter painter(&image);
    const QPen pen(Qt::blue, 3);
    const QBrush brush(Qt::green);
    QFont font(QStringLiteral("DejaVu Sans"), 7);
    painter.setPen(pen);
    painter.setBrush(brush);
    painter.setFont(font);
    BarcodeRequest r = request(QStringLiteral("123"), 0, 80);
    r.check = true;
    // The angle makes the transform check below meaningful: a call that left its turn in the
    // painter would fail it.
    r.angle = 30;
    int advance = 0;
    ASSERT_TRUE(DrawBarcode(painter, r, advance));
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), brush);
    EXPECT_EQ(painter.font(), font);
    EXPECT_TRUE(painter.transform().isIdentity());
    // The text is filled up to 13 digits. An EAN-13 is 95 modules wide, 190 dots at 2 dots each,
    // and the angle does not change the advance.
    EXPECT_EQ(advance, 190);
}

TEST(Drawing, ARefusedTextDrawsNothingAndKeepsThePainter) {
    QImage image = blank();
    // QImage shares its pixels until one copy is written to, so this copy keeps the blank state
    // whatever the painter does.
    const QImage before = image;
    QPainter painter(&image);
    const QPen pen(Qt::blue, 3);
    painter.setPen(pen);
    painter.setBrush(Qt::red);
    BarcodeRequest r = request(QStringLiteral("ä"), 14, 80);
    int advance = 0;
    try {
        DrawBarcode(painter, r, advance);
        // ADD_FAILURE does not leave the test, so the painter and the image are still checked when
        // no error is raised.
        ADD_FAILURE() << "no error";
    } catch (const BarcodeError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Barcode: Code93 bad Data <ä>"));
    }
    EXPECT_EQ(painter.pen(), pen);
    EXPECT_EQ(painter.brush(), QBrush(Qt::red));
    painter.end();
    EXPECT_EQ(image, before);
}

TEST(Drawing, Ean13DigitsAndGuardsReachBelowTheBars) {
    QImage image = blank();
    // A font's point size turns into dots by the resolution of the device, so this is set before
    // the image goes to prepareBarcode.
    image.setDotsPerMeterX(23622);  // 600 dpi
    image.setDotsPerMeterY(23622);
    BarcodeRequest r = request(QStringLiteral("400638133393"), 0, 100, 100, 10);
    r.check = true;
    const std::optional<PreparedBarcode> b =
        prepareBarcode(r, QFont(QStringLiteral("DejaVu Sans")), &image);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->code.data, QStringLiteral("4006381333931"));
    // The bars end at row 109. An extension of at least one dot is what makes row 110 black under
    // a guard bar further down.
    ASSERT_GT(b->guardExtension, 0);
    // The first digit stands left of the bars and the digits below them.
    const QRect bounds = barcodeBounds(*b, r);
    EXPECT_LT(bounds.left(), 100);
    EXPECT_GT(bounds.bottom(), 110 + b->guardExtension);
    QPainter painter(&image);
    paintBarcode(painter, *b, r);
    painter.end();
    // Guard bars run on below the bars, the digit bars stop.
    EXPECT_EQ(image.pixel(100, 110), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(100 + 3 * 2, 110), qRgb(255, 255, 255));
    bool digitInk = false;
    // Only columns left of x = 100 are searched. The bars start at 100, so ink found here can only
    // belong to the first digit.
    for (int x = bounds.left(); x < 100; ++x)
        for (int y = 110; y <= bounds.bottom(); ++y)
            digitInk = digitInk || image.pixel(x, y) != qRgb(255, 255, 255);
    EXPECT_TRUE(digitInk);
}

TEST(Drawing, ATurnedBarcodeCoversItsTurnedBounds) {
    BarcodeRequest r = request(QStringLiteral("12"), 22, 50, 300, 400);
    r.angle = 90;
    QImage image = blank();
    const std::optional<PreparedBarcode> b = prepareBarcode(r, QFont(), &image);
    ASSERT_TRUE(b);
    // The turn is about (x, top) and counter-clockwise: the code runs upwards from y = 400 and its
    // height of 50 becomes the width of the rectangle. Nothing is painted, so it may lie outside
    // the image.
    EXPECT_EQ(barcodeBounds(*b, r), QRect(300, 400 - b->geometry.width, 50, b->geometry.width));
}

}  // namespace
}  // namespace vx::printforms::barcode
