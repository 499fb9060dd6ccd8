/*
 * Loads and saves the print layout as a fixed number of bytes, one per cell, with blanks for empty
 * cells.
 */
#include "production/measures/MasseDruckDatei.h"

#include "core/settings/SettingsHelpers.h"

#include <QFile>
#include <QSaveFile>

namespace vx::production {

QString MasseDruckPfad() {
    return core::ProgramDir() + QStringLiteral("MasseDruck.pck");
}

bool MassBenannt(const MassNamenListe& namen, int n) {
    if (n < 1 || n > 55)
        return false;
    // Measures 46 to 55 count in the second group from 0, so 46 needs `anzahl2` to be at least 1.
    const bool gezaehlt = n <= 45 ? n <= namen.anzahl1 : n - 46 < namen.anzahl2;
    return gezaehlt && !MassName(namen, MassNummerText(n), true).isEmpty();
}

QByteArray LeseMasseDruck(const QString& path, const MassNamenListe& namen) {
    QByteArray zellen(kMasseDruckZellen, ' ');
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return zellen;
    const QByteArray gelesen = file.read(kMasseDruckZellen);
    for (int k = 0; k < gelesen.size(); ++k) {
        const uchar c = uchar(gelesen.at(k));
        // Characters without a measure name stay blank, as does everything behind a short file's
        // end.
        if (c > ' ' && !MassName(namen, QString(QChar(c)), false).isEmpty())
            zellen[k] = char(c);
    }
    return zellen;
}

bool SchreibeMasseDruck(const QString& path, const QByteArray& zellen,
                        const MasseDruckSchritt& nachSchritt) {
    QByteArray bytes = zellen.left(kMasseDruckZellen);
    bytes.append(QByteArray(kMasseDruckZellen - bytes.size(), ' '));
    // Writes to a temporary file that replaces the old one at commit(), so a failure before that
    // leaves the old layout in place. Step 1 is reported before the replacement, step 2 after it.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        return false;
    if (nachSchritt)
        nachSchritt(1);
    if (!file.commit())
        return false;
    if (nachSchritt)
        nachSchritt(2);
    return true;
}

}  // namespace vx::production
