/*
 * Drives the printing of a document's address distribution end to end and compares the text that
 * reaches a recording print device. The fixture fills the data module's tables, opens the
 * distribution module over the current document, and joins both to a batch runner and a printing
 * object. Each test then starts a print through a free function, the runner, the print program or
 * the distribution window, and reads back jobs, pages and texts. Modal windows are answered by
 * scripted handlers, which have to be in place before the call that opens the window.
 */
#include "addresses/distribution/TDatenModulBelegVerteiler.h"
#include "addresses/distribution/VerteilerDruck.h"
#include "addresses/distribution/VerteilerJobs.h"
#include "addresses/distribution/forms/TFormBelegVerteiler.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/TDatenModulIni.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "printforms/forms/ProgramVerteilerDruck.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/forms/tests/RecordingPrinting.h"
#include "printforms/printing/PrintJobs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Document 4/77 with the distribution addresses Bauer, Kurz and Lang, the delivery-note form
// "VLfr" that prints its recipient's name, the definition "LS" of one entry on slot 1, and the
// print and distribution jobs on a runner of the test's own over a recording queue.
class VerteilerDruckTest : public vx::test::ClientFixture {
protected:
    // The runner takes the registry and the hooks, so both must be constructed before it; the
    // initialiser list relies on the declaration order of the members below.
    VerteilerDruckTest() : runner(registry, hooks), jobs(*dm) {
        vx::core::BenutzerRechte().ModulDruck = true;
        vx::core::BenutzerRechte().DruckdatenBearbeiten = false;
        ini->Drucker.Name[1] = QStringLiteral("Laser");
        printing = vx::test::recordingPrinting(*dm);
        printJobs = std::make_unique<vx::printforms::PrintJobs>(*dm, *printing);
        // Both sets of jobs go into the one registry the runner was built with, so the tests can
        // start print and distribution actions on the same runner.
        EXPECT_TRUE(printJobs->registerJobs(registry));
        EXPECT_TRUE(jobs.registerJobs(registry));
        vx::test::addPrintForm(*dm, "VLfr", 8, 0, "{V10.Name1}");
        // The total form: its count of positions, each address with its quantities and
        // shipping, the positions, the shipping's sum.
        vx::test::addPrintForm(*dm, "GesV", 15, 90,
                               "Gesamt {VS.13}\n{W}\n{W}\n{V90.AdresseID}\n{W}\n{V92.Menge}\n{W}\n"
                               "{V90.Versand}\n{W}\nPositionen\n{W}\n{V91.Barcode}\n{W}\n{W}\n"
                               "Summe {VS.1}");
        vx::test::addPlain(*dm->TDruck, {{"IDa", QStringLiteral("LS")}});
        // DruckIDa ties this entry to the definition's IDa, and Drucker 1 points at the printer
        // name set above under index 1.
        vx::test::addPlain(*dm->TDruckPositionen, {{"Position", 1},
                                                   {"DruckIDa", QStringLiteral("LS")},
                                                   {"Drucker", 1},
                                                   {"Inaktiv", false}});
        dm->TDruck->refresh();
        // The client's own record must be current before the edit. The delivery-note calls in the
        // tests pass no form name; Formular3 and Druck3 are where this fixture names the form and
        // its print definition.
        EXPECT_TRUE(mandanten().locate(QStringLiteral("ID"), {dm->Mandant.ID}));
        mandanten().edit();
        mandanten().fieldByName(QStringLiteral("Formular3")).setValue(QStringLiteral("VLfr"));
        mandanten().fieldByName(QStringLiteral("Druck3")).setValue(QStringLiteral("LS"));
        mandanten().post();
        // The document's own address is 1042, the same as the first distribution address, so
        // Bauer's note alone would not prove that the recipient comes from the distribution; Kurz
        // and Lang do.
        vx::test::addPlain(*dm->TBelege, {{"GruppeID", 4}, {"ID", 77}, {"AdresseID", 1042}});
        for (const auto& [id, name] : {std::pair{1042, "Bauer"}, {1043, "Kurz"}, {1044, "Lang"}})
            vx::test::addPlain(*dm->TAdressen, {{"ID", id}, {"Name1", QString::fromLatin1(name)}});
        dm->TBelege->refresh();
        dm->TAdressen->refresh();
        // The module is built over the data source of TBelege, so the cursor has to stand on 4/77
        // before that.
        EXPECT_TRUE(dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {4, 77}));
        module = std::make_unique<vx::addresses::TDatenModulBelegVerteiler>(
            *dm, *dm->dataSource(dm->TBelege));
        // The client database is set first, then its tables are opened, and only then can rows be
        // appended to them.
        module->SetClientDatabase();
        module->OpenClientTables();
        vx::db::Table& v = module->TBelegVerteiler();
        // The append order fixes the order of the expected output: Bauer, Kurz, Lang. Only
        // AdresseID is set here, yet the tests later read ID from these rows to link quantities to
        // an address.
        for (int adresse : {1042, 1043, 1044}) {
            v.append();
            v.fieldByName(QStringLiteral("AdresseID")).setValue(adresse);
            v.post();
        }
        jobs.setModule(module.get());
        // The lookup goes through the fixture's module pointer at the time of each call and gives
        // null for a component name it does not know. It must not be called for these three tables
        // once the module has been reset.
        printing->setModuleTables([this](const QString& component) -> vx::db::Table* {
            if (component == u"TBelegVerteiler")
                return &module->TBelegVerteiler();
            if (component == u"TBelegVerteilerPos")
                return &module->TBelegVerteilerPos();
            if (component == u"TBelegVerteilerPosM")
                return &module->TBelegVerteilerPosM();
            return nullptr;
        });
        druck = std::make_unique<vx::printforms::ProgramVerteilerDruck>(*dm, *printing, nullptr,
                                                                        nullptr);
    }
    ~VerteilerDruckTest() override {
        // The print program goes before the module whose tables it prints from, while printing and
        // jobs still exist.
        druck.reset();
        module.reset();
        // The rights are reached through a global accessor and not owned by the fixture, so the
        // print right is withdrawn here instead of staying set after the test.
        vx::core::BenutzerRechte().ModulDruck = false;
    }
    vx::print::RecordingDevice* device() { return vx::test::recordingDevice(*printing); }

    vx::batch::ActionRegistry registry;
    // The first hook agrees to whatever number it is given; the other two are left empty.
    vx::batch::RunnerHooks hooks{[](int) { return true; }, {}, {}};
    vx::batch::BatchRunner runner;
    vx::addresses::VerteilerJobs jobs;
    std::unique_ptr<vx::printforms::DocumentPrinting> printing;
    std::unique_ptr<vx::printforms::PrintJobs> printJobs;
    std::unique_ptr<vx::addresses::TDatenModulBelegVerteiler> module;
    std::unique_ptr<vx::printforms::ProgramVerteilerDruck> druck;
    vx::test::ScriptedWindows windows;
};

}  // namespace

TEST_F(VerteilerDruckTest, DeliveryNotesPrintOnePagePerAddressToItsRecipient) {
    // The last argument selects the range: true prints the whole distribution, false the current
    // address, as the second half of the test shows.
    EXPECT_TRUE(vx::addresses::VerteilerLieferscheineDrucken(*dm, runner, jobs, *druck, true));
    ASSERT_TRUE(device());
    ASSERT_EQ(device()->printed().size(), 3u);
    QStringList namen;
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(device()->printed()[i].pages.size(), 1u);
        // All texts of the page are appended, not just the first, so a page carrying anything
        // beyond the recipient's name would make the list too long and fail the comparison.
        namen << device()->texts(i, 0);
    }
    EXPECT_EQ(namen, (QStringList{"Bauer", "Kurz", "Lang"}));

    // Only the current address.
    module->TBelegVerteiler().first();
    // From the first row one step leads to Kurz, an address in the middle, so neither a run from
    // the start nor one from the end would pass. The job is the fourth recorded, hence index 3.
    module->TBelegVerteiler().next();
    EXPECT_TRUE(vx::addresses::VerteilerLieferscheineDrucken(*dm, runner, jobs, *druck, false));
    ASSERT_EQ(device()->printed().size(), 4u);
    EXPECT_EQ(device()->texts(3, 0), QStringList{"Kurz"});
}

TEST_F(VerteilerDruckTest, AFailedDeliveryNoteStopsTheRunWithoutSuccess) {
    // The queue refuses the second job: the third address is not printed.
    EXPECT_TRUE(vx::addresses::VerteilerLieferscheineDrucken(*dm, runner, jobs, *druck, false));
    ASSERT_TRUE(device());
    // The run above already left one recorded job. The refused one is not recorded and the run
    // ends there, so the count stays at 1 after the second call.
    device()->failNextPrint(QStringLiteral("Papierstau"));
    dialogs.expectMatch(MessageKind::Error, QRegularExpression(QStringLiteral("Papierstau")));
    EXPECT_FALSE(vx::addresses::VerteilerLieferscheineDrucken(*dm, runner, jobs, *druck, true));
    EXPECT_EQ(device()->printed().size(), 1u);
}

TEST_F(VerteilerDruckTest, TheFormJobPrintsTheCurrentFormOnceOnItsSlot) {
    // The job gets no form name; it prints the record on which TFormulare stands, so the locate
    // has to come first.
    ASSERT_TRUE(dm->TFormulare->locate(QStringLiteral("IDa"), {QStringLiteral("VLfr")}));
    ASSERT_TRUE(runner.SetAktion(vx::printforms::kAktionFormularEinmal));
    // The slot is set after the action has been chosen and before Execute, whose result is then
    // read from JobOk.
    runner.state().PrinterSlot = 1;
    runner.Execute();
    EXPECT_TRUE(runner.state().JobOk);
    ASSERT_TRUE(device());
    EXPECT_EQ(device()->printed().size(), 1u);
}

TEST_F(VerteilerDruckTest, TheTotalFormIsChosenInThePrintFormDialogAndPrintsTheDistribution) {
    QStringList offered;
    windows.onModal(QStringLiteral("TDlgEtiketten"), [&offered](vx::ui::Form& f) {
        auto& d = static_cast<TDlgEtiketten&>(f);
        // Emptying the list first keeps the names of one opening only, should the handler run
        // again for the later print in this test.
        offered.clear();
        for (int i = 0; i < d.ComboBoxFormular->count(); ++i)
            offered << d.ComboBoxFormular->itemText(i);
        d.ComboBoxFormular->setCurrentIndex(d.ComboBoxFormular->findText(QStringLiteral("GesV")));
        // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex,
        // so the handler sends it itself to let the dialog react to the new form.
        Q_EMIT d.ComboBoxFormular->activated(d.ComboBoxFormular->currentIndex());
        d.ComboBoxDrucker->setCurrentIndex(0);
        d.ButtonAktion->click();
        return DialogResult::Ok;
    });
    const std::optional<vx::addresses::FormularAuswahl> wahl =
        druck->formularWaehlen(15, QStringLiteral("Gesamtverteiler"), false);
    druck->formularWahlFreigeben();
    // VLfr was added with the number 8 and GesV with 15; asking for 15 offers GesV alone. The
    // printer at index 0 of the box comes back as slot 1.
    EXPECT_EQ(offered, QStringList{QStringLiteral("GesV")});
    ASSERT_TRUE(wahl);
    EXPECT_EQ(wahl->name, QStringLiteral("GesV"));
    EXPECT_EQ(wahl->slot, 1);

    // Two positions with a quantity for each address, the addresses shipping for 1.50 each.
    vx::db::Table& v = module->TBelegVerteiler();
    vx::db::Table& p = module->TBelegVerteilerPos();
    vx::db::Table& q = module->TBelegVerteilerPosM();
    const auto set = [](vx::db::Table& t, const char* name, const QVariant& value) {
        t.fieldByName(QString::fromLatin1(name)).setValue(value);
    };
    for (v.first(); !v.eof(); v.next()) {
        v.edit();
        set(v, "Versand", 1.5);
        v.post();
    }
    for (const auto& [barcode, text] : {std::pair{1, "Prospekt"}, {2, "Katalog"}}) {
        p.append();
        set(p, "BelegGruppeID", 4);
        set(p, "BelegID", 77);
        set(p, "Barcode", barcode);
        set(p, "BelegPosID", barcode);
        set(p, "Bezeichnung", QString::fromLatin1(text));
        p.post();
        // Quantities are ten times the barcode plus the address's place, counted from 1 and
        // restarted for each position: Bauer gets 11 and 21, Kurz 12 and 22, Lang 13 and 23. Being
        // all different, they reveal a quantity printed under the wrong address.
        int row = 0;
        for (v.first(); !v.eof(); v.next()) {
            q.append();
            set(q, "BelegGruppeID", 4);
            set(q, "BelegID", 77);
            set(q, "Barcode", barcode);
            set(q, "VerteilerID", v.fieldByName(QStringLiteral("ID")).value());
            set(q, "Position", v.fieldByName(QStringLiteral("Position")).value());
            set(q, "Menge", 10 * barcode + ++row);
            q.post();
        }
    }
    EXPECT_TRUE(vx::addresses::VerteilerFormularDrucken(*dm, runner, *druck, 15,
                                                        QStringLiteral("Gesamtverteiler"), false));
    dialogs.verifyAllUsed();
    ASSERT_TRUE(device());
    ASSERT_EQ(device()->printed().size(), 1u);
    // The quantities were entered by position but are printed by address, so 1042 is followed by
    // 11,00 and 21,00 and then its shipping. The leading 2 counts the positions, the 1 and 2 after
    // the heading are their barcodes, and the closing 4,50 is three times 1,50.
    EXPECT_EQ(device()->texts(0, 0),
              (QStringList{"Gesamt ", "2", "1042", "11,00", "21,00", "1,50", "1043", "12,00",
                           "22,00", "1,50", "1044", "13,00", "23,00", "1,50", "Positionen", "1",
                           "2", "Summe ", "4,50"}));
}

TEST_F(VerteilerDruckTest, ThePackingLabelsPrintEachPackageWithItsQuantityAndAddress) {
    vx::test::addPrintForm(*dm, "VEtik", 4, 90, "{V90.AdresseID}\n{VS.1}");
    vx::db::Table& f = *dm->TFormulare;
    ASSERT_TRUE(f.locate(QStringLiteral("IDa"), {QStringLiteral("VEtik")}));
    f.edit();
    for (auto [field, value] : {std::pair{"Tab11", 70}, {"Tab12", 37}, {"Tab13", 3}, {"Tab14", 8}})
        f.fieldByName(QString::fromLatin1(field)).setValue(value);
    f.post();
    // One position of which Bauer takes 25, Kurz none and Lang 3.
    vx::db::Table& v = module->TBelegVerteiler();
    vx::db::Table& p = module->TBelegVerteilerPos();
    vx::db::Table& q = module->TBelegVerteilerPosM();
    p.append();
    for (auto [field, value] : {std::pair{"BelegGruppeID", 4}, {"BelegID", 77}, {"Barcode", 1}})
        p.fieldByName(QString::fromLatin1(field)).setValue(value);
    p.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Prospekt"));
    p.post();
    // The entries follow the order of the distribution rows. The zero for Kurz checks that an
    // address taking nothing gets no label.
    double mengen[] = {25, 0, 3};
    int row = 0;
    for (v.first(); !v.eof(); v.next()) {
        q.append();
        // The list is built once for each address, so row advances by one per address and not per
        // field. Wrapping the values in QVariant gives the pairs one common type.
        for (auto [field, value] : {std::pair{"BelegGruppeID", QVariant(4)},
                                    {"BelegID", QVariant(77)},
                                    {"Barcode", QVariant(1)},
                                    {"VerteilerID", v.fieldByName(QStringLiteral("ID")).value()},
                                    {"Menge", QVariant(mengen[row++])}})
            q.fieldByName(QString::fromLatin1(field)).setValue(value);
        q.post();
    }
    int verpackt = 0;
    QStringList offered;
    windows.onModal(QStringLiteral("TDlgEtiketten"), [&](vx::ui::Form& form) {
        auto& d = static_cast<TDlgEtiketten&>(form);
        // Read before the handler changes it, so the check further down sees the package size the
        // dialog opens with, which is 1.
        verpackt = d.EditVerpackt->value();
        for (int i = 0; i < d.ComboBoxFormular->count(); ++i)
            offered << d.ComboBoxFormular->itemText(i);
        d.ComboBoxFormular->setCurrentIndex(d.ComboBoxFormular->findText(QStringLiteral("VEtik")));
        Q_EMIT d.ComboBoxFormular->activated(d.ComboBoxFormular->currentIndex());
        d.ComboBoxDrucker->setCurrentIndex(0);
        d.EditVerpackt->setValue(10);
        d.ButtonAktion->click();
        return DialogResult::Ok;
    });
    // The print program passes in the packing chosen in the dialog and a function that prints one
    // label; the module's run walks the distribution and calls that function with the quantity of
    // each package.
    EXPECT_TRUE(druck->etikettenDrucken(
        [this](const vx::addresses::TDatenModulBelegVerteiler::Packung& packung,
               const std::function<bool(double)>& label) {
            return module->EtikettenLauf(packung, label);
        }));
    EXPECT_EQ(verpackt, 1);
    EXPECT_EQ(offered, QStringList{QStringLiteral("VEtik")});
    ASSERT_TRUE(device());
    ASSERT_EQ(device()->printed().size(), 1u);
    // With 10 to a package, Bauer's 25 become 10, 10 and 5, Kurz's 0 gives nothing and Lang's 3
    // fill one partial package. All four labels share the first page of a single job.
    EXPECT_EQ(device()->texts(0, 0),
              (QStringList{"1042", "10", "1042", "10", "1042", "5", "1044", "3"}));
    // A run without the dialog's confirmation prints nothing.
    windows.onModal(QStringLiteral("TDlgEtiketten"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    EXPECT_FALSE(
        druck->etikettenDrucken([](const vx::addresses::TDatenModulBelegVerteiler::Packung&,
                                   const std::function<bool(double)>&) { return 0; }));
    EXPECT_EQ(device()->printed().size(), 1u);
}

TEST_F(VerteilerDruckTest, TheDistributionWindowPrintsTheTotalFormOverTheDocumentsPositions) {
    // The barcodes 10 and 20 differ from the IDs 1 and 2, so finding them in the print shows that
    // the barcode was taken over and not the ID.
    for (auto [id, text] : {std::pair{1, "Prospekt"}, {2, "Katalog"}})
        vx::test::addPlain(*dm->TBelegPositionen, {{"BelegGruppeID", 4},
                                                   {"BelegID", 77},
                                                   {"ID", id},
                                                   {"Barcode", 10 * id},
                                                   {"Bezeichnung", QString::fromLatin1(text)}});
    dm->TBelegPositionen->refresh();
    windows.onModal(QStringLiteral("TDlgEtiketten"), [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgEtiketten&>(f);
        d.ComboBoxFormular->setCurrentIndex(d.ComboBoxFormular->findText(QStringLiteral("GesV")));
        Q_EMIT d.ComboBoxFormular->activated(d.ComboBoxFormular->currentIndex());
        d.ComboBoxDrucker->setCurrentIndex(0);
        d.ButtonAktion->click();
        return DialogResult::Ok;
    });
    vx::addresses::TFormBelegVerteiler form(*module);
    // The window is handed its jobs, runner and print program before the action is triggered;
    // trigger runs the connected code directly, so the print is complete when the checks begin.
    form.setLaeufe(&jobs, &runner);
    form.setDruck(druck.get());
    form.Gesamtverteiler1->trigger();
    dialogs.verifyAllUsed();
    ASSERT_TRUE(device());
    ASSERT_EQ(device()->printed().size(), 1u);
    ASSERT_FALSE(device()->printed()[0].pages.empty());
    // The positions the window prepared, each address with a quantity of each.
    const QStringList texts = device()->texts(0, 0);
    ASSERT_GE(texts.size(), 3);
    // The test adds nothing to the module's position table itself, so the count of 2 proves that
    // the window carried over both positions of the document.
    EXPECT_EQ(texts.mid(0, 3), (QStringList{"Gesamt ", "2", "1042"}));
    // The remaining texts are checked for presence alone, because the quantities between them are
    // set by the window and not by this test.
    for (const char* expected : {"1043", "1044", "Positionen", "10", "20", "Summe "})
        EXPECT_TRUE(texts.contains(QString::fromLatin1(expected))) << expected;
}
