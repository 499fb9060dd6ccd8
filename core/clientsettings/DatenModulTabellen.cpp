/*
 * Collects the data module's tables for the settings load: six by direct pointer, the rest through
 * a lookup by object name that ignores case.
 */
#include "core/clientsettings/DatenModulTabellen.h"

#include "core/datamodule/TDatenModul.h"

#include <QHash>

namespace vx::core {

ClientSettingsTables clientSettingsTables(TDatenModul& dm, TableByObject more) {
    QHash<QString, vx::db::Table*> byName;
#define VX_NAME_TABLE(object, table) byName.insert(QStringLiteral(#object).toLower(), dm.object);
    VX_DATENMODUL_GLOBAL_TABLES(VX_NAME_TABLE)
    VX_DATENMODUL_CLIENT_TABLES(VX_NAME_TABLE)
#undef VX_NAME_TABLE
    ClientSettingsTables t;
    t.mandanten = dm.TMandanten;
    t.waehrungen = dm.TWaehrungen;
    t.benutzerLink = dm.TBenutzerLink;
    t.benutzer = dm.TBenutzer;
    t.adressen = dm.TAdressen;
    t.bankverbindungen = dm.TBankverbindungen;
    // Captures by value, as the lookup outlives this function. Names unknown here, or held with a
    // null pointer, go to `more` if it is set.
    t.formatTables = [byName, more](const QString& name) -> vx::db::Table* {
        if (vx::db::Table* table = byName.value(name.toLower()))
            return table;
        return more ? more(name) : nullptr;
    };
    return t;
}

}  // namespace vx::core
