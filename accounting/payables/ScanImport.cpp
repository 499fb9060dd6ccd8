/*
 * Hands the files of a folder to the archive one by one, all under the same name and description
 * taken from the payable. The list is read once before the question, so files that arrive while it
 * is open are not included.
 */
#include "accounting/payables/ScanImport.h"

#include "platform/ui/DialogService.h"

#include <QDir>
#include <QFileInfo>

namespace vx::accounting::payables {

QStringList ScanDateien(const QString& ordner) {
    QStringList dateien;
    const QDir dir(ordner);
    const QFileInfoList infos =
        dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Name);
    // On Unix the System filter also lets pipes, sockets and devices through; this test keeps them
    // out.
    for (const QFileInfo& i : infos)
        if (i.isFile() && !i.isSymLink())
            dateien << i.absoluteFilePath();
    return dateien;
}

int ScanImport(const ArchivPort& archiv, const QString& ordner, const ScanPosten& op) {
    if (!archiv.dateiAblegen || op.id <= 0)
        return 0;
    const QStringList dateien = ScanDateien(ordner);
    if (dateien.isEmpty()) {
        ui::showInformation(QStringLiteral("Keine Datei im Verzeichnis \"") + ordner +
                            QStringLiteral("\" gefunden!"));
        return 0;
    }
    if (dateien.size() > 1 &&
        !ui::askYesNo(QStringLiteral("%1 Dateien im Scan-Import-Verzeichnis gefunden!\r"
                                     "Alle importieren?")
                          .arg(dateien.size())))
        return 0;
    // Year "2031" and number "17" give "ER2031-17".
    const QString name = QStringLiteral("ER") + op.jahr + u'-' + op.lfdNr;
    const QString beschreibung = QStringLiteral("Rechnung ") + op.adresse;
    int abgelegt = 0;
    for (const QString& datei : dateien) {
        // Files filed before the failure stay filed: if the second of three fails, the result is
        // 1.
        if (!archiv.dateiAblegen(datei, op.id, name, beschreibung))
            break;
        ++abgelegt;
    }
    return abgelegt;
}

}  // namespace vx::accounting::payables
