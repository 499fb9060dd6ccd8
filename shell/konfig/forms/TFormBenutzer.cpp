#include "shell/konfig/forms/TFormBenutzer.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Table.h"
#include "platform/os/LoginName.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbCheckBox.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbLookupComboBox.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbRadioGroup.h"
#include "platform/ui/Dialling.h"
#include "platform/ui/PageControl.h"
#include "shell/konfig/BenutzerRegeln.h"
#include "shell/konfig/forms/BenutzerSeiten.h"
#include "shell/lists/forms/ListSelection.h"
#include "shell/lists/forms/Waehlen.h"
#include "shell/search/forms/TDlgSchnellsuche.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

vx::shell::ListFormSettings listSettings() {
    vx::shell::ListFormSettings s;
    s.helpCode = 1000;
    s.objectText = QStringLiteral("diesen Benutzer");
    s.saveQuestionNew = QStringLiteral("Neuen Benutzer speichern?");
    s.designSize = {720, 690};
    s.flexibleColumn = 2;
    return s;
}

QToolButton* toolButton(QToolBar* bar, const QString& name, const QString& text,
                        const QString& hint) {
    auto* b = new QToolButton(bar);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    bar->addWidget(b);
    return b;
}

QGridLayout* grid(QGroupBox* box) {
    auto* g = new QGridLayout(box);
    g->setContentsMargins(6, 6, 6, 6);
    return g;
}

QPointer<TFormBenutzer> FormBenutzer;

// The value of a client field while the client table stands on the active client.
QVariant clientValue(const QString& field) {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TMandanten || !dm->TMandanten->isOpen() || dm->TMandanten->isEmpty())
        return {};
    const vx::db::Field* f = dm->TMandanten->findField(field);
    return f ? f->value() : QVariant();
}

}  // namespace

TFormBenutzer::TFormBenutzer(QWidget* parent)
    : IntKeyListForm(QStringLiteral("TFormBenutzer"),
                     DatenModul()->dataSource(DatenModul()->TBenutzer), listSettings(), parent) {
    setWindowTitle(QStringLiteral("Mitarbeiter"));

    ToolButtonDelPassword =
        toolButton(ToolBar1, QStringLiteral("ToolButtonDelPassword"),
                   QStringLiteral("Passwort zurücksetzen"), QStringLiteral("Passwort löschen"));
    ButtonMich = toolButton(ToolBar1, QStringLiteral("ButtonMich"),
                            QStringLiteral("Zum eigenen Datensatz wechseln"), {});
    ButtonSearch = toolButton(ToolBar1, QStringLiteral("ButtonSearch"), QStringLiteral("Suchen"),
                              QStringLiteral("Mitarbeiter suchen [F5]"));
    ButtonPrint = toolButton(ToolBar1, QStringLiteral("ButtonPrint"), QStringLiteral("Drucken"),
                             QStringLiteral("Etiketten drucken"));
    ButtonPrint->setPopupMode(QToolButton::InstantPopup);
    auto* printMenu = new QMenu(ButtonPrint);
    printMenu->addAction(QStringLiteral("&Liste"));
    printMenu->addAction(QStringLiteral("&Etiketten"));
    printMenu->addAction(QStringLiteral("&Formular"));
    ButtonPrint->setMenu(printMenu);
    ToolBar1->addSeparator();
    ToolBar1->addWidget(new QLabel(QStringLiteral("Anzeige:"), ToolBar1));
    ButtonAktive =
        toolButton(ToolBar1, QStringLiteral("ButtonAktive"), QStringLiteral("nur aktive"), {});
    ButtonAlle = toolButton(ToolBar1, QStringLiteral("ButtonAlle"), QStringLiteral("alle"), {});
    for (QToolButton* b : {ButtonAktive, ButtonAlle})
        b->setCheckable(true);
    vx::ui::connectGuarded(ButtonAktive, &QToolButton::clicked, this,
                           [this] { setAnzeigeAktive(true); });
    vx::ui::connectGuarded(ButtonAlle, &QToolButton::clicked, this,
                           [this] { setAnzeigeAktive(false); });
    vx::ui::connectGuarded(ToolButtonDelPassword, &QToolButton::clicked, this,
                           &TFormBenutzer::DelPasswordClick);
    vx::ui::connectGuarded(ButtonMich, &QToolButton::clicked, this,
                           &TFormBenutzer::ButtonMichClick);
    vx::ui::connectGuarded(ButtonSearch, &QToolButton::clicked, this,
                           &TFormBenutzer::ButtonSearchClick);
    buildMenus();

    // " Kennung " and " Anmeldung " side by side above the pages.
    GroupBoxKennung = new QGroupBox(QStringLiteral(" Kennung "), Panel);
    GroupBoxKennung->setObjectName(QStringLiteral("GroupBoxKennung"));
    QGridLayout* k = grid(GroupBoxKennung);
    EditBenutzerID = addEdit(k, 0, 0, QStringLiteral("Nummer"), QStringLiteral("ID"),
                             QStringLiteral("EditBenutzerID"));
    EditKennung = addEdit(k, 1, 0, QStringLiteral("Kennung"), QStringLiteral("Kennung"),
                          QStringLiteral("EditKennung"), true);
    addEdit(k, 2, 0, QStringLiteral("Name"), QStringLiteral("Name"), QStringLiteral("EditName"))
        ->setToolTip(QStringLiteral("Nachname, Vorname, Titel, Zusatz"));
    // After the name in the tab order, so that typing on from the login name fills the name.
    addCheck(k, 1, 1, QStringLiteral("aktiv"), QStringLiteral("Aktiv"),
             QStringLiteral("CheckBoxAktiv"));

    GroupBoxAnmeldung = new QGroupBox(QStringLiteral(" Anmeldung "), Panel);
    GroupBoxAnmeldung->setObjectName(QStringLiteral("GroupBoxAnmeldung"));
    QGridLayout* a = grid(GroupBoxAnmeldung);
    ButtonEDVName = new QToolButton(GroupBoxAnmeldung);
    ButtonEDVName->setObjectName(QStringLiteral("ButtonEDVName"));
    ButtonEDVName->setText(QStringLiteral("EDV-Name"));
    vx::ui::connectGuarded(ButtonEDVName, &QToolButton::clicked, this,
                           &TFormBenutzer::ButtonEDVNameClick);
    a->addWidget(ButtonEDVName, 0, 0);
    EditEDVName = new vx::ui::DbEdit(GroupBoxAnmeldung);
    EditEDVName->setObjectName(QStringLiteral("EditEDVName"));
    EditEDVName->setUpperCase(true);
    EditEDVName->setDataSource(dataSource());
    EditEDVName->setDataField(QStringLiteral("EDVName"));
    a->addWidget(EditEDVName, 0, 1);
    addCheck(a, 0, 1, QStringLiteral("autologin"), QStringLiteral("AutoLogin"),
             QStringLiteral("CheckBoxAutoLogin"));
    TDatenModul* dm = DatenModul();
    addLookup(a, 1, 0, QStringLiteral("Mandant"), QStringLiteral("MandantID"),
              QStringLiteral("ComboBoxMandant"), dm->dataSource(dm->TMandanten),
              QStringLiteral("ID"), QStringLiteral("Bezeichnung;ID"), {});
    auto* rechte = new QWidget(GroupBoxAnmeldung);
    auto* rl = new QGridLayout(rechte);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(new QLabel(QStringLiteral("darf"), rechte), 0, 0);
    addCheck(rl, 0, 0, QStringLiteral("nur lesen"), QStringLiteral("DarfNurLesen"),
             QStringLiteral("CheckBoxLesen"));
    addCheck(rl, 0, 1, QStringLiteral("Mandant wechseln"), QStringLiteral("DarfMandantWechseln"),
             QStringLiteral("CheckBoxWechseln"));
    addCheck(rl, 0, 2, QStringLiteral("Administrator"), QStringLiteral("DarfBenutzerBearbeiten"),
             QStringLiteral("CheckBoxAendern"));
    a->addWidget(rechte, 2, 0, 1, 3);

    auto* top = new QHBoxLayout;
    top->addWidget(GroupBoxKennung);
    top->addWidget(GroupBoxAnmeldung);

    // The pages scroll where the window is lower than they are: it fits a small screen.
    PageControl = new vx::ui::PageControl(Panel);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    PageControl->addTab(scrolledPage(buildPrivat()), QStringLiteral("Privat"));
    PageControl->addTab(scrolledPage(buildDienstlich()), QStringLiteral("Dienstlich"));
    PageControl->addTab(scrolledPage(buildArbeitsverhaeltnis()),
                        QStringLiteral("Arbeitsverhältnis"));
    PageControl->addTab(scrolledPage(buildDrucker()), QStringLiteral("Drucker"));
    PageControl->addTab(scrolledPage(buildTextbausteine()),
                        QStringLiteral("Textbausteine / Termine"));
    PageControl->addTab(scrolledPage(buildZeiterfassung()), QStringLiteral("Zeiterfassung"));
    PageControl->addTab(scrolledPage(buildRechte()), QStringLiteral("Rechte"));

    panelLayout()->insertLayout(0, top);
    panelLayout()->insertWidget(1, PageControl);
    setKeyEdit(EditKennung);

    setGridColumns({{"ID", 50, "Nummer"},
                    {"Kennung", 90, "Kennung"},
                    {"Name", 220, "Name"},
                    {"EDVName", 120, "EDV-Name"},
                    {"Aktiv", 40, "aktiv"}});

    vx::ui::connectGuarded(
        DBGrid->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
            static const QStringList fields = {QStringLiteral("ID"), QStringLiteral("Kennung"),
                                               QStringLiteral("Name"), QStringLiteral("EDVName"),
                                               QStringLiteral("Aktiv")};
            sortByColumn(fields.value(column));
        });

    // Read and write rights of a document group go together while the record is edited.
    connect(dataSource(), &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* f) {
        if (f)
            vx::shell::belegRechtGeaendert(*table(), f->fieldName());
    });

    applyFeatureSwitches();
    PageControl->setActivePage(PageControl->isPageVisible(Privat) ? Privat : Dienstlich);
    finishCreate();
}

TFormBenutzer::~TFormBenutzer() = default;

void TFormBenutzer::buildMenus() {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    layout()->setMenuBar(MainMenu);
    const auto command = [this](QMenu* menu, const QString& text, auto slot) {
        QAction* a = menu->addAction(text);
        vx::ui::connectGuarded(a, &QAction::triggered, this, slot);
        return a;
    };
    QMenu* datei = MainMenu->addMenu(QStringLiteral("Datei"));
    PasswortZuruecksetzen =
        command(datei, QStringLiteral("Passwort zurücksetzen"), &TFormBenutzer::DelPasswordClick);
    command(datei, QStringLiteral("Zum eigenen Datensatz wechseln"),
            &TFormBenutzer::ButtonMichClick);
    command(datei, QStringLiteral("Netzwerk-Benutzername anzeigen"),
            &TFormBenutzer::NetzwerkBenutzerName);
    datei->addSeparator();
    QAction* close = command(datei, QStringLiteral("&Schließen"),
                             [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    MenuZeiten = MainMenu->addMenu(QStringLiteral("&Zeiten"));
    const QStringList items = {QStringLiteral("&Produktionszeiten"),
                               QStringLiteral("&Arbeitszeiten"),
                               QStringLiteral("&Übersicht Fehltage"),
                               QStringLiteral("Allgemeine Urlaubs- und &Feiertage"),
                               QStringLiteral("&Wochen-Arbeitszeiten"),
                               QStringLiteral("&Zuschläge"),
                               QStringLiteral("&Gleitzeitgrenzen"),
                               QStringLiteral("Fehltage &Melde-Codes"),
                               QStringLiteral("&Rundungswerte")};
    for (int i = 0; i < items.size(); ++i)
        ZeitenAktionen << command(MenuZeiten, items[i], [this, i] { ZeitenClick(i); });
}

QWidget* TFormBenutzer::buildPrivat() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetPrivat"));
    auto* anschrift = new QGroupBox(QStringLiteral(" Anschrift "), page);
    QGridLayout* g = grid(anschrift);
    addEdit(g, 0, 0, QStringLiteral("Straße"), QStringLiteral("Strasse"),
            QStringLiteral("EditStrasse"));
    addLookup(g, 1, 0, QStringLiteral("Land"), QStringLiteral("LandIDa"),
              QStringLiteral("ComboBoxLand"), DatenModul()->dataSource(DatenModul()->TLaender),
              QStringLiteral("IDa"), QStringLiteral("IDa;Bezeichnung"),
              [this] { LandWaehlen(this, true); });
    addEdit(g, 2, 0, QStringLiteral("PLZ"), QStringLiteral("Plz"), QStringLiteral("EditPlz"));
    addEdit(g, 3, 0, QStringLiteral("Ort"), QStringLiteral("Ort"), QStringLiteral("EditOrt"));
    int row = 4;
    for (const char* f : {"Telefon1", "Telefon2"}) {
        const QString field = QString::fromLatin1(f);
        addEdit(g, row, 0, QStringLiteral("Telefon %1").arg(row - 3), field,
                QStringLiteral("Edit") + field);
        kurzwahl_ << addEdit(g, row, 2, QStringLiteral("KW"), field + QStringLiteral("KW"),
                             QStringLiteral("Edit") + field + QStringLiteral("KW"));
        ++row;
    }
    addEdit(g, row++, 0, QStringLiteral("E-Mail"), QStringLiteral("EMail"),
            QStringLiteral("EditEMail"));
    g->addWidget(new QLabel(QStringLiteral("Im Notfall info."), anschrift), row, 0);
    g->addWidget(addMemo(anschrift, QStringLiteral("Notizen"), QStringLiteral("MemoNotizen")), row,
                 1, 1, 3);

    auto* eigenschaften = new QGroupBox(QStringLiteral(" Eigenschaften "), page);
    QGridLayout* e = grid(eigenschaften);
    addEdit(e, 0, 0, QStringLiteral("Geburtstag"), QStringLiteral("Geburtstag"),
            QStringLiteral("EditGeburtstag"));
    geburtstagMelden_ =
        addCheck(e, 0, 1, QStringLiteral("melden"), QStringLiteral("GeburtstagMelden"),
                 QStringLiteral("CheckBoxGeburtstagMelden"));
    auto* farbe =
        addRadio(page, QStringLiteral(" Mandanten-Farbkennzeichnung anzeigen"),
                 QStringLiteral("MandantFarbe"), QStringLiteral("RadioGroupMandantFarbe"),
                 {QStringLiteral("nie"), QStringLiteral("nur, wenn nicht Anmelde-Mandant"),
                  QStringLiteral("immer")},
                 {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")});
    auto* l = new QGridLayout(page);
    l->addWidget(anschrift, 0, 0, 2, 1);
    l->addWidget(eigenschaften, 0, 1);
    l->addWidget(farbe, 1, 1);
    return page;
}

QWidget* TFormBenutzer::buildDienstlich() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetDienstlich"));
    auto* komm = new QGroupBox(QStringLiteral(" Kommunikation "), page);
    QGridLayout* g = grid(komm);
    int row = 0;
    const struct {
        const char* field;
        const char* label;
    } phones[] = {{"DienstTelefon1", "Telefon 1"},
                  {"DienstTelefon2", "Telefon 2"},
                  {"DienstMobil", "Mobil"},
                  {"DienstFax", "Fax"}};
    for (const auto& p : phones) {
        const QString field = QString::fromLatin1(p.field);
        addEdit(g, row, 0, QString::fromUtf8(p.label), field, QStringLiteral("Edit") + field);
        kurzwahl_ << addEdit(g, row, 2, QStringLiteral("KW"), field + QStringLiteral("KW"),
                             QStringLiteral("Edit") + field + QStringLiteral("KW"));
        ++row;
    }
    const struct {
        const char* field;
        const char* label;
    } texts[] = {{"DienstEMail", "E-Mail"},
                 {"DienstHomepage", "Homepage"},
                 {"DienstAbteilung", "Abteilung"},
                 {"DienstOption1", "Option 1"},
                 {"DienstOption2", "Option 2"}};
    for (const auto& t : texts)
        addEdit(g, row++, 0, QString::fromUtf8(t.label), QString::fromLatin1(t.field),
                QStringLiteral("Edit") + QString::fromLatin1(t.field));

    auto* einst = new QGroupBox(QStringLiteral(" Einstellungen "), page);
    QGridLayout* e = grid(einst);
    addCheck(e, 0, -1, QStringLiteral("nach Beleg übernehmen auf erste Position"),
             QStringLiteral("ErsteBelegPos"), QStringLiteral("CheckBoxErsteBelegPos"));
    e->addWidget(new QLabel(QStringLiteral("nach Übernahme von Belegposition, Preis"), einst), 1,
                 0);
    addCheck(e, 2, -1, QStringLiteral("mit Artikelstamm abgleichen"),
             QStringLiteral("BelegArtikelPreis"), QStringLiteral("CheckBoxBelegArtikelPreis"));
    addCheck(e, 3, -1, QStringLiteral("Auto-Link bei Doppelklick im Fließtext"),
             QStringLiteral("MemoQuickLink"), QStringLiteral("CheckBoxMemoQuickLink"));
    addCheck(e, 4, -1, QStringLiteral("Freigabe von Eingangsrechnungen (ER)"),
             QStringLiteral("ERFreigabe"), QStringLiteral("CheckBoxERFreigabe"));
    addCheck(e, 5, -1, QStringLiteral("Wiedervorlage freigegebener ER"),
             QStringLiteral("ERWiedervorlage"), QStringLiteral("CheckBoxERWiedervorlage"));
    e->setRowStretch(6, 1);
    auto* l = new QHBoxLayout(page);
    l->addWidget(komm);
    l->addWidget(einst);
    return page;
}

QWidget* TFormBenutzer::buildArbeitsverhaeltnis() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetArbeitsverhaeltnis"));
    auto* allg = new QGroupBox(page);
    QGridLayout* g = grid(allg);
    addEdit(g, 0, 0, QStringLiteral("Einstellung"), QStringLiteral("DatumEinstellung"),
            QStringLiteral("EditDatumEinstellung"));
    addEdit(g, 1, 0, QStringLiteral("Entlassung"), QStringLiteral("DatumEntlassung"),
            QStringLiteral("EditDatumEntlassung"));
    addEdit(g, 2, 0, QStringLiteral("Typ"), QStringLiteral("TypIDa"), QStringLiteral("EditTypIDa"));
    addEdit(g, 3, 0, QStringLiteral("Status"), QStringLiteral("StatusIDa"),
            QStringLiteral("EditStatusIDa"));
    addEdit(g, 4, 0, QStringLiteral("Arbeitsverhältnis"), QStringLiteral("ArbeitsVerhIDa"),
            QStringLiteral("EditArbeitsVerhIDa"));
    addCheck(g, 5, 0, QStringLiteral("fest eingestellt"), QStringLiteral("FestEingestellt"),
             QStringLiteral("CheckBoxFestEingestellt"));
    auto* pers = new QGroupBox(QStringLiteral(" persönliche Angaben "), page);
    QGridLayout* p = grid(pers);
    const struct {
        const char* field;
        const char* label;
    } rows[] = {{"Berufsbezeichnung", "Beruf"},   {"SozialVersNr", "Sozialvers.-Nr."},
                {"KrankenKasse", "Krankenkasse"}, {"KRKKontoNr", "Kassen-Konto"},
                {"Konfession", "Konfession"},     {"SteuerKlasse", "Steuerklasse"},
                {"SteuerKinder", "Kinder"},       {"Stundenlohn", "Stundenlohn"}};
    int r = 0;
    for (const auto& row : rows)
        addEdit(p, r++, 0, QString::fromUtf8(row.label), QString::fromLatin1(row.field),
                QStringLiteral("Edit") + QString::fromLatin1(row.field));
    lohnGruppe_ =
        addRadio(page, QStringLiteral(" Lohngruppe "), QStringLiteral("Lohnklasse"),
                 QStringLiteral("RadioGroupLohnklasse"),
                 {QStringLiteral("Meister"), QStringLiteral("Geselle"), QStringLiteral("Lehrling")},
                 {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    auto* l = new QGridLayout(page);
    l->addWidget(allg, 0, 0);
    l->addWidget(pers, 0, 1, 2, 1);
    l->addWidget(lohnGruppe_, 1, 0);
    return page;
}

QWidget* TFormBenutzer::buildDrucker() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetDrucker"));
    drucker = new vx::shell::DruckerZuweisung(dataSource(), vx::shell::installedPrinters(), this);
    auto* l = new QVBoxLayout(page);
    l->addWidget(drucker->zuweisung());
    l->addWidget(drucker->pdfFax());
    l->addStretch(1);
    return page;
}

QWidget* TFormBenutzer::buildTextbausteine() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetTextbausteine"));
    TDatenModul* dm = DatenModul();
    textbausteine = new vx::shell::TextbausteinZuweisung(dataSource(),
                                                         dm->dataSource(dm->TTextbausteine), this);
    GroupBoxTermine = new QGroupBox(QStringLiteral(" Termine "), page);
    GroupBoxTermine->setObjectName(QStringLiteral("GroupBoxTermine"));
    QGridLayout* t = grid(GroupBoxTermine);
    addCheck(t, 0, -1, QStringLiteral("Mitarbeiter nutzt Termine"),
             QStringLiteral("TerminBenutzer"), QStringLiteral("CheckBoxTerminBenutzer"));
    addEdit(t, 1, 0, QStringLiteral("Vorgabe für Info:"), QStringLiteral("VorgabeTerminArtIDa"),
            QStringLiteral("EditVorgabeTerminArtIDa"));
    addEdit(t, 2, 0, QStringLiteral("Mitarbeiter-Nr."), QStringLiteral("VorgabeTerminBenutzerID"),
            QStringLiteral("EditVorgabeTerminBenutzerID"));
    auto* l = new QVBoxLayout(page);
    l->addWidget(textbausteine->box());
    l->addWidget(GroupBoxTermine);
    l->addStretch(1);
    return page;
}

QWidget* TFormBenutzer::buildZeiterfassung() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetZeiterfassung"));
    GroupBoxAuftragsZeit = new QGroupBox(QStringLiteral(" Rechte Auftrags-Zeiterfassung "), page);
    QGridLayout* a = grid(GroupBoxAuftragsZeit);
    const struct {
        const char* field;
        const char* caption;
    } auftrag[] = {{"ZeitKostenstelle", "Kostenstelle und Arbeitsvorgang aus Liste wählen"},
                   {"ZeitMaterial", "Material aus Liste wählen"},
                   {"ZeitInfo", "Infos zu Zeiten eingeben"},
                   {"ZeitParallel", "mehrere Zeiten parallel erfassen"},
                   {"ZeitOhneAuftrag", "alle Kostenstellen ohne Auftrag buchen"}},
      personal[] = {{"AZPausenStempeln", "Pausen stempeln, kein automatischer Abzug"},
                    {"AZLieferscheine", "Lieferscheine und Versand erfassen"},
                    {"AZNachtraege", "Anfangs- und Endzeiten nachtragen"}};
    int r = 0;
    for (const auto& c : auftrag)
        addCheck(a, r++, -1, QString::fromUtf8(c.caption), QString::fromLatin1(c.field),
                 QStringLiteral("CheckBox") + QString::fromLatin1(c.field));
    GroupBoxPersonalZeit = new QGroupBox(QStringLiteral(" Rechte Personal-Zeiterfassung "), page);
    QGridLayout* p = grid(GroupBoxPersonalZeit);
    r = 0;
    for (const auto& c : personal)
        addCheck(p, r++, -1, QString::fromUtf8(c.caption), QString::fromLatin1(c.field),
                 QStringLiteral("CheckBox") + QString::fromLatin1(c.field));
    auto* l = new QVBoxLayout(page);
    l->addWidget(GroupBoxAuftragsZeit);
    l->addWidget(GroupBoxPersonalZeit);
    if (VertragsListe)
        GroupBoxArbeitszeit = VertragsListe(page, [this] { return postPending(); });
    if (GroupBoxArbeitszeit)
        l->addWidget(GroupBoxArbeitszeit);
    l->addStretch(1);
    return page;
}

QWidget* TFormBenutzer::buildRechte() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetRechte"));
    auto* module = new QGroupBox(QStringLiteral(" Programm-Module "), page);
    QGridLayout* m = grid(module);
    const struct {
        const char* field;
        const char* caption;
    } rows[] = {{"ModulAdressen", "Adressen"},
                {"ModulArtikel", "Artikel"},
                {"ModulBelege", "Belege und Produktion"},
                {"ModulOffenePosten", "Offene Posten"},
                {"ModulFormulare", "Formulare und Belegdruck-Definitionen anpassen"},
                {"ModulDruck", "Druck von Listen und Export von Daten"},
                {"Buchhaltung", "Buchhaltung: Fibu-Export und Bankeinzug"},
                {"BriefLesen", "Anpassung von Zeiterfassungsparametern"}};
    int r = 0;
    for (const auto& c : rows) {
        auto* box = addCheck(m, r++, -1, QString::fromUtf8(c.caption), QString::fromLatin1(c.field),
                             QString::fromLatin1(c.field));
        if (QLatin1String(c.field) == QLatin1String("BriefLesen"))
            briefLesen_ = box;
    }
    const QStringList groups = {QStringLiteral("Angebot"),
                                QStringLiteral("Auftrag"),
                                QStringLiteral("Lieferschein"),
                                QStringLiteral("Rechnung"),
                                QStringLiteral("Gutschrift"),
                                QStringLiteral("Preisanfrage"),
                                QStringLiteral("Bestellung"),
                                QStringLiteral("Stornierung"),
                                QStringLiteral("Wareneingangs-Lfrs."),
                                QStringLiteral("Schnell-Brief")};
    auto* lesen = new QGroupBox(QStringLiteral(" Belege lesen "), page);
    auto* schreiben = new QGroupBox(QStringLiteral(" Belege schreiben "), page);
    QGridLayout* lg = grid(lesen);
    QGridLayout* sg = grid(schreiben);
    for (int n = 1; n <= 10; ++n) {
        addCheck(lg, n - 1, -1, groups[n - 1], QStringLiteral("BelegLesen%1").arg(n),
                 QStringLiteral("BelegLesen%1").arg(n));
        addCheck(sg, n - 1, -1, groups[n - 1], QStringLiteral("BelegSchreiben%1").arg(n),
                 QStringLiteral("BelegSchreiben%1").arg(n));
    }
    auto* l = new QHBoxLayout(page);
    l->addWidget(module);
    l->addWidget(lesen);
    l->addWidget(schreiben);
    return page;
}

void TFormBenutzer::applyFeatureSwitches() {
    const vx::core::Switches& s = vx::core::switches();
    geburtstagMelden_->setVisible(s.System.Geburtstag);
    briefLesen_->setVisible(s.EditionSorvanta);
    const bool anAb = s.System.AnAbMelden, zeit = s.System.Zeiterfassung;
    for (int i : {1, 2, 3, 4, 5, 6, 8})
        ZeitenAktionen[i]->setVisible(anAb);
    ZeitenAktionen[0]->setVisible(zeit);
    GroupBoxPersonalZeit->setVisible(anAb);
    if (GroupBoxArbeitszeit)
        GroupBoxArbeitszeit->setVisible(anAb);
    GroupBoxAuftragsZeit->setVisible(zeit);
    MenuZeiten->menuAction()->setVisible(anAb || zeit);
    PageControl->setPageVisible(Zeiterfassung, anAb || zeit);
    GroupBoxTermine->setVisible(s.System.Termine);
    PageControl->setTabText(Textbausteine, s.System.Termine
                                               ? QStringLiteral("Textbausteine / Termine")
                                               : QStringLiteral("Textbausteine"));
    const bool kurzwahl = clientValue(QStringLiteral("TelefonKurzwahl")).toBool();
    for (QWidget* w : kurzwahl_) {
        w->setVisible(kurzwahl);
        if (auto* g = qobject_cast<QGridLayout*>(w->parentWidget()->layout())) {
            const int at = g->indexOf(w);
            int row = 0, col = 0, rs = 0, cs = 0;
            g->getItemPosition(at, &row, &col, &rs, &cs);
            if (QLayoutItem* label = g->itemAtPosition(row, col - 1); label && label->widget())
                label->widget()->setVisible(kurzwahl);
        }
    }
}

void TFormBenutzer::applyAdministratorVisibility() {
    const bool admin = vx::core::MayEditEmployees();
    const vx::core::Switches& s = vx::core::switches();
    GroupBoxAnmeldung->setVisible(admin);
    PageControl->setPageVisible(Privat, admin);
    PageControl->setPageVisible(Arbeitsverhaeltnis, admin);
    PageControl->setPageVisible(Rechte, admin);
    PageControl->setPageVisible(Zeiterfassung,
                                admin && (s.System.AnAbMelden || s.System.Zeiterfassung));
    ToolButtonDelPassword->setVisible(admin);
    ButtonPrint->setVisible(admin);
    PasswortZuruecksetzen->setVisible(admin);
    for (int i = 3; i <= 8; ++i)
        ZeitenAktionen[i]->setVisible(admin && s.System.AnAbMelden);
    const int page = PageControl->activePageIndex();
    if (!admin && page != Drucker && page != Textbausteine)
        PageControl->setActivePage(Drucker);
}

void TFormBenutzer::showList() {
    takeAction()->setVisible(takeMode());
    drucker->setSlotNames();
    for (int g = 1; g <= 3; ++g) {
        const QString text = clientValue(QStringLiteral("Lohnklasse%1").arg(g)).toString();
        if (!text.isEmpty()) {
            if (auto* button = lohnGruppe_->findChildren<QAbstractButton*>().value(g - 1))
                button->setText(text);
        }
    }
    applyAdministratorVisibility();
    ButtonAktive->setChecked(NurAktive);
    ButtonAlle->setChecked(!NurAktive);
    setAnzeigeAktive(NurAktive);
    table()->refresh();
    drucker->updateButtons();
    textbausteine->updateButtons();
}

void TFormBenutzer::formClose() {
    if (DatenModul() && DatenModul()->TBenutzerLink)
        DatenModul()->TBenutzerLink->refresh();
    if (ButtonAktive->isChecked())
        setAnzeigeAktive(false);
    NurAktive = true;
    IntKeyListForm::formClose();
}

int TFormBenutzer::selectedId() const {
    vx::db::Table* t = table();
    return t && t->isOpen() && !t->isEmpty() ? t->fieldByName(QStringLiteral("ID")).asInteger() : 0;
}

void TFormBenutzer::setAnzeigeAktive(bool nurAktive) {
    vx::db::Table* t = table();
    ButtonAktive->setChecked(nurAktive);
    ButtonAlle->setChecked(!nurAktive);
    const int id = t->isEmpty() ? 0 : t->fieldByName(QStringLiteral("ID")).asInteger();
    t->setFilter(QStringLiteral("Aktiv=1"));
    t->setFiltered(nurAktive);
    if (id != 0 && !t->locate(QStringLiteral("ID"), {id}))
        t->first();
}

void TFormBenutzer::DelPasswordClick() {
    if (!vx::core::MayEditEmployees() || table()->isEmpty())
        return;
    vx::shell::passwortZuruecksetzenFragen(*table());
}

void TFormBenutzer::ButtonMichClick() {
    const int me = vx::core::toolsGlobals().CurrentUserID;
    vx::db::Table* t = table();
    if (!t->locate(QStringLiteral("ID"), {me}) && ButtonAktive->isChecked()) {
        setAnzeigeAktive(false);
        t->locate(QStringLiteral("ID"), {me});
    }
}

void TFormBenutzer::ButtonEDVNameClick() {
    vx::shell::edvNameSetzen(*table());
}

void TFormBenutzer::NetzwerkBenutzerName() {
    vx::ui::showInformation(QStringLiteral("Netzwerk-Benutzername: ") + vx::os::loginName());
}

void TFormBenutzer::ZeitenClick(int item) {
    const int id = selectedId();
    if (item <= 2 && !vx::core::MayEditEmployees() &&
        id != vx::core::toolsGlobals().CurrentUserID) {
        vx::ui::showError(QStringLiteral("Sie dürfen nur Ihre eigenen Daten einsehen!"));
        return;
    }
    if (ZeitenOeffnen)
        ZeitenOeffnen(item, item <= 2 ? id : 0);
}

void TFormBenutzer::sortByColumn(const QString& field) {
    vx::db::Table* t = table();
    const int id = selectedId();
    if (field == u"ID")
        t->setIndexName(QString());
    else if (field == u"Kennung")
        t->setIndexName(QStringLiteral("KennungIdx"));
    else
        t->setIndexName(QStringLiteral("NameIdx"));
    if (id != 0)
        t->locate(QStringLiteral("ID"), {id});
}

void TFormBenutzer::ButtonSearchClick() {
    vx::db::Table* t = table();
    // The search rows of the employee kind: number, name, login name.
    static const char* const fields[] = {"ID", "Name", "Kennung"};
    const QString index = t->indexName();
    const int row = index == u"KennungIdx" ? 2 : index == u"NameIdx" ? 1 : 0;
    if (runQuickSearch(6, std::nullopt, false, row) == vx::ui::DialogResult::Ok) {
        const TDlgSchnellsuche& dlg = DlgSchnellsuche();
        const QString field = QString::fromLatin1(fields[std::clamp(dlg.SearchRow, 0, 2)]);
        sortByColumn(field);
        const QString text = dlg.SearchText.trimmed();
        if (field == u"ID")
            t->findNearest({text.toInt()});
        else if (!text.isEmpty())
            t->findNearest({field == u"Kennung" ? text.toUpper() : text});
    }
    DBGrid->setFocus();
}

void TFormBenutzer::gridActivated() {
    if (takeMode()) {
        IntKeyListForm::gridActivated();
        return;
    }
    if (vx::core::MayEditEmployees())
        ZeitenClick(1);
}

void TFormBenutzer::stateChanged() {
    vx::db::Table* t = table();
    const bool typed =
        t->state() == vx::db::State::Insert && t->fieldByName(QStringLiteral("ID")).required();
    EditBenutzerID->setReadOnly(!typed);
    drucker->updateButtons();
    textbausteine->updateButtons();
}

void TFormBenutzer::prepareNewRecord() {
    PageControl->setActivePage(PageControl->isPageVisible(Privat) ? Privat : Dienstlich);
    setKeyEdit(table()->fieldByName(QStringLiteral("ID")).required()
                   ? static_cast<QWidget*>(EditBenutzerID)
                   : static_cast<QWidget*>(EditKennung));
}

void TFormBenutzer::afterDataSetKey() {
    if (table()->state() == vx::db::State::Insert)
        prepareNewRecord();
}

bool TFormBenutzer::memberKeyDown(QKeyEvent& event) {
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (event.key() == Qt::Key_F11 && mods == Qt::NoModifier) {
        PageControl->setFocus();
        return true;
    }
    if (event.key() == Qt::Key_F5 && mods == Qt::NoModifier) {
        if (!isEditing()) {
            ButtonSearchClick();
            return true;
        }
        if (EditEDVName->hasFocus())
            ButtonEDVNameClick();
        for (int z = 0; z < 4; ++z)
            if (textbausteine->lookups[size_t(z)]->hasFocus())
                textbausteine->pick(z);
        return true;
    }
    if ((event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
        mods == Qt::ControlModifier) {
        QWidget* focus = focusWidget();
        if (focus && GroupBoxKennung->isAncestorOf(focus))
            (EditEDVName->isVisible() ? static_cast<QWidget*>(EditEDVName)
                                      : static_cast<QWidget*>(PageControl))
                ->setFocus();
        else if (focus && GroupBoxAnmeldung->isAncestorOf(focus))
            PageControl->setFocus();
        else
            EditBenutzerID->setFocus();
        return true;
    }
    if (event.key() == Qt::Key_D && mods == Qt::AltModifier) {
        vx::db::Table* t = table();
        if (selectedId() != 0) {
            const QString name = t->fieldByName(QStringLiteral("Name")).asString();
            vx::ui::telefonwahlDialog(
                name, {{name, t->fieldByName(QStringLiteral("Telefon1")).asString(), 0},
                       {name, t->fieldByName(QStringLiteral("Telefon2")).asString(), 0}});
        }
        return true;
    }
    if (event.key() == Qt::Key_Insert && mods == Qt::NoModifier)
        prepareNewRecord();
    return false;
}

namespace vx::shell {

void BenutzerListeWaehlen(QWidget* control, bool takeMode) {
    runListSelection(FormBenutzer, control, takeMode, QStringLiteral("Mitarbeiter auswählen"),
                     QStringLiteral("Mitarbeiter"));
}

}  // namespace vx::shell
