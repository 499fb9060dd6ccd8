#pragma once

#include "worktime/forms/AZListForm.h"

namespace vx::worktime {

class TDatenModulArbeitszeit;

// The flexitime limits and how a settlement uses time beyond them.
class TFormAZGrenzen : public AZListForm<TFormAZGrenzen> {
    Q_OBJECT

public:
    explicit TFormAZGrenzen(TDatenModulArbeitszeit& az, QWidget* parent = nullptr);
};

}  // namespace vx::worktime
