#pragma once

#include "platform/ui/Form.h"
#include "shipping/webshop/ShopArtikelPruefung.h"

class QCheckBox;
class QPushButton;

namespace vx::shipping::webshop {

// The checks chosen before an article export: "Prüfen" closes with OK (with no check ticked it
// asks to skip instead), "Überspringen" with Yes after its question, "Abbrechen" with Abort.
class TDlgWebShopExport : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgWebShopExport(QWidget* parent = nullptr);

    ShopPruefungen pruefungen() const;
    void setPruefungen(const ShopPruefungen& p);
    bool speichern() const;

    void ButtonOKClick();
    void ButtonJumpClick();

    QCheckBox *CheckBoxKategorie = nullptr, *CheckBoxAngebotsPreis = nullptr,
              *CheckBoxGrundpreis = nullptr, *CheckBoxSave = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonJump = nullptr, *ButtonAbbrechen = nullptr;
};

}  // namespace vx::shipping::webshop
