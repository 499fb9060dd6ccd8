#pragma once

#include "core/datamodule/MandantFolders.h"
#include "platform/db/TableDef.h"

#include <QString>
#include <vector>

namespace vx::updater::test {

// One client record of a legacy database. Where its tables lie follows the client-folder rule.
struct LegacyClient {
    int id = 1;
    QString bezeichnung = QStringLiteral("Firma");
    QString datenVerzeichnis;  // empty: Daten below the program folder
    bool eigeneDatenbank = true;
    bool eigeneAdressen = false;
    bool eigeneArtikel = false;
    bool eigeneMwStSaetze = false;
};

// A program folder as an older version left it: Velmarix.ini, the program store with the
// administrator record carrying `version` (0: an empty VersionInfo) and the client list, and
// for each client to convert the stores of its folders with the tables the conversion reads, in
// the layouts of that version, each with a few rows.
class LegacyDb {
public:
    static std::vector<LegacyClient> oneClient() { return {LegacyClient{}}; }
    // Own database (1), shared (2), "INAKTIV" (3), plus the booking-lock record -1.
    static std::vector<LegacyClient> threeClients();

    // With `everyTable` each folder also holds the other tables of the program, empty, as a
    // database in use has them.
    static void build(const QString& programFolder, int version,
                      const std::vector<LegacyClient>& clients = oneClient(),
                      const QString& ini = {}, bool everyTable = false);

    // The folder of a client's per-client tables, and all of its folders.
    static QString clientFolder(const QString& programFolder, const LegacyClient& client);
    static core::MandantVerzeichnisse folders(const QString& programFolder,
                                              const LegacyClient& client);

    // A table's layout at `version`: the program's own with later steps' changes taken back.
    static db::TableDef definition(const QString& table, int version);
};

}  // namespace vx::updater::test
