/*
 * Builds the text of a run's error report, shows it and decides whether the run goes on. A
 * stopping report needs no answer, while an asking one leaves the choice to the user. Ending a run
 * only changes the engine state, so callers have to heed the result or test Running.
 */
#include "printforms/engine/FormularError.h"

#include "platform/ui/DialogService.h"
#include "printforms/engine/EngineState.h"

namespace vx::printforms {

namespace {

// The presets go too, as the state outlives the run and the next one would pick them up.
void stopRun(EngineState& state) {
    state.Running = false;
    state.PendingPrinterSlot = 0;
    state.PendingOrientationFlip = false;
}

}  // namespace

QString formularErrorText(const EngineState& state, const QString& message,
                          const QString& context) {
    QString text = message + u'!';
    if (!context.isEmpty())
        text += QStringLiteral("\n\"") + context + u'"';
    if (!state.LineDescription.isEmpty())
        text += u'\n' + state.LineDescription;
    return text;
}

bool FormularError(EngineState& state, const QString& message, const QString& context, bool stop) {
    const QString text = formularErrorText(state, message, context);
    if (stop) {
        ui::showError(text);
        stopRun(state);
        return false;
    }
    ui::MessageRequest request;
    request.kind = ui::MessageKind::Error;
    request.text = text + QStringLiteral("\nAbbrechen ?");
    request.buttons = {ui::DialogResult::Yes, ui::DialogResult::No};
    // Only No continues; whatever else the dialog returns ends the run.
    if (ui::dialogs().message(request) == ui::DialogResult::No)
        return true;
    stopRun(state);
    return false;
}

}  // namespace vx::printforms
