#include "articles/mass/BaugruppenSummenJob.h"

#include "articles/ArticleRules.h"
#include "articles/SetElements.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/JobContext.h"
#include "core/records/AuditStamp.h"
#include "core/tools/NumberText.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <QScopeGuard>
#include <cmath>

namespace vx::articles {

namespace {

const QString kArtikelRegel = QStringLiteral("articles");

// Writes `neu` unless the stored value (0 when empty) is within 0.0009 of it; true when written.
bool aendern(db::Field& f, double neu) {
    if (!f.isNull() && std::abs(f.asFloat() - neu) <= 0.0009)
        return false;
    if (f.isNull() && std::abs(neu) <= 0.0009)
        return false;
    f.setValue(neu);
    return true;
}

}  // namespace

void SumBaugruppenEKUndGewicht(batch::JobContext& job, ArticleRules& rules) {
    TDatenModul& dm = rules.dataModule();
    db::Table& artikel = *dm.TArtikel;
    for (db::Table* link : {dm.TAdressenLink, dm.TArtikelLink})
        if (link && link->isOpen() && !link->indexName().isEmpty())
            link->setIndexName({});
    // The sums are no user's edit: the save checks and the stamp stay off for the run.
    const auto vorher = artikel.beforePost;
    artikel.beforePost.remove(kArtikelRegel);
    const auto zurueck = qScopeGuard([&artikel, vorher] {
        artikel.beforePost = vorher;
        core::auditSwitch().StampEdits = true;
    });
    const int p = dm.Mandant.NachKommaPreis;
    db::SnapshotWalk walk(artikel);
    job.SetMaximum(walk.size());
    while (job.jobOk() && walk.next()) {
        job.Step();
        const QString ida = artikel.fieldByName(QStringLiteral("IDa")).asString();
        if (artikel.fieldByName(QStringLiteral("ArtikelTyp")).asInteger() != 5 &&
            artikel.fieldByName(QStringLiteral("Produktion")).asInteger() < 1)
            continue;
        const BaugruppenSummen s = rules.elements().BaugruppenEKBerechnen();
        if (s.code > 0)
            job.AddLine(s.meldung);
        artikel.edit();
        try {
            db::Field& gewicht = artikel.fieldByName(QStringLiteral("Gewicht"));
            if (s.code > 0 || s.gewicht < 0.001)
                gewicht.clear();
            else if (aendern(gewicht, core::RundeWert(3, s.gewicht)))
                ++job.state().Counter1;
            if (artikel.fieldByName(QStringLiteral("PreisFindungIDa")).asString().isEmpty()) {
                db::Field& ek = artikel.fieldByName(QStringLiteral("EKNetto"));
                if (s.code > 0)
                    ek.clear();
                else if (aendern(ek, core::RundeWert(p, s.ekSumme + s.fixSumme)))
                    ++job.state().Counter2;
            }
            rules.state().ArtikelIDaNeu = rules.state().ArtikelIDaAlt;
            core::SkipNextEditStamp ohneStempel;
            artikel.post();
            if (s.code == 0)
                ++job.state().Counter0;
        } catch (const std::exception& e) {
            if (artikel.state() != db::State::Browse)
                artikel.cancel();
            const auto* dbError = dynamic_cast<const db::DbError*>(&e);
            job.AddLine(ida +
                        QStringLiteral(" - Fehler beim Speichern des Baugruppen EK-Preises: ") +
                        (dbError ? dbError->message() : QString::fromLocal8Bit(e.what())));
        }
    }
}

}  // namespace vx::articles
