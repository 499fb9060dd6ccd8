#pragma once

#include <QString>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::stock {

// The number gap check of invoices and credit notes of one business year: every number between
// the first and the last one that no document carries is logged, with the traces a document of
// that number left (positions, open items, payments). It reads only.
class RechnungsNummern {
public:
    explicit RechnungsNummern(TDatenModul& dm);

    // Job 162: the abort button asks first.
    void Pruefen(batch::JobContext& job);
    // The year comes in the runner's year parameter; the first counter counts the gaps.
    void CheckRechnungsNummern(batch::JobContext& job);

private:
    TDatenModul& dm_;
};

inline constexpr int kAktionRechnungsNummern = 162;

bool registerRechnungsNummernJob(batch::ActionRegistry& registry, RechnungsNummern& job);
void removeRechnungsNummernJob(batch::ActionRegistry& registry);

}  // namespace vx::stock
