#pragma once

#include "platform/ui/Form.h"

class QCheckBox;

namespace vx::ui {
class TSpinEditPlus;
}

namespace vx::shell::tasks {

// Asks for the days of the follow-up list to print and whether they become the employee's
// print days.
class TDlgWiedervorlageDruck : public vx::ui::Form {
    Q_OBJECT
public:
    explicit TDlgWiedervorlageDruck(int tage, QWidget* parent = nullptr);

    int tage() const;
    bool speichern() const;

    vx::ui::TSpinEditPlus* EditTage = nullptr;
    QCheckBox* CheckBoxSave = nullptr;
};

}  // namespace vx::shell::tasks
