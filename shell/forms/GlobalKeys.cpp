/*
 * Passes key events from the application key filter to the hook; the handler captures this, so the
 * destructor must take it out again.
 */
#include "shell/forms/GlobalKeys.h"

#include "platform/ui/AppKeyFilter.h"

#include <QKeyEvent>

namespace vx::shell {

GlobalKeys::GlobalKeys(DataModuleGetter dataModule) : hook_(std::move(dataModule)) {
    handler_ = vx::ui::AppKeyFilter::instance().addHandler(
        [this](QKeyEvent& event, QWidget* receiver) { return hook_.handle(event, receiver); });
}

GlobalKeys::~GlobalKeys() {
    vx::ui::AppKeyFilter::instance().removeHandler(handler_);
}

}  // namespace vx::shell
