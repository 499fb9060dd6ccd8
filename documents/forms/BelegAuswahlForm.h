#pragma once

#include "platform/ui/Form.h"

class QVBoxLayout;
class QToolButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbGrid;
}

// A modal chooser over a table object of the data module in the caller's range: its own data
// source is bound only while the window is shown; OK leaves the table on the chosen record.
class BelegAuswahlForm : public vx::ui::Form {
    Q_OBJECT

public:
    BelegAuswahlForm(const QString& className, const QString& caption, int helpCode,
                     QWidget* parent = nullptr);
    ~BelegAuswahlForm() override;

    vx::db::Table* table() const;
    vx::db::DataSource* dataSource() const { return source_; }

    QToolButton* ToolButtonTake = nullptr;
    vx::ui::DbGrid* grid = nullptr;

protected:
    // The table object the window shows.
    virtual vx::db::Table* shownTable() const = 0;
    // Around the binding: what the table computes only while the window is shown.
    virtual void attach(vx::db::Table&) {}
    virtual void detach(vx::db::Table&) {}

    void formShow() override;
    void formClose() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    QVBoxLayout* body() const { return body_; }

private:
    vx::db::DataSource* source_ = nullptr;
    vx::db::Table* attached_ = nullptr;
    QVBoxLayout* body_ = nullptr;
};
