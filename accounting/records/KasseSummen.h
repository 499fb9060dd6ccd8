#pragma once

#include <QtGlobal>

class TDatenModul;

namespace vx::accounting::records {

// An amount rounded to `stellen` decimals as a count of its smallest unit (cents).
qint64 KasseEinheiten(double betrag, int stellen);

// The cash taken in and paid out in one month, each entry's amount rounded to the client's
// decimals and added as a count of its smallest unit, so the sums equal the amounts shown.
struct KassenSummen {
    qint64 eingang = 0;
    qint64 ausgang = 0;
    int eintraege = 0;
};
KassenSummen KasseMonatsSummen(TDatenModul& dm, int jahr, int monat);

// The balance of the whole book in the smallest unit: the balance of the entry recorded last.
qint64 KasseStandEinheiten(TDatenModul& dm);

}  // namespace vx::accounting::records
