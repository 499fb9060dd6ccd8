#pragma once

#include "shell/lists/forms/ListForm.h"

class QLineEdit;

namespace vx::ui {
class DbCheckBox;
}
class QToolButton;

namespace vx::shipping::webshop {

class TDatenModulWebShop;

// The shop's category tree, one level at a time: opened downwards, left upwards, each level in
// its own order or by priority; in select mode it hands back the category chosen.
class TFormKategorien : public shell::ListForm {
    Q_OBJECT

public:
    explicit TFormKategorien(TDatenModulWebShop& m, QWidget* parent = nullptr);
    ~TFormKategorien() override;

    // The category chosen in select mode (0: none).
    int SelectedKategorieID = 0;

    void SetPrioritaetMode(bool on);
    bool prioritaet() const { return prioritaet_; }
    // Double click, Enter or Ctrl+Enter: opens the current category, or chooses it in select mode
    // when it has no children.
    void KategorieOeffnenClick();
    void ZurueckClick();
    void Verschieben(bool up);

    QToolButton *ButtonZurueck = nullptr, *ButtonUp = nullptr, *ButtonDown = nullptr,
                *ButtonPrioritaet = nullptr;
    QLineEdit* EditPfad = nullptr;
    ui::DbCheckBox *CheckBoxAktiv = nullptr, *CheckBoxNotTopMenu = nullptr;

protected:
    void storeTakeResult() override;
    void resetTakeResult() override { SelectedKategorieID = 0; }
    void showList() override;
    void gridActivated() override;
    void escapeInBrowse() override;
    bool memberKeyDown(QKeyEvent& event) override;

private:
    void applyView();
    void showPfad();
    void updateTopMenu();

    TDatenModulWebShop& m_;
    bool prioritaet_ = false;
};

// Shows the category window modally next to `control`; in select mode the chosen category's
// ID, else (and when nothing was chosen) 0.
int ShowKategorien(TDatenModulWebShop& m, QWidget* control, bool select);

}  // namespace vx::shipping::webshop
