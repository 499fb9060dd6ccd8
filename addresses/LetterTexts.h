#pragma once

#include <QString>
#include <optional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::addresses {

// The texts of a salutation record (`Anreden`) that letters use.
struct AnredeTexte {
    QString anrede, briefanrede, briefanrede2;
    bool paarAnrede = false;
};
// The salutation record of `code`; nullopt for an empty code or one not found.
std::optional<AnredeTexte> anredeTexte(TDatenModul& dm, const QString& code);

// The country name for an address line: empty for no country or the client's own.
QString landFuerAnschrift(TDatenModul& dm, const QString& landIDa);

// "z.Hd. Herr Hans Bauer": the client's text before contact persons, the salutation `anrede`
// of the contact person and his name (`person` stands on him).
QString zuHaendenText(TDatenModul& dm, db::Table& person, const QString& anrede);

}  // namespace vx::addresses
