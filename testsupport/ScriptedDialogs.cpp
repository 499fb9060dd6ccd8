/*
 * Stands in for the user in front of dialogs: the expect methods fill a queue, and each dialog
 * call packs its request into a Shown and hands it to takeNext, which records it and compares it
 * with the front of the queue. A match yields the scripted answer; a mismatch adds a test failure
 * and the call returns a cancelling or fallback answer, so the code under test keeps running. The
 * previous service is kept from construction to destruction, so instances nest and must end in
 * reverse order.
 */
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace vx::test {

using ui::DialogResult;
using ui::MessageKind;

QString kindName(MessageKind kind) {
    switch (kind) {
        case MessageKind::Error:
            return QStringLiteral("Error");
        case MessageKind::Warning:
            return QStringLiteral("Warning");
        case MessageKind::Information:
            return QStringLiteral("Information");
        case MessageKind::Confirmation:
            return QStringLiteral("Confirmation");
    }
    return {};
}

namespace {
// Words the prompt as Expectation::describe does, so that both halves of a mismatch message read
// alike. Choosers are named by their caption here.
QString describeShown(const ScriptedDialogs::Shown& s) {
    switch (s.type) {
        case ScriptedDialogs::Type::Message:
            return kindName(s.kind) + QStringLiteral(" box \"") + s.text + QStringLiteral("\"");
        case ScriptedDialogs::Type::Input:
            return QStringLiteral("input box \"") + s.text + QStringLiteral("\"");
        case ScriptedDialogs::Type::Files:
            return QStringLiteral("file chooser \"") + s.caption + QStringLiteral("\"");
        case ScriptedDialogs::Type::Font:
            return QStringLiteral("font chooser \"") + s.caption + QStringLiteral("\"");
        case ScriptedDialogs::Type::Color:
            return QStringLiteral("colour chooser \"") + s.caption + QStringLiteral("\"");
    }
    return {};
}
}  // namespace

// A pattern takes precedence over the text, as in takeNext. Choosers have no text to name, because
// their expectations hold just an answer.
QString ScriptedDialogs::Expectation::describe() const {
    switch (type) {
        case Type::Message:
            return kindName(kind) + QStringLiteral(" box \"") +
                   (pattern ? pattern->pattern() : text) + QStringLiteral("\"");
        case Type::Input:
            return QStringLiteral("input box \"") + text + QStringLiteral("\"");
        case Type::Files:
            return QStringLiteral("file chooser");
        case Type::Font:
            return QStringLiteral("font chooser");
        case Type::Color:
            return QStringLiteral("colour chooser");
    }
    return {};
}

ScriptedDialogs::ScriptedDialogs() : previous_(ui::installDialogService(this)) {}

// Leftover expectations are reported while this service is still installed; then the one found at
// construction comes back.
ScriptedDialogs::~ScriptedDialogs() {
    verifyAllUsed();
    ui::installDialogService(previous_);
}

ScriptedDialogs& ScriptedDialogs::expect(MessageKind kind, const QString& text,
                                         DialogResult answer) {
    // The type is left at its default, Message; the expect methods for other prompts must set it.
    Expectation e;
    e.kind = kind;
    e.text = text;
    e.answer = answer;
    queue_.push_back(std::move(e));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectMatch(MessageKind kind, const QRegularExpression& text,
                                              DialogResult answer) {
    Expectation e;
    e.kind = kind;
    // A set pattern makes takeNext ignore the text, which stays empty here.
    e.pattern = text;
    e.answer = answer;
    queue_.push_back(std::move(e));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectInput(const QString& prompt,
                                              std::optional<QString> answer) {
    Expectation e;
    e.type = Type::Input;
    e.text = prompt;
    e.inputAnswer = std::move(answer);
    queue_.push_back(std::move(e));
    return *this;
}

// Only the type of the prompt is checked, so a chooser with an unforeseen caption or folder still
// gets this answer; the transcript holds both for a test to inspect.
ScriptedDialogs& ScriptedDialogs::expectFiles(QStringList answer) {
    Expectation e;
    e.type = Type::Files;
    e.files = std::move(answer);
    queue_.push_back(std::move(e));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectFont(std::optional<QFont> answer) {
    Expectation e;
    e.type = Type::Font;
    e.font = std::move(answer);
    queue_.push_back(std::move(e));
    return *this;
}

ScriptedDialogs& ScriptedDialogs::expectColor(std::optional<QColor> answer) {
    Expectation e;
    e.type = Type::Color;
    e.color = std::move(answer);
    queue_.push_back(std::move(e));
    return *this;
}

void ScriptedDialogs::verifyAllUsed() {
    for (const Expectation& e : queue_)
        ADD_FAILURE() << "expected prompt was never shown: " << qPrintable(e.describe());
    // Emptying the queue keeps the destructor from reporting the same expectations again after an
    // explicit call.
    queue_.clear();
}

QStringList ScriptedDialogs::shownTexts() const {
    QStringList out;
    for (const Shown& s : transcript_)
        out << s.text;
    return out;
}

// Returns true and fills `out` only on a match; otherwise a failure has been added and `out` is
// untouched, so callers must use their own fallback.
bool ScriptedDialogs::takeNext(Type type, const Shown& shown, Expectation& out) {
    // Recorded before any check, so the transcript also holds unexpected prompts, and timedMessage
    // can rely on a new last entry.
    transcript_.push_back(shown);
    if (queue_.empty()) {
        ADD_FAILURE() << "unexpected prompt: " << qPrintable(describeShown(shown));
        return false;
    }
    Expectation e = queue_.front();
    // The type decides first; for file, font and colour choosers it is the whole comparison.
    bool matches = e.type == type;
    if (matches && type == Type::Message) {
        // The pattern may match anywhere in the text, so "saved" accepts "File saved."; anchor it
        // to demand the full text. Plain text must be equal.
        matches = e.kind == shown.kind &&
                  (e.pattern ? e.pattern->match(shown.text).hasMatch() : e.text == shown.text);
    } else if (matches && type == Type::Input) {
        matches = e.text == shown.text;
    }
    if (!matches) {
        ADD_FAILURE() << "prompt " << qPrintable(describeShown(shown))
                      << " shown where the script expects " << qPrintable(e.describe());
        // Dropping it lets the next prompt meet the next expectation: with A and B queued, a wrong
        // prompt in place of A still leaves B for the one after.
        queue_.pop_front();  // the script is out of step; one failure is enough
        return false;
    }
    queue_.pop_front();
    out = std::move(e);
    return true;
}

DialogResult ScriptedDialogs::message(const ui::MessageRequest& request) {
    Shown s;
    s.kind = request.kind;
    // An empty caption is replaced by the standard one for the kind, so the transcript shows a
    // caption even where the request gave none.
    s.caption = request.caption.isEmpty() ? ui::standardCaption(request.kind) : request.caption;
    s.text = request.text;
    s.buttons = ui::effectiveButtons(request);
    s.buttonTexts = request.buttonTexts;
    // Chosen before the script is consulted, as two failure paths need it. With Ok and Cancel it
    // is Cancel, with Ok alone it is Ok; the button list must not be empty.
    const DialogResult fallback =
        s.buttons.contains(DialogResult::Cancel) ? DialogResult::Cancel : s.buttons.last();
    Expectation e;
    if (!takeNext(Type::Message, s, e))
        return fallback;
    // An answer the box does not offer would send the caller down a path no user could reach. The
    // expectation is already used up at this point.
    if (!s.buttons.contains(e.answer)) {
        ADD_FAILURE() << "scripted answer " << int(e.answer) << " is not a button of "
                      << qPrintable(describeShown(s));
        return fallback;
    }
    return e.answer;
}

void ScriptedDialogs::timedMessage(const ui::MessageRequest& request, int milliseconds) {
    message(request);
    // message() has just appended exactly one entry, matched or not, so back() is this box.
    transcript_.back().milliseconds = milliseconds;
}

// nullopt means Cancel, whether scripted or the result of a mismatch; only the added failure tells
// them apart. The caption is recorded but not compared.
std::optional<QString> ScriptedDialogs::input(const ui::InputRequest& request) {
    Shown s;
    s.type = Type::Input;
    s.caption = request.caption;
    s.text = request.prompt;
    Expectation e;
    if (!takeNext(Type::Input, s, e))
        return std::nullopt;
    return e.inputAnswer;
}

QStringList ScriptedDialogs::chooseFiles(const ui::FileRequest& request) {
    Shown s;
    s.type = Type::Files;
    s.caption = request.caption;
    // The folder takes the place of the text, so shownTexts() lists it for file choosers.
    s.text = request.folder;
    Expectation e;
    if (!takeNext(Type::Files, s, e))
        return {};
    return e.files;
}

// The initial font is neither compared nor recorded, and text stays empty, which gives an empty
// entry in shownTexts().
std::optional<QFont> ScriptedDialogs::chooseFont(const QFont&, const QString& caption) {
    Shown s;
    s.type = Type::Font;
    s.caption = caption;
    Expectation e;
    if (!takeNext(Type::Font, s, e))
        return std::nullopt;
    return e.font;
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor&, const QString& caption) {
    Shown s;
    s.type = Type::Color;
    s.caption = caption;
    Expectation e;
    if (!takeNext(Type::Color, s, e))
        return std::nullopt;
    return e.color;
}

}  // namespace vx::test
