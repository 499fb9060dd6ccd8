#pragma once

#include <QCheckBox>

namespace vx::db {
class DataSource;
}

namespace vx::ui {

class FieldLink;

// A check box bound to a field. Boolean fields map to checked directly; other fields are
// checked when their text is one of valueChecked (";" separates several) and get valueChecked
// or valueUnchecked written.
class DbCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly)

public:
    explicit DbCheckBox(QWidget* parent = nullptr);

    void setDataSource(vx::db::DataSource* source);
    void setDataField(const QString& name);
    QString dataField() const;
    FieldLink* link() const { return link_; }

    void setValueChecked(const QString& v) { valueChecked_ = v; }
    void setValueUnchecked(const QString& v) { valueUnchecked_ = v; }
    bool isReadOnly() const { return readOnly_; }
    void setReadOnly(bool on) { readOnly_ = on; }

protected:
    void nextCheckState() override;

private:
    void showField();

    FieldLink* link_;
    QString valueChecked_ = QStringLiteral("True");
    QString valueUnchecked_ = QStringLiteral("False");
    bool readOnly_ = false;
};

}  // namespace vx::ui
