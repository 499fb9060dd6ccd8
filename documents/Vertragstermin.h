#pragma once

#include <QDate>
#include <optional>

namespace vx::db {
class Table;
}

namespace vx::documents {

// The contract fields that its due dates come from; empty fields are empty optionals.
struct VertragDaten {
    std::optional<int> Turnus, ErsterMonat, ErsterJahr, Monat, Jahr, LetzterMonat, LetzterJahr;
    int Erstellung = 0;
};

// The next due date of a contract: the first month until it has run, then one interval after the
// last run, the given number of days after the 1st; none when the contract has run out, lacks
// its interval or start, or has an interval below one month (such a contract is never due).
std::optional<QDate> VertragNaechsterTermin(const VertragDaten& v);
// The same for the current contract of `belege`, written into `feldName` (emptied when none).
void VertragNaechsterTermin(db::Table& belege, const QString& feldName);
VertragDaten vertragDaten(db::Table& belege);

}  // namespace vx::documents
