#include "testsupport/client/ClientStateGuard.h"

#include "core/datamodule/ProgramVersion.h"
#include "core/employees/EmployeeRights.h"
#include "core/employees/PasswordHash.h"
#include "core/records/AuditStamp.h"
#include "core/settings/ArtikelShopUpdate.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"

namespace vx::test {

ClientStateGuard::ClientStateGuard() {
    keep(core::toolsGlobals());
    keep(core::auditSwitch());
    keep(core::BenutzerRechte());
    keep(core::ProgrammVersion);
    // Runs before the rights above come back: the read-only state and the key set go too.
    atEnd(core::ClearBelegRechte);
    atEnd(core::InitSettingDefaults);
    core::ArtikelShopTables* shop = core::installArtikelShopTables(nullptr);
    core::installArtikelShopTables(shop);
    atEnd([shop] { core::installArtikelShopTables(shop); });
    atEnd([] { core::setFastPasswordHashing(false); });
}

}  // namespace vx::test
