#pragma once

#include "platform/ui/Form.h"

#include <array>

class QComboBox;
class QPushButton;

namespace vx::articles {
class SupplierRules;
}
namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbEdit;
class DbRadioGroup;
}  // namespace vx::ui

// One supplier row of the current article: the supplier, its class, its number for the article
// and its prices. Result 1 when the row was saved, 2 when it was given up.
class TFormArtikelLieferant : public vx::ui::Form {
    Q_OBJECT

public:
    TFormArtikelLieferant(vx::articles::SupplierRules& rules, vx::db::DataSource& source,
                          QWidget* parent = nullptr);

    // Saves as "Speichern" does; false when the row stays unsaved.
    bool Speichern();
    void Abbrechen();
    // Each scale's code list shows its field.
    void showCodes();

    QPushButton* ButtonLieferant = nullptr;
    vx::ui::DbEdit* EditLieferantID = nullptr;
    vx::ui::DbRadioGroup* RadioGroupPrioritaet = nullptr;
    std::array<QComboBox*, 5> ComboBoxStaffelCode{};
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool canClose() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    bool editing() const;
    void codeChosen(int scale);

    vx::articles::SupplierRules& rules_;
    vx::db::DataSource& source_;
    bool inClose_ = false;  // the close question saves: the close goes on by itself
    bool closing_ = false;
};
