#pragma once

#include <QHash>
#include <QString>
#include <array>

namespace vx::db {
class Table;
}

namespace vx::articles {

// Which of the five price columns carry the article's own code: all of them without a
// price-finding scheme; with one, those whose scheme code is 0 (the scheme's code and threshold
// replace the others' in price finding).
using EigeneSpalten = std::array<bool, 5>;
inline constexpr EigeneSpalten kAlleSpalten{true, true, true, true, true};

// The own columns of the article `artikel` stands on, its scheme read through `preisfindung`
// (a cursor of the caller's own); a scheme that does not exist counts as none.
EigeneSpalten EigeneStaffelSpalten(db::Table& artikel, db::Table& preisfindung);

// The same, each scheme read once while the scheme table has no new save and the cursor keeps
// its view: a run over many articles of few schemes reads each of them once.
class EigeneSpaltenMemo {
public:
    EigeneSpalten operator()(db::Table& artikel, db::Table& preisfindung);

private:
    const db::Table* table_ = nullptr;
    quint64 stamp_ = 0;
    QHash<QString, EigeneSpalten> known_;
};

// Sorts the own columns of code `code` with a quantity above 0.009 by quantity, ascending and
// stable; each column's quantity, price, new price and unit move together. The others keep their
// place.
void StaffelnSortieren(db::Table& artikel, int code, const EigeneSpalten& eigene = kAlleSpalten);

}  // namespace vx::articles
