#include "platform/ui/FieldLayout.h"

#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/PageControl.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace vx::ui {

FieldLayout::FieldLayout(db::DataSource* source, QHash<QString, QWidget*>* index)
    : source_(source), index_(index) {}

template <class C>
C* FieldLayout::bind(C* control, const QString& prefix, const QString& field, const QString& name) {
    control->setObjectName(name.isEmpty() ? prefix + field : name);
    control->setDataSource(source_);
    control->setDataField(field);
    if (index_)
        index_->insert(field, control);
    return control;
}

DbEdit* FieldLayout::boundEdit(QWidget* parent, const QString& field, const QString& name) {
    return bind(new DbEdit(parent), QStringLiteral("Edit"), field, name);
}

DbCheckBox* FieldLayout::boundCheck(QWidget* parent, const QString& caption, const QString& field,
                                    const QString& name) {
    auto* c = new DbCheckBox(parent);
    c->setText(caption);
    return bind(c, QStringLiteral("CheckBox"), field, name);
}

DbLookupComboBox* FieldLayout::boundLookup(QWidget* parent, const QString& field,
                                           const QString& name) {
    return bind(new DbLookupComboBox(parent), QStringLiteral("Lookup"), field, name);
}

DbMemo* FieldLayout::boundMemo(QWidget* parent, const QString& field, const QString& name) {
    return bind(new DbMemo(parent), QStringLiteral("Memo"), field, name);
}

DbRadioGroup* FieldLayout::boundRadio(QWidget* parent, const QString& title, const QString& field,
                                      const QStringList& items, const QStringList& values,
                                      const QString& name) {
    auto* g = new DbRadioGroup(parent);
    g->setTitle(title);
    g->setItems(items);
    g->setValues(values);
    return bind(g, QStringLiteral("RadioGroup"), field, name);
}

QWidget* FieldLayout::page(const QString& title) {
    auto* inner = new QWidget;
    column_ = new QVBoxLayout(inner);
    auto* scroll = new QScrollArea;
    scroll->setWidget(inner);
    scroll->setWidgetResizable(true);
    pages_->addTab(scroll, title);
    return inner;
}

QGroupBox* FieldLayout::group(const QString& title, const QString& name) {
    box_ = new QGroupBox(title);
    if (!name.isEmpty())
        box_->setObjectName(name);
    form_ = new QFormLayout(box_);
    column_->addWidget(box_);
    return box_;
}

DbEdit* FieldLayout::edit(const QString& caption, const QString& field, bool readOnly) {
    DbEdit* e = boundEdit(box_, field);
    e->setReadOnly(readOnly);
    captionRow(caption, e, field);
    return e;
}

DbCheckBox* FieldLayout::check(const QString& caption, const QString& field) {
    DbCheckBox* c = boundCheck(box_, caption, field);
    form_->addRow(c);
    return c;
}

DbRadioGroup* FieldLayout::radio(const QString& title, const QString& field,
                                 const QStringList& items, int first) {
    QStringList values;
    for (int i = 0; i < items.size(); ++i)
        values << QString::number(first + i);
    DbRadioGroup* g = boundRadio(nullptr, title, field, items, values);
    column_->addWidget(g);
    return g;
}

QLabel* FieldLayout::label(const QString& text, const QString& name) {
    auto* l = new QLabel(text, box_);
    l->setObjectName(name);
    form_->addRow(l);
    return l;
}

void FieldLayout::add(QWidget* widget) {
    column_->addWidget(widget);
}

void FieldLayout::addRow(const QString& caption, QWidget* widget) {
    form_->addRow(caption, widget);
}

void FieldLayout::addRow(QWidget* left, QWidget* right) {
    form_->addRow(left, right);
}

void FieldLayout::captionRow(const QString& caption, QWidget* widget, const QString& field) {
    auto* l = new QLabel(caption, box_);
    l->setObjectName(QStringLiteral("Label") + field);
    // The caption names its field for screen readers.
    l->setBuddy(widget);
    form_->addRow(l, widget);
}

void FieldLayout::stretch() {
    column_->addStretch();
}

}  // namespace vx::ui
