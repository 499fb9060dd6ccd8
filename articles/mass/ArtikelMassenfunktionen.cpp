/*
 * Ties the article list's mass jobs to shared state: the price calculator, the scheme cursor and
 * the list of field changes live here and are used by the registered handlers when a job runs.
 */
#include "articles/mass/ArtikelMassenfunktionen.h"

#include "articles/ArticleRules.h"
#include "articles/mass/BaugruppenSummenJob.h"
#include "articles/mass/FeldAenderung.h"
#include "articles/mass/PreisermittlungJob.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/records/OwnCursor.h"
#include "platform/db/Table.h"

namespace vx::articles {

ArtikelMassenfunktionen::ArtikelMassenfunktionen(ArticleRules& rules)
    : dm_(rules.dataModule()), rules_(rules), preise_(dm_, *dm_.TArtikel, rules.elements()) {}

// Defined here because `db::Table` is only declared in the header, and `schemen_` needs the full
// type to delete it.
ArtikelMassenfunktionen::~ArtikelMassenfunktionen() = default;

db::Table& ArtikelMassenfunktionen::schemen() {
    return core::ownCursor(schemen_, *dm_.TPreisfindung);
}

bool ArtikelMassenfunktionen::registerJobs(batch::ActionRegistry& registry) {
    const auto add = [&registry](int code, batch::JobHandler h) {
        return registry.add(code, batch::actionOwner(code), std::move(h)) ==
               batch::ActionRegistry::Refusal::None;
    };
    // The handlers hold `this`, so removeJobs() has to run before this object goes.
    bool ok = add(kAktionArtikelPreisermittlung, [this](batch::JobContext& job) {
        ArtikelPreisermittlung(job, preise_, schemen());
    });
    // add() stands left of `&&`, so a refused job does not keep the next from being registered.
    ok = add(kAktionArtikelFelderAendern,
             [this](batch::JobContext& job) {
                 ArtikelFelderAendern(job, *dm_.TArtikel, feldAenderungen);
             }) &&
         ok;
    ok = add(kAktionBaugruppenSummieren,
             [this](batch::JobContext& job) { SumBaugruppenEKUndGewicht(job, rules_); }) &&
         ok;
    return ok;
}

void ArtikelMassenfunktionen::removeJobs(batch::ActionRegistry& registry) {
    for (int code :
         {kAktionArtikelPreisermittlung, kAktionArtikelFelderAendern, kAktionBaugruppenSummieren})
        registry.remove(code);
}

}  // namespace vx::articles
