/*
 * Connects the shell's modules with the main window and the data module, both reached through
 * getters that are asked at the time of use because either may be absent. The constructor
 * registers commands in the catalogue, factories and a shutdown step in the registry, and the
 * global key ports. The list rules and the lookup module come later, through createListModules,
 * once a database exists. The destructor undoes the ports and commands and lets the list modules
 * go while the data module still lives.
 */
#include "shell/forms/ProgramWiring.h"

#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/BelegTexte.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "shell/ModuleRegistry.h"
#include "shell/Session.h"
#include "shell/einstellungen/forms/EinstellungenLauf.h"
#include "shell/forms/GlobalKeys.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/keys/KeyPorts.h"
#include "shell/konfig/ExternMenu.h"
#include "shell/konfig/forms/TFormArbeitsplatz.h"
#include "shell/konfig/forms/TFormBenutzer.h"
#include "shell/konfig/forms/TFormEinstBenutzer.h"
#include "shell/konfig/forms/TFormKonfig.h"
#include "shell/lists/ListRules.h"
#include "shell/lists/TDatenModulListen.h"
#include "shell/lists/forms/TFormEingabeListen.h"
#include "shell/lists/forms/TFormMandanten.h"
#include "shell/search/HelpWiki.h"
#include "shell/search/forms/TDlgGlobalHilfe.h"
#include "shell/search/forms/TDlgSchnellsuche.h"

#include <QAbstractButton>
#include <QTimer>

namespace vx::shell {

namespace {

// Release order of the shutdown for what the wiring created.
constexpr int kShutdownEingabeListen = 50;

}  // namespace

QString ProgramWiring::pickForSettings(QWidget* parent, const QString& liste) {
    return ui::catalogue()
        .pick(liste + QStringLiteral("Waehlen"), {parent, true, {}})
        .value_or(QString());
}

ProgramWiring::ProgramWiring(ModuleRegistry& registry, MainFormGetter mainForm,
                             DataModuleGetter dataModule)
    : registry_(registry), mainForm_(std::move(mainForm)), dataModule_(std::move(dataModule)) {
    registerKonfig();
    registerLists();
    registerSettings();
    registerHelp();
    registerClientModules();
    keys_ = std::make_unique<GlobalKeys>(dataModule_);
    KeyPorts& ports = keyPorts();
    // The ports are shared by the whole program, and these functions capture this. They ask for
    // the main window at each key press; without one, or without a button of that name, the key
    // has no effect.
    ports.switchModule = [this](int modul) {
        if (TVelmarixMainForm* main = mainForm_())
            main->GoModule(modul);
    };
    ports.clickMainButton = [this](const QString& name) {
        TVelmarixMainForm* main = mainForm_();
        if (auto* button = main ? main->findChild<QAbstractButton*>(name) : nullptr)
            button->click();
    };
}

ProgramWiring::~ProgramWiring() {
    // The ports are emptied first, so no key can reach the wiring while the rest is taken down.
    keyPorts().switchModule = nullptr;
    keyPorts().clickMainButton = nullptr;
    // The input lists' window reads the data module's database: it goes first, also when the
    // shutdown did not run.
    EingabeListenFormFreigeben();
    releaseListModules();
    for (const QString& name : commands_)
        ui::catalogue().removeCommand(name);
}

void ProgramWiring::addCommand(const QString& itemName, std::function<void(QWidget*)> action) {
    // The name is remembered so the destructor can remove the command; the action usually captures
    // this and must not outlive it.
    commands_ << itemName;
    ui::catalogue().addCommand(itemName, std::move(action));
}

// Static, and the functions set here capture nothing, so the hooks do not depend on how long a
// wiring lives.
void ProgramWiring::installDataModuleHooks(TDatenModul& dm) {
    vx::core::DatenModulHooks& hooks = dm.hooks();
    hooks.belegArtName = [](int gruppe) -> QString {
        return vx::documents::BelegArtName(gruppe, false);
    };
    hooks.openWiki = [] { OpenHelpWikiPage(); };
    // A client saved in the clients list takes the list's database choice.
    hooks.eigeneDatenbankInList = &TFormMandanten::EigeneDatenbankGewaehlt;
}

void ProgramWiring::createListModules() {
    TDatenModul* dm = dataModule_();
    // Without a data module or an open database object nothing is created and nothing is reported;
    // listen() and listRules() then stay as they were.
    if (!dm || !dm->database())
        return;
    // The members listLinkCheck, projektDatumTexte and kostAvgLoeschen are copied at this point.
    // Assign them before the factory runs; a later change reaches the rules only when they are
    // made again.
    ListRuleHooks hooks;
    hooks.protocol = dm->fieldProtocol();
    hooks.checkLinks = listLinkCheck;
    hooks.projektDatumTexte = projektDatumTexte;
    hooks.kostAvgLoeschen = kostAvgLoeschen;
    rules_ = std::make_unique<ListRules>(*dm, std::move(hooks));
    rules_->install();
    listen_ = std::make_unique<TDatenModulListen>(*dm->database());
    // The input lists' window is built on the data module's tables, so it follows it here
    // rather than at its own place among the windows, which come before the data module.
    EingabeListenFormErzeugen();
}

void ProgramWiring::releaseListModules() {
    // Can be called repeatedly: after the first call both pointers are null and nothing is left to
    // do. The client tables are closed before the module holding them goes, and the modules go in
    // reverse order of their creation.
    if (listen_)
        listen_->CloseClientTables();
    listen_.reset();
    rules_.reset();
}

void ProgramWiring::registerKonfig() {
    registry_.setKonfigDialog([this](int mode) {
        // Taken before the dialog, because rereading the settings after a save replaces the
        // switches and the old value could no longer be compared.
        const bool geburtstageVorher = vx::core::switches().System.Geburtstag;
        const bool saved = RunKonfiguration(mode, mainForm_());
        if (!saved)
            return false;
        // Mode 2 is the system configuration, which ends the program after a save. Other modes
        // only reread the settings, and the program goes on.
        if (mode == 2) {
            systemKonfiguration(geburtstageVorher);
        } else if (TDatenModulIni* ini = DatenModulIni()) {
            ini->ReadIniSettings();
        }
        return true;
    });
    addCommand(QStringLiteral("EinstSystem"), [this](QWidget*) { registry_.runKonfigDialog(2); });
    addCommand(QStringLiteral("EinstArbeitsplatz"), [this](QWidget*) {
        TVelmarixMainForm* main = mainForm_();
        if (!main)
            return;
        // The reminder condition is checked after the dialog, so a reminder just switched on there
        // starts at once.
        RunArbeitsplatz(main->fensterPositionen(), main->dialSettings(), false, main);
        if (vx::core::switches().System.Termine && main->fensterPositionen().Reminder)
            main->StartReminderProgram(false);
    });
    // The employee's own settings; the notices they switch are given again, also after Cancel.
    addCommand(QStringLiteral("EinstBenutzer"), [this](QWidget*) {
        TVelmarixMainForm* main = mainForm_();
        if (!main || !main->session())
            return;
        RunEinstBenutzer(vx::core::toolsGlobals().CurrentUserID, main->session()->optionen(), main);
        ui::catalogue().run(QStringLiteral("MeldeGeburtstage"), main);
        ui::catalogue().run(QStringLiteral("MeldeWartungen"), main);
    });
}

// After a saved configuration: the new switches are read, every active client gets its missing
// tables, and the program ends so that every module starts under the new configuration.
void ProgramWiring::systemKonfiguration(bool geburtstageVorher) {
    if (TDatenModulIni* ini = DatenModulIni()) {
        ini->ReadIniSettings();
        ini->KonfigGeaendert = true;
    }
    if (TDatenModul* dm = dataModule_(); dm && dm->TMandanten && dm->TMandanten->isOpen()) {
        vx::db::Table& m = *dm->TMandanten;
        // Walks the data module's own client cursor to its end, so code after the loop cannot
        // count on a particular current client.
        for (m.first(); !m.eof(); m.next()) {
            const int id = m.fieldByName(QStringLiteral("ID")).asInteger();
            const QString name = m.fieldByName(QStringLiteral("Bezeichnung")).asString();
            // The first seven letters decide, in any case: "Inaktiv Nord" is skipped, "Nord
            // inaktiv" is not. Records without a positive ID are skipped too.
            if (id <= 0 || name.left(7).toUpper() == u"INAKTIV")
                continue;
            try {
                // Each client by its own record; the active client's tables stay as they are.
                dm->CheckTables(mandantOrdner(m), false);
            } catch (const std::exception& e) {
                // A client whose check fails is reported under its ID, and the loop goes on, so
                // one broken folder does not keep the others from getting their tables.
                vx::core::ReportError(QStringLiteral("EinstSystem"), QString::number(id),
                                      QString::fromUtf8(e.what()));
            }
        }
    }
    // Birthdays just switched on: the list is filled from the records before the program ends.
    if (!geburtstageVorher && vx::core::switches().System.Geburtstag)
        ui::catalogue().run(QStringLiteral("Intensiv1"), mainForm_());
    if (TVelmarixMainForm* main = mainForm_())
        main->endProgram();
}

void ProgramWiring::registerLists() {
    addCommand(QStringLiteral("MandantAuswahlGeaendert"), [this](QWidget*) {
        if (TVelmarixMainForm* main = mainForm_())
            main->ShowCurrentMandant();
    });
    // The normal shutdown frees the window here, and the destructor frees it again for the case
    // that no shutdown ran, so the function must bear a second call.
    registry_.addShutdownStep(kShutdownEingabeListen, [] { EingabeListenFormFreigeben(); });
    // Only the factory is registered here; the modules are made when the registry runs it, which
    // needs the data module to be there.
    registry_.addFactory(QStringLiteral("TDatenModulListen"), [this] { createListModules(); });
}

void ProgramWiring::registerSettings() {
    addCommand(QStringLiteral("EinstMandant"), [this](QWidget*) {
        TVelmarixMainForm* main = mainForm_();
        TDatenModul* dm = dataModule_();
        if (!main || !dm)
            return;
        // The surroundings of one run of the settings window. The main window is captured as a
        // plain pointer in the callbacks, so it has to stay alive until
        // MandantEinstellungenBearbeiten is done with them.
        EinstellungenLaufUmgebung u;
        u.dm = dm;
        u.nummern = dm->numberRanges();
        u.setEinstellungen = [main] { return main->loadClientSettings(); };
        u.hauptfensterSchliessen = [main] { main->endProgram(); };
        u.auswahl.waehlen = [main](const QString& liste) { return pickForSettings(main, liste); };
        u.auswahl.druckerName = [](int slot) {
            const TDatenModulIni* ini = DatenModulIni();
            // Slots run from 1 to 7. Slot 0, slot 8 or missing settings give an empty name, and
            // the array is not touched.
            return ini && slot >= 1 && slot <= 7 ? ini->Drucker.Name[size_t(slot)] : QString();
        };
        u.auswahl.fibuKontenAktiv = [this](bool on) {
            // The lookup module is tested at each call, since it may not have been created yet or
            // may already be released.
            if (listen_)
                listen_->SetFibuKontenActive(on);
        };
        u.parent = main;
        MandantEinstellungenBearbeiten(u);
    });
}

void ProgramWiring::registerHelp() {
    registry_.addFactory(QStringLiteral("TDlgSchnellsuche"), [] { DlgSchnellsuche(); });
    // The help reads the client's tables; while a client is current they must be open.
    addCommand(QStringLiteral("Globalhilfe1"), [this](QWidget*) {
        TVelmarixMainForm* main = mainForm_();
        const TDatenModul* dm = dataModule_();
        const bool clientCurrent = main && main->session() && main->session()->clientActive();
        // With no client current the help opens at once, even without a main window. With a client
        // current it needs a data module whose tables are open; otherwise the command does
        // nothing.
        if (!clientCurrent || (dm && dm->TabellenOffen))
            GlobalHilfe(main);
    });
}

void ProgramWiring::registerClientModules() {
    addCommand(QStringLiteral("LoadExternMenu"), [](QWidget*) { LoadExternMenu(); });
    addCommand(QStringLiteral("ClearExternMenu"), [](QWidget*) { ClearExternMenu(); });
    // The counterpart of OpenClientModules: only the client's tables are closed, while the lookup
    // module itself stays for the next client.
    addCommand(QStringLiteral("FreeClientModules"), [this](QWidget*) {
        if (listen_)
            listen_->CloseClientTables();
    });
    addCommand(QStringLiteral("OpenClientModules"), [this](QWidget*) {
        if (listen_ && dataModule_())
            listen_->OpenClientTables(*dataModule_());
    });
}

}  // namespace vx::shell
