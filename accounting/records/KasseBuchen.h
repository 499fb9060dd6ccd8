#pragma once

#include <QDate>
#include <QString>
#include <functional>

class TDatenModul;

namespace vx::accounting::records {

// One cash movement to be written: kind (1 in, -1 out, 2 cash sale, -2 its reversal), text,
// the positive amount and the invoice behind it (number 0 or less: none).
struct KassenEintrag {
    int art = 0;
    QString text;
    double betrag = 0;
    int belegId = 0;
    QDate belegDatum;
};

// The digit (1 or 2) the day's date question asks for; the program draws it at random.
using KasseZiffer = std::function<int()>;
KasseZiffer zufallsZiffer();

// The system date confirmed once a day by pressing the digit the box names; a confirmed day is
// kept in the settings file. False after the box that the booking was cancelled.
bool KasseDatumBestaetigen(int ziffer);

// Appends the entry with its running number within the month and the balance after it, under
// the client's booking lock, in the caller's transaction. 0 when written, else the error code
// with its text in `fehler`: 2 the balance is too small, 3 the last entry lies after today, 4 no
// right to write; -1 the lock was refused (its holder was named). A failed write throws, with
// the entry being inserted cancelled.
int KasseEintragen(TDatenModul& dm, const KassenEintrag& e, QString& fehler);

// The whole cash entry: the date question, then the lock, the read of the last entry and the
// append in one transaction, the error after it. True when the entry was saved.
bool KasseBuchen(TDatenModul& dm, const KassenEintrag& e, const KasseZiffer& ziffer);

}  // namespace vx::accounting::records
