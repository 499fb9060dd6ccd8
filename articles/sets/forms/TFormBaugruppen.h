#pragma once

#include "shell/lists/forms/ListUnits.h"

#include "articles/sets/forms/PrintClassBoxes.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace vx::articles {
class SetRules;
}
namespace vx::ui {
class DbCheckBox;
class DbEdit;
}  // namespace vx::ui

// The elements of one set ("Elemente im Set"): article elements and search codes with their
// quantity and the document classes they print on. It has no take mode; closing after changes
// recomputes the set's weight.
class TFormBaugruppen : public vx::shell::IntKeyListForm<TFormBaugruppen, 0> {
    Q_OBJECT

public:
    explicit TFormBaugruppen(vx::articles::SetRules& rules, QWidget* parent = nullptr);
    ~TFormBaugruppen() override;

    // The bit set of the eight print boxes.
    int druck() const;
    // The boxes from the element's Druck.
    void loadDruck();
    // Moves the element one place within its set; refused while it is being edited.
    void move(bool up);

    QLabel* LabelArtikel = nullptr;
    QPushButton* ButtonSuchCode = nullptr;
    QToolButton* ButtonSuchCodeWahl = nullptr;
    vx::ui::DbEdit* EditUnterArtikelIDa = nullptr;
    vx::ui::DbCheckBox *CheckBoxMehrfach = nullptr, *CheckBoxDrucken = nullptr;
    QGroupBox* GroupBoxDruck = nullptr;
    vx::articles::PrintClassBoxes CheckBoxDruck{};
    QPushButton *ButtonAlle = nullptr, *ButtonKeiner = nullptr;
    QPushButton *ButtonUp = nullptr, *ButtonDown = nullptr;

protected:
    void showList() override;
    void gridActivated() override {}
    void stateChanged() override;
    void formClose() override;
    bool memberKeyDown(QKeyEvent& event) override;

private:
    void followSuchCode();
    void followDrucken();
    void setAll(bool on);
    void chooseSuchCode();
    bool eventFilter(QObject* watched, QEvent* event) override;

    vx::articles::SetRules& rules_;
};
