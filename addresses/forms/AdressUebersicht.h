#pragma once

#include "addresses/forms/TFormAdressen.h"

#include <QString>
#include <functional>

namespace vx::db {
class Table;
}

namespace vx::addresses {

// An overview of the records of every address over `t`, from the list's "Funktion" menu:
// `vorbereiten` sets the view the overview shows; when that is empty the user is told `leer`,
// else `zeigen` shows it and answers the address to go to (0 none), which becomes current with
// its page `seite`. The view of `t` is put back afterwards, also when the overview fails.
void adressUebersicht(TFormAdressen& form, db::Table& t,
                      const std::function<void(db::Table&)>& vorbereiten, const QString& leer,
                      const std::function<int()>& zeigen, TFormAdressen::Page seite);

// The views of the two overviews: the open services of every address, away from the document
// head, and the contracts of every address and group.
void offeneLeistungenSicht(db::Table& positionen);
void vertraegeSicht(db::Table& belege);

// The open services of every address; going to one shows its "Leistungen" page.
void offeneLeistungenAnzeigen(TFormAdressen& form, const std::function<int()>& zeigen);

// The contracts of every address and group; going to one shows its "Verträge" page.
void uebersichtVertraege(TFormAdressen& form, const std::function<int()>& zeigen);

}  // namespace vx::addresses
