#pragma once

#include "worktime/forms/AZListForm.h"

namespace vx::worktime {

class TDatenModulArbeitszeit;

// The surcharge models: three time bands (weekdays, Saturdays, Sundays and holidays).
class TFormAZZuschlag : public AZListForm<TFormAZZuschlag> {
    Q_OBJECT

public:
    explicit TFormAZZuschlag(TDatenModulArbeitszeit& az, QWidget* parent = nullptr);
};

}  // namespace vx::worktime
