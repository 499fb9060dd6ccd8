#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

#include "platform/db/DataSource.h"

namespace vx::db {
class Field;
class Table;
}  // namespace vx::db

namespace vx::ui {

// The bond of one control to one field of a data source. It tells the control when to show the
// record anew, puts the table into edit state before the control changes anything, and writes
// the control's value into the field when the control is left or the record is saved.
class FieldLink : public QObject {
    Q_OBJECT

public:
    explicit FieldLink(QObject* control);
    ~FieldLink() override;

    void setDataSource(vx::db::DataSource* source);
    vx::db::DataSource* dataSource() const { return source_; }
    void setDataField(const QString& name);
    QString dataField() const { return fieldName_; }

    vx::db::Table* table() const;
    // The field on an open table; nullptr otherwise.
    vx::db::Field* field() const;
    bool isEditing() const;
    // The field can be changed at all (open, not read-only, not calculated).
    bool canModify() const;
    // Edit state for a change; false when the table stays in browse state.
    bool edit();

    bool modified() const { return modified_; }
    void setModified(bool on) { modified_ = on; }

    // Writes the control's value through `writer` when modified; false when the field refused
    // it (the error was shown and the control keeps its text).
    bool updateRecord();
    void setWriter(std::function<void(vx::db::Field&)> writer) { writer_ = std::move(writer); }

Q_SIGNALS:
    // The control should show the field anew.
    void dataChanged();
    // The table's state changed (browse, edit, insert, closed).
    void stateChanged();

private:
    void onDataChanged(vx::db::Field* field);

    QPointer<vx::db::DataSource> source_;
    QString fieldName_;
    bool modified_ = false;
    bool writing_ = false;
    std::function<void(vx::db::Field&)> writer_;
    QMetaObject::Connection dataConn_, stateConn_;
};

// Writes the pending changes of every control bound to `table`; false when one was refused.
// Call before saving a record from code that does not move the focus (keys, buttons do).
bool updateBoundControls(vx::db::Table& table);

}  // namespace vx::ui
