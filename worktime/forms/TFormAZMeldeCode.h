#pragma once

#include "worktime/forms/AZListForm.h"

class QLabel;

namespace vx::worktime {

class TDatenModulArbeitszeit;

// The report codes of absences, with the colour the absence overview shows them in.
class TFormAZMeldeCode : public AZListForm<TFormAZMeldeCode> {
    Q_OBJECT

public:
    explicit TFormAZMeldeCode(TDatenModulArbeitszeit& az, QWidget* parent = nullptr);

    // Paints the colour panel with the current code's colour and text colour.
    void ShowColour();
    // While the record is edited: the colour chosen in the colour dialog goes to `Farbe`.
    void PanelFarbeClick();

    QLabel* PanelFarbe = nullptr;

protected:
    void showList() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace vx::worktime
