#include "core/employees/EmployeeRights.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/tests/BelegFixture.h"
#include "platform/ui/Catalogue.h"
#include "platform/print/PdfDevice.h"
#include "platform/print/RecordingDevice.h"
#include "printforms/DefaultForms.h"
#include "printforms/DruckJobRules.h"
#include "printforms/forms/PrintFormsRegistration.h"
#include "printforms/printing/BelegDruck.h"
#include "printforms/printing/DocumentPrinting.h"
#include "printforms/printing/tests/TableValues.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace vx::printforms;

namespace {

// Invoice 4/1 of the open client with the default forms assigned and a print definition "RE"
// whose one entry goes to the PDF slot; the engine reads table values for the form.
class BelegDruckFensterTest : public vx::test::BelegFixture {
protected:
    BelegDruckFensterTest()
        : values({{2, dm->TMandanten}, {30, dm->TBelege}, {31, dm->TBelegPositionen}}),
          printing(*dm, programDeviceSources(*dm)),
          druck(*dm, printing) {
        printing.ports().values = &values;
        printing.ports().text = &values;
        printing.setInterpreterBinding([this](FormInterpreter& in) { values.bind(in); });
        createDefaultForms(*dm->TFormulare);
        assignDefaultForms(*dm->TMandanten, *dm->TFormulare, dm->Mandant.ID);
        vx::test::addPlain(*dm->TDruck, {{"IDa", "RE"}, {"Bezeichnung", "Rechnung"}});
        vx::test::addPlain(
            *dm->TDruckPositionen,
            {{"Position", 1}, {"DruckIDa", "RE"}, {"Bezeichnung", "PDF"}, {"Drucker", 8}});
        EXPECT_TRUE(mandanten().locate("ID", {dm->Mandant.ID}));
        mandanten().edit();
        mandanten().fieldByName("Druck4").setValue(QStringLiteral("RE"));
        mandanten().post();
        auto& r = vx::core::BenutzerRechte();
        r.BelegLesen.fill(true);
        r.BelegSchreiben.fill(true);
        r.BelegLesenKennungen = vx::core::kBelegGruppenKennungen;
        beleg({{"Status", 1}, {"Summe", 25.0}, {"BetragBrutto", 29.75}});
        position(1, {{"Menge", 10}, {"EinzelPreis", 2.5}, {"Bezeichnung", "Artikel 1"}});
        belege().post();
    }
    ~BelegDruckFensterTest() override { vx::ui::catalogue().clear(); }

    int status() {
        belege().refresh();
        EXPECT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
        return f("Status").asInteger();
    }
#ifdef VX_PDFTOTEXT
    // The text of the PDF the save dialog was answered with.
    QString pdfText() {
        QProcess tool;
        tool.start(QStringLiteral(VX_PDFTOTEXT), {pdf, QStringLiteral("-")});
        EXPECT_TRUE(tool.waitForFinished(-1));
        return QString::fromUtf8(tool.readAllStandardOutput());
    }
#endif

    vx::test::TableValues values;
    DocumentPrinting printing;
    BelegDruck druck;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("Rechnung.pdf"));
};

}  // namespace

#ifdef VX_PDFTOTEXT
TEST_F(BelegDruckFensterTest, ThePrintButtonWritesThePdfOfTheDefinitionAndMarksThePrint) {
    TFormBeleg ed(module);
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    ed.show();
    ed.buchungsDienste.druck = &druck;
    // A click by code alone prints nothing.
    ed.ToolButtonBelegDrucken->click();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    dialogs.expectFiles({pdf});
    QTest::mouseClick(ed.ToolButtonBelegDrucken, Qt::LeftButton);
    dialogs.verifyAllUsed();
    ASSERT_TRUE(QFileInfo::exists(pdf));
    const QString text = pdfText();
    const qsizetype heading = text.indexOf(QStringLiteral("Rechnung"));
    EXPECT_GE(heading, 0) << text.toStdString();
    EXPECT_GT(text.indexOf(QString::number(nr), heading), heading) << text.toStdString();
    EXPECT_EQ(status(), 2);
}

TEST_F(BelegDruckFensterTest, TheListsPdfCommandPrintsTheCurrentDocument) {
    registerPrintForms(vx::ui::catalogue(), {[this] { return &druck; }, {}});
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    dialogs.expectFiles({pdf});
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("ButtonPDF")));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(pdfText().contains(QStringLiteral("Rechnung")));
    EXPECT_EQ(status(), 2);
}
#endif

// The definition's entries on the PDF slot and on the employee's queue both print from the
// editor's button; the document's log then shows the job. The queue records what it gets.
TEST_F(BelegDruckFensterTest, APrintGoesToThePdfAndToTheQueueAndShowsInTheDocumentsLog) {
    vx::test::addPlain(
        *dm->TDruckPositionen,
        {{"Position", 2}, {"DruckIDa", "RE"}, {"Bezeichnung", "Original"}, {"Drucker", 1}});
    ASSERT_TRUE(dm->TBenutzer->locate("ID", {1}));
    dm->TBenutzer->edit();
    dm->TBenutzer->fieldByName("Drucker1").setValue(QStringLiteral("Laser"));
    dm->TBenutzer->post();
    DruckJobRules jobRules(*dm->TDruckJob);
    jobRules.install();
    DeviceSources sources = programDeviceSources(*dm);
    sources.installed = [] { return QStringList{"Laser", vx::print::PdfDevice::deviceName()}; };
    sources.open = [](const QString& name) -> std::unique_ptr<vx::print::PrintDevice> {
        if (name == vx::print::PdfDevice::deviceName())
            return std::make_unique<vx::print::PdfDevice>();
        return std::make_unique<vx::print::RecordingDevice>(name);
    };
    DocumentPrinting queued(*dm, std::move(sources));
    queued.ports().values = &values;
    queued.ports().text = &values;
    queued.setInterpreterBinding([this](FormInterpreter& in) { values.bind(in); });
    BelegDruck ausgabe(*dm, queued);

    TFormBeleg ed(module);
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    ed.show();
    ed.buchungsDienste.druck = &ausgabe;
    dialogs.expectFiles({pdf});
    QTest::mouseClick(ed.ToolButtonBelegDrucken, Qt::LeftButton);
    dialogs.verifyAllUsed();
    EXPECT_TRUE(QFileInfo::exists(pdf));
    auto* queue = static_cast<vx::print::RecordingDevice*>(queued.channel().device("Laser"));
    ASSERT_NE(queue, nullptr);
    ASSERT_EQ(queue->printed().size(), 1u);
    EXPECT_TRUE(queue->texts(0, 0).join(u' ').contains(QStringLiteral("Rechnung")));
    EXPECT_EQ(status(), 2);

    registerPrintForms(vx::ui::catalogue(), {[&ausgabe] { return &ausgabe; }, {}});
    vx::test::ScriptedWindows windows;
    QStringList log;
    windows.onModal("TFormDruckJob", [&](vx::ui::Form&) {
        vx::db::Table& jobs = *dm->TDruckJob;
        for (jobs.first(); !jobs.eof(); jobs.next())
            log << jobs.fieldByName("FormularIDa").asString() + u' ' +
                       jobs.fieldByName("Beleg").asString();
        return vx::ui::DialogResult::Cancel;
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("Druckprotokollanzeigen1")));
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log.front().endsWith(QStringLiteral("-%1").arg(nr))) << log.front().toStdString();
}

// A cancelled save dialog prints nothing and leaves the document new.
TEST_F(BelegDruckFensterTest, ACancelledSaveDialogLeavesTheDocumentUnprinted) {
    registerPrintForms(vx::ui::catalogue(), {[this] { return &druck; }, {}});
    ASSERT_TRUE(belege().locate("GruppeID;ID", {4, nr}));
    dialogs.expectFiles({});
    vx::ui::catalogue().run(QStringLiteral("ButtonDruck"));
    dialogs.verifyAllUsed();
    EXPECT_FALSE(QFileInfo::exists(pdf));
    EXPECT_EQ(status(), 1);
}
