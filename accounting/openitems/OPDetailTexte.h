#pragma once

#include <QHash>
#include <QString>
#include <optional>

namespace vx::db {
class Field;
class Table;
}  // namespace vx::db

namespace vx::accounting::openitems {

// What the list window's data page shows of the current open item after a change of `field`
// (nullptr: the whole record): the new texts by the names of their labels, and whether the
// debit and instalment marks show. A part the change does not touch is left out.
struct OPDetailTexte {
    QHash<QString, QString> texte;
    std::optional<bool> bankeinzug, ratenzahler;
};

// Amounts are shown with `nachkomma` decimals and the item's currency.
OPDetailTexte OPDetailTexteBerechnen(db::Table& offenePosten, const db::Field* field,
                                     int nachkomma);

}  // namespace vx::accounting::openitems
