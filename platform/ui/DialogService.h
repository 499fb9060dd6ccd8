#pragma once

#include <QColor>
#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace vx::ui {

enum class MessageKind { Error, Warning, Information, Confirmation };

// Modal results keep the numbers the forms compare with (Yes 6, No 7, OK 1, Cancel 2).
enum class DialogResult {
    None = 0,
    Ok = 1,
    Cancel = 2,
    Abort = 3,
    Retry = 4,
    Ignore = 5,
    Yes = 6,
    No = 7,
    All = 8,
    NoToAll = 9,
    YesToAll = 10
};

struct MessageRequest {
    MessageKind kind = MessageKind::Information;
    QString caption;  // empty: the standard caption of the kind
    QString text;
    QList<DialogResult> buttons;                      // empty: OK
    DialogResult defaultButton = DialogResult::None;  // None: the first button
    QStringList buttonTexts;  // own texts for the buttons, in their order; empty keeps the standard
    bool halfTop = false;     // place the box at half its usual height
};

struct InputRequest {
    QString caption;
    QString prompt;
    QString value;
    bool password = false;
};

struct FileRequest {
    enum class Mode { Open, OpenMany, Save, Folder };
    Mode mode = Mode::Open;
    QString caption;
    QString folder;
    QString filter;  // Qt form: "Texte (*.txt);;Alle Dateien (*)"
    QString fileName;
    QString profile;  // remembers the last folder per purpose
};

// Every message box, input box and file chooser of the program goes through this interface,
// so that data code asks without widgets and tests answer from a script.
class DialogService {
public:
    virtual ~DialogService() = default;
    virtual DialogResult message(const MessageRequest& request) = 0;
    // nullopt: cancelled.
    virtual std::optional<QString> input(const InputRequest& request) = 0;
    // Empty: cancelled. One entry except in OpenMany mode.
    virtual QStringList chooseFiles(const FileRequest& request) = 0;
    // A box that closes itself after `milliseconds` unless its button is pressed first.
    virtual void timedMessage(const MessageRequest& request, int milliseconds) {
        Q_UNUSED(milliseconds);
        message(request);
    }
    // nullopt: cancelled (also where no chooser exists).
    virtual std::optional<QFont> chooseFont(const QFont& initial, const QString& caption) {
        Q_UNUSED(initial);
        Q_UNUSED(caption);
        return std::nullopt;
    }
    virtual std::optional<QColor> chooseColor(const QColor& initial, const QString& caption) {
        Q_UNUSED(initial);
        Q_UNUSED(caption);
        return std::nullopt;
    }
};

QString standardCaption(MessageKind kind);
// The buttons a request shows, OK when it names none.
QList<DialogResult> effectiveButtons(const MessageRequest& request);
DialogResult effectiveDefault(const MessageRequest& request);

// The process-wide service. The program installs the window implementation at start-up and tests
// a scripted one; until then a console stand-in answers with the default button.
DialogService& dialogs();
// Installs `service` (not owned; nullptr restores the stand-in). Returns the previous one.
DialogService* installDialogService(DialogService* service);

// Shorthands for the usual boxes.
void showError(const QString& text, const QString& caption = {});
void showWarning(const QString& text, const QString& caption = {});
void showInformation(const QString& text, const QString& caption = {});
bool askYesNo(const QString& text, DialogResult defaultButton = DialogResult::Yes,
              const QString& caption = {});
DialogResult askYesNoCancel(const QString& text, DialogResult defaultButton = DialogResult::Yes,
                            const QString& caption = {});
DialogResult askYesNoCancelYesToAll(const QString& text,
                                    DialogResult defaultButton = DialogResult::Yes,
                                    const QString& caption = {});

}  // namespace vx::ui
