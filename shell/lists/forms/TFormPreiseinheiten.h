/*
 * Declares a list form whose records are keyed by text and keeps a pointer to its key edit.
 */
#pragma once

#include "shell/lists/forms/ListUnits.h"

namespace vx::ui {
class DbEdit;
}

// The price units ("Preiseinheiten").
class TFormPreiseinheiten : public vx::shell::TextKeyListForm<TFormPreiseinheiten> {
    Q_OBJECT

public:
    explicit TFormPreiseinheiten(QWidget* parent = nullptr);

    vx::ui::DbEdit* EditKennung = nullptr;
};
