#pragma once

#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace vx::db {
class DataSource;
}
namespace vx::ui {
class DbEdit;
}

// Postpones an open item's due date by a number of days, optionally with a new discount rate:
// "Nur aktuellen &OP" (OK) for the current item, "&Alle OP des Kunden" (All) for all items of
// the customer. The caller fills the days and the rate and acts by the result.
class TDlgValuta : public vx::ui::Form {
    Q_OBJECT

public:
    // `offenePosten`: the open items' source, for the current rate shown beside the new one.
    explicit TDlgValuta(vx::db::DataSource* offenePosten, QWidget* parent = nullptr);

    void CheckBoxSkontoClick();
    void EditSkontoChange();

    QSpinBox* EditTage = nullptr;
    QCheckBox* CheckBoxSkonto = nullptr;
    QLineEdit* EditSkonto = nullptr;
    vx::ui::DbEdit* DBEditSkonto = nullptr;
    QLabel *LabelAktuell = nullptr, *LabelAktuellProzent = nullptr;
    QPushButton *ButtonOK = nullptr, *ButtonAlle = nullptr, *ButtonAbbrechen = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
