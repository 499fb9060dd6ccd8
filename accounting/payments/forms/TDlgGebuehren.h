#pragma once

#include "platform/ui/Form.h"

#include <QDate>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Asks what cancelling a payment or a returned debit brings with it: the fees for the first
// open item, whether the items are debited or discounted again, the address's switches and, for
// a payment handed to accounting, the cancellation date and comment. The caller sets the mode
// first, hides the accounting group for a payment not exported and reads the values after OK.
class TDlgGebuehren : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgGebuehren(QWidget* parent = nullptr);

    // 0 a payment, 1 a direct debit, 2 a card payment.
    void SetModus(int m);
    void HideFibuGroup();
    // Leaving the date: the text read into `StornoDatum` and shown again.
    void EditDatumExit();
    // False when a check keeps the dialog open.
    bool ButtonOKClick();

    // -1 until SetModus.
    int Modus = -1;
    // The cancellation date read; invalid when none.
    QDate StornoDatum;

    QGroupBox *GroupBoxFibu = nullptr, *GroupBoxOP = nullptr, *GroupBoxAdresse = nullptr;
    QLineEdit* EditDatum = nullptr;
    QPlainTextEdit* MemoKommentar = nullptr;
    QLabel* LabelGebuehren = nullptr;
    QLineEdit* EditGebuehren = nullptr;
    QCheckBox *CheckBoxBankeinzug = nullptr, *CheckBoxSkonto = nullptr,
              *CheckBoxRatenzahler = nullptr, *CheckBoxLastschriftSperre = nullptr,
              *CheckBoxLiefersperre = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};
