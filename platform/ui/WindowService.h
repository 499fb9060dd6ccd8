#pragma once

#include "platform/ui/DialogService.h"

#include <functional>

namespace vx::ui {

class Form;

// Runs forms modally and keeps the registry's modal stack. Tests replace the running with a
// script (the form is then shown, never executed), so that no test blocks.
class WindowService {
public:
    using ModalRunner = std::function<DialogResult(Form& form)>;

    static WindowService& instance();

    DialogResult runModal(Form& form);

    // nullptr restores the real modal loop; returns the previous runner.
    ModalRunner setModalRunner(ModalRunner runner);

private:
    ModalRunner runner_;
};

inline DialogResult runModal(Form& form) {
    return WindowService::instance().runModal(form);
}

}  // namespace vx::ui
