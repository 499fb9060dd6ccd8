/*
 * Tests three steps between a form and its printer: the margins checked against what the device
 * can print, the bytes made from a direct print line, and the choice of a device for a printer
 * slot. Each works from plain values in a table of cases, with no real printer. Where a step
 * reports to the user, the German text is part of the expectation, either as a returned error or
 * as a scripted dialog.
 */
#include "printforms/channel/DirectPrintLine.h"
#include "printforms/channel/PrintMargins.h"
#include "printforms/channel/PrinterLocate.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TempProgramFolder.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace vx::printforms;
using vx::print::DeviceMetrics;

namespace {

// 254 dpi: ten dots a millimetre.
DeviceMetrics device(QMargins strips) {
    DeviceMetrics m;
    m.dpiX = 254;
    m.dpiY = 254;
    m.printable = QSize(2000, 2800);
    m.unprintable = strips;
    return m;
}

QString inside(const char* side, const char* mm) {
    // The side comes without its ending: "Link" gives "Linker Rand", "Ober" gives "Oberer Rand".
    return QString::fromLatin1(side) + QStringLiteral("er Rand ") + QString::fromLatin1(mm) +
           QStringLiteral(
               " mm kleiner als der nicht druckbare Bereich des Druckers!\n"
               "Formular: Rechnung\nDrucker: Laser");
}

}  // namespace

TEST(PrintMargins, EachSideAgainstItsOwnStrip) {
    struct Case {
        const char* what;
        QMargins strips;  // left, top, right, bottom in dots
        // In millimetres and in the order top, bottom, left, right, unlike the strips above.
        FormMargins form;
        bool label;
        QString error;
        // Expected margin less the strip, in dots: 3.5 mm is 35 dots, minus 50 gives -15. Both are
        // filled in even when there is an error.
        int top, bottom;
    };
    const QMargins even(50, 50, 50, 50);
    const QMargins inkjet(40, 40, 40, 120);  // 4 mm above, 12 mm below
    // The error tells how far the margin falls short: 10 mm against a strip of 12 mm gives "2,00".
    // Labels skip that check at the bottom but still get the -20. With two sides too small, the
    // top is reported.
    const Case cases[] = {
        {"all fit", even, {10, 10, 10, 10}, false, {}, 50, 50},
        {"top inside the strip", even, {3.5, 10, 10, 10}, false, inside("Ober", "1,50"), -15, 50},
        {"bottom strip wider than the top",
         inkjet,
         {10, 10, 10, 10},
         false,
         inside("Unter", "2,00"),
         60,
         -20},
        {"labels skip the bottom", inkjet, {10, 10, 10, 10}, true, {}, 60, -20},
        {"left", even, {10, 10, 4, 10}, false, inside("Link", "1,00"), 50, 50},
        {"right", even, {10, 10, 10, 2}, false, inside("Recht", "3,00"), 50, 50},
        {"the first side found", even, {1, 1, 10, 10}, false, inside("Ober", "4,00"), -40, -40},
    };
    for (const Case& c : cases) {
        const PrintMargins m = computePrintMargins(
            device(c.strips), c.form, c.label, QStringLiteral("Rechnung"), QStringLiteral("Laser"));
        EXPECT_EQ(m.error, c.error) << c.what;
        EXPECT_EQ(m.top, c.top) << c.what;
        EXPECT_EQ(m.bottom, c.bottom) << c.what;
    }
}

TEST(DirectPrintLine, CodesBecomeBytesAndOnlyTextIsConverted) {
    struct Case {
        QString line;
        // nullopt when the line is refused.
        std::optional<QByteArray> bytes;
    };
    const QChar euro(0x20AC);
    // A number between backslashes is one byte as it stands; other text goes through the code
    // page. Two euro signs together make the byte 1b, a single one is ordinary text. A lone
    // backslash at the end stays, while a code that is not closed or is above 255 refuses the
    // line. Some literals are split because a hex escape would swallow a following E or e.
    const Case cases[] = {
        {QString(euro) + euro + u'E', QByteArray("\x1b"
                                                 "E")},
        {QStringLiteral("\\027\\"), QByteArray("\x1b")},
        {QStringLiteral("\\128\\"), QByteArray("\x80")},
        {QStringLiteral("ä"), QByteArray("\x84")},
        {QStringLiteral("Größe\\013\\"), QByteArray("Gr\x94\xe1"
                                                    "e\r")},
        {QStringLiteral("a\\"), QByteArray("a\\")},
        {QStringLiteral("\\12a"), std::nullopt},
        {QStringLiteral("\\999\\"), std::nullopt},
        {QString(euro) + u'x', QByteArray("\x80"
                                          "x")},
    };
    for (const Case& c : cases) {
        QString error;
        const std::optional<QByteArray> bytes = directPrintBytes(c.line, &error);
        EXPECT_EQ(bytes, c.bytes) << c.line.toStdString();
        // Bytes and an error exclude each other: one of the two is always there.
        EXPECT_EQ(error.isEmpty(), c.bytes.has_value()) << c.line.toStdString();
    }
    QString error;
    directPrintBytes(QStringLiteral("\\12a"), &error);
    EXPECT_EQ(error, "Fehler in DirectPrint-Zeile\n\"12a\" ist kein gültiger Zeichencode");
}

TEST(PrinterLocate, SlotToDeviceByExactName) {
    vx::test::TempProgramFolder program;
    SlotSettings s;
    s.employeeFound = true;
    s.employeeId = 4;
    s.employeeName = QStringLiteral("Meier");
    s.slotNames[3] = QStringLiteral("Etiketten");
    s.drucker[3] = QStringLiteral("Zebra");
    // Not an installed printer, and must not matter: slot 8 takes the PDF device whatever its
    // field says.
    s.drucker[8] = QStringLiteral("irgendwas");
    s.drucker[9] = QStringLiteral("Velmarix Fax-Spool");
    const QStringList installed{"Laser", "Zebra", "Velmarix PDF", "Velmarix Fax-Spool"};
    struct Case {
        const char* what;
        int slot;
        QString drucker3, altPrinter;
        std::optional<QString> device;
        QString message;
    };
    const Case cases[] = {
        {"own slot", 3, "Zebra", "", QStringLiteral("Zebra"), ""},
        {"empty field", 3, "", "", std::nullopt,
         "Beim Mitarbeiter \"Meier\" ist für den Drucker \"3 - Etiketten\" kein Treiber "
         "hinterlegt!"},
        {"other case", 3, "zebra", "", std::nullopt,
         "Der beim Mitarbeiter \"Meier\" eingetragene Drucker für \"3 - Etiketten\" mit Namen "
         "\"zebra\" ist ungültig!"},
        {"pdf whatever the field", 8, "Zebra", "", QStringLiteral("Velmarix PDF"), ""},
        {"fax spool", 9, "Zebra", "", QStringLiteral("Velmarix Fax-Spool"), ""},
        {"alternative printer", -1, "Zebra", "Laser", QStringLiteral("Laser"), ""},
        {"alternative printer unknown: silent", -1, "Zebra", "Weg", std::nullopt, ""},
        {"no alternative printer: logged only", -1, "Zebra", "", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // New for each case, so an expected message cannot carry over into the next. Cases without
        // a message script no dialog.
        vx::test::ScriptedDialogs dialogs;
        if (!c.message.isEmpty())
            dialogs.expect(vx::ui::MessageKind::Error, c.message);
        // The cases vary these two fields; slots 8 and 9 keep the values set above.
        s.drucker[3] = c.drucker3;
        s.altPrinter = c.altPrinter;
        EXPECT_EQ(PrinterLocate(c.slot, s, installed), c.device);
    }
    // The last case left slot 3 on "Zebra", a valid printer, so the failure below comes from the
    // missing employee alone.
    s.employeeFound = false;
    vx::test::ScriptedDialogs dialogs;
    dialogs.expect(vx::ui::MessageKind::Error, "Mitarbeiter Nr. 4 nicht gefunden!");
    EXPECT_EQ(PrinterLocate(3, s, installed), std::nullopt);
}

TEST(PrinterLocate, TheSlotChoiceOffersTheNamedSlotsThenPdfAndFax) {
    // All names start empty. A slot without a name is not offered, while PDF and fax are there
    // regardless.
    std::array<QString, 8> names;
    EXPECT_EQ(FillPrinterSlots(names), (QStringList{"8 - PDF-Drucker", "9 - Fax"}));
    // The index is the slot number shown in the list.
    names[1] = QStringLiteral("Briefbogen");
    names[5] = QStringLiteral("Etiketten");
    EXPECT_EQ(FillPrinterSlots(names),
              (QStringList{"1 - Briefbogen", "5 - Etiketten", "8 - PDF-Drucker", "9 - Fax"}));
}
