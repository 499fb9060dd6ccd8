#pragma once

#include <QString>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class JobContext;
}  // namespace vx::batch

namespace vx::articles {

class ArticleRules;

// Carries the article number `alt` into `neu` in every table that refers to it, one step per
// table, counting the rows in Counter1. Each step works on the rows still under the old number,
// so a run that stopped can be run again and finishes the rest. Stops at the first failed save
// (reported, JobOk cleared).
void ArtikelNrAendern(batch::JobContext& job, TDatenModul& dm, const QString& alt,
                      const QString& neu);

// Registers the number change under its code with the numbers the article rules keep, and the
// rebuild of the word index; `rules` must outlive the registration (removeArticleJobs takes
// them away).
bool registerArticleJobs(batch::ActionRegistry& registry, ArticleRules& rules);
void removeArticleJobs(batch::ActionRegistry& registry);

}  // namespace vx::articles
