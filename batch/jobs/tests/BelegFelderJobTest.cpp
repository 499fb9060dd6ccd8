/*
 * Runs the job that aligns position fields with their document's through a real BatchRunner and
 * checks its log, counter and stored rows. The fixture seeds documents whose positions agree, so a
 * test makes its own differences before calling lauf(). The job reaches the document module's
 * field checker through one callback and reports back through another, which counts its calls in
 * angewandt.
 */
#include "batch/jobs/BelegFelderJob.h"

#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "documents/DocumentModule.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <gtest/gtest.h>

namespace beleg_felder_job_test {
namespace {

using vx::test::addPlain;
namespace b = vx::batch;

// Invoices 1 and 2 of "MUSTER" and an order 7, each with two positions that carry their
// document's fields; the list stands on the invoices.
class BelegFelderJobTest : public vx::test::ClientFixture {
protected:
    BelegFelderJobTest() : belege(*dm) {
        belege.install();
        hooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<b::BatchRunner>(registry, hooks);
        // Both callbacks capture the fixture, so they may run only while it lives; the destructor
        // takes the job out of the registry before the members they use are destroyed.
        EXPECT_TRUE(b::registerBelegFelderJob(
            registry, *dm, {[this] { return &belege.felderPruefung(); }, [this] { ++angewandt; }}));
        for (const auto& [gruppe, id] : {std::pair{4, 1}, {4, 2}, {2, 7}}) {
            // Document and positions get the same values, status 8 for group 4 and 2 for the
            // order, so an untouched fixture holds no deviation.
            addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                    {"ID", id},
                                    {"ArtID", gruppe},
                                    {"Typ", 1},
                                    {"AdresseID", 1001},
                                    {"MatchCode", "MUSTER"},
                                    {"Belegdatum", QDate(2024, 5, 3)},
                                    {"Status", gruppe == 4 ? 8 : 2}});
            for (int pos : {1, 2})
                addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", gruppe},
                                                 {"BelegID", id},
                                                 {"ID", pos},
                                                 {"ID2", 0},
                                                 {"BelegArtID", gruppe},
                                                 {"BelegStatus", gruppe == 4 ? 8 : 2},
                                                 {"AdresseID", 1001},
                                                 {"MatchCode", "MUSTER"},
                                                 {"Belegdatum", QDate(2024, 5, 3)}});
        }
        dm->TBelege->setIndexName(QStringLiteral("DatumIdx"));
        // The range on group 4 hides order 7, leaving two of the three documents in view.
        dm->TBelege->setRange({4}, {4});
        dm->TBelege->refresh();
        EXPECT_EQ(dm->TBelege->recordCount(), 2);
    }
    ~BelegFelderJobTest() override { b::removeBelegFelderJob(registry); }

    // Selects the action before executing it and returns the log of this run.
    QStringList lauf() {
        EXPECT_TRUE(runner->SetAktion(b::kAktionBelegFelderPruefen));
        runner->SetHeadline(QStringLiteral("Belegfelder in Positionen prüfen"));
        runner->Execute();
        return runner->logLines();
    }
    // The match code of position (gruppe, beleg, pos) as stored.
    QString matchCode(int gruppe, int beleg, int pos) {
        // A separate cursor leaves the shared positions table where it stands. A position that is
        // not found gives an empty string, which fails a comparison with "MUSTER".
        const auto p = vx::test::cursorOn(*dm, *dm->TBelegPositionen);
        return p
            ->lookup(QStringLiteral("BelegGruppeID;BelegID;ID"), {gruppe, beleg, pos},
                     QStringLiteral("MatchCode"))
            .value(0)
            .toString();
    }

    // Members are destroyed in reverse order, so the runner goes before the hooks and registry it
    // was built from.
    vx::documents::DocumentModule belege;
    b::ActionRegistry registry;
    b::RunnerHooks hooks;
    std::unique_ptr<b::BatchRunner> runner;
    int angewandt = 0;
};

TEST_F(BelegFelderJobTest, AllAgreeingLogsOnlyThatNothingDiffers) {
    // The runner closes the log with its own line.
    EXPECT_EQ(lauf().value(0), "Keine Abweichung gefunden.");
    EXPECT_EQ(runner->logLines().count("Keine Abweichung gefunden."), 1);
    // Correction lines and the closing count both contain this word, so its absence rules out
    // either.
    EXPECT_FALSE(runner->logLines().join('|').contains("Positionen"));
    EXPECT_TRUE(runner->state().JobOk);
    EXPECT_EQ(runner->state().Counter1, 0);
    // The second callback runs once even when nothing was corrected.
    EXPECT_EQ(angewandt, 1);
}

// A position of invoice 2 with another match code and status, and one of the order outside the
// list's range: both are corrected, each logged with the document's and the position's status;
// the list's view is given back.
TEST_F(BelegFelderJobTest, DifferingPositionsAreCorrectedAndLogged) {
    // BelegID alone is enough here, since 1, 2 and 7 are distinct across the groups.
    ASSERT_TRUE(vx::test::changePlain(*dm->TBelegPositionen, "BelegID", 2,
                                      {{"MatchCode", "ALT"}, {"BelegStatus", 5}}));
    ASSERT_TRUE(vx::test::changePlain(*dm->TBelegPositionen, "BelegID", 7, {{"MatchCode", "X"}}));
    const QStringList log = lauf();
    ASSERT_GE(log.size(), 2);
    // The order comes before the invoice, and the statuses are those found before the correction:
    // 8 against 5 for invoice 2, but 2 against 2 for order 7, where only the match code differs.
    EXPECT_EQ(log.mid(0, 2),
              (QStringList{"StatBel-2 Pos-2 Auftrag 7 vom 03.05.2024: Positionen angepasst",
                           "StatBel-8 Pos-5 Rechnung 2 vom 03.05.2024: Positionen angepasst"}));
    EXPECT_TRUE(log.last().startsWith("Die Positionen von 2 Belegen wurden aktualisiert."))
        << log.last().toStdString();
    // Counts corrected documents, not positions.
    EXPECT_EQ(runner->state().Counter1, 2);
    for (const auto& [gruppe, id] : {std::pair{4, 2}, {2, 7}})
        for (int pos : {1, 2})
            EXPECT_EQ(matchCode(gruppe, id, pos), "MUSTER") << gruppe << "/" << id << "/" << pos;
    // Order 7 was corrected although the range hides it, so index and range must be back
    // afterwards; a lost range would count 3.
    EXPECT_EQ(dm->TBelege->indexName(), QStringLiteral("DatumIdx"));
    EXPECT_EQ(dm->TBelege->recordCount(), 2) << "the invoices' range again";
    // A second run finds nothing.
    EXPECT_EQ(lauf().value(0), "Keine Abweichung gefunden.");
}

}  // namespace
}  // namespace beleg_felder_job_test
