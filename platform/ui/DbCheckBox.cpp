#include "platform/ui/DbCheckBox.h"

#include "platform/db/Field.h"
#include "platform/ui/FieldLink.h"

#include <QApplication>

namespace vx::ui {

DbCheckBox::DbCheckBox(QWidget* parent) : QCheckBox(parent), link_(new FieldLink(this)) {
    connect(link_, &FieldLink::dataChanged, this, &DbCheckBox::showField);
    link_->setWriter([this](vx::db::Field& f) {
        if (f.dataType() == vx::db::FieldType::Boolean)
            f.setAsBoolean(isChecked());
        else
            f.setText(
                (isChecked() ? valueChecked_ : valueUnchecked_).section(QLatin1Char(';'), 0, 0));
    });
}

void DbCheckBox::setDataSource(vx::db::DataSource* source) {
    link_->setDataSource(source);
}

void DbCheckBox::setDataField(const QString& name) {
    link_->setDataField(name);
}

QString DbCheckBox::dataField() const {
    return link_->dataField();
}

void DbCheckBox::showField() {
    const vx::db::Field* f = link_->field();
    bool on = false;
    if (f && !f->isNull()) {
        if (f->dataType() == vx::db::FieldType::Boolean) {
            on = f->asBoolean();
        } else {
            const QString text = f->text().trimmed();
            for (const QString& v : valueChecked_.split(QLatin1Char(';')))
                on = on || text.compare(v.trimmed(), Qt::CaseInsensitive) == 0;
        }
    }
    setChecked(on);
}

void DbCheckBox::nextCheckState() {
    if (readOnly_ || !link_->edit()) {
        QApplication::beep();
        return;
    }
    QCheckBox::nextCheckState();
    link_->setModified(true);
    link_->updateRecord();
}

}  // namespace vx::ui
