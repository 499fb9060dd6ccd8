/*
 * Turns a client record into the folders its tables lie in. computeMandantVerzeichnisse resolves
 * the data folder and chooses the sub-folder strings, the MandantVerzeichnisse methods join these
 * into full paths, and tableFolders hands the result to the schema. An empty sub-folder string
 * means that the tables lie directly in the data folder.
 */
#include "core/datamodule/MandantFolders.h"

#include <QDir>
#include <QRegularExpression>

namespace vx::core {

namespace {

// cleanPath drops a trailing separator except from the root "/", hence the test before one is
// added: "/" must not become "//".
QString withSeparator(QString path) {
    path = QDir::cleanPath(path);
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path;
}

// The parts are joined without a separator in between, so `base` must end with one. An empty `sub`
// gives the base folder itself.
QString joined(const QString& base, const QString& sub) {
    return QDir::cleanPath(base + sub);
}

}  // namespace

QString MandantVerzeichnisse::dataFolder() const {
    return QDir::cleanPath(Datenpfad);
}
QString MandantVerzeichnisse::clientFolder() const {
    return joined(Datenpfad, Mandantpfad);
}
QString MandantVerzeichnisse::addressFolder() const {
    return joined(Datenpfad, Adressenpfad);
}
QString MandantVerzeichnisse::addressInfoFolder() const {
    return joined(Datenpfad, AdressInfopfad);
}
QString MandantVerzeichnisse::articleFolder() const {
    return joined(Datenpfad, Artikelpfad);
}

QString resolveDatenVerzeichnis(const QString& programDir, const QVariant& datenVerzeichnis) {
    QString text = datenVerzeichnis.isNull() ? QString() : datenVerzeichnis.toString().trimmed();
    if (text.isEmpty())
        return withSeparator(QDir(programDir).filePath(QStringLiteral("Daten")));
    text.replace(QLatin1Char('\\'), QLatin1Char('/'));
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    if (drive.match(text).hasMatch()) {
        // "D:\Firma" is "D:/Firma" by now and becomes "/Firma/"; "D:Firma" gives the same, as the
        // separator is added when it is lacking.
        text.remove(0, 2);
        if (!text.startsWith(QLatin1Char('/')))
            text.prepend(QLatin1Char('/'));
    }
    if (QDir::isAbsolutePath(text))
        return withSeparator(text);
    return withSeparator(QDir(programDir).filePath(text));
}

MandantVerzeichnisse computeMandantVerzeichnisse(const QString& programDir,
                                                 const MandantOrdnerDaten& mandant,
                                                 bool adresseInfo) {
    MandantVerzeichnisse v;
    v.Datenpfad = resolveDatenVerzeichnis(programDir, mandant.DatenVerzeichnis);
    // A client with its own database needs no number in the path: all four sub-folders stay empty.
    // Otherwise client 3 gets "3/".
    if (!mandant.EigeneDatenbank) {
        v.Mandantpfad = QString::number(mandant.ID) + QLatin1Char('/');
        if (mandant.EigeneAdressen) {
            v.Adressenpfad = v.Mandantpfad;
            v.AdressInfopfad = v.Mandantpfad;
        } else if (adresseInfo) {
            // Shared addresses stay in the data folder, while the switch still gives the client an
            // address info folder of its own.
            v.AdressInfopfad = v.Mandantpfad;
        }
        if (mandant.EigeneArtikel)
            v.Artikelpfad = v.Mandantpfad;
    }
    return v;
}

schema::TableFolders tableFolders(const QString& programDir, const MandantVerzeichnisse& v,
                                  bool eigeneMwStSaetze, const QString& dpdImport) {
    schema::TableFolders f;
    f.program = QDir::cleanPath(programDir);
    f.data = v.dataFolder();
    f.client = v.clientFolder();
    f.address = v.addressFolder();
    f.addressInfo = v.addressInfoFolder();
    f.article = v.articleFolder();
    f.dpdImport = dpdImport.isEmpty() ? QString() : QDir::cleanPath(dpdImport);
    f.ownVatRates = eigeneMwStSaetze;
    return f;
}

}  // namespace vx::core
