#pragma once

#include <QString>

namespace vx::shell {

// The help text of the configuration dialog's controls of one tag (all controls of a group
// share a tag); empty for tags without text. Options made for the Sorvanta edition start with
// "Sorvanta" and an empty line.
QString konfigHilfeText(int tag);

// The plural name of a document group in its dative form (groups 1 to 10).
QString belegGruppeDativ(int gruppe);

}  // namespace vx::shell
