#pragma once

namespace vx::batch {
class JobContext;
}

namespace vx::articles {

class ArticleRules;

inline constexpr int kAktionBaugruppenSummieren = 102;

// Sums purchase price and weight of every set and production article the article cursor shows
// from its elements. The article's save checks and edit stamp are off for the run and on again
// afterwards, however it ends. Counter0 counts the articles summed, Counter1 the weights and
// Counter2 the purchase prices changed; elements that could not be summed and failed saves
// are logged.
void SumBaugruppenEKUndGewicht(batch::JobContext& job, ArticleRules& rules);

}  // namespace vx::articles
