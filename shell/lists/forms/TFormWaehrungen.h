#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <functional>

namespace vx::ui {
class DbEdit;
}

// The currencies ("Währungen").
class TFormWaehrungen : public vx::shell::TextKeyListForm<TFormWaehrungen> {
    Q_OBJECT

public:
    explicit TFormWaehrungen(QWidget* parent = nullptr);

    // Run on closing: the documents' lookup of international codes forgets its remembered key.
    static inline std::function<void()> Geschlossen;

    vx::ui::DbEdit* EditKennung = nullptr;

protected:
    void formClose() override;
};
