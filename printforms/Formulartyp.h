#pragma once

#include <QString>

namespace vx::printforms {

inline constexpr int FormulartypMax = 31;

// The name of a form type (`Typ` of a form record); empty outside 1 .. 31.
QString FormulartypName(int typId);
// Whether forms of the type run over the table their `TabellenNummer` names.
bool FormulartypMitTabelle(int typId);

}  // namespace vx::printforms
