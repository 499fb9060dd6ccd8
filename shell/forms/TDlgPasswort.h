#pragma once

#include "core/employees/EmployeePassword.h"
#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;

namespace vx::db {
class Table;
}

// Takes a new password twice; the password change drives it and checks the entries.
class TDlgPasswort : public vx::ui::Form {
    Q_OBJECT
public:
    explicit TDlgPasswort(QWidget* parent = nullptr);

    // The first pass: one empty edit and the length rule.
    void prepareFirstEntry();
    // The second pass: the first entry greyed, the control edit empty and focused on activation.
    void prepareSecondEntry();
    QString firstEntry() const;
    QString secondEntry() const;

protected:
    void formShow() override;
    void changeEvent(QEvent* event) override;

private:
    QLabel* label_ = nullptr;
    QLineEdit* edit1_ = nullptr;
    QLineEdit* edit2_ = nullptr;
};

// The password change of the logged-in employee through this dialog; `benutzer` stands on his
// record. True when a new password was saved.
bool PasswortAendern(vx::db::Table& benutzer, QWidget* parent = nullptr);
