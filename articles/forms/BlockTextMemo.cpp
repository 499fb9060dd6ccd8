/*
 * A plain text editor that lets through only edits touching at most one line break. Key presses
 * are filtered before the base class sees them, and the remaining ways in are switched off or
 * overridden.
 */
#include "articles/forms/BlockTextMemo.h"

#include <QKeyEvent>
#include <QTextBlock>

BlockTextMemo::BlockTextMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
}

void BlockTextMemo::insertLineBreak() {
    // Replaces a Backspace remembered from before, which a reader of lastKey() would otherwise
    // take for the cause of this change.
    lastKey_ = Qt::Key_Return;
    QTextCursor c = textCursor();
    // insertPlainText would replace a selection, and with it perhaps several lines.
    c.clearSelection();
    setTextCursor(c);
    insertPlainText(QStringLiteral("\n"));
}

bool BlockTextMemo::multiLineSelection() const {
    const QTextCursor c = textCursor();
    if (!c.hasSelection())
        return false;
    // A selection that ends at the very start of the next line counts too, since it includes the
    // line break.
    return document()->findBlock(c.selectionStart()) != document()->findBlock(c.selectionEnd());
}

void BlockTextMemo::keyPressEvent(QKeyEvent* event) {
    // Noted before the base class runs, because textChanged fires inside its handler and the
    // receiver asks for the key there.
    lastKey_ = event->key();
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const bool erase = event->key() == Qt::Key_Delete || event->key() == Qt::Key_Backspace;
    if (event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
        event->matches(QKeySequence::Undo) || event->matches(QKeySequence::Redo) ||
        event->matches(QKeySequence::DeleteStartOfWord) ||
        event->matches(QKeySequence::DeleteEndOfWord) ||
        event->matches(QKeySequence::DeleteCompleteLine) || enter ||
        (erase && textCursor().hasSelection()) ||
        (!event->text().isEmpty() && event->text().front().isPrint() && multiLineSelection())) {
        // Accepted although nothing is done, so the key does not travel on to the parent widget.
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void BlockTextMemo::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

bool BlockTextMemo::canInsertFromMimeData(const QMimeData*) const {
    return false;
}

// Left empty on purpose: pasting that does not come from a key press, such as a call of paste(),
// ends here as well.
void BlockTextMemo::insertFromMimeData(const QMimeData*) {}
