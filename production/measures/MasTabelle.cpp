/*
 * Reads a size table from fixed character positions and stops at the first line that is missing or
 * holds no whole number, keeping the measures before it.
 */
#include "production/measures/MasTabelle.h"

#include "production/orders/MassNamen.h"

#include <QFile>

namespace vx::production {

namespace {
constexpr int kMasse = 45;
constexpr int kErsteMassZeile = 4;  // 0-based: lines 2 to 4 carry nothing used here
}  // namespace

MasTabelle LeseMasTabelle(const QString& path) {
    MasTabelle t;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return t;
    QStringList zeilen = MassDateiText(file.readAll()).split(QLatin1Char('\n'));
    // Splitting at the line feed leaves the carriage return of a Windows line end on each line.
    for (QString& z : zeilen)
        if (z.endsWith(QLatin1Char('\r')))
            z.chop(1);
    if (zeilen.isEmpty())
        return t;
    t.bezeichnung = zeilen.at(0).mid(36, 40).trimmed();
    for (int i = 0; i < kMasse; ++i) {
        const int z = kErsteMassZeile + i;
        if (z >= zeilen.size())
            return t;
        const QString wert = zeilen.at(z).mid(44, 4).trimmed();
        bool zahl = false;
        // The number is only a test; the text itself is kept, so "092" stays "092".
        wert.toInt(&zahl);
        if (!zahl)
            return t;
        t.masse << wert;
    }
    t.vollstaendig = true;
    return t;
}

}  // namespace vx::production
