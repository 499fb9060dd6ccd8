#pragma once

#include <QPlainTextEdit>

// The text column of a block text, worked by block numbers: every change that could move
// several lines at once (paste, cut, drop, undo and redo, the context menu, typing over a
// selection across lines, deleting a selection) is refused, so that each line keeps its entry
// in the restriction column. A line is added only by insertLineBreak().
class BlockTextMemo : public QPlainTextEdit {
    Q_OBJECT

public:
    explicit BlockTextMemo(QWidget* parent = nullptr);

    // Inserts a line break at the caret.
    void insertLineBreak();
    // The key last pressed in the memo.
    int lastKey() const { return lastKey_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    bool multiLineSelection() const;

    int lastKey_ = 0;
};
