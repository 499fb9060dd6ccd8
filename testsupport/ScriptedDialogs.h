#pragma once

#include "platform/ui/DialogService.h"

#include <QRegularExpression>
#include <deque>
#include <vector>

namespace vx::test {

// Dialog service for tests: answers from a queue of expectations, in order, and records all it
// was shown. A prompt nobody expected, or one that differs from the next expectation, fails the
// running test and is answered with Cancel (or the last button). Installs itself while it lives.
class ScriptedDialogs final : public ui::DialogService {
public:
    enum class Type { Message, Input, Files, Font, Color };
    struct Shown {
        Type type = Type::Message;
        ui::MessageKind kind = ui::MessageKind::Information;
        QString caption;
        QString text;
        QList<ui::DialogResult> buttons;
        QStringList buttonTexts;
        // How long a self-closing box stays; 0 for one that waits for its button.
        int milliseconds = 0;
    };

    ScriptedDialogs();
    ~ScriptedDialogs() override;
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // The next box must be of `kind` with exactly `text`; it is answered with `answer`.
    ScriptedDialogs& expect(ui::MessageKind kind, const QString& text,
                            ui::DialogResult answer = ui::DialogResult::Ok);
    ScriptedDialogs& expectMatch(ui::MessageKind kind, const QRegularExpression& text,
                                 ui::DialogResult answer = ui::DialogResult::Ok);
    // The next prompt must be an input box with this prompt text; nullopt answers Cancel.
    ScriptedDialogs& expectInput(const QString& prompt, std::optional<QString> answer);
    // The next prompt must be a file chooser; an empty list answers Cancel.
    ScriptedDialogs& expectFiles(QStringList answer);

    // The next prompt must be a font or colour chooser; nullopt answers Cancel.
    ScriptedDialogs& expectFont(std::optional<QFont> answer);
    ScriptedDialogs& expectColor(std::optional<QColor> answer);

    // Fails the running test for every expectation not yet used. Called by the destructor too.
    void verifyAllUsed();

    const std::vector<Shown>& transcript() const { return transcript_; }
    QStringList shownTexts() const;
    int pending() const { return int(queue_.size()); }

    ui::DialogResult message(const ui::MessageRequest& request) override;
    void timedMessage(const ui::MessageRequest& request, int milliseconds) override;
    std::optional<QString> input(const ui::InputRequest& request) override;
    QStringList chooseFiles(const ui::FileRequest& request) override;
    std::optional<QFont> chooseFont(const QFont& initial, const QString& caption) override;
    std::optional<QColor> chooseColor(const QColor& initial, const QString& caption) override;

private:
    struct Expectation {
        Type type = Type::Message;
        ui::MessageKind kind = ui::MessageKind::Information;
        QString text;
        std::optional<QRegularExpression> pattern;
        ui::DialogResult answer = ui::DialogResult::Ok;
        std::optional<QString> inputAnswer;
        QStringList files;
        std::optional<QFont> font;
        std::optional<QColor> color;
        QString describe() const;
    };
    bool takeNext(Type type, const Shown& shown, Expectation& out);

    std::deque<Expectation> queue_;
    std::vector<Shown> transcript_;
    ui::DialogService* previous_ = nullptr;
};

QString kindName(ui::MessageKind kind);

}  // namespace vx::test
