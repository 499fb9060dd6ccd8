#pragma once

#include "platform/ui/Form.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace vx::db {
class Table;
}

namespace vx::production {

// The new quantity of a booked material line, beside the quantity booked so far.
class TDlgMaterialMenge : public ui::Form {
    Q_OBJECT

public:
    explicit TDlgMaterialMenge(db::Table& material, QWidget* parent = nullptr);
    ~TDlgMaterialMenge() override;

    // The quantity entered, once the dialog closed with OK.
    double Menge = 0;

    void ButtonSpeichernClick();

    QLineEdit *EditMenge = nullptr, *EditMengeNeu = nullptr;
    QPushButton *ButtonSpeichern = nullptr, *ButtonAbbrechen = nullptr;

protected:
    void formShow() override;
};

// Asks the new quantity of the current line of `material`; nullopt when cancelled.
std::optional<double> MaterialMengeFragen(db::Table& material, QWidget* parent = nullptr);

}  // namespace vx::production
