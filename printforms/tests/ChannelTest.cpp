#include "printforms/channel/DirectPrintLine.h"
#include "printforms/channel/PrintMargins.h"

#include <gtest/gtest.h>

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
        FormMargins form;
        bool label;
        QString error;
        int top, bottom;
    };
    const QMargins even(50, 50, 50, 50);
    const QMargins inkjet(40, 40, 40, 120);  // 4 mm above, 12 mm below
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
        std::optional<QByteArray> bytes;
    };
    const QChar euro(0x20AC);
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
        EXPECT_EQ(error.isEmpty(), c.bytes.has_value()) << c.line.toStdString();
    }
    QString error;
    directPrintBytes(QStringLiteral("\\12a"), &error);
    EXPECT_EQ(error, "Fehler in DirectPrint-Zeile\n\"12a\" ist kein gültiger Zeichencode");
}
