/*
 * Prints a small label through the form engine, writes the resulting pages to a PDF and reads the
 * bar code back out of it. SetUp gives the device the PDF resolution and stores the logo that the
 * second form line loads. The file header is always checked, while rendering and scanning are
 * compiled in when the paths of both external tools are defined.
 */
#include "platform/print/PdfDevice.h"
#include "printforms/graphics/tests/GraphicsFixture.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>

namespace vx::test {
namespace {

// A label with a framed logo and an EAN-13, through the PDF writer: the page renders and the
// code scans from the rendered page. VX_KEEP_LABEL_PDF names a file that keeps the PDF.
class LabelPdf : public GraphicsFixture {
protected:
    void SetUp() override {
        print::DeviceMetrics m;
        m.dpiX = m.dpiY = print::PdfDevice::Resolution;
        m.printable = QSize(4960, 7016);
        device.setMetrics(m);
        QImage logo(300, 120, QImage::Format_RGB32);
        logo.fill(QColor(0, 70, 140));
        QPainter p(&logo);
        p.setPen(Qt::white);
        p.setFont(QFont(QStringLiteral("DejaVu Sans"), 40, QFont::Bold));
        p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("Velmarix"));
        p.end();
        ASSERT_TRUE(logo.save(QDir(dataFolder()).filePath(QStringLiteral("logo.bmp")), "BMP"));
    }
};

TEST_F(LabelPdf, ScansFromTheRenderedPage) {
    state.form.randOben = state.form.randLinks = 5;
    runLines({QStringLiteral("{X10}{Y10}{lX10;Y10;34;16;-1;0;0,5}"),
              QStringLiteral("{X12}{Y12}{Glogo;W30}"),
              QStringLiteral("{X120}{Y100}{g400638133393;C0;P;W0,33;H20}")});
    ASSERT_TRUE(engine.Running);
    // The logo and the bar code are image items; the frame drawn by the l command is a rectangle
    // and does not count here.
    ASSERT_EQ(drawn<print::ImageItem>().size(), 2u);
    QString pdf = folder.filePath(QStringLiteral("Etikett.pdf"));
    if (qEnvironmentVariableIsSet("VX_KEEP_LABEL_PDF"))
        pdf = qEnvironmentVariable("VX_KEEP_LABEL_PDF");
    QString error;
    ASSERT_TRUE(print::PdfDevice::writePdf(pdf, QStringLiteral("Etikett"), device.pages(), &error))
        << error.toStdString();
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5).startsWith("%PDF-"));
#if defined(VX_PDFTOPPM) && defined(VX_ZBARIMG)
    const QString stem = folder.filePath(QStringLiteral("seite"));
    QProcess render;
    render.start(QStringLiteral(VX_PDFTOPPM),
                 {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-png"),
                  QStringLiteral("-singlefile"), pdf, stem});
    // The -1 waits without a time limit; a tool that cannot be started makes this false.
    ASSERT_TRUE(render.waitForFinished(-1));
    ASSERT_EQ(render.exitCode(), 0) << render.readAllStandardError().toStdString();
    QProcess scan;
    scan.start(QStringLiteral(VX_ZBARIMG), {QStringLiteral("-q"), stem + QStringLiteral(".png")});
    ASSERT_TRUE(scan.waitForFinished(-1));
    // The form gives 12 digits and the scan reads 13: weighted 1 and 3 in turn, the 12 sum to 89,
    // so the check digit is 1.
    EXPECT_EQ(QString::fromUtf8(scan.readAllStandardOutput()).trimmed(),
              QStringLiteral("EAN-13:4006381333931"));
#endif
}

}  // namespace
}  // namespace vx::test
