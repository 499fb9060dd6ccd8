#include "articles/mass/ArtikelMassenfunktionen.h"

#include "articles/mass/PreisermittlungJob.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/records/OwnCursor.h"
#include "platform/db/Table.h"

namespace vx::articles {

ArtikelMassenfunktionen::ArtikelMassenfunktionen(TDatenModul& dm, SetElements& elemente)
    : dm_(dm), preise_(dm, *dm.TArtikel, elemente) {}

ArtikelMassenfunktionen::~ArtikelMassenfunktionen() = default;

db::Table& ArtikelMassenfunktionen::schemen() {
    return core::ownCursor(schemen_, *dm_.TPreisfindung);
}

bool ArtikelMassenfunktionen::registerJobs(batch::ActionRegistry& registry) {
    const auto add = [&registry](int code, batch::JobHandler h) {
        return registry.add(code, batch::actionOwner(code), std::move(h)) ==
               batch::ActionRegistry::Refusal::None;
    };
    return add(kAktionArtikelPreisermittlung,
               [this](batch::JobContext& job) { ArtikelPreisermittlung(job, preise_, schemen()); });
}

void ArtikelMassenfunktionen::removeJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionArtikelPreisermittlung);
}

}  // namespace vx::articles
