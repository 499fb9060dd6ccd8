/*
 * Declares the delivery terms form, which holds pointers to its constructor-made widgets and the
 * pick list kind to restore on closing.
 */
#pragma once

#include "shell/lists/forms/ListUnits.h"

class QToolButton;

namespace vx::ui {
class DbEdit;
class DbLookupComboBox;
}  // namespace vx::ui

// The delivery terms ("Lieferbedingungen").
class TFormLieferbedingungen : public vx::shell::TextKeyListForm<TFormLieferbedingungen> {
    Q_OBJECT

public:
    explicit TFormLieferbedingungen(QWidget* parent = nullptr);

    vx::ui::DbEdit* EditKennung = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxDruckOption = nullptr;
    QToolButton* ButtonOptionIDa = nullptr;
    QToolButton* ButtonDelOptionIDa = nullptr;

protected:
    void showList() override;
    void formClose() override;

private:
    // Set by showList() and handed back by formClose(); 0 before the first showing.
    int previousSelectArt_ = 0;
};
