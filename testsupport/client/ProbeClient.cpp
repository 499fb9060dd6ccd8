/*
 * Opens client 1 for a child program in the order its steps need: the data module, the client's
 * folders from its record, the tables, then the employee and his rights. The first step that fails
 * returns its code at once, so no later step works on a client that is only partly open.
 */
#include "testsupport/client/ProbeClient.h"

#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

namespace vx::test {

int openProbeClient(TDatenModul& dm) {
    // The order matters: the client cursor is used only once the data module has been created.
    if (!dm.DatenModulCreate() || !dm.TMandanten->locate(QStringLiteral("ID"), {1}))
        return 5;
    db::Table& t = *dm.TMandanten;
    core::MandantOrdnerDaten m;
    m.ID = 1;
    m.DatenVerzeichnis = t.fieldByName(QStringLiteral("DatenVerzeichnis")).value();
    m.EigeneDatenbank = t.fieldByName(QStringLiteral("EigeneDatenbank")).asBoolean();
    m.EigeneAdressen = t.fieldByName(QStringLiteral("EigeneAdressen")).asBoolean();
    m.EigeneArtikel = t.fieldByName(QStringLiteral("EigeneArtikel")).asBoolean();
    m.EigeneMwStSaetze = t.fieldByName(QStringLiteral("EigeneMwStSaetze")).asBoolean();
    dm.NeuerMandant = true;
    dm.CheckTables(false);
    if (!dm.MandantOeffnen(m))
        return 6;
    if (!dm.TBenutzer->locate(QStringLiteral("ID"), {1}))
        return 8;
    core::toolsGlobals().CurrentUserID = 1;
    core::LoadBelegRechte(*dm.TBenutzer);
    return 0;
}

}  // namespace vx::test
