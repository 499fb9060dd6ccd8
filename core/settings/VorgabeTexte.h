#pragma once

#include <QString>
#include <QStringList>

namespace vx::core {

class IniFile;

// A list of default texts kept under the keys "0", "1" … of `section`: read up to the first
// empty value with "-" passed over, and listed sorted without regard to case.
QStringList LeseVorgabeTexte(const IniFile& ini, const QString& section);

// Writes `liste` under "0" to its count - 1 and removes the keys after it up to `alteAnzahl`.
void SchreibeVorgabeTexte(IniFile& ini, const QString& section, const QStringList& liste,
                          int alteAnzahl);

}  // namespace vx::core
