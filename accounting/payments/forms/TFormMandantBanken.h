#pragma once

#include "accounting/payments/forms/BankListForm.h"

namespace vx::ui {
class DbEdit;
}

// The active client's own bank accounts (`MandantBanken`): kept here, or one chosen (take mode),
// its ID, which is also the account's accounting account, left in TakeResult (0: none).
class TFormMandantBanken : public vx::accounting::payments::BankListForm {
    Q_OBJECT

public:
    static inline int TakeResult = 0;

    explicit TFormMandantBanken(QWidget* parent = nullptr);

    vx::ui::DbEdit* EditID = nullptr;
};
