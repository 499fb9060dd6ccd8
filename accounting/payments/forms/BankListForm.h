#pragma once

#include "shell/lists/forms/ListForm.h"

class QGridLayout;
class QToolButton;

namespace vx::ui {
class DbLookupComboBox;
}

namespace vx::accounting::payments {

// What the two bank lists share: the ID of the record taken (0: none) kept in the cell of the
// window kind, the take button's hint and the bank-kind row, whose button picks from the input
// list "Bank-Arten".
class BankListForm : public shell::ListForm {
    Q_OBJECT

public:
    BankListForm(const QString& className, db::DataSource* source, shell::ListFormSettings settings,
                 int& takeResult, QWidget* parent = nullptr);

    QToolButton* ButtonBankArt = nullptr;
    ui::DbLookupComboBox* ComboBoxBankArt = nullptr;

    // The bank kinds, in take mode while the record is edited; the key taken then.
    void ButtonBankArtClick();

protected:
    void storeTakeResult() override;
    void resetTakeResult() override;
    // The bank-kind button and box in `grid` at `row`, from `column` on.
    void addBankArt(QGridLayout* grid, int row, int column);

private:
    int& takeResult_;
};

}  // namespace vx::accounting::payments
