#include "platform/ui/DbRadioGroup.h"

#include "platform/db/Field.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/FieldLink.h"

#include <QApplication>
#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace vx::ui {

DbRadioGroup::DbRadioGroup(QWidget* parent)
    : QGroupBox(parent), link_(new FieldLink(this)), buttons_(new QButtonGroup(this)) {
    new QVBoxLayout(this);
    connect(link_, &FieldLink::dataChanged, this, &DbRadioGroup::showField);
    connectGuarded(buttons_, &QButtonGroup::idClicked, this, &DbRadioGroup::choose);
    link_->setWriter([this](vx::db::Field& f) { f.setText(valueOf(itemIndex())); });
}

void DbRadioGroup::setDataSource(vx::db::DataSource* source) {
    link_->setDataSource(source);
}

void DbRadioGroup::setDataField(const QString& name) {
    link_->setDataField(name);
}

QString DbRadioGroup::dataField() const {
    return link_->dataField();
}

void DbRadioGroup::setItems(const QStringList& captions) {
    for (QAbstractButton* b : buttons_->buttons())
        delete b;
    items_ = captions;
    for (int i = 0; i < captions.size(); ++i) {
        auto* b = new QRadioButton(captions[i], this);
        b->setObjectName(objectName() + QStringLiteral("Item") + QString::number(i));
        buttons_->addButton(b, i);
        layout()->addWidget(b);
    }
    showField();
}

QString DbRadioGroup::valueOf(int index) const {
    if (index < 0)
        return {};
    if (index < values_.size())
        return values_[index];
    return index < items_.size() ? items_[index] : QString();
}

int DbRadioGroup::itemIndex() const {
    return buttons_->checkedId();
}

void DbRadioGroup::showField() {
    const vx::db::Field* f = link_->field();
    const QString text = f ? f->text() : QString();
    int at = -1;
    for (int i = 0; i < items_.size() && f && !f->isNull(); ++i) {
        if (valueOf(i) == text) {
            at = i;
            break;
        }
    }
    buttons_->setExclusive(false);
    for (QAbstractButton* b : buttons_->buttons())
        b->setChecked(buttons_->id(b) == at);
    buttons_->setExclusive(true);
}

void DbRadioGroup::choose(int) {
    if (readOnly_ || !link_->edit()) {
        QApplication::beep();
        showField();
        return;
    }
    link_->setModified(true);
    link_->updateRecord();
}

}  // namespace vx::ui
