#include "shell/forms/TVelmarixMainForm.h"

#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/employees/PasswordHash.h"
#include "core/settings/IniFile.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/print/PdfDevice.h"
#include "platform/ui/Catalogue.h"
#include "shell/ModuleRegistry.h"
#include "shell/forms/TDlgHaftung.h"
#include "shell/forms/TFormQuickStart.h"
#include "testsupport/Controls.h"
#include "testsupport/ScriptedDialogs.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/TempProgramFolder.h"
#include "testsupport/Typing.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

using vx::shell::ModuleRegistry;
using vx::test::ctl;
using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

// Gives the administrator the password "geheim", past the employee rules, so that the login
// dialog asks for it.
bool giveAdministratorPassword(TDatenModul& dm) {
    vx::db::Table& b = *dm.TBenutzer;
    auto rules = std::move(b.beforePost);
    b.beforePost = nullptr;
    const bool found = b.locate("ID", {1});
    if (found) {
        b.edit();
        b.fieldByName("PasswortHash").setValue(vx::core::hashPassword(QStringLiteral("geheim")));
        b.post();
    }
    b.beforePost = std::move(rules);
    return found;
}

class MainFormTest : public ::testing::Test {
protected:
    void SetUp() override {
        vx::core::setFastPasswordHashing(true);
        vx::core::toolsGlobals().ReportDir = program.path() + QStringLiteral("/");
        ModuleRegistry::instance().clear();
        ASSERT_TRUE(vx::core::GetProgrammVersion());
    }
    void TearDown() override {
        ModuleRegistry::instance().clear();
        vx::core::ClearBelegRechte();
        vx::core::toolsGlobals() = {};
    }
    void settings(const QByteArray& system) {
        // The first key of a name wins: a case's own Modus comes before the default.
        program.writeFile(QStringLiteral("Velmarix.ini"), "[System]\n" + system + "Modus=1\n");
        ini.reset();
        ini = std::make_unique<TDatenModulIni>();
    }
    vx::test::TempProgramFolder program;
    std::unique_ptr<TDatenModulIni> ini;
};

}  // namespace

TEST_F(MainFormTest, FeatureSwitchesDecideWhatIsShown) {
    struct Case {
        QByteArray system;
        QStringList shown, hidden;
    };
    const std::vector<Case> cases = {
        {"Objekte=1\nVersandUPS=1\nGeburtstag=0\nTelefonIndex=1\n",
         {"ToolButtonObjekte", "Versand1", "UPSPakete1", "ObjektStatus1",
          "TelefonnummernIndexAktualisieren"},
         {"Geburtstage1", "DPD1", "ToolButtonVorgaenge", "BelegWizard1",
          "VertreterinBelegensetzen1"}},
        {"Modus=2\nVorgaenge=1\nGeburtstag=1\nVersandDPD=1\nAllIn=1\n",
         {"ToolButtonVorgaenge", "Geburtstage1", "Versand1", "DPD1", "BelegWizard1",
          "Konfektionsgren1", "MahnstatusbeiLiefersperresetzen1"},
         {"UPSPakete1", "PruefundenSorvanta", "VertreterinBelegensetzen1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.system.toStdString());
        settings(c.system);
        TVelmarixMainForm form;
        for (const QString& name : c.shown)
            EXPECT_TRUE(form.item(name)->isVisible()) << name.toStdString();
        for (const QString& name : c.hidden)
            EXPECT_FALSE(form.item(name)->isVisible()) << name.toStdString();
        // Nothing registered the wizard: F9 does nothing either.
        EXPECT_FALSE(form.item("BelegWizard1")->isEnabled());
    }
}

TEST_F(MainFormTest, ModuleButtonsNeedRightsAndAModuleWindow) {
    settings({});
    TVelmarixMainForm form;
    vx::core::TBenutzerRechte& r = vx::core::BenutzerRechte();
    r.ModulAdressen = r.ModulArtikel = true;
    int shownAddresses = 0;
    ModuleRegistry::instance().addModuleWindow(vx::shell::Modul::Adressen, [&] {
        ++shownAddresses;
        return 2;  // the address window asks for the articles, which are not built
    });
    auto* adressen = ctl<QToolButton>(&form, "ToolButtonAdressen");
    auto* artikel = ctl<QToolButton>(&form, "ToolButtonArtikel");

    // Before login the buttons and Alt+1 do nothing.
    EXPECT_FALSE(adressen->isEnabled());
    form.GoModule(1);
    EXPECT_EQ(shownAddresses, 0);

    form.EnableSessionControls(true);
    EXPECT_TRUE(adressen->isEnabled());
    EXPECT_FALSE(artikel->isEnabled());
    EXPECT_TRUE(form.item("System1")->isEnabled());
    form.GoModule(1);
    EXPECT_EQ(shownAddresses, 1);
    EXPECT_EQ(form.AktivesModul, 0);
    EXPECT_EQ(form.LetztesModul, 1);

    // Without the right the window is not shown although it exists.
    r.ModulAdressen = false;
    form.AktivesModul = 1;
    form.SwitchModule();
    EXPECT_EQ(shownAddresses, 1);
}

TEST_F(MainFormTest, RightsShowTheAdministratorsMenus) {
    settings({});
    TVelmarixMainForm form;
    vx::shell::SessionRights r;
    r.DarfBenutzerBearbeiten = true;
    form.applyRights(r);
    EXPECT_TRUE(form.item("Mandanten1")->isVisible());
    EXPECT_TRUE(form.item("N2")->isVisible());
    EXPECT_FALSE(form.item("Wartung")->isVisible());
    EXPECT_FALSE(form.item("EinstSystem")->isVisible());
    r = {};
    r.Administrator = true;
    form.applyRights(r);
    EXPECT_TRUE(form.item("Wartung")->isVisible());
    EXPECT_TRUE(form.item("EinstSystem")->isVisible());
    EXPECT_FALSE(form.item("Benutzer1")->isVisible());
    EXPECT_FALSE(form.item("N2")->isVisible());
    EXPECT_FALSE(ctl<QComboBox>(&form, "ComboBoxMandant")->isEnabled());
}

TEST_F(MainFormTest, FirstStartRunsTheQuickSetupAndLogsTheAdministratorIn) {
    settings({});
    TDatenModul dm(program.path());
    ASSERT_TRUE(dm.DatenModulCreate());
    TVelmarixMainForm form;
    form.attachDataModule(&dm, true);

    vx::test::ScriptedWindows windows;
    windows.onModal("TFormQuickStart", [&dm](vx::ui::Form& f) {
        vx::db::Table& m = *dm.TMandanten;
        m.fieldByName("Name1").setValue(QStringLiteral("Muster GmbH"));
        m.fieldByName("Ort").setValue(QStringLiteral("Ulm"));
        m.fieldByName("WaehrungIDa").setValue(QStringLiteral("€"));
        ctl<QPushButton>(&f, "ButtonOK")->click();
        return f.modalResult();
    });
    windows.onModal("TDlgLogin", [](vx::ui::Form& f) {
        ctl<QLineEdit>(&f, "EditKennung")->setText(QStringLiteral("ADM"));
        ctl<QLineEdit>(&f, "EditPasswort")->setText(QStringLiteral("geheim"));
        ctl<QPushButton>(&f, "ButtonOK")->click();
        return f.modalResult();
    });
    // The administrator has a password: the login dialog asks for it.
    ASSERT_TRUE(giveAdministratorPassword(dm));
    vx::test::ScriptedDialogs dialogs;
    dialogs.expectMatch(MessageKind::Warning, QRegularExpression("^Sie haben den Druck"),
                        DialogResult::Yes);
    // The workstation starts the reminder: it starts once the employee is logged in.
    form.fensterPositionen().Reminder = true;
    QStringList reminder;
    vx::shell::ReminderLaunch launch;
    launch.running = [] { return false; };
    launch.start = [&](const QString&, const QStringList& a, const QString&) {
        reminder << a;
        return vx::core::toolsGlobals().CurrentUserID == 1;
    };
    form.setReminderLaunch(launch);

    form.FormActivate();
    EXPECT_TRUE(form.HauptfensterBereit());
    ASSERT_EQ(reminder.size(), 1);
    EXPECT_TRUE(reminder[0].startsWith(QStringLiteral("vxr1#")));
    EXPECT_EQ(windows.shown().join(u',').toStdString(), "TFormQuickStart,TDlgLogin");
    vx::core::IniFile file;
    ASSERT_TRUE(file.load(program.filePath("Velmarix.ini")));
    EXPECT_TRUE(file.readBool("System", "Init", false));
    EXPECT_TRUE(dm.TabellenOffen);
    EXPECT_EQ(dm.Mandant.ID, 1);
    EXPECT_EQ(vx::core::toolsGlobals().CurrentUserID, 1);
    EXPECT_EQ(ctl<QLabel>(&form, "StatusPanel0")->text(), QStringLiteral("Administrator"));
    EXPECT_EQ(ctl<QComboBox>(&form, "ComboBoxMandant")->currentText(),
              QStringLiteral("Muster GmbH"));
    EXPECT_TRUE(form.item("Wartung")->isVisible());
}

TEST_F(MainFormTest, QuickSetupClosingQuestionDecidesItsResult) {
    settings({});
    TDatenModul dm(program.path());
    ASSERT_TRUE(dm.DatenModulCreate());
    struct Case {
        DialogResult answer;
        int ergebnis;
        bool closed;
    };
    for (const Case& c : {Case{DialogResult::Yes, 2, true}, Case{DialogResult::No, 1, true},
                          Case{DialogResult::Ok, 3, true}, Case{DialogResult::Cancel, -1, false}}) {
        dm.TMandanten->first();
        dm.TMandanten->edit();
        dm.TMandanten->fieldByName("Telefon1").setValue(QStringLiteral("0711-123456"));
        TFormQuickStart dlg(dm);
        dlg.show();
        vx::test::ScriptedDialogs dialogs;
        dialogs.expectMatch(MessageKind::Confirmation,
                            QRegularExpression("^Velmarix wird jetzt ohne Grundeinstellung"),
                            c.answer);
        ctl<QPushButton>(&dlg, "ButtonAbbrechen")->click();
        EXPECT_EQ(dlg.Ergebnis, c.ergebnis);
        EXPECT_EQ(dlg.isVisible(), !c.closed);
        // Leaving the client untouched: closing without saving cancels its edit.
        EXPECT_EQ(dm.TMandanten->state() == vx::db::State::Browse, c.closed);
        if (!c.closed)
            dm.TMandanten->cancel();
        EXPECT_TRUE(dialogs.transcript().back().buttonTexts.contains("Velmarix beenden"));
    }
}

// The quick start offers the program's own PDF device besides the queues and takes it for a
// workstation without a default queue, so that its first prints have a printer.
TEST_F(MainFormTest, QuickSetupOffersThePdfDeviceAndTakesItWithoutADefaultQueue) {
    const QString pdf = vx::print::PdfDevice::deviceName();
    for (const auto& [system, chosen] :
         {std::pair{QString(), pdf},
          {QStringLiteral("Laser"), QStringLiteral("Laser")},
          {QStringLiteral("Laser,winspool,Ne00:"), QStringLiteral("Laser")}})
        EXPECT_EQ(DefaultPrinterName(system), chosen) << system.toStdString();
    settings({});
    TDatenModul dm(program.path());
    ASSERT_TRUE(dm.DatenModulCreate());
    dm.TMandanten->first();
    dm.TMandanten->edit();
    TFormQuickStart dlg(dm);
    dlg.show();
    auto* drucker = ctl<QComboBox>(&dlg, "ComboBoxDrucker1");
    EXPECT_GE(drucker->findText(pdf), 0);
    EXPECT_EQ(drucker->currentText(), DefaultPrinterName());
    EXPECT_EQ(dlg.choices().drucker1, DefaultPrinterName());
    dm.TMandanten->cancel();
}

TEST_F(MainFormTest, QuickSetupSuggestsTheFaxPrefixAndWithdrawsItUntouched) {
    settings({});
    TDatenModul dm(program.path());
    ASSERT_TRUE(dm.DatenModulCreate());
    dm.TMandanten->first();
    dm.TMandanten->edit();
    dm.TMandanten->fieldByName("Telefon1").setValue(QStringLiteral("0711-123456"));
    dm.TMandanten->fieldByName("EMail").setValue(QStringLiteral("info@muster.de"));
    TFormQuickStart dlg(dm);
    dlg.show();
    auto* fax = ctl<QLineEdit>(&dlg, "EditFax1");
    QFocusEvent in(QEvent::FocusIn), out(QEvent::FocusOut);
    QCoreApplication::sendEvent(fax, &in);
    EXPECT_EQ(dm.TMandanten->fieldByName("Fax1").asString(), QStringLiteral("0711-"));
    QCoreApplication::sendEvent(fax, &out);
    EXPECT_TRUE(dm.TMandanten->fieldByName("Fax1").isNull());

    auto* home = ctl<QLineEdit>(&dlg, "EditHomepage");
    QCoreApplication::sendEvent(home, &in);
    EXPECT_EQ(dm.TMandanten->fieldByName("HomePage").asString(), QStringLiteral("www.muster.de"));
    home->end(false);
    vx::test::type(home, QStringLiteral("/shop"));  // typed behind it: kept
    QCoreApplication::sendEvent(home, &out);
    EXPECT_EQ(home->text().toStdString(), "www.muster.de/shop");
    dm.TMandanten->cancel();
}

TEST_F(MainFormTest, TermsNeedAcceptanceOnlyWhenAsked) {
    TDlgHaftung dlg;
    dlg.show();
    auto* weiter = ctl<QPushButton>(&dlg, "ButtonOK");
    EXPECT_FALSE(weiter->isEnabled());
    ctl<QRadioButton>(&dlg, "RadioButton1")->setChecked(true);
    EXPECT_TRUE(weiter->isEnabled());
    ctl<QRadioButton>(&dlg, "RadioButton2")->setChecked(true);
    EXPECT_FALSE(weiter->isEnabled());

    TDlgHaftung info;
    info.ZustimmungErforderlich = false;
    info.show();
    EXPECT_TRUE(ctl<QPushButton>(&info, "ButtonOK")->isEnabled());
    EXPECT_EQ(ctl<QPushButton>(&info, "ButtonOK")->text(), QStringLiteral("OK"));
    EXPECT_FALSE(ctl<QRadioButton>(&info, "RadioButton1")->isVisible());
}

// The main window's place and the workstation options are read when it is first shown and
// written when it closes, so that the next start finds them.
TEST_F(MainFormTest, WindowPositionsSurviveARestart) {
    settings("Init=1\n");
    TDatenModul dm(program.path());
    ASSERT_TRUE(dm.DatenModulCreate());
    dm.TMandanten->first();
    dm.CheckTables(false);
    ASSERT_TRUE(giveAdministratorPassword(dm));
    vx::test::ScriptedWindows windows;
    windows.onModal("TDlgLogin", [](vx::ui::Form& f) {
        ctl<QLineEdit>(&f, "EditKennung")->setText(QStringLiteral("ADM"));
        ctl<QLineEdit>(&f, "EditPasswort")->setText(QStringLiteral("geheim"));
        ctl<QPushButton>(&f, "ButtonOK")->click();
        return f.modalResult();
    });
    {
        TVelmarixMainForm form;
        form.attachDataModule(&dm, true);
        form.show();
        form.FormActivate();
        ASSERT_TRUE(form.HauptfensterBereit());
        form.fensterPositionen().PreisAnzeige = 2;
        form.dialSettings().DialPort = 3;
        form.dialSettings().DialSetup = true;
        form.resize(400, 300);
        form.move(40, 30);
        form.close();
    }
    TVelmarixMainForm next;
    // Small enough for the test screen, so that the place needs no correction.
    next.resize(400, 300);
    next.show();
    EXPECT_EQ(next.fensterPositionen().PreisAnzeige, 2);
    EXPECT_EQ(next.dialSettings().DialPort, 3);
    EXPECT_EQ(next.pos(), QPoint(40, 30));
}

namespace {

// The days and the Erledigt button of a task panel, as the window's keys reach them.
class PanelDays : public vx::shell::TaskPanelKeys {
public:
    void click(Button b) override { clicked << b; }
    int tage() const override { return tage_; }
    void setTage(int t) override { tage_ = t; }
    int tageMinimum() const override { return 1; }
    int tageMaximum() const override { return 360; }
    bool gruppeOffen() const override { return false; }
    void eigeneAufgaben() override {}
    void neuerEintrag() override {}
    QList<Button> clicked;
    int tage_ = 7;
};

}  // namespace

TEST_F(MainFormTest, TheWindowsKeysReachTheTaskPanel) {
    settings({});
    TVelmarixMainForm form;
    PanelDays panel;
    form.setTaskPanel(&panel);
    vx::test::type(&form, QStringLiteral("ttt"));
    EXPECT_EQ(panel.tage_, 3);
    vx::test::pressInWindow(&form, Qt::Key_B, Qt::ControlModifier);
    vx::test::pressInWindow(&form, Qt::Key_F11, Qt::ControlModifier);
    EXPECT_EQ(panel.clicked,
              QList<vx::shell::TaskPanelKeys::Button>({vx::shell::TaskPanelKeys::Button::Erledigt,
                                                       vx::shell::TaskPanelKeys::Button::Heute}));
    form.setTaskPanel(nullptr);
}

// Where an item sits and what it reads: the path of menus above it, then its caption.
TEST_F(MainFormTest, MenuItemsSitWhereTheyBelongWithTheirCaptions) {
    settings({});
    TVelmarixMainForm form;
    struct Case {
        const char* item;
        QStringList path;  // menus from the bar down, then the caption
    };
    const Case cases[] = {
        {"EinstBenutzer", {"&Konfiguration", "&Einstellungen", "Mitar&beiter"}},
        {"Jobabbrechen1", {"&Konfiguration", "aktiven Druckjob beenden", "Job abbrechen"}},
        {"Kassenbuch1", {"&System", "&Kassenbuch"}},
        {"Bankverbindungen1", {"&System", "Mandant-Ban&kverbindungen"}},
        {"DruckEinstellungen1", {"&System", "Beleg&druck-Definition"}},
        {"Lieferanten2", {"&Datenbank", "Alt-Umsätze", "Lieferanten"}},
        {"DateiAblageMandant", {"&Datenbank", "Datei-Ablage", "Mandant"}},
        {"ZahlungseingangsAssistent1", {"&Funktion", "Zahlungseingangs-Assistent"}},
        {"Kunden2", {"&Reporte", "&Umsatz-Statistik", "Kunden"}},
        {"FinanzStatus", {"&Reporte", "&Finanz-Status"}},
        {"BuchungvonRechnungenprfen1", {"Servi&ce", "Buchung von Rechnungen prüfen"}},
        {"Intensiv1", {"Servi&ce", "&Geburtstagsverweise prüfen", "&Intensiv"}},
        {"LieferantenUmstze1", {"Servi&ce", "Umsätze neu buchen", "Lieferanten-Umsätze"}},
        {"BelegSummenprfen1", {"Servi&ce", "Beleg-Summen prüfen"}},
        {"DPDImportRouting", {"&Versand", "&DPD", "Neue &Routingdaten importieren"}},
        {"Info1", {"&Hilfe", "Info ..."}},
        {"Lieferantenimportieren1",
         {"&Wartung", "Offene Posten / Verbindlichkeiten", "Verrechnung von Zahlungen prüfen"}},
        {"FibuErledigungbisJahr1", {"&Wartung", "Fibu-Erledigung bis Jahr"}},
    };
    for (const Case& c : cases) {
        QAction* a = form.item(QString::fromUtf8(c.item));
        ASSERT_NE(a, nullptr) << c.item;
        QStringList path{a->text()};
        for (QObject* p = a->parent(); p; p = p->parent())
            if (auto* m = qobject_cast<QMenu*>(p))
                path.prepend(m->title());
        EXPECT_EQ(path, c.path) << c.item;
    }
    EXPECT_EQ(form.item("ZahlungseingangsAssistent1")->shortcut(),
              QKeySequence(Qt::CTRL | Qt::Key_Z));
}

// Hidden items are disabled, so their keys cannot fire them, and a command of "Servi&ce" or
// "&Wartung" asks for its right again when it runs.
TEST_F(MainFormTest, RightsGuardTheServiceAndMaintenanceCommands) {
    settings({});
    int service = 0, wartung = 0, wizard = 0;
    vx::ui::Catalogue& c = vx::ui::catalogue();
    c.addCommand(QStringLiteral("BuchungvonRechnungenprfen1"), [&](QWidget*) { ++service; });
    c.addCommand(QStringLiteral("FibuErledigungbisJahr1"), [&](QWidget*) { ++wartung; });
    c.addCommand(QStringLiteral("BelegWizard1"), [&](QWidget*) { ++wizard; });
    struct Cleanup {
        ~Cleanup() {
            for (const char* n :
                 {"BuchungvonRechnungenprfen1", "FibuErledigungbisJahr1", "BelegWizard1"})
                vx::ui::catalogue().removeCommand(QString::fromUtf8(n));
        }
    } cleanup;
    TVelmarixMainForm form;
    QAction* pruefen = form.item("BuchungvonRechnungenprfen1");
    QAction* fibu = form.item("FibuErledigungbisJahr1");
    // Not logged in, menus hidden: nothing can run, F9 neither (the wizard is not shown).
    EXPECT_FALSE(pruefen->isEnabled());
    EXPECT_FALSE(fibu->isEnabled());
    EXPECT_FALSE(form.item("BelegWizard1")->isEnabled());
    pruefen->trigger();
    fibu->trigger();
    EXPECT_EQ(service + wartung + wizard, 0);

    struct Case {
        const char* name;
        int employee;
        bool menuRight;     // what the login showed
        bool currentRight;  // what the employee's record says when the command runs
        bool administrator;
        int service, wartung;
    };
    const Case cases[] = {
        {"employee with the right", 5, true, true, false, 1, 0},
        {"right taken away since the login", 5, true, false, false, 0, 0},
        {"maintenance for employee 1", 1, true, true, true, 1, 1},
        {"maintenance shown, but employee 2 is logged in", 2, true, true, true, 1, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        service = wartung = 0;
        vx::shell::SessionRights r;
        r.DarfBenutzerBearbeiten = k.menuRight;
        r.Administrator = k.administrator;
        form.applyRights(r);
        form.EnableSessionControls(true);
        vx::core::toolsGlobals().CurrentUserID = k.employee;
        vx::core::BenutzerRechte().DarfBenutzerBearbeiten = k.currentRight;
        EXPECT_TRUE(pruefen->isEnabled());
        EXPECT_EQ(fibu->isEnabled(), k.administrator);
        pruefen->trigger();
        fibu->trigger();
        EXPECT_EQ(service, k.service);
        EXPECT_EQ(wartung, k.wartung);
    }
    // Logged off: the menus are disabled and so are their items.
    form.EnableSessionControls(false);
    EXPECT_FALSE(pruefen->isEnabled());
    // Hidden again for an employee without the right.
    form.EnableSessionControls(true);
    form.applyRights({});
    EXPECT_FALSE(pruefen->isEnabled());
    EXPECT_FALSE(fibu->isEnabled());
}

// The routing import asks for the right to edit employees again when it runs.
TEST_F(MainFormTest, TheRoutingImportAsksForItsRightWhenItRuns) {
    settings("VersandDPD=1\n");
    int runs = 0;
    vx::ui::catalogue().addCommand(QStringLiteral("DPDImportRouting"), [&](QWidget*) { ++runs; });
    struct Cleanup {
        ~Cleanup() { vx::ui::catalogue().removeCommand(QStringLiteral("DPDImportRouting")); }
    } cleanup;
    TVelmarixMainForm form;
    vx::shell::SessionRights r;
    r.DarfBenutzerBearbeiten = true;
    form.applyRights(r);
    form.EnableSessionControls(true);
    vx::core::toolsGlobals().CurrentUserID = 5;
    QAction* import = form.item("DPDImportRouting");
    for (const bool right : {true, false}) {
        SCOPED_TRACE(right);
        runs = 0;
        vx::core::BenutzerRechte().DarfBenutzerBearbeiten = right;
        ASSERT_TRUE(import->isEnabled());
        import->trigger();
        EXPECT_EQ(runs, right ? 1 : 0);
    }
}

// "Info ..." shows the start window as a box with OK and the support line.
TEST_F(MainFormTest, InfoShowsTheStartWindowWithTheSupportLine) {
    settings({});
    TVelmarixMainForm form;
    vx::test::ScriptedWindows windows;
    QString line;
    bool progress = true, ok = false;
    windows.onModal(QStringLiteral("TFormStart"), [&](vx::ui::Form& f) {
        line = ctl<QLabel>(&f, "LabelStart")->text();
        progress = !ctl<QWidget>(&f, "ProgressBar")->isHidden();
        ok = !ctl<QWidget>(&f, "ButtonOK")->isHidden();
        ctl<QPushButton>(&f, "ButtonOK")->click();
        return f.modalResult();
    });
    ASSERT_TRUE(form.item("Info1")->isEnabled());
    form.item("Info1")->trigger();
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormStart")});
    EXPECT_EQ(line, QStringLiteral("Supportanfragen bitte richten an support@velmarix.de"));
    EXPECT_FALSE(progress);
    EXPECT_TRUE(ok);
}
