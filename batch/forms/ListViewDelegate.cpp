/*
 * Paints one list cell without calling the base class: it parses the raw text, fills the
 * background, picks the pen, places the text and draws it. The painter's state is saved and
 * restored around this, so that pen, font and clipping do not leak into the next cell.
 */
#include "batch/forms/ListViewDelegate.h"

#include "batch/ListCellText.h"

#include <QPainter>

namespace vx::batch {

QColor colourFromNumber(quint32 number) {
    // The lowest byte is red: 255 gives pure red, 65280 pure green.
    return QColor(int(number & 0xff), int((number >> 8) & 0xff), int((number >> 16) & 0xff));
}

void ListViewDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    const QString raw = index.data(Qt::DisplayRole).toString();
    // Nothing is drawn for an empty cell, not even the background or the highlight.
    if (raw.isEmpty())
        return;
    const ListCellText cell = parseListCellText(raw);
    const QRect r = option.rect;
    painter->save();
    const bool highlighted = ruler_ && (option.state & QStyle::State_Selected);
    painter->fillRect(r, highlighted ? option.palette.highlight() : option.palette.base());
    // A colour given in the text wins over the highlight's text colour.
    painter->setPen(cell.colour   ? colourFromNumber(*cell.colour)
                    : highlighted ? option.palette.highlightedText().color()
                                  : option.palette.text().color());
    painter->setFont(option.font);
    const int textWidth = option.fontMetrics.horizontalAdvance(cell.text);
    const int align = index.data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask;
    int x = r.left();
    // QRect::right() is left + width - 1: in a cell from 0 to 99 a text 30 wide starts at 70.
    if (align & Qt::AlignRight)
        x = r.right() + 1 - textWidth;
    else if (align & Qt::AlignHCenter)
        x = r.left() + (r.width() - textWidth) / 2;
    else if (!cell.unclipped)
        x += 2;
    if (cell.unclipped)
        painter->setClipping(false);
    else
        painter->setClipRect(r);
    const QRect textRect(x, r.top(), cell.unclipped ? textWidth + 1 : r.right() + 1 - x,
                         r.height());
    painter->drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, cell.text);
    painter->restore();
}

}  // namespace vx::batch
