#include "articles/ArticleIndexJob.h"

#include "articles/ArticleIndex.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "core/records/OwnCursor.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <memory>

namespace vx::articles {

namespace {

// Words are written in transactions of this many articles: a rebuild does not pay a commit per
// word, and an abort keeps what came before.
constexpr int kArtikelJeCommit = 500;

}  // namespace

void ArtikelSuchindexErstellen(batch::JobContext& job, TDatenModul& dm, ArticleIndex& index) {
    job.state().ConfirmAbort = true;
    job.state().ShowRest = true;
    job.SetHeadline(QStringLiteral("Artikel-Suchindex erstellen"));
    std::unique_ptr<db::Table> cursor;
    db::Table& artikel = core::ownCursor(cursor, *dm.TArtikel);
    job.SetPosition(0);
    job.SetMaximum(int(artikel.recordCount()));
    auto tx = std::make_unique<db::Transaction>(artikel.database());
    int offen = 0;
    for (artikel.first(); !artikel.eof() && job.jobOk(); artikel.next()) {
        job.Step();
        index.UpdateArtikelIndex(IndexHinzu, artikel.fieldByName(QStringLiteral("IDa")).asString(),
                                 artikel.fieldByName(QStringLiteral("SuchBegriff")).asString());
        ++job.state().Counter1;
        if (++offen == kArtikelJeCommit) {
            tx->commit();
            tx = std::make_unique<db::Transaction>(artikel.database());
            offen = 0;
        }
    }
    tx->commit();
}

}  // namespace vx::articles
