#pragma once

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QPen>
#include <QPoint>
#include <QRect>
#include <QString>
#include <variant>
#include <vector>

class QPainter;

namespace vx::print {

// One text run, drawn with its baseline at `baseline` (device dots, printable origin).
struct TextItem {
    QPoint baseline;
    QString text;
    QFont font;
    QColor color = Qt::black;
    // Counter-clockwise about the baseline's start, in tenths of a degree.
    int angle = 0;
};

struct LineItem {
    QLine line;
    QPen pen;
};

struct RectItem {
    QRect rect;
    QPen pen;
    QBrush brush;
};

struct ImageItem {
    QRect target;
    QImage image;
};

using PageItem = std::variant<TextItem, LineItem, RectItem, ImageItem>;

// A page as a display list: drawn only when its job is printed, so a discarded job prints nothing.
struct Page {
    bool landscape = false;
    std::vector<PageItem> items;
};

// Paints one page's items in order onto a painter already set up for the target device.
void replayPage(QPainter& painter, const Page& page);

}  // namespace vx::print
