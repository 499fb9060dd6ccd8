#pragma once

#include <QString>
#include <QStringList>

namespace vx::stock {

// A part of a place key as stored: right-aligned to 3 characters with blanks; a longer value
// keeps its last 3 characters, an empty one stays empty.
QString lagerTeil(const QString& wert);

// The next key of a 3-character key, counting from the last position; a carry out of the first
// marks the key as exhausted.
QString naechsterSchluessel(const QString& schluessel);
bool schluesselErschoepft(const QString& schluessel);

// The checks of one range (lower and upper value as typed; `name` the range's name): the error
// texts in the order shown, empty when the range is fine.
QStringList bereichFehler(const QString& von, const QString& bis, const QString& name);

// The number a place key holds: its digits read as one number, 0 without any.
int platzNummer(const QString& platz);
// A sub-place: the number followed by the letter of `n` (1 = "A").
QString unterPlatz(const QString& basis, int n);

// A line break and "Fehler E" with the code n + 100, appended to a failure text.
QString fehlerCode(int n);

}  // namespace vx::stock
