/*
 * Turns a barcode request into painted bars and digits. Preparing encodes the text, lays out the
 * elements and, for codes that show their digits, fits a font and finds the baselines. These
 * coordinates are relative to the barcode's own top left corner; one shared transform then places
 * and turns them, so the bounds and the painting agree. Bounds and painting need the same request
 * the barcode was prepared with.
 */
#include "printforms/barcode/BarcodeDrawing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTransform>

namespace vx::printforms::barcode {

namespace {

QTransform placement(const PreparedBarcode& b, const BarcodeRequest& r) {
    QTransform t;
    // Moving before turning makes the corner the pivot. The sign is flipped because Qt turns
    // clockwise for positive angles.
    t.translate(b.geometry.left, r.top);
    t.rotate(-r.angle);
    return t;
}

}  // namespace

std::optional<PreparedBarcode> prepareBarcode(const BarcodeRequest& r, const QFont& font,
                                              QPaintDevice* metrics) {
    std::optional<EncodedBarcode> code = encodeBarcode(r.text, r.type, r.check);
    if (!code)
        return std::nullopt;
    PreparedBarcode b;
    b.geometry =
        layOutBarcode(code->elements, r.module, code->ratio, r.x, r.alignment, code->humanReadable);
    b.code = std::move(*code);
    if (b.code.humanReadable) {
        b.digitFont = font;
        int size = std::max(1, 2 * r.module);
        b.digitFont.setPointSize(size);
        // Room for six digits: gap 2 and module 3 give 41 * 3 = 123 dots. The size shrinks until
        // they fit, but stops at 1.
        const int room = (43 - r.ean.gap) * r.module;
        while (size >= 2 &&
               QFontMetrics(b.digitFont, metrics).horizontalAdvance(QStringLiteral("123456")) >
                   room)
            b.digitFont.setPointSize(--size);
        const QFontMetrics fm(b.digitFont, metrics);
        b.guardExtension = fm.height() / 2;
        const int n = r.module;
        const int c = ((43 - r.ean.gap) * n) / 2;
        const int baseline = r.height + fm.ascent() + r.ean.offsetY;
        // Half the width of six digits; subtracting it from a group's middle centres the group.
        const int eights = fm.horizontalAdvance(QStringLiteral("888"));
        b.firstDigit = QPoint(
            r.ean.offsetX - fm.horizontalAdvance(QStringLiteral("8")) - r.ean.gap * n, baseline);
        b.leftDigits = QPoint(r.ean.offsetX + 4 * n + c - eights, baseline);
        b.rightDigits = QPoint(r.ean.offsetX + 50 * n + c - eights, baseline);
        const int right = b.rightDigits.x() + fm.horizontalAdvance(b.code.data.mid(7));
        b.local =
            QRect(b.firstDigit.x(), baseline - fm.ascent(), right - b.firstDigit.x(), fm.height());
    }
    // Without digits the rectangle is still null, and the union is then just the bars.
    b.local |= QRect(0, 0, b.geometry.width, r.height + b.guardExtension);
    return b;
}

QRect barcodeBounds(const PreparedBarcode& b, const BarcodeRequest& r) {
    // Rounds outwards, so a turned barcode loses no partly covered dot.
    return placement(b, r).mapRect(QRectF(b.local)).toAlignedRect();
}

void paintBarcode(QPainter& painter, const PreparedBarcode& b, const BarcodeRequest& r) {
    const QBrush spaces = painter.brush();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(Qt::NoPen);
    // Combined with the caller's transform rather than replacing it.
    painter.setTransform(placement(b, r), true);
    // Short bars stand on the bottom edge: at height 100 they are 40 high and start at 60.
    const int shortHeight = 2 * r.height / 5;
    for (const BarElement& e : b.geometry.elements) {
        if (!e.bar) {
            if (spaces.style() != Qt::NoBrush)
                painter.fillRect(QRect(e.x, 0, e.width, r.height), spaces);
        } else if (e.shortBar) {
            painter.fillRect(QRect(e.x, r.height - shortHeight, e.width, shortHeight), Qt::black);
        } else {
            const int h = r.height + (e.guard ? b.guardExtension : 0);
            painter.fillRect(QRect(e.x, 0, e.width, h), Qt::black);
        }
    }
    if (b.code.humanReadable) {
        painter.setFont(b.digitFont);
        painter.setPen(Qt::black);
        painter.setBackgroundMode(Qt::TransparentMode);
        painter.drawText(b.firstDigit, b.code.data.left(1));
        painter.drawText(b.leftDigits, b.code.data.mid(1, 6));
        painter.drawText(b.rightDigits, b.code.data.mid(7));
    }
    painter.restore();
}

bool DrawBarcode(QPainter& painter, const BarcodeRequest& r, int& advance) {
    // On refusal nothing is painted and `advance` keeps its value.
    const std::optional<PreparedBarcode> b = prepareBarcode(r, painter.font(), painter.device());
    if (!b)
        return false;
    paintBarcode(painter, *b, r);
    advance = b->geometry.advance;
    return true;
}

}  // namespace vx::printforms::barcode
