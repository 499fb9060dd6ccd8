/*
 * Splits a raw cell string into text, clipping flag and colour, taking the leading marker off
 * first so that the colour digits start the text.
 */
#include "batch/ListCellText.h"

namespace vx::batch {

ListCellText parseListCellText(const QString& raw) {
    ListCellText cell;
    cell.text = raw;
    if (cell.text.startsWith(QChar(5))) {
        cell.unclipped = true;
        cell.text.remove(0, 1);
    }
    const qsizetype marker = cell.text.indexOf(QChar(1));
    if (marker >= 0) {
        bool ok = false;
        // An empty or non-numeric prefix leaves the colour unset; the marker goes anyway.
        const quint32 colour = cell.text.left(marker).toUInt(&ok, 10);
        if (ok)
            cell.colour = colour;
        cell.text.remove(marker, 1);
    }
    return cell;
}

}  // namespace vx::batch
