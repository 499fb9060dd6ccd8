#pragma once

#include <QComboBox>
#include <QVariant>

namespace vx::db {
class DataSource;
}

namespace vx::ui {

class FieldLink;

// A choice from the records of a list source: the field holds the key of the chosen record,
// the box shows its list fields. The list is read when the list source is set or goes back to
// browsing, and again before it opens or misses the field's key once the list's table was
// refreshed or moved.
class DbLookupComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit DbLookupComboBox(QWidget* parent = nullptr);

    void setDataSource(vx::db::DataSource* source);
    void setDataField(const QString& name);
    QString dataField() const;
    FieldLink* link() const { return link_; }

    // The list: the records of `source`, identified by `keyField`, shown by `listFields`
    // ("A;B": side by side in the drop-down list, the box itself shows the first).
    void setListSource(vx::db::DataSource* source);
    // Each of the three may come first; the list is read again with each.
    void setKeyField(const QString& name);
    void setListFields(const QString& names);
    void setDropDownRows(int rows) { setMaxVisibleItems(rows); }
    // Reads the list anew from the list source.
    void reloadList();

    QVariant keyValue() const;
    // Empties the field (the forms bind this to Del).
    void clearValue();

    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showPopup() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showField();
    int displayColumn() const;
    void choose(int index);

    FieldLink* link_;
    vx::db::DataSource* listSource_ = nullptr;
    QString keyField_;
    QString listFields_;
    bool readOnly_ = false;
    bool loading_ = false;
    bool stale_ = false;
};

}  // namespace vx::ui
