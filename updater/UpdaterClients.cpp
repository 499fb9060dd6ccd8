/*
 * Reads the client list from the program store and turns each record into the input of the folder
 * computation. The update steps filter the list with toConvert and then resolve the folders of one
 * client at a time.
 */
#include "updater/UpdaterClients.h"

#include "updater/UpdaterSql.h"

namespace vx::updater {

bool UpdaterClient::toConvert() const {
    // Only the first seven characters are compared, in upper case, so "Inaktiv Nord" is skipped
    // while "Nord inaktiv" is converted.
    return id > 0 && bezeichnung.left(7).toUpper() != QLatin1String("INAKTIV");
}

std::vector<UpdaterClient> readClients(const UpdaterSql& sql, const QString& programStore) {
    std::vector<UpdaterClient> out;
    sql.each(QStringLiteral("SELECT ID, Bezeichnung, DatenVerzeichnis, EigeneDatenbank, "
                            "EigeneAdressen, EigeneArtikel, EigeneMwStSaetze FROM %1 ORDER BY ID")
                 .arg(UpdaterSql::qualified(programStore, QStringLiteral("Mandanten"))),
             {}, [&](const std::vector<QVariant>& r) {
                 // The indexes follow the column order of the SELECT, so both must change
                 // together. An empty flag field reads as 0 and thus false; DatenVerzeichnis stays
                 // a variant, which keeps NULL apart from text.
                 UpdaterClient c;
                 c.id = r[0].toInt();
                 c.bezeichnung = r[1].toString();
                 c.folders.ID = c.id;
                 c.folders.DatenVerzeichnis = r[2];
                 c.folders.EigeneDatenbank = r[3].toLongLong() != 0;
                 c.folders.EigeneAdressen = r[4].toLongLong() != 0;
                 c.folders.EigeneArtikel = r[5].toLongLong() != 0;
                 c.folders.EigeneMwStSaetze = r[6].toLongLong() != 0;
                 out.push_back(std::move(c));
             });
    return out;
}

core::MandantVerzeichnisse ResolveMandantFolders(const QString& programFolder,
                                                 const UpdaterClient& client, bool adresseInfo) {
    return core::computeMandantVerzeichnisse(programFolder, client.folders, adresseInfo);
}

}  // namespace vx::updater
