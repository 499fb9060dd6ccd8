#pragma once

#include "shell/lists/forms/ListUnits.h"

class QAction;
class QToolButton;

namespace vx::stock {
class TDatenModulLager;
}
namespace vx::ui {
class DbCheckBox;
class DbEdit;
class DbMemo;
}  // namespace vx::ui

// The warehouses: maintained here, or one chosen (its code in TakeResult); from a warehouse
// its places open.
class TFormLagerOrte : public vx::shell::TextKeyListForm<TFormLagerOrte> {
    Q_OBJECT

public:
    explicit TFormLagerOrte(vx::stock::TDatenModulLager& m, QWidget* parent = nullptr);

    // "Lagerplätze am Lagerort": the places of the current warehouse.
    void ButtonLagerClick();
    // "Lieferungen über Barcodekarten exportieren": a year's deliveries into the warehouse.
    void ButtonExportClick();

    QToolButton *ButtonLager = nullptr, *ButtonArtikel = nullptr, *ButtonExport = nullptr;
    vx::ui::DbEdit *EditIDa = nullptr, *EditBezeichnung = nullptr, *EditEMail = nullptr,
                   *EditLagerCode1 = nullptr, *EditLagerCode2 = nullptr, *EditAdresse = nullptr;
    vx::ui::DbCheckBox* CheckBoxKeinBestand = nullptr;
    vx::ui::DbMemo* MemoNotizen = nullptr;

protected:
    void showList() override;
    void gridActivated() override;

private:
    vx::stock::TDatenModulLager& m_;
    QAction *lagerAktion_ = nullptr, *artikelAktion_ = nullptr, *exportAktion_ = nullptr;
};
