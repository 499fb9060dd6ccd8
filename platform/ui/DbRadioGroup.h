#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

namespace vx::db {
class DataSource;
}

namespace vx::ui {

class FieldLink;

// Radio buttons bound to a field: item i is checked when the field's text equals value i (the
// item's caption when no values are given); choosing an item writes its value at once.
class DbRadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit DbRadioGroup(QWidget* parent = nullptr);

    void setDataSource(vx::db::DataSource* source);
    void setDataField(const QString& name);
    QString dataField() const;
    FieldLink* link() const { return link_; }

    // The buttons are named after the group, "Item" and the index.
    void setItems(const QStringList& captions);
    void setValues(const QStringList& values) { values_ = values; }
    int itemIndex() const;
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }

private:
    QString valueOf(int index) const;
    void showField();
    void choose(int index);

    FieldLink* link_;
    QButtonGroup* buttons_;
    QStringList items_;
    QStringList values_;
    bool readOnly_ = false;
};

}  // namespace vx::ui
