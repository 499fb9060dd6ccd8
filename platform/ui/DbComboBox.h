#pragma once

#include <QComboBox>

namespace vx::db {
class DataSource;
}

namespace vx::ui {

class FieldLink;

// A combo box bound to a field: the field holds the text. A chosen item is written at once,
// a typed text when the box is left.
class DbComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit DbComboBox(QWidget* parent = nullptr);

    void setDataSource(vx::db::DataSource* source);
    void setDataField(const QString& name);
    QString dataField() const;
    FieldLink* link() const { return link_; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showPopup() override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void showField();
    void choose(int index);

    FieldLink* link_;
    bool readOnly_ = false;
    bool loading_ = false;
};

}  // namespace vx::ui
