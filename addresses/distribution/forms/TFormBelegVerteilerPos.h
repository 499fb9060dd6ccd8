#pragma once

#include "platform/ui/Form.h"

#include <functional>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace vx::ui {
class DbCheckBox;
class DbGrid;
class DbMemo;
class DbNavigator;
}  // namespace vx::ui

namespace vx::addresses {

class TDatenModulBelegVerteiler;

// "Verteiler Mengen": the positions of a document's distribution with their print text and
// print mark, and for the current position its quantity per distribution address.
class TFormBelegVerteilerPos final : public vx::ui::Form {
    Q_OBJECT

public:
    // The print run of the delivery notes, once the distribution row and a marked position are
    // current and the choice is made: all addresses, or only the current one. Unset: the menu
    // item stays disabled.
    using LieferscheinDruck = std::function<void(bool alleAdressen)>;

    explicit TFormBelegVerteilerPos(TDatenModulBelegVerteiler& module, QWidget* parent = nullptr);
    ~TFormBelegVerteilerPos() override;

    void setLieferscheinDruck(LieferscheinDruck druck);

    vx::ui::DbNavigator* DBNavigator = nullptr;
    QToolButton* ToolButton2 = nullptr;
    QMenu* PopupMenuPrint = nullptr;
    QAction *Einzelverteiler1 = nullptr, *Lieferscheine1 = nullptr, *Etiketten1 = nullptr;
    QPushButton* ButtonSumme = nullptr;
    vx::ui::DbGrid* DBGrid = nullptr;
    vx::ui::DbMemo* MemoBezeichnung = nullptr;
    vx::ui::DbCheckBox* CheckBoxDrucken = nullptr;
    QPushButton *ButtonFett = nullptr, *ButtonKursiv = nullptr, *ButtonUnterstrichen = nullptr;
    vx::ui::DbGrid* DBGridPos = nullptr;
    QLabel* LabelMenge = nullptr;

    void ButtonSummeClick();
    void DBGridDblClick();
    // The selected text of the memo between a control mark pair ("{B}" … "{b}").
    void steuerzeichen(QChar mark);
    // F6 in the quantity grid: the last quantity into the current row, then the next row.
    void letzteMengeUebernehmen();
    void Lieferscheine1Click();

protected:
    void formShow() override;
    void formClose() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool positionEditing() const;
    void updateLabelMenge();

    TDatenModulBelegVerteiler& module_;
    LieferscheinDruck druck_;
};

}  // namespace vx::addresses
