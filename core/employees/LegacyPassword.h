#pragma once

#include <QString>
#include <functional>

namespace vx::core {

// The scrambled form in which older databases kept passwords in Benutzer.Passwort: 30
// characters around a random header and the employee number. Only read now, to move such a
// password to its hash at the first login; nothing stores this form any more.

// The value whose scrambled form marked an employee without password.
extern const QString NoPasswordMarker;

// Draws a random character code 33 .. 183.
using ScrambleRandom = std::function<int()>;

QString ScramblePassword(const QString& plain, qint32 employeeId);
QString ScramblePassword(const QString& plain, qint32 employeeId, const ScrambleRandom& random);
// The plain text of a stored text; empty when the stored text is shorter than 5 characters or
// its length character says 0 or less.
QString UnscramblePassword(const QString& stored, qint32 employeeId);

}  // namespace vx::core
