/*
 * Draws lines from a list of items. lineItems walks the cursor through the positions and LineItem
 * joins the successive points, while leaderLine takes both ends from its caller and reads only
 * width, style and colour. Both begin with a solid black pen but keep the width that earlier
 * commands left in penWidth_.
 */
#include "printforms/graphics/FormGraphics.h"

#include "core/tools/NumberText.h"
#include "platform/print/PrintDevice.h"
#include "printforms/graphics/GraphicsItems.h"
#include "printforms/graphics/ParseColour.h"
#include "printforms/language/FormState.h"

#include <stdexcept>

namespace vx::printforms {

// State of one item list: the point where the next line starts, and whether the next position item
// draws or only moves.
struct FormGraphics::LineRun {
    QPoint pen;
    bool drawing = true;
};

namespace {

Qt::PenStyle styleOf(const QString& item) {
    if (item == u"SDASH")
        return Qt::DashLine;
    if (item == u"SDOT")
        return Qt::DotLine;
    if (item == u"SDASHDOT")
        return Qt::DashDotLine;
    if (item == u"SDASHDOTDOT")
        return Qt::DashDotDotLine;
    return Qt::SolidLine;
}

}  // namespace

void FormGraphics::lineItems(FormState& state, const QString& items) {
    pen_.setStyle(Qt::SolidLine);
    pen_.setColor(Qt::black);
    LineRun run;
    run.pen = QPoint(state.engine.CursorX, state.engine.CursorY);
    const QStringList parts = items.split(u';');
    // Empty items are not skipped here; LineItem reports them as unknown.
    for (qsizetype i = 0; i < parts.size() && state.running(); ++i)
        LineItem(state, parts.at(i), int(i) + 1, run);
}

void FormGraphics::LineItem(FormState& state, const QString& item, int number, LineRun& run) {
    EngineState& e = state.engine;
    const QChar letter = item.isEmpty() ? QChar() : item.at(0);
    bool position = false;
    try {
        switch (letter.unicode()) {
            case 'W':
                penWidth_ = core::MmToDots(ItemFloat(item), e.DpiX);
                break;
            case 'C':
                if (const std::optional<QColor> c = ParseColour(e, item.mid(1)))
                    pen_.setColor(*c);
                else
                    return;
                break;
            case 'N':
                run.drawing = false;
                break;
            case 'S':
                // Sets the width to one dot, so a W has to follow the S to count.
                penWidth_ = 1;
                pen_.setStyle(styleOf(item));
                break;
            case 'P':
                break;
            default:
                if (!applyPositionItem(state, item)) {
                    fatal(QStringLiteral("Unbekannter Befehl für Linienzeichnen"), item);
                    return;
                }
                position = true;
        }
    } catch (const std::exception& ex) {
        fatal(
            QStringLiteral("Fehlerhafter Wert für Linienzeichnen\n") + QString::fromUtf8(ex.what()),
            item);
        return;
    }
    const QPoint cursor(e.CursorX, e.CursorY);
    // The first two items lead to the starting point. From the third on, an item draws from the
    // last point to the cursor. X10;Y20;X50;N;Y40;X10, read as plain coordinates, draws from 10,20
    // to 50,20, moves to 50,40 and draws to 10,40.
    if (number == 2) {
        run.pen = cursor;
    } else if (number >= 3 && letter != u'C' && letter != u'S' && letter != u'W') {
        if (run.drawing)
            state.device().drawLine(QLine(run.pen, cursor), currentPen(state));
        run.pen = cursor;
    }
    // Ends the effect of N after one position item, which has moved without drawing.
    if (position)
        run.drawing = true;
}

void FormGraphics::leaderLine(FormState& state, QPoint from, QPoint to, const QString& items) {
    pen_.setStyle(Qt::SolidLine);
    pen_.setColor(Qt::black);
    try {
        for (const QString& item : items.split(u';', Qt::SkipEmptyParts)) {
            if (item.startsWith(u'W'))
                penWidth_ = core::MmToDots(ItemFloat(item), state.engine.DpiX);
            else if (item.startsWith(u'S')) {
                penWidth_ = 1;
                pen_.setStyle(styleOf(item));
            } else if (item.startsWith(u'C')) {
                const std::optional<QColor> c = ParseColour(state.engine, item.mid(1));
                if (!c)
                    return;
                pen_.setColor(*c);
            }
        }
    } catch (const std::exception& ex) {
        fatal(
            QStringLiteral("Fehlerhafter Wert für Linienzeichnen\n") + QString::fromUtf8(ex.what()),
            items);
        return;
    }
    // Reached only when the values of all items could be read, so a bad one leaves no line.
    state.device().drawLine(QLine(from, to), currentPen(state));
    state.engine.PageDirty = true;
}

}  // namespace vx::printforms
