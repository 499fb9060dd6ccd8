#pragma once

#include <QString>
#include <array>
#include <optional>

namespace vx::addresses {

// The hours of one time row from its from- and to-time texts ("h:mm"): tenths of an hour,
// always rounded up; 0 when the to-time is not after the from-time. A text without colon counts
// as 0:00.
double ZeileBerechnen(const QString& von, const QString& bis);

// A quantity in the plain number form the texts show ("1,1", "2").
QString MengeText(double menge);

// One row of the time dialog as its texts and its quantity.
struct ZeitZeile {
    QString datum, von, bis;
    double menge = 0;
};
using ZeitZeilen = std::array<ZeitZeile, 5>;

// The service text with its placeholders filled: "#N" the employee's name ("unbekannt" when
// there is none); a line holding "#D", "#V", "#B" or "#M" once for row 1 and once more for each
// later row with a quantity, with that row's date, times and quantity. Lines are joined with
// CR LF.
QString LeistungTextErsetzen(const QString& text, const ZeitZeilen& zeilen,
                             const std::optional<QString>& mitarbeiter);

}  // namespace vx::addresses
