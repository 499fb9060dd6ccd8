/*
 * Holds what the graphics commands share: the error report, the pen and brush they paint with, and
 * the lookup of table fields in the run.
 */
#include "printforms/graphics/FormGraphics.h"

#include "core/tools/NumberText.h"
#include "printforms/engine/FormularError.h"
#include "printforms/graphics/ParseColour.h"
#include "printforms/language/FormInterpreter.h"

namespace vx::printforms {

FormGraphics::FormGraphics(FormInterpreter& in, GraphicsSources sources)
    : in_(in), sources_(std::move(sources)) {}

// Always returns false, and reports on the interpreter's own state.
bool FormGraphics::fatal(const QString& message, const QString& context) {
    FormularError(in_.state().engine, message, context, true);
    return false;
}

std::optional<QColor> FormGraphics::colour(FormState& state, const QString& text) {
    return ParseColour(state.engine, text);
}

QPen FormGraphics::currentPen(FormState& state) const {
    // Works on a copy: penWidth_ stays -1, and the default of 0.2 mm follows the resolution of the
    // state passed in.
    QPen pen = pen_;
    pen.setWidth(penWidth_ >= 0 ? penWidth_ : core::MmToDots(0.2, state.engine.DpiX));
    return pen;
}

QBrush FormGraphics::currentBrush(FormState& state) const {
    // White, unless the colour command set a text background that has not ended yet.
    return QBrush(state.background.isValid() ? state.background : QColor(Qt::white));
}

QString FormGraphics::field(FormState& state, int table, const QString& name) {
    if (!state.ports.values)
        return {};
    // Table 30 with the name ID is looked up as "30.ID".
    return state.ports.values->resolve(state, QString::number(table) + u'.' + name, false, true)
        .text;
}

}  // namespace vx::printforms
