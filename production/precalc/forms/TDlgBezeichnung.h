#pragma once

#include "platform/ui/Form.h"

class QLineEdit;
class QPushButton;

namespace vx::production {

// Asks for the text of a template line (" Kalkulation"); a blank text is refused.
class TDlgBezeichnung : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgBezeichnung(QWidget* parent = nullptr);

    void ButtonSpeichernClick();

    QLineEdit* EditBezeichnung = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;
};

}  // namespace vx::production
