/*
 * Installs itself as the dialog service for its lifetime, queues one-button messages in kept_ and
 * forwards the other requests to the service it displaced. Nested instances must end in reverse
 * order, since each puts back the service it found.
 */
#include "platform/ui/MessagesAfterwards.h"

namespace vx::ui {

MessagesAfterwards::MessagesAfterwards() : previous_(&dialogs()) {
    installDialogService(this);
}

MessagesAfterwards::~MessagesAfterwards() {
    // When instances are nested, the replay goes to the outer one, which keeps these messages in
    // its turn.
    installDialogService(previous_);
    for (const MessageRequest& r : kept_)
        previous_->message(r);
}

DialogResult MessagesAfterwards::message(const MessageRequest& request) {
    const QList<DialogResult> buttons = effectiveButtons(request);
    if (request.kind == MessageKind::Confirmation || buttons.size() != 1)
        return previous_->message(request);
    kept_.push_back(request);
    // The caller gets the single button's answer before the user has seen the box.
    return buttons.front();
}

std::optional<QString> MessagesAfterwards::input(const InputRequest& request) {
    return previous_->input(request);
}

QStringList MessagesAfterwards::chooseFiles(const FileRequest& request) {
    return previous_->chooseFiles(request);
}

void MessagesAfterwards::timedMessage(const MessageRequest& request, int milliseconds) {
    previous_->timedMessage(request, milliseconds);
}

std::optional<QFont> MessagesAfterwards::chooseFont(const QFont& initial, const QString& caption) {
    return previous_->chooseFont(initial, caption);
}

std::optional<QColor> MessagesAfterwards::chooseColor(const QColor& initial,
                                                      const QString& caption) {
    return previous_->chooseColor(initial, caption);
}

}  // namespace vx::ui
