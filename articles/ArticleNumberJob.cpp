/*
 * Moves an article number through the tables that refer to it, and registers this and the index
 * rebuild as jobs. ArtikelNrAendern first builds a list of steps from the active switches, then
 * runs one loop over them, so a further table needs only a further entry. Each step narrows a
 * cursor to the rows under the old number and rewrites them until the range is empty. The number
 * job reads both numbers from the state of the article rules when it runs, not when it is
 * registered.
 */
#include "articles/ArticleNumberJob.h"

#include "articles/ArticleIndexJob.h"
#include "articles/ArticleRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionCodes.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/protocol/RecordKind.h"
#include "core/records/OwnCursor.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/BatchedTransaction.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <memory>
#include <vector>

namespace vx::articles {

namespace {

// One column to change: a cursor of its own is opened on the table like, and index names the order
// whose key begins with the values of prefix followed by the number. The same table may appear in
// several steps. The text starts with a colon and a blank, which are cut off for the step
// headline.
struct Step {
    const char* text;
    db::Table* like;
    QString index;
    const char* field;
    QVariantList prefix;  // key fields before the number
};

}  // namespace

void ArtikelNrAendern(batch::JobContext& job, TDatenModul& dm, const QString& alt,
                      const QString& neu) {
    const core::Switches& sw = core::switches();
    const core::SystemSwitches& s = sw.System;
    const int kind = core::recordKindCode(core::RecordKind::Artikel);
    std::vector<Step> steps = {
        {": GehörtZu anpassen 1", dm.TArtikelGehoertZu, QString(), "ArtikelIDa", {}},
        {": GehörtZu anpassen 2",
         dm.TArtikelGehoertZu,
         QStringLiteral("GehoertZuIdx"),
         "GehoertZuIDa",
         {}},
        {": Artikel-Umsatz anpassen",
         dm.TArtikelUmsatzBook,
         QStringLiteral("ArtikelIdx"),
         "ArtikelIDa",
         {}},
    };
    if (s.Rabatte)
        steps.push_back(
            {": Rabatte anpassen", dm.TRabatte, QStringLiteral("ArtikelIdx"), "ArtikelIDa", {}});
    if (!sw.EditionSorvanta) {
        steps.push_back({": Baugruppen anpassen 1",
                         dm.TBaugruppen,
                         QStringLiteral("ArtikelIdx"),
                         "ArtikelIDa",
                         {}});
        steps.push_back({": Baugruppen anpassen 2",
                         dm.TBaugruppen,
                         QStringLiteral("UnterArtikelIdx"),
                         "UnterArtikelIDa",
                         {}});
    }
    // ArtikelIdx of this table has a J or N ahead of the article number, so one range cannot cover
    // both groups and each gets its own step.
    if (s.ArtikelLose) {
        steps.push_back({": Lose anpassen 1",
                         dm.TArtikelLose,
                         QStringLiteral("ArtikelIdx"),
                         "ArtikelIDa",
                         {QStringLiteral("J")}});
        steps.push_back({": Lose anpassen 2",
                         dm.TArtikelLose,
                         QStringLiteral("ArtikelIdx"),
                         "ArtikelIDa",
                         {QStringLiteral("N")}});
    }
    // Client and record kind come before the number in this key, so rows of other clients or kinds
    // with the same number stay as they are.
    if (s.Sprachen)
        steps.push_back({": Sprachen anpassen",
                         dm.TSprachen,
                         QString(),
                         "IDa",
                         {dm.Mandant.ArtikelMandantID, kind}});
    if (s.MultiLieferant)
        steps.push_back({": Lieferanten anpassen",
                         dm.TArtikelLieferanten,
                         QStringLiteral("ArtikelIdx"),
                         "ArtikelIDa",
                         {}});
    // The web-shop categories belong to the shop module, which is not present here: its step
    // is counted, and has nothing to carry.
    const int count = int(steps.size()) + (s.WebShop ? 1 : 0);

    std::unique_ptr<db::Table> cursor;
    for (int k = 0; k < int(steps.size()) && job.jobOk(); ++k) {
        const Step& step = steps[size_t(k)];
        job.SetStepHeadline(k + 1, count, QString::fromUtf8(step.text).mid(2));
        job.SetPosition(0);
        cursor.reset();
        db::Table& t = core::ownCursor(cursor, *step.like);
        t.setIndexName(step.index);
        QVariantList key = step.prefix;
        // For the first Lose step the key becomes J, old number; without a prefix it is the old
        // number alone.
        key << alt;
        t.setRange(key, key);
        job.SetMaximum(int(t.recordCount()));
        db::BatchedTransaction writes(t.database());
        try {
            // The loop ends because saved rows drop out of the range, so the old and new numbers
            // must differ. That is also why it returns to the first row each time and does not
            // step on with next().
            while (job.jobOk() && !t.isEmpty()) {
                job.Step();
                t.first();
                t.edit();
                t.fieldByName(QString::fromLatin1(step.field)).setValue(neu);
                t.post();  // the row leaves the range
                ++job.state().Counter1;
                writes.recordDone();
            }
        } catch (const db::DbError& e) {
            // A failed post can leave the row in edit state; the change is given up here so that
            // the range can be released below.
            if (t.state() != db::State::Browse)
                t.cancel();
            // This also ends the loop over the steps, so the tables after this one keep the old
            // number until the job is run again.
            job.state().JobOk = false;
            core::ReportError(QStringLiteral("ArtikelNrÄndern"), neu + u'/' + alt, e.message(),
                              true);
        }
        // The rows changed before a failure stay changed.
        writes.finish();
        t.cancelRange();
    }
}

bool registerArticleJobs(batch::ActionRegistry& registry, ArticleRules& rules) {
    const bool nummer =
        registry.add(kAktionArtikelNrAendern, batch::actionOwner(kAktionArtikelNrAendern),
                     [&rules](batch::JobContext& job) {
                         const ArticleEditState& st = rules.state();
                         if (core::switches().DateiAblageAktiv && rules.hooks().moveLinks)
                             rules.hooks().moveLinks(st.ArtikelIDaAlt, st.ArtikelIDaNeu);
                         ArtikelNrAendern(job, rules.dataModule(), st.ArtikelIDaAlt,
                                          st.ArtikelIDaNeu);
                         // Runs after a stopped change as well, since some rows may already carry
                         // the new number.
                         rules.elements().LoadUnterArtikel();
                     }) == batch::ActionRegistry::Refusal::None;
    const bool index =
        registry.add(kAktionArtikelIndex, batch::actionOwner(kAktionArtikelIndex),
                     [&rules](batch::JobContext& job) {
                         ArtikelSuchindexErstellen(job, rules.dataModule(), rules.index());
                     }) == batch::ActionRegistry::Refusal::None;
    // Both registrations are attempted before the results are joined, so a refusal of the first
    // does not keep out the second.
    return nummer && index;
}

void removeArticleJobs(batch::ActionRegistry& registry) {
    registry.remove(kAktionArtikelNrAendern);
    registry.remove(kAktionArtikelIndex);
}

}  // namespace vx::articles
