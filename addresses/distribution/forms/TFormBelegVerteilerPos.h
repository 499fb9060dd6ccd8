#pragma once

#include "addresses/distribution/TDatenModulBelegVerteiler.h"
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

// "Verteiler Mengen": the positions of a document's distribution with their print text and
// print mark, and for the current position its quantity per distribution address.
class TFormBelegVerteilerPos final : public vx::ui::Form {
    Q_OBJECT

public:
    // The print run of the delivery notes, once the distribution row and a marked position are
    // current and the choice is made: all addresses, or only the current one. Unset: the menu
    // item stays disabled.
    using LieferscheinDruck = std::function<void(bool alleAdressen)>;

    // The label print: opens the label dialog in its distribution mode and, when confirmed,
    // runs `lauf` with the dialog's packing and its one-label print. Unset: the menu item stays
    // disabled.
    using EtikettenLauf = std::function<int(const TDatenModulBelegVerteiler::Packung&,
                                            const std::function<bool(double menge)>&)>;
    using EtikettenDruck = std::function<void(const EtikettenLauf& lauf)>;

    explicit TFormBelegVerteilerPos(TDatenModulBelegVerteiler& module, QWidget* parent = nullptr);
    ~TFormBelegVerteilerPos() override;

    void setLieferscheinDruck(LieferscheinDruck druck);
    void setEtikettenDruck(EtikettenDruck druck);
    // The single distribution form. Unset: the menu item stays disabled.
    void setEinzelverteiler(std::function<void()> druck);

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
    void Etiketten1Click();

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
    EtikettenDruck etiketten_;
    std::function<void()> einzel_;
};

}  // namespace vx::addresses
