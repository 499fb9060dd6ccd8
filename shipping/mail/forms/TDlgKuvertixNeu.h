#pragma once

#include "platform/ui/Form.h"
#include "shipping/mail/TDatenModulKuvertix.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Asks for the event of a new mail rule and its carrier or client.
class TDlgKuvertixNeu : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgKuvertixNeu(QWidget* parent = nullptr);

    // The new rule's key after OK.
    const vx::shipping::mail::NeueKuvertixRegel& ergebnis() const { return ergebnis_; }

    QComboBox* ComboBoxEID = nullptr;
    QLabel* LabelEID2 = nullptr;
    QComboBox* ComboBoxEID2 = nullptr;
    QLabel* LabelMandant = nullptr;
    QLineEdit* EditMandant = nullptr;
    QPushButton* ButtonNeu = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

protected:
    void formShow() override;

private:
    void ereignisGewaehlt();
    void ButtonNeuClick();

    vx::shipping::mail::NeueKuvertixRegel ergebnis_;
};
