#pragma once

#include <QString>
#include <QStringList>

namespace vx::calendar {

// The employee's default descriptions of the entry dialog, kept in his settings file `datei`
// under the keys "0", "1" … of the archive's section, read up to the first empty value with "-"
// passed over, and listed sorted. Each change reads the file anew first, so that two windows
// do not write over each other.
QStringList LadeBeschreibungen(const QString& datei);

enum class VorgabeAenderung { Geaendert, Vorhanden, NichtInListe, Fehler };

// Adds `text` unless it is listed already.
VorgabeAenderung BeschreibungAufnehmen(const QString& datei, const QString& text);
// Removes `text`; the list is written back without gaps and the file's old "count" key goes.
VorgabeAenderung BeschreibungEntfernen(const QString& datei, const QString& text);

}  // namespace vx::calendar
