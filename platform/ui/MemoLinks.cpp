/*
 * Turns a memo's selection into an action: memoLinkMenu widens it with widenToWords, marks the
 * widened span in the memo and passes its text to memoLinkForWord, which calls the article handler
 * or asks the user. The handler is one process-wide function, so a later
 * setKnowledgeBaseLinkHandler replaces the earlier one.
 */
#include "platform/ui/MemoLinks.h"

#include "platform/ui/AskWithButtons.h"
#include "platform/ui/Dialling.h"
#include "platform/ui/WebLinks.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTextBlock>

namespace vx::ui {

namespace {
bool isBreak(QChar c) {
    return c == QLatin1Char(' ') || c == QLatin1Char('\r') || c == QLatin1Char('\n') ||
           c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

std::function<void(int)>& knowledgeBase() {
    static std::function<void(int)> handler;
    return handler;
}
}  // namespace

// Takes the two ends in either order and clamps them to the text. In "ab cde f" a selection from 4
// to 5 becomes 3 to 6, "cde".
std::optional<TextSpan> widenToWords(const QString& text, int selStart, int selEnd) {
    int start = qBound(0, qMin(selStart, selEnd), int(text.size()));
    int end = qBound(0, qMax(selStart, selEnd), int(text.size()));
    if (start == end)
        return std::nullopt;
    while (start > 0 && !isBreak(text[start - 1]))
        --start;
    // In the same text 3 to 7 ends with the blank and shrinks to 6 instead of growing into "f".
    if (text[end - 1] == QLatin1Char(' ')) {
        while (end > start && text[end - 1] == QLatin1Char(' '))
            --end;
    } else {
        while (end < text.size() && !isBreak(text[end]))
            ++end;
    }
    // Only blanks were selected and no word touches them on the left.
    if (start == end)
        return std::nullopt;
    return TextSpan{start, end};
}

void setKnowledgeBaseLinkHandler(std::function<void(int id)> handler) {
    knowledgeBase() = std::move(handler);
}

MemoLinkResult memoLinkForWord(const QString& word) {
    static const QRegularExpression kb(QStringLiteral("^\\{KB(.*)\\}$"));
    const QRegularExpressionMatch m = kb.match(word);
    if (m.hasMatch()) {
        bool ok = false;
        const int id = m.captured(1).toInt(&ok);
        // "{KB12}" yields 12; "{KB}" and "{KBx}" do not convert and are reported, while "{KB0}"
        // converts and ends silently below.
        if (!ok) {
            showError(QStringLiteral("Ungültiger KnowledgeBase-Link!\n") + word);
            return MemoLinkResult::Nothing;
        }
        if (id <= 0 || !knowledgeBase())
            return MemoLinkResult::Nothing;
        knowledgeBase()(id);
        return MemoLinkResult::KnowledgeBase;
    }
    const bool mail = word.contains(QLatin1Char('@'));
    const DialogResult choice = askWithButtons(
        QStringLiteral("Markierter Text:\n") + word, MessageKind::Confirmation,
        {DialogResult::Yes, DialogResult::No, DialogResult::Ok, DialogResult::Cancel},
        {QStringLiteral("in &Zwischenablage kopieren"), QStringLiteral("im &Browser öffnen"),
         mail ? QStringLiteral("e&Mail schreiben") : QStringLiteral("Nummer &wählen"), QString()});
    // One closing full stop is dropped for browser, mail and dialling; the clipboard gets the word
    // unchanged.
    QString target = word;
    if (target.endsWith(QLatin1Char('.')))
        target.chop(1);
    switch (choice) {
        case DialogResult::Yes:
            QGuiApplication::clipboard()->setText(word);
            return MemoLinkResult::Clipboard;
        case DialogResult::No:
            browserOeffnen(target);
            return MemoLinkResult::Browser;
        case DialogResult::Ok:
            if (mail) {
                emailSchreiben(target);
                return MemoLinkResult::Mail;
            }
            telefonNummerWaehlen(target, QString());
            return MemoLinkResult::Dial;
        default:
            return MemoLinkResult::Nothing;
    }
}

MemoLinkResult memoLinkMenu(QPlainTextEdit* memo) {
    if (!memo)
        return MemoLinkResult::Nothing;
    QTextCursor cursor = memo->textCursor();
    const QString text = memo->toPlainText();
    const std::optional<TextSpan> span =
        widenToWords(text, cursor.selectionStart(), cursor.selectionEnd());
    if (!span)
        return MemoLinkResult::Nothing;
    // The first call sets the anchor, the second drags the end. The cursor is a copy, so the memo
    // shows the span only after setTextCursor.
    cursor.setPosition(span->start);
    cursor.setPosition(span->end, QTextCursor::KeepAnchor);
    memo->setTextCursor(cursor);
    return memoLinkForWord(text.mid(span->start, span->end - span->start));
}

}  // namespace vx::ui
