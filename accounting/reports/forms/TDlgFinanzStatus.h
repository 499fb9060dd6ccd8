#pragma once

#include "accounting/reports/FinanzStatusOptionen.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace vx::ui {
class TSpinEditPlus;
}

// The choice of what the financial status contains. Loading options sets the check boxes as
// clicks by the user do, so that the dependent controls follow; "Erstellen" (also F2) closes
// with OK only when at least one section is chosen.
class TDlgFinanzStatus : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgFinanzStatus(QWidget* parent = nullptr);

    void LoadOptions(const vx::accounting::reports::FinanzStatusOptionen& o);
    vx::accounting::reports::FinanzStatusOptionen options() const;
    bool saveWanted() const;

    void CheckBoxOPClick();
    void CheckBoxVClick();
    void CheckBoxAuftragClick();
    void CheckBoxAuftrag2Click();
    void ButtonOKClick();

    QLabel* PanelHeadline = nullptr;
    QCheckBox *CheckBoxOP = nullptr, *CheckBoxOP1 = nullptr, *CheckBoxV = nullptr,
              *CheckBoxUSt = nullptr, *CheckBoxGuthaben = nullptr, *CheckBoxAuftrag = nullptr,
              *CheckBoxAuftrag2 = nullptr, *CheckBoxAuftrag3 = nullptr, *CheckBoxLeistung = nullptr,
              *CheckBoxVertrag = nullptr, *CheckBoxSave = nullptr;
    QLabel *LabelOP1 = nullptr, *LabelOP2 = nullptr, *LabelV1 = nullptr, *LabelV2 = nullptr,
           *LabelUSt1 = nullptr, *LabelUSt2 = nullptr, *LabelAuftrag = nullptr,
           *LabelAuftrag2 = nullptr, *LabelVertrag = nullptr;
    vx::ui::TSpinEditPlus *EditOP = nullptr, *EditV = nullptr, *EditUStMonat = nullptr,
                          *EditUStJahr = nullptr, *EditAuftrag = nullptr, *EditAuftrag2 = nullptr,
                          *EditVertrag = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void UStRegel();
};
