// The working-time jobs run by a runner of the test's own: booking and printing a settlement,
// the monthly overview of the employees' entries.
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerHooks.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/TableRecords.h"
#include "worktime/jobs/ArbeitszeitJobs.h"
#include "worktime/tests/SettleFixture.h"
#include "worktime/tests/WorktimeModuleFixture.h"

#include <gtest/gtest.h>

#include <QTime>

using vx::ui::MessageKind;

namespace vx::worktime::test {
namespace {

// Runs the jobs without windows or a printer: the ports answer from the fixture's members and note
// in lists what would have been printed.
class ArbeitszeitJobsTest : public WorktimeModule {
protected:
    ArbeitszeitJobsTest() : WorktimeModule("Zeiterfassung=1") {
        hooks.employeeExists = [](int) { return true; };
        runner = std::make_unique<batch::BatchRunner>(registry, hooks);
        ports.module = [this] { return az.get(); };
        ports.datenModul = [this] { return dm.get(); };
        ports.formularWaehlen = [this] { return wahl; };
        ports.formularDa = [this](const QString& f) { return f == vorhanden; };
        // Notes the opened print as form@slot, then lets the job drive the lines. For each line
        // the job calls the inner lambda, which reads the print fields at that moment, as they
        // hold just the current line.
        ports.stueckweise = [this](const QString& formular, int slot, const auto& lines) {
            geoeffnet << formular + u'@' + QString::number(slot);
            lines([this] {
                zeilen << az->Druck.text("DRUCKCODE") + u'|' + az->Druck.text("KOMMT");
                return true;
            });
            return true;
        };
        // Walks the entries exactly as the job has narrowed them and notes "employee:days". A
        // wrong range or a wrong current employee therefore shows in the text.
        ports.monatsListe = [this] {
            QStringList tage;
            db::Table& z = *dm->TZeiterfassung;
            for (z.first(); !z.eof(); z.next())
                tage << z.fieldByName("DatumVon").asDate().toString(u"dd.MM.");
            listen << dm->TBenutzer->fieldByName("ID").asString() + u':' + tage.join(u',');
        };
        EXPECT_TRUE(registerArbeitszeitJobs(registry, ports));
    }
    // The runner is declared before the ports and would outlive them in the normal order of
    // destruction. It goes first, while registry, hooks and ports still exist.
    ~ArbeitszeitJobsTest() override { runner.reset(); }

    // The settlement runs start from the current record: the opening record, as the window
    // puts it there.
    void onOpening() {
        onEmployee1();
        ASSERT_TRUE(az->TArbeitszeiten.locate(QStringLiteral("MeldeArt"), {QStringLiteral("1")}));
    }

    // Runs one job to its end in the test's own thread of control and returns the runner's
    // counter. The action must be accepted by SetAktion before Execute.
    qint32 run(int code) {
        EXPECT_TRUE(runner->SetAktion(qint16(code)));
        runner->Execute();
        return runner->state().Counter1;
    }

    batch::ActionRegistry registry;
    batch::RunnerHooks hooks;
    std::unique_ptr<batch::BatchRunner> runner;
    ArbeitszeitJobPorts ports;
    vx::test::ScriptedDialogs dialogs;
    // An empty value stands for a cancelled choice of form.
    std::optional<FormularWahl> wahl = FormularWahl{QStringLiteral("ArbAbr"), 2};
    QString vorhanden = QStringLiteral("ArbAbr");
    QStringList geoeffnet, zeilen, listen;
};

// The printing run relies on the state the booking run leaves in the module, so the two runs must
// stay in this order.
TEST_F(ArbeitszeitJobsTest, BookingThenPrintingTheSettledMonth) {
    seed(April2024());
    onOpening();
    az->AbrMonat = 4;
    az->AbrJahr = 2024;
    az->AbrechnungsDatum = april(30);
    az->buchenDialog = [](const QString&, int, int) { return std::optional(BookingChoice{}); };
    EXPECT_EQ(run(kAktionArbeitszeitBuchen), 1);
    ASSERT_TRUE(az->AbrechnungGebucht);

    // The sheet is one open print; its lines come from the settlement walk.
    EXPECT_EQ(run(kAktionArbeitszeitDrucken), 1);
    EXPECT_EQ(geoeffnet, QStringList{"ArbAbr@2"});
    ASSERT_GT(zeilen.size(), 30);
    // Each noted line is the print code and the arrival text, joined by "|". The sheet begins with
    // code U and no arrival, and ends with the settlement record under code L.
    EXPECT_EQ(zeilen.front(), u"U|");
    EXPECT_EQ(zeilen.back(), u"L|Abrechnungs Datensatz");
    EXPECT_TRUE(zeilen.contains(u"|5:30:00"));
    // The job must take its line callback out of the module again, since the module lives on after
    // the print.
    EXPECT_FALSE(az->druckZeile);
    EXPECT_TRUE(runner->state().JobOk);
}

// Both ways out end before a print is opened, yet the counter is 1 as in a successful run. It
// therefore does not tell whether anything was printed; the empty lists do.
TEST_F(ArbeitszeitJobsTest, PrintingWithTheFormGoneOrTheChoiceCancelledPrintsNothing) {
    seed(April2024());
    onOpening();
    az->AbrMonat = 4;
    az->AbrJahr = 2024;
    az->AbrechnungsDatum = april(30);
    vorhanden = QStringLiteral("Anderes");
    dialogs.expect(MessageKind::Error, QStringLiteral("Formular ArbAbr nicht gefunden!"));
    EXPECT_EQ(run(kAktionArbeitszeitDrucken), 1);
    dialogs.verifyAllUsed();
    // With the choice cancelled no message is scripted, although the form is still missing.
    wahl.reset();
    EXPECT_EQ(run(kAktionArbeitszeitDrucken), 1);
    EXPECT_TRUE(geoeffnet.isEmpty());
    EXPECT_TRUE(zeilen.isEmpty());
}

TEST_F(ArbeitszeitJobsTest, MonthlyOverviewPrintsTheActiveEmployeesWithEntriesOfTheMonth) {
    // Employee 2 is active but has no entries, and employee 3 has left but has one in February.
    // Together they separate the two conditions of the overview.
    vx::test::addPlain(*dm->TBenutzer, {{"ID", 2}, {"Name", QStringLiteral("Ohne")}, {"Aktiv", 1}});
    vx::test::addPlain(*dm->TBenutzer, {{"ID", 3}, {"Name", QStringLiteral("Alt")}, {"Aktiv", 0}});
    dm->TBenutzer->refresh();
    const auto eintrag = [&](int benutzer, const QDate& tag) {
        vx::test::addPlain(*dm->TZeiterfassung, {{"BenutzerID", benutzer},
                                                 {"DatumVon", tag},
                                                 {"ZeitVon", QTime(8, 0)},
                                                 {"ZeitBis", QTime(9, 0)}});
    };
    // The days lie on both sides of each month boundary. 2024 is a leap year, so 29.02. belongs to
    // the month, while 31.01. and 01.03. must drop out.
    eintrag(1, QDate(2024, 1, 31));
    eintrag(1, QDate(2024, 2, 1));
    eintrag(1, QDate(2024, 2, 29));
    eintrag(1, QDate(2024, 3, 1));
    eintrag(3, QDate(2024, 2, 10));
    dm->TZeiterfassung->refresh();
    const db::Table::View vorher = dm->TZeiterfassung->saveView();

    // With auchOhne employee 2 is added with an empty list, "2:". Employee 3 appears in neither
    // case, despite the entry of 10.02.
    struct Fall {
        bool auchOhne;
        QStringList gedruckt;
    } faelle[] = {{false, {"1:01.02.,29.02."}}, {true, {"1:01.02.,29.02.", "2:"}}};
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.auchOhne);
        // The list collects over all runs, so it is emptied before each case.
        listen.clear();
        *ports.monatsWahl = MonatsWahl{2024, 2, f.auchOhne};
        run(kAktionMonatsUebersicht);
        EXPECT_EQ(listen, f.gedruckt);
        // The entries' view and the signed-in employee come back.
        EXPECT_EQ(dm->TZeiterfassung->indexName(), vorher.indexName);
        EXPECT_FALSE(dm->TZeiterfassung->hasRange());
        EXPECT_EQ(dm->TBenutzer->fieldByName("ID").asInteger(), 1);
    }
}

}  // namespace
}  // namespace vx::worktime::test
