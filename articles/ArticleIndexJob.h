#pragma once

class TDatenModul;

namespace vx::batch {
class JobContext;
}  // namespace vx::batch

namespace vx::articles {

class ArticleIndex;

// The runner's code of the rebuild of the article word index.
inline constexpr int kAktionArtikelIndex = 91;

// Adds every article's words of its `SuchBegriff` to the word index through `index`, counting
// the articles in Counter1. Rows an article already has are replaced, so the job may run over
// an index emptied before or left half-built.
void ArtikelSuchindexErstellen(batch::JobContext& job, TDatenModul& dm, ArticleIndex& index);

}  // namespace vx::articles
