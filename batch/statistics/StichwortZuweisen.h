#pragma once

#include <QString>
#include <optional>

class TDatenModul;

namespace vx::batch::statistics {

// What the keyword dialog gave: the keyword, the least yearly total (below 0.001: none), the
// most addresses (0: no limit) and whether links that exist count towards it.
struct StichwortAuftrag {
    int stichwortId = 0;
    double minimum = 0;
    int maximum = 0;
    bool vorhandeneMitzaehlen = true;
};

struct StichwortErgebnis {
    int zugewiesen = 0;
    int vorhanden = 0;
    int gesamt = 0;  // links of the keyword afterwards
};

// Links the keyword to the addresses of kind `art` with turnover in `jahr`, highest total
// first, until the minimum or the limit stops it; an existing link is counted, never doubled.
// One transaction: nothing when a link could not be written (after the message why).
std::optional<StichwortErgebnis> StichwortZuweisen(TDatenModul& dm, int art, int jahr,
                                                   const StichwortAuftrag& auftrag);

// "Stichwort 7 mal zugewiesen,\r3 mal bereits vorhanden!\rGesamtzuweisungen: 12"
QString StichwortMeldung(const StichwortErgebnis& e);

// The dialog's entries read as its "Ausführen" does; a refusal names its message and the
// field to go to (1 keyword, 2 amount, 3 count).
struct StichwortEingabe {
    int stichwortId = 0;
    QString stichwort;
    QString betrag;
    QString anzahl;
    bool mitzaehlen = true;
};
struct StichwortPruefung {
    std::optional<StichwortAuftrag> auftrag;
    QString fehler;
    int feld = 0;
    // Both limits empty: the question to ask before it runs.
    QString frage;
};
StichwortPruefung StichwortEingabePruefen(const StichwortEingabe& e, int jahr);

}  // namespace vx::batch::statistics
