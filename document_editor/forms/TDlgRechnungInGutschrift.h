#pragma once

#include "platform/ui/Form.h"

class QButtonGroup;
class QCheckBox;
class QPushButton;

// Options for turning an invoice into an identical credit note. The caller reads the chosen
// kind and the four boxes after OK.
class TDlgRechnungInGutschrift : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgRechnungInGutschrift(QWidget* parent = nullptr);

    // 7 invoice correction, 8 credit note; 0 until confirmed.
    int GewaehlteArt() const { return art_; }

    QButtonGroup* RadioGroupArt = nullptr;
    QCheckBox *CheckBoxDrucken = nullptr, *CheckBoxDruckenNotEdit = nullptr,
              *CheckBoxBuchen = nullptr, *CheckBoxRechnung = nullptr;
    QPushButton *ButtonErstellen = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void druckenGeaendert(bool an);
    void erstellen();

    int art_ = 0;
};
