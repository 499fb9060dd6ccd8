#pragma once

#include "shell/lists/forms/ListUnits.h"

#include <functional>
#include <optional>

namespace vx::beleg {
class TDatenModulVorgabe;
}

namespace vx::ui {
class DbEdit;
class DbMemo;
}  // namespace vx::ui

// The text presets ("Vorgaben") of one label: maintained here, and in take mode the current
// preset is taken.
class TFormVorgaben : public vx::shell::TextKeyListForm<TFormVorgaben> {
    Q_OBJECT

public:
    explicit TFormVorgaben(vx::beleg::TDatenModulVorgabe& module, QWidget* parent = nullptr);
    ~TFormVorgaben() override;

    // Whether a double click in the text opens the link menu; none: never.
    std::function<bool()> memoLinksErlaubt;

    vx::ui::DbEdit* EditKennung = nullptr;
    vx::ui::DbMemo* MemoVorgabeText = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// Opens the presets of the module's label in take mode ("Vorgaben für <label>"); the text of
// the preset taken, none after Cancel.
std::optional<QString> VorgabeWaehlen(vx::beleg::TDatenModulVorgabe& module, QWidget* parent,
                                      std::function<bool()> memoLinksErlaubt = {});
