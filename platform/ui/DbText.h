#pragma once

#include <QLabel>

namespace vx::db {
class DataSource;
}

namespace vx::ui {

class FieldLink;

// A label that shows a field's display text.
class DbText : public QLabel {
    Q_OBJECT

public:
    explicit DbText(QWidget* parent = nullptr);

    void setDataSource(vx::db::DataSource* source);
    void setDataField(const QString& name);
    QString dataField() const;
    FieldLink* link() const { return link_; }

private:
    void showField();

    FieldLink* link_;
};

}  // namespace vx::ui
