#pragma once

#include "platform/ui/DialogService.h"

namespace vx::ui {

// One-shot: the next askWithButtons box sits at half its usual height on the screen.
void setDialogHalfTop(bool on);
bool dialogHalfTop();

// A message box whose buttons carry own captions, one per button in the box's order (Yes, No,
// OK, Cancel, Abort, Retry, Ignore, All); an empty caption keeps the standard text. Too few
// captions: an error box and DialogResult::None (0).
DialogResult askWithButtons(const QString& text, MessageKind kind,
                            const QList<DialogResult>& buttons, const QStringList& captions);

// The second safety question before deleting or overwriting; true means go on.
bool frageNochmal();

}  // namespace vx::ui
