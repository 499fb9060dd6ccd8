// A report printed with its own page layout and exported as a semicolon-separated file.
#include "batch/reports/ReportCsv.h"
#include "batch/reports/ReportPrint.h"
#include "batch/reports/ReportTable.h"
#include "platform/print/RecordingDevice.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

using vx::batch::reports::ReportAlign;
using vx::batch::reports::ReportCell;
using vx::batch::reports::ReportTable;
using vx::print::RecordingDevice;
using vx::ui::MessageKind;

// `rows` rows under two columns whose captions are `captionWidth` characters wide.
ReportTable table(int rows, int captionWidth = 6) {
    ReportTable r;
    r.caption = QStringLiteral(" Liste");
    r.addColumn(QString(captionWidth, u'N'), ReportAlign::Left, 65);
    r.addColumn(QString(captionWidth, u'B'), ReportAlign::Right, 65);
    for (int i = 0; i < rows; ++i)
        r.addRow(QStringLiteral("Z%1").arg(i)).cells[0] = ReportCell::amount(100 * i);
    return r;
}

int pageCount(const RecordingDevice& d) {
    return d.printed().empty() ? 0 : int(d.printed().back().pages.size());
}

// Upright while the columns fit, in landscape when they do not; each page repeats the header,
// the second one on numbers itself.
TEST(ReportPrint, PagesOrientationAndHeader) {
    vx::test::ScriptedDialogs dialogs;
    RecordingDevice upright;
    ASSERT_TRUE(vx::batch::reports::PrintReport(table(3), upright));
    ASSERT_EQ(upright.printed().size(), 1u);
    EXPECT_EQ(upright.printed()[0].title, u"Velmarix Liste");
    EXPECT_FALSE(upright.printed()[0].landscape);
    EXPECT_EQ(upright.texts(0, 0), (QStringList{" Liste", "NNNNNN", "BBBBBB", "Z0", "0,00 ", "Z1",
                                                "1,00 ", "Z2", "2,00 "}));

    // 2 × (96 + 5) characters of 10 dots do not fit the 1,900 dots between the margins.
    RecordingDevice wide;
    ASSERT_TRUE(vx::batch::reports::PrintReport(table(1, 96), wide));
    ASSERT_EQ(wide.printed().size(), 1u);
    EXPECT_TRUE(wide.printed()[0].landscape);

    RecordingDevice lang;
    vx::batch::reports::ReportPrintOptions o;
    o.druckdatum = true;
    o.jetzt = QDateTime(QDate(2025, 3, 4), QTime(9, 5, 7));
    ASSERT_TRUE(vx::batch::reports::PrintReport(table(100), lang, o));
    ASSERT_EQ(pageCount(lang), 2);
    const QStringList first = lang.texts(0, 0);
    const QStringList second = lang.texts(0, 1);
    EXPECT_EQ(first.mid(0, 4),
              (QStringList{" Liste", "Druckdatum 04.03.2025  09:05:07", "NNNNNN", "BBBBBB"}));
    EXPECT_FALSE(first.contains(QStringLiteral("Seite 1")));
    EXPECT_EQ(second.mid(0, 5), (QStringList{" Liste", "Druckdatum 04.03.2025  09:05:07", "Seite 2",
                                             "NNNNNN", "BBBBBB"}));
    EXPECT_TRUE(second.contains(QStringLiteral("Z99")));
    EXPECT_FALSE(second.contains(QStringLiteral("Z0")));
    EXPECT_EQ(dialogs.transcript().size(), 0u);
}

// A device that refuses the job: the box, and no success.
TEST(ReportPrint, RefusedStartIsAPrinterError) {
    vx::test::ScriptedDialogs dialogs;
    dialogs.expect(MessageKind::Error, QStringLiteral("Printer-Error!"));
    RecordingDevice d;
    d.failNextStart(QStringLiteral("kein Papier"));
    EXPECT_FALSE(vx::batch::reports::PrintReport(table(2), d));
    EXPECT_TRUE(d.printed().empty());
}

// Captions, then caption and cells of each row; quotes doubled, markers and line breaks gone.
TEST(ReportCsv, WritesQuotedFields) {
    vx::test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    ReportTable r = table(1);
    r.addRow(QStringLiteral("Bau \"Nord\"")).cells[0].text =
        vx::batch::reports::kUnclipped + QStringLiteral("zwei\nZeilen");
    const QString path = dir.filePath(QStringLiteral("bericht.csv"));
    ASSERT_TRUE(vx::batch::reports::WriteCsv(r, path));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("\"NNNNNN\";\"BBBBBB\"\r\n"
                                      "\"Z0\";\"0,00 \"\r\n"
                                      "\"Bau \"\"Nord\"\"\";\"zwei Zeilen\"\r\n"));
}

// A file that cannot be created: the system's text in a box, and no file.
TEST(ReportCsv, UnwritableFolderShowsTheErrorAndWritesNothing) {
    vx::test::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fehlt/bericht.csv"));
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral(".+")));
    EXPECT_FALSE(vx::batch::reports::WriteCsv(table(1), path));
    EXPECT_FALSE(QFile::exists(path));
}

}  // namespace
