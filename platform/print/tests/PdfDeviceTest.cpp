/*
 * Runs print jobs through PdfDevice and FaxSpoolDevice and checks sheet size, font measures, the
 * text in the written file, the choice of file name and the failure paths. The PDF tests that
 * print share one helper job, which starts the device, draws two pages and finishes it, so its
 * result covers that whole sequence. The target is settled before the job runs: a preset file, or
 * else the scripted answer of the save dialog. Tests that need a converter tool skip themselves
 * when it is not installed.
 */
#include "platform/print/FaxSpoolDevice.h"
#include "platform/print/PdfDevice.h"
#include "testsupport/PdfText.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace vx::print;
using vx::test::ScriptedDialogs;

namespace {

QFont bodyFont() {
    return QFont(QStringLiteral("DejaVu Sans"), 12);
}

// A two-page job: the display lists the engine records, written out as a PDF.
bool printTwoPages(PdfDevice& device) {
    // False means either a refused start, with nothing drawn, or a failed finish below; callers
    // look at errorText to tell a failure from a cancel.
    if (!device.start(QStringLiteral("Rechnung 4711"), false))
        return false;
    // Measured in device dots. With the 101 to 139 dots the first test allows, the baselines lie
    // at 701 to 739 and 802 to 878, and the rule 100 dots below the second.
    const int line = device.fontHeight(bodyFont());
    device.drawText(QPoint(600, 600 + line), QStringLiteral("Rechnung Nr. 4711"), bodyFont());
    device.drawText(QPoint(600, 600 + 2 * line), QStringLiteral("Summe 1.234,56 €"), bodyFont());
    device.drawLine(QLine(600, 700 + 2 * line, 4000, 700 + 2 * line));
    device.newPage();
    device.drawText(QPoint(600, 1000), QStringLiteral("Übertrag Seite 2"), bodyFont());
    return device.finish(FinishMode::Print);
}

// A file that cannot be opened reads as empty, so a startsWith check on the result simply fails.
QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(PdfDevice, IsAnA4SheetAt600DpiWithoutStrips) {
    PdfDevice device;
    EXPECT_EQ(device.name(), "Velmarix PDF");
    const DeviceMetrics m = device.metrics();
    EXPECT_EQ(m.dpiX, 600);
    EXPECT_EQ(m.dpiY, 600);
    // 210 mm / 25.4 * 600 gives 4960.6 dots and 297 mm gives 7015.7; the tolerance leaves room for
    // rounding.
    EXPECT_NEAR(m.printable.width(), 4961, 5) << "210 mm";
    EXPECT_NEAR(m.printable.height(), 7016, 5) << "297 mm";
    EXPECT_EQ(m.unprintable, QMargins());
    ASSERT_TRUE(device.start(QStringLiteral("quer"), true));
    // A landscape job swaps width and height while it is open.
    EXPECT_EQ(device.metrics().printable, m.printable.transposed());
    device.finish(FinishMode::Discard);
    // 12 pt at 600 dpi is 100 dots of em: the cell is somewhat higher.
    EXPECT_GT(device.fontHeight(bodyFont()), 100);
    EXPECT_LT(device.fontHeight(bodyFont()), 140);
    // Four letters on each side: a width that merely counted characters would come out equal and
    // fail here.
    EXPECT_GT(device.textWidth(bodyFont(), QStringLiteral("WWWW")),
              device.textWidth(bodyFont(), QStringLiteral("iiii")));
}

TEST(PdfDevice, WrittenFileHoldsTheRecordedTexts) {
#ifndef VX_PDFTOTEXT
    GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
#else
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PdfDevice device;
    device.setTargetFile(dir.filePath("Rechnung.pdf"));
    ASSERT_TRUE(printTwoPages(device)) << device.errorText().toStdString();
    EXPECT_EQ(device.writtenFile(), dir.filePath("Rechnung.pdf"));

    const QString text = vx::test::pdfPageText(QStringLiteral(VX_PDFTOTEXT), device.writtenFile());
    // pdftotext ends each page with a form feed, so the pieces are the pages; the empty piece
    // after the last one is dropped.
    const QStringList pages = text.split(u'\f', Qt::SkipEmptyParts);
    // Must stop the test here, since pages[1] is read below.
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(u"Rechnung Nr. 4711")) << pages[0].toStdString();
    EXPECT_TRUE(pages[0].contains(u"Summe 1.234,56 €")) << pages[0].toStdString();
    EXPECT_FALSE(pages[0].contains(u"Übertrag"));
    EXPECT_TRUE(pages[1].contains(u"Übertrag Seite 2")) << pages[1].toStdString();
#endif
}

TEST(PdfDevice, APresetFileNeverReplacesAnExistingOne) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    {
        // The block closes the file, so its content is on disk before the device looks for a free
        // name.
        QFile old(dir.filePath("Rechnung.pdf"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    PdfDevice device;
    device.setTargetFile(dir.filePath("Rechnung.pdf"));
    ASSERT_TRUE(printTwoPages(device));
    EXPECT_EQ(device.writtenFile(), dir.filePath("Rechnung (1).pdf"));
    EXPECT_EQ(readAll(dir.filePath("Rechnung.pdf")), QByteArray("alt"));
    EXPECT_TRUE(readAll(device.writtenFile()).startsWith("%PDF"));
}

TEST(PdfDevice, WithoutPresetTheSaveDialogChoosesAndMayCancel) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PdfDevice device;
    device.setSuggestedFileName(QStringLiteral("Rechnung 4711.pdf"));
    {
        // Scoped so that this script is gone before the second one is created below.
        ScriptedDialogs dialogs;
        dialogs.expectFiles({dir.filePath("gewählt.pdf")});
        ASSERT_TRUE(printTwoPages(device));
    }
    EXPECT_EQ(device.writtenFile(), dir.filePath("gewählt.pdf"));
    EXPECT_TRUE(readAll(device.writtenFile()).startsWith("%PDF"));

    ScriptedDialogs dialogs;
    // An empty list plays the user cancelling the dialog.
    dialogs.expectFiles({});
    EXPECT_FALSE(printTwoPages(device));
    EXPECT_TRUE(device.errorText().isEmpty()) << "a cancel is no error";
    // The same device wrote a file in the run before; a cancelled job must not go on naming it.
    EXPECT_TRUE(device.writtenFile().isEmpty());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"gewählt.pdf"});
}

TEST(PdfDevice, AnUnwritableTargetFailsWithAReasonAndLeavesNoFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    PdfDevice device;
    // The folder "fehlt" does not exist. The listing below includes folders, so creating it on the
    // way would fail the test too.
    device.setTargetFile(dir.filePath("fehlt/Rechnung.pdf"));
    EXPECT_FALSE(printTwoPages(device));
    EXPECT_FALSE(device.errorText().isEmpty());
    EXPECT_TRUE(
        QDir(dir.path()).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());
}

TEST(FaxSpoolDevice, TurnsTheJobIntoAPostScriptSpoolFile) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    FaxSpoolDevice device;
    EXPECT_EQ(device.name(), "Velmarix Fax-Spool");
    device.setSpoolFile(dir.filePath("fax.ps"));
    // Looked up at run time and only after the name check, which thus runs on every machine.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftops")).isEmpty())
        GTEST_SKIP() << "pdftops (poppler-utils) is not installed";
    ASSERT_TRUE(device.start(QStringLiteral("Fax"), false)) << device.errorText().toStdString();
    device.drawText(QPoint(600, 600), QStringLiteral("Telefax an 0711 123"), bodyFont());
    ASSERT_TRUE(device.finish(FinishMode::Print)) << device.errorText().toStdString();
    EXPECT_TRUE(readAll(dir.filePath("fax.ps")).startsWith("%!PS"));
}

TEST(FaxSpoolDevice, WithoutTheConverterTheJobDoesNotStart) {
    FaxSpoolDevice device;
    device.setSpoolFile(QStringLiteral("/tmp/nie.ps"));
    device.setConverter(QStringLiteral("/nonexistent/pdftops"));
    // The missing converter is reported by start, before anything is drawn, and no job stays open.
    EXPECT_FALSE(device.start(QStringLiteral("Fax"), false));
    EXPECT_EQ(device.errorText(),
              "Für den Fax-Spooler fehlt das Programm pdftops (Paket poppler-utils)!");
    EXPECT_FALSE(device.isActive());
}
