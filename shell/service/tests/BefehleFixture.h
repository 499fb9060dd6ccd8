#pragma once

#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerHooks.h"
#include "platform/ui/Catalogue.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QEvent>
#include <QWidget>

namespace vx::test {

// Counts the close events a window receives.
class CloseCounter : public QObject {
public:
    int closes = 0;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Close)
            ++closes;
        return QObject::eventFilter(o, e);
    }
};

// The open client with scripted dialogs, a runner of its own (every employee exists) and a
// stand-in for the main window that counts its closes. The commands run with it as origin.
class BefehleFixture : public ClientFixture {
protected:
    BefehleFixture() : runner(registry, hooks) { main.installEventFilter(&closes); }
    void run(const char* name) {
        ASSERT_TRUE(ui::catalogue().run(QString::fromUtf8(name), &main)) << name;
    }
    void addJob(int code, int owner, batch::JobHandler handler) {
        ASSERT_EQ(registry.add(code, owner, std::move(handler)),
                  batch::ActionRegistry::Refusal::None);
    }

    ScriptedDialogs dialogs;
    batch::ActionRegistry registry;
    batch::RunnerHooks hooks = [] {
        batch::RunnerHooks h;
        h.employeeExists = [](int) { return true; };
        return h;
    }();
    batch::BatchRunner runner;
    QWidget main;
    CloseCounter closes;
};

}  // namespace vx::test
