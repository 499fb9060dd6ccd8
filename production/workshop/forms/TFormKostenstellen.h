#pragma once

#include "production/workshop/forms/TFormArbeitsvorgaenge.h"
#include "shell/lists/forms/ListUnits.h"

#include <QPointer>
#include <functional>

class QAction;
class QToolButton;

namespace vx::core {
class OptionalModules;
}
namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbLookupComboBox;
class DbMemo;
class DbRadioGroup;
}  // namespace vx::ui

namespace vx::production {

class TDatenModulArbeitsvorgang;

// The cost centres of the central module and, from one, its work processes. In take mode the
// chosen centre's number is TakeResult; a number preset there before showing is stood on.
class TFormKostenstellen : public shell::IntKeyListForm<TFormKostenstellen, 0> {
    Q_OBJECT

public:
    // `modules`: where the work-process module is looked for and, when missing, made for the
    // time this form is open.
    explicit TFormKostenstellen(core::OptionalModules& modules, QWidget* parent = nullptr);
    ~TFormKostenstellen() override;

    // Prints the list form `purpose` of table `tableNumber` and form type `formType`; set by
    // the program, empty: no list print.
    static inline std::function<void(const QString& purpose, int tableNumber, int formType)>
        ListeDrucken;

    // The group filter: `group` 1 … 9 current (0 none).
    int group() const { return group_; }
    void setGroup(int group) { group_ = group; }
    void ButtonGruppeClick();
    void GroupKey(int key);
    void ToolButtonArbeitsvorgaengeClick();
    void ButtonPrintClick();
    void ButtonProduktionsStufeClick();

    // The work-process form this form made, while it exists.
    TFormArbeitsvorgaenge* arbeitsvorgaenge() const { return arbeitsvorgaenge_; }
    bool madeModule() const { return madeModule_; }

    vx::ui::DbEdit *EditKennung = nullptr, *EditBezeichnung = nullptr, *EditSatz = nullptr,
                   *EditGruppe = nullptr, *EditMaschinenTyp = nullptr, *EditMandant = nullptr;
    vx::ui::DbMemo* MemoNotizen = nullptr;
    vx::ui::DbCheckBox *CheckBoxStundensatzErhoehend = nullptr, *CheckBoxOhneAuftrag = nullptr;
    vx::ui::DbLookupComboBox* ComboBoxProduktionsStufe = nullptr;
    QToolButton *ButtonProduktionsStufe = nullptr, *ButtonDelProdStufe = nullptr;
    vx::ui::DbRadioGroup* RadioGroupArt = nullptr;
    QToolButton *ToolButtonArbeitsvorgaenge = nullptr, *ButtonGruppe = nullptr,
                *ButtonPrint = nullptr;

protected:
    void resetTakeResult() override;
    void showList() override;
    void gridActivated() override;
    void stateChanged() override;
    bool memberKeyDown(QKeyEvent& event) override;
    void formClose() override;
    void changeEvent(QEvent* event) override;

private:
    // The work-process module, made here when missing; nullptr when it cannot be made.
    TDatenModulArbeitsvorgang* workshop();
    void setFilter(bool on);
    void showStageButton();
    // Frees the work-process form and module when this form made them.
    void release();

    core::OptionalModules& modules_;
    QPointer<TFormArbeitsvorgaenge> arbeitsvorgaenge_;
    bool madeForm_ = false;
    bool madeModule_ = false;
    int group_ = 0;
    int preset_ = 0;
    QAction *arbeitsvorgaengeAktion_ = nullptr, *gruppeAktion_ = nullptr;
    Qt::WindowStates lastState_ = Qt::WindowNoState;
};

}  // namespace vx::production
