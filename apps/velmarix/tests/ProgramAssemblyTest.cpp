// The program as a user starts it, on a fresh program folder: the assembly main() calls, with
// the modal windows and boxes of the first start answered from a script.
#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "addresses/forms/AddressEditorRegistration.h"
#include "addresses/forms/TFormAdressen.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/tests/AddressListWindow.h"
#include "apps/velmarix/tests/ExportPrinter.h"
#include "apps/velmarix/tests/FirstStart.h"
#include "apps/velmarix/tests/RecordingLaser.h"
#include "apps/velmarix/tests/ScriptedRuns.h"
#include "articles/forms/ArticleListRegistration.h"
#include "articles/forms/TFormArtikel.h"
#include "batch/jobs/CoreJobs.h"
#include "batch/jobs/ListPrintJob.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/employees/PasswordHash.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/dispatch/forms/VersandRegistration.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/DocumentModule.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/print/RecordingDevice.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/SpinEditPlus.h"
#include "platform/ui/TDlgSelect.h"
#include "printforms/forms/EtikettenDrucken.h"
#include "printforms/forms/ProgramLabelPrint.h"
#include "printforms/forms/TDlgEtiketten.h"
#include "printforms/forms/TFormFormulare.h"
#include "printforms/printing/DocumentPrinting.h"
#include "shell/ModuleRegistry.h"
#include "shell/Session.h"
#include "shell/einstellungen/forms/TFormEinstellungen.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/keys/ReportKey.h"
#include "shell/konfig/forms/TFormBenutzer.h"
#include "shell/lists/forms/TFormEingabeListen.h"
#include "shell/lists/forms/TFormMwStSaetze.h"
#include "shell/search/ScanResult.h"
#include "shell/tasks/forms/TaskPanel.h"
#include "stock/inventory/InventarIndexNeu.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/Typing.h"
#include "testsupport/client/ProbeRuns.h"
#include "worktime/ArbeitszeitHalter.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/forms/VertragsListe.h"
#include "worktime/jobs/ArbeitszeitJobs.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>
#include <functional>
#include <tuple>
#include <vector>

namespace {

using vx::app::ProgramAssembly;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

QPushButton* button(QObject* parent, const char* name) {
    auto* b = parent->findChild<QPushButton*>(QString::fromLatin1(name));
    EXPECT_TRUE(b) << name;
    return b;
}

// Recording devices behind the export printer, the last opened in `device`.
ProgramAssembly::Options umsatzGeraete(vx::print::RecordingDevice*& device) {
    ProgramAssembly::Options options;
    options.devices =
        vx::test::exportPrinterDevices([&device](vx::print::RecordingDevice& d) { device = &d; });
    return options;
}

// Three articles, their number order not that of their search words, with turnover in and
// around the months 1 to 6 of 2026.
void umsatzArtikel(TDatenModul& dm) {
    for (const auto& [ida, begriff] :
         {std::pair{"B2", "Anker"}, std::pair{"A1", "Zange"}, std::pair{"C3", "Mutter"}})
        vx::test::addPlain(*dm.TArtikel, {{"IDa", ida}, {"SuchBegriff", begriff}});
    for (const auto& [ida, jahr, monat] :
         {std::tuple{"A1", 2026, 4}, std::tuple{"A1", 2026, 3}, std::tuple{"A1", 2026, 7},
          std::tuple{"A1", 2025, 3}, std::tuple{"C3", 2026, 6}})
        vx::test::addPlain(
            *dm.TArtikelUmsatzBook,
            {{"MandantID", dm.Mandant.ID}, {"ArtikelIDa", ida}, {"Jahr", jahr}, {"Monat", monat}});
    for (vx::db::Table* t : {dm.TArtikel, dm.TArtikelUmsatzBook})
        t->refresh();
}

// A turnover form of its nine areas: a title, the article's number and `monat` for each month.
QByteArray umsatzFormular(const char* monat) {
    return QByteArray(
               "Artikel;Monat\n{W  Kopf Folgeseite ==}\n{W  Artikel-Vorlauf ==}\n{V20.IDa}\n"
               "{W  Umsatz-Vorlauf ==}\n{W  Umsatz-Positionen ==}\n") +
           monat +
           "\n{W  Umsatz-Nachlauf ==}\n{W  Artikel-Nachlauf ==}\n{W  Fuss Uebertrag ==}\n"
           "{W  Fuss letzte Seite ==}";
}

// The period 1 to 6 of 2026, the one form offered on the PDF slot, and the runner, whose
// headline is noted.
void umsatzFenster(vx::test::ScriptedWindows& windows, QString& headline) {
    windows.onModal("TDlgJahrMonat", [](vx::ui::Form& f) {
        const std::pair<const char*, int> werte[] = {
            {"EditJahr", 2026}, {"EditMonatVon", 1}, {"EditMonatBis", 6}};
        for (const auto& [name, wert] : werte)
            f.findChild<vx::ui::TSpinEditPlus*>(QString::fromLatin1(name))->setValue(wert);
        button(&f, "ButtonOK")->click();
        return f.modalResult();
    });
    windows.onModal("TDlgEtiketten", [](vx::ui::Form& f) {
        auto& d = static_cast<TDlgEtiketten&>(f);
        EXPECT_EQ(d.ComboBoxFormular->count(), 1);
        d.ComboBoxFormular->setCurrentIndex(0);
        Q_EMIT d.ComboBoxFormular->activated(0);
        d.ComboBoxDrucker->setCurrentIndex(d.ComboBoxDrucker->findText("8 - PDF-Drucker"));
        d.ButtonAktion->click();
        return f.modalResult();
    });
    windows.onModal("TDlgProgress", [&headline](vx::ui::Form& f) {
        headline = vx::batch::runner().headline();
        f.show();
        QCoreApplication::processEvents();
        if (auto* ok = f.findChild<QPushButton*>(QStringLiteral("ButtonOK")); ok && ok->isVisible())
            ok->click();
        f.hide();
        return f.modalResult();
    });
}

// A fresh program folder started as main() starts it, up to the main window with client 1
// open and the administrator logged in.
class ProgramAssemblyTest : public ::testing::Test {
protected:
    ProgramAssemblyTest() {
        vx::core::setFastPasswordHashing(true);
        vx::test::answerFirstStartWindows(windows, [this] { return program->dataModule(); });
    }
    ~ProgramAssemblyTest() override {
        program.reset();
        // The windows of the catalogue stay registered for the tests that follow.
        vx::app::registerSubsystems(vx::ui::catalogue());
        vx::core::toolsGlobals() = {};
    }

    // The boxes of a first start: the quick set-up's blank paper question, the password the
    // administrator must set, and its confirmation.
    void expectFirstStartBoxes() { vx::test::expectFirstStartBoxes(dialogs); }
    // Runs the start to the main window and its first activation.
    void start(ProgramAssembly::Options options = {}, const QStringList& arguments = {}) {
        ASSERT_NO_FATAL_FAILURE(
            vx::test::startToMainWindow(program, std::move(options), arguments));
    }

    vx::test::TempProgramFolder folder;
    vx::test::ScriptedWindows windows;
    vx::test::ScriptedDialogs dialogs;
    std::unique_ptr<ProgramAssembly> program;
};

}  // namespace

// Terms, first configuration, quick set-up and password on a new installation; no error box
// comes up, the client's rules are on its open tables and the editor exists on them.
TEST_F(ProgramAssemblyTest, AFreshProgramFolderStartsToTheMainWindow) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    dialogs.verifyAllUsed();
    for (const auto& shown : dialogs.transcript())
        EXPECT_NE(shown.kind, MessageKind::Error) << shown.text.toStdString();
    EXPECT_EQ(windows.shown().join(u',').toStdString(),
              "TDlgHaftung,TFormKonfig,TFormQuickStart,TDlgPasswort,TDlgPasswort");
    TDatenModul* dm = program->dataModule();
    ASSERT_TRUE(dm);
    EXPECT_TRUE(dm->TabellenOffen);
    EXPECT_EQ(dm->Mandant.ID, 1);
    EXPECT_EQ(vx::core::toolsGlobals().CurrentUserID, 1);
    ASSERT_TRUE(program->client());
    EXPECT_EQ(program->client()->installations(), 1);
    EXPECT_TRUE(vx::app::installedRules().documents);
    EXPECT_TRUE(vx::beleg::formBeleg());
    EXPECT_TRUE(program->mainForm()->isVisible());
    ASSERT_TRUE(vx::app::installedRules().printing);
    EXPECT_FALSE(vx::app::installedRules().printing->engine().FormularDebugger);
    // A period not chosen yet starts in the current year.
    int jahr = -1;
    windows.onModal("TDlgJahrMonat", [&jahr](vx::ui::Form& f) {
        jahr = f.findChild<vx::ui::TSpinEditPlus*>(QStringLiteral("EditJahr"))->value();
        return DialogResult::Cancel;
    });
    EXPECT_EQ(vx::ui::jahrMonatWaehlen(QStringLiteral(" Zeitraum")), 0);
    EXPECT_EQ(jahr, vx::core::Clock::today().year());
    // The customer tools kept hidden in other installations are neither in the menus nor
    // commands, and no start of the program sets a conversion code.
    for (const char* name :
         {"WebShopKategorienzuweisen1", "ArtikelBilder1", "Faktorberechnen1",
          "NeueArtikelimportieren1", "Rechnungen3301704bis3301715rekonstruieren1"}) {
        EXPECT_FALSE(program->mainForm()->findChild<QAction*>(QString::fromLatin1(name))) << name;
        EXPECT_FALSE(vx::ui::catalogue().hasCommand(QString::fromLatin1(name))) << name;
    }
    for (int code : {130, 151, 152})
        EXPECT_FALSE(vx::batch::ActionRegistry::instance().isRegistered(code)) << code;
}

// The start parameter FD switches the print-form debugger on for the program run: the client's
// print engine takes it (a plain start leaves it off, see the fresh start above).
TEST_F(ProgramAssemblyTest, TheFormDebugParameterReachesThePrintEngine) {
    dialogs.expectMatch(MessageKind::Warning, QRegularExpression("^Sie haben den Druck"),
                        DialogResult::Yes);
    dialogs.expect(MessageKind::Information, QStringLiteral("Formular-Debugger aktiv!"));
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Administrator\nSie müssen ein Paßwort vergeben!"));
    dialogs.expect(MessageKind::Information, QStringLiteral("Paßwort geändert."));
    ASSERT_NO_FATAL_FAILURE(start({}, {QStringLiteral("FD")}));
    dialogs.verifyAllUsed();
    ASSERT_TRUE(vx::app::installedRules().printing);
    EXPECT_TRUE(vx::app::installedRules().printing->engine().FormularDebugger);
}

// A form that holds its print job open: the prints after it go into that job, the main
// window offers to print or drop it, and the end of the program asks about one still held.
TEST_F(ProgramAssemblyTest, AHeldPrintJobIsEndedFromTheMenuAndAskedAboutAtTheEnd) {
    expectFirstStartBoxes();
    vx::print::RecordingDevice* laser = nullptr;
    // The jobs of the device the end of the program let go of.
    std::size_t endedJobs = 0;
    ProgramAssembly::Options options;
    options.devices = [&laser, &endedJobs](TDatenModul& d) {
        vx::printforms::DeviceSources s = vx::printforms::programDeviceSources(d);
        s.installed = [] { return QStringList{QStringLiteral("Laser")}; };
        s.open = [&laser, &endedJobs](const QString& name) {
            auto device = std::make_unique<vx::print::RecordingDevice>(name);
            device->onDestroyed = [&laser, &endedJobs](const vx::print::RecordingDevice& gone) {
                endedJobs = gone.printed().size();
                if (laser == &gone)
                    laser = nullptr;
            };
            laser = device.get();
            return device;
        };
        return s;
    };
    ASSERT_NO_FATAL_FAILURE(start(std::move(options)));
    TDatenModul& dm = *program->dataModule();
    dm.TBenutzer->refresh();
    ASSERT_TRUE(dm.TBenutzer->locate("ID", {1}));
    dm.TBenutzer->edit();
    dm.TBenutzer->fieldByName("Drucker1").setValue(QStringLiteral("Laser"));
    dm.TBenutzer->post();
    vx::test::addPlain(*dm.TAdressen, {{"ID", 1000}, {"MatchCode", "MUSTER"}, {"Name1", "Muster"}});
    const auto listForm = [&dm](const char* key, const QString& line) {
        vx::test::addPlain(*dm.TFormulare,
                           {{"IDa", key},
                            {"Bezeichnung", key},
                            {"TypID", 3},
                            {"TabellenNummer", 10},
                            {"Aktiv", 1},
                            {"RandOben", 10.0},
                            {"RandUnten", 10.0},
                            {"RandLinks", 10.0},
                            {"RandRechts", 10.0},
                            {"Formular", QString("{W}\n{W}\n" + line + "\n{W}\n{W}")}});
    };
    listForm("HALTEN", QStringLiteral("Halten {V10.Name1}{@+}"));
    listForm("SCHLUSS", QStringLiteral("Schluss {V10.Name1}{@-}"));
    vx::printforms::DocumentPrinting& printing = *vx::app::installedRules().printing;
    TVelmarixMainForm& main = *program->mainForm();
    QAction* group = main.item(QStringLiteral("CloseOpenJob"));
    const auto print = [&](const char* key) {
        dm.TFormulare->refresh();
        EXPECT_TRUE(dm.TFormulare->locate("IDa", {QString::fromLatin1(key)}));
        EXPECT_TRUE(printing.PrintListe(*dm.TFormulare, 10, 1)) << key;
    };
    const auto printedJobs = [&laser, &endedJobs] {
        return laser ? laser->printed().size() : endedJobs;
    };

    ASSERT_FALSE(group->isVisible());
    print("HALTEN");
    print("HALTEN");
    EXPECT_EQ(printedJobs(), 0u) << "both runs wait in the held job";
    EXPECT_TRUE(group->isVisible());
    main.item(QStringLiteral("Jobausdrucken1"))->trigger();
    ASSERT_EQ(printedJobs(), 1u);
    EXPECT_EQ(laser->printed()[0].pages.size(), 2u);
    EXPECT_FALSE(group->isVisible());

    // "-" ends the job with the run that says so.
    print("HALTEN");
    print("SCHLUSS");
    ASSERT_EQ(printedJobs(), 2u);
    EXPECT_EQ(laser->printed()[1].pages.size(), 2u);
    EXPECT_FALSE(group->isVisible());

    const QString question = QStringLiteral("Wollen Sie den Druckjob wirklich verwerfen?");
    print("HALTEN");
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::No);
    main.item(QStringLiteral("Jobabbrechen1"))->trigger();
    EXPECT_TRUE(group->isVisible()) << "kept when the user says no";
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::Yes);
    main.item(QStringLiteral("Jobabbrechen1"))->trigger();
    EXPECT_FALSE(group->isVisible());
    EXPECT_EQ(printedJobs(), 2u);
    print("SCHLUSS");
    ASSERT_EQ(printedJobs(), 3u) << "a dropped job leaves the next print a job of its own";
    EXPECT_EQ(laser->printed()[2].pages.size(), 1u);

    // The end of the program asks; kept, the job is printed.
    print("HALTEN");
    dialogs.expect(MessageKind::Confirmation, question, DialogResult::No);
    main.close();
    EXPECT_EQ(printedJobs(), 4u);
    dialogs.verifyAllUsed();
}

// The designer opened from the main menu lists the record kinds a form may work on, and the
// form grid names the table of a form.
TEST_F(ProgramAssemblyTest, TheDesignerOffersTheTablesByName) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    vx::test::addPlain(*dm.TFormulare, {{"IDa", "ADRESSEN"},
                                        {"Bezeichnung", "Adressen"},
                                        {"TypID", 3},
                                        {"TabellenNummer", 10},
                                        {"Aktiv", 1}});
    dm.TFormulare->refresh();
    ASSERT_TRUE(dm.TFormulare->locate("IDa", {QStringLiteral("ADRESSEN")}));
    EXPECT_EQ(dm.TFormulare->fieldByName("Tabelle").asString(), QStringLiteral("Adressen"));

    QStringList entries;
    windows.onModal("TFormFormulare", [&entries](vx::ui::Form& f) {
        if (auto* tables = f.findChild<QComboBox*>(QStringLiteral("ComboBoxTable")))
            for (int i = 0; i < tables->count(); ++i)
                entries << tables->itemText(i);
        return vx::ui::DialogResult::Cancel;
    });
    QAction* designer = program->mainForm()->item(QStringLiteral("BelegeFormulare1"));
    ASSERT_TRUE(designer->isEnabled());
    designer->trigger();
    for (const char* expected : {"10 Adressen", "11 -  Ansprechpartner", "20 Artikel", "30 Belege",
                                 "31 -  Beleg-Positionen", "50 MwSt-Sätze"})
        EXPECT_TRUE(entries.contains(QString::fromUtf8(expected)))
            << expected << "\n"
            << entries.join(u'\n').toStdString();
    EXPECT_FALSE(entries.join(u'\n').contains(QStringLiteral("unbekannt")));
}

// The designer's test print of a dunning form is the letter of the address the address list
// stands on: only its open items, dated today with the deadlines a week ahead; the items'
// table is back on its view afterwards.
TEST_F(ProgramAssemblyTest, TheDesignersTestPrintOfADunningFormIsTheCurrentAddresssLetter) {
    expectFirstStartBoxes();
    vx::print::RecordingDevice* device = nullptr;
    ProgramAssembly::Options options;
    options.devices = [&device](TDatenModul& d) { return vx::test::recordingLaser(d, device); };
    ASSERT_NO_FATAL_FAILURE(start(std::move(options)));
    const vx::core::FixedClock clock(QDate(2025, 3, 3));
    TDatenModul& dm = *program->dataModule();
    vx::test::addPlain(*dm.TFormulare, {{"IDa", "MAHNT"},
                                        {"TypID", 2},
                                        {"Bezeichnung", "Mahnung"},
                                        {"TabellenNummer", 40},
                                        {"Aktiv", 1},
                                        {"RandOben", 10.0},
                                        {"RandUnten", 10.0},
                                        {"RandLinks", 10.0},
                                        {"RandRechts", 10.0},
                                        {"Formular",
                                         "vom {VS.30} bis {VS.31}\n{W}\n{W}\nBeleg {V40.BelegID}\n"
                                         "{W}\n{W}\n{W}\nBeleg {V40.BelegID}\n{W}\n{W}\n{W}\n{W}\n"
                                         "{W}\n{W}"}});
    struct Posten {
        int adresse, beleg;
        QDate datum;
    };
    for (const int adresse : {1001, 1002})
        vx::test::addPlain(*dm.TAdressen, {{"ID", adresse},
                                           {"DebitorenKonto", 10000 + adresse},
                                           {"Name1", QStringLiteral("Kunde %1").arg(adresse)}});
    for (const Posten& p :
         {Posten{1001, 4711, QDate(2025, 2, 1)}, Posten{1001, 4712, QDate(2025, 2, 24)},
          Posten{1002, 4800, QDate(2025, 2, 1)}}) {
        vx::db::Table& op = *dm.TOffenePosten;
        op.append();
        for (const auto& [feld, wert] : std::initializer_list<std::pair<const char*, QVariant>>{
                 {"AdresseID", p.adresse},
                 {"DebKredKonto", 10000 + p.adresse},
                 {"BelegID", p.beleg},
                 {"BelegDatum", p.datum},
                 {"Valuta", p.datum},
                 {"NettoTage", 14},
                 {"Betrag", 100.0}})
            op.fieldByName(QString::fromLatin1(feld)).setValue(wert);
        op.post();
    }
    for (vx::db::Table* t : {dm.TFormulare, dm.TAdressen, dm.TOffenePosten, dm.TOPMahn})
        t->refresh();
    ASSERT_TRUE(dm.TAdressen->locate("ID", {1001}));
    vx::db::Table& items = *dm.TOPMahn;
    const QString indexBefore = items.indexName();
    const bool rangedBefore = items.hasRange();
    windows.onModal("TFormFormulare", [this](vx::ui::Form& f) {
        auto& d = static_cast<TFormFormulare&>(f);
        EXPECT_TRUE(d.table()->locate("IDa", {QStringLiteral("MAHNT")}));
        d.TestDrucker[7]->trigger();
        dialogs.expect(vx::ui::MessageKind::Information, "Formular gedruckt!");
        vx::test::pressInWindow(&d, Qt::Key_P, Qt::ControlModifier);
        dialogs.verifyAllUsed();
        return vx::ui::DialogResult::Cancel;
    });
    program->mainForm()->item(QStringLiteral("BelegeFormulare1"))->trigger();
    ASSERT_TRUE(device);
    ASSERT_FALSE(device->printed().empty());
    const QStringList texts = device->texts(device->printed().size() - 1, 0);
    const std::string all = texts.join(u'|').toStdString();
    for (const char* teil : {"vom 03.03.2025 bis 10.03.2025", "Beleg 4711", "Beleg 4712"})
        EXPECT_TRUE(texts.join(QString()).contains(QString::fromUtf8(teil))) << teil << ": " << all;
    EXPECT_FALSE(texts.join(QString()).contains(QStringLiteral("4800"))) << all;
    EXPECT_EQ(items.indexName(), indexBefore);
    EXPECT_EQ(items.hasRange(), rangedBefore);
}

// The main menu's "Import" offers the import forms in the label dialog and reads the chosen
// form's file into its table, naming the table in its question and summary.
TEST_F(ProgramAssemblyTest, TheMainMenusImportRunsTheChosenImportForm) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    const QString file = QDir(folder.path()).filePath(QStringLiteral("kunden.txt"));
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Nr;Name\r\n5001;Neu GmbH\r\n5002;\"Zwei; KG\"\r\n");
    }
    vx::test::addPlain(*dm.TFormulare,
                       {{"IDa", "IMP"},
                        {"TypID", 21},
                        {"Bezeichnung", "Kunden einlesen"},
                        {"TabellenNummer", 10},
                        {"Aktiv", 1},
                        {"Initialisierung", QVariant(file + QStringLiteral("\n;\n\"\n2\n1"))},
                        {"Formular", "{W\n{W\n{V10.Name1=@}"}});
    dm.TFormulare->refresh();
    QString action;
    windows.onModal("TDlgEtiketten", [&action](vx::ui::Form& f) {
        auto* forms = f.findChild<QComboBox*>(QStringLiteral("ComboBoxFormular"));
        forms->setCurrentIndex(forms->findText(QStringLiteral("IMP")));
        Q_EMIT forms->activated(forms->currentIndex());
        QPushButton* run = button(&f, "ButtonAktion");
        action = run->text();
        run->click();
        return f.modalResult();
    });
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Den Inhalt der Datei \"") + file +
                       QStringLiteral("\" in die Tabelle Adressen importieren?"),
                   DialogResult::Yes);
    dialogs.expect(MessageKind::Information, "2 neue Adressen importiert,\r0 vorhandene geändert.");
    QAction* import = program->mainForm()->item(QStringLiteral("Import1"));
    ASSERT_TRUE(import->isEnabled());
    import->trigger();
    EXPECT_EQ(action, QStringLiteral("Import"));
    dialogs.verifyAllUsed();
    vx::db::Table& a = *dm.TAdressen;
    a.refresh();
    ASSERT_TRUE(a.locate("ID", {5002}));
    EXPECT_EQ(a.fieldByName("Name1").asString(), QStringLiteral("Zwei; KG"));
}

// A list printed under the batch-job runner steps the runner's bar once per record, from a
// maximum of its record count.
TEST_F(ProgramAssemblyTest, AListUnderTheRunnerStepsItsBarPerRecord) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    for (int id : {7001, 7002, 7003})
        vx::test::addPlain(*dm.TAdressen,
                           {{"ID", id}, {"Name1", QStringLiteral("Kunde %1").arg(id)}});
    vx::test::addPlain(*dm.TFormulare, {{"IDa", "LISTE"},
                                        {"Bezeichnung", "Liste"},
                                        {"TypID", 3},
                                        {"Aktiv", 1},
                                        {"DateiAusgabe", 0},
                                        {"MandantID", 0},
                                        {"TabellenNummer", 10},
                                        {"Formular", "{W}\n{W}\n{V.Name1}\n{W}\n{W}"}});
    for (vx::db::Table* t : {dm.TFormulare, dm.TAdressen})
        t->refresh();
    ASSERT_TRUE(dm.TFormulare->locate("IDa", {QStringLiteral("LISTE")}));
    const int count = int(dm.TAdressen->recordCount());
    ASSERT_GE(count, 3);
    std::pair<int, int> bar{-1, -1};
    windows.onModal("TDlgProgress", [&](vx::ui::Form& f) {
        f.show();
        QCoreApplication::processEvents();
        bar = {vx::batch::runner().Position(), vx::batch::runner().Maximum()};
        if (auto* ok = f.findChild<QPushButton*>(QStringLiteral("ButtonOK")); ok && ok->isVisible())
            ok->click();
        f.hide();
        return f.modalResult();
    });
    dialogs.expectFiles({folder.path() + QStringLiteral("/Liste.pdf")});
    vx::batch::BatchRunner& runner = vx::batch::runner();
    ASSERT_TRUE(runner.SetAktion(vx::batch::kAktionListeDrucken));
    runner.state().PrinterSlot = 8;
    runner.state().PresetMax = -1;
    // The list's table, as the label dialog's list print hands it on.
    vx::app::installedRules().printing->engine().FormTableNumber = 10;
    runner.Execute();
    dialogs.verifyAllUsed();
    EXPECT_TRUE(runner.state().JobOk);
    EXPECT_EQ(bar, std::make_pair(count, count));
}

// What the user types and picks in the label and list dialog is what the list prints: its
// manual field, read as a manual field and as a special variable, and its selection.
TEST_F(ProgramAssemblyTest, TheLabelDialogsEntriesPrintInTheList) {
    expectFirstStartBoxes();
    vx::print::RecordingDevice* device = nullptr;
    ProgramAssembly::Options options;
    options.devices = [&device](TDatenModul& d) {
        vx::printforms::DeviceSources s = vx::printforms::programDeviceSources(d);
        s.open = [&device](const QString& name) {
            auto made = std::make_unique<vx::print::RecordingDevice>(name);
            device = made.get();
            return made;
        };
        return s;
    };
    ASSERT_NO_FATAL_FAILURE(start(std::move(options)));
    TDatenModul& dm = *program->dataModule();
    vx::test::addPlain(*dm.TAdressen, {{"ID", 1000}, {"MatchCode", "MUSTER"}, {"Name1", "Muster"}});
    vx::test::addPlain(*dm.TFormulare, {{"IDa", "LISTE"},
                                        {"TypID", 3},
                                        {"Bezeichnung", "Liste"},
                                        {"TabellenNummer", 10},
                                        {"Aktiv", 1},
                                        {"TabText11", "Stichtag"},
                                        {"AuswahlFeld1", "Sortierung"},
                                        {"Auswahl1", "Name;Ort"},
                                        {"RandOben", 10.0},
                                        {"RandUnten", 10.0},
                                        {"RandLinks", 10.0},
                                        {"RandRechts", 10.0},
                                        {"Formular",
                                         "M=[{VM.1}] S=[{VS.25}] A=[{VA.1}]\n{W}\n{W}\n{V10.Name1}"
                                         "\n{W}\n{W}"}});
    dm.TFormulare->refresh();
    windows.onModal("TDlgEtiketten", [](vx::ui::Form& f) {
        auto* forms = f.findChild<QComboBox*>(QStringLiteral("ComboBoxFormular"));
        forms->setCurrentIndex(forms->findText(QStringLiteral("LISTE")));
        Q_EMIT forms->activated(forms->currentIndex());
        f.findChild<QLineEdit*>(QStringLiteral("EditFeld1"))->setText(QStringLiteral("31.12.2026"));
        f.findChild<QAbstractButton*>(QStringLiteral("Auswahl1_2"))->setChecked(true);
        auto* printers = f.findChild<QComboBox*>(QStringLiteral("ComboBoxDrucker"));
        for (int i = 0; i < printers->count(); ++i)
            if (printers->itemText(i).startsWith(u'8'))
                printers->setCurrentIndex(i);
        button(&f, "ButtonAktion")->click();
        return f.modalResult();
    });
    vx::printforms::EtikettenDrucken family(
        vx::printforms::programEtikettenHooks(dm, *vx::app::installedRules().printing));
    EXPECT_TRUE(family.ListeDrucken(QStringLiteral("Adressliste"), 10, 3));
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    EXPECT_EQ(device->texts(0, 0).join(QString()).toStdString(),
              "M=[31.12.2026] S=[31.12.2026] A=[2]Muster");
}

// The label and list dialog's buttons: F1 and "Hilfe" show the chosen form's help, the form
// button needs the right to design forms, the printer button opens the employee's printers.
TEST_F(ProgramAssemblyTest, TheListDialogsButtonsShowHelpAndPrinters) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    vx::test::addPlain(*dm.TFormulare, {{"IDa", "LISTE"},
                                        {"TypID", 3},
                                        {"Bezeichnung", "Liste"},
                                        {"TabellenNummer", 10},
                                        {"Aktiv", 1},
                                        {"Hilfe", "Druckt alle Kunden."},
                                        {"Formular", "{W}\n{W}\n{V10.Name1}\n{W}\n{W}"}});
    dm.TFormulare->refresh();
    QStringList shown;
    windows.onModal("TDlgHilfe", [&shown](vx::ui::Form& f) {
        shown << f.findChild<QPlainTextEdit*>()->toPlainText();
        return vx::ui::DialogResult::Cancel;
    });
    windows.onModal("TFormBenutzerDrucker", [&shown](vx::ui::Form&) {
        shown << QStringLiteral("Drucker");
        return vx::ui::DialogResult::Cancel;
    });
    bool helpEnabled = false;
    const bool mayDesign = vx::core::BenutzerRechte().ModulFormulare;
    const auto restore =
        qScopeGuard([mayDesign] { vx::core::BenutzerRechte().ModulFormulare = mayDesign; });
    windows.onModal("TDlgEtiketten", [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgEtiketten&>(f);
        d.ComboBoxFormular->setCurrentIndex(d.ComboBoxFormular->findText(QStringLiteral("LISTE")));
        Q_EMIT d.ComboBoxFormular->activated(d.ComboBoxFormular->currentIndex());
        helpEnabled = d.ButtonHilfe->isEnabled();
        QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
        QApplication::sendEvent(&d, &f1);
        d.ButtonHilfe->click();
        d.ButtonDrucker->click();
        vx::core::BenutzerRechte().ModulFormulare = false;
        d.ButtonFormular->click();
        d.ButtonAbbrechen->click();
        return f.modalResult();
    });
    dialogs.expect(MessageKind::Error, QStringLiteral("Ihnen fehlen die nötigen Rechte."));
    vx::printforms::EtikettenDrucken family(
        vx::printforms::programEtikettenHooks(dm, *vx::app::installedRules().printing));
    EXPECT_FALSE(family.ListeDrucken(QStringLiteral("Adressliste"), 10, 3));
    dialogs.verifyAllUsed();
    EXPECT_TRUE(helpEnabled);
    EXPECT_EQ(shown, (QStringList{"Druckt alle Kunden.", "Druckt alle Kunden.", "Drucker"}));
}

// A label field preset "#" is a running number: each label prints the next one, counted on from
// what the user typed.
TEST_F(ProgramAssemblyTest, ALabelsRunningNumberCountsOnFromTheTypedOne) {
    expectFirstStartBoxes();
    vx::print::RecordingDevice* device = nullptr;
    ProgramAssembly::Options options;
    options.devices = [&device](TDatenModul& d) {
        vx::printforms::DeviceSources s = vx::printforms::programDeviceSources(d);
        s.open = [&device](const QString& name) {
            auto made = std::make_unique<vx::print::RecordingDevice>(name);
            device = made.get();
            return made;
        };
        return s;
    };
    ASSERT_NO_FATAL_FAILURE(start(std::move(options)));
    TDatenModul& dm = *program->dataModule();
    for (int id : {7001, 7002, 7003})
        vx::test::addPlain(*dm.TAdressen,
                           {{"ID", id}, {"Name1", QStringLiteral("Kunde %1").arg(id)}});
    vx::test::addPlain(*dm.TFormulare, {{"IDa", "NUMMERN"},
                                        {"TypID", 4},
                                        {"Bezeichnung", "Nummern"},
                                        {"TabellenNummer", 10},
                                        {"Aktiv", 1},
                                        {"TabText11", "Nummer"},
                                        {"TabText16", "#"},
                                        {"Tab11", 70.0},
                                        {"Tab12", 37.0},
                                        {"Tab13", 1},
                                        {"Tab14", 8},
                                        {"RandOben", 5.0},
                                        {"RandUnten", 0.0},
                                        {"RandLinks", 5.0},
                                        {"RandRechts", 0.0},
                                        {"Formular", "Nr. {VM.1}"}});
    for (vx::db::Table* t : {dm.TFormulare, dm.TAdressen})
        t->refresh();
    const int count = int(dm.TAdressen->recordCount());
    // The labels print as the runner's job, its window showing their progress.
    int schritte = 0;
    QString headline;
    windows.onModal("TDlgProgress", [&schritte, &headline](vx::ui::Form& f) {
        f.show();
        QCoreApplication::processEvents();
        schritte = vx::batch::runner().state().Counter1;
        headline = vx::batch::runner().headline();
        f.hide();
        return f.modalResult();
    });
    windows.onModal("TDlgEtiketten", [](vx::ui::Form& f) {
        auto* forms = f.findChild<QComboBox*>(QStringLiteral("ComboBoxFormular"));
        forms->setCurrentIndex(forms->findText(QStringLiteral("NUMMERN")));
        Q_EMIT forms->activated(forms->currentIndex());
        f.findChild<QLineEdit*>(QStringLiteral("EditFeld1"))->setText(QStringLiteral("A098"));
        auto* printers = f.findChild<QComboBox*>(QStringLiteral("ComboBoxDrucker"));
        for (int i = 0; i < printers->count(); ++i)
            if (printers->itemText(i).startsWith(u'8'))
                printers->setCurrentIndex(i);
        button(&f, "ButtonAktion")->click();
        return f.modalResult();
    });
    vx::printforms::EtikettenDrucken family(
        vx::printforms::programEtikettenHooks(dm, *vx::app::installedRules().printing));
    EXPECT_TRUE(family.EtikettenBogenDrucken(QStringLiteral("Etiketten"), 10));
    EXPECT_EQ(schritte, count) << "one step of the runner per address";
    EXPECT_EQ(headline, QCoreApplication::applicationName() + " - Etiketten drucken ...");
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    QStringList expected;
    for (int i = 0; i < count; ++i)
        expected << QStringLiteral("Nr. A%1").arg(98 + i, 3, 10, QLatin1Char('0'));
    EXPECT_EQ(device->texts(0, 0).join(QString()).toStdString(),
              expected.join(QString()).toStdString());

    // The runner's abort at its first step ends the print: nothing goes to the printer.
    windows.onModal("TDlgProgress", [&schritte](vx::ui::Form& f) {
        f.show();
        QTimer::singleShot(0, &f, [&f] { button(&f, "ButtonAbbrechen")->click(); });
        QCoreApplication::processEvents();
        schritte = vx::batch::runner().state().Counter1;
        f.hide();
        return f.modalResult();
    });
    EXPECT_FALSE(family.EtikettenBogenDrucken(QStringLiteral("Etiketten"), 10));
    EXPECT_EQ(schritte, 0);
    EXPECT_EQ(device->printed().size(), 1u) << "no second job";
}

// A switch to another client takes the rules off the first client's tables and puts them on
// the second's: a document saved there gets its status group from the document rules.
TEST_F(ProgramAssemblyTest, AClientSwitchPutsTheRulesOnTheNewClientsTables) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    vx::test::addPlain(*dm.TMandanten, {{"ID", 2},
                                        {"Bezeichnung", "Filiale"},
                                        {"Name1", "Filiale"},
                                        {"DatenVerzeichnis", "Daten2"},
                                        {"WaehrungIDa", "€"}});
    dm.TMandanten->refresh();
    ASSERT_TRUE(dm.TMandanten->locate("ID", {2}));
    dm.NeuerMandant = true;
    dm.CheckTables(vx::shell::mandantOrdner(*dm.TMandanten), false);
    const vx::documents::DocumentModule* before = vx::app::installedRules().documents;

    EXPECT_EQ(program->mainForm()->session()->mandantGewaehlt(2),
              vx::shell::Session::Switch::Switched);
    for (const auto& shown : dialogs.transcript())
        EXPECT_NE(shown.kind, MessageKind::Error) << shown.text.toStdString();
    EXPECT_EQ(dm.Mandant.ID, 2);
    EXPECT_TRUE(dm.TBelege->folder().contains(QStringLiteral("/Daten2/")))
        << dm.TBelege->folder().toStdString();
    EXPECT_EQ(program->client()->installations(), 2);
    ASSERT_TRUE(vx::app::installedRules().documents);
    EXPECT_NE(vx::app::installedRules().documents, before);
    EXPECT_TRUE(vx::beleg::formBeleg());

    vx::db::Table& b = *dm.TBelege;
    b.append();
    b.fieldByName("GruppeID").setValue(4);
    b.fieldByName("ID").setValue(1);
    b.fieldByName("ArtID").setValue(4);
    b.fieldByName("Status").setValue(8);
    b.fieldByName("Belegdatum").setValue(QDate(2026, 4, 1));
    b.fieldByName("AdresseID").setValue(1);
    b.post();
    EXPECT_EQ(b.fieldByName("StatusGruppe").asInteger(), 4);
}

// A switch to another client builds the address list's pages anew for its tables: each page
// holds its widgets and the window's menus their items once, as after the start.
TEST_F(ProgramAssemblyTest, AClientSwitchBuildsTheAddressListsPagesOnce) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    TFormAdressen* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    const QList<int> sheets = {TFormAdressen::TabSheetInfos,      TFormAdressen::TabSheetVertrag,
                               TFormAdressen::TabSheetLeistungen, TFormAdressen::TabSheetBelege,
                               TFormAdressen::TabSheetStichworte, TFormAdressen::TabSheetFilter,
                               TFormAdressen::TabSheetTermine};
    // The widgets on each page and the items of the window's pop-up menus.
    const auto parts = [&] {
        QStringList counts;
        for (int sheet : sheets) {
            QWidget* page = list->PageControl->widget(sheet);
            counts << QStringLiteral("%1: %2 widgets")
                          .arg(page->objectName())
                          .arg(page->findChildren<QWidget*>().size());
        }
        // The named menus: the tool bar's overflow menu changes with the window's width.
        for (QMenu* menu : list->findChildren<QMenu*>())
            if (!menu->objectName().isEmpty())
                counts << QStringLiteral("%1: %2 items")
                              .arg(menu->objectName())
                              .arg(menu->actions().size());
        counts.sort();
        return counts;
    };
    // The editor's discount page, attached to the editor of the run.
    TFormAdresse* editor = vx::addresses::formAdresse();
    ASSERT_TRUE(editor);
    const auto discountGrids = [&] {
        return editor->findChildren<QWidget*>(QStringLiteral("DBGridRabatte")).size();
    };
    ASSERT_EQ(discountGrids(), 1);
    const QStringList before = parts();
    for (int sheet : sheets)
        ASSERT_FALSE(list->PageControl->widget(sheet)->findChildren<QWidget*>().isEmpty())
            << list->PageControl->widget(sheet)->objectName().toStdString();

    vx::test::addPlain(*dm.TMandanten, {{"ID", 2},
                                        {"Bezeichnung", "Filiale"},
                                        {"Name1", "Filiale"},
                                        {"DatenVerzeichnis", "Daten2"},
                                        {"WaehrungIDa", "€"}});
    dm.TMandanten->refresh();
    ASSERT_TRUE(dm.TMandanten->locate("ID", {2}));
    dm.NeuerMandant = true;
    dm.CheckTables(vx::shell::mandantOrdner(*dm.TMandanten), false);
    ASSERT_EQ(program->mainForm()->session()->mandantGewaehlt(2),
              vx::shell::Session::Switch::Switched);
    ASSERT_EQ(vx::addresses::formAdressen(), list);
    EXPECT_EQ(discountGrids(), 1);
    EXPECT_EQ(parts().join(QLatin1Char('\n')).toStdString(),
              before.join(QLatin1Char('\n')).toStdString());
    for (int sheet : sheets)
        EXPECT_EQ(list->PageControl->widget(sheet)
                      ->findChildren<QLayout*>(Qt::FindDirectChildrenOnly)
                      .size(),
                  1)
            << list->PageControl->widget(sheet)->objectName().toStdString();
}

// Every hook and port the data code declares is filled once the program runs with a client
// open, except those of the subsystems not built yet, which the assembly names, those optional
// by design and those waiting for their provider's issue.
TEST_F(ProgramAssemblyTest, EveryDeclaredPortIsInstalledOrItsModuleIsAbsent) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    // The owners that live for one call, built where the program builds them: a print run of
    // the client's first form, the editor's dispatch and remembered key, the label dialog's.
    const vx::core::PortCatalogue& ports = program->ports();
    TDatenModul& dm = *program->dataModule();
    vx::printforms::DocumentPrinting* printing = vx::app::installedRules().printing;
    ASSERT_TRUE(printing);
    constexpr int kPdfPrinter = 8;
    dm.TFormulare->first();
    ASSERT_FALSE(dm.TFormulare->isEmpty());
    printing->PrintFormular(*dm.TFormulare, kPdfPrinter,
                            folder.path() + QStringLiteral("/run.pdf"));
    TFormBeleg* editor = vx::beleg::formBeleg();
    ASSERT_TRUE(editor);
    ports.built(vx::beleg::versandHooks(*editor, nullptr));
    ports.built(editor->vorgemerkteTasteHooks());
    ports.built(vx::printforms::programEtikettenHooks(dm, *printing));
    EXPECT_TRUE(ports.unbuilt().isEmpty()) << ports.unbuilt().join(u',').toStdString();
    QStringList absent;
    for (const vx::app::AbsentModule& m : vx::app::absentModules()) {
        EXPECT_TRUE(m.issue.startsWith(QStringLiteral("W3-"))) << m.module.toStdString();
        absent << m.hooks;
    }
    QStringList waiting;
    for (const vx::app::WaitingPort& w : vx::app::waitingPorts()) {
        EXPECT_TRUE(w.issue.startsWith(QStringLiteral("W3-"))) << w.hook.toStdString();
        waiting << w.hook;
    }
    QStringList optional;
    for (const vx::app::OptionalPort& o : vx::app::optionalPorts()) {
        EXPECT_FALSE(o.reason.isEmpty()) << o.hook.toStdString();
        optional << o.hook;
    }
    const QStringList empty = ports.empty();
    QStringList missing;
    for (const QString& hook : empty)
        if (!absent.contains(hook) && !waiting.contains(hook) && !optional.contains(hook))
            missing << hook;
    EXPECT_TRUE(missing.isEmpty()) << missing.join(u'\n').toStdString();
    // An absent module's or a waiting hook that is filled belongs out of its list.
    QStringList filled;
    for (const QString& hook : absent + waiting)
        if (!empty.contains(hook))
            filled << hook;
    EXPECT_TRUE(filled.isEmpty()) << filled.join(u'\n').toStdString();
    // Every name in the lists is a declared slot, named in one list only.
    QStringList declared;
    for (const vx::core::PortCatalogue::Slot& s : ports.entries())
        declared << s.owner + u'.' + s.name;
    const QStringList listed = absent + waiting + optional;
    for (const QString& hook : listed) {
        EXPECT_TRUE(declared.contains(hook)) << hook.toStdString();
        EXPECT_EQ(listed.count(hook), 1) << hook.toStdString();
    }
}

// The desk's row menu opens the address editor on the address a task links to and the document
// editor on its document, also when the address list's filter hides the address.
TEST_F(ProgramAssemblyTest, TheDeskOpensTheLinkedAddressAndDocument) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    vx::test::addPlain(*dm.TAdressen, {{"ID", 7}, {"Name1", "Berger"}, {"Ort", "Ulm"}});
    vx::test::addPlain(*dm.TAdressen, {{"ID", 8}, {"Name1", "Huber"}, {"Ort", "Ulm"}});
    vx::test::addPlain(*dm.TBelege, {{"GruppeID", 4},
                                     {"ID", 3},
                                     {"ArtID", 4},
                                     {"Status", 1},
                                     {"AdresseID", 8},
                                     {"Belegdatum", QDate::currentDate()}});
    for (auto [text, table, gruppe, id] :
         {std::tuple{"Adresse", 10, 0, 7}, std::tuple{"Beleg", 30, 4, 3}})
        vx::test::addPlain(*dm.TAufgaben,
                           {{"Beschreibung", QString::fromUtf8(text)},
                            {"BenutzerID", 1},
                            {"StatusGruppe", 2},
                            {"Art", 3},
                            {"MandantID", 1},
                            {"Datum", QDate::currentDate()},
                            {"DeadlineIndex", QDateTime(QDate::currentDate(), QTime(9, 0))},
                            {"LinkTable", table},
                            {"LinkGruppeID", gruppe},
                            {"LinkID", id}});
    for (vx::db::Table* t : {dm.TAdressen, dm.TAdressenLink, dm.TBelege, dm.TBelegeLink})
        t->refresh();
    dm.TAdressen->setFilter(QStringLiteral("Name1 = 'Huber'"));
    dm.TAdressen->setFiltered(true);
    auto* panel = program->mainForm()->findChild<vx::shell::tasks::TaskPanel*>(
        QStringLiteral("PanelAufgaben"));
    ASSERT_TRUE(panel);
    panel->refresh();

    QStringList shown;
    windows.onModal("TFormAdresse", [&](vx::ui::Form&) {
        shown << QStringLiteral("Adresse %1")
                     .arg(dm.TAdressen->fieldByName(QStringLiteral("ID")).asInteger());
        return vx::ui::DialogResult::Cancel;
    });
    windows.onModal("TFormBeleg", [&](vx::ui::Form&) {
        shown << QStringLiteral("Beleg %1/%2")
                     .arg(dm.TBelege->fieldByName(QStringLiteral("GruppeID")).asInteger())
                     .arg(dm.TBelege->fieldByName(QStringLiteral("ID")).asInteger());
        return vx::ui::DialogResult::Cancel;
    });
    for (const char* text : {"Adresse", "Beleg"}) {
        ASSERT_TRUE(
            dm.TBenutzerAufgaben->locate(QStringLiteral("Beschreibung"), {QString::fromUtf8(text)}))
            << text;
        panel->ShowTaskLink(2);
    }
    EXPECT_EQ(shown.join(u',').toStdString(), "Adresse 7,Beleg 4/3");
    EXPECT_FALSE(dm.TAdressen->filtered());
}

// The desk's "Drucken" prints the list form "WVorlage" over the employee's own active tasks of
// the days asked for, on the client's list printer; without that printer or that list form it
// says why.
TEST_F(ProgramAssemblyTest, TheDeskPrintsItsListOnTheListPrinter) {
    expectFirstStartBoxes();
    vx::print::RecordingDevice* laser = nullptr;
    ProgramAssembly::Options options;
    options.devices = [&laser](TDatenModul& d) { return vx::test::recordingLaser(d, laser); };
    ASSERT_NO_FATAL_FAILURE(start(std::move(options)));
    TDatenModul& dm = *program->dataModule();
    vx::test::firstPrinterOnLaser(dm);
    const QDate heute = QDate::currentDate();
    for (auto [text, tage, benutzer] :
         {std::tuple{"Heute anrufen", 0, QVariant(1)},
          std::tuple{"Morgen schreiben", 1, QVariant(1)},
          std::tuple{"Nächsten Monat", 40, QVariant(1)}, std::tuple{"Allgemein", 0, QVariant()}})
        vx::test::addPlain(*dm.TAufgaben,
                           {{"Beschreibung", QString::fromUtf8(text)},
                            {"BenutzerID", benutzer},
                            {"StatusGruppe", 2},
                            {"Art", 3},
                            {"MandantID", 1},
                            {"Datum", heute.addDays(tage)},
                            {"DeadlineIndex", QDateTime(heute.addDays(tage), QTime(9, 0))}});
    auto* panel = program->mainForm()->findChild<vx::shell::tasks::TaskPanel*>(
        QStringLiteral("PanelAufgaben"));
    ASSERT_TRUE(panel);
    panel->refresh();
    auto* drucken = panel->findChild<QPushButton*>(QStringLiteral("ButtonPrint"));
    ASSERT_TRUE(drucken);
    ASSERT_TRUE(drucken->isEnabled());
    const auto days = [this](const char* tage) {
        windows.onModal("TDlgWiedervorlageDruck", [tage](vx::ui::Form& f) {
            f.findChild<vx::ui::TSpinEditPlus*>(QStringLiteral("EditTage"))
                ->setText(QString::fromLatin1(tage));
            f.findChild<QPushButton*>(QStringLiteral("ButtonDrucken"))->click();
            return f.modalResult();
        });
    };
    const auto setListenDrucker = [&dm](int slot) {
        ASSERT_TRUE(dm.TMandanten->locate("ID", {dm.Mandant.ID}));
        dm.TMandanten->edit();
        dm.TMandanten->fieldByName("ListenDrucker").setValue(slot);
        dm.TMandanten->post();
    };
    const auto addForm = [&dm](int typ) {
        vx::test::addPlain(
            *dm.TFormulare,
            {{"IDa", "WVorlage"},
             {"Bezeichnung", "Wiedervorlagen"},
             {"TypID", typ},
             {"TabellenNummer", 4},
             {"Aktiv", 1},
             {"RandOben", 10.0},
             {"RandUnten", 10.0},
             {"RandLinks", 10.0},
             {"RandRechts", 10.0},
             {"Formular", QString("{W}\n{W}\nAufgabe {V4.Beschreibung,120}\n{W}\n{W}")}});
    };

    struct Case {
        const char* why;
        std::function<void()> prepare;
        QString message;
    };
    const std::vector<Case> refused{
        {"no list printer", [&] { setListenDrucker(0); },
         QStringLiteral("In den Einstellungen ist kein Standard-Listendrucker definiert!")},
        {"no form", [&] { setListenDrucker(1); },
         QStringLiteral("Formular \"WVorlage\" nicht gefunden!")},
        {"not a list", [&] { addForm(1); },
         QStringLiteral("Das Formular \"WVorlage\" ist nicht als Liste definiert!")},
    };
    for (const Case& c : refused) {
        c.prepare();
        days("7");
        dialogs.expect(MessageKind::Error, c.message);
        drucken->click();
        dialogs.verifyAllUsed();
        EXPECT_FALSE(laser && !laser->printed().empty()) << c.why;
    }

    ASSERT_TRUE(dm.TFormulare->locate("IDa", {QStringLiteral("WVorlage")}));
    dm.TFormulare->edit();
    dm.TFormulare->fieldByName("TypID").setValue(3);
    dm.TFormulare->post();
    days("2");
    dialogs.expect(MessageKind::Information, QStringLiteral("Ausgabe beendet!"));
    drucken->click();
    dialogs.verifyAllUsed();
    ASSERT_TRUE(laser);
    ASSERT_EQ(laser->printed().size(), 1u);
    // Today and tomorrow; neither the task beyond the days nor the one of no employee.
    EXPECT_EQ(laser->texts(0, 0).join(u'|').toStdString(),
              "Aufgabe |Heute anrufen|Aufgabe |Morgen schreiben");

    // A form that holds its job says where its pages wait instead of "Ausgabe beendet!".
    ASSERT_TRUE(dm.TFormulare->locate("IDa", {QStringLiteral("WVorlage")}));
    dm.TFormulare->edit();
    dm.TFormulare->fieldByName("Formular")
        .setValue(QString("{W}\n{W}\nAufgabe {V4.Beschreibung,120}{@+}\n{W}\n{W}"));
    dm.TFormulare->post();
    days("2");
    dialogs.expect(MessageKind::Information,
                   QStringLiteral("Die Ausgabe wartet im offenen Druckjob; er wird über "
                                  "\"aktiven Druckjob beenden\" gedruckt."));
    drucken->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(laser->printed().size(), 1u) << "nothing printed yet";
    program->mainForm()->item(QStringLiteral("Jobausdrucken1"))->trigger();
    EXPECT_EQ(laser->printed().size(), 2u);
}

// The report keys choose the form and printer in the label dialog: Ctrl+Shift+F offers the
// client's print-out forms and runs the one chosen under the runner on the printer chosen,
// here into a PDF; Ctrl+Shift+R asks first and offers the report forms.
TEST_F(ProgramAssemblyTest, TheReportKeysRunTheFormChosenInTheLabelDialog) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    for (auto [ida, typ] : {std::pair{"AUSDRUCK", 8}, std::pair{"REPORT", 20}})
        vx::test::addPlain(*dm.TFormulare, {{"IDa", ida},
                                            {"Bezeichnung", "Umsatz & Co"},
                                            {"TypID", typ},
                                            {"Aktiv", 1},
                                            {"DateiAusgabe", 0},
                                            {"MandantID", 0},
                                            {"TabellenNummer", 10},
                                            {"Formular", "{V.1}"}});
    vx::test::addPlain(*dm.TAdressen, {{"ID", 7}, {"Name1", "Berger"}});
    for (vx::db::Table* t : {dm.TFormulare, dm.TAdressen})
        t->refresh();
    QStringList angeboten;
    bool drucken = true;
    windows.onModal("TDlgEtiketten", [&](vx::ui::Form& f) {
        auto& d = static_cast<TDlgEtiketten&>(f);
        for (int i = 0; i < d.ComboBoxFormular->count(); ++i)
            angeboten << d.ComboBoxFormular->itemText(i);
        if (!drucken) {
            d.ButtonAbbrechen->click();
            return f.modalResult();
        }
        const int form = d.ComboBoxFormular->findText("AUSDRUCK");
        d.ComboBoxFormular->setCurrentIndex(form);
        Q_EMIT d.ComboBoxFormular->activated(form);
        d.ComboBoxDrucker->setCurrentIndex(d.ComboBoxDrucker->findText("8 - PDF-Drucker"));
        d.ButtonAktion->click();
        return f.modalResult();
    });
    QString headline;
    windows.onModal("TDlgProgress", [&](vx::ui::Form& f) {
        headline = vx::batch::runner().headline();
        f.show();
        QCoreApplication::processEvents();
        if (auto* ok = f.findChild<QPushButton*>(QStringLiteral("ButtonOK")); ok && ok->isVisible())
            ok->click();
        f.hide();
        return f.modalResult();
    });
    const QString pdf = folder.path() + QStringLiteral("/Ausdruck.pdf");
    dialogs.expectFiles({pdf});
    vx::shell::ReportKey(dm, vx::batch::runner(), false, 100);
    dialogs.verifyAllUsed();
    EXPECT_EQ(angeboten, QStringList{QStringLiteral("AUSDRUCK")});
    EXPECT_EQ(headline.toStdString(), "Umsatz && Co");
    EXPECT_TRUE(vx::batch::runner().state().JobOk);
    QFile written(pdf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.read(5) == "%PDF-");

    angeboten.clear();
    drucken = false;
    dialogs.expect(MessageKind::Confirmation,
                   QStringLiteral("Welche Art von Report möchten Sie ausführen?"),
                   vx::ui::DialogResult::Yes);
    vx::shell::ReportKey(dm, vx::batch::runner(), true, 100);
    dialogs.verifyAllUsed();
    EXPECT_EQ(angeboten, QStringList{QStringLiteral("REPORT")});
}

// The article list's "Artikel-Umsatzliste" prints the chosen list form and "Artikel-Umsätze"
// writes the chosen export form's file, each under the runner over every article in number order
// with its months of the period only; the list is back on its sort choice afterwards.
TEST_F(ProgramAssemblyTest, TheArticleTurnoverListAndExportRunOverThePeriodsMonths) {
    expectFirstStartBoxes();
    vx::print::RecordingDevice* device = nullptr;
    ASSERT_NO_FATAL_FAILURE(start(umsatzGeraete(device)));
    TDatenModul& dm = *program->dataModule();
    umsatzArtikel(dm);
    for (int datei : {0, 1})
        vx::test::addPlain(
            *dm.TFormulare,
            {{"IDa", datei ? "UMSEX" : "UMSLI"},
             {"TypID", 23},
             {"TabellenNummer", 20},
             {"DateiAusgabe", datei},
             {"Aktiv", 1},
             {"MandantID", 0},
             {"RandOben", 10.0},
             {"RandUnten", 10.0},
             {"RandLinks", 10.0},
             {"RandRechts", 10.0},
             {"Formular", QString::fromUtf8(umsatzFormular(";{V62.Monat}/{V62.Jahr}"))}});
    dm.TFormulare->refresh();
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormArtikel")));
    TFormArtikel* list = vx::articles::formArtikel();
    ASSERT_NE(list, nullptr);
    list->show();
    list->ComboBoxIndex->setCurrentIndex(1);
    list->ApplyIndex();
    const QString index = dm.TArtikel->indexName();
    ASSERT_FALSE(index.isEmpty());
    QString headline;
    umsatzFenster(windows, headline);
    const auto ranBack = [&] {
        EXPECT_EQ(headline, QStringLiteral("Artikel-Umsatz"));
        EXPECT_TRUE(vx::batch::runner().state().JobOk);
        EXPECT_EQ(list->ComboBoxIndex->currentIndex(), 1);
        EXPECT_EQ(dm.TArtikel->indexName(), index);
    };

    QAction* liste = list->item(QStringLiteral("Umsatzliste1"));
    ASSERT_TRUE(liste && liste->isEnabled());
    liste->trigger();
    dialogs.verifyAllUsed();
    ranBack();
    ASSERT_TRUE(device);
    ASSERT_EQ(device->printed().size(), 1u);
    EXPECT_EQ(device->texts(0, 0).join(QString()).toStdString(),
              "Artikel;MonatA1;3/2026;4/2026B2C3;6/2026");

    headline.clear();
    const QString file = QDir(folder.path()).filePath(QStringLiteral("umsaetze.csv"));
    dialogs.expectFiles({file});
    list->item(QStringLiteral("ArtikelUmstze1"))->trigger();
    dialogs.verifyAllUsed();
    ranBack();
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll().toStdString(),
              "Artikel;Monat\r\nA1\r\n;3/2026\r\n;4/2026\r\nB2\r\nC3\r\n;6/2026\r\n");
}

// An export that stops on the way leaves no file under its name and an older one as it was.
TEST_F(ProgramAssemblyTest, AStoppedArticleTurnoverExportLeavesTheOlderFileAlone) {
    expectFirstStartBoxes();
    vx::print::RecordingDevice* device = nullptr;
    ASSERT_NO_FATAL_FAILURE(start(umsatzGeraete(device)));
    TDatenModul& dm = *program->dataModule();
    umsatzArtikel(dm);
    QString headline;
    vx::test::addPlain(*dm.TFormulare,
                       {{"IDa", "UMSATZ"},
                        {"TypID", 23},
                        {"TabellenNummer", 20},
                        {"DateiAusgabe", 1},
                        {"Aktiv", 1},
                        {"MandantID", 0},
                        {"Formular", QString::fromUtf8(umsatzFormular("{Vs.99}"))}});
    dm.TFormulare->refresh();
    const QString file = QDir(folder.path()).filePath(QStringLiteral("umsaetze.csv"));
    {
        QFile old(file);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("alt");
    }
    ASSERT_TRUE(vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormArtikel")));
    TFormArtikel* list = vx::articles::formArtikel();
    ASSERT_NE(list, nullptr);
    list->show();
    umsatzFenster(windows, headline);
    dialogs.expectFiles({file});
    dialogs.expectMatch(MessageKind::Error, QRegularExpression("."));
    dialogs.expectMatch(MessageKind::Information, QRegularExpression("abgebrochen"));
    list->item(QStringLiteral("ArtikelUmstze1"))->trigger();
    dialogs.verifyAllUsed();
    EXPECT_FALSE(vx::batch::runner().state().JobOk);
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "alt");
    EXPECT_EQ(QDir(folder.path()).entryList({QStringLiteral("umsaetze*")}, QDir::Files),
              QStringList{QStringLiteral("umsaetze.csv")});
}

// F12 in the address list remembers its current address for the quick search's way back.
TEST_F(ProgramAssemblyTest, F12RemembersTheCurrentAddressOfTheList) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    vx::test::addPlain(*dm.TAdressen, {{"ID", 7}, {"Name1", "Berger"}});
    vx::test::addPlain(*dm.TAdressen, {{"ID", 8}, {"Name1", "Huber"}});
    dm.TAdressen->refresh();
    vx::shell::rememberedRecord() = {};
    windows.onModal("TFormAdressen", [&](vx::ui::Form& f) {
        EXPECT_TRUE(dm.TAdressen->locate(QStringLiteral("ID"), {8}));
        f.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        dialogs.expect(MessageKind::Information, QStringLiteral("Aktuelle Adresse gemerkt!"));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &f,
                        Qt::Key_F12);
        return vx::ui::DialogResult::Cancel;
    });
    vx::shell::ModuleRegistry::instance().showModule(vx::shell::Modul::Adressen);
    const vx::shell::RememberedRecord& r = vx::shell::rememberedRecord();
    EXPECT_EQ(r.Kind, 10);
    EXPECT_EQ(r.Number, 8);
    EXPECT_EQ(r.MandantID, 1);
}

// The duplicate index job of the program keys each address as a saved address is keyed: postcode,
// the first five letters of town and street and, as the new client is set up, the house number.
TEST_F(ProgramAssemblyTest, TheDuplicateIndexJobRekeysTheAddresses) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    vx::test::addPlain(*dm.TAdressen, {{"ID", 7},
                                       {"Name1", "Berger"},
                                       {"Plz", "89073"},
                                       {"Ort", "Ulm"},
                                       {"Strasse", "Hauptstr. 5"},
                                       {"DoppeltIndex", "ALT"}});
    vx::test::runJobsToTheirEnd(windows);
    vx::batch::BatchRunner& runner = vx::batch::runner();
    ASSERT_TRUE(runner.SetAktion(qint16(vx::batch::kAktionDoppeltIndex)));
    runner.SetHeadline(QStringLiteral("Doppelt-Index"));
    runner.Execute();
    EXPECT_TRUE(runner.state().JobOk);
    dm.TAdressen->refresh();
    ASSERT_TRUE(dm.TAdressen->locate(QStringLiteral("ID"), {7}));
    EXPECT_EQ(dm.TAdressen->fieldByName(QStringLiteral("DoppeltIndex")).asString().toStdString(),
              "89073ULMHAUPT5");
}

// The maintenance command "Belegfelder in Positionen prüfen" runs its job in the program: a
// position that carries another match code than its invoice gets the invoice's.
TEST_F(ProgramAssemblyTest, TheDocumentFieldsCheckAlignsThePositionsOfEveryDocument) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    vx::test::addPlain(*dm.TBelege, {{"GruppeID", 4},
                                     {"ID", 9},
                                     {"ArtID", 4},
                                     {"Typ", 1},
                                     {"AdresseID", 1001},
                                     {"MatchCode", "MUSTER"},
                                     {"Belegdatum", QDate(2024, 5, 3)},
                                     {"Status", 8}});
    vx::test::addPlain(*dm.TBelegPositionen, {{"BelegGruppeID", 4},
                                              {"BelegID", 9},
                                              {"ID", 1},
                                              {"ID2", 0},
                                              {"BelegArtID", 4},
                                              {"BelegStatus", 8},
                                              {"AdresseID", 1001},
                                              {"MatchCode", "ALT"},
                                              {"Belegdatum", QDate(2024, 5, 3)}});
    dm.TBelege->refresh();
    QStringList log;
    windows.onModal("TDlgProgress", [&log](vx::ui::Form& f) {
        f.show();
        QCoreApplication::processEvents();
        log = vx::batch::runner().logLines();
        if (auto* ok = f.findChild<QPushButton*>(QStringLiteral("ButtonOK")); ok && ok->isVisible())
            ok->click();
        f.hide();
        return f.modalResult();
    });
    dialogs.expectMatch(MessageKind::Confirmation,
                        QRegularExpression(QStringLiteral("^Diese Funktion prüft in sämtlichen")),
                        vx::ui::DialogResult::Yes);
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("BelegfelderinPositionensetzen1")));
    dialogs.verifyAllUsed();
    EXPECT_EQ(log.value(0), "StatBel-8 Pos-8 Rechnung 9 vom 03.05.2024: Positionen angepasst");
    const auto p = vx::test::cursorOn(dm, *dm.TBelegPositionen);
    EXPECT_EQ(p->lookup(QStringLiteral("BelegGruppeID;BelegID;ID"), {4, 9, 1},
                        QStringLiteral("MatchCode"))
                  .value(0)
                  .toString(),
              "MUSTER");
}

// A client saved with the barcode terminator equal to its type marker is refused, and the open
// settings window turns to the barcode settings.
TEST_F(ProgramAssemblyTest, ABarcodeClashShowsTheBarcodeSettings) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    dialogs.verifyAllUsed();
    const vx::ui::WindowEntry* entry =
        vx::ui::catalogue().window(QStringLiteral("TFormEinstellungen"));
    ASSERT_NE(entry, nullptr);
    vx::ui::WindowContext context;
    std::unique_ptr<QObject> object = entry->create(context);
    auto* form = qobject_cast<TFormEinstellungen*>(object.get());
    ASSERT_NE(form, nullptr);
    form->show();
    form->pages()->setActivePage(0);
    vx::db::Table& mandanten = *program->dataModule()->TMandanten;
    mandanten.fieldByName(QStringLiteral("BarcodeChar")).setValue(QStringLiteral("#"));
    mandanten.fieldByName(QStringLiteral("BarcodeTerminator")).setValue(QStringLiteral("#"));
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Das Barcode-Kennungszeichen darf nicht dem Barcode-Terminator "
                                  "entsprechen!"));
    EXPECT_ANY_THROW(mandanten.post());
    vx::ui::DbEdit* terminator = nullptr;
    for (vx::ui::DbEdit* e : form->findChildren<vx::ui::DbEdit*>())
        if (e->dataField() == u"BarcodeTerminator")
            terminator = e;
    ASSERT_NE(terminator, nullptr);
    EXPECT_TRUE(form->pages()->currentWidget()->isAncestorOf(terminator));
    EXPECT_EQ(form->focusWidget(), terminator);
    mandanten.cancel();
    form->close();
}

// The employee's data at logout take the open-items list's view only once the list applied the
// stored view or gave it up in this run.
TEST_F(ProgramAssemblyTest, TheOpenItemsViewIsStoredAtLogoutOnceTheListTookItsView) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    TDatenModul& dm = *program->dataModule();
    TFormOffenePosten* liste = vx::accounting::openitems::formOffenePosten();
    ASSERT_TRUE(liste);
    liste->setSortierung(3);
    const auto gespeichert = [&dm] {
        dm.TBenutzer->refresh();
        EXPECT_TRUE(dm.TBenutzer->locate("ID", {vx::core::toolsGlobals().CurrentUserID}));
        return dm.TBenutzer->fieldByName("LinkOPIndex").value();
    };
    program->mainForm()->session()->SaveUserDaten();
    EXPECT_TRUE(gespeichert().isNull());
    liste->ZustandGeladen = true;
    program->mainForm()->session()->SaveUserDaten();
    EXPECT_EQ(gespeichert().toInt(), 3);
}

// The start makes the one choice dialog of the run; every three-way question uses it.
TEST_F(ProgramAssemblyTest, TheStartMakesTheOneChoiceDialog) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    auto* select = qobject_cast<vx::ui::TDlgSelect*>(
        vx::ui::FormRegistry::instance().find(QStringLiteral("TDlgSelect")));
    ASSERT_TRUE(select);
    EXPECT_EQ(select->windowTitle(), u' ' + QGuiApplication::applicationDisplayName());
    vx::ui::Form* used = nullptr;
    windows.onModal(QStringLiteral("TDlgSelect"), [&used](vx::ui::Form& f) {
        used = &f;
        return DialogResult::No;
    });
    EXPECT_EQ(vx::ui::selectChoice({QStringLiteral("Frage"), {QStringLiteral("&A")}, {}}),
              DialogResult::No);
    EXPECT_EQ(used, select);
}

// The VAT rates' account picker follows the client's accounting format as the settings window
// saved it, also after the client's modules and settings were loaded again (a new login): with
// "Datev" an account entered there and taken shows in the rate's box; without a format the picker
// says so.
TEST_F(ProgramAssemblyTest, TheVatRatesAccountPickerFollowsTheSavedAccountingFormat) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    dialogs.verifyAllUsed();
    TDatenModul& dm = *program->dataModule();
    const struct {
        int format;
        bool neuAngemeldet;
        int konto;  // 0: the picker refuses
    } cases[] = {{1, false, 8400}, {1, true, 8300}, {0, false, 0}};
    for (const auto& c : cases) {
        windows.onModal("TFormEinstellungen", [&c](vx::ui::Form& f) {
            auto* format = f.findChild<QComboBox*>(QStringLiteral("ComboBoxFiBuSchnittstelle"));
            EXPECT_TRUE(format);
            format->setCurrentIndex(c.format);
            button(&f, "ButtonOK")->click();
            return f.modalResult();
        });
        ASSERT_TRUE(vx::ui::catalogue().run(QStringLiteral("EinstMandant"), program->mainForm()));
        if (c.neuAngemeldet) {
            vx::ui::catalogue().run(QStringLiteral("FreeClientModules"), program->mainForm());
            vx::ui::catalogue().run(QStringLiteral("OpenClientModules"), program->mainForm());
            ASSERT_TRUE(program->mainForm()->loadClientSettings());
        }
        QString gezeigt;
        windows.onModal("TFormMwStSaetze", [&dm, &gezeigt](vx::ui::Form& f) {
            vx::db::Table& saetze = *dm.TMwStSaetze;
            saetze.first();
            saetze.edit();
            static_cast<TFormMwStSaetze&>(f).FibuKontoWaehlen(QStringLiteral("FiBuKontoVK"));
            gezeigt = f.findChild<QComboBox*>(QStringLiteral("ComboBoxFiBuKontoVK"))->currentText();
            saetze.cancel();
            f.close();
            return vx::ui::DialogResult::Cancel;
        });
        windows.onModal("TFormEingabeListen", [&c](vx::ui::Form& f) {
            auto& liste = static_cast<TFormEingabeListen&>(f);
            vx::test::add(*liste.TEingabeListen(),
                          {{"Kennung", 18},
                           {"ID", c.konto},
                           {"Bezeichnung", QStringLiteral("Erlöse %1").arg(c.konto)}});
            liste.ToolButtonTake->click();
            return f.modalResult();
        });
        if (c.konto == 0)
            dialogs.expect(MessageKind::Error,
                           QStringLiteral("In den Einstellungen den Mandanten ist keine "
                                          "Fibuschnittstelle ausgewählt!"));
        vx::ui::catalogue().pick(QStringLiteral("MwStSatzWaehlen"),
                                 {program->mainForm(), false, {}});
        dialogs.verifyAllUsed();
        EXPECT_EQ(gezeigt, c.konto ? QStringLiteral("Erlöse %1").arg(c.konto) : QString())
            << c.format << (c.neuAngemeldet ? " after a new login" : "");
    }
}

// The employee form's working-time items open their lists on the program's working-time module,
// which exists only while employees sign in and out.
TEST_F(ProgramAssemblyTest, TheEmployeeFormsTimeItemsOpenTheWorkingTimeLists) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    ASSERT_TRUE(TFormBenutzer::ZeitenOeffnen);
    // The settlement's booking job runs on the program's module.
    EXPECT_TRUE(
        vx::batch::ActionRegistry::instance().isRegistered(vx::worktime::kAktionArbeitszeitBuchen));
    // So does the rebuild of the inventory's keyword index, on the client's tables.
    EXPECT_TRUE(
        vx::batch::ActionRegistry::instance().isRegistered(vx::stock::kAktionInventarIndex));
    // Without sign-in nothing opens (no window is scripted).
    TFormBenutzer::ZeitenOeffnen(7, 0);
    const QString iniFile = folder.path() + QStringLiteral("/Velmarix.ini");
    QFile file(iniFile);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray text = file.readAll();
    file.close();
    ASSERT_TRUE(text.contains("[System]"));
    text.replace("[System]", "[System]\nAnAbMelden=1");
    folder.writeFile(QStringLiteral("Velmarix.ini"), text);
    ASSERT_TRUE(DatenModulIni()->ReadIniSettings());
    // The tables of working time are made where a client's missing tables are.
    program->dataModule()->CheckTables(false);
    QString title;
    QStringList codes;
    windows.onModal("TFormAZMeldeCode", [&](vx::ui::Form& f) {
        title = f.windowTitle();
        vx::db::Table& t = *f.findChild<vx::ui::DbGrid*>()->dataSource()->dataSet();
        for (t.first(); !t.eof(); t.next())
            codes << t.fieldByName("IDa").asString();
        return DialogResult::Cancel;
    });
    TFormBenutzer::ZeitenOeffnen(7, 0);
    EXPECT_EQ(title, QStringLiteral("Melde-Codes"));
    EXPECT_EQ(codes, QStringList{QStringLiteral("FT")});

    // The employee form shows the contracts on a module that lives as long as the form; a new
    // one opens the contract dialog for the employee shown.
    int employee = -1;
    windows.onModal("TDlgBenutzerArbeit", [&](vx::ui::Form& f) {
        vx::worktime::TDatenModulArbeitszeit* az = program->arbeitszeit().module();
        employee = az ? az->TBenutzerAZ.fieldByName("BenutzerID").asInteger() : -2;
        EXPECT_EQ(az->TBenutzerAZ.state(), vx::db::State::Insert);
        return f.modalResult();
    });
    bool listed = false;
    windows.onModal("TFormBenutzer", [&](vx::ui::Form& f) {
        auto* vertraege = f.findChild<vx::worktime::VertragsListe*>();
        EXPECT_TRUE(vertraege);
        vx::worktime::TDatenModulArbeitszeit* az = program->arbeitszeit().module();
        if (!vertraege || !az)
            return DialogResult::Cancel;
        listed = vertraege->DBGridArbeit->dataSource() == &az->DSBenutzerAZ;
        vertraege->ButtonNew->click();
        EXPECT_EQ(az->TBenutzerAZ.state(), vx::db::State::Browse);
        // "&Arbeitszeiten" opens the daily records of the employee shown on the same module.
        auto& benutzer = static_cast<TFormBenutzer&>(f);
        const QString name = benutzer.table()->fieldByName("Name").asString();
        QString records;
        windows.onModal("TFormArbeitszeiten", [&](vx::ui::Form& r) {
            records = r.windowTitle();
            EXPECT_EQ(az->EingabeModus, 2);
            EXPECT_TRUE(az->formular.exists && az->formular.exists());
            return DialogResult::Cancel;
        });
        benutzer.ZeitenAktionen[1]->trigger();
        EXPECT_EQ(records, QStringLiteral("Arbeitszeiten Mitarbeiter ") + name);
        EXPECT_EQ(az->EingabeModus, 0);
        return DialogResult::Cancel;
    });
    EXPECT_TRUE(vx::ui::catalogue().run(QStringLiteral("MitarbeiterWaehlen")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(listed);
    EXPECT_EQ(employee, 1);
    // Gone with the form.
    EXPECT_FALSE(program->arbeitszeit().module());
    program.reset();
    EXPECT_FALSE(TFormBenutzer::ZeitenOeffnen);
    EXPECT_FALSE(TFormBenutzer::VertragsListe);
    EXPECT_FALSE(
        vx::batch::ActionRegistry::instance().isRegistered(vx::worktime::kAktionArbeitszeitBuchen));
}

// The address list's grid item moves every reference of the current address to the remembered
// one, after its checks and the question, with the program's job.
TEST_F(ProgramAssemblyTest, TheAddressGridMovesAllReferencesToTheRememberedAddress) {
    expectFirstStartBoxes();
    ASSERT_NO_FATAL_FAILURE(start());
    dialogs.verifyAllUsed();
    vx::test::runJobsToTheirEnd(windows);
    TDatenModul& dm = *program->dataModule();
    vx::test::addPlain(*dm.TAdressen, {{"ID", 17}, {"Name1", QStringLiteral("Doppelt")}});
    vx::test::addPlain(
        *dm.TAdressen,
        {{"ID", 42}, {"Name1", QStringLiteral("Ziel")}, {"MatchCode", QStringLiteral("ZIEL")}});
    vx::test::addPlain(*dm.TBelege, {{"GruppeID", 4}, {"ID", 900}, {"AdresseID", 17}});
    vx::test::addPlain(
        *dm.TBelegPositionen,
        {{"BelegGruppeID", 4}, {"BelegID", 900}, {"ID", 1}, {"ID2", 0}, {"AdresseID", 17}});
    dm.TAdressen->refresh();
    TFormAdressen* list = nullptr;
    ASSERT_NO_FATAL_FAILURE(vx::test::openAddressList(list));
    auto* merken = list->findChild<QAction*>(QStringLiteral("MerkeAdresse"));
    auto* umtragen = list->findChild<QAction*>(QStringLiteral("AlleVerweiseUmtragen"));
    ASSERT_TRUE(merken && umtragen);
    EXPECT_EQ(umtragen->text(),
              QStringLiteral("Alle Verweise (Belege, Artikel, ...) auf gemerkte Adresse umtragen"));
    EXPECT_FALSE(umtragen->isEnabled());
    ASSERT_TRUE(dm.TAdressen->locate(QStringLiteral("ID"), {42}));
    merken->trigger();
    EXPECT_TRUE(umtragen->isEnabled());

    dialogs.expect(MessageKind::Error, QStringLiteral("Dies ist die gemerkte Adresse!"));
    umtragen->trigger();
    dialogs.verifyAllUsed();

    ASSERT_TRUE(dm.TAdressen->locate(QStringLiteral("ID"), {17}));
    const auto rows = [&dm](const vx::db::Table& like, int adresse) {
        vx::db::Table t(*dm.database());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        t.setFilter(QStringLiteral("AdresseID = %1").arg(adresse));
        t.setFiltered(true);
        return t.recordCount();
    };
    const QString frage =
        QStringLiteral("Sollen wirklich alle Verweise auf Adresse Nr. 42 umgetragen werden?");
    for (const DialogResult antwort : {DialogResult::No, DialogResult::Yes}) {
        dialogs.expect(MessageKind::Confirmation, frage, antwort);
        umtragen->trigger();
        dialogs.verifyAllUsed();
        const int erwartet = antwort == DialogResult::Yes ? 42 : 17;
        EXPECT_EQ(rows(*dm.TBelege, erwartet), 1);
        EXPECT_EQ(rows(*dm.TBelegPositionen, erwartet), 1);
    }
    EXPECT_EQ(vx::batch::runner().headline(), QStringLiteral("Fertig"));
    EXPECT_EQ(dm.TAdressen->fieldByName(QStringLiteral("ID")).asInteger(), 17);
    vx::shell::rememberedRecord() = {};
}
