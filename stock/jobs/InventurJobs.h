#pragma once

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::stock {

class BestandsNeuBuchung;

// The stock-taking jobs on the articles and batches: reset the counts (2), book them (3), mark
// the used-up batches (53) and deactivate the marked ones (59). They save without the audit
// stamp. Counter1: the records changed.
class InventurJobs {
public:
    InventurJobs(TDatenModul& dm, BestandsNeuBuchung& neuBuchung);

    // ParamID 0: articles, then batches; 1 articles only; 2 batches only.
    void Zuruecksetzen(batch::JobContext& job);
    // ParamID: what an uncounted record keeps (0 today's stock, above 0 none). The counts and
    // the re-booking of the documents after the stock-taking date are one transaction.
    void Buchen(batch::JobContext& job);
    void LoseMarkieren(batch::JobContext& job);
    void LoseDeaktivieren(batch::JobContext& job);

private:
    TDatenModul& dm_;
    BestandsNeuBuchung& neuBuchung_;
};

inline constexpr int kAktionInventurZuruecksetzen = 2;
inline constexpr int kAktionInventurBuchen = 3;
inline constexpr int kAktionLoseMarkieren = 53;
inline constexpr int kAktionLoseDeaktivieren = 59;

bool registerInventurJobs(batch::ActionRegistry& registry, InventurJobs& jobs);
void removeInventurJobs(batch::ActionRegistry& registry);

}  // namespace vx::stock
