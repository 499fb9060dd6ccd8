#include "platform/ui/DialogService.h"

#include <cstdio>

namespace vx::ui {

namespace {

// Used when no window implementation is installed: tells on stderr, takes the default.
class ConsoleDialogs final : public DialogService {
public:
    DialogResult message(const MessageRequest& request) override {
        const QString caption =
            request.caption.isEmpty() ? standardCaption(request.kind) : request.caption;
        std::fprintf(stderr, "[%s] %s\n", qUtf8Printable(caption.trimmed()),
                     qUtf8Printable(request.text));
        return effectiveDefault(request);
    }
    std::optional<QString> input(const InputRequest&) override { return std::nullopt; }
    QStringList chooseFiles(const FileRequest&) override { return {}; }
};

ConsoleDialogs& consoleDialogs() {
    static ConsoleDialogs instance;
    return instance;
}

DialogService*& current() {
    static DialogService* service = nullptr;
    return service;
}

DialogResult ask(MessageKind kind, const QString& text, QList<DialogResult> buttons,
                 DialogResult defaultButton, const QString& caption) {
    MessageRequest r;
    r.kind = kind;
    r.caption = caption;
    r.text = text;
    r.buttons = std::move(buttons);
    r.defaultButton = defaultButton;
    return dialogs().message(r);
}

}  // namespace

QString standardCaption(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error:
            return QStringLiteral(" Fehler");
        case MessageKind::Warning:
            return QStringLiteral(" Warnung");
        case MessageKind::Information:
            return QStringLiteral(" Information");
        case MessageKind::Confirmation:
            return QStringLiteral(" Bestätigung");
    }
    return {};
}

QList<DialogResult> effectiveButtons(const MessageRequest& request) {
    return request.buttons.isEmpty() ? QList<DialogResult>{DialogResult::Ok} : request.buttons;
}

DialogResult effectiveDefault(const MessageRequest& request) {
    const QList<DialogResult> buttons = effectiveButtons(request);
    return buttons.contains(request.defaultButton) ? request.defaultButton : buttons.first();
}

DialogService& dialogs() {
    DialogService* s = current();
    return s ? *s : consoleDialogs();
}

DialogService* installDialogService(DialogService* service) {
    DialogService* previous = current();
    current() = service;
    return previous;
}

void showError(const QString& text, const QString& caption) {
    ask(MessageKind::Error, text, {DialogResult::Ok}, DialogResult::Ok, caption);
}

void showWarning(const QString& text, const QString& caption) {
    ask(MessageKind::Warning, text, {DialogResult::Ok}, DialogResult::Ok, caption);
}

void showInformation(const QString& text, const QString& caption) {
    ask(MessageKind::Information, text, {DialogResult::Ok}, DialogResult::Ok, caption);
}

bool askYesNo(const QString& text, DialogResult defaultButton, const QString& caption) {
    return ask(MessageKind::Confirmation, text, {DialogResult::Yes, DialogResult::No},
               defaultButton, caption) == DialogResult::Yes;
}

DialogResult askYesNoCancel(const QString& text, DialogResult defaultButton,
                            const QString& caption) {
    return ask(MessageKind::Confirmation, text,
               {DialogResult::Yes, DialogResult::No, DialogResult::Cancel}, defaultButton, caption);
}

DialogResult askYesNoCancelYesToAll(const QString& text, DialogResult defaultButton,
                                    const QString& caption) {
    return ask(MessageKind::Confirmation, text,
               {DialogResult::Yes, DialogResult::No, DialogResult::Cancel, DialogResult::YesToAll},
               defaultButton, caption);
}

}  // namespace vx::ui
