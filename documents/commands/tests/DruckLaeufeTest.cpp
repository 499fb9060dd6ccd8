/*
 * Tests the print runs for labels and for print definitions, with a fake printer that records the
 * slot and form of each print. The run functions need a job context, so the fixture wraps them in
 * job 1 of a real batch runner and reads the outcome from the runner's state. The last test
 * registers the definition run as a job itself and calls it both standalone and from within
 * another job. Entries come from the print position table, which is filled anew by each test.
 */
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "documents/commands/DruckLaeufe.h"
#include "documents/tests/BelegFixture.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <functional>
#include <vector>

namespace {

using namespace vx::documents;

// Records the slot of every print; print number `fehlschlag` (1-based) fails.
struct FakeFormularDruck : FormularDruck {
    int AusgabeKanal() const override { return kanal; }
    bool PrintCurrentForm(int slot, int modus) override {
        modi.push_back(modus);
        return drucke(slot, QString());
    }
    bool GetAlternativFormular(const QString& formular, int slot) override {
        return drucke(slot, formular);
    }
    bool IsDruckPositionActive(vx::db::Table& e) override {
        return !e.fieldByName(QStringLiteral("Inaktiv")).asBoolean();
    }
    // Numbers start at 0, so this ticks everything except the first entry.
    bool EintragAngehakt(int nummer) override { return nummer != 0; }
    bool drucke(int slot, const QString& formular) {
        slots.push_back(slot);
        formulare.push_back(formular);
        // Counts by the length of slots, so clearing slots also restarts the numbering. A
        // fehlschlag of 0 matches no print, as the list already holds at least one entry here.
        return int(slots.size()) != fehlschlag;
    }
    int kanal = 0, fehlschlag = 0;
    std::vector<int> slots, modi;
    std::vector<QString> formulare;
};

class DruckLaeufeTest : public vx::test::BelegFixture {
protected:
    DruckLaeufeTest() {
        hooks.employeeExists = [](int) { return true; };
    }
    // Runs `body` as job 1 and returns its outcome.
    bool alsJob(int variante, const std::function<void(vx::batch::JobContext&)>& body) {
        // Drops the job of an earlier call, so one test can run several bodies under the same
        // number.
        registry.remove(1);
        registry.add(1, 5, body);
        runner.state().JobVariante = qint16(variante);
        EXPECT_TRUE(runner.SetAktion(1));
        // The job has finished when this returns, which is why JobOk can be read straight away and
        // bodies may capture locals by reference.
        runner.Execute();
        return runner.state().JobOk;
    }
    void eintrag(int position, int drucker, bool inaktiv, const char* formular = "") {
        vx::test::addPlain(*dm->TDruckPositionen, {{"DruckIDa", "RE"},
                                                   {"Position", position},
                                                   {"Drucker", drucker},
                                                   {"Inaktiv", inaktiv},
                                                   {"FormularIDa", formular}});
    }
    vx::db::Table& eintraege() {
        // Makes entries added since the last access visible to the run.
        dm->TDruckPositionen->refresh();
        return *dm->TDruckPositionen;
    }

    FakeFormularDruck druck;
    QString titel;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    vx::batch::BatchRunner runner{registry, hooks};
};

// Variant 3 multiplies the copies by the units required: 3 copies times 2 units gives 6 prints,
// and 0 units gives none. Variant -1 ignores the requirement, so 3 copies stay 3 even with a
// requirement of 0.
TEST_F(DruckLaeufeTest, LabelCopiesPerRecord) {
    const struct {
        int variante, anzahl;
        double bedarf;
        size_t drucke;
    } faelle[] = {
        {-1, 3, 0, 3},  // plain labels: "Anzahl je Datensatz"
        {3, 3, 2, 6},   // stocking labels: times the units required
        {3, 3, 0, 0},   // nothing required
        {-1, 0, 0, 0},
    };
    for (const auto& c : faelle) {
        druck.slots.clear();
        EXPECT_TRUE(alsJob(c.variante, [&](vx::batch::JobContext& j) {
            PrintEtikettenKopien(j, druck, c.anzahl, c.bedarf);
        }));
        EXPECT_EQ(druck.slots.size(), c.drucke) << c.variante << " " << c.anzahl;
        EXPECT_EQ(druck.slots, std::vector<int>(c.drucke, 0));
    }
}

// The second of five copies fails, so there are two attempts, no further ones, and the job ends as
// failed.
TEST_F(DruckLaeufeTest, AFailedLabelStopsTheCopies) {
    druck.fehlschlag = 2;
    EXPECT_FALSE(
        alsJob(-1, [&](vx::batch::JobContext& j) { PrintEtikettenKopien(j, druck, 5, 0); }));
    EXPECT_EQ(druck.slots.size(), 2u);
}

// With a channel set, the two entries are not printed one by one: a single output goes to slot 10
// minus the channel, so channels 1, 2 and 3 give 9, 8 and 7.
TEST_F(DruckLaeufeTest, AChannelGivesOneOutputOnItsSlot) {
    eintrag(1, 1, false);
    eintrag(2, 2, false);
    for (int kanal : {1, 2, 3}) {
        druck.kanal = kanal;
        druck.slots.clear();
        EXPECT_TRUE(alsJob(-1, [&](vx::batch::JobContext& j) {
            RunDruckDefinition(j, true, eintraege(), druck, QStringLiteral("Velmarix"));
            // Read while the job is running. Each pass overwrites it, so the check after the loop
            // is about channel 3.
            titel = runner.headline();
        }));
        EXPECT_EQ(druck.slots, std::vector<int>{10 - kanal});
        EXPECT_EQ(runner.state().Counter1, 1);
    }
    EXPECT_EQ(titel, QStringLiteral("Velmarix - Kuvertix ..."));
}

// Channel 0 prints entry by entry, using the Drucker value as the slot. The inactive entry is
// skipped, yet Counter1 reaches 3 because it counts the entries passed and not the prints. An
// entry without a form of its own hands over an empty name.
TEST_F(DruckLaeufeTest, PrinterOutputPrintsTheActiveEntriesOnTheirSlots) {
    eintrag(1, 3, false, "EIGEN");
    eintrag(2, 4, true);
    eintrag(3, 5, false);
    EXPECT_TRUE(alsJob(-1, [&](vx::batch::JobContext& j) {
        RunDruckDefinition(j, true, eintraege(), druck, QStringLiteral("Velmarix"));
        titel = runner.headline();
    }));
    EXPECT_EQ(druck.slots, (std::vector<int>{3, 5}));
    EXPECT_EQ(druck.formulare, (std::vector<QString>{QStringLiteral("EIGEN"), QString()}));
    EXPECT_EQ(runner.state().Counter1, 3);
    EXPECT_EQ(titel, QStringLiteral("Velmarix - Drucken ..."));
}

// With the check list in use the ticks decide and Inaktiv is ignored: the inactive entry prints on
// slot 4, while the active but unticked first one does not. In the second run the first print
// fails, so slot 5 is not reached.
TEST_F(DruckLaeufeTest, TickedEntriesAndAFailedPrint) {
    eintrag(1, 3, false);
    eintrag(2, 4, true);
    eintrag(3, 5, false);
    // Ticked in the print dialog's list: every item but the first.
    runner.state().UseCheckList = true;
    EXPECT_TRUE(alsJob(-1, [&](vx::batch::JobContext& j) {
        RunDruckDefinition(j, true, eintraege(), druck, QStringLiteral("Velmarix"));
    }));
    EXPECT_EQ(druck.slots, (std::vector<int>{4, 5}));
    runner.state().UseCheckList = false;
    druck.slots.clear();
    druck.fehlschlag = 1;
    EXPECT_FALSE(alsJob(-1, [&](vx::batch::JobContext& j) {
        RunDruckDefinition(j, true, eintraege(), druck, QStringLiteral("Velmarix"));
    }));
    EXPECT_EQ(druck.slots, std::vector<int>{3});
}

// The document print reaches its definition through job 1; called from a running job it prints
// on that job's runner and starts no second one. Job 1 forgets the entries it was handed.
TEST_F(DruckLaeufeTest, TheDocumentPrintRunsTheDefinitionAsJobOneOrInsideTheRunningJob) {
    // Notes the runner's headline and job at each print.
    struct Druck : FakeFormularDruck {
        explicit Druck(vx::batch::BatchRunner& r) : runner(r) {}
        bool GetAlternativFormular(const QString& formular, int slot) override {
            // Pairs the headline with the job number at the moment of printing, which reveals
            // whose job the print is running in.
            laeufe << runner.headline() + QStringLiteral(" / %1").arg(runner.GetAktion());
            return FakeFormularDruck::GetAlternativFormular(formular, slot);
        }
        vx::batch::BatchRunner& runner;
        QStringList laeufe;
    } laufDruck(runner);
    eintrag(1, 3, false);
    eintrag(2, 4, true);
    eintrag(3, 5, false);
    // Registers job 1 and returns the function that callers use to print a set of entries.
    const DruckDefinitionLauf lauf = registerPrintDefinitionJob(registry, *dm, {}, &runner);
    ASSERT_TRUE(lauf);
    EXPECT_TRUE(lauf(eintraege(), laufDruck));
    EXPECT_EQ(laufDruck.slots, (std::vector<int>{3, 5}));
    // As job 1 it shows its progress and counts the entries.
    const QString alsJob = QCoreApplication::applicationName() + " - Drucken ... / 1";
    EXPECT_EQ(laufDruck.laeufe, (QStringList{alsJob, alsJob}));
    EXPECT_EQ(runner.state().Counter1, 3);

    laufDruck.slots.clear();
    laufDruck.laeufe.clear();
    bool gedruckt = false;
    registry.add(120, 5, [&](vx::batch::JobContext& j) {
        // The inner run must leave this headline in place, and job 120's Counter1 at 0.
        j.SetHeadline(QStringLiteral("Gruppe"));
        gedruckt = lauf(eintraege(), laufDruck);
    });
    ASSERT_TRUE(runner.SetAktion(120));
    runner.Execute();
    EXPECT_TRUE(gedruckt);
    EXPECT_EQ(laufDruck.slots, (std::vector<int>{3, 5}));
    EXPECT_EQ(laufDruck.laeufe, (QStringList{"Gruppe / 120", "Gruppe / 120"}));
    EXPECT_EQ(runner.state().Counter1, 0);

    // A failed print is the outcome, in both ways.
    laufDruck.fehlschlag = 1;
    // Without clearing, the next print would be number 3 or higher for the fake, and the failure
    // set for print 1 would not occur.
    laufDruck.slots.clear();
    EXPECT_FALSE(lauf(eintraege(), laufDruck));
    laufDruck.slots.clear();
    ASSERT_TRUE(runner.SetAktion(120));
    runner.Execute();
    EXPECT_FALSE(gedruckt);
    // Job 1 alone prints the data module's definition again, here without an engine.
    laufDruck.slots.clear();
    ASSERT_TRUE(runner.SetAktion(1));
    runner.Execute();
    EXPECT_FALSE(runner.state().JobOk);
    EXPECT_TRUE(laufDruck.slots.empty());
    removePrintDefinitionJob(registry);
}

}  // namespace
