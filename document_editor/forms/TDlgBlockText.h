#pragma once

#include "platform/ui/Form.h"

#include <array>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// Asks for the name of a new or changed block text of a position, where a new one goes (above
// or below the current block) and on which document prints it is printed. After OK the caller
// reads EditBezeichnung, RadioButtonHinter and DruckMaske.
class TDlgBlockText : public vx::ui::Form {
    Q_OBJECT

public:
    // One bit per document print, bit 0 the offer to bit 6 the order and cancellation.
    static constexpr int kAlleDrucke = 127;

    explicit TDlgBlockText(QWidget* parent = nullptr);

    // New: empty name, place "über", every print ticked; else the caller fills name and boxes.
    void SetMode(bool neu);
    bool Neu() const { return neu_; }
    // The places name the current block: "über "<name>"" and "unter "<name>"".
    void SetBlockName(const QString& name);
    // The seven boxes as bits and back.
    int GetDruckMaske() const;
    void SetDruckMaske(int maske);

    // Set from the boxes by OK.
    int DruckMaske = 0;

    QLineEdit* EditBezeichnung = nullptr;
    QGroupBox* GroupBoxEinfuegen = nullptr;
    QRadioButton* RadioButtonVor = nullptr;
    QRadioButton* RadioButtonHinter = nullptr;
    QGroupBox* GroupBoxDruck = nullptr;
    std::array<QCheckBox*, 7> CheckBoxDruck{};
    QPushButton* ButtonSpeichern = nullptr;
    QPushButton* ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
    bool formKeyDown(QKeyEvent& event) override;

private:
    void ButtonSpeichernClick();

    bool neu_ = true;
};
