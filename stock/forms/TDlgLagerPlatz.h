#pragma once

#include "platform/ui/Form.h"
#include "stock/warehouse/LagerplatzWahl.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QSpinBox;

// The width booking of a free shelf level: how much of its free width the article takes and
// into how many lettered places it is divided.
class TDlgLagerPlatz : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgLagerPlatz(int frei, QWidget* parent = nullptr);

    // The checks of "Speichern"; true when the dialog closed with OK.
    bool ButtonSpeichernClick();
    int breite() const { return breite_; }
    int anzahl() const;

    QLineEdit* EditBreite = nullptr;
    QSpinBox* SpinAnzahl = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    bool formKeyDown(QKeyEvent& event) override;

private:
    int frei_;
    int breite_ = 0;
};

// Shows the dialog over a free level of `frei` mm; nullopt when cancelled.
std::optional<vx::stock::PlatzTeilung> LagerPlatzBreiteWaehlen(int frei, QWidget* parent);
