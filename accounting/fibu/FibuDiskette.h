#pragma once

#include <QString>

namespace vx::accounting::exports {

// After an IBM export: asks for the floppy and copies the booking file `datei` onto `ziel`, the
// file that stands in for it, after asking before it replaces one there; a failed copy is
// offered again. The counts of the run head the question.
void FibuDisketteKopieren(const QString& datei, const QString& ziel, int neue, int storno);

}  // namespace vx::accounting::exports
