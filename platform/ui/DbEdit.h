#pragma once

#include <QLineEdit>

namespace vx::db {
class DataSource;
}

namespace vx::ui {

class FieldLink;

// An edit bound to a field: shows its display text, its edit text while focused, and writes
// the typed text when left. The length is limited to the field's size.
class DbEdit : public QLineEdit {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit DbEdit(QWidget* parent = nullptr);

    void setDataSource(vx::db::DataSource* source);
    vx::db::DataSource* dataSource() const;
    void setDataField(const QString& name);
    QString dataField() const;
    FieldLink* link() const { return link_; }

    // Read-only on request; a field that cannot change makes the edit read-only anyway.
    void setReadOnly(bool on);

    // Typed letters become capitals.
    void setUpperCase(bool on) { upperCase_ = on; }
    bool upperCase() const { return upperCase_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void showField();

    FieldLink* link_;
    bool upperCase_ = false;
    bool ownReadOnly_ = false;
};

// True for keys that change an edit's text (typing, deleting, pasting, cutting).
bool isEditingKey(const QKeyEvent& event);

}  // namespace vx::ui
