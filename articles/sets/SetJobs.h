#pragma once

#include <QString>

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::articles {

class SetElements;
class SetRules;

inline constexpr int kAktionBaugruppenArtikel = 140;
inline constexpr int kAktionBaugruppenElemente = 146;

// For the variant `c` of the article `r`, every set that contains `r` gets a twin set that
// contains `c`. Counter1: the sets made; problems are log lines. A twin that would hold itself
// is skipped.
void CreateBaugruppenArtikel(batch::JobContext& job, SetRules& rules, SetElements& elements,
                             const QString& r, const QString& c);
// Inserts copies of the remembered elements into the set ElementeZuArtikelIDa. Counter1: the
// elements inserted, Counter3: those gone or failed. An element naming the set itself is skipped.
void CopyBaugruppenElemente(batch::JobContext& job, SetRules& rules, SetElements& elements);

// Job 140 twins the sets of the remembered article for the current one; job 146 inserts the
// remembered elements. Both objects must outlive the registration.
bool registerSetJobs(batch::ActionRegistry& registry, SetRules& rules, SetElements& elements);
void removeSetJobs(batch::ActionRegistry& registry);

}  // namespace vx::articles
