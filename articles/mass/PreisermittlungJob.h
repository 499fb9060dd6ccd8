#pragma once

namespace vx::batch {
class JobContext;
}
namespace vx::db {
class Table;
}

namespace vx::articles {

class ArtikelPreisRechner;

inline constexpr int kAktionArtikelPreisermittlung = 100;
// Saves are committed in groups: one commit per article costs more than the computation, one
// commit for the whole run would hold other workstations back for its length.
inline constexpr int kArtikelProCommit = 500;

// Computes the prices of every article the calculator's cursor shows, by the run it holds, each
// article visited once even when a field the list is sorted or filtered by changes. Schemes are
// read through `schemen`, a cursor of the caller's on them. Logs the articles that could not be
// computed fully; the closing line counts the processed ones.
void ArtikelPreisermittlung(batch::JobContext& job, ArtikelPreisRechner& rechner,
                            db::Table& schemen);

}  // namespace vx::articles
