#pragma once

#include "platform/ui/Form.h"

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbGrid;
}

// One supplier of the cheque run with its marked payables: "&Drucken" (OK) prints the cheque,
// "&Überspringen" (No) skips the supplier, "Abbrechen" stops the run. The caller fills the
// supplier and the sum and restricts the payables' source to the supplier's marked ones.
class TDlgScheckdruck : public vx::ui::Form {
    Q_OBJECT

public:
    // `verbindlichkeiten`: the payables shown, may be null.
    explicit TDlgScheckdruck(vx::db::DataSource* verbindlichkeiten, QWidget* parent = nullptr);

    QLineEdit *EditLieferant = nullptr, *EditSumme = nullptr;
    QCheckBox* CheckBoxAsk = nullptr;
    vx::ui::DbGrid* DBGrid = nullptr;
    QPushButton *ButtonDrucken = nullptr, *ButtonUeberspringen = nullptr,
                *ButtonAbbrechen = nullptr, *ButtonAdresse = nullptr;
};
