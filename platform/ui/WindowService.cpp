#include "platform/ui/WindowService.h"

#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"

#include <QPointer>

namespace vx::ui {

WindowService& WindowService::instance() {
    static WindowService service;
    return service;
}

DialogResult WindowService::runModal(Form& form) {
    QPointer<Form> guard(&form);
    FormRegistry::instance().pushModal(&form);
    DialogResult r = DialogResult::None;
    if (runner_) {
        r = runner_(form);
    } else {
        r = DialogResult(form.exec());
    }
    if (guard)
        FormRegistry::instance().popModal(guard.data());
    return r;
}

WindowService::ModalRunner WindowService::setModalRunner(ModalRunner runner) {
    std::swap(runner, runner_);
    return runner;
}

}  // namespace vx::ui
