#include "platform/ui/DbLookupComboBox.h"

#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/FieldLink.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QStandardItemModel>
#include <QTableView>

namespace vx::ui {

DbLookupComboBox::DbLookupComboBox(QWidget* parent)
    : QComboBox(parent), link_(new FieldLink(this)) {
    setEditable(false);
    // Several list fields show side by side in the drop-down list; the box shows the name.
    auto* list = new QTableView(this);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->horizontalHeader()->setVisible(false);
    list->verticalHeader()->setVisible(false);
    list->setShowGrid(false);
    list->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    setModel(new QStandardItemModel(this));
    setView(list);
    connect(link_, &FieldLink::dataChanged, this, &DbLookupComboBox::showField);
    connectGuarded(this, &QComboBox::activated, this, &DbLookupComboBox::choose);
    link_->setWriter([this](vx::db::Field& f) { f.setValue(currentData()); });
}

void DbLookupComboBox::setDataSource(vx::db::DataSource* source) {
    link_->setDataSource(source);
}

void DbLookupComboBox::setDataField(const QString& name) {
    link_->setDataField(name);
}

QString DbLookupComboBox::dataField() const {
    return link_->dataField();
}

void DbLookupComboBox::setListSource(vx::db::DataSource* source) {
    if (listSource_)
        disconnect(listSource_, nullptr, this, nullptr);
    listSource_ = source;
    if (listSource_) {
        connect(listSource_, &vx::db::DataSource::stateChanged, this, [this] {
            if (listSource_->dataSet() && listSource_->dataSet()->state() == vx::db::State::Browse)
                reloadList();
        });
        // A refresh or a move of the list's cursor may bring entries written by another
        // cursor; the list is read again before it is needed.
        connect(listSource_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
            if (!f)
                stale_ = true;
        });
    }
    reloadList();
}

void DbLookupComboBox::setKeyField(const QString& name) {
    keyField_ = name;
    // The list source may have come first: its list is read with what it is read by.
    if (listSource_)
        reloadList();
}

void DbLookupComboBox::setListFields(const QString& names) {
    listFields_ = names;
    if (listSource_)
        reloadList();
}

void DbLookupComboBox::reloadList() {
    loading_ = true;
    auto* items = static_cast<QStandardItemModel*>(model());
    items->clear();
    vx::db::Table* t = listSource_ ? listSource_->dataSet() : nullptr;
    if (t && t->isOpen() && t->state() == vx::db::State::Browse && !keyField_.isEmpty()) {
        const QStringList shown = listFields_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        // The list cursor is shared with its own controls: read it quietly and put it back.
        vx::db::ControlsGuard quiet(*t);
        vx::db::ViewGuard back(*t);
        for (t->first(); !t->eof(); t->next()) {
            QList<QStandardItem*> row;
            for (const QString& name : shown) {
                const vx::db::Field* f = t->findField(name);
                row << new QStandardItem(f ? f->displayText() : QString());
            }
            if (row.isEmpty())
                row << new QStandardItem();
            const vx::db::Field* key = t->findField(keyField_);
            for (QStandardItem* item : row)
                item->setData(key ? key->value() : QVariant(), Qt::UserRole);
            items->appendRow(row);
        }
    }
    setModelColumn(displayColumn());
    loading_ = false;
    // The guards above told of the quiet reading as a move of the list's cursor.
    stale_ = false;
    showField();
}

int DbLookupComboBox::displayColumn() const {
    // The box names the record: the first list field that is not the key ("Frau", not "F").
    const QStringList shown = listFields_.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const int columns = model()->columnCount();
    for (int i = 0; i < shown.size() && i < columns; ++i)
        if (shown[i].compare(keyField_, Qt::CaseInsensitive) != 0)
            return i;
    return 0;
}

QVariant DbLookupComboBox::keyValue() const {
    const vx::db::Field* f = link_->field();
    return f ? f->value() : QVariant();
}

void DbLookupComboBox::showField() {
    const QVariant key = keyValue();
    loading_ = true;
    int at = -1;
    if (!key.isNull()) {
        for (int i = 0; i < count(); ++i) {
            if (itemData(i) == key) {
                at = i;
                break;
            }
        }
        if (at < 0 && stale_) {
            // An entry the list read before was not there yet.
            loading_ = false;
            reloadList();
            return;
        }
    }
    setCurrentIndex(at);
    loading_ = false;
}

void DbLookupComboBox::choose(int) {
    if (loading_)
        return;
    if (readOnly_ || !link_->edit()) {
        showField();
        return;
    }
    link_->setModified(true);
    link_->updateRecord();
}

void DbLookupComboBox::clearValue() {
    if (readOnly_ || !link_->edit())
        return;
    loading_ = true;
    setCurrentIndex(-1);
    loading_ = false;
    link_->setModified(true);
    link_->updateRecord();
}

void DbLookupComboBox::keyPressEvent(QKeyEvent* event) {
    const int k = event->key();
    const bool changes = k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Home ||
                         k == Qt::Key_End || k == Qt::Key_PageUp || k == Qt::Key_PageDown ||
                         (!event->text().isEmpty() && event->text().front().isPrint());
    if (changes && (readOnly_ || !link_->edit())) {
        QApplication::beep();
        event->accept();
        return;
    }
    QComboBox::keyPressEvent(event);
}

void DbLookupComboBox::showPopup() {
    if (readOnly_ || !link_->canModify())
        return;
    if (stale_)
        reloadList();
    QComboBox::showPopup();
}

void DbLookupComboBox::wheelEvent(QWheelEvent* event) {
    event->ignore();
}

}  // namespace vx::ui
