#pragma once

#include <QDate>
#include <QString>
#include <QVector>
#include <array>

class TDatenModul;

namespace vx::worktime {

class TDatenModulArbeitszeit;

// One year of one employee, day by day, as the absence overview shows it.
struct FehltageJahr {
    // At most this many distinct report codes get a colour of their own.
    static constexpr int kMaxCodes = 30;
    struct Code {
        QString ida;
        int tage = 0;
        int farbe = 0;  // blue-green-red bytes
        bool textWeiss = false;
    };

    int jahr = 0;
    // [month 1..12][day 1..31], four characters each: weekday digit, the code's slot as the
    // character 32 + slot (blank: no absence), "0" for a general day or the employee record's
    // half-day mark, and the state: "1" worked, "0" no working day, "2" a past working day without
    // records, "3" a working day from today on. A day the month lacks stays empty.
    std::array<std::array<QString, 32>, 13> tage;
    // In the order the codes were first met; slot n is entry n - 1.
    QVector<Code> codes;

    // " Anzahl Fehltage: FT=1, U=3", empty without codes.
    QString statusText() const;
    // The slot of the day's absence, 0 for none.
    int slot(int monat, int tag) const;
};

// Fills the year of `benutzerId` from the records, contracts, time models and codes; problems
// with contracts and models, and too many codes, are reported once each.
FehltageJahr FillYear(TDatenModul& dm, TDatenModulArbeitszeit& az, int benutzerId, int jahr,
                      const QDate& heute);

}  // namespace vx::worktime
