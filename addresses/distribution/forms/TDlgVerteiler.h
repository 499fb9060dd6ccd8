#pragma once

#include "platform/ui/Form.h"

class QPushButton;

namespace vx::ui {
class DbEdit;
}

namespace vx::addresses {

class TDatenModulVerteiler;

// " Verteiler als Vorgabe speichern": key and name of the list record the caller has put into
// insert mode; saving closes with OK.
class TDlgVerteiler final : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgVerteiler(TDatenModulVerteiler& module, QWidget* parent = nullptr);

    vx::ui::DbEdit *EditKennung = nullptr, *EditBezeichnung = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

    void ButtonSpeichernClick();

protected:
    bool formKeyDown(QKeyEvent& event) override;

private:
    TDatenModulVerteiler& module_;
};

}  // namespace vx::addresses
