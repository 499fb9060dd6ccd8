#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/WindowService.h"

#include <gtest/gtest.h>
#include <QHash>
#include <QScopeGuard>

namespace vx::test {

// Answers modal forms for a test, by class name, while it lives: the handler gets the form
// shown (not executed) and returns its modal result. A modal form without a handler fails the
// test and is answered with Cancel.
class ScriptedWindows {
public:
    using Handler = std::function<ui::DialogResult(ui::Form&)>;

    ScriptedWindows() {
        previous_ = ui::WindowService::instance().setModalRunner([this](ui::Form& f) {
            shown_ << f.objectName();
            const auto it = handlers_.find(f.objectName());
            if (it == handlers_.end()) {
                ADD_FAILURE() << "unexpected modal form " << qPrintable(f.objectName());
                return ui::DialogResult::Cancel;
            }
            f.show();
            // A handler that throws still closes its window: one left shown is torn down
            // with the program, after the data it shows.
            const auto schliessen = qScopeGuard([&f] { f.hide(); });
            return it.value()(f);
        });
    }
    ~ScriptedWindows() { ui::WindowService::instance().setModalRunner(std::move(previous_)); }
    ScriptedWindows(const ScriptedWindows&) = delete;
    ScriptedWindows& operator=(const ScriptedWindows&) = delete;

    ScriptedWindows& onModal(const QString& className, Handler handler) {
        handlers_.insert(className, std::move(handler));
        return *this;
    }
    const QStringList& shown() const { return shown_; }

private:
    QHash<QString, Handler> handlers_;
    QStringList shown_;
    ui::WindowService::ModalRunner previous_;
};

}  // namespace vx::test
