#pragma once

#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"

#include <QApplication>

namespace vx::test {

// The open client standing on its own record, with its number ranges open.
class EinstellungenFixture : public ClientFixture {
protected:
    EinstellungenFixture() {
        if (!dm->TMandantNummern->isOpen())
            dm->TMandantNummern->open();
        EXPECT_TRUE(dm->TMandanten->locate(QStringLiteral("ID"), {1}));
    }
    ~EinstellungenFixture() override { QApplication::processEvents(); }

    db::Table& nummern() { return *dm->TMandantNummern; }
};

}  // namespace vx::test
