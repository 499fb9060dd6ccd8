#include "apps/velmarix/ProgramAssembly.h"

#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "apps/velmarix/ArbeitszeitWiring.h"
#include "apps/velmarix/AuftragWiring.h"
#include "apps/velmarix/RememberPort.h"
#include "apps/velmarix/ReportKeyPorts.h"
#include "apps/velmarix/Subsystems.h"
#include "apps/velmarix/TaskOpeners.h"
#include "apps/velmarix/TaskWiring.h"
#include "apps/velmarix/TerminAssembly.h"
#include "batch/forms/TDlgJahrMonat.h"
#include "batch/forms/TDlgProgress.h"
#include "batch/jobs/CoreJobs.h"
#include "calendar/archive/FileArchive.h"
#include "calendar/forms/TDlgIndexSuche.h"
#include "calendar/projects/forms/TFormProjekte.h"
#include "core/datamodule/ProgramVersion.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/RunnerHooks.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "document_editor/forms/EditorRegistration.h"
#include "documents/DocumentModule.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/os/ProgramFolder.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/TDlgSelect.h"
#include "platform/ui/WindowService.h"
#include "printforms/forms/EtikettenDrucken.h"
#include "printforms/forms/ProgramLabelPrint.h"
#include "printforms/printing/DocumentPrinting.h"
#include "production/workshop/ArbeitsvorgangTerminal.h"
#include "production/workshop/CostCentreDelete.h"
#include "production/workshop/forms/TFormKostenstellen.h"
#include "production/orders/TDatenModulAuftrag.h"
#include "shell/CommandLine.h"
#include "shell/ModuleRegistry.h"
#include "shell/Session.h"
#include "shell/StartSequence.h"
#include "shell/einstellungen/forms/TFormEinstellungen.h"
#include "shell/forms/ProgramWiring.h"
#include "shell/forms/TDlgHaftung.h"
#include "shell/forms/TFormStart.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/konfig/forms/TFormBenutzer.h"
#include "shell/search/ExtraFields.h"
#include "shipping/webshop/TDatenModulWebShop.h"
#include "worktime/ArbeitszeitHalter.h"
#include "worktime/clock/forms/UhrFenster.h"
#include "worktime/terminal/forms/TDlgEinstellungenZeit.h"
#include "worktime/terminal/forms/TerminalFenster.h"
#include "worktime/entries/OffeneZeiten.h"
#include "worktime/entries/ZeiterfassungRegeln.h"
#include "worktime/entries/forms/ZeitenFenster.h"
#include "worktime/forms/ArbeitszeitFenster.h"
#include "worktime/forms/VertragsListe.h"
#include "worktime/jobs/ArbeitszeitJobs.h"

#include <QApplication>
#include <QDir>

namespace vx::app {

namespace {

void showStartMessages(const QList<shell::StartMessage>& messages) {
    for (const shell::StartMessage& m : messages) {
        ui::MessageRequest r;
        r.kind = m.kind;
        r.text = m.text;
        ui::dialogs().message(r);
    }
}

// The terms, then the configuration dialog, while the settings file is not configured. A saved
// configuration reads the settings file again.
void ersteKonfiguration() {
    if (core::switches().System.Modus != 0)
        return;
    bool accepted = false;
    {
        TDlgHaftung haftung;
        accepted = ui::runModal(haftung) == ui::DialogResult::Ok;
    }
    if (accepted)
        shell::ModuleRegistry::instance().runKonfigDialog(1);
}

shell::CreationSwitches creationSwitches(const shell::StartModes& modes) {
    const core::Switches& s = core::switches();
    shell::CreationSwitches c;
    c.terminal = modes.TerminalModus;
    c.Geburtstag = s.System.Geburtstag;
    c.Objekte = s.System.Objekte;
    c.WebShop = s.System.WebShop;
    c.Termine = s.System.Termine;
    c.EditionSorvanta = s.EditionSorvanta;
    c.AufTypen = s.System.AufTypen;
    c.EditionAuftrag = s.EditionAuftrag;
    c.AnAbMelden = s.System.AnAbMelden;
    c.ArbVorgaenge = s.System.ArbVorgaenge;
    return c;
}

// The open client settings window turns to the barcode settings, the terminator focused.
void barcodeEinstellungenZeigen() {
    auto* form = qobject_cast<TFormEinstellungen*>(
        ui::FormRegistry::instance().find(QStringLiteral("TFormEinstellungen")));
    if (!form)
        return;
    for (ui::DbEdit* e : form->findChildren<ui::DbEdit*>()) {
        if (e->dataField() != u"BarcodeTerminator")
            continue;
        ui::PageControl* pages = form->pages();
        for (int i = 0; i < pages->count(); ++i)
            if (pages->widget(i)->isAncestorOf(e))
                pages->setActivePage(i);
        e->setFocus();
        return;
    }
}

}  // namespace

ClientAssembly::ClientAssembly(TDatenModul& dm, Devices devices,
                               const core::PortCatalogue* catalogue)
    : dm_(dm), devices_(std::move(devices)), catalogue_(catalogue) {
    shell::ProgramWiring::installDataModuleHooks(dm_);
    batch::installRunnerHooks(dm_);
    core::DatenModulHooks& hooks = dm_.hooks();
    hooks.clientTablesOpened = [this] { open(); };
    hooks.clientTablesClosing = [this] { close(); };
    hooks.showBarcodeSettings = barcodeEinstellungenZeigen;
    // Employees, clients and the address records are kept while they have archived files.
    hooks.checkLinks = [](int kind, int id) { return calendar::archiveCheckLinks(kind, id); };
    openAuftrag();
    if (dm_.TabellenOffen)
        open();
}

ClientAssembly::~ClientAssembly() {
    close();
    if (webShop_) {
        dm_.installClientModule(core::ClientModuleSlot::WebShop, nullptr);
        webShop_.reset();
    }
    if (auftrag_) {
        dm_.installClientModule(core::ClientModuleSlot::Auftrag, nullptr);
        auftrag_.reset();
    }
    core::DatenModulHooks& hooks = dm_.hooks();
    hooks.clientTablesOpened = nullptr;
    hooks.clientTablesClosing = nullptr;
    hooks.belegArtName = nullptr;
    hooks.openWiki = nullptr;
    hooks.eigeneDatenbankInList = nullptr;
    hooks.showBarcodeSettings = nullptr;
    hooks.checkLinks = nullptr;
    batch::runnerHooks().employeeExists = nullptr;
}

void ClientAssembly::open() {
    close();
    openWebShop();
    openAuftrag();
    try {
        rules_ = devices_ ? installSubsystemRules(dm_, devices_(dm_)) : installSubsystemRules(dm_);
        ++installations_;
        if (printforms::DocumentPrinting* printing = installedRules().printing) {
            printing->engine().FormularDebugger = formularDebug_ && formularDebug_();
            printing->reportHooksTo(catalogue_);
            reportKeys_ = std::make_unique<ReportKeyPorts>(dm_, *printing);
            installArbeitszeitDruck(*printing, dm_);
            if (webShop_)
                printing->setModuleTables(
                    [others = printing->moduleTables(), shop = webShop_.get()](const QString& c) {
                        if (c.compare(u"TKategorien", Qt::CaseInsensitive) == 0)
                            return shop->TKategorien.get();
                        if (c.compare(u"TArtikelKategorien", Qt::CaseInsensitive) == 0)
                            return shop->TArtikelKategorien.get();
                        return others ? others(c) : nullptr;
                    });
            if (auftrag_) {
                printing->setMassName(
                    [a = auftrag_.get()](QChar c) { return a->GetMassName(QString(c), false); });
                printing->setOrderText(
                    [a = auftrag_.get()](int teil) { return a->GetAuftragText(teil); });
            }
            if (auftrag_)
                printing->setModuleTables([others = printing->moduleTables(),
                                           a = auftrag_.get()](const QString& c) -> db::Table* {
                    for (db::Table* t :
                         {a->TAdresseMasse.get(), a->TAuftraege.get(), a->TAuftragMaterial.get(),
                          a->TAuftragsTypen.get(), a->TMasse.get()})
                        if (c.compare(t->objectName(), Qt::CaseInsensitive) == 0)
                            return t;
                    return others ? others(c) : nullptr;
                });
        }
    } catch (const std::exception& e) {
        // The client stays open without them; the message says which table failed.
        rules_.reset();
        core::ReportError(QStringLiteral("installSubsystemRules"), {}, QString::fromUtf8(e.what()));
        return;
    }
    if (TerminAssembly* t = termine_ ? termine_() : nullptr) {
        t->attachAdressen();
        t->attachOffenePosten();
        if (documents::DocumentModule* documents = installedRules().documents) {
            t->attach(documents->felderPruefung());
            t->attach(documents->positionFelder());
        }
    }
    // The single editor of the run works on the document rules just installed.
    shell::ModuleRegistry::instance().create(QStringLiteral("TFormBeleg"));
}

// The data module opens the shop's tables with the client's from the second client on; the
// first client's were open before the module was there.
void ClientAssembly::openWebShop() {
    if (!webShop_ && dm_.database()) {
        webShop_ = std::make_unique<shipping::webshop::TDatenModulWebShop>(dm_);
        dm_.installClientModule(core::ClientModuleSlot::WebShop, webShop_.get());
    }
    if (!webShop_ || !core::switches().System.WebShop || webShop_->TKategorien->isOpen())
        return;
    try {
        webShop_->setDatabaseNames(dm_);
        webShop_->openTables(dm_);
    } catch (const db::DbError& e) {
        webShop_->closeTables();
        core::ReportError(QStringLiteral("WebShop"), QStringLiteral("OpenTables"), e.message());
    }
}

// The order edition's module lives from the data module on; the data module opens its tables
// with each client's, the first client's were open before the module was there.
void ClientAssembly::openAuftrag() {
    if (!auftrag_ && dm_.database() && core::switches().EditionAuftrag) {
        auftrag_ = std::make_unique<production::TDatenModulAuftrag>(dm_);
        dm_.installClientModule(core::ClientModuleSlot::Auftrag, auftrag_.get());
    }
    if (!auftrag_ || !dm_.TabellenOffen || auftrag_->TAuftraege->isOpen())
        return;
    try {
        auftrag_->setDatabaseNames(dm_);
        auftrag_->openTables(dm_);
    } catch (const db::DbError& e) {
        auftrag_->closeTables();
        core::ReportError(QStringLiteral("DatenModulAuftrag"), QStringLiteral("OpenTables"),
                          e.message());
    }
}

void ClientAssembly::setFormularDebug(std::function<bool()> on) {
    formularDebug_ = std::move(on);
    if (printforms::DocumentPrinting* printing = rules_ ? installedRules().printing : nullptr)
        printing->engine().FormularDebugger = formularDebug_ && formularDebug_();
}

void ClientAssembly::setTermine(std::function<TerminAssembly*()> termine) {
    // The offer follow-up works on the appointment module that is going.
    if (!termine)
        releaseOfferFollowUp();
    termine_ = std::move(termine);
    documents::DocumentModule* documents = rules_ ? installedRules().documents : nullptr;
    if (!documents)
        return;
    if (TerminAssembly* t = termine_ ? termine_() : nullptr) {
        t->attachAdressen();
        t->attachOffenePosten();
        t->attach(documents->felderPruefung());
        t->attach(documents->positionFelder());
    } else {
        documents->felderPruefung().terminAdresseErsetzen = nullptr;
        documents->positionFelder().kalenderVorhanden = nullptr;
    }
}

void ClientAssembly::close() {
    if (!rules_)
        return;
    beleg::releaseDocumentEditor();
    reportKeys_.reset();
    rules_.reset();
}

ProgramAssembly::ProgramAssembly(Options options)
    : options_(std::move(options)), periodFields_(std::make_unique<batch::PeriodFields>()) {
    shell::ModuleRegistry& registry = shell::ModuleRegistry::instance();
    // Before any window: the main window enables the items whose commands are registered.
    // Each subsystem puts its windows, pickers and commands into the catalogue; the wiring adds
    // those that need the main window and the data module.
    registerSubsystems(ui::catalogue());
    // "System" -> "&Info-Portal": the infos of the run's appointment module.
    ui::catalogue().addCommand(QStringLiteral("MitarbeiterInfos"), [this](QWidget* origin) {
        if (termine_)
            termine_->zeigeInfos(origin);
    });
    // The names of the record kinds, for the designer's table list, the form grid, the print
    // jobs and the extra fields.
    shell::setDatensatzArtName(&calendar::DatensatzArtName);
    wiring_ = std::make_unique<shell::ProgramWiring>(
        registry, [this] { return mainForm_.get(); }, [this] { return dataModule_.get(); });
    // Records with archived files are not deleted from the lists.
    wiring_->listLinkCheck = [](int kind, db::Table& record) {
        return calendar::archiveCheckLinks(kind, record);
    };
    // A project saved while its window shows takes the dates typed there.
    wiring_->projektDatumTexte = &calendar::projects::ProjekteDatumTexte;
    // A cost centre goes with its work processes and their performance rows.
    wiring_->kostAvgLoeschen = [this](int kostenstelleId) {
        return dataModule_ && production::DeleteKostenstelleArbeitsvorgaenge(*dataModule_,
                                                                             kostenstelleId);
    };
    // The period the shared year and month choice starts from, kept for the whole run.
    // A period not chosen yet starts in the current year.
    periodFields_->PeriodeJahr = qint16(core::Clock::today().year());
    batch::installPeriodDialog(*periodFields_);

    registry.addFactory(QStringLiteral("TVelmarixMainForm"), [this] {
        mainForm_ = std::make_unique<TVelmarixMainForm>();
        if (options_.mainFormCreated)
            options_.mainFormCreated(*mainForm_);
    });
    // The one choice dialog of the run, right after the main window.
    registry.addFactory(QStringLiteral("TDlgSelect"),
                        [this] { select_ = std::make_unique<ui::TDlgSelect>(); });
    registry.addFactory(QStringLiteral("TDlgProgress"),
                        [this] { progress_ = std::make_unique<batch::TDlgProgress>(); });
    registry.addFactory(QStringLiteral("TDlgIndexSuche"), [] { DlgIndexSuche(); });
    // The client's rules follow its tables, which the login opens.
    arbeitszeit_ =
        std::make_unique<worktime::ArbeitszeitHalter>([this] { return dataModule_.get(); });
    registry.addFactory(QStringLiteral("TDatenModulArbeitszeit"),
                        [this] { arbeitszeit_->request(); });
    // The terminal's work processes, opened with its tables.
    arbeitsvorgaenge_ =
        std::make_unique<production::ArbeitsvorgangTerminal>([this] { return dataModule_.get(); });
    registry.addFactory(QStringLiteral("TDatenModulArbeitsvorgang"),
                        [this] { arbeitsvorgaenge_->request(); });
    // The order times: the document list's entries of an order, the entries without an end,
    // closed on the program's working-time module.
    worktime::ZeitenFensterPorts zeiten;
    zeiten.regeln = [] { return installedZeiterfassung(); };
    zeiten.datenModul = [this] { return dataModule_.get(); };
    zeiten.listeDrucken = [this] {
        constexpr int kZeiterfassung = 5, kListe = 3;
        printforms::DocumentPrinting* printing = installedRules().printing;
        if (printing && dataModule_)
            printforms::EtikettenDrucken(printforms::programEtikettenHooks(*dataModule_, *printing))
                .ListeDrucken(QStringLiteral("LiAufZeiten"), kZeiterfassung, kListe);
    };
    zeiten.abschliessen = [this](db::Table& t) {
        const worktime::ArbeitszeitHalter::Nutzung az = arbeitszeit_->use();
        if (worktime::ZeiterfassungRegeln* r = installedZeiterfassung(); az && r)
            worktime::OffeneZeitenSchliessen(t, *r, *az.get());
    };
    // The working-time jobs print on the open client's engine; the monthly overview asks first.
    worktime::ArbeitszeitJobPorts arbeitszeitJobs = arbeitszeitJobPorts(
        [] { return installedRules().printing; }, [this] { return dataModule_.get(); },
        [this] { return arbeitszeit_->module(); });
    zeiten.monatsUebersicht = [this, wahl = arbeitszeitJobs.monatsWahl] {
        if (dataModule_)
            worktime::MonatsUebersichtDrucken(*dataModule_, *wahl, batch::runner());
    };
    zeiten.material = [this] {
        return dataModule_ ? auftragMaterialDienste(*dataModule_)
                           : worktime::AuftragMaterialDienste{};
    };
    worktime::registerZeitenFenster(ui::catalogue(), zeiten);
    // The cost-centre list's print, with the work processes linked to each centre.
    production::TFormKostenstellen::ListeDrucken = [this](const QString& purpose, int table,
                                                          int formType) {
        printforms::DocumentPrinting* printing = installedRules().printing;
        if (printing && dataModule_)
            printforms::EtikettenDrucken(printforms::programEtikettenHooks(*dataModule_, *printing))
                .ListeDrucken(purpose, table, formType);
    };
    // The time clock of the logged-in employee and who is signed in, on the program's module.
    worktime::UhrFensterPorts uhr;
    uhr.arbeitszeit = [this] { return arbeitszeit_->use(); };
    uhr.dienste.gleitzeitInfo = [this] {
        shell::Session* s = mainForm_ ? mainForm_->session() : nullptr;
        return s && s->optionen().GleitzeitInfo;
    };
    uhr.dienste.optionen = [](QWidget* origin) { worktime::ShowEinstellungenZeit(origin); };
    worktime::registerUhrFenster(ui::catalogue(), uhr);
    // The terminal's settings: made for the run at the terminal's start, else for each showing.
    registry.addFactory(QStringLiteral("TDlgEinstellungenZeit"),
                        [] { worktime::CreateEinstellungenZeit(); });
    ui::catalogue().addCommand(QStringLiteral("EinstZeiterfassung"),
                               [](QWidget* origin) { worktime::ShowEinstellungenZeit(origin); });
    // The terminal: its time data module after the central one, its working window on it, whose
    // keys are collected into scans. The clock screen is not in this program yet.
    registry.addFactory(QStringLiteral("TDatenModulZeit"), [this] {
        if (dataModule_)
            worktime::CreateDatenModulZeit(*dataModule_);
    });
    worktime::TerminalPorts terminal;
    terminal.datenModul = [this] { return dataModule_.get(); };
    terminal.zeitMandant = [] { return shell::startModes().ZeitMandant; };
    worktime::registerTerminal(ui::catalogue(), terminal);
    worktime::installScanKey(worktime::terminalRahmen());
    // The employee form's working-time items open their windows on the program's module; its
    // production times are the employee's order-time entries.
    TFormBenutzer::ZeitenOeffnen = [this, zeiten](int item, int benutzerId) {
        if (item == 0) {
            worktime::ZeiterfassungRegeln* r = installedZeiterfassung();
            if (!r || !dataModule_)
                return;
            worktime::AuftragZeitenDienste d;
            d.listeDrucken = zeiten.listeDrucken;
            worktime::MitarbeiterZeitenAnzeigen(*r, benutzerId,
                                                dataModule_->MitarbeiterText(benutzerId), d);
            return;
        }
        const worktime::ArbeitszeitHalter::Nutzung az = arbeitszeit_->use();
        if (az)
            worktime::ZeitenOeffnen(*az.get(), item, benutzerId);
    };
    // The employee form shows the contracts on the working-time module, which lives at least as
    // long as the form.
    TFormBenutzer::VertragsListe = [this](QWidget* page,
                                          std::function<bool()> saveEmployee) -> QWidget* {
        auto az = std::make_shared<worktime::ArbeitszeitHalter::Nutzung>(arbeitszeit_->use());
        if (!*az)
            return nullptr;
        auto* liste = new worktime::VertragsListe(*az->get(), std::move(saveEmployee), page);
        liste->keepModule(std::move(az));
        return liste;
    };
    registry.addFactory(QStringLiteral("TDatenModul"), [this] {
        dataModule_ = std::make_unique<TDatenModul>();
        arbeitszeit_->dataModuleMade();
        arbeitsvorgaenge_->dataModuleMade();
        client_ = std::make_unique<ClientAssembly>(*dataModule_, options_.devices, &ports_);
        client_->setFormularDebug([this] { return mainForm_ && mainForm_->formularDebug(); });
        dataModuleComplete_ = dataModule_->DatenModulCreate(QApplication::arguments());
        termineErzeugen();
    });
    // The appointments in normal and terminal mode: their turn in the start comes before the
    // data module's, on whose tables they are built as soon as it has started.
    registry.addFactory(QStringLiteral("TDatenModulTermin"), [this] {
        termineGewuenscht_ = true;
        termineErzeugen();
    });
    batch::registerCoreJobs();
    worktime::registerArbeitszeitJobs(batch::ActionRegistry::instance(),
                                      std::move(arbeitszeitJobs));
    installTaskOpeners();
    nameProgramPorts(ports_, *this);
}

void ProgramAssembly::termineErzeugen() {
    if (!termineGewuenscht_ || termine_ || !dataModule_ || !dataModule_->database())
        return;
    termine_ = std::make_unique<TerminAssembly>(*dataModule_);
    if (client_)
        client_->setTermine([this] { return termine_.get(); });
}

ProgramAssembly::~ProgramAssembly() {
    // The windows of the start go before the tables they show, also when the main window
    // never closed (its closing runs the same steps, which let go of each window once).
    shell::ModuleRegistry::instance().runShutdown();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    mainForm_.reset();
    select_.reset();
    progress_.reset();
    wiring_.reset();
    if (client_)
        client_->setTermine(nullptr);
    termine_.reset();
    client_.reset();
    TFormBenutzer::ZeitenOeffnen = {};
    TFormBenutzer::VertragsListe = {};
    production::TFormKostenstellen::ListeDrucken = {};
    // Their closing run works on this run's working-time module.
    for (const char* command : {"Zeiterfassung1", "FehldatenZeiterfassung1", "Tageszettelerfassen1",
                                "Material1", "ZeitenMaterial1", "MonatsbersichtMitarbeiter1"})
        ui::catalogue().removeCommand(QString::fromLatin1(command));
    worktime::removeUhrFenster(ui::catalogue());
    ui::catalogue().removeCommand(QStringLiteral("EinstZeiterfassung"));
    worktime::FreeEinstellungenZeit();
    worktime::removeTerminal(ui::catalogue());
    worktime::FreeTerminal();
    worktime::terminalRahmen().collectScanKey = nullptr;
    worktime::removeArbeitszeitJobs(batch::ActionRegistry::instance());
    arbeitszeit_.reset();
    arbeitsvorgaenge_.reset();
    dataModule_.reset();
    ui::setPeriodDialog(nullptr);
    removeTaskOpeners();
    removeRememberPort();
    shell::setDatensatzArtName({});
    // Nothing of this run stays registered.
    shell::ModuleRegistry::instance().clear();
}

ProgramAssembly::Start ProgramAssembly::start(const QStringList& arguments) {
    const QString title = core::programVersionTitle();
    if (!core::GetProgrammVersion(title))
        return Start::Failed;
    shell::startModes() = {};
    core::ToolsGlobals& globals = core::toolsGlobals();
    globals.WindowsUser = core::windowsUserName();
    const QString reportDir = os::programPath(QStringLiteral("Report"));
    QDir().mkpath(reportDir);
    globals.ReportDir = QDir(reportDir).exists() ? reportDir + QLatin1Char('/') : QString();

    settings_ = std::make_unique<TDatenModulIni>();
    ersteKonfiguration();
    if (core::switches().System.Modus <= 0)
        return Start::Ended;
    QApplication::setApplicationDisplayName(core::switches().EditionName + u' ' + title);

    shell::CommandLineSettings letters;
    letters.ZeitScan = core::switches().System.ZeitScan;
    letters.AnAbMelden = core::switches().System.AnAbMelden;
    letters.ArbVorgaenge = core::switches().System.ArbVorgaenge;
    letters.ZeitGlobal = core::switches().System.ZeitGlobal;
    letters.ExportPrinter = settings_->Belege.ExportPrinter;
    const shell::CommandLineResult parsed = shell::parseCommandLine(arguments, letters);
    showStartMessages(parsed.messages);
    shell::StartModes& modes = shell::startModes();
    modes = parsed.modes;
    settings_->KuvertixAuftrag = settings_->KuvertixAuftrag || modes.KuvertixAutoStart;
    if (modes.VersandUPSForced)
        settings_->SetVersandUPSFromCommandLine();
    if (modes.WindowsUser)
        globals.WindowsUser = *modes.WindowsUser;

    {
        TFormStart startWindow;
        const shell::CreationSwitches cs = creationSwitches(modes);
        shell::StartProgress steps(shell::startSchritte(cs, modes.TerminalSchritte), &startWindow);
        startWindow.show();
        shell::runCreation(cs, shell::ModuleRegistry::instance(), steps);
    }
    if (!mainForm_)
        return Start::Failed;
    mainForm_->setStartArguments(arguments);
    mainForm_->attachDataModule(dataModule_.get(), dataModuleComplete_);
    if (shell::Session* session = mainForm_->session())
        session->addUserDataStage(accounting::openitems::offenePostenAnsichtSpeichern);
    if (modes.TerminalModus) {
        mainForm_->setWindowFlag(Qt::FramelessWindowHint);
        mainForm_->setFixedSize(1, 1);
    }
    mainForm_->show();
    return Start::Run;
}

}  // namespace vx::app
