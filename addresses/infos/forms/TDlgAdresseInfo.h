#pragma once

#include "platform/ui/Form.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vx::db {
class Table;
}

namespace vx::ui {
class DbEdit;
class DbMemo;
class DbText;
}  // namespace vx::ui

// One information note of an address (the current record of TAdresseInfos), edited (mode 1)
// or looked at during the check before an action (mode 2). Made by its caller for one use.
class TDlgAdresseInfo : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgAdresseInfo(QWidget* parent = nullptr);

    // Extends the caption: " Adress-Info" and `suffix`.
    void setCaptionSuffix(const QString& suffix);
    int mode() const { return mode_; }
    // Whether the dialog stored the note during its last show.
    bool saved() const { return saved_; }

    void SetMode(int mode);
    void LoadOptions(bool editable);
    void StoreOptions();
    bool SaveInfo();
    // False keeps the dialog open.
    bool AskSaveInfo();
    void ChooseDocGroups(int moment);
    void ButtonOKClick();
    void ButtonAbbrechenClick();
    void ButtonEditClick();
    void CheckBoxErledigtClick();

    vx::ui::DbEdit *EditDatum = nullptr, *EditBezeichnung = nullptr;
    vx::ui::DbMemo* MemoNotizen = nullptr;
    QGroupBox *GroupBoxBearbeitung = nullptr, *GroupBoxOptionen = nullptr;
    QCheckBox* CheckBoxErledigt = nullptr;
    vx::ui::DbText *TextErfasstDatum = nullptr, *TextErfasstName = nullptr,
                   *TextGeaendertDatum = nullptr, *TextGeaendertName = nullptr;
    // CheckBox1 ... CheckBox9: moments 0 to 8.
    std::array<QCheckBox*, 9> CheckBox{};
    std::array<QPushButton*, 3> ButtonGruppen{};  // ButtonAnlage, ButtonDruck, ButtonBuchen
    std::array<QLabel*, 3> StaticText{};          // StaticTextAnlage, ...Druck, ...Buchen
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr, *ButtonEdit = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    vx::db::Table& notes() const;
    bool editing() const;
    void showSummary(int moment);

    int mode_ = 1;
    bool saved_ = false;
    bool guard_ = true;
};
