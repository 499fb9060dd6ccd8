#pragma once

#include "core/employees/LoginCheck.h"
#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

namespace vx::db {
class Table;
}

// Asks for login name and password. After it closes, loginResult() tells whether they were
// valid; the employee table then stands on the employee's record.
class TDlgLogin : public vx::ui::Form {
    Q_OBJECT
public:
    explicit TDlgLogin(vx::db::Table& benutzer, QWidget* parent = nullptr);

    bool loginResult() const { return loginResult_; }
    int failedTries() const { return check_.failedTries(); }

    void ButtonOKClick();

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormActivate();

    vx::core::LoginCheck check_;
    bool loginResult_ = false;
    QLineEdit* editKennung_ = nullptr;
    QLineEdit* editPasswort_ = nullptr;
};
