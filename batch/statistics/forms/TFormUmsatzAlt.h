#pragma once

#include "shell/lists/forms/ListForm.h"

namespace vx::ui {
class DbEdit;
}

namespace vx::batch::statistics {

// The old yearly totals of customers or suppliers (the turnover rows of no address): the year
// and its twelve months, whose total the save sums.
class TFormUmsatzAlt final : public shell::ListForm {
    Q_OBJECT

public:
    explicit TFormUmsatzAlt(db::DataSource* umsatz, QWidget* parent = nullptr);

    ui::DbEdit* EditJahr = nullptr;
    ui::DbEdit* EditSumme = nullptr;

protected:
    void storeTakeResult() override {}
    void resetTakeResult() override {}
};

}  // namespace vx::batch::statistics
