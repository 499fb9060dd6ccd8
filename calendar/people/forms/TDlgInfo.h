#pragma once

#include "platform/ui/Form.h"

class QPushButton;

namespace vx::db {
class Table;
}
namespace vx::ui {
class DbLookupComboBox;
class DbMemo;
class DbRadioGroup;
class DbText;
}  // namespace vx::ui

namespace vx::calendar {

class TDatenModulTermin;

// Edits one info, the current row of TTermine that the caller put into insert or edit state:
// recipient, type, notes, links and priority. Made at its first use and kept with the module;
// closes with OK when the info was saved.
class TDlgInfo : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgInfo(TDatenModulTermin& modul, QWidget* parent = nullptr);

    // False (the dialog stays open) without a recipient or a type, or when the save was refused.
    bool SaveInfo();
    db::Table& termine() const;

    ui::DbLookupComboBox *ComboBoxBenutzer = nullptr, *ComboBoxArt = nullptr;
    ui::DbText *TextBenutzer = nullptr, *TextArt = nullptr, *EditKunde = nullptr,
               *EditAnsprechpartner = nullptr, *EditAuftrag = nullptr;
    ui::DbMemo* MemoNotizen = nullptr;
    ui::DbRadioGroup* RadioGroupPriority = nullptr;
    QPushButton *ButtonDelAdr = nullptr, *ButtonDelAns = nullptr, *ButtonDelBeleg = nullptr,
                *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;
    void done(int r) override;
    void formClose() override;

private:
    bool editing() const;
    void knoepfeZeigen();

    TDatenModulTermin& modul_;
    bool gespeichert_ = false;
    bool filterAn_ = false;  // this window switched the employee filter on
};

}  // namespace vx::calendar
