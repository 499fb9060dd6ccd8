#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QLineEdit;
class QPushButton;

namespace vx::ui {
class DbCheckBox;
class DbEdit;
}  // namespace vx::ui

namespace vx::production {

class TDatenModulSorvantaKalk;

// How many pieces fit on the print sheet of one run, lengthwise, crosswise and the better of
// the two; halves or doubles the sheet and takes the first material line's sheet over.
class TDlgNutzen : public ui::Form {
    Q_OBJECT

public:
    TDlgNutzen(TDatenModulSorvantaKalk& kalk, int run, QWidget* parent = nullptr);
    ~TDlgNutzen() override;

    int run() const { return run_; }
    // A format, switch or ups value of the run changed while the dialog showed.
    bool changed() const { return changed_; }

    // The ups of the run into the result boxes; written to the head unless `displayOnly`.
    void ComputeNutzen(bool displayOnly);
    void HalveOrDouble(bool halve);
    void TakeMaterialSheet();

    ui::DbEdit *EditRohFormat1 = nullptr, *EditRohFormat2 = nullptr;
    ui::DbEdit *EditDruckBogen1 = nullptr, *EditDruckBogen2 = nullptr, *EditNutzen = nullptr;
    ui::DbCheckBox* CheckBoxAutomatisch = nullptr;
    QLineEdit *EditN11 = nullptr, *EditN12 = nullptr, *EditN1 = nullptr;
    QLineEdit *EditN21 = nullptr, *EditN22 = nullptr, *EditN2 = nullptr;
    QLineEdit *EditN31 = nullptr, *EditN32 = nullptr, *EditN3 = nullptr;
    QLabel* StaticTextArt = nullptr;
    QPushButton *ButtonDruckbogen = nullptr, *ButtonHalbieren = nullptr,
                *ButtonVerdoppeln = nullptr, *ButtonOK = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void flushTyping();
    void automaticClicked();

    TDatenModulSorvantaKalk& kalk_;
    int run_;
    bool changed_ = false;
};

// Shows the ups dialog for run `run` (1 … 4) of the current head.
ui::DialogResult ShowUpsDialog(TDatenModulSorvantaKalk& kalk, int run, QWidget* parent = nullptr);

}  // namespace vx::production
