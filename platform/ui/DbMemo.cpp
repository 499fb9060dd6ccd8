/*
 * Binds a multi-line text box to one field through a FieldLink. The link's signals make showField
 * load the text and the read-only state, while keys, pastes and drops ask for edit state before
 * they change anything. Each change by the user marks the link modified, and leaving the box has
 * the link write the whole text through the writer.
 */
#include "platform/ui/DbMemo.h"

#include "platform/db/Field.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FieldLink.h"

#include <QApplication>
#include <QKeyEvent>

namespace vx::ui {

DbMemo::DbMemo(QWidget* parent) : QPlainTextEdit(parent), link_(new FieldLink(this)) {
    connect(link_, &FieldLink::dataChanged, this, &DbMemo::showField);
    connect(link_, &FieldLink::stateChanged, this, &DbMemo::showField);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        // textChanged also fires when showField fills the box, which must not count as the user's
        // change.
        if (!loading_)
            link_->setModified(true);
    });
    link_->setWriter([this](vx::db::Field& f) { f.setAsString(toPlainText()); });
}

void DbMemo::setDataSource(vx::db::DataSource* source) {
    link_->setDataSource(source);
}

void DbMemo::setDataField(const QString& name) {
    link_->setDataField(name);
}

QString DbMemo::dataField() const {
    return link_->dataField();
}

void DbMemo::setReadOnly(bool on) {
    ownReadOnly_ = on;
    QPlainTextEdit::setReadOnly(on || !link_->canModify());
}

void DbMemo::showField() {
    const bool readOnly = ownReadOnly_ || !link_->canModify();
    if (isReadOnly() != readOnly)
        QPlainTextEdit::setReadOnly(readOnly);
    if (link_->modified())
        return;
    const vx::db::Field* f = link_->field();
    const QString shown = f ? f->asString() : QString();
    // Setting the same text again would needlessly reset the cursor and the undo history.
    if (toPlainText() == shown)
        return;
    loading_ = true;
    setPlainText(shown);
    loading_ = false;
}

void DbMemo::keyPressEvent(QKeyEvent* event) {
    // Return, Enter and Tab insert text in a memo, yet isEditingKey leaves them out because they
    // are not printable.
    const bool changes = isEditingKey(*event) || event->key() == Qt::Key_Return ||
                         event->key() == Qt::Key_Enter || event->key() == Qt::Key_Tab;
    if (changes && !isReadOnly() && !link_->edit()) {
        QApplication::beep();
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void DbMemo::insertFromMimeData(const QMimeData* source) {
    if (!isReadOnly() && link_->edit())
        QPlainTextEdit::insertFromMimeData(source);
}

void DbMemo::mouseDoubleClickEvent(QMouseEvent* event) {
    // The base class selects the word first, so receivers of the signal find it selected.
    QPlainTextEdit::mouseDoubleClickEvent(event);
    Q_EMIT wordDoubleClicked();
}

void DbMemo::focusOutEvent(QFocusEvent* event) {
    link_->updateRecord();
    QPlainTextEdit::focusOutEvent(event);
}

}  // namespace vx::ui
