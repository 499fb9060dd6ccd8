/*
 * Fills a rectangle and can draw a frame around it. The parameters are split at semicolons into
 * two position items, width, height, fill colour, frame colour and frame width. The position items
 * act on the shared cursor, and the rectangle's corner is wherever they leave it. Items missing at
 * the end read as empty strings.
 */
#include "printforms/graphics/FormGraphics.h"

#include "core/tools/NumberText.h"
#include "platform/print/PrintDevice.h"
#include "printforms/graphics/GraphicsItems.h"
#include "printforms/graphics/ParseColour.h"
#include "printforms/language/FormState.h"

#include <cmath>
#include <stdexcept>

namespace vx::printforms {

namespace {

// A colour number, given as an integer or read from a variable; -1 is none.
qint64 colourNumber(FormState& s, const QString& item) {
    if (item.isEmpty())
        return -1;
    if ((item.at(0) == u'V' || item.at(0) == u'v') && s.ports.values) {
        const ResolvedValue v = s.ports.values->resolve(s, item.mid(1), item.at(0) == u'v', false);
        // A field value takes precedence; without one the resolved number is rounded to the
        // nearest integer.
        if (v.fieldValue.isValid() && !v.fieldValue.isNull())
            return v.fieldValue.toLongLong();
        return std::llround(v.number);
    }
    return IntegerText(item);
}

double millimetres(const QString& item) {
    if (item.isEmpty())
        return -1;
    return FloatText(item);
}

}  // namespace

void FormGraphics::rectangle(FormState& state, const QString& parameters) {
    FillRectangle(state, parameters);
}

void FormGraphics::FillRectangle(FormState& s, const QString& parameters) {
    EngineState& e = s.engine;
    const QStringList items = parameters.split(u';');
    const auto item = [&](qsizetype i) { return i < items.size() ? items.at(i) : QString(); };
    try {
        for (qsizetype i = 0; i < 2; ++i) {
            if (!applyPositionItem(s, item(i))) {
                fatal(QStringLiteral("Unbekannter Befehl für Rechteck füllen"), item(i));
                return;
            }
            // An accepted position item can still leave the run stopped, and then nothing is
            // drawn.
            if (!s.running())
                return;
        }
        const int width = core::MmToDots(millimetres(item(2)), e.DpiX);
        const int height = core::MmToDots(millimetres(item(3)), e.DpiY);
        const qint64 fill = colourNumber(s, item(4));
        const qint64 frame = colourNumber(s, item(5));
        const QRect area(e.CursorX, e.CursorY, width, height);
        // Zero is a colour, black, so a negative number has to stand for none; the current brush
        // then fills the area.
        s.device().drawRect(area, Qt::NoPen,
                            fill >= 0 ? QBrush(colourFromNumber(fill)) : currentBrush(s));
        if (frame >= 0) {
            pen_.setColor(colourFromNumber(frame));
            // An empty item must not reach millimetres, whose -1 would end up as the pen width;
            // the earlier width stays instead. Pen colour and width are members, so they outlast
            // this command.
            if (!item(6).isEmpty())
                penWidth_ = core::MmToDots(millimetres(item(6)), e.DpiX);
            s.device().drawRect(area, currentPen(s), Qt::NoBrush);
        }
    } catch (const std::exception& ex) {
        fatal(QStringLiteral("Fehler beim Rahmenzeichnen\n") + QString::fromUtf8(ex.what()),
              parameters);
    }
    s.background = QColor();
}

}  // namespace vx::printforms
