#pragma once

#include "platform/ui/Form.h"

#include <array>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vx::db {
class DataSource;
class Table;
}  // namespace vx::db

namespace vx::ui {
class DbEdit;
}

// Edits one record of the client's number ranges: the date it applies from and its start
// numbers. The caller appends the record or puts it into editing, then shows the dialog
// modally; it works directly on the cursor of `source`.
class TDlgBelegNummern : public vx::ui::Form {
    Q_OBJECT
public:
    explicit TDlgBelegNummern(vx::db::DataSource& source, QWidget* parent = nullptr);
    ~TDlgBelegNummern() override;

    vx::db::DataSource& dataSource() const { return source_; }

    // Call before showing, once the record stands: the help code of its range.
    void prepare();
    // The layout of the record's code and the shared credit-note range.
    void applyLayout();
    // "Übertragen": the first number into the rows below, after asking.
    void copyDown();
    // "Speichern": closes with OK only after a successful save.
    void save();

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool canClose() override;

private:
    vx::db::Table& table() const;
    int code() const;
    bool editing() const;
    void updateCopyButton();
    void onSharedToggled(bool on);

    vx::db::DataSource& source_;
    vx::ui::DbEdit* editAbDatum_ = nullptr;
    QCheckBox* checkShared_ = nullptr;
    std::array<vx::ui::DbEdit*, 10> edits_{};
    std::array<QLabel*, 10> labels_{};
    QLabel* noteFirst_ = nullptr;
    QLabel* noteWieRechnung_ = nullptr;
    QPushButton* buttonDown_ = nullptr;
    QPushButton* buttonOK_ = nullptr;
    QPushButton* buttonCancel_ = nullptr;
    QMetaObject::Connection focusConnection_;
    bool loading_ = false;
    bool closingAfterSave_ = false;
};
