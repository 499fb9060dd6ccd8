#pragma once

#include "shell/lists/forms/ListUnits.h"

class QCheckBox;
class QLabel;

namespace vx::ui {
class DbEdit;
}

// The forms of address ("Anredeformen").
class TFormAnreden : public vx::shell::TextKeyListForm<TFormAnreden> {
    Q_OBJECT

public:
    explicit TFormAnreden(QWidget* parent = nullptr);

    // Shows the second letter salutation only for pair salutations.
    void PaarAnzeige();

    vx::ui::DbEdit* EditKennung = nullptr;
    QLabel* LabelBriefanrede = nullptr;
    QLabel* LabelBriefanrede2 = nullptr;
    vx::ui::DbEdit* EditBriefanrede = nullptr;
    vx::ui::DbEdit* EditBriefanrede2 = nullptr;
    QCheckBox* CheckBoxPaarAnrede = nullptr;

protected:
    void showList() override { PaarAnzeige(); }
};
