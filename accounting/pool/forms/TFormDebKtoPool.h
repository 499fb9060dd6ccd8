#pragma once

#include "shell/lists/forms/ListForm.h"

namespace vx::accounting {
class TDatenModulDebKtoPool;
}
namespace vx::ui {
class DbEdit;
}

// The pool of collective debtor accounts: the name ranges and their accounts, maintained here
// or, in take mode, one account chosen.
class TFormDebKtoPool : public vx::shell::ListForm {
    Q_OBJECT

public:
    explicit TFormDebKtoPool(vx::accounting::TDatenModulDebKtoPool& pool,
                             QWidget* parent = nullptr);

    // The account taken, 0 while none was; emptied when the form is shown.
    static inline int DebKtoPoolAuswahl = 0;

    vx::ui::DbEdit* EditVonIDa = nullptr;
    vx::ui::DbEdit* EditBisIDa = nullptr;
    vx::ui::DbEdit* EditDebitorenKonto = nullptr;
    vx::ui::DbEdit* EditBemerkung = nullptr;

protected:
    void storeTakeResult() override;
    void resetTakeResult() override;
};
