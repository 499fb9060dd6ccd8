#pragma once

#include "platform/ui/Form.h"

#include <QDate>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace vx::calendar {

// Asks the week calendar's repetition of an appointment: how many copies how many days apart,
// showing the date of the last copy before any is made. Made per use; "Anlegen" closes with OK
// after the confirmation.
class TDlgTerminWiederholung : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgTerminWiederholung(QWidget* parent = nullptr);

    // The appointment's date; set before showing.
    QDate Basis;

    int anzahl() const;
    int abstand() const;
    // The preview of the last copy, empty when that day does not exist.
    void vorschau();
    void ButtonAnlegenClick();

    QLineEdit *EditTermin = nullptr, *EditTerminLast = nullptr;
    QPlainTextEdit* MemoNotizen = nullptr;
    QSpinBox *EditAnzahl = nullptr, *EditAbstand = nullptr;
    QCheckBox* CheckBoxErinnerung = nullptr;
    QPushButton *ButtonTag = nullptr, *ButtonWoche = nullptr, *ButtonMonat = nullptr,
                *ButtonJahr = nullptr, *ButtonAnlegen = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
};

}  // namespace vx::calendar
