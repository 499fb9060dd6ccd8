#pragma once

#include "core/schema/Catalogue.h"

#include <QString>
#include <QVariant>

namespace vx::core {

// The fields of a client record that decide where its tables lie.
struct MandantOrdnerDaten {
    int ID = 0;
    QVariant DatenVerzeichnis;  // null or empty: the folder "Daten" below the program folder
    bool EigeneDatenbank = false;
    bool EigeneAdressen = false;
    bool EigeneArtikel = false;
    bool EigeneMwStSaetze = false;
};

// The folder strings of the active client. Datenpfad is absolute and ends with a separator; the
// four sub-folder strings are empty or the client number followed by a separator.
struct MandantVerzeichnisse {
    QString Datenpfad;
    QString Mandantpfad;
    QString Adressenpfad;
    QString AdressInfopfad;
    QString Artikelpfad;

    QString dataFolder() const;
    QString clientFolder() const;
    QString addressFolder() const;
    QString addressInfoFolder() const;
    QString articleFolder() const;
};

// The data folder a client's DatenVerzeichnis names. A path with a drive ("D:\Firma") or a
// leading separator is absolute (the drive of the program folder is the file-system root); any
// other text lies below the program folder. Backslashes are separators. Ends with "/".
QString resolveDatenVerzeichnis(const QString& programDir, const QVariant& datenVerzeichnis);

// The five folder strings of a client; `adresseInfo` is the switch System.AdresseInfo.
MandantVerzeichnisse computeMandantVerzeichnisse(const QString& programDir,
                                                 const MandantOrdnerDaten& mandant,
                                                 bool adresseInfo);

// The folders of the schema's folder classes for these strings.
schema::TableFolders tableFolders(const QString& programDir, const MandantVerzeichnisse& v,
                                  bool eigeneMwStSaetze, const QString& dpdImport = {});

}  // namespace vx::core
