/*
 * Prints from the address list and from the list of marked addresses, and compares the texts a
 * recording queue received with the expected ones. The fixture fills the tables, marks two
 * addresses and builds the print engine; a test then hands the printing callbacks to a form,
 * scripts the label dialog's answer and triggers a menu action. The scripted answer has to be in
 * place before the trigger, because the dialog opens and closes within that call. Labels take
 * three routes here: directly from the dialog, as a collection that grows by double clicks and
 * ends with a question, or as a job on a batch runner. LabelRun supplies the runner for the last
 * of these.
 */
#include "addresses/forms/AddressPrintItems.h"
#include "addresses/forms/TFormAdressen.h"
#include "addresses/marks/TDatenModulMark.h"
#include "addresses/marks/forms/TFormAdressenMark.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerDisplay.h"
#include "core/jobs/RunnerHooks.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "platform/ui/DbGrid.h"
#include "printforms/forms/ProgramLabelPrint.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/forms/tests/RecordingPrinting.h"
#include "printforms/printing/DocumentPrinting.h"
#include "printforms/printing/LabelJob.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"
#include "testsupport/client/ProbeRuns.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QToolButton>

using namespace vx::printforms;
using vx::db::Table;
using vx::ui::DialogResult;

namespace {

// Three addresses, two of them marked, and the program's print engine on a recording queue.
class AddressPrintingTest : public vx::test::ClientFixture {
protected:
    AddressPrintingTest() {
        // This right lives outside the fixture, so the destructor has to take it back or it would
        // still be set for the tests that follow.
        vx::core::BenutzerRechte().ModulDruck = true;
        printing = vx::test::recordingPrinting(*dm);
        // Address i has the ID 2000 + i, the name "Kunde i" and the street "Weg i". The ID 2003
        // therefore shows up in the printed texts as "Kunde 3" and "Weg 3".
        for (int i = 1; i <= 3; ++i)
            vx::test::addPlain(*dm->TAdressen, {{"ID", 2000 + i},
                                                {"Name1", QStringLiteral("Kunde %1").arg(i)},
                                                {"MatchCode", QStringLiteral("KUNDE%1").arg(i)},
                                                {"Strasse", QStringLiteral("Weg %1").arg(i)},
                                                {"Ort", "Musterstadt"}});
        if (!dm->TAdressen->isOpen())
            dm->TAdressen->open();
        dm->TAdressen->refresh();
        // A list form is added with 3, where labelForm() passes 4. The 19 stands for the marks,
        // both as the form's table and in the placeholder {V19.Name}; addresses are 10 in the same
        // way.
        vx::test::addPrintForm(*dm, "MarkListe", 3, 19, "Markiert\n{W\n{W\n{V19.Name}\n{W\n{W");
        marks = std::make_unique<vx::addresses::TDatenModulMark>(*dm, true, local.path());
        marks->PrepareMarkTable();
        marks->OpenMarkTable();
        // 2001 and 2003 are marked and 2002 is left out on purpose: a print that ignored the marks
        // would give itself away by "Kunde 2". The second argument is 0 for a mark of the address
        // itself; the contact person test passes the person's ID there.
        EXPECT_TRUE(marks->MarkierungSetzen(2001, 0));
        EXPECT_TRUE(marks->MarkierungSetzen(2003, 0));
        // The engine asks for a module's table by name. Only "TMark" is answered, with the table
        // of the marks; another name gets a null pointer.
        printing->setModuleTables([this](const QString& component) -> Table* {
            return component == u"TMark" ? &marks->TMark() : nullptr;
        });
    }
    ~AddressPrintingTest() override { vx::core::BenutzerRechte().ModulDruck = false; }

    // The callbacks a form needs to print. The lambda builds the program's own hooks when it is
    // called and replaces just their printer list, so index 0 in the dialog is "1 - Laser"
    // whatever printers the machine has.
    vx::addresses::AddressPrinting program() {
        return addressPrinting([this]() -> std::optional<EtikettenDruckHooks> {
            EtikettenDruckHooks h = programEtikettenHooks(*dm, *printing);
            h.printerItems = [] { return QStringList{"1 - Laser", "8 - PDF"}; };
            return h;
        });
    }
    // Chooses `form` on slot 1 in the label dialog and presses its action button; `backwards`
    // ticks "rückwärts".
    void answer(const QString& form, bool backwards = false) {
        // `form` and `backwards` are captured by value because the handler runs later, when the
        // dialog opens, and answer() has long returned by then.
        windows.onModal("TDlgEtiketten", [this, form, backwards](vx::ui::Form& f) {
            auto& d = static_cast<TDlgEtiketten&>(f);
            // Starting from an empty list keeps the names of an earlier dialog out of the
            // comparison in the tests.
            offered.clear();
            for (int i = 0; i < d.ComboBoxFormular->count(); ++i)
                offered << d.ComboBoxFormular->itemText(i);
            d.ComboBoxFormular->setCurrentIndex(d.ComboBoxFormular->findText(form));
            // Setting the index by code does not emit activated(), which Qt reserves for a choice
            // by the user. Without this line the dialog would not learn of the choice through that
            // signal.
            Q_EMIT d.ComboBoxFormular->activated(d.ComboBoxFormular->currentIndex());
            d.ComboBoxDrucker->setCurrentIndex(0);
            d.CheckBoxRueckwaerts->setChecked(backwards);
            // The click comes last, since it acts on the form, the printer and the direction
            // chosen above.
            d.ButtonAktion->click();
            return DialogResult::Ok;
        });
    }

    // A label form of 3 x 8 labels of 70 x 37 mm.
    void labelForm(const char* key, int table, const char* text) {
        vx::test::addPrintForm(*dm, key, 4, table, text);
        Table& f = *dm->TFormulare;
        // A failed ASSERT leaves only this function and not the calling test, which would go on
        // with a form that has no label sizes.
        ASSERT_TRUE(f.locate("IDa", {QString::fromLatin1(key)}));
        f.edit();
        // Tab11 and Tab12 take the width and height, Tab13 and Tab14 the labels across and down. 3
        // x 70 mm are 210 mm and 8 x 37 mm are 296 mm, so the 24 labels fill an A4 sheet.
        for (auto [field, value] :
             {std::pair{"Tab11", 70}, {"Tab12", 37}, {"Tab13", 3}, {"Tab14", 8}})
            f.fieldByName(QString::fromLatin1(field)).setValue(value);
        f.post();
    }
    // Chooses `form` on slot 1 in the label dialog with the records picked one by one.
    void answerPicking(const QString& form) {
        windows.onModal("TDlgEtiketten", [form](vx::ui::Form& f) {
            auto& d = static_cast<TDlgEtiketten&>(f);
            d.ComboBoxFormular->setCurrentIndex(d.ComboBoxFormular->findText(form));
            Q_EMIT d.ComboBoxFormular->activated(d.ComboBoxFormular->currentIndex());
            d.ComboBoxDrucker->setCurrentIndex(0);
            // This choice turns the click below into the start of a collection: the dialog closes,
            // nothing has printed yet, and the form waits for double clicks.
            d.RadioEinzeln->setChecked(true);
            d.ButtonAktion->click();
            return DialogResult::Ok;
        });
    }
    // Deletes the record `id` of `like`'s table past the list's cursor.
    void deleteRow(Table& like, int id) {
        {
            // A cursor of its own leaves the position of `like` alone. The block ends that cursor
            // before `like` is refreshed and sees the row gone.
            const auto t = vx::test::cursorOn(*dm, like);
            // The ASSERT ends deleteRow() only, so callers wrap the call in
            // ASSERT_NO_FATAL_FAILURE to stop the test as well.
            ASSERT_TRUE(t->locate("ID", {id}));
            t->deleteRecord();
        }
        like.refresh();
    }
    // The labels of "MarkEtik" printed from the mark list as one job; empty when none or more.
    QStringList markLabels() {
        vx::addresses::TFormAdressenMark list(*marks);
        list.setPrinting(program());
        answer("MarkEtik");
        list.findChild<QAction*>("Etikettendrucken1")->trigger();
        // A missing device, no job and several jobs all give the empty list. The caller's
        // comparison then fails with readable output instead of reading a job that does not exist.
        vx::print::RecordingDevice* device = vx::test::recordingDevice(*printing);
        if (!device || device->printed().size() != 1u)
            return {};
        return device->texts(0, 0);
    }
    // A device that is not there counts as 0 jobs, so a test may ask before the first print.
    std::size_t printedJobs() {
        const vx::print::RecordingDevice* d = vx::test::recordingDevice(*printing);
        return d ? d->printed().size() : 0;
    }

    // Members are destroyed from the last to the first: `printing` goes before `marks`, whose
    // table its lookup hands out, and `marks` goes before `local`, the directory it was given.
    QTemporaryDir local;
    std::unique_ptr<vx::addresses::TDatenModulMark> marks;
    std::unique_ptr<DocumentPrinting> printing;
    vx::test::ScriptedWindows windows;
    // The form names in the label dialog when answer() last handled it, in the order of the combo
    // box.
    QStringList offered;
};

}  // namespace

TEST_F(AddressPrintingTest, TheMarkListPrintsTheMarkedAddressesOnly) {
    vx::addresses::TFormAdressenMark list(*marks);
    list.setPrinting(program());
    ASSERT_TRUE(list.ButtonPrint->isEnabled());
    answer("MarkListe");
    // The dialog opens, is answered and prints within this call, so the results can be read right
    // after it.
    list.findChild<QAction*>("Listedrucken1")->trigger();
    EXPECT_EQ(windows.shown(), QStringList{"TDlgEtiketten"});
    // Only the list forms over the marks are offered.
    EXPECT_EQ(offered, QStringList{"MarkListe"});
    vx::print::RecordingDevice* device = vx::test::recordingDevice(*printing);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    // "Markiert" is fixed text of the form and appears once; the name line repeats for each mark.
    // The unmarked "Kunde 2" is absent.
    EXPECT_EQ(device->texts(0, 0), (QStringList{"Markiert", "Kunde 1", "Kunde 3"}));
    // The details of the marks ended with the print.
    EXPECT_FALSE(marks->DetailBerechnung);
}

TEST_F(AddressPrintingTest, TheMarkListsLabelsPrintFromTheDialogOnePerMark) {
    // The address of each mark is found for it.
    vx::test::addPrintForm(*dm, "MarkEtik", 4, 19, "{V19.Name}\n{V10.Strasse}");
    for (auto [field, value] :
         {std::pair{"Tab11", 70}, {"Tab12", 37}, {"Tab13", 3}, {"Tab14", 8}}) {
        Table& f = *dm->TFormulare;
        ASSERT_TRUE(f.locate("IDa", {QStringLiteral("MarkEtik")}));
        f.edit();
        f.fieldByName(QString::fromLatin1(field)).setValue(value);
        f.post();
    }
    vx::addresses::TFormAdressenMark list(*marks);
    list.setPrinting(program());
    // Set inside the handler and checked after the trigger, because the dialog is at hand only
    // while the handler runs.
    bool picking = false;
    windows.onModal("TDlgEtiketten", [&picking](vx::ui::Form& f) {
        auto& d = static_cast<TDlgEtiketten&>(f);
        // Picking the records one by one is offered besides all of them.
        picking = d.RadioEinzeln->isEnabled();
        d.ComboBoxFormular->setCurrentIndex(d.ComboBoxFormular->findText("MarkEtik"));
        Q_EMIT d.ComboBoxFormular->activated(d.ComboBoxFormular->currentIndex());
        d.ComboBoxDrucker->setCurrentIndex(0);
        // The labels print from the dialog, which stays open for the next sheet.
        d.ButtonAktion->click();
        // The dialog ends with Cancel and yet one job is expected below: the button has already
        // printed, and the dialog's result does not undo it.
        return DialogResult::Cancel;
    });
    list.findChild<QAction*>("Etikettendrucken1")->trigger();
    EXPECT_TRUE(picking);
    vx::print::RecordingDevice* device = vx::test::recordingDevice(*printing);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    // Each label gives two texts. The name comes from the mark through V19, the street from the
    // address through V10, so the engine must move to the right address for each mark; otherwise a
    // street would stand under the wrong name.
    EXPECT_EQ(device->texts(0, 0), (QStringList{"Kunde 1", "Weg 1", "Kunde 3", "Weg 3"}));
}

TEST_F(AddressPrintingTest, WithoutThePrintFormsTheMarkListCannotPrint) {
    vx::addresses::TFormAdressenMark list(*marks);
    EXPECT_FALSE(list.ButtonPrint->isEnabled());
    EXPECT_FALSE(list.findChild<QAction*>("Adressenexportieren1")->isEnabled());
    // The printing may be handed over after the form was built; the items follow at once.
    list.setPrinting(program());
    EXPECT_TRUE(list.findChild<QAction*>("Adressenexportieren1")->isEnabled());
}

TEST_F(AddressPrintingTest, TheAddressListItemsNameTheirPurposes) {
    TFormAdressen form;
    // Before attachPrintItems() the form's own print items exist but are disabled.
    EXPECT_FALSE(form.item("DruckListe")->isEnabled());
    EXPECT_FALSE(form.ButtonListe->defaultAction()->isEnabled());
    QStringList calls;
    // Builds a callback that notes its kind with the purpose and table number it is called with.
    // The note for a list from the address form reads "liste LiAdressen 10". `calls` is captured
    // by reference and has to outlive `p` and the items made from it.
    const auto note = [&calls](const char* kind) {
        return [&calls, kind](const QString& purpose, int table) {
            calls << QStringLiteral("%1 %2 %3").arg(QLatin1String(kind), purpose).arg(table);
            return true;
        };
    };
    vx::addresses::AddressPrinting p;
    p.liste = note("liste");
    p.etiketten = note("etiketten");
    p.exportieren = note("export");
    // Only the callbacks set above enable their items. `p` has none for a single form, hence the
    // disabled "DruckFormular" below.
    vx::addresses::AddressPrintItems* items = vx::addresses::attachPrintItems(form, p);
    EXPECT_TRUE(form.ButtonListe->defaultAction()->isEnabled());
    // A single form is not present here.
    EXPECT_FALSE(form.item("DruckFormular")->isEnabled());
    for (const char* name : {"DruckListe", "DruckEtiketten", "Adressenexportieren1"})
        form.item(QString::fromLatin1(name))->trigger();
    // The pop-up's own list item leads to the same callback as the menu, which is why "liste
    // LiAdressen 10" is expected a second time at the end.
    items->PopupMenuPrint->findChild<QAction*>("Liste2")->trigger();
    EXPECT_EQ(calls, (QStringList{"liste LiAdressen 10", "etiketten EtAdressen 10",
                                  "export ExAdressen 10", "liste LiAdressen 10"}));
}

namespace {

TEST_F(AddressPrintingTest, ThePrintButtonEndsALabelCollectionWithTheQuestion) {
    TFormAdressen form;
    QList<bool> ended;
    vx::addresses::AddressPrinting p;
    p.etiketten = [](const QString&, int) { return true; };
    // Takes the answer to the closing question: Yes arrives as true, No as false. The list
    // collects both to show that a declined collection is reported too.
    p.sammlungBeenden = [&ended](bool drucken) { ended << drucken; };
    vx::addresses::AddressPrintItems* items = vx::addresses::attachPrintItems(form, p);
    QAction* button = form.ButtonListe->defaultAction();
    // Read before the first collection changes the palette, as the reference for the colour that
    // has to come back.
    const QColor normal = form.DBGridAdressen->palette().color(QPalette::Base);
    for (const DialogResult answer : {DialogResult::Yes, DialogResult::No}) {
        // Started directly on the items, without the label dialog, so that only the button's part
        // in ending a collection is tested.
        items->beginLabelCollection();
        EXPECT_EQ(form.DBGridAdressen->palette().color(QPalette::Base), QColor(0, 255, 255));
        EXPECT_TRUE(button->isChecked());
        dialogs.expect(vx::ui::MessageKind::Confirmation, "Etiketten drucken?", answer);
        button->trigger();
        EXPECT_FALSE(items->labelCollection());
        EXPECT_FALSE(button->isChecked());
        EXPECT_EQ(form.DBGridAdressen->palette().color(QPalette::Base), normal);
    }
    EXPECT_EQ(ended, (QList<bool>{true, false}));
    // Outside a collection the button opens its pop-up and asks nothing.
    button->trigger();
    // Closes the pop-up the button has just opened, so it does not stay on screen after the test.
    items->PopupMenuPrint->hide();
    EXPECT_EQ(ended.size(), 2);
}

}  // namespace

TEST_F(AddressPrintingTest, AddressesPickedOneByOnePrintTheirLabelsInOneJobWhenTheUserSaysSo) {
    labelForm("AdrEtik", 10, "{V10.Name1}");
    // No comes first and both rounds share one queue. The check for 0 jobs in the second round
    // therefore also proves that the declined labels were not printed late.
    for (const DialogResult answer : {DialogResult::No, DialogResult::Yes}) {
        TFormAdressen form;
        vx::addresses::AddressPrintItems* items = vx::addresses::attachPrintItems(form, program());
        answerPicking("AdrEtik");
        form.item("DruckEtiketten")->trigger();
        ASSERT_TRUE(items->labelCollection());
        EXPECT_EQ(printedJobs(), 0u) << "nothing prints while the user picks";
        // The third address, then the first; a double click outside the collection would open
        // the editor.
        for (int id : {2003, 2001}) {
            // The double click handler takes the table's current record, so moving the cursor here
            // picks the address.
            ASSERT_TRUE(dm->TAdressen->locate("ID", {id}));
            form.DBGridAdressenDblClick();
        }
        dialogs.expect(vx::ui::MessageKind::Confirmation, "Etiketten drucken?", answer);
        // The same item that started the collection ends it: while one is running, it asks the
        // question instead of opening the dialog.
        form.item("DruckEtiketten")->trigger();
        EXPECT_FALSE(items->labelCollection());
        EXPECT_EQ(dialogs.pending(), 0);
    }
    vx::print::RecordingDevice* device = vx::test::recordingDevice(*printing);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u) << "the labels declined are not printed";
    // The labels follow the order of picking, 2003 and then 2001, and not the order of the table.
    EXPECT_EQ(device->texts(0, 0), (QStringList{"Kunde 3", "Kunde 1"}));
}

TEST_F(AddressPrintingTest, MarksPickedOneByOnePrintWithTheirAddressesWhenTheCollectionEnds) {
    labelForm("MarkEtik", 19, "{V19.Name}\n{V10.Strasse}");
    vx::addresses::TFormAdressenMark list(*marks);
    list.setPrinting(program());
    answerPicking("MarkEtik");
    list.findChild<QAction*>("Etikettendrucken1")->trigger();
    EXPECT_TRUE(list.ButtonPrint->isChecked());
    EXPECT_EQ(list.DBGrid->palette().color(QPalette::Base), QColor(0, 255, 255));
    Table& m = marks->TMark();
    ASSERT_TRUE(m.locate("AdresseID", {2003}));
    // The index is invalid on purpose; the record picked is the one the mark table's cursor stands
    // on.
    Q_EMIT list.DBGrid->doubleClicked(QModelIndex());
    EXPECT_EQ(printedJobs(), 0u);
    dialogs.expect(vx::ui::MessageKind::Confirmation, "Etiketten drucken?", DialogResult::Yes);
    list.ButtonPrint->click();
    EXPECT_FALSE(list.ButtonPrint->isChecked());
    vx::print::RecordingDevice* device = vx::test::recordingDevice(*printing);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    EXPECT_EQ(device->texts(0, 0), (QStringList{"Kunde 3", "Weg 3"}));
    // The address details switched on for printing the marks have to be off again, here after a
    // collection as well.
    EXPECT_FALSE(marks->DetailBerechnung);
    EXPECT_EQ(m.fieldByName("AdresseID").asInteger(), 2003) << "the list keeps its place";
}

// A mark whose address is gone since prints no label; the others print with their addresses.
TEST_F(AddressPrintingTest, AMarkWhoseAddressIsGoneGetsNoLabel) {
    labelForm("MarkEtik", 19, "{V19.Name}\n{V10.Strasse}");
    // The mark for 2003 was set by the fixture and stays in its table; only the address it refers
    // to is removed.
    ASSERT_NO_FATAL_FAILURE(deleteRow(*dm->TAdressen, 2003));
    EXPECT_EQ(markLabels(), (QStringList{"Kunde 1", "Weg 1"}));
}

// A mark of a contact person who was deleted since prints no label; the address marks print.
TEST_F(AddressPrintingTest, AMarkWhoseContactPersonIsGoneGetsNoLabel) {
    labelForm("MarkEtik", 19, "{V19.Name}\n{V10.Strasse}");
    // The person belongs to 2002, the address without a mark of its own. That address still
    // exists, so "Kunde 2" can be kept off the labels only because the person is gone.
    vx::test::addPlain(*dm->TAnsprechpartner,
                       {{"ID", 7}, {"AdresseID", 2002}, {"Name", "Weg, Eva"}, {"Aktiv", true}});
    dm->TAnsprechpartner->refresh();
    ASSERT_TRUE(marks->MarkierungSetzen(2002, 7));
    ASSERT_NO_FATAL_FAILURE(deleteRow(*dm->TAnsprechpartner, 7));
    EXPECT_EQ(markLabels(), (QStringList{"Kunde 1", "Weg 1", "Kunde 3", "Weg 3"}));
}

// The label job on a runner of its own, installed in `printing` for its lifetime, and what its
// bar showed.
struct LabelRun {
    // The job is registered before `printing` learns of it. The destructor goes the other way
    // round, so `printing` never holds a pointer to a job that has been taken out of the registry
    // or destroyed.
    explicit LabelRun(DocumentPrinting& p) : printing(p) {
        hooks.employeeExists = [](int) { return true; };
        runner.setDisplay(&bar);
        registered = job.registerJob(registry);
        printing.setLabelJob(&job);
    }
    ~LabelRun() {
        printing.setLabelJob(nullptr);
        job.removeJob(registry);
        runner.setDisplay(nullptr);
    }
    // Copying is ruled out because `printing` and `runner` hold the addresses of members of this
    // object.
    LabelRun(const LabelRun&) = delete;
    LabelRun& operator=(const LabelRun&) = delete;

    struct Bar final : vx::batch::RunnerDisplay {
        void progressChanged(int position, int maximum) override {
            // A position of 0 is a reset of the bar and no finished record, so it is left out of
            // the steps.
            if (position > 0)
                shown << QStringLiteral("%1/%2").arg(position).arg(maximum);
        }
        void labelsChanged(const vx::batch::ProgressLabels& l) override {
            // Once set, the flag stays set: a single percentage or remaining time during the run
            // is enough to fail the test.
            if (l.prozent || l.rest)
                estimated = true;
        }
        QStringList shown;
        bool estimated = false;
    };

    // The order of these members matters: `runner` is built from `registry` and `hooks`, and `job`
    // from `runner`. They are destroyed in the reverse order.
    DocumentPrinting& printing;
    vx::batch::ActionRegistry registry;
    vx::batch::RunnerHooks hooks;
    vx::batch::BatchRunner runner{registry, hooks};
    Bar bar;
    LabelJob job{runner};
    // The constructor cannot use ASSERT, so it keeps the result here for the test to check first.
    bool registered = false;
};

// "alle Datensätze" of a filtered list runs as the label job: the list does not know its count,
// so the bar cycles over 10 with no percentage or remaining time, and each record prints.
TEST_F(AddressPrintingTest, AFilteredListsLabelsRunAsTheLabelJobWithACyclingBar) {
    LabelRun run(*printing);
    ASSERT_TRUE(run.registered);
    vx::batch::BatchRunner& runner = run.runner;
    const LabelRun::Bar& bar = run.bar;
    labelForm("AdrEtik", 10, "{V10.Name1}");
    for (int i = 4; i <= 5; ++i)
        vx::test::addPlain(*dm->TAdressen, {{"ID", 2000 + i},
                                            {"Name1", QStringLiteral("Kunde %1").arg(i)},
                                            {"MatchCode", QStringLiteral("KUNDE%1").arg(i)}});
    Table& adressen = *dm->TAdressen;
    // Of the five addresses the filter drops 2002, which leaves 2001, 2003, 2004 and 2005.
    adressen.setFilterRecord(
        [](Table& t) { return t.fieldByName(QStringLiteral("ID")).asInteger() != 2002; });
    adressen.setFiltered(true);
    adressen.refresh();
    {
        // The form lives only for the print and is gone before the filter is switched off again.
        TFormAdressen form;
        vx::addresses::attachPrintItems(form, program());
        answer("AdrEtik");
        form.item("DruckEtiketten")->trigger();
    }
    adressen.setFiltered(false);
    EXPECT_TRUE(runner.state().JobOk);
    EXPECT_TRUE(runner.state().Cycling);
    EXPECT_FALSE(runner.state().ShowRest);
    // Four records give four steps. The 10 is the length of the bar's cycle and says nothing about
    // the number of records.
    EXPECT_EQ(bar.shown.join(u' ').toStdString(), "1/10 2/10 3/10 4/10");
    EXPECT_FALSE(bar.estimated) << "a cycling bar estimates nothing";
    EXPECT_EQ(runner.state().Counter1, 4);
    vx::print::RecordingDevice* device = vx::test::recordingDevice(*printing);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    EXPECT_EQ(device->texts(0, 0), (QStringList{"Kunde 1", "Kunde 3", "Kunde 4", "Kunde 5"}));
}

// "rückwärts" with "alle Datensätze" runs as the label job from the list's last record to its
// first, one label each, and the engine walks forwards again afterwards.
TEST_F(AddressPrintingTest, BackwardsLabelsRunAsTheLabelJobLastFirst) {
    LabelRun run(*printing);
    ASSERT_TRUE(run.registered);
    labelForm("AdrEtik", 10, "{V10.Name1}");
    {
        TFormAdressen form;
        vx::addresses::attachPrintItems(form, program());
        answer("AdrEtik", true);
        form.item("DruckEtiketten")->trigger();
    }
    EXPECT_TRUE(run.runner.state().JobOk);
    EXPECT_EQ(run.runner.state().Counter1, 3);
    EXPECT_EQ(run.bar.shown.size(), 3);
    // The engine is shared by later prints, so a direction left reversed would turn those round
    // too.
    EXPECT_FALSE(printing->engine().ReverseOrder);
    vx::print::RecordingDevice* device = vx::test::recordingDevice(*printing);
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    EXPECT_EQ(device->texts(0, 0), (QStringList{"Kunde 3", "Kunde 2", "Kunde 1"}));
}

TEST_F(AddressPrintingTest, ClosingTheListEndsItsCollectionWithoutPrinting) {
    labelForm("AdrEtik", 10, "{V10.Name1}");
    // Kept outside the block, so that it can still be asked whether a collection is running once
    // the form is gone.
    const vx::addresses::AddressPrinting p = program();
    {
        TFormAdressen form;
        vx::addresses::AddressPrintItems* items = vx::addresses::attachPrintItems(form, p);
        answerPicking("AdrEtik");
        form.item("DruckEtiketten")->trigger();
        ASSERT_TRUE(items->labelCollection());
        // One address is picked, so there is a label that could print when the form closes.
        ASSERT_TRUE(dm->TAdressen->locate("ID", {2001}));
        form.DBGridAdressenDblClick();
        EXPECT_TRUE(p.sammelt());
    }
    // Destroying the form has ended the collection, with no question asked and the picked label
    // dropped.
    EXPECT_FALSE(p.sammelt());
    EXPECT_EQ(printedJobs(), 0u);
    EXPECT_EQ(dialogs.pending(), 0);
}
