#pragma once

#include <QString>
#include <QStringList>

namespace vx::production {

// The names of the measures: entries "code;name", the 45 measures of the first group first,
// then the posture deviations; the counts are the last named number of each group.
struct MassNamenListe {
    QStringList namen;
    int anzahl1 = 0;
    int anzahl2 = 0;
};

enum class MassNamenGelesen { Ja, NichtGefunden, Aufbaufehler };

// Reads the numbered lines of the names file: 1 to 45, then from 1 again. A line out of
// sequence, or whose number is no whole number, leaves the list empty.
MassNamenGelesen LadeMassNamen(const QString& path, MassNamenListe& liste);

// A text file of measures: UTF-8 when valid, else Windows-1252.
QString MassDateiText(const QByteArray& bytes);

// The file in the program folder.
QString MassNamenPfad();

// The name of measure `mass`: its number with `numerisch` ("46" → code " - " name), else the
// character code minus 32 ("!" is measure 1, name only). Beyond the loaded names: empty.
QString MassName(const MassNamenListe& liste, const QString& mass, bool numerisch);

// Two digits for measure n: 7 → "07".
QString MassNummerText(int n);

}  // namespace vx::production
