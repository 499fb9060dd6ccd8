#pragma once

#include <functional>

class TDatenModul;

namespace vx::documents {
class BelegFelderPruefung;
}

namespace vx::batch {

class ActionRegistry;
class JobContext;

// The service job that checks the document fields every position repeats, over all documents.
inline constexpr int kAktionBelegFelderPruefen = 135;

// What job 135 reaches when it runs: the document fields' check (nullptr: none, the job fails)
// and the document list's own view, given back to the list when the job ends.
struct BelegFelderJobPorts {
    std::function<documents::BelegFelderPruefung*()> pruefung;
    std::function<void()> listeAnwenden;
};

// Job 135: every document in key order has its positions aligned to its fields; each document
// whose positions were corrected is logged with its and the position's status and counted, and
// the log ends with the count or "Keine Abweichung gefunden.". The document table and the
// positions come back to the view they had, also when the job fails.
void BelegFelderPruefen(JobContext& job, TDatenModul& dm, documents::BelegFelderPruefung& pruefung);

bool registerBelegFelderJob(ActionRegistry& registry, TDatenModul& dm, BelegFelderJobPorts ports);
void removeBelegFelderJob(ActionRegistry& registry);

}  // namespace vx::batch
