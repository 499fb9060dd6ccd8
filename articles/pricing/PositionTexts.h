#pragma once

#include <QString>
#include <functional>

namespace vx::articles {

// The marked article text for a document of group `gruppe`: in kind mode (`artModus`) the blocks
// of the document kind stay without marker; in address mode the address's letters (`adressBuchstaben`
// of `adresseID`, none for address 0) are shown and the other kinds' blocks dropped or left marked.
QString TextPlatzhalterErsetzen(const QString& text, int gruppe, int adresseID,
                                bool auftragsTasche, bool zeigeI, bool artModus,
                                const std::function<QString(int)>& adressBuchstaben = {});

}  // namespace vx::articles
