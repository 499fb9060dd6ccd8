#pragma once

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::articles {

// The marked article text for a document of group `gruppe`: in kind mode (`artModus`) the blocks
// of the document kind stay without marker; in address mode the address's letters (`adressBuchstaben`
// of `adresseID`, none for address 0) are shown and the other kinds' blocks dropped or left marked.
QString TextPlatzhalterErsetzen(const QString& text, int gruppe, int adresseID,
                                bool auftragsTasche, bool zeigeI, bool artModus,
                                const std::function<QString(int)>& adressBuchstaben = {});

// The GLN of additional address `id`, empty when there is none; `zusatzadressen` keeps its
// index and master link whatever happens.
QString FindRecordUnlinked(db::Table& zusatzadressen, int id);

}  // namespace vx::articles
