#pragma once

#include "platform/ui/Form.h"
#include "stock/warehouse/LagerplatzAnlage.h"

#include <array>

class QLineEdit;
class QPushButton;

// The ranges of shelves, levels and places to create and the dimensions of the new places;
// OK only when the ranges and dimensions pass their checks.
class TDlgLager : public vx::ui::Form {
    Q_OBJECT

public:
    explicit TDlgLager(QWidget* parent = nullptr);

    bool ButtonOKClick();
    // The ranges as typed and the dimensions read at OK.
    const vx::stock::LagerplatzBereich& bereich() const { return bereich_; }

    std::array<QLineEdit*, 3> EditVon{}, EditBis{};
    QLineEdit *EditBreit = nullptr, *EditTief = nullptr, *EditHoch = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAbbrechen = nullptr;

private:
    vx::stock::LagerplatzBereich bereich_;
};
