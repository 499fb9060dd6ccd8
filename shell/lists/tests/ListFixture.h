#pragma once

#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/ListRules.h"
#include "testsupport/client/ClientFixture.h"

#include <QApplication>
#include <memory>

namespace vx::test {

// The open client of every data test with the list rules installed.
class ListFixture : public ClientFixture {
protected:
    ListFixture() {
        rules = std::make_unique<shell::ListRules>(*dm);
        rules->install();
    }
    ~ListFixture() override {
        // Released forms go before the rules and tables they show.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    std::unique_ptr<shell::ListRules> rules;
};

}  // namespace vx::test
