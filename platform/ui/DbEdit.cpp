/*
 * Keeps a line edit and one field in step through a FieldLink. Signals from the link lead to
 * showField, which sets the read-only state, the length limit and the text. Keys pass
 * keyPressEvent, which checks the characters and asks for edit state before the text changes;
 * other changes are caught afterwards by textEdited. Leaving the edit has the link write the text,
 * and a failed write brings the focus back.
 */
#include "platform/ui/DbEdit.h"

#include "platform/db/Field.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/FieldLink.h"

#include <QApplication>
#include <QKeyEvent>

namespace vx::ui {

// The order of the tests matters: paste, cut and the deleting keys may carry Ctrl, so they are
// recognised before Ctrl combinations such as Ctrl+C are ruled out. Return, Tab and Escape give no
// printable text and count as not editing.
bool isEditingKey(const QKeyEvent& e) {
    if (e.matches(QKeySequence::Paste) || e.matches(QKeySequence::Cut) ||
        e.matches(QKeySequence::Undo) || e.matches(QKeySequence::Redo))
        return true;
    if (e.key() == Qt::Key_Backspace || e.key() == Qt::Key_Delete)
        return true;
    if (e.modifiers() & (Qt::ControlModifier | Qt::MetaModifier))
        return false;
    const QString t = e.text();
    return !t.isEmpty() && t.front().isPrint();
}

DbEdit::DbEdit(QWidget* parent) : QLineEdit(parent), link_(new FieldLink(this)) {
    connect(link_, &FieldLink::dataChanged, this, &DbEdit::showField);
    connect(link_, &FieldLink::stateChanged, this, &DbEdit::showField);
    // Changes that bypass the keys (the context menu, dropping text) go into edit state here.
    connectGuarded(this, &QLineEdit::textEdited, this, [this] {
        if (!link_->edit()) {
            QApplication::beep();
            // The text has already changed here; without clearing the flag showField would return
            // early and leave the refused text standing.
            link_->setModified(false);
            showField();
            return;
        }
        link_->setModified(true);
    });
    link_->setWriter([this](vx::db::Field& f) { f.setText(text()); });
}

void DbEdit::setDataSource(vx::db::DataSource* source) {
    link_->setDataSource(source);
}

vx::db::DataSource* DbEdit::dataSource() const {
    return link_->dataSource();
}

void DbEdit::setDataField(const QString& name) {
    link_->setDataField(name);
}

QString DbEdit::dataField() const {
    return link_->dataField();
}

void DbEdit::setReadOnly(bool on) {
    ownReadOnly_ = on;
    QLineEdit::setReadOnly(on || !link_->canModify());
}

void DbEdit::showField() {
    // Brought up to date even while typed text is pending, hence ahead of the modified test.
    const bool readOnly = ownReadOnly_ || !link_->canModify();
    if (isReadOnly() != readOnly)
        QLineEdit::setReadOnly(readOnly);
    if (link_->modified())
        return;
    const vx::db::Field* f = link_->field();
    if (!f) {
        clear();
        return;
    }
    // Setting the length resets the selection: only when it changes.
    const int length =
        f->dataType() == vx::db::FieldType::String && f->size() > 0 ? f->size() : 32767;
    if (maxLength() != length)
        setMaxLength(length);
    const QString shown = hasFocus() ? f->text() : f->displayText();
    if (text() != shown)
        setText(shown);
}

void DbEdit::keyPressEvent(QKeyEvent* event) {
    if (isEditingKey(*event) && !isReadOnly()) {
        if (const db::Field* f = link_->field()) {
            for (const QChar c : event->text()) {
                if (c.isPrint() && !f->isValidChar(c)) {
                    QApplication::beep();
                    event->accept();
                    return;
                }
            }
        }
        // Into edit state before the character lands, so that re-reading the record for the
        // edit does not swallow it.
        if (!link_->edit()) {
            QApplication::beep();
            event->accept();
            return;
        }
        // The text of a key event cannot be changed, so a copy carrying the capitals goes to the
        // base class instead.
        if (upperCase_ && !event->text().isEmpty() && event->text() != event->text().toUpper()) {
            QKeyEvent upper(event->type(), event->key(), event->modifiers(),
                            event->text().toUpper(), event->isAutoRepeat());
            QLineEdit::keyPressEvent(&upper);
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DbEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    showField();
}

void DbEdit::focusOutEvent(QFocusEvent* event) {
    if (!link_->updateRecord()) {
        QLineEdit::focusOutEvent(event);
        // The base class finishes its focus-out handling first, then the focus is taken back so
        // the user can correct the entry.
        setFocus();
        return;
    }
    QLineEdit::focusOutEvent(event);
    // The focus is gone by now, so this swaps the edit text for the display text.
    showField();
}

}  // namespace vx::ui
