#include "platform/ui/DbText.h"

#include "platform/db/Field.h"
#include "platform/ui/FieldLink.h"

namespace vx::ui {

DbText::DbText(QWidget* parent) : QLabel(parent), link_(new FieldLink(this)) {
    setTextFormat(Qt::PlainText);
    connect(link_, &FieldLink::dataChanged, this, &DbText::showField);
}

void DbText::setDataSource(vx::db::DataSource* source) {
    link_->setDataSource(source);
}

void DbText::setDataField(const QString& name) {
    link_->setDataField(name);
}

QString DbText::dataField() const {
    return link_->dataField();
}

void DbText::showField() {
    const vx::db::Field* f = link_->field();
    setText(f ? f->displayText() : QString());
}

}  // namespace vx::ui
