/*
 * Collects the settings load's tables as direct pointers plus a case-insensitive search by object
 * name, built from the row list.
 */
#include "core/datamodule/DatenModulTabellen.h"

#include "core/datamodule/DatenModulRows.h"
#include "core/datamodule/TDatenModul.h"

#include <QHash>

namespace vx::core {

ClientSettingsTables clientSettingsTables(TDatenModul& dm, TableByObject more) {
    QHash<QString, vx::db::Table*> byName;
    for (const DatenModulRow& row : datenModulRows()) {
        // Module rows have no object to read.
        if (!row.isModule())
            byName.insert(QString::fromUtf8(row.objectName).toLower(), dm.*row.object);
    }
    ClientSettingsTables t;
    t.mandanten = dm.TMandanten;
    t.waehrungen = dm.TWaehrungen;
    t.benutzerLink = dm.TBenutzerLink;
    t.benutzer = dm.TBenutzer;
    t.adressen = dm.TAdressen;
    t.bankverbindungen = dm.TBankverbindungen;
    // The map is captured by value because the function outlives this call. Own tables win; `more`
    // is asked only for unknown names.
    t.formatTables = [byName, more](const QString& name) -> vx::db::Table* {
        if (vx::db::Table* table = byName.value(name.toLower()))
            return table;
        return more ? more(name) : nullptr;
    };
    return t;
}

}  // namespace vx::core
