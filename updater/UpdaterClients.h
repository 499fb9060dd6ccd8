#pragma once

#include "core/datamodule/MandantFolders.h"

#include <QString>
#include <vector>

namespace vx::updater {

class UpdaterSql;

// One record of the client list as the conversion reads it.
struct UpdaterClient {
    int id = 0;
    QString bezeichnung;
    core::MandantOrdnerDaten folders;

    // Records up to 0 are booking locks; a name starting with "INAKTIV" (any case) marks a
    // client that is no longer converted.
    bool toConvert() const;
};

// The client list in key order.
std::vector<UpdaterClient> readClients(const UpdaterSql& sql, const QString& programStore);

// The client's folders by the program's client-folder rule, with [System] AdresseInfo.
core::MandantVerzeichnisse ResolveMandantFolders(const QString& programFolder,
                                                 const UpdaterClient& client, bool adresseInfo);

}  // namespace vx::updater
