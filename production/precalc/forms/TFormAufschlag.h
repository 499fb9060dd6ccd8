#pragma once

#include "shell/lists/forms/ListForm.h"

namespace vx::ui {
class DbEdit;
}

namespace vx::production {

class TDatenModulSorvantaKalk;

// The surcharges of extra print sheets by sheet count for the three classes; in choice mode
// the caller goes on with the record current when it closed with OK.
class TFormAufschlag : public shell::ListForm {
    Q_OBJECT

public:
    explicit TFormAufschlag(TDatenModulSorvantaKalk& kalk, QWidget* parent = nullptr);

    ui::DbEdit *EditDruckbogen = nullptr, *EditWenig = nullptr, *EditMittel = nullptr,
               *EditViel = nullptr;

protected:
    void storeTakeResult() override {}
    void resetTakeResult() override {}
    void changeEvent(QEvent* event) override;

private:
    Qt::WindowStates lastState_ = Qt::WindowNoState;
};

// The surcharge table near `control`, for choosing when `choose`; nothing when it is open.
ui::DialogResult ShowAufschlag(TDatenModulSorvantaKalk& kalk, QWidget* control, bool choose);

}  // namespace vx::production
