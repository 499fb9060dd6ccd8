/*
 * Ties an editable combo box to one field through a FieldLink. The link's dataChanged brings the
 * field's text into the box; a choice, typing or a changing key first asks the link for edit state
 * and is refused when that fails. Writing back goes through the writer, which takes whatever text
 * the box holds at that moment.
 */
#include "platform/ui/DbComboBox.h"

#include "platform/db/Field.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FieldLink.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

namespace vx::ui {

DbComboBox::DbComboBox(QWidget* parent) : QComboBox(parent), link_(new FieldLink(this)) {
    // Must come before the connection to lineEdit() below, which is null while the box is not
    // editable.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(link_, &FieldLink::dataChanged, this, &DbComboBox::showField);
    connectGuarded(this, &QComboBox::activated, this, &DbComboBox::choose);
    // Typing goes to the line edit, not through keyPressEvent: go into edit state here.
    connectGuarded(lineEdit(), &QLineEdit::textEdited, this, [this] {
        if (readOnly_ || !link_->edit()) {
            QApplication::beep();
            showField();
            return;
        }
        link_->setModified(true);
    });
    link_->setWriter([this](vx::db::Field& f) { f.setText(currentText()); });
}

void DbComboBox::setDataSource(vx::db::DataSource* source) {
    link_->setDataSource(source);
}

void DbComboBox::setDataField(const QString& name) {
    link_->setDataField(name);
}

QString DbComboBox::dataField() const {
    return link_->dataField();
}

void DbComboBox::setReadOnly(bool on) {
    readOnly_ = on;
    if (lineEdit())
        lineEdit()->setReadOnly(on);
}

void DbComboBox::showField() {
    // Text entered but not yet written is not overwritten by a refresh.
    if (link_->modified())
        return;
    const vx::db::Field* f = link_->field();
    loading_ = true;
    const QString text = f ? f->text() : QString();
    const int at = findText(text);
    // A text missing from the list gives index -1, which empties the box; the edit text is set
    // afterwards so that it still shows.
    setCurrentIndex(at);
    if (isEditable())
        setEditText(text);
    loading_ = false;
}

void DbComboBox::choose(int) {
    if (loading_)
        return;
    if (readOnly_ || !link_->edit()) {
        showField();
        return;
    }
    link_->setModified(true);
    link_->updateRecord();
}

void DbComboBox::keyPressEvent(QKeyEvent* event) {
    // Up and Down type nothing but step to another item, so they need edit state as typing does.
    const bool changes =
        isEditingKey(*event) || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down;
    if (changes && (readOnly_ || !link_->edit())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DbComboBox::showPopup() {
    if (readOnly_ || !link_->canModify())
        return;
    QComboBox::showPopup();
}

void DbComboBox::wheelEvent(QWheelEvent* event) {
    // The wheel scrolls the form, it does not change the value.
    event->ignore();
}

void DbComboBox::focusOutEvent(QFocusEvent* event) {
    link_->updateRecord();
    QComboBox::focusOutEvent(event);
}

}  // namespace vx::ui
