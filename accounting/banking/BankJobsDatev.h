#pragma once

#include <QString>
#include <QStringList>
#include <vector>

class TDatenModul;

namespace vx::accounting::banking {

struct EinzugLauf;

// The accounting lines of a debit run, built before its transaction: per marked item with
// something left open one line of its amount and, with a discount of at least a cent, one of
// the discount. Only for clients that export to DATEV.
struct DatevOPZeilen {
    bool aktiv = false;  // the client exports to DATEV
    bool gebaut = true;  // false: a line could not be built (the user was told)
    QString ordner, extension;
    QStringList zeilen;
    std::vector<int> posten;  // the items the lines are of, in their order
};
DatevOPZeilen DatevOPZeilenBauen(TDatenModul& dm, const EinzugLauf& e);

}  // namespace vx::accounting::banking
