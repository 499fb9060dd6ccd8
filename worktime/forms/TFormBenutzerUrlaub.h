#pragma once

#include "platform/ui/Form.h"
#include "worktime/FehltageJahr.h"

class QLabel;
class QStatusBar;
class QTableWidget;
class QToolButton;

namespace vx::worktime {

class TDatenModulArbeitszeit;

// One year of an employee as months by days: working days, days worked, the employee's absences
// and the general days, each absence in its code's colour, with the days counted per code.
class TFormBenutzerUrlaub : public ui::Form {
    Q_OBJECT

public:
    TFormBenutzerUrlaub(TDatenModulArbeitszeit& az, int benutzerId, QWidget* parent = nullptr);

    void ShiftYear(int delta);
    void FillYear();
    // Enters a report code on the days selected in one month, or removes their absences: the
    // employee's own (`mitarbeiter`) or the general days.
    void ChangeAbsences(bool mitarbeiter, bool eintragen);

    int jahr() const { return jahr_; }
    const FehltageJahr& shown() const { return shown_; }

    QToolButton *ButtonLast = nullptr, *ButtonNext = nullptr;
    QLabel* StaticTextName = nullptr;
    QTableWidget* GridUrlaub = nullptr;
    QStatusBar* StatusBar = nullptr;

protected:
    void formShow() override;

private:
    void popupMenu(const QPoint& at);

    TDatenModulArbeitszeit& az_;
    int benutzerId_;
    int jahr_;
    FehltageJahr shown_;
};

}  // namespace vx::worktime
