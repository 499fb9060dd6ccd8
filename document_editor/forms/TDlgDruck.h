#pragma once

#include "document_editor/AusgabeWahl.h"
#include "platform/ui/Form.h"

#include <array>

class QCheckBox;
class QPushButton;

// The choice of the prints of an order: confirmation, the bag of the whole order, one bag per
// position, and with order types the correction confirmation, correction bags and labels. A
// number button prints only its own row.
class TDlgDruck : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgDruck(QWidget* parent = nullptr);

    // Lays the rows out for `modus` (1 job bags, 2 order-type prints) with their defaults.
    void SetMode(int modus, const vx::beleg::DruckWahlVorgaben& vorgaben);
    int mode() const { return mode_; }

    std::array<QCheckBox*, 6> CheckBox{};
    std::array<QPushButton*, 6> Button{};
    QPushButton *ButtonWeiter = nullptr, *ButtonAbbrechen = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;
    bool formKeyPress(QChar& key) override;

private:
    int mode_ = 0;
    int designedHeight_ = 0;
};
