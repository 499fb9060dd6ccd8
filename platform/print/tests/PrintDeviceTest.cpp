/*
 * Checks the parts of printing that need no real printer: the recording device that other code can
 * be tested against, the replay of a recorded page through a QPainter, the search for a free file
 * name and the printer list. The device tests run start, draw and finish and then compare the
 * recorded items one by one. The replay tests paint onto a white image and measure where the dark
 * pixels lie, with limits wide enough for antialiasing.
 */
#include "platform/print/FreeFileName.h"
#include "platform/print/InstalledPrinters.h"
#include "platform/print/RecordingDevice.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

using namespace vx::print;

namespace {

QFont anyFont() {
    return QFont(QStringLiteral("DejaVu Sans"), 10);
}

}  // namespace

TEST(RecordingDevice, PrintsPagesAsDrawnAndDiscardsExactly) {
    RecordingDevice device;
    ASSERT_TRUE(device.start(QStringLiteral("Rechnung"), false));
    // A second start is refused while a job is open and leaves the first one alone: the title
    // checked below is still "Rechnung".
    EXPECT_FALSE(device.start(QStringLiteral("zweiter Job"), false));
    device.drawText(QPoint(10, 40), QStringLiteral("Kopf"), anyFont());
    device.drawLine(QLine(0, 50, 100, 50));
    device.newPage();
    device.drawRect(QRect(5, 5, 20, 10));
    device.drawImage(QRect(0, 0, 4, 4), QImage(4, 4, QImage::Format_RGB32));
    device.drawText(QPoint(10, 80), QStringLiteral("Fuß"), anyFont());
    ASSERT_TRUE(device.finish(FinishMode::Print));
    EXPECT_FALSE(device.isActive());

    // Stops the test before the first job is indexed; the page and item counts below guard their
    // indexes in the same way.
    ASSERT_EQ(device.printed().size(), 1u);
    const RecordingDevice::Job& job = device.printed()[0];
    EXPECT_EQ(job.title, "Rechnung");
    ASSERT_EQ(job.pages.size(), 2u);
    ASSERT_EQ(job.pages[0].items.size(), 2u);
    // std::get throws when the item is of another kind, so this also checks that items are kept in
    // drawing order.
    const auto& head = std::get<TextItem>(job.pages[0].items[0]);
    EXPECT_EQ(head.baseline, QPoint(10, 40));
    EXPECT_EQ(head.font, anyFont());
    EXPECT_EQ(std::get<LineItem>(job.pages[0].items[1]).line, QLine(0, 50, 100, 50));
    ASSERT_EQ(job.pages[1].items.size(), 3u);
    EXPECT_EQ(std::get<RectItem>(job.pages[1].items[0]).rect, QRect(5, 5, 20, 10));
    EXPECT_TRUE(std::holds_alternative<ImageItem>(job.pages[1].items[1]));
    // Job 0, page 1, both counted from zero. The rectangle and the image on that page do not show
    // up among its texts.
    EXPECT_EQ(device.texts(0, 1), QStringList{"Fuß"});

    ASSERT_TRUE(device.start(QStringLiteral("verworfen"), false));
    device.drawText(QPoint(0, 30), QStringLiteral("nie"), anyFont());
    // Discarding succeeds, yet the list of printed jobs stays at one.
    EXPECT_TRUE(device.finish(FinishMode::Discard));
    EXPECT_EQ(device.printed().size(), 1u);
    EXPECT_FALSE(device.finish(FinishMode::Print)) << "no job is open";
}

TEST(RecordingDevice, RollBackKeepsOnlyWhatCameBeforeTheMark) {
    RecordingDevice device;
    // Raw output is refused unless switched on, as the test of refusals below shows, and writeRaw
    // would fail without this.
    device.setSupportsRaw(true);
    ASSERT_TRUE(device.start(QStringLiteral("Etiketten"), false));
    device.drawText(QPoint(0, 30), QStringLiteral("erster Lauf"), anyFont());
    ASSERT_TRUE(device.writeRaw("A"));
    // The mark stands after one text and the raw byte "A", on the first page.
    const JobMark mark = device.mark();
    device.drawText(QPoint(0, 70), QStringLiteral("fehlgeschlagen"), anyFont());
    device.newPage();
    device.drawText(QPoint(0, 30), QStringLiteral("Folgeseite"), anyFont());
    ASSERT_TRUE(device.writeRaw("BC"));
    // Takes back the text, the page break, the text on the new page and the raw bytes "BC" in one
    // step. Drawing then goes on on the first page, as if the failed run had not happened.
    device.rollBack(mark);
    device.drawText(QPoint(0, 70), QStringLiteral("zweiter Lauf"), anyFont());
    ASSERT_TRUE(device.finish(FinishMode::Print));
    ASSERT_EQ(device.printed()[0].pages.size(), 1u);
    EXPECT_EQ(device.texts(0, 0), (QStringList{"erster Lauf", "zweiter Lauf"}));
    EXPECT_EQ(device.printed()[0].raw, QByteArray("A"));
}

TEST(RecordingDevice, MeasuresWithItsFakeFontAndMetrics) {
    RecordingDevice device;
    // The built-in fake font is 10 dots per character whatever the QFont: 5 characters give 50.
    // Its height of 40 is the ascent of 30 plus 10 below the baseline.
    EXPECT_EQ(device.textWidth(anyFont(), QStringLiteral("Hallo")), 50);
    EXPECT_EQ(device.ascent(anyFont()), 30);
    EXPECT_EQ(device.fontHeight(anyFont()), 40);
    // Character width, ascent and descent: 3 characters * 7 = 21, and 20 + 6 = 26. Counted in
    // UTF-8 bytes the three umlauts would give 42.
    device.setFakeFont({7, 20, 6});
    EXPECT_EQ(device.textWidth(QFont(), QStringLiteral("äöü")), 21) << "characters, not bytes";
    EXPECT_EQ(device.fontHeight(QFont()), 26);

    DeviceMetrics inkjet;
    // The two resolutions and all four margins differ, so that a swapped or forgotten value shows
    // in the landscape checks.
    inkjet.dpiX = 600;
    inkjet.dpiY = 300;
    inkjet.printable = QSize(4800, 3300);
    inkjet.unprintable = QMargins(10, 20, 30, 40);
    device.setMetrics(inkjet);
    ASSERT_TRUE(device.start(QStringLiteral("hoch"), false));
    EXPECT_EQ(device.metrics().unprintable, QMargins(10, 20, 30, 40));
    EXPECT_EQ(device.metrics().dpiX, 600);
    // The portrait job has to be closed first, or the landscape start would be refused.
    ASSERT_TRUE(device.finish(FinishMode::Discard));
    ASSERT_TRUE(device.start(QStringLiteral("quer"), true));
    const DeviceMetrics turned = device.metrics();
    // Landscape turns the whole sheet: 4800 x 3300 becomes 3300 x 4800, and dpiX takes over the
    // former dpiY of 300.
    EXPECT_EQ(turned.printable, QSize(3300, 4800));
    EXPECT_EQ(turned.dpiX, 300);
    // QMargins lists left, top, right, bottom. Each edge moves on by a quarter turn: the old top
    // (20) is now left, right (30) is top, bottom (40) is right and left (10) is bottom.
    EXPECT_EQ(turned.unprintable, QMargins(20, 30, 40, 10));
    EXPECT_TRUE(device.pages().front().landscape);
}

TEST(RecordingDevice, RefusalsAndFailuresNameTheirReason) {
    RecordingDevice device;
    ASSERT_TRUE(device.start(QStringLiteral("Job"), false));
    EXPECT_FALSE(device.writeRaw("\x1b@"));
    EXPECT_EQ(device.errorText(), "Der gewählte Druckertreiber unterstützt kein DirectPrint!");
    device.failNextPrint(QStringLiteral("Papierstau"));
    // A failed print leaves nothing in the printed list and closes the job, so the next start gets
    // as far as its own scripted failure.
    EXPECT_FALSE(device.finish(FinishMode::Print));
    EXPECT_EQ(device.errorText(), "Papierstau");
    EXPECT_TRUE(device.printed().empty());

    device.failNextStart(QStringLiteral("offline"));
    EXPECT_FALSE(device.start(QStringLiteral("Job"), false));
    EXPECT_FALSE(device.isActive());
    EXPECT_EQ(device.errorText(), "offline");
    EXPECT_TRUE(device.start(QStringLiteral("Job"), false)) << "the failure is for one start only";
}

// Text is placed by its baseline and drawn without a background.
TEST(PageModel, ReplayDrawsTextAboveItsBaselineOnTransparentGround) {
    QImage image(200, 120, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    // A size in pixels keeps the expected rows independent of the image's resolution.
    font.setPixelSize(40);
    Page page;
    page.items.emplace_back(TextItem{QPoint(10, 100), QStringLiteral("HHH"), font, Qt::black});
    page.items.emplace_back(RectItem{QRect(150, 10, 20, 20), QPen(Qt::black), QBrush(Qt::black)});
    {
        // The block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        replayPage(painter, page);
    }
    // Both start beyond the opposite edge, so the first dark pixel sets them; without any, bottom
    // stays -1 and the assertion below stops the test.
    int top = image.height(), bottom = -1;
    // Columns from 140 on are left out, because the black square begins at 150 and would spoil the
    // measured rows.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < 140; ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(bottom, 0) << "no text drawn";
    EXPECT_LE(bottom, 100);
    // H has no part below the baseline at 100, so its lowest dark row lies just above it.
    EXPECT_GE(bottom, 97);
    EXPECT_GT(top, 60) << "capitals of 40 px rise about 29 px above the baseline";
    EXPECT_EQ(qGray(image.pixel(10, 62)), 255) << "no background box around the text";
    EXPECT_EQ(qGray(image.pixel(160, 20)), 0);
}

// A turned text runs up from its baseline's start: a quarter turn puts the ink above the
// start point and to its left, taller than wide.
TEST(PageModel, ReplayTurnsTextCounterClockwiseByItsAngle) {
    QImage image(200, 240, QImage::Format_RGB32);
    image.fill(Qt::white);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(40);
    Page page;
    // The last value is the angle in tenths of a degree: 900 is a quarter turn.
    page.items.emplace_back(
        TextItem{QPoint(100, 200), QStringLiteral("HHH"), font, Qt::black, 900});
    {
        QPainter painter(&image);
        replayPage(painter, page);
    }
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    ASSERT_GE(bottom, 0) << "no text drawn";
    // After the turn the baseline is the column x = 100 and the letters stand to its left. Their
    // height of about 29 px puts the left edge near 71.
    EXPECT_LE(right, 100);
    EXPECT_GE(right, 97);
    EXPECT_LE(bottom, 200);
    EXPECT_GT(left, 60);
    EXPECT_LT(top, 140) << "three capitals of 40 px run up well beyond their height";
    EXPECT_GT(bottom - top, 2 * (right - left));
}

TEST(FreeFileName, NeverNamesAnExistingFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A failed assertion in here leaves only the lambda, not the test around it.
    auto touch = [&](const QString& name) {
        QFile f(dir.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    EXPECT_EQ(freeFileName(dir.filePath("Brief.pdf")), dir.filePath("Brief.pdf"));
    touch("Brief.pdf");
    EXPECT_EQ(freeFileName(dir.filePath("Brief.pdf")), dir.filePath("Brief (1).pdf"));
    touch("Brief (1).pdf");
    // The number is counted up from the name asked for: with "Brief.pdf" and "Brief (1).pdf"
    // taken, the answer is 2.
    EXPECT_EQ(freeFileName(dir.filePath("Brief.pdf")), dir.filePath("Brief (2).pdf"));
    touch("Spool");
    // Without an extension the number goes to the very end.
    EXPECT_EQ(freeFileName(dir.filePath("Spool")), dir.filePath("Spool (1)"));
    // The link's target is never created. QFile::exists follows links and would call this name
    // free.
    ASSERT_TRUE(QFile::link(dir.filePath("fehlt"), dir.filePath("Link.pdf")));
    EXPECT_EQ(freeFileName(dir.filePath("Link.pdf")), dir.filePath("Link (1).pdf"))
        << "a dangling link is a name in use too";
}

TEST(InstalledPrinters, QueuesThenTheInternalDevicesOnce) {
    struct Case {
        QStringList queues;
        QStringList expected;
    };
    // In the last case a queue bears the name of an internal device: it is listed once, in the
    // internal devices' place at the end, not where the queue stood.
    const Case cases[] = {
        {{}, {"Velmarix PDF", "Velmarix Fax-Spool"}},
        {{"Laser", "Etiketten"}, {"Laser", "Etiketten", "Velmarix PDF", "Velmarix Fax-Spool"}},
        {{"Velmarix PDF", "Laser", "Velmarix Fax-Spool"},
         {"Laser", "Velmarix PDF", "Velmarix Fax-Spool"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ListInstalledPrinters(c.queues), c.expected) << c.queues.join(',').toStdString();
}
