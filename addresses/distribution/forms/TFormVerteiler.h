#pragma once

#include "platform/ui/Form.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace vx::ui {
class DbEdit;
class DbGrid;
class DbNavigator;
class DbRadioGroup;
}  // namespace vx::ui

namespace vx::addresses {

class TDatenModulVerteiler;

// "Verteiler": the distribution lists of the client with the entries of the current list. In
// choosing mode its take button closes with OK on the current list.
class TFormVerteiler final : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TFormVerteiler(TDatenModulVerteiler& module, QWidget* parent = nullptr);
    ~TFormVerteiler() override;

    void setChoosingMode(bool on);

    QToolButton* ToolButtonTake = nullptr;
    vx::ui::DbNavigator *DBNavigator = nullptr, *DBNavigator1 = nullptr;
    vx::ui::DbGrid *DBGrid = nullptr, *DBGridVerteilerAdressen = nullptr;
    vx::ui::DbEdit *EditKennung = nullptr, *EditBezeichnung = nullptr, *EditErfasst = nullptr,
                   *EditErfasstVon = nullptr, *EditGeaendert = nullptr, *EditGeaendertVon = nullptr;
    QPushButton *ButtonRUp = nullptr, *ButtonRDown = nullptr, *ButtonAdresse = nullptr,
                *ButtonAnsprechpartner = nullptr;
    vx::ui::DbEdit *EditAdresseID = nullptr, *EditAnsprechpartner = nullptr, *EditBezeich = nullptr;
    QPlainTextEdit* MemoAdresse = nullptr;
    vx::ui::DbRadioGroup* DBRadioGroupKontaktForm = nullptr;

    void ToolButtonTakeClick();
    void ButtonRUpClick() { move(true); }
    void ButtonRDownClick() { move(false); }
    // The address choice of the current entry; with `danachAnsprechpartner` the contact-person
    // choice follows when the address has contact persons.
    void ButtonAdresseClick(bool danachAnsprechpartner = true);
    void ButtonAnsprechpartnerClick() { chooseContact(false); }

protected:
    void formShow() override;
    void formClose() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void move(bool up);
    void chooseContact(bool fromAddressChoice);
    void showAddress();
    bool inEntryPart() const;
    bool listEditing() const;
    // Saves a pending list edit; false when it failed (shown).
    bool saveList();
    void entryBeforeAction(int button, bool& cancel);
    void newEntry();

    TDatenModulVerteiler& module_;
};

}  // namespace vx::addresses
