#pragma once

#include "stock/booking/ArtikelReservierung.h"

#include <QString>
#include <utility>
#include <vector>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::stock {

// The reservation check: every article's `Reserviert` counted again from the documents still in
// processing, both shares of it: the open quantities of activated orders with what delivery
// notes took from them, and, with reservations on, what the positions of unbooked delivery
// documents reserve. It counts with no transaction open and writes every changed article in one
// transaction at the end, so that an abort or a failed write leaves every reservation as it was.
class ReservierungsPruefung {
public:
    ReservierungsPruefung(TDatenModul& dm, ArtikelReservierung& reservierung);

    // Job 95.
    void Pruefen(batch::JobContext& job);
    // Job 96: purchase proposals are switched off; it says why.
    static void Bestellvorschlaege();

private:
    // Adds what the documents in processing of one client hold to `neu`.
    void zaehlen(batch::JobContext& job, db::Table& belege, db::Table& pos,
                 const ArtikelReservierung::ArtikelTypen& typen, const QString& mandant,
                 ArtikelReservierung::Mengen& neu);
    // The other clients that book on the active client's articles: number and document folder.
    std::vector<std::pair<int, QString>> mitMandanten();

    TDatenModul& dm_;
    ArtikelReservierung& reservierung_;
};

inline constexpr int kAktionReservierungPruefen = 95;
inline constexpr int kAktionBestellvorschlaege = 96;

bool registerReservierungsJobs(batch::ActionRegistry& registry, ReservierungsPruefung& jobs);
void removeReservierungsJobs(batch::ActionRegistry& registry);

}  // namespace vx::stock
