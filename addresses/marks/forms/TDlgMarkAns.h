#pragma once

#include "addresses/marks/MarkAnsWahl.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QPushButton;

namespace vx::addresses {

// " Ansprechpartnerauswahl der markierten Adressen": which contact persons of the marked
// addresses get marks, on the mark list's current address or on all. Its start buttons check
// the choices before it closes: OK for the current address, All for every marked one.
class TDlgMarkAns final : public vx::ui::Form {
    Q_OBJECT

public:
    // `adresseId`: the address of the mark list's current row.
    explicit TDlgMarkAns(int adresseId, QWidget* parent = nullptr);

    QCheckBox *CheckBoxWerbepost = nullptr, *CheckBoxeMail = nullptr,
              *CheckBoxKontaktForm = nullptr, *CheckBoxRemove = nullptr, *CheckBoxKeep = nullptr;
    QCheckBox* CheckBoxKF[4] = {};
    QPushButton *ButtonAdresse = nullptr, *ButtonAlle = nullptr, *ButtonAbbrechen = nullptr;

    // The choices as they stand, with the scope of the last start.
    MarkAnsWahl Wahl() const;

    void ButtonAdresseClick() { start(false); }
    void ButtonAlleClick() { start(true); }

private:
    void start(bool alle);
    void applyEnabled();

    int adresseId_;
    bool alle_ = false;
};

}  // namespace vx::addresses
