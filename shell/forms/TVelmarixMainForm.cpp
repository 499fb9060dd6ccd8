/*
 * Runs the program's main window: menus, tool bar and status bar are built in code, and their
 * actions are kept in one map by object name, where feature switches, registered commands and
 * employee rights decide what is visible and enabled. The first show queues the start work. Its
 * steps, and those of login and client change, are handed as hooks to FirstActivation and Session,
 * which call back into the window. Module changes run through AktivesModul and the loop in
 * SwitchModule, which goes on until that number is 0. The program ends through close, whose first
 * event does the shutdown work.
 */
#include "shell/forms/TVelmarixMainForm.h"

#include "core/clientsettings/ClientSettings.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/ActivityLog.h"
#include "core/settings/IniFile.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/os/LoginName.h"
#include "platform/os/ProgramFolder.h"
#include "platform/os/UserRegistry.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AppKeyFilter.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/HelpCode.h"
#include "platform/ui/WindowService.h"
#include "shell/CommandLine.h"
#include "shell/ModuleRegistry.h"
#include "shell/QuickSetup.h"
#include "shell/forms/SupportAdresse.h"
#include "shell/forms/TDlgHaftung.h"
#include "shell/forms/TDlgLogin.h"
#include "shell/forms/TDlgPasswort.h"
#include "shell/forms/TFormQuickStart.h"
#include "shell/forms/TFormStart.h"
#include "shell/lists/ListSettings.h"
#include "shell/lists/TDatenModulListen.h"
#include "shell/search/ScanResult.h"
#include "shell/search/forms/TDlgSchnellsuche.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using vx::shell::ModuleRegistry;

namespace {

const vx::core::Switches& sw() {
    return vx::core::switches();
}

// Without a settings object the answer is false, so both Kuvertix items stay hidden.
bool kuvertixAktiv() {
    const TDatenModulIni* ini = DatenModulIni();
    return ini && ini->KuvertixVerzeichnisOK;
}

bool iniFlag(bool vx::core::SystemIni::*member) {
    const TDatenModulIni* ini = DatenModulIni();
    return ini && ini->System.*member;
}

// Items whose visibility follows the feature switches.
struct FeatureRow {
    // Object name of the item and its key in items_. ApplyFeatureSwitches passes over a name it
    // does not find, so a misspelt row has no effect and gives no message.
    const char* item;
    // A function and not a stored value: the table is built once, but the switches are read afresh
    // each time the rows are applied.
    std::function<bool()> visible;
};

// The rows know nothing of employee rights. Some of the items, such as EinstZeiterfassung and
// DPD1, are set again by applyRights, which therefore has to repeat the switch from this table.
const std::vector<FeatureRow>& featureRows() {
    static const std::vector<FeatureRow> rows = {
        {"ToolButtonObjekte", [] { return sw().System.Objekte; }},
        {"ToolButtonVorgaenge", [] { return sw().System.Vorgaenge; }},
        {"EinstZeiterfassung", [] { return sw().System.ZeitScan; }},
        {"MenuKnowledgeBase", [] { return iniFlag(&vx::core::SystemIni::KnowledgeBase); }},
        {"Geburtstage1", [] { return sw().System.Geburtstag; }},
        {"MenuDerTag", [] { return iniFlag(&vx::core::SystemIni::ToDo); }},
        {"PersonalZeiterfassung", [] { return sw().System.AnAbMelden; }},
        {"MenuInventar", [] { return sw().System.Inventar; }},
        {"DruckformatderMasse1", [] { return sw().EditionAuftrag; }},
        {"FehldatenZeiterfassung1", [] { return sw().System.ZeitScan; }},
        {"MitarbeiterInfos", [] { return sw().System.Termine; }},
        {"UebersichtDateiAblage", [] { return sw().DateiAblageAktiv; }},
        {"UebersichtKuvertix", [] { return kuvertixAktiv(); }},
        {"AdressenVerteiler1", [] { return sw().System.Verteiler; }},
        {"LagerOrte1", [] { return sw().System.Lager; }},
        {"Konfektionsgren1", [] { return sw().EditionAuftrag; }},
        {"Tageszettelerfassen1", [] { return sw().EditionSorvanta; }},
        {"LagerBuchung1", [] { return sw().System.MultiLager; }},
        {"KonfigurationKuvertix1", [] { return kuvertixAktiv(); }},
        {"Vertrgeausfhren1", [] { return sw().System.Vertraege; }},
        {"BelegWizard1", [] { return sw().EditionAuftrag; }},
        {"MonatsbersichtMitarbeiter1", [] { return sw().System.Zeiterfassung; }},
        {"ObjektStatus1", [] { return sw().System.Objekte; }},
        {"LeistungsAbrechnung1", [] { return sw().System.ZeitGlobal; }},
        {"Anmeldung", [] { return sw().System.AnAbMelden; }},
        {"TrennerReporte2", [] { return sw().System.AnAbMelden; }},
        {"Geburtstagsvermerkeprfen1", [] { return sw().System.Geburtstag; }},
        {"VerloreneLinksinDateiAblagerestaurieren", [] { return sw().DateiAblageAktiv; }},
        {"Versand1", [] { return sw().System.VersandDPD || sw().System.VersandUPS; }},
        {"DPD1", [] { return sw().System.VersandDPD; }},
        {"UPSPakete1", [] { return sw().System.VersandUPS; }},
        {"TelefonnummernIndexAktualisieren", [] { return sw().System.TelefonIndex; }},
        {"MenuKnowledgeBaseIndex", [] { return iniFlag(&vx::core::SystemIni::KnowledgeBase); }},
        {"BaugruppenderBelegpositionenprfen1", [] { return iniFlag(&vx::core::SystemIni::AllIn); }},
        {"VertreterinBelegensetzen1", [] { return false; }},
        {"MahnstatusbeiLiefersperresetzen1", [] { return iniFlag(&vx::core::SystemIni::AllIn); }},
        {"PruefundenSorvanta",
         [] { return sw().EditionSorvanta && iniFlag(&vx::core::SystemIni::AllIn); }},
    };
    return rows;
}

struct ModuleButton {
    // The number that AktivesModul, moduleRight and vx::shell::Modul use for the same module.
    int modul;
    const char* name;
    const char* caption;
    const char* hint;
    // Object name of the shortcut's action. The prefix Go matters: wireCommands and refreshEnabled
    // recognise these actions by it and leave them out of the catalogue's commands. The prefix
    // ToolButton does the same for the buttons.
    const char* action;
};

// The numbers have to cover 1 to 6 without a gap, because EnableSessionControls looks up a button
// for each of them and expects to find it.
const ModuleButton kModuleButtons[] = {
    {1, "ToolButtonAdressen", "Adressen", "Adressen [Alt]+[1]", "GoAdressen"},
    {2, "ToolButtonArtikel", "Artikel", "Artikel [Alt]+[2]", "GoArtikel"},
    {3, "ToolButtonBelege", "Belege", "Belege [Alt]+[3]", "GoBelege"},
    {4, "ToolButtonOP", "Offene Posten", "Offene Posten [Alt]+[4]", "GoOP"},
    {5, "ToolButtonObjekte", "Produktion",
     "Übersicht der Auftrags- und Produktionspositionen [Alt]+[5]", "GoObjekte"},
    {6, "ToolButtonVorgaenge", "Vorgänge", "Vorgänge [Alt]+[5]", "GoVorgaenge"},
};

}  // namespace

TVelmarixMainForm::TVelmarixMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TVelmarixMainForm"));
    setWindowTitle(QStringLiteral(" ") + QApplication::applicationDisplayName());
    setWindowIcon(QApplication::windowIcon());
    // The extern menu's view and the registry's jump request both point into this window from here
    // on; the destructor takes them back.
    vx::shell::setExternMenuView(this);
    ModuleRegistry::instance().setJumpRequest(&goto_);
    resize(1024, 720);
    // The order matters. buildToolBar connects its exit button to the Beenden action made in
    // buildMenus, wireCommands walks through the finished items_, and the last two calls need both
    // the items and the module buttons.
    buildMenus();
    buildToolBar();
    buildStatusBar();
    wireCommands();
    wireKeys();
    ApplyFeatureSwitches();
    EnableSessionControls(false);
}

// Withdraws what was registered elsewhere with a pointer to this window. The jump request and the
// open status are cleared only while they still point here, so that a registration made by
// somebody else in the meantime survives.
TVelmarixMainForm::~TVelmarixMainForm() {
    vx::ui::AppKeyFilter::instance().removeHandler(keyHandler_);
    vx::shell::setExternMenuView(nullptr);
    if (ModuleRegistry::instance().jumpRequest() == &goto_)
        ModuleRegistry::instance().setJumpRequest(nullptr);
    if (dm_ && dm_->openStatus() == this)
        dm_->setOpenStatus(nullptr);
}

// A menu is entered in items_ by its menuAction, since that action is what hides or disables a
// menu in the bar. Menu and action carry the same name, so it serves for items_ as well as for the
// parent search in under().
QMenu* TVelmarixMainForm::addMenu(const char* name, const QString& caption) {
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(QString::fromUtf8(name));
    items_.insert(menu->objectName(), menu->menuAction());
    menu->menuAction()->setObjectName(menu->objectName());
    return menu;
}

// The name ties the item to the rest: to the catalogue's command, the feature rows and the rights.
// It has to be unique, because a second insert would replace the first action in items_ and leave
// it without a connection; hence Kunden1 and Kunden2 for the same caption.
QAction* TVelmarixMainForm::addItem(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromUtf8(name));
    items_.insert(a->objectName(), a);
    return a;
}

// Separators are named too, so that applyRights can hide a line whose group has no visible item,
// such as N2.
QAction* TVelmarixMainForm::addSeparator(QMenu* menu, const char* name) {
    QAction* a = menu->addSeparator();
    a->setObjectName(QString::fromUtf8(name));
    items_.insert(a->objectName(), a);
    return a;
}

QMenu* TVelmarixMainForm::addSubMenu(QMenu* menu, const char* name, const QString& caption) {
    QMenu* sub = menu->addMenu(caption);
    sub->setObjectName(QString::fromUtf8(name));
    sub->menuAction()->setObjectName(sub->objectName());
    items_.insert(sub->objectName(), sub->menuAction());
    return sub;
}

// Lays out the fixed menu tree and connects nothing; wireCommands does that afterwards from
// items_. A new item therefore needs just a line here and a command registered under its name, and
// stays disabled until there is one.
void TVelmarixMainForm::buildMenus() {
    QMenu* konfig = addMenu("Datei1", QStringLiteral("&Konfiguration"));
    QMenu* einst = addSubMenu(konfig, "Einstellungen1", QStringLiteral("&Einstellungen"));
    addItem(einst, "EinstMandant", QStringLiteral("&Mandant"));
    addItem(einst, "EinstSystem", QStringLiteral("&System"));
    addItem(einst, "EinstBenutzer", QStringLiteral("Mitar&beiter"));
    addItem(einst, "EinstArbeitsplatz", QStringLiteral("&Arbeitsplatz"));
    addItem(einst, "EinstZeiterfassung", QStringLiteral("&Zeiterfassung"));
    addItem(konfig, "Druckerzuweisung1", QStringLiteral("&Druckerzuweisung"));
    addItem(konfig, "Geburtstage1", QStringLiteral("&Geburtstage"));
    addItem(konfig, "MenuDerTag", QStringLiteral("Der Tag"));
    addItem(konfig, "PersonalZeiterfassung", QStringLiteral("Personal-&Zeiterfassung"));
    // Shown by the print-form output while it holds a print job open for more pages.
    QMenu* offenerJob =
        addSubMenu(konfig, "CloseOpenJob", QStringLiteral("aktiven Druckjob beenden"));
    addItem(offenerJob, "Jobausdrucken1", QStringLiteral("Job ausdrucken"));
    addItem(offenerJob, "Jobabbrechen1", QStringLiteral("Job abbrechen"));
    addSeparator(konfig, "N1");
    addItem(konfig, "Abmelden1", QStringLiteral("&Abmelden (Benutzerwechsel)"));
    addItem(konfig, "Pawortndern1", QStringLiteral("&Paßwort ändern"));
    addSeparator(konfig, "N3");
    QAction* beenden = addItem(konfig, "Beenden", QStringLiteral("Beenden"));
    beenden->setToolTip(QStringLiteral("Programm beenden"));
    beenden->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    // With the application context Alt+F4 also works while another, non-modal window of the
    // program is active; the default context would require this window to be the active one.
    beenden->setShortcutContext(Qt::ApplicationShortcut);

    QMenu* system = addMenu("System1", QStringLiteral("&System"));
    addItem(system, "Mandanten1", QStringLiteral("&Mandanten"));
    addItem(system, "Benutzer1", QStringLiteral("Mitar&beiter"));
    addItem(system, "Bankverbindungen1", QStringLiteral("Mandant-Ban&kverbindungen"));
    addItem(system, "MenuInventar", QStringLiteral("Inventar"));
    addItem(system, "DruckformatderMasse1", QStringLiteral("Druckformat der Maße"));
    addItem(system, "FehldatenZeiterfassung1", QStringLiteral("Fehldaten Zeiterfassung"));
    addSeparator(system, "N2");
    QAction* kb = addItem(system, "MenuKnowledgeBase", QStringLiteral("Knowledge-Base"));
    kb->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    addItem(system, "Kassenbuch1", QStringLiteral("&Kassenbuch"));
    addItem(system, "MitarbeiterInfos", QStringLiteral("&Info-Portal"));
    addItem(system, "UebersichtDateiAblage", QStringLiteral("Übersicht Datei-Ablage"));
    addItem(system, "UebersichtKuvertix", QStringLiteral("Übersicht Kuvertix"));
    addSeparator(system, "N6");
    addItem(system, "BelegeFormulare1", QStringLiteral("Belege / &Formulare"));
    addItem(system, "DruckEinstellungen1", QStringLiteral("Beleg&druck-Definition"));
    addItem(system, "AufgabenOhneMitarbeiter1", QStringLiteral("Aktive Aufgaben ohne Mitarbeiter"));

    QMenu* datenbank = addMenu("Datenbank1", QStringLiteral("&Datenbank"));
    addItem(datenbank, "AdressenVerteiler1", QStringLiteral("Adressen-Verteiler"));
    addItem(datenbank, "LagerOrte1", QStringLiteral("Lagerorte"));
    addItem(datenbank, "Kostenstellen1", QStringLiteral("&Kostenstellen"));
    addItem(datenbank, "ArbeitsvorgangsKennungen1", QStringLiteral("Arbeitsvorgangs-Kennungen"));
    addItem(datenbank, "Konfektionsgren1", QStringLiteral("Konfektions&größen"));
    QMenu* altUmsaetze = addSubMenu(datenbank, "AltUmsaetze", QStringLiteral("Alt-Umsätze"));
    addItem(altUmsaetze, "Kunden1", QStringLiteral("Kunden"));
    addItem(altUmsaetze, "Lieferanten2", QStringLiteral("Lieferanten"));
    QMenu* ablage = addSubMenu(datenbank, "DateiAblage1", QStringLiteral("Datei-Ablage"));
    addItem(ablage, "DateiAblageGlobal", QStringLiteral("global"));
    addItem(ablage, "DateiAblageMandant", QStringLiteral("Mandant"));
    addItem(datenbank, "Import1", QStringLiteral("Import"));

    QMenu* funktion = addMenu("Funktion1", QStringLiteral("&Funktion"));
    addItem(funktion, "Tageszettelerfassen1", QStringLiteral("Tageszettel erfassen"));
    addItem(funktion, "FreigabeEingangsRechnungen1",
            QStringLiteral("Freigabe Eingangs-Rechnungen"));
    addItem(funktion, "WiedervorlagefreigegebenerEingangsRechnungen1",
            QStringLiteral("Wiedervorlage freigegebener Eingangs-Rechnungen"));
    addItem(funktion, "LagerBuchung1", QStringLiteral("Kanban-Lagerbuchung"));
    addItem(funktion, "KonfigurationKuvertix1", QStringLiteral("Konfiguration Kuvertix"));
    addItem(funktion, "Vertrgeausfhren1", QStringLiteral("Verträge ausführen"));
    addSeparator(funktion, "TrennerFunktionen");
    QAction* wizard = addItem(funktion, "BelegWizard1", QStringLiteral("Beleg-&Assistent"));
    wizard->setShortcut(QKeySequence(Qt::Key_F9));
    QAction* zahlung = addItem(funktion, "ZahlungseingangsAssistent1",
                               QStringLiteral("Zahlungseingangs-Assistent"));
    zahlung->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));

    QMenu* reporte = addMenu("Reporte1", QStringLiteral("&Reporte"));
    addItem(reporte, "FinanzStatus", QStringLiteral("&Finanz-Status"));
    addItem(reporte, "AuftragsStatus1", QStringLiteral("&Auftrags-Status"));
    addItem(reporte, "ObjektStatus1", QStringLiteral("&Objekt-Status"));
    QMenu* statistik = addSubMenu(reporte, "UmsatzStatistik", QStringLiteral("&Umsatz-Statistik"));
    addItem(statistik, "Kunden2", QStringLiteral("Kunden"));
    addItem(statistik, "Lieferanten1", QStringLiteral("Lieferanten"));
    addItem(reporte, "LeistungsAbrechnung1", QStringLiteral("&Leistungs-Abrechnung"));
    addItem(reporte, "StatistikAdressenWarengruppen1",
            QStringLiteral("Statistik Adressen-Warengruppen"));
    addItem(reporte, "MonatsbersichtMitarbeiter1", QStringLiteral("&Monatsübersicht Mitarbeiter"));
    addSeparator(reporte, "TrennerReporte2");
    addItem(reporte, "Anmeldung", QStringLiteral("&Wer ist angemeldet?"));

    QMenu* service = addMenu("Service1", QStringLiteral("Servi&ce"));
    addItem(service, "BuchungvonRechnungenprfen1", QStringLiteral("Buchung von Rechnungen prüfen"));
    addItem(service, "BuchungvonGutschriftenprfen1",
            QStringLiteral("Buchung von Gutschriften prüfen"));
    addItem(service, "OPDateiberarbeiten1", QStringLiteral("OP-Datei überarbeiten"));
    addItem(service, "RestbetrgeZahlungenrunden1", QStringLiteral("Restbeträge Zahlungen runden"));
    QMenu* geburtstage = addSubMenu(service, "Geburtstagsvermerkeprfen1",
                                    QStringLiteral("&Geburtstagsverweise prüfen"));
    addItem(geburtstage, "Einfach1", QStringLiteral("&Einfach"));
    addItem(geburtstage, "Intensiv1", QStringLiteral("&Intensiv"));
    QMenu* umsaetze = addSubMenu(service, "Umstzeneubuchen1", QStringLiteral("Umsätze neu buchen"));
    addItem(umsaetze, "KundenUmstze1", QStringLiteral("Kunden-Umsätze"));
    addItem(umsaetze, "LieferantenUmstze1", QStringLiteral("Lieferanten-Umsätze"));
    addItem(service, "BelegSummenprfen1", QStringLiteral("Beleg-Summen prüfen"));
    addItem(service, "VerloreneLinksinDateiAblagerestaurieren",
            QStringLiteral("Verlorene Links in Datei-Ablage restaurieren"));

    QMenu* import = addMenu("MenuImport", QStringLiteral("&Import"));
    addItem(import, "ImportAuftraege", QStringLiteral("&Aufträge aus Web-Shop"));

    QMenu* versand = addMenu("Versand1", QStringLiteral("&Versand"));
    QMenu* dpd = addSubMenu(versand, "DPD1", QStringLiteral("&DPD"));
    addItem(dpd, "DPDMandanten", QStringLiteral("&Mandanten"));
    addItem(dpd, "Lnderzuweisung1", QStringLiteral("&Länderzuweisung"));
    addItem(dpd, "Ausschlugebiete1", QStringLiteral("&Ausschlußgebiete"));
    addSeparator(dpd, "N9");
    addItem(dpd, "DPDImportRouting", QStringLiteral("Neue &Routingdaten importieren"));
    addItem(versand, "UPSPakete1", QStringLiteral("UPS-Pakete"));

    // Starts empty. appendItem and removeLastItem change its entries at run time, and
    // setMenuVisible shows it.
    addMenu("Extern1", QStringLiteral("E&xtern"));

    QMenu* hilfe = addMenu("Hilfe1", QStringLiteral("&Hilfe"));
    QAction* hilfeGlobal = addItem(hilfe, "Globalhilfe1", QStringLiteral("Globalhilfe"));
    hilfeGlobal->setShortcut(QKeySequence(Qt::Key_F1));
    hilfeGlobal->setShortcutContext(Qt::ApplicationShortcut);
    addItem(hilfe, "Nutzungsbedingungen1", QStringLiteral("Nutzungsbedingungen"));
    addItem(hilfe, "Info1", QStringLiteral("Info ..."));

    QMenu* wartung = addMenu("Wartung", QStringLiteral("&Wartung"));
    QMenu* wAdressen = addSubMenu(wartung, "WartungAdressen", QStringLiteral("Adressen"));
    addItem(wAdressen, "Suchindexaktualisieren1", QStringLiteral("Suchindex aktualisieren"));
    addItem(wAdressen, "TelefonnummernIndexAktualisieren",
            QStringLiteral("Telefonnummern-Index aktualisieren"));
    addItem(wAdressen, "MatchcodeaufBelegenanpassen1",
            QStringLiteral("Matchcode auf Belegen anpassen"));
    QMenu* wArtikel = addSubMenu(wartung, "WartungArtikel", QStringLiteral("Artikel"));
    addItem(wArtikel, "Suchindexaktualisieren2", QStringLiteral("Suchindex aktualisieren"));
    QMenu* wBelege = addSubMenu(wartung, "WartungBelege", QStringLiteral("Belege"));
    addItem(wBelege, "BelegfelderinPositionensetzen1",
            QStringLiteral("Belegfelder in Positionen prüfen"));
    addItem(wBelege, "BaugruppenderBelegpositionenprfen1",
            QStringLiteral("Baugruppen der Belegpositionen prüfen"));
    addItem(wBelege, "InRechnungsGutschriftnummernnachLckensuchen1",
            QStringLiteral("In Rechnungs-/Gutschriftnummern nach Lücken suchen"));
    addItem(wBelege, "VertreterinBelegensetzen1", QStringLiteral("Vertreter in Belegen setzen"));
    QMenu* wOp = addSubMenu(wartung, "WartungOffenePosten",
                            QStringLiteral("Offene Posten / Verbindlichkeiten"));
    addItem(wOp, "MahnstatusbeiLiefersperresetzen1",
            QStringLiteral("Mahnstatus bei Mahnstopp setzen"));
    addItem(wOp, "Lieferantenimportieren1", QStringLiteral("Verrechnung von Zahlungen prüfen"));
    addItem(wOp, "AlleVerbindlichkeitenerledigen1",
            QStringLiteral("Alle offenen Verbindlichkeiten erledigen"));
    addItem(wartung, "MenuKnowledgeBaseIndex",
            QStringLiteral("KnowledgeBase Schlagwortindex neu erstellen"));
    addItem(wartung, "PruefundenSorvanta", QStringLiteral("Prüfungen Sorvanta"));
    addItem(wartung, "FibuErledigungbisJahr1", QStringLiteral("Fibu-Erledigung bis Jahr"));

    // Hidden until their rules show them.
    for (const char* hidden :
         {"MenuImport", "Extern1", "Wartung", "FreigabeEingangsRechnungen1",
          "WiedervorlagefreigegebenerEingangsRechnungen1", "Mandanten1", "Benutzer1",
          "EinstMandant", "EinstSystem", "CloseOpenJob", "Service1"})
        items_.value(QString::fromUtf8(hidden))->setVisible(false);
}

void TVelmarixMainForm::buildToolBar() {
    auto* bar = addToolBar(QStringLiteral("ToolBar"));
    bar->setObjectName(QStringLiteral("ToolBar"));
    bar->setMovable(false);
    int key = Qt::Key_1;
    for (const ModuleButton& b : kModuleButtons) {
        auto* button = new QToolButton(bar);
        button->setObjectName(QString::fromUtf8(b.name));
        button->setText(QString::fromUtf8(b.caption));
        button->setToolTip(QString::fromUtf8(b.hint));
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        const int modul = b.modul;
        // The handler keeps its own copy of the number. The button goes straight to SwitchModule,
        // as a disabled button cannot be clicked, while the shortcut below goes through GoModule,
        // which has to ask first.
        vx::ui::connectGuarded(button, &QToolButton::clicked, this, [this, modul] {
            AktivesModul = modul;
            SwitchModule();
        });
        // A widget in a QToolBar is shown and hidden through the action that addWidget returns, so
        // items_ gets this action. The button itself goes into moduleButtons_, where
        // EnableSessionControls enables it.
        items_.insert(button->objectName(), bar->addWidget(button));
        moduleButtons_.insert(modul, button);

        auto* go = new QAction(this);
        go->setObjectName(QString::fromUtf8(b.action));
        go->setShortcut(QKeySequence(Qt::ALT | Qt::Key(key++)));
        go->setShortcutContext(Qt::ApplicationShortcut);
        vx::ui::connectGuarded(go, &QAction::triggered, this, [this, modul] { GoModule(modul); });
        // The action appears in no menu; adding it to the window is what makes its shortcut work.
        addAction(go);
        items_.insert(go->objectName(), go);
    }
    // The client's area, which shows the client colour where the employee asks for it.
    auto* bereich = new QWidget(bar);
    bereich->setObjectName(QStringLiteral("PanelFarbe"));
    auto* lay = new QHBoxLayout(bereich);
    lay->setContentsMargins(8, 0, 8, 0);
    auto* label = new QLabel(QStringLiteral("Mandant"), bereich);
    label->setObjectName(QStringLiteral("LabelMandant"));
    comboMandant_ = new QComboBox(bereich);
    comboMandant_->setObjectName(QStringLiteral("ComboBoxMandant"));
    comboMandant_->setToolTip(QStringLiteral("Mandant wechseln [Strg]+[M]"));
    comboMandant_->setMinimumWidth(200);
    // Stays disabled until applyRights opens it for an employee with DarfMandantWechseln. The key
    // for choosing the client respects the same state in mandantWaehlen.
    comboMandant_->setEnabled(false);
    lay->addWidget(label);
    lay->addWidget(comboMandant_);
    bar->addWidget(bereich);
    // The signal activated comes only from a choice by the user. ShowCurrentMandant sets the index
    // in code, and with currentIndexChanged here that would start a change of client.
    vx::ui::connectGuarded(comboMandant_, &QComboBox::activated, this, [this](int index) {
        if (!session_)
            return;
        // The item data is the client's ID, put there by ShowCurrentMandant. Of the session's
        // answers only SettingsFailed ends the program; after the others the window stays open.
        if (session_->mandantGewaehlt(comboMandant_->itemData(index).toInt()) ==
            vx::shell::Session::Switch::SettingsFailed)
            endProgram();
    });

    auto* exit = new QToolButton(bar);
    exit->setObjectName(QStringLiteral("ToolButtonExit"));
    exit->setText(QStringLiteral("Beenden"));
    exit->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Triggers the menu action instead of closing the window itself, so button, menu item and
    // Alt+F4 share one connection.
    vx::ui::connectGuarded(exit, &QToolButton::clicked, items_.value(QStringLiteral("Beenden")),
                           &QAction::trigger);
    bar->addWidget(exit);
}

// The left panel takes the employee's name from the session, the second one the status text. The
// progress bar gets the remaining width and stays hidden until startProgress.
void TVelmarixMainForm::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar"));
    panel0_ = new QLabel(bar);
    panel0_->setObjectName(QStringLiteral("StatusPanel0"));
    panel0_->setMinimumWidth(180);
    panel1_ = new QLabel(bar);
    panel1_->setObjectName(QStringLiteral("StatusPanel1"));
    panel1_->setMinimumWidth(260);
    progress_ = new QProgressBar(bar);
    progress_->setObjectName(QStringLiteral("ProgressBar"));
    progress_->hide();
    bar->addWidget(panel0_);
    bar->addWidget(panel1_);
    bar->addWidget(progress_, 1);
}

// Connects the window's own commands to their code and gives the remaining menu items one common
// handler that runs the catalogue's command of the same name. The set own has to match the one in
// refreshEnabled: a name absent there would be disabled for want of a registered command, and one
// absent here would be sent to the catalogue as well.
void TVelmarixMainForm::wireCommands() {
    auto on = [this](const char* name, std::function<void()> f) {
        vx::ui::connectGuarded(items_.value(QString::fromUtf8(name)), &QAction::triggered, this,
                               std::move(f));
    };
    on("Beenden", [this] { close(); });
    on("Abmelden1", [this] {
        // A false result from the session means that the program cannot go on; the handlers for
        // Benutzer1 and Mandanten1 treat it the same way.
        if (session_ && !session_->Abmelden())
            endProgram();
    });
    on("Benutzer1", [this] {
        if (session_ && !session_->Benutzer1Click())
            endProgram();
    });
    on("Mandanten1", [this] {
        if (session_ && !session_->Mandanten1Click())
            endProgram();
    });
    on("Pawortndern1", [this] {
        if (dm_)
            PasswortAendern(*dm_->TBenutzer, this);
    });
    on("Nutzungsbedingungen1", [this] {
        TDlgHaftung dlg(this);
        dlg.ZustimmungErforderlich = false;
        vx::ui::runModal(dlg);
    });
    on("Info1", [this] {
        // The start window doubles as the About box. ShowAsInformation has to come before
        // runModal, because it is what brings up the OK button that ends the dialog.
        TFormStart about(this);
        about.ShowAsInformation(QString::fromUtf8(vx::shell::kSupportAdresse));
        vx::ui::runModal(about);
    });
    // The items of the other subsystems run what they registered; the rest stays disabled.
    static const QSet<QString> own = {"Beenden",    "Abmelden1",    "Benutzer1",
                                      "Mandanten1", "Pawortndern1", "Nutzungsbedingungen1",
                                      "Info1"};
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        QAction* a = it.value();
        const QString name = it.key();
        // Separators and menus have nothing to run, and the Go and ToolButton actions got their
        // connections in buildToolBar.
        if (own.contains(name) || a->isSeparator() || a->menu() || name.startsWith(u"Go") ||
            name.startsWith(u"ToolButton"))
            continue;
        // The name is copied into the handler and looked up at the click, so a command registered
        // after this loop is found as well.
        vx::ui::connectGuarded(a, &QAction::triggered, this, [this, name] {
            // The menus that need a right are hidden without it; a command asks again.
            if (commandAllowed(name))
                vx::ui::catalogue().run(name, this);
        });
    }
}

// Gives MainWindowKeys the few things it needs from the window as functions and then feeds it the
// key events. keys_ is created before the handler is registered, since the handler uses it.
void TVelmarixMainForm::wireKeys() {
    vx::shell::MainWindowKeyHooks h;
    h.quickSearch = [this] { QuickSearch(); };
    h.suchTextLeer = [this] { return suchText_.isEmpty(); };
    h.naechsterTreffer = [this] {
        vx::db::Table* aufgaben = taskList();
        if (!aufgaben)
            return;
        // Leaves the row of the last hit first, so that the continued search goes on behind it.
        aufgaben->next();
        QuickSearchNext(true);
    };
    h.mandantWaehlen = [this] {
        if (comboMandant_->isEnabled()) {
            comboMandant_->setFocus();
            comboMandant_->showPopup();
        }
    };
    keys_ = std::make_unique<vx::shell::MainWindowKeys>(std::move(h));
    // The window sees its keys before the focused control, after the global ones.
    keyHandler_ =
        vx::ui::AppKeyFilter::instance().addHandler([this](QKeyEvent& event, QWidget* receiver) {
            // Keys meant for a dialog or a module window are not this window's business and are
            // reported as not handled.
            if (receiver->window() != this)
                return false;
            const QString text = event.text();
            // The keypad flag is masked out, so a digit on the number pad compares equal to the
            // one in the top row. A key without text, such as a function key, passes a null
            // character.
            return keys_->handle(event.key(), event.modifiers() & ~Qt::KeypadModifier,
                                 text.isEmpty() ? QChar() : text.front());
        });
}

// keys_ is the one place where the panel is kept. SwitchModule, QuickSearch and the hooks fetch it
// from there and check for null, as they can run before a panel has been set.
void TVelmarixMainForm::setTaskPanel(vx::shell::TaskPanelKeys* panel) {
    keys_->setTaskPanel(panel);
}

// Works in two passes, so that a visibility rule registered with a command wins over a table row
// for the same item. Employee rights come on top: applyRights has to run after this, because the
// rows show or hide an item without regard to them.
void TVelmarixMainForm::ApplyFeatureSwitches() {
    const vx::ui::Catalogue& reg = vx::ui::catalogue();
    for (const FeatureRow& row : featureRows())
        if (QAction* a = items_.value(QString::fromUtf8(row.item)))
            a->setVisible(row.visible());
    // The commands registered with a visibility rule bring it along.
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        const vx::ui::CommandEntry* c = reg.command(it.key());
        if (c && c->visible)
            it.value()->setVisible(c->visible());
    }
    refreshEnabled();
    // refreshEnabled leaves these two alone, as they belong to the window's own commands. Each
    // needs a list that another subsystem registers, the one its session hook opens, and is greyed
    // out without it.
    items_.value(QStringLiteral("Benutzer1"))
        ->setEnabled(reg.hasCommand(QStringLiteral("MitarbeiterWaehlen")));
    items_.value(QStringLiteral("Mandanten1"))
        ->setEnabled(reg.hasCommand(QStringLiteral("MandantenVerwalten")));
}

// Tells whether the employee may enter a module. Module 5 has no right of its own and needs
// ModulBelege together with entry 2 of BelegLesen. Numbers without a case pass; SwitchModule asks
// only for 1 to 5. The rights are read on each call, so a change of employee counts at once.
bool TVelmarixMainForm::moduleRight(int modul) const {
    const vx::core::TBenutzerRechte& r = vx::core::BenutzerRechte();
    switch (modul) {
        case 1:
            return r.ModulAdressen;
        case 2:
            return r.ModulArtikel;
        case 3:
            return r.ModulBelege;
        case 4:
            return r.ModulOffenePosten;
        case 5:
            return r.ModulBelege && r.BelegLesen[2];
        default:
            return true;
    }
}

// A module button comes on when three things hold together: the session is active, the employee's
// rights fit and the module's window is registered. Progress displays use it as well:
// startProgress switches the controls off and finishProgress switches them on again.
void TVelmarixMainForm::EnableSessionControls(bool aktiv) {
    const vx::core::TBenutzerRechte& r = vx::core::BenutzerRechte();
    bool schreibenOhneKurzbrief = false;
    // Entry 0 is left out on purpose: an employee who may write that kind alone does not get the
    // article button through it.
    for (int g = 1; g <= 9; ++g)
        schreibenOhneKurzbrief = schreibenOhneKurzbrief || r.BelegSchreiben[size_t(g)];
    // The list starts at index 0 and the modules at 1, so module m reads entry m - 1; module 4,
    // for instance, depends on ModulOffenePosten in entry 3.
    const bool conditions[] = {
        r.ModulAdressen || r.AnzahlBelegSchreiben > 0,
        r.ModulArtikel || schreibenOhneKurzbrief,
        r.ModulBelege && r.AnzahlBelegLesen > 0,
        r.ModulOffenePosten,
        r.ModulBelege && r.BelegLesen[2],
        true,
    };
    const ModuleRegistry& reg = ModuleRegistry::instance();
    for (int m = 1; m <= 6; ++m) {
        // A module window that is not built yet keeps its button disabled.
        const bool present = reg.hasModuleWindow(vx::shell::Modul(m));
        moduleButtons_.value(m)->setEnabled(aktiv && conditions[m - 1] && present);
    }
    for (const char* name : {"PersonalZeiterfassung", "System1", "Reporte1", "Service1",
                             "MenuImport", "Versand1", "Wartung"})
        items_.value(QString::fromUtf8(name))->setEnabled(aktiv);
    // The menus above were switched as a whole. Their items have to follow, because reachable()
    // counts a disabled menu against everything in it.
    refreshEnabled();
}

// Sets the visibility that depends on the employee. Each show overwrites what ApplyFeatureSwitches
// decided, so where both count the switch is tested again here. The separators are worked out
// after the items they depend on, and refreshEnabled comes last because it reads the visibility.
void TVelmarixMainForm::applyRights(const vx::shell::SessionRights& r) {
    auto show = [this](const char* name, bool on) {
        items_.value(QString::fromUtf8(name))->setVisible(on);
    };
    show("FreigabeEingangsRechnungen1", r.ERFreigabe);
    show("WiedervorlagefreigegebenerEingangsRechnungen1", r.ERWiedervorlage);
    // The separator is shown if at least one of the six items is visible. The two release items
    // must have their new state by now: with the feature switches off and only ERFreigabe granted,
    // one item is left and the line stays.
    bool trenner = false;
    for (const char* n : {"Tageszettelerfassen1", "FreigabeEingangsRechnungen1",
                          "WiedervorlagefreigegebenerEingangsRechnungen1", "LagerBuchung1",
                          "KonfigurationKuvertix1", "Vertrgeausfhren1"})
        trenner = trenner || items_.value(QString::fromUtf8(n))->isVisible();
    show("TrennerFunktionen", trenner);
    show("Mandanten1", r.DarfBenutzerBearbeiten);
    show("EinstMandant", r.DarfBenutzerBearbeiten);
    show("EinstZeiterfassung", r.DarfBenutzerBearbeiten && sw().System.ZeitScan);
    show("Benutzer1", r.DarfBenutzerBearbeiten);
    show("EinstSystem", r.Administrator);
    for (const char* n : {"Bankverbindungen1", "FinanzStatus", "UmsatzStatistik"})
        show(n, r.Buchhaltung);
    for (const char* n : {"BelegeFormulare1", "DruckEinstellungen1", "N6"})
        show(n, r.ModulFormulare);
    for (const char* n : {"Service1", "Lnderzuweisung1", "N9", "DPDImportRouting", "AltUmsaetze"})
        show(n, r.DarfBenutzerBearbeiten);
    // The menu itself follows the switch alone. Its entries that need DarfBenutzerBearbeiten were
    // set one by one above.
    show("DPD1", sw().System.VersandDPD);
    show("Wartung", r.Administrator);
    // Asked after Benutzer1 and Bankverbindungen1 have been set for this employee; earlier, the
    // answer would still reflect the one before.
    bool n2 = false;
    for (const char* n : {"Benutzer1", "Bankverbindungen1", "MenuInventar", "DruckformatderMasse1",
                          "FehldatenZeiterfassung1"})
        n2 = n2 || items_.value(QString::fromUtf8(n))->isVisible();
    show("N2", n2);
    comboMandant_->setEnabled(r.DarfMandantWechseln);
    refreshEnabled();
}

namespace {

// Items and submenus are children of the menu that created them, so the walk up the parents also
// finds nested ones: KundenUmstze1 lies in Umstzeneubuchen1, and that in Service1.
bool under(const QAction* a, const QString& menuName) {
    for (const QObject* p = a->parent(); p; p = p->parent())
        if (qobject_cast<const QMenu*>(p) && p->objectName() == menuName)
            return true;
    return false;
}

// Neither hidden by its own rule nor hidden or disabled by a menu above it.
bool reachable(const QAction* a) {
    if (!a->isVisible())
        return false;
    // The item's own flag is not enough. An item in the hidden Wartung menu still calls itself
    // visible, so each menu on the way up is asked through its menuAction.
    for (const QObject* p = a->parent(); p; p = p->parent())
        if (const auto* m = qobject_cast<const QMenu*>(p);
            m && (!m->menuAction()->isVisible() || !m->menuAction()->isEnabled()))
            return false;
    return true;
}

}  // namespace

// The second check, made when a command is about to run. It works on the employee logged in at
// that moment and not on what the menus showed before. A name without an item carries no rule here
// and is allowed.
bool TVelmarixMainForm::commandAllowed(const QString& name) const {
    const QAction* a = items_.value(name);
    if (!a)
        return true;
    const int employee = vx::core::toolsGlobals().CurrentUserID;
    // Goes by the employee's ID and not by a right: with employee 1 these commands run, with
    // employee 2 they do not.
    if (name == u"EinstSystem" || under(a, QStringLiteral("Wartung")))
        return employee == 1;
    // An ID of 0 or less is refused whatever the rights object holds at that time.
    if (name == u"EinstMandant" || name == u"DPDImportRouting" ||
        under(a, QStringLiteral("Service1")))
        return employee > 0 && vx::core::BenutzerRechte().DarfBenutzerBearbeiten;
    return true;
}

// Has to run after each change to an item's visibility, to a menu's state or to the registered
// commands. The methods here that change visibility or menu states for a session call it as their
// last step.
void TVelmarixMainForm::refreshEnabled() {
    // An item runs what its subsystem registered; hidden items stay disabled as well, so that
    // their keys (F9, Ctrl+K, Ctrl+Z) cannot reach them.
    static const QSet<QString> own = {"Beenden",    "Abmelden1",    "Benutzer1",
                                      "Mandanten1", "Pawortndern1", "Nutzungsbedingungen1",
                                      "Info1"};
    const vx::ui::Catalogue& reg = vx::ui::catalogue();
    for (auto it = items_.begin(); it != items_.end(); ++it) {
        QAction* a = it.value();
        if (a->isSeparator() || a->menu() || own.contains(it.key()) || it.key().startsWith(u"Go") ||
            it.key().startsWith(u"ToolButton"))
            continue;
        // Both conditions count. A visible item without a registered command stays grey, and a
        // registered command whose menu is hidden is disabled along with its shortcut.
        a->setEnabled(reg.hasCommand(it.key()) && reachable(a));
    }
}

// The two items in this submenu are disabled as long as it is hidden. Showing it is therefore not
// enough; refreshEnabled then enables them, provided their commands are registered.
void TVelmarixMainForm::ShowOpenPrintJob(bool held) {
    items_.value(QStringLiteral("CloseOpenJob"))->setVisible(held);
    refreshEnabled();
}

// Paints the bar directly, so that it moves even while a long task keeps the event loop from
// running.
void TVelmarixMainForm::SetProgressPosition(int position) {
    progress_->setValue(position);
    progress_->repaint();
}

// Fills the client box from the client table and selects the client the table stands on. The loop
// runs over the live table, so its position has to be saved before and restored after it.
void TVelmarixMainForm::ShowCurrentMandant() {
    if (!dm_ || !dm_->TMandanten->isOpen())
        return;
    vx::db::Table& m = *dm_->TMandanten;
    // With an empty table -1 is looked up at the end; findData finds no such entry and also
    // returns -1, which leaves the box without a selection.
    const int current = m.isEmpty() ? -1 : m.fieldByName(QStringLiteral("ID")).asInteger();
    // loadClientSettings and others read the client from the table's current row. Without the way
    // back through the bookmark they would find the table behind its last record.
    const auto mark = m.bookmark();
    QSignalBlocker block(comboMandant_);
    comboMandant_->clear();
    for (m.first(); !m.eof(); m.next())
        comboMandant_->addItem(m.fieldByName(QStringLiteral("Bezeichnung")).asString(),
                               m.fieldByName(QStringLiteral("ID")).asInteger());
    if (mark.isValid())
        m.gotoBookmark(mark);
    comboMandant_->setCurrentIndex(comboMandant_->findData(current));
}

// The way in for the shortcuts, whose actions stay enabled even without a session. The first
// module's button serves as the sign that the session controls are on; the right to module n
// itself is checked in SwitchModule.
void TVelmarixMainForm::GoModule(int n) {
    if (!moduleButtons_.value(1)->isEnabled())
        return;
    AktivesModul = n;
    SwitchModule();
}

// Opens modules until AktivesModul is 0. showModule returns the number that is to follow, so one
// window can lead to the next without calls piling up: if module 3 hands back 1, the loop simply
// opens module 1 next. The numbers 10 and 12 stand for closing the program and for choosing the
// employee, and an unknown number ends the loop.
void TVelmarixMainForm::SwitchModule() {
    const ModuleRegistry& reg = ModuleRegistry::instance();
    vx::shell::TaskPanelKeys* panel = keys_->taskPanel();
    while (AktivesModul != 0) {
        // Brings up the employee's own tasks before a window opens, unless the panel shows them
        // already or has a group open.
        if (panel && !panel->eigeneAnsicht() && !panel->gruppeOffen())
            panel->eigeneAufgaben();
        // Without the Objekte switch number 5 leads to module 6. The test sits inside the loop, so
        // a 5 handed back by a window is redirected too.
        if (AktivesModul == 5 && !sw().System.Objekte)
            AktivesModul = 6;
        if (AktivesModul >= 1 && AktivesModul <= 5) {
            if (!moduleRight(AktivesModul) ||
                !reg.hasModuleWindow(vx::shell::Modul(AktivesModul))) {
                // Without the right or the window nothing opens and no message appears; the loop
                // just ends.
                AktivesModul = 0;
            } else {
                // Noted before the call, because the next line replaces AktivesModul with the
                // number that is to follow.
                LetztesModul = AktivesModul;
                AktivesModul = reg.showModule(vx::shell::Modul(AktivesModul));
                // A jump the window left behind leads to the next one.
                if (!closing_)
                    ModuleForGoto();
            }
        } else if (AktivesModul == 6) {
            // Module 6 depends on its switch alone; moduleRight is not asked. Switched off, it
            // gives 0 and the loop can end.
            AktivesModul = sw().System.Vorgaenge ? reg.showModule(vx::shell::Modul::Vorgaenge) : 0;
            if (!closing_)
                ModuleForGoto();
        } else if (AktivesModul == 10) {
            // Set to 0 first, so that the loop ends once close() returns.
            AktivesModul = 0;
            close();
        } else if (AktivesModul == 12) {
            // Drops a pending jump, so that it does not take effect after the choice of employee.
            // Module 1 is entered as the next one beforehand; the loop goes there if the session
            // accepts the choice and the employee is still the same.
            goto_.DatensatzArt = 0;
            AktivesModul = 1;
            const int employee = vx::core::toolsGlobals().CurrentUserID;
            if (session_ && !session_->Benutzer1Click()) {
                AktivesModul = 0;
                endProgram();
            } else if (vx::core::toolsGlobals().CurrentUserID != employee) {
                // He was no longer valid and logged off.
                AktivesModul = 0;
            }
        } else {
            AktivesModul = 0;
        }
    }
    if (panel && !closing_ && panel->eigeneAnsicht())
        panel->refresh();
}

// Lets a pending jump in goto_ decide the next module. The current number is passed along and the
// answer takes its place, so the loop in SwitchModule follows the jump like any other number.
void TVelmarixMainForm::ModuleForGoto() {
    AktivesModul = vx::shell::ModuleForGoto(
        goto_, sw().System.Objekte,
        ModuleRegistry::instance().hasModuleWindow(vx::shell::Modul::Objekte), AktivesModul);
}

void TVelmarixMainForm::QuickSearch() {
    // It searches the client's tasks and jumps into its module windows.
    if (!dm_ || !dm_->TabellenOffen)
        return;
    // Cleared before the dialog opens, so that a search broken off or left empty keeps no old text
    // for the key that goes to the next hit.
    suchText_.clear();
    const vx::ui::DialogResult r = runQuickSearch(0, std::nullopt, true);
    if (r == TDlgSchnellsuche::kRecordKey) {
        // The dialog found a record key instead of a search text. Its kind and text become the
        // jump that the module windows read.
        goto_ = {vx::shell::scanResult().ScanKind, vx::shell::scanResult().ScanText};
        if (const auto& uebernahme = vx::shell::scanUebernahme();
            uebernahme && uebernahme(goto_, fenster_.Wizard)) {
            // The handler has taken the record over. A kind of 0 marks the jump as done, so that
            // the next change of module does not follow it.
            goto_.DatensatzArt = 0;
            return;
        }
        // Turns the jump into a module number first; without this step SwitchModule would start
        // from whatever AktivesModul held before.
        ModuleForGoto();
        SwitchModule();
        return;
    }
    const QString text = DlgSchnellsuche().SearchText;
    if (r != vx::ui::DialogResult::Ok || text.isEmpty())
        return;
    suchText_ = text;
    if (keys_->taskPanel())
        keys_->taskPanel()->ohneLimit();
    if (vx::db::Table* aufgaben = taskList()) {
        // A new text starts at the first row with weitere false; the key for the next hit goes on
        // from the current row with true.
        aufgaben->first();
        QuickSearchNext(false);
    }
}

// Null means that there is nothing to search, either for want of a data module or because the
// table is closed; the callers then do nothing.
vx::db::Table* TVelmarixMainForm::taskList() const {
    // The quick search moves through the desk's rows, so that the grid shows what it found.
    vx::db::Table* t = dm_ ? dm_->TBenutzerAufgaben : nullptr;
    return t && t->isOpen() ? t : nullptr;
}

void TVelmarixMainForm::QuickSearchNext(bool weitere) {
    if (vx::db::Table* aufgaben = taskList())
        vx::shell::QuickSearchNext(*aufgaben, suchText_, weitere);
}

// Gives the session its access to dialogs, menus and panels as functions. They capture this
// window, which also owns the session that holds them. Most of them pass the call on to a
// catalogue command and ignore its result, so a step nobody has registered is left out quietly.
vx::shell::SessionHooks TVelmarixMainForm::sessionHooks() {
    vx::shell::SessionHooks h;
    h.loginDialog = [this](vx::db::Table& benutzer) {
        TDlgLogin dlg(benutzer, this);
        vx::ui::runModal(dlg);
        return dlg.loginResult();
    };
    h.passwordChange = [this](vx::db::Table& benutzer) { return PasswortAendern(benutzer, this); };
    h.setEinstellungen = [this] { return loadClientSettings(); };
    h.clientList = [this] { vx::ui::catalogue().run(QStringLiteral("MandantenVerwalten"), this); };
    h.employeeList = [this] {
        vx::ui::catalogue().run(QStringLiteral("MitarbeiterWaehlen"), this);
    };
    h.enableSessionControls = [this](bool on) { EnableSessionControls(on); };
    h.showEmployeeName = [this](const QString& name) { panel0_->setText(name); };
    h.applyRights = [this](const vx::shell::SessionRights& r) { applyRights(r); };
    h.showCurrentMandant = [this] { ShowCurrentMandant(); };
    h.freeClientModules = [this] {
        vx::ui::catalogue().run(QStringLiteral("FreeClientModules"), this);
    };
    h.openClientModules = [this] {
        vx::ui::catalogue().run(QStringLiteral("OpenClientModules"), this);
    };
    h.clearExternMenu = [this] {
        vx::ui::catalogue().run(QStringLiteral("ClearExternMenu"), this);
    };
    h.showImportMenu = [this](bool on) {
        items_.value(QStringLiteral("MenuImport"))->setVisible(on);
    };
    // The article list's stock-taking booking runs again; done when the client's state is back
    // to none.
    h.bookInventur = [this] {
        // The status is read after the command has run, because the booking is what changes it. If
        // the command reports failure, the field is not read at all and the booking counts as not
        // done.
        return vx::ui::catalogue().run(QStringLiteral("InventurNachholen"), this) &&
               dm_->TMandanten->fieldByName(QStringLiteral("InventurStatus")).asInteger() == 0;
    };
    h.birthdayGreeting = [this] {
        vx::ui::catalogue().run(QStringLiteral("CheckBenutzerGeburtstag"), this);
    };
    // The panels of every main window, through the program's command, which reads the choice.
    h.setMandantFarbe = [this](bool farbig) {
        mandantFarbig_ = farbig;
        vx::ui::catalogue().run(QStringLiteral("SetMandantFarbe"), this);
    };
    h.clientChosen = [this] { vx::ui::catalogue().run(QStringLiteral("MandantGewaehlt"), this); };
    h.loginNotices = [this] {
        vx::ui::catalogue().run(QStringLiteral("AdminWarnung"), this);
        if (keys_->taskPanel())
            keys_->taskPanel()->refresh();
        vx::ui::catalogue().run(QStringLiteral("MeldeGeburtstage"), this);
        vx::ui::catalogue().run(QStringLiteral("MeldeWartungen"), this);
        vx::ui::catalogue().run(QStringLiteral("MeldeEingangsRechnungen"), this);
    };
    return h;
}

// Loads the settings of the client on whose row the table stands, so the table has to be
// positioned before. Without a data module there is nothing to load, and that counts as success.
// The result goes back to the session through setEinstellungen.
bool TVelmarixMainForm::loadClientSettings() {
    if (!dm_)
        return true;
    vx::core::ClientSettings& cs = dm_->clientSettings();
    vx::db::Table& m = *dm_->TMandanten;
    cs.Mandant.ID = m.fieldByName(QStringLiteral("ID")).asInteger();
    cs.Mandant.Farbe = m.fieldByName(QStringLiteral("Farbe")).asInteger();
    const bool geladen = dm_->SetEinstellungen(vx::shell::startModes().TerminalModus);
    // The lists offer the accounting accounts by the client's format in force.
    vx::shell::ListenEinstellungen& listen = vx::shell::listenEinstellungen();
    listen.FiBuSchnittstelle = cs.Mandant.FibuFormat;
    listen.FibuKontenIndividuell = cs.Mandant.FibuKontenIndividuell;
    // A format of 0 means no accounting interface, and the account views are switched off with it.
    if (TDatenModulListen* views = DatenModulListen())
        views->SetFibuKontenActive(cs.Mandant.FibuFormat != 0);
    return geladen;
}

// Ties the window to the data module and creates the session, which most menu commands need. With
// a null module no session is made; the handlers test for that. The flag complete is kept for
// FirstActivation, which asks for it through dataModuleComplete.
void TVelmarixMainForm::attachDataModule(TDatenModul* dm, bool complete) {
    dm_ = dm;
    dmComplete_ = complete;
    if (dm_) {
        dm_->setOpenStatus(this);
        session_ = std::make_unique<vx::shell::Session>(*dm_, sessionHooks());
        vx::ui::catalogue().run(QStringLiteral("AufgabenPanel"), this);
    }
}

void TVelmarixMainForm::debugParameters() {
    // Arguments set in startArguments_ take the place of the real command line. There the first
    // entry is the program's own path, which mid(1) drops.
    const vx::shell::DebugParameters d =
        vx::shell::parseDebugParameters(startArguments_.value_or(QApplication::arguments().mid(1)));
    for (const vx::shell::StartMessage& m : d.messages) {
        vx::ui::MessageRequest r;
        r.kind = m.kind;
        r.text = m.text;
        vx::ui::dialogs().message(r);
    }
    adressDebug_ = d.adressDebug;
    artikelDebug_ = d.artikelDebug;
    // Combined with the old value, so form debugging that is already on stays on, while the other
    // two flags take over what was parsed.
    formularDebug_ = formularDebug_ || d.formularDebug;
    if (d.autoLoginCheck && dm_) {
        // The name the automatic login goes by.
        const QString name = vx::os::loginName();
        vx::ui::showInformation(name);
        if (!dm_->TMandanten->isEmpty())
            vx::ui::showInformation(QStringLiteral("Mandant>0"));
        vx::db::Table& b = *dm_->TBenutzer;
        const bool found = b.locate(QStringLiteral("EDVName"), {name.toUpper()});
        vx::ui::showInformation(
            QStringLiteral("Benutzer \"") + name +
            (found ? QStringLiteral("\" gefunden ") : QStringLiteral("\" NICHT gefunden ")));
        if (b.fieldByName(QStringLiteral("Aktiv")).asBoolean())
            vx::ui::showInformation(QStringLiteral("Aktiv"));
        if (b.fieldByName(QStringLiteral("AutoLogin")).asBoolean())
            vx::ui::showInformation(QStringLiteral("Autologin"));
    }
}

// Puts both records into the state the dialog expects, runs it and hands its result on. It works
// on the first client; quickSetupOffered has made sure that there is exactly one.
vx::shell::QuickSetupResult TVelmarixMainForm::runQuickSetup() {
    vx::db::Table& m = *dm_->TMandanten;
    vx::db::Table& bank = *dm_->TMandantBanken;
    m.first();
    dm_->NeuerMandant = true;
    m.edit();
    // An empty bank table gets a new record with the fixed ID 1200; an existing record is edited
    // and keeps its ID.
    if (bank.isEmpty()) {
        bank.append();
        bank.fieldByName(QStringLiteral("ID")).setValue(1200);
    } else {
        bank.first();
        bank.edit();
    }
    // Set for a new and for an existing record alike, so the account belongs to this client in
    // either case.
    bank.fieldByName(QStringLiteral("MandantID"))
        .setValue(m.fieldByName(QStringLiteral("ID")).value());
    // Declared outside the block because the dialog is destroyed at its end, before NeuerMandant
    // is taken back.
    vx::shell::QuickSetupResult result = vx::shell::QuickSetupResult::Open;
    {
        TFormQuickStart dlg(*dm_, this);
        vx::ui::runModal(dlg);
        // The cast checks nothing, so the numbers in Ergebnis and the values of QuickSetupResult
        // have to be kept equal.
        result = vx::shell::QuickSetupResult(dlg.Ergebnis);
    }
    dm_->NeuerMandant = false;
    return result;
}

// Supplies the steps of the program start; their order lies with FirstActivation. The steps for
// quick set-up, table check and the time after login use the data module without asking, so they
// may run only after dataModuleComplete has answered true.
vx::shell::FirstActivationHooks TVelmarixMainForm::activationHooks() {
    vx::shell::FirstActivationHooks h;
    h.datenbankInstallation = [] { return DatenModulIni() && DatenModulIni()->DatenbankFehlt; };
    h.loadExternMenu = [this] { vx::ui::catalogue().run(QStringLiteral("LoadExternMenu"), this); };
    h.dataModuleComplete = [this] { return dm_ && dmComplete_; };
    h.checkDatabaseVersion = [this] { return dm_ && dm_->CheckDatabaseVersion(); };
    h.wartung = [] { return iniFlag(&vx::core::SystemIni::Wartung); };
    h.showMaintenance = [] {
        vx::ui::MessageRequest r;
        r.kind = vx::ui::MessageKind::Information;
        r.text = QStringLiteral("Derzeit werden Wartungsarbeiten durchgeführt!\n") +
                 sw().EditionName + QStringLiteral(" wird beendet.");
        vx::ui::dialogs().timedMessage(r, 4000);
    };
    h.initDone = [] { return iniFlag(&vx::core::SystemIni::Init); };
    h.quickSetupOffered = [this] {
        // Only a fresh installation qualifies, with exactly one client and at most one bank
        // account. A second client or a second account means that somebody has already set the
        // program up.
        return dm_->TMandanten->recordCount() == 1 && dm_->TMandantBanken->recordCount() <= 1;
    };
    h.runQuickSetup = [this] { return runQuickSetup(); };
    h.writeInit = [] {
        // Written to the file for the next start and set in memory for this one, because initDone
        // reads the loaded settings and not the file.
        vx::core::IniFile::writeBool(TDatenModulIni::IniFileName(), QStringLiteral("System"),
                                     QStringLiteral("Init"), true);
        if (TDatenModulIni* ini = DatenModulIni())
            ini->System.Init = true;
    };
    h.checkTables = [this] {
        if (dm_->TMandanten->isEmpty())
            return;
        dm_->TMandanten->first();
        // A failed table check is reported and the start goes on; the exception must not leave the
        // hook.
        try {
            dm_->CheckTables(false);
        } catch (const std::exception& e) {
            vx::core::ReportError(QStringLiteral("QuickStart"), QStringLiteral("CheckTables"),
                                  QString::fromUtf8(e.what()));
        }
    };
    h.terminal = [] { return vx::shell::startModes().TerminalModus; };
    h.runTerminal = [this] {
        if (!vx::ui::catalogue().run(QStringLiteral("TFormZeiterfassung"), this))
            vx::ui::showError(
                QStringLiteral("Die Zeiterfassung ist in diesem Programm noch nicht "
                               "vorhanden!"));
    };
    h.debugParameters = [this] { debugParameters(); };
    // Only the real account name of the process logs anybody in automatically.
    h.login = [this] { return session_ && session_->ersteAnmeldung(vx::os::loginName()); };
    h.nachAnmeldung = [this] { return session_->NachAnmeldung(true); };
    h.afterLogin = [this] {
        if (adressDebug_)
            vx::ui::showInformation(QStringLiteral("Adress-Debugging aktiv!"));
        if (artikelDebug_)
            vx::ui::showInformation(QStringLiteral("Artikel-Debugging aktiv!"));
        if (dm_->TabellenOffen) {
            // The currency step belongs to a quick set-up that was saved in this same start. It is
            // done here and not right after the dialog because it waits for the tables to be open.
            if (activation_ && activation_->quickSetupSaved()) {
                try {
                    vx::shell::WaehrungNachSchnellstart(*dm_);
                } catch (const std::exception& e) {
                    vx::core::ReportError(QStringLiteral("QuickStart"), QStringLiteral("Waehrung"),
                                          QString::fromUtf8(e.what()));
                }
            }
            if (keys_->taskPanel())
                keys_->taskPanel()->refresh();
            vx::ui::catalogue().run(QStringLiteral("MeldeGeburtstage"), this);
            vx::ui::catalogue().run(QStringLiteral("MeldeWartungen"), this);
            if (sw().System.Termine && fenster_.Reminder)
                StartReminderProgram(false);
            vx::ui::catalogue().run(QStringLiteral("MeldeEingangsRechnungen"), this);
        }
    };
    // From here on the start counts as complete. Without this flag shutdown returns at once, so a
    // start that was broken off writes neither a log line nor window positions.
    h.ready = [this] { ready_ = true; };
    return h;
}

// Creates the activation object on the first call and keeps it, since it remembers whether the
// start is done and whether the quick set-up was saved. Any result other than None ends the
// program.
void TVelmarixMainForm::FormActivate() {
    if (!activation_)
        activation_ = std::make_unique<vx::shell::FirstActivation>(activationHooks());
    if (activation_->activate() != vx::shell::ActivationEnd::None)
        endProgram();
}

// Builds the reminder's parameter from the current employee and the client's directories. Without
// a data module an empty set of directories is passed, so the call does not depend on
// attachDataModule.
bool TVelmarixMainForm::StartReminderProgram(bool checkOnly) {
    const QString programDir = vx::os::programFolder();
    const QString parameter =
        vx::shell::reminderParameter(vx::core::toolsGlobals().CurrentUserID,
                                     dm_ ? dm_->Verzeichnisse() : vx::core::MandantVerzeichnisse{},
                                     sw().TermineGlobal, programDir);
    return vx::shell::StartReminderProgram(checkOnly, parameter, programDir, reminderLaunch_);
}

// Collects what the window positions depend on. Loading and saving both call it, so they judge by
// the same rules, each with the screens and switches of that moment.
vx::core::FensterKontext TVelmarixMainForm::fensterKontext() const {
    vx::core::FensterKontext ctx;
    if (const QScreen* primary = QGuiApplication::primaryScreen())
        ctx.screen = primary->availableGeometry();
    for (const QScreen* s : QGuiApplication::screens())
        ctx.screens << s->availableGeometry();
    ctx.mainSize = size();
    ctx.vorgaenge = sw().System.Vorgaenge;
    ctx.massVergleich = sw().EditionAuftrag &&
                        ModuleRegistry::instance().hasFactory(QStringLiteral("TDatenModulAuftrag"));
    ctx.dateiAblage = sw().DateiAblageAktiv;
    return ctx;
}

void TVelmarixMainForm::LoadFensterPositionen() {
    const std::unique_ptr<QSettings> registry = vx::os::userRegistry();
    fenster_ = vx::core::LoadFensterPositionen(*registry, fensterKontext());
    vx::shell::LoadDialSettings(*registry, dial_);
    move(fenster_.MainX, fenster_.MainY);
}

void TVelmarixMainForm::SaveFensterPositionen() {
    fenster_.MainX = x();
    fenster_.MainY = y();
    const std::unique_ptr<QSettings> registry = vx::os::userRegistry();
    vx::core::SaveFensterPositionen(*registry, fenster_, fensterKontext());
    vx::shell::SaveDialSettings(*registry, dial_);
    // Written out at once, because the program is about to quit.
    registry->sync();
}

void TVelmarixMainForm::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    vx::ui::exchangeHelpCode(10);
    // A window shown again keeps its place, so the positions are loaded just once. In terminal
    // mode they are neither loaded here nor saved in shutdown.
    if (!positionsLoaded_ && !vx::shell::startModes().TerminalModus) {
        positionsLoaded_ = true;
        LoadFensterPositionen();
    }
    // The start work runs once the window is on the screen and the event loop runs.
    if (!activationQueued_) {
        // Set before the timer is started, so a further show event cannot queue the start work a
        // second time.
        activationQueued_ = true;
        QTimer::singleShot(0, this, [this] { FormActivate(); });
    }
}

void TVelmarixMainForm::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    // Concerns later activations only. During the first one the dialogs of the start give the
    // focus back to this window, and without the test for done() that would enter the start work
    // again while it is still running.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && activation_ &&
        activation_->done() && !closing_) {
        if (activation_->activate() != vx::shell::ActivationEnd::None)
            endProgram();
        // Activating the main window keeps an open modal window in front of it.
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != this && modal->isVisible()) {
            modal->raise();
            modal->activateWindow();
        }
    }
}

// Closes on the next turn of the event loop. The callers are still inside a handler of the session
// or of a control, and these can finish before the window shuts down.
void TVelmarixMainForm::endProgram() {
    QTimer::singleShot(0, this, [this] { close(); });
}

// Does the closing work in the order of its dependencies: the employee's data and the window
// positions first, then the modules' own steps, and the data module last.
void TVelmarixMainForm::shutdown() {
    const TDatenModulIni* ini = DatenModulIni();
    // Nothing is written if the start was not completed, or if a settings object exists and
    // System.Modus is 0 or less.
    if (!ready_ || (ini && sw().System.Modus <= 0))
        return;
    vx::core::WriteActivityLog(QStringLiteral("Programm beendet"));
    // An exception here is dropped, so that the window positions, the modules and the data module
    // still get their turn.
    try {
        if (session_ && session_->Angemeldet())
            session_->SaveUserDaten();
    } catch (...) {
    }
    if (!vx::shell::startModes().TerminalModus)
        SaveFensterPositionen();
    ModuleRegistry::instance().runShutdown();
    if (dm_) {
        try {
            dm_->ProgrammBeenden();
        } catch (const std::exception& e) {
            vx::ui::showError(QString::fromUtf8(e.what()) + vx::core::ErrorNumberText(2));
        }
    }
}

// The flag is set before shutdown, so a further close event, for instance while an error message
// is open, does not repeat the work. SwitchModule and changeEvent read it too and then start
// nothing new. The event is accepted in each case.
void TVelmarixMainForm::closeEvent(QCloseEvent* event) {
    if (!closing_) {
        closing_ = true;
        shutdown();
    }
    event->accept();
    QMainWindow::closeEvent(event);
    // Quits explicitly, as Qt would otherwise keep running while another window is open. Through
    // the timer the close event is finished first.
    if (qApp)
        QTimer::singleShot(0, qApp, &QCoreApplication::quit);
}

void TVelmarixMainForm::setStatusText(const QString& text) {
    panel1_->setText(text);
}
// Locks the session controls while the tables are being opened. A maximum of 0 gives the range 0
// to 0, which QProgressBar shows as a busy bar without a position.
void TVelmarixMainForm::startProgress(int maximum) {
    progress_->setRange(0, maximum);
    progress_->setValue(0);
    progress_->show();
    EnableSessionControls(false);
}
int TVelmarixMainForm::progressPosition() const {
    return progress_->value();
}
int TVelmarixMainForm::progressMaximum() const {
    return progress_->maximum();
}
// A step beyond the maximum has no effect, since QProgressBar ignores values outside its range.
void TVelmarixMainForm::stepProgress() {
    progress_->setValue(progress_->value() + 1);
}
// After a failure the last status text stays readable and the controls stay locked; only success
// clears the one and releases the other.
void TVelmarixMainForm::finishProgress(bool ok) {
    progress_->hide();
    if (ok) {
        panel1_->clear();
        EnableSessionControls(true);
    }
}
// Lets the window repaint during long work, while clicks and keys wait until it is over.
void TVelmarixMainForm::processEvents() {
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// The tag is what Extern1Click receives, so it identifies the entry and not its place in the menu.
// These actions are not entered in items_, which keeps refreshEnabled and the rights away from
// them.
void TVelmarixMainForm::appendItem(const QString& caption, int tag) {
    QMenu* menu = items_.value(QStringLiteral("Extern1"))->menu();
    QAction* a = menu->addAction(caption);
    a->setObjectName(QStringLiteral("Extern") + QString::number(tag));
    a->setData(tag);
    vx::ui::connectGuarded(a, &QAction::triggered, this, [tag] { vx::shell::Extern1Click(tag); });
}

// Takes the entries away from the end and does nothing on an empty menu. removeAction only
// detaches the action, which would live on as a child of the menu, hence the delete; the list is a
// copy and still holds the pointer.
void TVelmarixMainForm::removeLastItem() {
    QMenu* menu = items_.value(QStringLiteral("Extern1"))->menu();
    const QList<QAction*> actions = menu->actions();
    if (!actions.isEmpty()) {
        menu->removeAction(actions.last());
        delete actions.last();
    }
}

void TVelmarixMainForm::setMenuVisible(bool visible) {
    items_.value(QStringLiteral("Extern1"))->setVisible(visible);
}
