#pragma once

#include "documents/BelegZustand.h"

#include <QDate>
#include <QString>
#include <variant>

namespace vx::documents {

// What the contracts run dialog holds when the user starts the run.
struct VertragslaufEingaben {
    QString bis, belegDatum, valuta;
    int verarbeitung = -1;  // the chosen processing item, -1 none
    bool abHeute = false;
    bool altDruck = false;
    QString druck;  // the chosen print definition
};

// The entry the run refuses, with its message; the dialog puts the focus there.
struct VertragslaufFehler {
    enum Feld { Datum, BelegDatum, Valuta, Verarbeitung } feld;
    QString text;
};

// The run's choices from the entries, or the first refusal. Dates more than 100 days away
// from `heute` are refused, and so are value days outside 0 to 100.
std::variant<VertragslaufWahl, VertragslaufFehler> vertragslaufEingabenPruefen(
    const VertragslaufEingaben& e, const QDate& heute);

}  // namespace vx::documents
