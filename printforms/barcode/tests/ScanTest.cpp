#include "printforms/barcode/BarcodeDrawing.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

namespace vx::printforms::barcode {
namespace {

struct ScanCase {
    int type;
    const char* text;
    bool check;
    const char* symbology;  // as the reader names it
    const char* read;
};

class Scanned : public ::testing::TestWithParam<ScanCase> {};

// Drawn at 600 dpi with 0.25 mm modules, the reader finds the data again: a wrong pattern in
// a table shows here.
TEST_P(Scanned, ReadsBackTheData) {
#ifndef VX_ZBARIMG
    GTEST_SKIP() << "zbarimg is not installed";
#else
    const ScanCase& c = GetParam();
    QImage image(1400, 500, QImage::Format_RGB32);
    image.setDotsPerMeterX(23622);
    image.setDotsPerMeterY(23622);
    image.fill(Qt::white);
    BarcodeRequest r;
    r.text = QString::fromUtf8(c.text);
    r.type = c.type;
    r.check = c.check;
    r.x = 150;
    r.top = 100;
    r.height = 250;
    r.module = 6;
    int advance = 0;
    {
        QPainter painter(&image);
        painter.setBrush(Qt::white);
        ASSERT_TRUE(DrawBarcode(painter, r, advance));
    }
    ASSERT_LT(150 + advance, image.width() - 60);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("code.png"));
    ASSERT_TRUE(image.save(file));
    QProcess zbar;
    zbar.start(QStringLiteral(VX_ZBARIMG), {QStringLiteral("-q"), QStringLiteral("-Supca.enable=1"),
                                            QStringLiteral("-Si25.min=2"), file});
    ASSERT_TRUE(zbar.waitForFinished(-1));
    EXPECT_EQ(QString::fromUtf8(zbar.readAllStandardOutput()).trimmed(),
              QString::fromUtf8(c.symbology) + u':' + QString::fromUtf8(c.read));
#endif
}

INSTANTIATE_TEST_SUITE_P(
    Symbologies, Scanned,
    ::testing::Values(
        ScanCase{2, "400638133393", true, "EAN-13", "4006381333931"},
        // A leading 0 makes it a UPC-A number for the reader.
        ScanCase{0, "123", true, "UPC-A", "000000001236"},
        ScanCase{1, "9638507", true, "EAN-8", "96385074"},
        ScanCase{17, "03600029145", true, "UPC-A", "036000291452"},
        // The reader expands UPC-E; it takes it only with the parity of that expansion.
        ScanCase{18, "425261", true, "UPC-A", "042100005264"},
        ScanCase{4, "Velmarix 7", false, "CODE-128", "Velmarix 7"},
        ScanCase{6, "12345", false, "CODE-128", "12345"},
        ScanCase{6, "123456", false, "CODE-128", "123456"},
        ScanCase{3, "ABC-12", false, "CODE-128", "ABC-12"},
        ScanCase{11, "CODE39", false, "CODE-39", "CODE39"},
        ScanCase{14, "CODE 93", false, "CODE-93", "CODE 93"},
        ScanCase{15, "Ab1", false, "CODE-93", "Ab1"},
        ScanCase{22, "1234567", false, "I2/5", "01234567"}));

}  // namespace
}  // namespace vx::printforms::barcode
