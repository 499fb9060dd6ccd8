#pragma once

#include <QString>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::articles {
class BatchRules;
}

namespace vx::stock {

class ArtikelReservierung;
class MengenBuchung;

// Which booking action a re-booking run books a document with: run kind 1 (stock), 2 (ordered)
// or 3 (reserved), the document's group, status and kind; 0: the run leaves it out. The dates
// are not looked at (run kind 1 takes only documents after the stock-taking).
int NeuBuchungsAktion(int laufArt, int gruppe, int status, int art);

// Rebuilds the stock, ordered or reserved quantity of every article from the documents. It takes
// the client's booking lock first; the reset, the re-booking through the booking's own rules and
// the check fields all go into one transaction, so that an abort or a failed write leaves every
// quantity and check field as it was.
class BestandsNeuBuchung {
public:
    // `reservierung`: the delivery positions' share of the reservations (may be null: none).
    // `lose`: the batches' save rules, told while a run rebuilds the batches.
    BestandsNeuBuchung(TDatenModul& dm, MengenBuchung& mengen, ArtikelReservierung* reservierung,
                       articles::BatchRules* lose = nullptr);

    // Jobs 4 (`laufArt` 1), 118 (2) and 149 (3). Counter1: the deviations found.
    void ArtikelBestaendeBuchen(batch::JobContext& job, int laufArt);

    // Run kind 1's re-booking of the documents after the stock-taking date, inside the caller's
    // transaction, without reset or protocol. `altbestand`: an uncounted article changes its
    // stock-taking value instead of its stock. The captions name step `schritt` of `schritte`.
    // False: stopped or refused.
    bool BelegeNachInventurBuchen(batch::JobContext& job, bool altbestand, int schritt,
                                  int schritte);

private:
    struct Lauf;
    bool gruppeBuchen(Lauf& l, int gruppe);
    void protokollieren(Lauf& l);
    void loseZuruecksetzen(Lauf& l);
    void loseNachbereiten(Lauf& l);

    TDatenModul& dm_;
    MengenBuchung& mengen_;
    ArtikelReservierung* reservierung_;
    articles::BatchRules* lose_;
};

inline constexpr int kAktionBestaendeBuchen = 4;
inline constexpr int kAktionBestellungenBuchen = 118;
inline constexpr int kAktionReservierungenBuchen = 149;

bool registerBestandsJobs(batch::ActionRegistry& registry, BestandsNeuBuchung& jobs);
void removeBestandsJobs(batch::ActionRegistry& registry);

}  // namespace vx::stock
