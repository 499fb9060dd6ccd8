#pragma once

#include "accounting/payments/forms/BankListForm.h"

class QLabel;

namespace vx::ui {
class DbEdit;
}

// The bank accounts and credit cards of an address, as `Bankverbindungen` shows them: kept
// here, or one chosen (take mode), its ID left in TakeResult (0: none). A card ("KK") keeps its
// number, validity and check code in the account's fields, relabelled.
class TFormBankverbindungen : public vx::accounting::payments::BankListForm {
    Q_OBJECT

public:
    static inline int TakeResult = 0;

    explicit TFormBankverbindungen(QWidget* parent = nullptr);

    // The fields and labels of the current record's bank kind.
    void UpdateBankArtFields();

    vx::ui::DbEdit *EditEmpfaenger = nullptr, *EditBank = nullptr, *EditKontoNr = nullptr,
                   *EditBlz = nullptr, *EditBIC = nullptr, *EditIBAN = nullptr;
    QLabel *LabelEmpfaenger = nullptr, *LabelBank = nullptr, *LabelKontoNr = nullptr,
           *LabelBlz = nullptr, *LabelBIC = nullptr, *LabelIBAN = nullptr;

protected:
    void showList() override;
};
