/*
 * Declares the country form, whose public widget pointers are filled by the constructor and whose
 * list kind is kept from showList() until formClose().
 */
#pragma once

#include "shell/lists/forms/ListUnits.h"

class QToolButton;

namespace vx::ui {
class DbEdit;
class DbLookupComboBox;
}  // namespace vx::ui

// The countries ("Länder").
class TFormLaender : public vx::shell::TextKeyListForm<TFormLaender> {
    Q_OBJECT

public:
    explicit TFormLaender(QWidget* parent = nullptr);

    vx::ui::DbEdit* EditKennung = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxWaehrung = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxDruckOption = nullptr;
    QToolButton* ButtonWaehrungen = nullptr;
    QToolButton* ButtonDelWaehrungIDa = nullptr;
    QToolButton* ButtonOptionIDa = nullptr;
    QToolButton* ButtonDelOptionIDa = nullptr;

protected:
    void showList() override;
    void formClose() override;

private:
    void updateClearButtons();
    // Written by showList() and read by formClose(); it is 0 until the form is first shown.
    int previousSelectArt_ = 0;
};
