/*
 * Paints a stored page by visiting its items in order, so later items cover earlier ones. The
 * visitor has one overload for each item type, and a type added to the variant without one does
 * not compile.
 */
#include "platform/print/PageModel.h"

#include <QPainter>

namespace vx::print {

namespace {

struct Replayer {
    QPainter& painter;

    void operator()(const TextItem& item) const {
        painter.setFont(item.font);
        painter.setPen(item.color);
        painter.setBackgroundMode(Qt::TransparentMode);
        if (item.angle == 0) {
            painter.drawText(item.baseline, item.text);
            return;
        }
        painter.save();
        // The origin moves to the baseline's start first, so that the text turns about that point
        // and not about the page corner.
        painter.translate(item.baseline);
        // QPainter turns clockwise for positive degrees, while the item counts tenths the other
        // way: 900 becomes rotate(-90), text that reads upwards.
        painter.rotate(-item.angle / 10.0);
        painter.drawText(QPoint(0, 0), item.text);
        painter.restore();
    }
    void operator()(const LineItem& item) const {
        painter.setPen(item.pen);
        painter.drawLine(item.line);
    }
    void operator()(const RectItem& item) const {
        painter.setPen(item.pen);
        painter.setBrush(item.brush);
        painter.drawRect(item.rect);
    }
    void operator()(const ImageItem& item) const { painter.drawImage(item.target, item.image); }
};

}  // namespace

void replayPage(QPainter& painter, const Page& page) {
    // Fonts, pens and brushes set by the items end with the page and do not leak into the caller's
    // painter state.
    painter.save();
    for (const PageItem& item : page.items)
        std::visit(Replayer{painter}, item);
    painter.restore();
}

}  // namespace vx::print
