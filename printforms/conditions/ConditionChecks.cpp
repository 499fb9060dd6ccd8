/*
 * Structural checks of the form language, one for condition blocks and one for function braces.
 * Both report through FormularError and do nothing once the run has stopped, so one error draws no
 * further messages.
 */
#include "printforms/conditions/ConditionChecks.h"

#include "printforms/engine/FormularError.h"
#include "printforms/language/FormState.h"

namespace vx::printforms {

void CheckOpenConditionBlocks(FormState& state, int area) {
    if (state.running() && state.block.depth >= 1)
        FormularError(state.engine, QStringLiteral("Nicht abgeschlossene Bedingung"),
                      QStringLiteral("Bereich ") + QString::number(area), true);
}

bool CheckFunctionBraces(EngineState& engine, int openBraces, bool atEnd, const QString& text) {
    if (!engine.Running)
        return true;
    // The count still includes no subtraction for this closing brace, so 0 means it has no
    // partner.
    if (!atEnd && openBraces < 1) {
        FormularError(engine, QStringLiteral("Ungeöffnete Funktionsklammer \"{}\""), text, true);
        return false;
    }
    if (atEnd && openBraces > 0) {
        FormularError(engine, QStringLiteral("Nicht geschlossene Funktionsklammer \"{}\""), text,
                      true);
        return false;
    }
    return true;
}

}  // namespace vx::printforms
