#pragma once

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class BatchRunner;
class JobContext;
}  // namespace vx::batch

namespace vx::addresses {

class KeywordRules;

// The runner's operation code of the transfer against the remembered keyword.
enum class KeywordTransfer { Hinzufuegen = 1, Abziehen = 2, Ersetzen = 3, Zaehlen = 4 };

// Action 10: assigns `keyword` to every address of the list (as filtered) that lacks it.
// Counter0 counts the addresses, Counter1 the assignments made.
void AllenAdressenZuweisen(batch::JobContext& job, TDatenModul& dm, int keyword);
// Action 11: for each assignment TAdresseStichworte shows, the transfer of the runner's
// KeywordMode against `remembered`. Counter0 counts the assignments visited, Counter1 the
// changed (or, for counting, the shared) ones.
void StichwortUebertragen(batch::JobContext& job, TDatenModul& dm, int remembered);

bool registerKeywordJobs(batch::ActionRegistry& registry, KeywordRules& rules);
void removeKeywordJobs(batch::ActionRegistry& registry);

// The callers of the keyword page: they ask, run the job on `runner` and report.
// Assigns the remembered keyword to all addresses of the list.
void AllAdrStichwortSetClick(KeywordRules& rules, batch::BatchRunner& runner);
// The transfer of the current keyword against the remembered one.
void TransferKeyword(KeywordRules& rules, batch::BatchRunner& runner, KeywordTransfer op);

}  // namespace vx::addresses
