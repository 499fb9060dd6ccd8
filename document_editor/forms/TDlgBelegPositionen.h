#pragma once

#include "platform/ui/Form.h"

#include <functional>

class QPushButton;

namespace vx::ui {
class DbGrid;
}

// Chooses some positions of the source (TBelegPosSumme, in the range the caller set) by marking
// them; the caller takes over those with `Checked` set after OK, none after Abort.
class TDlgBelegPositionen : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgBelegPositionen(QWidget* parent = nullptr);

    // Switches the position cursor's calculated fields on for a showing and off after it;
    // absent: the cursor keeps what it has.
    std::function<void(bool an)> berechneteFelder;

    // Toggles the mark of the current position.
    void Umschalten();
    // Marks every position or none.
    void AlleMarkieren(bool an);

    vx::ui::DbGrid* DBGrid = nullptr;
    QPushButton *SpeedButtonAlle = nullptr, *SpeedButtonKeine = nullptr,
                *ButtonUebernehmen = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    void formClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    void reject() override;
};
