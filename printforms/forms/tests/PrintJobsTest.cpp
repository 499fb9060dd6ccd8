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
#include <QDate>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <map>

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

// The list journals and the cancellation protocol print the current form through the runner.
TEST_F(PrintJobsTest, TheJournalAndProtocolJobsPrintTheCurrentForm) {
    std::size_t gedruckt = 0;
    for (int code :
         {kAktionFormularDrucken, kAktionEingangsbuchDrucken, kAktionZahlungStornoDrucken}) {
        ASSERT_TRUE(dm->TFormulare->locate("IDa", {QStringLiteral("STAT")}));
        runner.state().PresetMax = -1;
        runner.state().PrinterSlot = 1;
        EXPECT_TRUE(run(code)) << code;
        EXPECT_EQ(printedJobs(), ++gedruckt) << code;
    }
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

// The report key's run keeps the print's result: a print the queue refuses is reported as its
// error and fails the run, with no word of a finished output.
TEST_F(PrintJobsTest, AReportRunWhosePrintFailsReportsTheFailure) {
    ASSERT_TRUE(dm->TFormulare->locate("IDa", {QStringLiteral("STAT")}));
    runner.state().PrinterSlot = 1;
    EXPECT_TRUE(run(kAktionFormularLauf));
    ASSERT_EQ(printedJobs(), 1u);
    vx::test::recordingDevice(*printing)->failNextPrint(QStringLiteral("Papierstau"));
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("Papierstau")));
    runner.state().PrinterSlot = 1;
    EXPECT_FALSE(run(kAktionFormularLauf));
    dialogs.verifyAllUsed();
    EXPECT_EQ(dialogs.transcript().size(), 1u) << "no box beside the error";
    EXPECT_EQ(printedJobs(), 1u);
}

TEST_F(PrintJobsTest, AStatusJobWithoutItsFormPrintsNothingAndFails) {
    jobs->status() = {QStringLiteral("FEHLT"), 1, {}};
    dialogs.expect(MessageKind::Error, QStringLiteral("Formular  \"FEHLT\" nicht gefunden!"));
    EXPECT_FALSE(run(kAktionAuftragsStatus));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(printedJobs(), 0u);
}

TEST_F(PrintJobsTest, TheObjectStatusJobPrintsTheNamedFormOnTheChosenSlot) {
    // The designer's form cursor stays where it was.
    ASSERT_TRUE(dm->TFormulare->locate("IDa", {QStringLiteral("AUFSTAT")}));
    jobs->status() = {QStringLiteral("STAT"), 1, {}};
    EXPECT_TRUE(run(kAktionObjektStatus));
    EXPECT_EQ(runner.state().Counter1, 1);
    EXPECT_EQ(printedJobs(), 1u);
    EXPECT_EQ(dm->TFormulare->fieldByName("IDa").asString(), "AUFSTAT");
}

namespace {

// A form of `areas` areas, area k printing `texts[k]` (empty when not given).
QString areaForm(int areas, const std::map<int, QString>& texts) {
    QStringList lines;
    for (int k = 1; k <= areas; ++k) {
        if (k > 1)
            lines << QStringLiteral("{W");
        if (const auto it = texts.find(k); it != texts.end())
            lines << it->second;
    }
    return lines.join(u'\n');
}

}  // namespace

TEST_F(PrintJobsTest, TheOrderStatusReportPrintsTheOrdersInWorkAndPutsTheDocumentsBack) {
    const QString text = areaForm(18, {{1, "Auftrags-Status"},
                                       {3, "Auftrag {V30.ID}"},
                                       {4, "Rechnung {V38.ID}"},
                                       {6, "Position {V31.ID}"},
                                       {16, "Rest {VS.12}"},
                                       {18, "Summe {VS.1}"}});
    vx::test::addPrintForm(*dm, "AUFSTAT18", 10, 0, text.toUtf8().constData());
    const auto document = [this](int gruppe, int id, int art, int status, double gross, int from) {
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", gruppe},
                                          {"ID", id},
                                          {"ArtID", art},
                                          {"Status", status},
                                          {"StatusGruppe", 1},
                                          {"UebernommenAusArtID", from ? 3 : 0},
                                          {"UebernommenAusID", from},
                                          {"BetragBrutto", gross}});
    };
    document(2, 1, 3, 3, 100, 0);
    document(4, 40, 4, 8, 60, 1);
    document(2, 2, 3, 3, 0, 0);  // without a price
    vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 2}, {"BelegID", 1}, {"ID", 7}});
    for (Table* t : {dm->TBelege, dm->TBelegeLink, dm->TBelegPositionen})
        t->refresh();
    vx::test::ScriptedWindows windows;
    windows.onModal("TDlgAuftragsStatus", [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgAuftragsStatus&>(f);
        d.ComboBoxFormular->setCurrentIndex(d.ComboBoxFormular->findText("AUFSTAT18"));
        d.ComboBoxDrucker->setCurrentIndex(0);
        // Invoices and positions, no orders without a price.
        for (int i : {1, 2})
            d.CheckBoxAngabe[std::size_t(i)]->setChecked(true);
        d.ButtonDrucken->click();
        return DialogResult::Ok;
    });
    Table& belege = *dm->TBelege;
    const QString index = belege.indexName();
    vx::core::UserOptionen options;
    EXPECT_TRUE(StatusReportDrucken(nullptr, 1, *dm, *jobs, runner, {"1 - Laser"}, options));
    EXPECT_EQ(dialogs.pending(), 0);
    EXPECT_EQ(jobs->status().formName, "AUFSTAT18");
    EXPECT_EQ(jobs->status().slot, 1);
    EXPECT_TRUE(jobs->status().choices.folgeBelege);
    EXPECT_FALSE(jobs->status().choices.ohnePreis);
    vx::print::RecordingDevice* device = vx::test::recordingDevice(*printing);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    // Each value is drawn after its caption: the order without a price is left out, the
    // invoice leaves a rest of 40.
    EXPECT_EQ(device->texts(0, 0),
              (QStringList{"Auftrags-Status", "Auftrag ", "1", "Rechnung ", "40", "Position ", "7",
                           "Rest ", "40,00", "Summe ", "40,00"}));
    EXPECT_EQ(belege.indexName(), index);
    EXPECT_FALSE(belege.hasRange());
}

TEST_F(PrintJobsTest, TheStatusDialogProposesTheLastChoicesAndKeepsNewOnesWhenAsked) {
    vx::test::addPrintForm(*dm, "OBJSTAT", 12, 0,
                           "Objekte {VS.20}\n{W\n{W\nPosition {V31.ID}\n{W\n{W");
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
    // The object status of the positions in the workshop's queue, with the places chosen.
    for (const auto& [id, place] : {std::pair{1, 2}, {2, 8}, {3, 5}})
        vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 2},
                                                   {"BelegID", 1},
                                                   {"ID", id},
                                                   {"Auftrag", "X"},
                                                   {"Status", 1},
                                                   {"Aktion", place}});
    dm->TBelegPositionen->refresh();
    EXPECT_TRUE(StatusReportDrucken(nullptr, 2, *dm, *jobs, runner, {"1 - Laser"}, options));
    vx::print::RecordingDevice* device = vx::test::recordingDevice(*printing);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    EXPECT_EQ(device->texts(0, 0), (QStringList{"Objekte ", "Fertig", "Position ", "2"}));
    EXPECT_EQ(proposed, "OBJSTAT 1 - Laser 2 - Büro");
    EXPECT_EQ(options.ObjektStatusAktionen, "-8-");
    EXPECT_EQ(options.ObjektStatusFormular, "OBJSTAT");
    EXPECT_EQ(jobs->status().formName, "OBJSTAT");
    EXPECT_EQ(dm->TBelegPositionen->indexName(), index);
    EXPECT_FALSE(dm->TBelegPositionen->hasRange());
}

TEST_F(PrintJobsTest, TheArticleTurnoverPrintsEachArticleWithItsMonthsOfThePeriod) {
    const QString text = areaForm(9, {{3, "Artikel {V20.IDa}"},
                                      {4, "Monate"},
                                      {5, "{V62.Monat}/{V62.Jahr}"},
                                      {7, "Ende {V20.IDa}"}});
    vx::test::addPrintForm(*dm, "UMSATZ", 23, 0, text.toUtf8().constData());
    for (const char* key : {"A1", "A2"})
        vx::test::addPlain(*dm->TArtikel, {{"IDa", key}});
    for (const auto& [article, month] : {std::pair{"A1", 3}, {"A1", 4}, {"A2", 12}})
        vx::test::addPlain(*dm->TArtikelUmsatzBook, {{"MandantID", dm->Mandant.ID},
                                                     {"ArtikelIDa", article},
                                                     {"Jahr", 2026},
                                                     {"Monat", month}});
    for (Table* t : {dm->TArtikel, dm->TArtikelUmsatzBook}) {
        if (!t->isOpen())
            t->open();
        t->refresh();
    }
    printing->engine().TurnoverFrom = QDate(2026, 1, 1);
    printing->engine().TurnoverTo = QDate(2026, 6, 1);
    ASSERT_TRUE(dm->TFormulare->locate("IDa", {QStringLiteral("UMSATZ")}));
    runner.state().JobOk = true;
    runner.state().PrinterSlot = 1;
    jobs->FormularDrucken(runner);
    EXPECT_TRUE(runner.state().JobOk);
    vx::print::RecordingDevice* device = vx::test::recordingDevice(*printing);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    // The December of A2 lies after the period: its article prints without months.
    EXPECT_EQ(device->texts(0, 0),
              (QStringList{"Artikel ", "A1", "Monate", "3/", "2026", "4/", "2026", "Ende ", "A1",
                           "Artikel ", "A2", "Ende ", "A2"}));
}
