#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/UserSettings.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "printforms/OwnCursor.h"
#include "printforms/forms/EtikettenDrucken.h"
#include "printforms/forms/StatusReport.h"
#include "printforms/forms/TDlgAuftragsStatus.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/forms/tests/RecordingPrinting.h"
#include "printforms/printing/DocumentPrinting.h"
#include "printforms/printing/PrintJobs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QListWidget>
#include <QPushButton>

using namespace vx::printforms;
using vx::db::Table;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// The print jobs on a runner of their own, printing on a recording queue of slot 1.
class PrintJobsTest : public vx::test::ClientFixture {
protected:
    PrintJobsTest() : runner(registry, hooks) {
        printing = vx::test::recordingPrinting(*dm);
        vx::test::addPrintForm(*dm, "STAT", 8, 0, "Statistik");
        vx::test::addPrintForm(*dm, "AUFSTAT", 10, 0, "Statistik");
        jobs = std::make_unique<PrintJobs>(*dm, *printing);
        EXPECT_TRUE(jobs->registerJobs(registry));
    }

    // The number of jobs the recording queue printed; 0 before it was ever opened.
    std::size_t printedJobs() {
        const vx::print::RecordingDevice* d = vx::test::recordingDevice(*printing);
        return d ? d->printed().size() : 0;
    }
    bool run(int code) {
        EXPECT_TRUE(runner.SetAktion(qint16(code)));
        runner.Execute();
        return runner.state().JobOk;
    }

    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks{[](int) { return true; }, {}, {}};
    vx::batch::BatchRunner runner;
    std::unique_ptr<DocumentPrinting> printing;
    std::unique_ptr<PrintJobs> jobs;
};

}  // namespace

TEST_F(PrintJobsTest, TheStatisticsJobPrintsTheCurrentFormWithItsPresetCount) {
    struct Case {
        int preset, maximum;
    };
    for (const Case c : {Case{-1, 100}, Case{250, 250}}) {
        ASSERT_TRUE(dm->TFormulare->locate("IDa", {QStringLiteral("STAT")}));
        runner.SetMaximum(100);
        runner.state().JobOk = true;
        runner.state().PresetMax = c.preset;
        runner.state().PrinterSlot = 1;
        jobs->FormularDrucken(runner);
        EXPECT_TRUE(runner.state().JobOk);
        EXPECT_EQ(runner.Maximum(), c.maximum) << c.preset;
    }
    EXPECT_EQ(printedJobs(), 2u);
}

TEST_F(PrintJobsTest, AStatisticsFormChosenInTheDialogPrintsThroughTheJob) {
    vx::core::BenutzerRechte().ModulDruck = true;
    EtikettenDruckHooks h;
    h.formulare = dm->TFormulare;
    h.printerItems = [] { return QStringList{"1 - Laser"}; };
    EtikettenDrucken family(h);
    vx::test::ScriptedWindows windows;
    windows.onModal("TDlgEtiketten", [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgEtiketten&>(f);
        d.ComboBoxFormular->setCurrentIndex(d.ComboBoxFormular->findText("STAT"));
        Q_EMIT d.ComboBoxFormular->activated(d.ComboBoxFormular->currentIndex());
        d.ComboBoxDrucker->setCurrentIndex(0);
        d.ButtonAktion->click();
        return DialogResult::Ok;
    });
    EXPECT_TRUE(family.StatistikFormularDrucken("Statistik", 8, 250, runner));
    vx::core::BenutzerRechte().ModulDruck = false;
    EXPECT_EQ(printedJobs(), 1u);
}

TEST_F(PrintJobsTest, AStatusJobWithoutItsFormPrintsNothingAndFails) {
    jobs->status() = {QStringLiteral("FEHLT"), 1};
    dialogs.expect(MessageKind::Error, QStringLiteral("Formular  \"FEHLT\" nicht gefunden!"));
    EXPECT_FALSE(run(kAktionAuftragsStatus));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(printedJobs(), 0u);
}

TEST_F(PrintJobsTest, TheObjectStatusJobPrintsTheNamedFormOnTheChosenSlot) {
    // The designer's form cursor stays where it was.
    ASSERT_TRUE(dm->TFormulare->locate("IDa", {QStringLiteral("AUFSTAT")}));
    jobs->status() = {QStringLiteral("STAT"), 1};
    EXPECT_TRUE(run(kAktionObjektStatus));
    EXPECT_EQ(runner.state().Counter1, 1);
    EXPECT_EQ(printedJobs(), 1u);
    EXPECT_EQ(dm->TFormulare->fieldByName("IDa").asString(), "AUFSTAT");
}

TEST_F(PrintJobsTest, TheOrderStatusReportRunsItsJobAndPutsTheDocumentsBack) {
    vx::test::ScriptedWindows windows;
    windows.onModal("TDlgAuftragsStatus", [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgAuftragsStatus&>(f);
        d.ComboBoxFormular->setCurrentIndex(d.ComboBoxFormular->findText("AUFSTAT"));
        d.ComboBoxDrucker->setCurrentIndex(0);
        d.ButtonDrucken->click();
        return DialogResult::Ok;
    });
    Table& belege = *dm->TBelege;
    const QString index = belege.indexName();
    // The order-status body is not part of the engine yet: the run says so and fails.
    dialogs.expect(MessageKind::Error, QStringLiteral("Unbekannter Formulartyp!"));
    dialogs.expect(MessageKind::Information, QStringLiteral("Druck abgebrochen (0)!"));
    vx::core::UserOptionen options;
    EXPECT_FALSE(StatusReportDrucken(nullptr, 1, *dm, *jobs, runner, {"1 - Laser"}, options));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(jobs->status().formName, "AUFSTAT");
    EXPECT_EQ(jobs->status().slot, 1);
    EXPECT_EQ(belege.indexName(), index);
    EXPECT_FALSE(belege.hasRange());
}

TEST_F(PrintJobsTest, TheStatusDialogProposesTheLastChoicesAndKeepsNewOnesWhenAsked) {
    vx::test::addPrintForm(*dm, "OBJSTAT", 12, 0, "Statistik");
    const QString index = dm->TBelegPositionen->indexName();
    vx::core::UserOptionen options;
    options.ObjektStatusFormular = QStringLiteral("OBJSTAT");
    options.AufStatusDrucker = 1;
    options.ObjektStatusAktionAuswahl = true;
    options.ObjektStatusAktionen = QStringLiteral("-2-");
    vx::test::ScriptedWindows windows;
    QString proposed;
    windows.onModal("TDlgAuftragsStatus", [&proposed](vx::ui::Form& f) {
        auto& d = static_cast<TDlgAuftragsStatus&>(f);
        proposed = d.ComboBoxFormular->currentText() + u' ' + d.ComboBoxDrucker->currentText();
        for (int i = 0; i < d.ListAuswahl->count(); ++i)
            if (d.ListAuswahl->item(i)->checkState() == Qt::Checked)
                proposed += u' ' + d.ListAuswahl->item(i)->text();
        // Place 8 instead of 2, remembered.
        d.ListAuswahl->item(1)->setCheckState(Qt::Unchecked);
        d.ListAuswahl->item(7)->setCheckState(Qt::Checked);
        d.CheckBoxSpeichern->setChecked(true);
        d.ButtonDrucken->click();
        return DialogResult::Ok;
    });
    // The object-status body is not part of the engine yet.
    dialogs.expect(MessageKind::Error, QStringLiteral("Unbekannter Formulartyp!"));
    dialogs.expect(MessageKind::Information, QStringLiteral("Druck abgebrochen (0)!"));
    EXPECT_FALSE(StatusReportDrucken(nullptr, 2, *dm, *jobs, runner, {"1 - Laser"}, options));
    EXPECT_EQ(proposed, "OBJSTAT 1 - Laser 2 - Büro");
    EXPECT_EQ(options.ObjektStatusAktionen, "-8-");
    EXPECT_EQ(options.ObjektStatusFormular, "OBJSTAT");
    EXPECT_EQ(jobs->status().formName, "OBJSTAT");
    EXPECT_EQ(dm->TBelegPositionen->indexName(), index);
    EXPECT_FALSE(dm->TBelegPositionen->hasRange());
}
