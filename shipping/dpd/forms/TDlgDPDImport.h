#pragma once

#include "platform/ui/Form.h"
#include "shipping/dpd/DpdOrderImport.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

// " DPD-Import": the values every parcel of an order file shares. OK once they passed the checks.
class TDlgDPDImport : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgDPDImport(QWidget* parent = nullptr);

    // "&Importieren": the checks in their order, then OK.
    void ButtonImportierenClick();
    const vx::shipping::dpd::OrderDefaults& values() const { return values_; }

    QLineEdit *EditAdresse = nullptr, *EditZuHaenden = nullptr, *EditTelefon = nullptr,
              *EditReferenz1 = nullptr, *EditReferenz2 = nullptr, *EditGewicht = nullptr;
    QComboBox* ComboBoxService = nullptr;
    QCheckBox* CheckBoxAbsender = nullptr;
    QPushButton *ButtonImportieren = nullptr, *ButtonAbbrechen = nullptr;

private:
    vx::shipping::dpd::OrderDefaults values_;
};
