#pragma once

#include "worktime/forms/AZListForm.h"

namespace vx::ui {
class DbEdit;
}

namespace vx::worktime {

class TDatenModulArbeitszeit;

// The working-time models: target hours, flexitime and core time, and two breaks per weekday.
class TFormAZZeiten : public AZListForm<TFormAZZeiten> {
    Q_OBJECT

public:
    explicit TFormAZZeiten(TDatenModulArbeitszeit& az, QWidget* parent = nullptr);

    // The nine time edits of a weekday (1 Monday ... 7 Sunday), by column.
    ui::DbEdit* timeEdit(const QString& column, int day) const;

    // F5 in a Monday edit while the record is edited: the Monday value of that column goes to
    // the following days up to the one the user picks.
    void FillFollowingDays(ui::DbEdit* edit);

protected:
    bool memberKeyDown(QKeyEvent& event) override;
};

}  // namespace vx::worktime
