#pragma once

#include "platform/ui/Form.h"

#include <array>

class QLineEdit;
class QPushButton;

namespace vx::production {

class TDatenModulArbeitsvorgang;

// The four print-sheet size thresholds (" Abhängigkeit Druckbogengröße"): row k holds the two
// sides up to which a sheet belongs to class k; above them it is class 5.
class TDlgDruckbogen : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgDruckbogen(TDatenModulArbeitsvorgang& m, QWidget* parent = nullptr);

    // "Speichern": all eight fields must be whole numbers; only then are they taken into the
    // module and written to the file. False after "Ungültige Werte!".
    bool ButtonSpeichernClick();

    // [row 0 … 3][side 0 … 1]: EditDB11 … EditDB42.
    std::array<std::array<QLineEdit*, 2>, 4> EditDB{};
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    // Only digits can be typed; every other character, backspace too, is dropped.
    bool formKeyPress(QChar& c) override;

private:
    TDatenModulArbeitsvorgang& m_;
};

// Shows the dialog on the module's classes (the work-process form's "Druckbogengrößen
// definieren").
ui::DialogResult EditDruckbogenAbhaengigkeit(TDatenModulArbeitsvorgang& m, QWidget* parent);

}  // namespace vx::production
