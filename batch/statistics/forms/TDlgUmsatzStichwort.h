#pragma once

#include "batch/statistics/StichwortZuweisen.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

class TDatenModul;

namespace vx::batch::statistics {

// The parameters of the keyword assignment: the keyword, the least yearly total and the most
// addresses. Closes with OK only on entries that hold.
class TDlgUmsatzStichwort final : public ui::Form {
    Q_OBJECT

public:
    // `keywords`: the keyword table the choice lists; `preset` is chosen first when above 0.
    TDlgUmsatzStichwort(TDatenModul& dm, int jahr, int preset = 0, QWidget* parent = nullptr);

    // What "Ausführen" accepted.
    const StichwortAuftrag& auftrag() const { return auftrag_; }

public Q_SLOTS:
    void ButtonAusfuehrenClick();

public:
    QComboBox* ComboBoxStichwort;
    QLineEdit* EditBetrag;
    QLineEdit* EditAnzahl;
    QCheckBox* CheckBoxMitzaehlen;
    QPushButton* ButtonAusfuehren;
    QPushButton* ButtonAbbrechen;

private:
    int jahr_;
    StichwortAuftrag auftrag_;
};

}  // namespace vx::batch::statistics
