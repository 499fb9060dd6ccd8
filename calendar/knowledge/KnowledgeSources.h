#pragma once

#include <QString>
#include <QStringList>

namespace vx::calendar::knowledge {

// The source list of the knowledge base's options file (section "Quellen", keys "0", "1", ...
// up to the first missing or empty one), sorted; the placeholder "-" is left out.
QStringList QuellenLaden(const QString& iniPath);

// Adds `quelle` to the list and writes it sorted to keys "0" .. n-1; false when it was there
// already or the file could not be written.
bool QuelleAufnehmen(const QString& iniPath, const QString& quelle);

// What taking a source out of the list did.
enum class QuelleEntfernt { Entfernt, NichtInListe, Fehler };
// Takes `quelle` out of the list: the rest is written to keys "0" .. n-1 and the old last key
// is deleted.
QuelleEntfernt QuelleEntfernen(const QString& iniPath, const QString& quelle);

}  // namespace vx::calendar::knowledge
