/*
 * Reads numbers and cursor positions from the items of the graphics commands. A bad number throws
 * std::invalid_argument with a German message for the caller to report; an unknown position item
 * only returns false.
 */
#include "printforms/graphics/GraphicsItems.h"

#include "printforms/language/FormState.h"

#include <stdexcept>

namespace vx::printforms {

int IntegerText(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("\"%1\" ist kein gültiger Integerwert").arg(text).toStdString());
    return n;
}

double FloatText(const QString& text) {
    bool ok = false;
    // Takes 0,25 and 0.25 alike. An empty text fails, so a letter without its number is an error.
    const double d = text.trimmed().replace(u',', u'.').toDouble(&ok);
    if (!ok)
        throw std::invalid_argument(
            QStringLiteral("\"%1\" ist kein gültiger Gleitkommawert").arg(text).toStdString());
    return d;
}

bool isHorizontalItem(const QString& item) {
    return item.startsWith(u'X') || item.startsWith(u'x');
}

bool applyPositionItem(FormState& s, const QString& item) {
    if (item.isEmpty())
        return false;
    EngineState& e = s.engine;
    switch (item.at(0).unicode()) {
        case 'X':
            // Without a text port the item still counts as known, but the cursor stays.
            if (s.ports.text)
                e.CursorX = s.ports.text->xPosition(s, item);
            return true;
        case 'x':
            if (s.ports.text)
                e.CursorX = s.ports.text->tabPosition(s, item);
            return true;
        case 'Y':
            if (s.ports.text)
                e.CursorY = s.ports.text->yPosition(s, item);
            return true;
        case 'y':
            // Only these two spellings are accepted; "y5" is refused, and the drawing commands
            // report it as unknown.
            if (item == u"yy")
                e.CursorY = e.TopMargin + s.page.printableHeight;
            else if (item == u"y")
                e.CursorY = e.TopMargin + e.OriginY;
            else
                return false;
            return true;
        default:
            return false;
    }
}

}  // namespace vx::printforms
