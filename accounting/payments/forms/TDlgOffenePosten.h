#pragma once

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;
class TDatenModul;

namespace vx::ui {
class DbGrid;
}

// Offsets a credit against the open items of its address: the credit's amount and what is left
// of it above the grid of the items the data module's open items show. "Verrechnen" closes with
// OK on the item chosen there.
class TDlgOffenePosten : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgOffenePosten(TDatenModul& dm, QWidget* parent = nullptr);
    ~TDlgOffenePosten() override;

    // Shows the credit payment `zahlungId`'s amount and free amount.
    void Anzeigen(int zahlungId);

    QLineEdit *EditBetrag = nullptr, *EditBetragFrei = nullptr;
    vx::ui::DbGrid* DBGridOffenePosten = nullptr;
    QPushButton *ButtonVerrechnen = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;

private:
    TDatenModul& dm_;
};
