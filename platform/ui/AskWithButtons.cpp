/*
 * Builds a message box with custom captions by sorting the wanted buttons into a fixed order,
 * pairing them with the captions and passing the request to the dialog service. The half-top
 * switch is shared state that the next box reads and resets.
 */
#include "platform/ui/AskWithButtons.h"

#include <utility>

namespace vx::ui {

namespace {
bool& halfTop() {
    static bool on = false;
    return on;
}
}  // namespace

void setDialogHalfTop(bool on) {
    halfTop() = on;
}

bool dialogHalfTop() {
    return halfTop();
}

DialogResult askWithButtons(const QString& text, MessageKind kind,
                            const QList<DialogResult>& buttons, const QStringList& captions) {
    // Reset before anything can return early, so even a call that fails for lack of captions uses
    // the switch up.
    const bool half = std::exchange(halfTop(), false);
    // Captions go to the buttons in the box's own order, whatever order the caller names them in.
    static const QList<DialogResult> order{
        DialogResult::Yes,     DialogResult::No,      DialogResult::Ok,     DialogResult::Cancel,
        DialogResult::Abort,   DialogResult::Retry,   DialogResult::Ignore, DialogResult::All,
        DialogResult::NoToAll, DialogResult::YesToAll};
    QList<DialogResult> shown;
    // Buttons given as {No, Yes} are shown as Yes, No, so the first caption belongs to Yes. A
    // button named twice appears once.
    for (DialogResult b : order) {
        if (buttons.contains(b))
            shown << b;
    }
    if (shown.isEmpty())
        shown << DialogResult::Ok;
    // Checked after the fallback above: a call without buttons still needs one caption, for OK.
    // Surplus captions are cut off below.
    if (captions.size() < shown.size()) {
        showError(QStringLiteral("Zu wenige Texte für Buttons vergeben!"));
        return DialogResult::None;
    }
    MessageRequest r;
    r.kind = kind;
    r.text = text;
    r.buttons = shown;
    r.buttonTexts = captions.mid(0, shown.size());
    r.halfTop = half;
    return dialogs().message(r);
}

bool frageNochmal() {
    // The answer to the double negative: No means go on.
    return askWithButtons(QStringLiteral("Nicht nochmal anders überlegt?"), MessageKind::Warning,
                          {DialogResult::Yes, DialogResult::No},
                          {QStringLiteral("&Doch"), QString()}) == DialogResult::No;
}

}  // namespace vx::ui
