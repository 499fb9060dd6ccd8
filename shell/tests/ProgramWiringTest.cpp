/*
 * Runs the program's wiring on an open test client: menu items and registry commands are triggered
 * as in the program, and the windows they open are answered by ScriptedWindows. A typical test
 * starts a command, lets the scripted answer work the dialog's controls and return a result, then
 * reads the settings, tables or session it changed. The wiring must fill the registry before the
 * main window is built, because the window enables items by the commands it finds there. The
 * registry, catalogue and several globals are shared by the whole process, so tests put back what
 * they change.
 */
#include "shell/forms/ProgramWiring.h"

#include "core/datamodule/MandantFolders.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/JobContext.h"
#include "core/jobs/RunnerHooks.h"
#include "core/records/NumberRanges.h"
#include "core/schema/Catalogue.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/Shell.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/HelpCode.h"
#include "shell/ModuleRegistry.h"
#include "shell/StartSequence.h"
#include "shell/forms/ShellRegistration.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/lists/TDatenModulListen.h"
#include "shell/lists/forms/TFormAnreden.h"
#include "shell/lists/forms/TFormEingabeListen.h"
#include "shell/search/HelpWiki.h"
#include "shell/search/ScanResult.h"
#include "shell/search/forms/TDlgSchnellsuche.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TableRecords.h"
#include "testsupport/client/ClientFixture.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolButton>
#include <QUrl>
#include <utility>

using vx::shell::ModuleRegistry;
using vx::ui::DialogResult;

namespace {

// Counts the close events a window receives.
class CloseCounter : public QObject {
public:
    int closes = 0;
    // Counts and passes on. QObject::eventFilter() returns false, so the window still handles its
    // close event itself.
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Close)
            ++closes;
        return QObject::eventFilter(o, e);
    }
};

// The open client of every data test with the wiring in the registry and the main window built
// after it, as the program does.
class ProgramWiringTest : public vx::test::ClientFixture {
protected:
    ProgramWiringTest() : ClientFixture(vx::test::ClientStage::LoggedIn, "Modus=1") {
        // The registry is one object for the whole process. It is emptied before the wiring enters
        // its commands and again at the end, so no entry leading to this fixture's objects is left
        // for the next test.
        ModuleRegistry::instance().clear();
        guard.atEnd([] { ModuleRegistry::instance().clear(); });
        vx::shell::registerShell(vx::ui::catalogue());
        // The wiring gets functions instead of pointers, because the main window does not exist
        // yet. Each call looks up the current one, which is null until the next step has built it
        // and again after a test has reset it.
        wiring = std::make_unique<vx::shell::ProgramWiring>(
            ModuleRegistry::instance(), [this] { return main.get(); }, [this] { return dm.get(); });
        main = std::make_unique<TVelmarixMainForm>();
        main->attachDataModule(dm.get(), true);
    }
    // Windows waiting for deletion go first, while the main window, the wiring and the data module
    // are all still there. The main window then goes before the wiring it was built on. The data
    // module belongs to the base class and outlasts both.
    ~ProgramWiringTest() override {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        main.reset();
        wiring.reset();
    }
    // Changes the file and nothing else. The switches follow after ReadIniSettings(), the menus
    // after ApplyFeatureSwitches().
    void writeIni(const QByteArray& text) {
        program.writeFile(QStringLiteral("Velmarix.ini"), text);
    }
    // The menus as the login shows them to the administrator.
    void showAdministratorMenus() {
        vx::shell::SessionRights admin;
        admin.DarfBenutzerBearbeiten = true;
        admin.Administrator = true;
        main->applyRights(admin);
    }
    // A name the window does not know is reported here by name, and the null pointer is still
    // returned. Callers use the result at once, so they must ask for items that exist.
    QAction* item(const char* name) {
        QAction* a = main->item(QString::fromUtf8(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }

    std::unique_ptr<vx::shell::ProgramWiring> wiring;
    std::unique_ptr<TVelmarixMainForm> main;
};

}  // namespace

TEST_F(ProgramWiringTest, MainWindowItemsAreEnabledOnlyWithTheirCommands) {
    const char* items[] = {"Mandanten1",  "Benutzer1",    "EinstMandant",
                           "EinstSystem", "Globalhilfe1", "ArbeitsvorgangsKennungen1"};
    // Shown as for the administrator with work processes on; hidden items are never enabled.
    writeIni("[System]\nModus=1\nArbVorgaenge=1\n");
    ASSERT_TRUE(ini->ReadIniSettings());
    vx::shell::SessionRights admin;
    admin.DarfBenutzerBearbeiten = true;
    admin.Administrator = true;
    // Looks up main at each call, so the second call below works on the newly built window.
    const auto showAll = [&] {
        main->ApplyFeatureSwitches();
        main->applyRights(admin);
    };
    showAll();
    for (const char* name : items)
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    EXPECT_EQ(item("Globalhilfe1")->shortcut(), QKeySequence(Qt::Key_F1));

    // A main window built without the wiring keeps the same items disabled.
    main.reset();
    wiring.reset();
    ModuleRegistry::instance().clear();
    // The same rights and switches are applied to this window as to the first, so the items are
    // shown in both. What keeps them disabled here is the empty registry.
    main = std::make_unique<TVelmarixMainForm>();
    showAll();
    for (const char* name : items)
        EXPECT_FALSE(item(name)->isEnabled()) << name;
}

// "Servi&ce" shows for an employee with the right; its items are enabled as far as their
// commands are built, the others stay disabled.
TEST_F(ProgramWiringTest, ServiceItemsAreEnabledAsFarAsTheyAreBuilt) {
    main->ApplyFeatureSwitches();
    showAdministratorMenus();
    main->EnableSessionControls(true);
    EXPECT_TRUE(item("Service1")->isVisible());
    for (const char* name :
         {"BuchungvonRechnungenprfen1", "BuchungvonGutschriftenprfen1", "OPDateiberarbeiten1",
          "RestbetrgeZahlungenrunden1", "KundenUmstze1", "LieferantenUmstze1"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    EXPECT_FALSE(item("BelegSummenprfen1")->isEnabled());
    // The same for the administrator's maintenance menu.
    for (const char* name :
         {"Lieferantenimportieren1", "FibuErledigungbisJahr1", "MatchcodeaufBelegenanpassen1",
          "BelegfelderinPositionensetzen1", "Suchindexaktualisieren1", "Suchindexaktualisieren2"})
        EXPECT_TRUE(item(name)->isEnabled()) << name;
    // The knowledge base has no index of its own here.
    EXPECT_FALSE(item("MenuKnowledgeBaseIndex")->isEnabled());
    // The fixture's settings hold nothing but Modus=1. Without a Geburtstag entry the birthday
    // check is available.
    EXPECT_TRUE(item("Einfach1")->isEnabled());
    // Without the birthday switch its check is hidden, and so disabled.
    writeIni("[System]\nModus=1\nGeburtstag=0\n");
    ASSERT_TRUE(ini->ReadIniSettings());
    main->ApplyFeatureSwitches();
    EXPECT_FALSE(item("Einfach1")->isEnabled());
    // An item of the neighbouring kind stays enabled, so the switch took away its own check and
    // not the menu around it.
    EXPECT_TRUE(item("RestbetrgeZahlungenrunden1")->isEnabled());
}

// Runs each list command by its name and checks that exactly one window opens, that it is the
// right form, and that its button for taking a record is hidden. The last two commands share the
// form TFormEingabeListen.
TEST_F(ProgramWiringTest, ListCommandsOpenTheirListsForMaintenance) {
    // The fixture does not run the start sequence, so the data module behind the lists is created
    // here.
    ModuleRegistry::instance().create(QStringLiteral("TDatenModulListen"));
    const struct {
        const char* command;
        const char* form;
    } cases[] = {
        {"Anredeformen1", "TFormAnreden"},
        {"Whrungen1", "TFormWaehrungen"},
        {"Zahlungsbedingungen1", "TFormZahlungsbedingungen"},
        {"Lieferbedingungen1", "TFormLieferbedingungen"},
        {"MwStStze1", "TFormMwStSaetze"},
        {"Textbausteine1", "TFormTextbausteine"},
        {"Lnderkennungen1", "TFormLaender"},
        {"Warengruppen1", "TFormWarengruppen"},
        {"ArtikelLose1", "TFormArtikelLose"},
        {"Preiseinheiten1", "TFormPreiseinheiten"},
        {"SuchCode1", "TFormSuchCode"},
        {"MandantenVerwalten", "TFormMandanten"},
        {"MitarbeiterWaehlen", "TFormBenutzer"},
        {"Sprachen1", "TFormEingabeListen"},
        {"MenuKennungen3", "TFormEingabeListen"},
    };
    for (const auto& c : cases) {
        // A new recorder for each case, so shown() holds the windows of this command alone.
        vx::test::ScriptedWindows windows;
        // Starts as true, so a form that never opened fails the check below instead of passing it.
        // A form without such a button counts as not showing one.
        bool takeButtonShown = true;
        windows.onModal(QString::fromUtf8(c.form), [&](vx::ui::Form& f) {
            auto* take = f.findChild<QWidget*>(QStringLiteral("ToolButtonTake"));
            takeButtonShown = take && take->isVisible();
            return DialogResult::Cancel;
        });
        EXPECT_TRUE(ModuleRegistry::instance().run(QString::fromUtf8(c.command))) << c.command;
        EXPECT_EQ(windows.shown(), QStringList{QString::fromUtf8(c.form)}) << c.command;
        EXPECT_FALSE(takeButtonShown) << c.command;
        // Deletes the closed form now. Deferred deletions wait for the event loop, which does not
        // run between the cases.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(ProgramWiringTest, TheMenuItemOpensItsInputList) {
    // The work-process codes keep their list in the program folder.
    dm->database()->createTable(
        dm->programDir(),
        vx::core::schema::Catalogue::instance().byTable(u"EingabeListen")->definition(0));
    ModuleRegistry::instance().create(QStringLiteral("TDatenModulListen"));
    vx::test::ScriptedWindows windows;
    QString caption;
    windows.onModal(QStringLiteral("TFormEingabeListen"), [&](vx::ui::Form& f) {
        // The title is copied while the form is open; the test does not keep the form itself
        // beyond this call.
        caption = f.windowTitle();
        return DialogResult::Cancel;
    });
    // The item shows with the work processes switched on.
    writeIni("[System]\nModus=1\nArbVorgaenge=1\n");
    ASSERT_TRUE(ini->ReadIniSettings());
    main->ApplyFeatureSwitches();
    item("ArbeitsvorgangsKennungen1")->trigger();
    EXPECT_EQ(caption, QStringLiteral("Arbeitsvorgangs-Kennungen"));

    // The shutdown releases the input lists again.
    ModuleRegistry::instance().runShutdown();
    // Widgets marked for later deletion stay among the top level widgets until this event is
    // delivered, so it has to come before the search.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), QStringLiteral("TFormEingabeListen"));
}

TEST_F(ProgramWiringTest, ConfigurationDialogReadsTheSettingsOrEndsTheProgram) {
    // The settings are read again after OK in both modes, while the main window closes after OK in
    // mode 2 only. Cancel does neither.
    const struct {
        int mode;
        DialogResult answer;
        bool reread;
        bool closes;
    } cases[] = {
        {1, DialogResult::Ok, true, false},
        {1, DialogResult::Cancel, false, false},
        {2, DialogResult::Ok, true, true},
        {2, DialogResult::Cancel, false, false},
    };
    for (const auto& c : cases) {
        // Each case starts from Objekte=0, both in the file and in the switches, so a change left
        // by the case before cannot count as its own.
        writeIni("[System]\nModus=1\nObjekte=0\n");
        ASSERT_TRUE(ini->ReadIniSettings());
        CloseCounter counter;
        main->installEventFilter(&counter);
        vx::test::ScriptedWindows windows;
        windows.onModal(QStringLiteral("TFormKonfig"), [&](vx::ui::Form&) {
            // What the dialog saves.
            writeIni("[System]\nModus=1\nObjekte=1\n");
            return c.answer;
        });
        EXPECT_EQ(ModuleRegistry::instance().runKonfigDialog(c.mode), c.answer == DialogResult::Ok);
        EXPECT_EQ(vx::core::switches().System.Objekte, c.reread) << c.mode;
        // A close requested through the event loop arrives here, so the count is read after it.
        QCoreApplication::processEvents();
        EXPECT_EQ(counter.closes, c.closes ? 1 : 0) << c.mode;
        main->removeEventFilter(&counter);
    }
}

TEST_F(ProgramWiringTest, SystemItemRunsTheConfigurationInItsSecondMode) {
    vx::test::ScriptedWindows windows;
    QString caption;
    windows.onModal(QStringLiteral("TFormKonfig"), [&](vx::ui::Form& f) {
        caption = f.windowTitle();
        return DialogResult::Cancel;
    });
    // Items are enabled only while they are shown, so the administrator's menus come first.
    showAdministratorMenus();
    item("EinstSystem")->trigger();
    // The space at the front belongs to the expected title.
    EXPECT_EQ(caption, QStringLiteral(" Konfiguration"));
}

TEST_F(ProgramWiringTest, ExternMenuFollowsTheSettingsFile) {
    writeIni(
        "[System]\nModus=1\n[Extern]\nExternName1=&Rechner\nExternAufruf1=rechner|-x\n"
        "ExternName2=Notizen\nExternAufruf2=notizen\n");
    ASSERT_TRUE(ini->ReadIniSettings());
    // The settings have been read, but the menu stays hidden until LoadExternMenu has filled it.
    EXPECT_FALSE(item("Extern1")->isVisible());
    EXPECT_TRUE(ModuleRegistry::instance().run(QStringLiteral("LoadExternMenu")));
    QMenu* menu = item("Extern1")->menu();
    ASSERT_NE(menu, nullptr);
    QStringList captions;
    // Each entry is noted as "caption=number". The number stored with the action is that of the
    // key in the file, so ExternName2 gives "Notizen=2". The "&" of a caption is kept.
    for (QAction* a : menu->actions())
        captions << a->text() + QLatin1Char('=') + a->data().toString();
    EXPECT_EQ(captions, (QStringList{QStringLiteral("&Rechner=1"), QStringLiteral("Notizen=2")}));
    EXPECT_TRUE(item("Extern1")->isVisible());
    // The lasting entries stay when the employee's own go.
    EXPECT_TRUE(ModuleRegistry::instance().run(QStringLiteral("ClearExternMenu")));
    EXPECT_EQ(menu->actions().size(), 2);
}

// Follows the list module through its life: creating it makes it known, OpenClientModules opens
// its tables, FreeClientModules closes them but keeps the object, and releaseListModules() takes
// the object away.
TEST_F(ProgramWiringTest, InputListLookupsFollowTheClient) {
    ASSERT_TRUE(ModuleRegistry::instance().create(QStringLiteral("TDatenModulListen")));
    TDatenModulListen* listen = wiring->listen();
    ASSERT_NE(listen, nullptr);
    // The global function and the wiring must name the same object, since code may reach the lists
    // by either way.
    EXPECT_EQ(DatenModulListen(), listen);
    EXPECT_NE(wiring->listRules(), nullptr);
    EXPECT_TRUE(ModuleRegistry::instance().run(QStringLiteral("OpenClientModules")));
    EXPECT_TRUE(listen->TBankArten->isOpen());
    EXPECT_TRUE(listen->TTeams->isOpen());
    EXPECT_TRUE(ModuleRegistry::instance().run(QStringLiteral("FreeClientModules")));
    EXPECT_FALSE(listen->TBankArten->isOpen());
    wiring->releaseListModules();
    // The pointer in listen must not be used from here on, so the check asks the global function
    // again.
    EXPECT_EQ(DatenModulListen(), nullptr);
}

TEST_F(ProgramWiringTest, ClientSettingsAndHelpOpenFromTheirItems) {
    const struct {
        const char* item;
        const char* form;
    } cases[] = {
        {"EinstMandant", "TFormEinstellungen"},
        {"Globalhilfe1", "TDlgGlobalHilfe"},
    };
    showAdministratorMenus();
    for (const auto& c : cases) {
        vx::test::ScriptedWindows windows;
        windows.onModal(QString::fromUtf8(c.form),
                        [](vx::ui::Form&) { return DialogResult::Cancel; });
        item(c.item)->trigger();
        EXPECT_EQ(windows.shown(), QStringList{QString::fromUtf8(c.form)}) << c.item;
    }
    // The settings window let go of the client record.
    EXPECT_EQ(dm->TMandanten->state(), vx::db::State::Browse);
}

TEST_F(ProgramWiringTest, StartBuildsTheInputListsOnceTheDataModuleExists) {
    // Starts as true, so the check below also fails if the factory is never called.
    bool formBeforeDataModule = true;
    // This factory builds nothing. It notes, at the moment the data module's turn comes, whether
    // the input list form already exists; it must not, since the lists need an open data module.
    ModuleRegistry::instance().addFactory(QStringLiteral("TDatenModul"), [&] {
        formBeforeDataModule = FormEingabeListen() != nullptr;
    });
    vx::shell::CreationSwitches cs;
    vx::shell::StartProgress progress(vx::shell::startSchritte(cs, 0), nullptr);
    const vx::shell::CreationReport report =
        vx::shell::runCreation(cs, ModuleRegistry::instance(), progress);
    EXPECT_FALSE(formBeforeDataModule);
    EXPECT_NE(FormEingabeListen(), nullptr);
    EXPECT_NE(DatenModulListen(), nullptr);
    EXPECT_TRUE(report.created.contains(QStringLiteral("TDatenModulListen")));
}

// A picker returns the key of the record taken, here "HR" and not the text "Herr". Cancelling
// returns an empty string, and so does "TerminArt", for which no window opens at all.
TEST_F(ProgramWiringTest, SettingsPickersAnswerTheKeyTaken) {
    vx::db::Table& anreden = *dm->TAnreden;
    anreden.append();
    anreden.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("HR"));
    anreden.fieldByName(QStringLiteral("Anrede")).setValue(QStringLiteral("Herr"));
    anreden.post();
    const struct {
        const char* liste;
        bool take;
        QString expected;
        QStringList shown;
    } cases[] = {
        {"Anrede", true, QStringLiteral("HR"), {QStringLiteral("TFormAnreden")}},
        {"Anrede", false, QString(), {QStringLiteral("TFormAnreden")}},
        {"TerminArt", true, QString(), {}},
    };
    for (const auto& c : cases) {
        vx::test::ScriptedWindows windows;
        windows.onModal(QStringLiteral("TFormAnreden"), [&](vx::ui::Form& f) {
            auto& list = static_cast<TFormAnreden&>(f);
            // Puts the list's cursor on the record that the click below is to take.
            EXPECT_TRUE(list.table()->locate(QStringLiteral("IDa"), {QStringLiteral("HR")}));
            if (!c.take)
                return DialogResult::Cancel;
            // The click goes through the form's own handler, which sets the modal result. That
            // result is returned as the answer, just as if a user had closed the window.
            list.ToolButtonTake->click();
            return f.modalResult();
        });
        EXPECT_EQ(vx::shell::ProgramWiring::pickForSettings(nullptr, QString::fromUtf8(c.liste)),
                  c.expected)
            << c.liste << c.take;
        EXPECT_EQ(windows.shown(), c.shown) << c.liste;
    }
}

namespace {
// The list is kept in a static, so the sink can reach it without capturing anything. It lives on
// after the test and is therefore cleared before use.
QList<QUrl>& openedUrls() {
    static QList<QUrl> urls;
    return urls;
}
}  // namespace

// The hint shown when a second employee is added offers "&zum Wiki": it opens the wiki page
// of the active window in the browser.
TEST_F(ProgramWiringTest, TheWikiButtonOfTheSecondEmployeeHintOpensTheWikiPage) {
    vx::shell::ProgramWiring::installDataModuleHooks(*dm);
    // The page is found by number: the entry 02100 belongs to help code 2100, so the leading zero
    // does not count. The name after it becomes the last part of the address.
    program.writeFile(QStringLiteral("Velmarix.wiki"), "02100 Mitarbeiter_bearbeiten\n");
    vx::shell::setHelpWikiEnabled(true);
    // The help code is shared by the whole process. The exchange returns the old one, which is put
    // back at the end.
    const int previous = vx::ui::exchangeHelpCode(2100);
    openedUrls().clear();
    // Takes the addresses that would go to the browser. Returning true reports each as opened.
    vx::os::setUrlSink([](const QUrl& u) {
        openedUrls() << u;
        return true;
    });
    dialogs.expectMatch(vx::ui::MessageKind::Warning,
                        QRegularExpression(QStringLiteral("^Wenn Sie einen weiteren Mitarbeiter")),
                        DialogResult::Yes);
    // Appending the employee is what brings up the hint, and Yes is the answer of its wiki button.
    // The new record is then dropped with cancel(), so no employee is added.
    dm->TBenutzer->append();
    dm->TBenutzer->cancel();
    vx::os::setUrlSink(nullptr);
    vx::ui::exchangeHelpCode(previous);
    EXPECT_EQ(openedUrls(), QList<QUrl>{QUrl(QStringLiteral("https://wiki.velmarix.de/index.php/"
                                                            "Mitarbeiter_bearbeiten"))});
}

// An empty document counter names the kind whose number is missing.
TEST_F(ProgramWiringTest, AnEmptyDocumentCounterNamesItsKind) {
    vx::shell::ProgramWiring::installDataModuleHooks(*dm);
    // A second table object on the same folder and name. The entry is written through it, and the
    // data module's own TMandantNummern keeps its cursor.
    vx::db::Table t(*dm->database());
    t.setFolder(dm->TMandantNummern->folder());
    t.setTableName(dm->TMandantNummern->tableName());
    t.open();
    t.append();
    t.fieldByName(QStringLiteral("MandantID")).setValue(1);
    // Names the client, the kind and the starting date, but no number. This gap is what the test
    // is about.
    t.fieldByName(QStringLiteral("Code")).setValue(int(vx::core::NummernBelege));
    t.fieldByName(QStringLiteral("AbDatum")).setValue(QDate(2024, 1, 1));
    t.post();
    ASSERT_TRUE(dm->TMandanten->locate(QStringLiteral("ID"), {1}));
    // Loads the settings of the client located just before, so the order of the two lines matters.
    ASSERT_TRUE(dm->SetEinstellungen());
    dialogs.expect(vx::ui::MessageKind::Error,
                   QStringLiteral("Im Mandantenstamm ist keine Nummer für Lieferscheine "
                                  "hinterlegt!"));
    // The requested date lies after the entry's AbDatum, so the entry applies and its missing
    // number is the reason for the message. The caller then gets -1 instead of a number.
    EXPECT_EQ(dm->numberRanges()->NummerVergeben(vx::core::NummerZiehen, vx::core::NummernBelege, 3,
                                                 QDate(2024, 5, 2)),
              -1);
}

// The employee's and the workstation's own settings open from the main window's items, the
// text blocks from the document list's item.
TEST_F(ProgramWiringTest, EmployeeAndWorkstationSettingsOpenFromTheirItems) {
    const struct {
        const char* item;
        const char* form;
    } cases[] = {
        {"EinstBenutzer", "TFormEinstBenutzer"},
        {"EinstArbeitsplatz", "TFormArbeitsplatz"},
        {"Druckerzuweisung1", "TFormBenutzerDrucker"},
        {"MitarbeiterTextbausteine", "TFormBenutzerTextbausteine"},
    };
    main->ApplyFeatureSwitches();
    for (const auto& c : cases) {
        vx::test::ScriptedWindows windows;
        windows.onModal(QString::fromUtf8(c.form),
                        [](vx::ui::Form&) { return DialogResult::Cancel; });
        // Asks the main window directly, because the fixture's item() would report a missing name
        // as a failure. A command that is no item of this window is run through the catalogue with
        // the main window as its parent.
        if (QAction* a = main->item(QString::fromUtf8(c.item))) {
            EXPECT_TRUE(a->isEnabled()) << c.item;
            a->trigger();
        } else {
            EXPECT_TRUE(vx::ui::catalogue().run(QString::fromUtf8(c.item), main.get())) << c.item;
        }
        EXPECT_EQ(windows.shown(), QStringList{QString::fromUtf8(c.form)}) << c.item;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The workstation dialog's OK takes its values into what the main window writes at its close.
TEST_F(ProgramWiringTest, WorkstationDialogChangesTheMainWindowsValues) {
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TFormArbeitsplatz"), [](vx::ui::Form& f) {
        // The radio button is found by its caption "aus"; choosing it is expected to arrive as
        // PreisAnzeige 2.
        for (QRadioButton* r : f.findChildren<QRadioButton*>())
            if (r->text() == QStringLiteral("aus"))
                r->setChecked(true);
        f.findChild<QCheckBox*>(QStringLiteral("CheckBoxWizard"))->setChecked(true);
        // OK is clicked instead of just returned, because the dialog takes over its values in the
        // button's handler.
        f.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        return f.modalResult();
    });
    item("EinstArbeitsplatz")->trigger();
    EXPECT_EQ(main->fensterPositionen().PreisAnzeige, 2);
    EXPECT_TRUE(main->fensterPositionen().Wizard);
}

// A workstation that starts the reminder program starts it when its dialog is closed.
TEST_F(ProgramWiringTest, TheWorkstationDialogStartsTheReminderItAsksFor) {
    QStringList started;
    // Replaces the launching of the reminder: running says that none is active, and start notes
    // the call without starting a process.
    vx::shell::ReminderLaunch launch;
    launch.running = [] { return false; };
    launch.start = [&](const QString& p, const QStringList& a, const QString&) {
        // Keeps the program's file name without its folder, so the check does not depend on where
        // the program lies.
        started << QFileInfo(p).fileName() + u' ' + a.join(u'|');
        return true;
    };
    main->setReminderLaunch(launch);
    // A global of the whole process, set back to 0 at the end of the test.
    vx::core::toolsGlobals().CurrentUserID = 1;
    // Switched off again, the dialog starts nothing more.
    for (const bool reminder : {true, false}) {
        vx::test::ScriptedWindows windows;
        windows.onModal(QStringLiteral("TFormArbeitsplatz"), [reminder](vx::ui::Form& f) {
            f.findChild<QCheckBox*>(QStringLiteral("CheckBoxReminder"))->setChecked(reminder);
            f.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
            return f.modalResult();
        });
        item("EinstArbeitsplatz")->trigger();
        // One start after each round: the first round makes it, and the second, with the box
        // unchecked, must add none. The assertion also makes sure that started[0] exists below.
        ASSERT_EQ(started.size(), 1);
    }
    EXPECT_TRUE(started[0].startsWith(QStringLiteral("Reminder vxr1#")))
        << started[0].toStdString();
    // The beginning and the number of "#" signs are checked; what stands between them is left
    // open.
    EXPECT_EQ(started[0].count(u'#'), 2);
    vx::core::toolsGlobals().CurrentUserID = 0;
}

// The employee settings change the options the session keeps for him and his user file.
TEST_F(ProgramWiringTest, EmployeeSettingsChangeTheSessionsOptions) {
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TFormEinstBenutzer"), [](vx::ui::Form& f) {
        // Entry 3 of ComboBox4 is the value expected in BelegeAusgabe[4].
        f.findChild<QComboBox*>(QStringLiteral("ComboBox4"))->setCurrentIndex(3);
        f.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
        return f.modalResult();
    });
    item("EinstBenutzer")->trigger();
    EXPECT_EQ(main->session()->optionen().BelegeAusgabe[4], 3);
    // Loads the options afresh, so a change that reached the session but not the employee's stored
    // options would fail here.
    EXPECT_EQ(vx::core::LoadFormOptionen(1, false).BelegeAusgabe[4], 3);
}

// "Mitar&beiter" gives the birthday notice and the maintenance notice again, in that order,
// however the settings were closed.
TEST_F(ProgramWiringTest, EmployeeSettingsGiveBothNoticesAgain) {
    // The catalogue is shared by the whole process. The two notice commands are replaced by ones
    // that note their names, and the saved entries are put back before the results are compared.
    vx::ui::Catalogue& c = vx::ui::catalogue();
    QStringList calls;
    std::vector<std::pair<QString, vx::ui::CommandEntry>> saved;
    for (const QString& name :
         {QStringLiteral("MeldeGeburtstage"), QStringLiteral("MeldeWartungen")}) {
        if (const vx::ui::CommandEntry* e = c.command(name))
            saved.emplace_back(name, *e);
        c.addCommand(name, [&calls, name](QWidget*) { calls << name; });
    }
    // One round with OK and one with Cancel, each giving both notices, which makes four calls in
    // all.
    for (const bool ok : {true, false}) {
        vx::test::ScriptedWindows windows;
        windows.onModal(QStringLiteral("TFormEinstBenutzer"), [ok](vx::ui::Form& f) {
            f.findChild<QPushButton*>(ok ? QStringLiteral("ButtonOK")
                                         : QStringLiteral("ButtonAbbrechen"))
                ->click();
            return f.modalResult();
        });
        item("EinstBenutzer")->trigger();
    }
    for (const auto& [name, entry] : saved)
        c.addCommand(name, entry.action, entry.visible);
    EXPECT_EQ(calls,
              (QStringList{QStringLiteral("MeldeGeburtstage"), QStringLiteral("MeldeWartungen"),
                           QStringLiteral("MeldeGeburtstage"), QStringLiteral("MeldeWartungen")}));
}

// Module index 12 looks the employee up again after his list and goes on to the addresses.
TEST_F(ProgramWiringTest, CheckingTheEmployeeAgainGoesOnToTheAddresses) {
    int addresses = 0;
    // Takes the place of the address window and counts how often it is opened.
    ModuleRegistry::instance().addModuleWindow(vx::shell::Modul::Adressen, [&] {
        ++addresses;
        return 0;
    });
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TFormBenutzer"),
                    [](vx::ui::Form&) { return DialogResult::Cancel; });
    // The module index is set first and SwitchModule() then acts on it. Although the employee list
    // is cancelled, the switch goes on to the addresses and leaves the index at 0.
    main->AktivesModul = 12;
    main->SwitchModule();
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormBenutzer")});
    EXPECT_EQ(addresses, 1);
    EXPECT_EQ(main->AktivesModul, 0);
}

// A record the quick search found elsewhere opens the module window that shows it; a text
// searches the tasks.
TEST_F(ProgramWiringTest, QuickSearchJumpsToTheFoundRecordsModule) {
    int articles = 0;
    QString shownKey;
    ModuleRegistry::instance().addModuleWindow(vx::shell::Modul::Artikel, [&] {
        ++articles;
        // The window goes to the record and clears the jump.
        shownKey = main->gotoZiel().Key;
        main->gotoZiel() = {};
        return 0;
    });
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TDlgSchnellsuche"), [](vx::ui::Form&) {
        // Fills the shared result as the dialog does when a record is chosen, then returns the
        // dialog's own result code for that case. The 20 is what leads to the article window, and
        // "4711" is the key the window must find in gotoZiel().
        vx::shell::scanResult() = {QStringLiteral("4711"), 20, false, 0};
        return TDlgSchnellsuche::kRecordKey;
    });
    main->QuickSearch();
    EXPECT_EQ(articles, 1);
    EXPECT_EQ(shownKey, QStringLiteral("4711"));
    // The result is shared by the whole process, so it is emptied for the tests that follow.
    vx::shell::scanResult() = {};
}

// The saved system configuration gives every active client its missing tables, each by its
// own record, and leaves the active client's folders and open tables as they were.
TEST_F(ProgramWiringTest, SystemConfigurationChecksEveryClientsOwnTables) {
    vx::test::addPlain(mandanten(),
                       {{"ID", 2}, {"Bezeichnung", "Filiale"}, {"DatenVerzeichnis", "Daten2"}});
    vx::test::addPlain(mandanten(),
                       {{"ID", 3}, {"Bezeichnung", "INAKTIV alt"}, {"DatenVerzeichnis", "Daten3"}});
    mandanten().refresh();
    // Remembered because the check visits the folders of other clients and must come back to this
    // one.
    const QString datenpfad = dm->Datenpfad;
    // Works out a client's folder from its number and data directory and asks whether the table
    // Belege lies there. The table serves as the sign that the client was checked.
    const auto belegeOf = [this](int id, const char* folder) {
        vx::core::MandantOrdnerDaten d;
        d.ID = id;
        d.DatenVerzeichnis = QString::fromUtf8(folder);
        const vx::core::MandantVerzeichnisse v =
            vx::core::computeMandantVerzeichnisse(dm->programDir(), d, false);
        return dm->database()->tableExists(v.clientFolder(), QStringLiteral("Belege"));
    };
    // The table must be missing beforehand, or finding it after the run would prove nothing.
    ASSERT_FALSE(belegeOf(2, "Daten2"));
    vx::test::ScriptedWindows windows;
    // The dialog saves nothing here. A plain OK in mode 2 is enough to have the clients checked.
    windows.onModal(QStringLiteral("TFormKonfig"), [](vx::ui::Form&) { return DialogResult::Ok; });
    EXPECT_TRUE(ModuleRegistry::instance().runKonfigDialog(2));
    EXPECT_TRUE(belegeOf(2, "Daten2"));
    EXPECT_FALSE(belegeOf(3, "Daten3"));
    EXPECT_EQ(dm->Datenpfad, datenpfad);
    EXPECT_TRUE(dm->TBelege->isOpen());
    EXPECT_TRUE(dm->TAdressen->isOpen());
}

// Birthdays switched on by the saved configuration: the birthday check runs at once, before the
// program ends; saved again with the switch as it was, it does not.
TEST_F(ProgramWiringTest, SwitchingBirthdaysOnRunsTheBirthdayCheck) {
    // Starts with birthdays off, so the value the dialog saves below is a real change from 0 to 1.
    setSystemSwitches("Modus=1\nGeburtstag=0");
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TFormKonfig"), [this](vx::ui::Form&) {
        // As the dialog saves it.
        setSystemSwitches("Modus=1\nGeburtstag=1");
        return DialogResult::Ok;
    });
    int laeufe = 0;
    const auto vorher =
        std::exchange(vx::batch::runnerHooks().employeeExists, [](int) { return true; });
    const auto zurueck =
        qScopeGuard([vorher] { vx::batch::runnerHooks().employeeExists = vorher; });
    // Registers a counting job under 52. A refusal ends the test here, since the count would
    // otherwise say nothing about this job.
    ASSERT_EQ(vx::batch::ActionRegistry::instance().add(52, 11,
                                                        [&laeufe](vx::batch::JobContext& job) {
                                                            ++laeufe;
                                                            // The number the message reports: 2 here gives "2
                                                            // Geburtstagsverweise korrigiert!".
                                                            job.state().Counter1 = 2;
                                                        }),
              vx::batch::ActionRegistry::Refusal::None);
    // The job refers to the local counter, so it must leave the shared registry before the counter
    // goes out of scope.
    const auto weg = qScopeGuard([] { vx::batch::ActionRegistry::instance().remove(52); });
    dialogs.expect(vx::ui::MessageKind::Information,
                   QStringLiteral("2 Geburtstagsverweise korrigiert!"));
    EXPECT_TRUE(ModuleRegistry::instance().runKonfigDialog(2));
    // The message must have come by now. The second run below has none announced, as it must not
    // start the job.
    dialogs.verifyAllUsed();
    EXPECT_EQ(laeufe, 1);
    EXPECT_TRUE(DatenModulIni()->KonfigGeaendert);
    // From now on the dialog answers OK without changing a switch, so birthdays stay on and the
    // count stays at 1.
    windows.onModal(QStringLiteral("TFormKonfig"), [](vx::ui::Form&) { return DialogResult::Ok; });
    EXPECT_TRUE(ModuleRegistry::instance().runKonfigDialog(2));
    EXPECT_EQ(laeufe, 1);
}

// Which client records the saved configuration walks: the record 0 and the negative lock
// records are no clients, and only a name beginning with "inaktiv" (any case) is inactive.
TEST_F(ProgramWiringTest, SystemConfigurationSkipsLockRecordsAndInactiveClients) {
    // The records 0 and -51 bear ordinary names, so their numbers alone rule them out. "INAKTI" is
    // one letter short of the word and "Filiale inaktiv" has it at the end, so both count as
    // active.
    const struct {
        int id;
        const char* name;
        const char* folder;
        bool checked;
    } cases[] = {
        {0, "Zentrale", "Daten0", false},        {-51, "Buchungssperre", "Daten51", false},
        {4, "inaktiv Filiale", "Daten4", false}, {5, "INAKTI", "Daten5", true},
        {6, "Filiale inaktiv", "Daten6", true},
    };
    for (const auto& c : cases)
        vx::test::addPlain(mandanten(), {{"ID", c.id},
                                         {"Bezeichnung", QString::fromUtf8(c.name)},
                                         {"DatenVerzeichnis", QString::fromUtf8(c.folder)}});
    mandanten().refresh();
    // The table Belege in a client's folder is again the sign that the client was checked.
    const auto belegeOf = [this](int id, const char* folder) {
        vx::core::MandantOrdnerDaten d;
        d.ID = id;
        d.DatenVerzeichnis = QString::fromUtf8(folder);
        const vx::core::MandantVerzeichnisse v =
            vx::core::computeMandantVerzeichnisse(dm->programDir(), d, false);
        return dm->database()->tableExists(v.clientFolder(), QStringLiteral("Belege"));
    };
    vx::test::ScriptedWindows windows;
    windows.onModal(QStringLiteral("TFormKonfig"), [](vx::ui::Form&) { return DialogResult::Ok; });
    // One run covers all the records. The loop after it looks into each folder and names number
    // and client where the result differs.
    EXPECT_TRUE(ModuleRegistry::instance().runKonfigDialog(2));
    for (const auto& c : cases)
        EXPECT_EQ(belegeOf(c.id, c.folder), c.checked) << c.id << " " << c.name;
}
