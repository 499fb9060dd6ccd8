#pragma once

#include "worktime/forms/AZListForm.h"

class QComboBox;
class QLineEdit;

namespace vx::worktime {

class TDatenModulArbeitszeit;

// The rounding rules of clock times, each valid from its date. Maintained only, never chosen.
class TFormAZRundung : public AZListForm<TFormAZRundung> {
    Q_OBJECT

public:
    explicit TFormAZRundung(TDatenModulArbeitszeit& az, QWidget* parent = nullptr);

    // Moves to the rule in force on the typed date (the rules run newest first; the oldest when
    // none started by then).
    void JumpToDate(const QString& text);

    QLineEdit* EditDatum = nullptr;
    // Start, end, start of a break, end of a break: the rounding kind, item + 1 in its field.
    QComboBox *ComboBoxZeitVonArt = nullptr, *ComboBoxZeitBisArt = nullptr,
              *ComboBoxPauseBisArt = nullptr, *ComboBoxPauseVonArt = nullptr;

protected:
    void showList() override;
    bool memberKeyDown(QKeyEvent& event) override;
    void stateChanged() override;

private:
    void showKinds();
    QComboBox* kindCombo(QGridLayout* grid, int row, const QString& label, const char* field,
                         const char* name);
};

}  // namespace vx::worktime
