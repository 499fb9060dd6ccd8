#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "printforms/forms/TDlgDokument.h"
#include "printforms/forms/tests/RecordingPrinting.h"
#include "printforms/printing/DocumentPrinting.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace vx::printforms;
using vx::ui::DialogResult;

namespace {

TEST(TDlgDokumentTest, TheFaxLayoutAsksForTheNumberAndTheTerms) {
    TDlgDokument dlg;
    dlg.SetAusgabeArt(TDlgDokument::kFaxDruck);
    EXPECT_EQ(dlg.windowTitle(), " Fax-Druck");
    EXPECT_EQ(dlg.findChild<QLabel*>("Label1")->text(), "Faxnummer");
    EXPECT_TRUE(dlg.findChild<QCheckBox*>("CheckBoxAGB")->isVisibleTo(&dlg));
    EXPECT_EQ(dlg.findChild<QCheckBox*>("CheckBoxAGB")->text(), "AGBs mitschicken");
    for (const char* hidden : {"Label2", "Edit2", "Label3", "Edit3"})
        EXPECT_FALSE(dlg.findChild<QWidget*>(hidden)->isVisibleTo(&dlg)) << hidden;
    EXPECT_EQ(dlg.findChild<QPushButton*>("ButtonNeu")->text(), "Weiter");
    EXPECT_EQ(dlg.findChild<QPushButton*>("ButtonAbbrechen")->text(), "Abbrechen");
    EXPECT_EQ(dlg.helpCode(), 83900);
}

// A document printed directly on the fax slot, whose queue records what it prints.
class FaxPromptTest : public vx::test::ClientFixture {
protected:
    // Starts from the program's own device sources and replaces the queue list, the device, the
    // prompt and the clipboard. The sources are moved into the engine, so they have to be complete
    // before it is built.
    FaxPromptTest() {
        vx::db::Table& benutzer = *dm->TBenutzer;
        benutzer.refresh();
        EXPECT_TRUE(benutzer.locate("ID", {1}));
        benutzer.edit();
        // Drucker9 holds the queue of slot 9, the slot the tests print on; the name must match the
        // one the installed list returns.
        benutzer.fieldByName("Drucker9").setValue(QStringLiteral("Fax"));
        benutzer.post();
        DeviceSources s = programDeviceSources(*dm);
        s.installed = [] { return QStringList{"Fax"}; };
        s.open = [](const QString& name) {
            return std::make_unique<vx::print::RecordingDevice>(name);
        };
        s.faxPrompt = faxNummerAbfragen;
        // Reads clipboardWorks when it is called, so a test can still make the clipboard fail
        // after the fixture is built. The text is noted even when the write is reported as failed.
        s.clipboard = [this](const QString& text) {
            clipboard << text;
            return clipboardWorks;
        };
        printing = std::make_unique<DocumentPrinting>(*dm, std::move(s));
        vx::test::addPrintForm(*dm, "FAX", 8, 0, "An {VS.38}{VS.39}");
        // The tests hand over the table itself, so its cursor has to stand on the form to print.
        EXPECT_TRUE(dm->TFormulare->locate("IDa", {QStringLiteral("FAX")}));
    }
    // Answers the prompt with `number` and the terms box, by `button`.
    void answer(const QString& number, bool agb, const char* button) {
        // Captures by value, because the handler runs after this method has returned.
        windows.onModal("TDlgDokument", [=](vx::ui::Form& f) {
            f.findChild<QLineEdit*>("Edit1")->setText(number);
            f.findChild<QCheckBox*>("CheckBoxAGB")->setChecked(agb);
            // The click comes last, since it ends the dialog with the result that is then
            // returned.
            f.findChild<QPushButton*>(button)->click();
            return f.modalResult();
        });
    }
    QStringList faxed() {
        auto* d = static_cast<vx::print::RecordingDevice*>(printing->channel().device("Fax"));
        // The texts of the latest print. The list is empty both when the device was never opened
        // and when it recorded nothing.
        return d && !d->printed().empty() ? d->texts(d->printed().size() - 1, 0) : QStringList{};
    }

    vx::test::ScriptedWindows windows;
    std::unique_ptr<DocumentPrinting> printing;
    QStringList clipboard;
    bool clipboardWorks = true;
};

TEST_F(FaxPromptTest, TheNumberGoesToTheRunAndOnTheClipboard) {
    answer("030 1234", true, "ButtonNeu");
    ASSERT_TRUE(printing->PrintFormular(*dm->TFormulare, 9));
    EXPECT_EQ(windows.shown(), QStringList{"TDlgDokument"});
    EXPECT_EQ(clipboard, QStringList{"030 1234"});
    EXPECT_EQ(faxed().join(QString()), "An 030 1234");
    // The number and the terms were this run's: the next print starts without them.
    EXPECT_TRUE(printing->engine().FaxNummer.isEmpty());
    EXPECT_FALSE(printing->engine().AGBMitschicken);
}

TEST_F(FaxPromptTest, AnEmptyNumberPrintsWithoutTouchingTheClipboard) {
    answer({}, false, "ButtonNeu");
    ASSERT_TRUE(printing->PrintFormular(*dm->TFormulare, 9));
    EXPECT_TRUE(clipboard.isEmpty());
    EXPECT_FALSE(faxed().isEmpty());
}

TEST_F(FaxPromptTest, CancellingPrintsNothingAndKeepsTheNumber) {
    // An earlier number shows that cancelling leaves the engine as it was; the prompt is still
    // filled in, so the typed number has to be dropped.
    printing->engine().FaxNummer = QStringLiteral("alt");
    answer("030 1234", true, "ButtonAbbrechen");
    EXPECT_FALSE(printing->PrintFormular(*dm->TFormulare, 9));
    EXPECT_EQ(printing->engine().FaxNummer, "alt");
    EXPECT_TRUE(clipboard.isEmpty());
    EXPECT_TRUE(faxed().isEmpty());
}

TEST_F(FaxPromptTest, AFailingClipboardIsReportedAndTheFaxStillPrints) {
    clipboardWorks = false;
    answer("030 1234", false, "ButtonNeu");
    dialogs.expect(vx::ui::MessageKind::Error,
                   "Fehler beim Schreiben der Faxnummer in die Zwischenablage!");
    // The failed write costs a message but not the print, so the run still returns true.
    EXPECT_TRUE(printing->PrintFormular(*dm->TFormulare, 9));
    EXPECT_FALSE(faxed().isEmpty());
}

TEST_F(FaxPromptTest, AKnownNumberOrAFaxOutputAsksNothing) {
    printing->engine().FaxNummerBekannt = true;
    printing->engine().FaxNummer = QStringLiteral("089 77");
    EXPECT_TRUE(printing->PrintFormular(*dm->TFormulare, 9));
    // Taken back so that the second run skips the prompt because of the output mode alone.
    printing->engine().FaxNummerBekannt = false;
    printing->engine().Ausgabe = AusgabeModus::Fax;
    EXPECT_TRUE(printing->PrintFormular(*dm->TFormulare, 9));
    // No answer was scripted, and this covers both runs together.
    EXPECT_TRUE(windows.shown().isEmpty());
    EXPECT_TRUE(clipboard.isEmpty());
}

}  // namespace
