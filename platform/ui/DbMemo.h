#pragma once

#include <QPlainTextEdit>

namespace vx::db {
class DataSource;
}

namespace vx::ui {

class FieldLink;

// A multi-line text bound to a memo or text field; written when left.
class DbMemo : public QPlainTextEdit {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit DbMemo(QWidget* parent = nullptr);

    void setDataSource(vx::db::DataSource* source);
    void setDataField(const QString& name);
    QString dataField() const;
    FieldLink* link() const { return link_; }
    void setReadOnly(bool on);

Q_SIGNALS:
    // After a double click has selected a word (the memo link menu starts here).
    void wordDoubleClicked();

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void showField();

    FieldLink* link_;
    bool ownReadOnly_ = false;
    bool loading_ = false;
};

}  // namespace vx::ui
