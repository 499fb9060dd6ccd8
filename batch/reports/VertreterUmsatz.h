#pragma once

#include "batch/reports/ReportTable.h"

#include <functional>

class TDatenModul;

namespace vx::batch::reports {

// What the period dialog gave for the representatives' turnover: the month of the year, the
// representatives' numbers of this year and of the year before (each separated by ";", the
// previous year's empty: the same), and whether product groups without turnover are left out.
struct VertreterUmsatzAuswahl {
    int jahr = 0;
    int monat = 1;
    QString mitarbeiter;
    QString mitarbeiterVorjahr;
    bool ohneUmsatzAusblenden = false;
};

// Told of each position read, with the number of positions to read.
using ReportProgress = std::function<void(qint64 position, qint64 maximum)>;

// The net turnover of invoices less credit notes of the month, per product group and
// representative, this year against the year before, with block sums, difference and growth.
ReportTable BuildVertreterUmsatz(TDatenModul& dm, const VertreterUmsatzAuswahl& auswahl,
                                 const ReportProgress& progress = {});

// "20,00 %" for 1000 → 1200; empty when the previous value is below 0.01, "-100,00 %" when
// the current one is.
QString Zuwachs(qint64 vorjahrCents, qint64 aktuellCents);

}  // namespace vx::batch::reports
