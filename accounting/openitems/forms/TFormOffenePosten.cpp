/*
 * Builds the open-items list window and lets other parts attach actions to its menu items and
 * buttons by name. The constructor lays out menus, tool row, list and pages, with the controls
 * that need outside code disabled. anbinden() later stores an action under the control's name and
 * enables it, and klick() runs it while the control is enabled. bindData() ties the grids to the
 * data module's tables once the main table is open and reports a change of record through
 * postenGewechselt. The queries for tables and ids answer null or 0 when nothing is open, so
 * callers test the result instead of the data module.
 */
#include "accounting/openitems/forms/TFormOffenePosten.h"

#include "accounting/openitems/ZahlungenListe.h"
#include "accounting/records/OPRegeln.h"
#include "core/datamodule/DatenModulFlags.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/KeyModifiers.h"
#include "platform/ui/WindowButtons.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

namespace op = vx::accounting::openitems;
using vx::accounting::records::OPArt;
using vx::db::Table;

constexpr int kHelpCode = 40000;
// The pages' least height, and what the window keeps for the list above them.
constexpr int kDetailMinimum = 150;
// Serves twice: as the window's first minimum width and as the lower bound when
// WerkzeugleisteEinpassen() fits the width to the tools.
constexpr int kMindestBreite = 800;
constexpr int kListeReserve = 371;

const vx::core::Switches& sw() {
    return vx::core::switches();
}

bool offen(const Table* t) {
    return t && t->isOpen();
}

// Needs a button with a default action, since it is the action that is switched. Code that asks
// whether a tool is on, such as the module keys in buildToolBar(), therefore looks at the action
// as well.
void showTool(QToolButton* b, bool on) {
    b->defaultAction()->setVisible(on);
}

// Keeps the window as wide as its tool row whenever a tool comes or goes.
class WerkzeugWaechter : public QObject {
public:
    explicit WerkzeugWaechter(TFormOffenePosten& f) : QObject(&f), f_(f) {}

protected:
    // Only listens: returning false hands the event on to the tool bar. ActionChanged also covers
    // a new caption, so the tick that SetDateiAblageButton() adds to a text leads to a new fit
    // too.
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::ActionAdded:
            case QEvent::ActionChanged:
            case QEvent::ActionRemoved:
                f_.WerkzeugleisteEinpassen();
                break;
            default:
                break;
        }
        return false;
    }

private:
    TFormOffenePosten& f_;
};

}  // namespace

TFormOffenePosten::TFormOffenePosten(QWidget* parent)
    : vx::shell::ModuleListForm(QStringLiteral("TFormOffenePosten"), parent) {
    setUpWindow(QStringLiteral("Offene Posten"), kHelpCode);
    buildMenus();
    buildToolBar();
    // Installed once the tools are in place, so that filling the row doesn't set off a fit for
    // each button. The showTool() calls further down in this constructor already pass through it.
    ToolBar1->installEventFilter(new WerkzeugWaechter(*this));
    buildClient();
    buildPages();
    addStatusBar();
    resize(1100, 700);
    setMinimumSize(kMindestBreite, 560);
    PageControl->setMinimumHeight(kDetailMinimum);
    // The list takes the height gained or lost when the window is resized, and the pages keep
    // theirs as far as the space allows.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    // The two values together exceed the window's height. QSplitter treats such sizes as weights
    // and shares out the space there is, so they set a first proportion and not exact pixels.
    Splitter->setSizes({height(), 220});
    PageControl->setCurrentWidget(TabSheetData);
    // What the switches of the client leave out.
    PageControl->setTabVisible(PageControl->indexOf(TabSheetTermine), false);
    showTool(ButtonKalender, sw().System.Termine);
    ButtonBuchBezahlt->setVisible(false);
    ButtonAnzeigeAlle->setVisible(sw().System.Lastschrift);
    ButtonBankeinzug->setVisible(sw().System.Lastschrift);
    showTool(ButtonKasse, sw().System.Kassenbuch);
    PanelEinzug->setVisible(false);
    setMinimisesProgram(true);
    connect(Splitter, &QSplitter::splitterMoved, this, [this] { splitterMoved(); });
}

TFormOffenePosten::~TFormOffenePosten() = default;

// ---- building -------------------------------------------------------------------------------

void TFormOffenePosten::buildMenus() {
    // The items' keys work while their menus are closed.
    setItemKeysOnWindow(true);
    // The names given to the items below are their keys in items_, under which anbinden(),
    // freigeben(), zeigen() and klick() look them up. Captions can change freely, but a changed
    // name has to change in every caller as well.
    buildMenuBar(false);
    QMenu* datei = addMenu("Datei1", QStringLiteral("&Datei"));
    addItem(datei, "OPListe1", QStringLiteral("&OP-Liste"));
    addItem(datei, "Liste2", QStringLiteral("&Liste"));
    addItem(datei, "Kontoauszugdrucken1", QStringLiteral("&Kontoauszug"));
    addItem(datei, "Scheckdruck1", QStringLiteral("Scheckdruck"));
    addItem(datei, "RechnungsEingangsbuch1", QStringLiteral("Rechnungs-Eingangsbuch"));
    datei->addSeparator();
    addItem(datei, "CloseAdressen", QStringLiteral("Fenster &schließen"),
            QKeySequence(Qt::ALT | Qt::Key_F4));

    QMenu* funktionen = addMenu("Funktionen1", QStringLiteral("&Funktionen"));
    addItem(funktionen, "SchnellSuche1", QStringLiteral("Schnellsuche"));
    addItem(funktionen, "UnspezifischerZahlungseingang1",
            QStringLiteral("Unspezifischer Zahlungseingang"));
    QAction* n3 = funktionen->addSeparator();
    n3->setObjectName(QStringLiteral("N3"));
    // This separator is entered by hand so that zeigen() can hide it together with the items
    // around it; Trenner2 below is treated the same way. The separators without a name can't be
    // reached like that. The loop at the end of this method that disables items passes over
    // separators.
    items_.insert(n3->objectName(), n3);
    addItem(funktionen, "Mahnungen1", QStringLiteral("&Mahnungen"));
    addItem(funktionen, "AnschreibennachMahnstopp1", QStringLiteral("Anträge auf Mahn&bescheid"));
    addItem(funktionen, "Mahnungenstornieren1", QStringLiteral("Mahnungen stornieren"));
    addItem(funktionen, "AufschiebenValuta", QStringLiteral("Fälligkeit aufschieben (Valuta)"));
    addItem(funktionen, "KeineMahnung", QStringLiteral("OP nie &anmahnen"));
    addItem(funktionen, "AbgleichOPsZahlungsbedingungen1",
            QStringLiteral("Abgleich OPs - Zahlungsbedingungen"));
    QAction* trenner2 = funktionen->addSeparator();
    trenner2->setObjectName(QStringLiteral("Trenner2"));
    items_.insert(trenner2->objectName(), trenner2);
    addItem(funktionen, "Bankeinzugerneuern1", QStringLiteral("Bankeinzug erneuern"));
    addItem(funktionen, "Bankeinzugstornieren1", QStringLiteral("Bankeinzug stornieren"));
    addItem(funktionen, "BankeinzugSkontoretournieren1",
            QStringLiteral("Bankeinzug Skonto retournieren"));
    funktionen->addSeparator();
    addItem(funktionen, "FibuExport1", QStringLiteral("Fibu-Export"));
    addItem(funktionen, "FibuExportstornieren1", QStringLiteral("Fibu-Export stornieren"));
    addItem(funktionen, "Fibukonten1", QStringLiteral("Fibu-Konten"));

    QMenu* stamm = addMenu("Stammdaten1", QStringLiteral("&Stammdaten"));
    addItem(stamm, "Zahlungsbedingungen1", QStringLiteral("&Zahlungsbedingungen"));
    addItem(stamm, "Whrungen1", QStringLiteral("&Währungen"));
    addItem(stamm, "Druckerzuweisung1", QStringLiteral("&Druckerzuweisung"));

    QMenu* statistik = addMenu("Statistik1", QStringLiteral("&Statistik"));
    addItem(statistik, "StatistikOP", QStringLiteral("Kunden-OPs"));
    addItem(statistik, "StatistikZahlung", QStringLiteral("Zahlungseingänge des Kunden"));

    // The popup menus fill the same items_ map as the menu bar, so an action is attached to one of
    // their items in the same way. It also means that a name must not occur in two menus.
    PopupMenuOP = new QMenu(this);
    PopupMenuOP->setObjectName(QStringLiteral("PopupMenuOP"));
    addItem(PopupMenuOP, "Rechnunganzeigen1", QStringLiteral("&Rechnung anzeigen"),
            QKeySequence(Qt::CTRL | Qt::Key_R));
    addItem(PopupMenuOP, "Adresseanzeigen1", QStringLiteral("&Adresse anzeigen"));
    addItem(PopupMenuOP, "Kundenanmahnen1", QStringLiteral("OPs dieses Kunden anmahnen"));
    addItem(PopupMenuOP, "Aufgabenanzeigen1", QStringLiteral("Aufgaben anzeigen"));
    addItem(PopupMenuOP, "Teilbetragabbuchen1", QStringLiteral("&Teilbetrag abbuchen"));

    PopupMenuZahlungen = new QMenu(this);
    PopupMenuZahlungen->setObjectName(QStringLiteral("PopupMenuZahlungen"));
    addItem(PopupMenuZahlungen, "Betragauszahlen1", QStringLiteral("Betrag auszahlen"));
    addItem(PopupMenuZahlungen, "Restbetragausbuchen1", QStringLiteral("Restbetrag ausbuchen"));
    addItem(PopupMenuZahlungen, "Verrechnungenanzeigen1", QStringLiteral("Verrechnungen anzeigen"));
    addItem(PopupMenuZahlungen, "Gutschriftanzeigen1", QStringLiteral("Gutschrift anzeigen"));
    addItem(PopupMenuZahlungen, "FibuKommentaranzeigen1",
            QStringLiteral("Fibu-Kommentar anzeigen"));
    addItem(PopupMenuZahlungen, "bersichtallerGuthaben1",
            QStringLiteral("Übersicht aller Guthaben"));

    PopupMenuEinzug = new QMenu(this);
    PopupMenuEinzug->setObjectName(QStringLiteral("PopupMenuEinzug"));
    addItem(PopupMenuEinzug, "Lastschrift1", QStringLiteral("&Lastschrift"));
    addItem(PopupMenuEinzug, "Kreditkarte1", QStringLiteral("&Kreditkarte"));

    PopupMenuDateiAblage = new QMenu(this);
    PopupMenuDateiAblage->setObjectName(QStringLiteral("PopupMenuDateiAblage"));
    addItem(PopupMenuDateiAblage, "OffenerPostenspezifischAblage",
            QStringLiteral("Offene Posten spezifische"));
    addItem(PopupMenuDateiAblage, "AllgemeineAblage", QStringLiteral("Allgemeine"));
    addItem(PopupMenuDateiAblage, "AlleabgelegtenDateienexportieren1",
            QStringLiteral("Alle abgelegten Dateien exportieren"));

    // Every item waits for the part that carries it out; the window's own follow.
    for (auto it = items_.cbegin(); it != items_.cend(); ++it)
        if (!it.value()->menu() && !it.value()->isSeparator())
            it.value()->setEnabled(false);
    // These two are carried out by the window itself and connected directly. The empty function
    // entered for them marks the name as taken: klick() returns false for it, and a later
    // anbinden() finds the key and makes no second connection to the item.
    for (const char* eigen : {"CloseAdressen", "SchnellSuche1"}) {
        const QString name = QString::fromLatin1(eigen);
        aktionen_.insert(name, {});
        items_.value(name)->setEnabled(true);
    }
    vx::ui::connectGuarded(items_.value(QStringLiteral("CloseAdressen")), &QAction::triggered, this,
                           [this] { setModalResult(vx::ui::DialogResult::Cancel); });
    vx::ui::connectGuarded(items_.value(QStringLiteral("SchnellSuche1")), &QAction::triggered, this,
                           [this] { QuickSearch(); });
}

void TFormOffenePosten::buildToolBar() {
    buildTopPanel(QStringLiteral("Ausgewählten Offenen Posten übernehmen"));
    ToolButtonAdressen = addModuleButton(1);
    ToolButtonArtikel = addModuleButton(2);
    ToolButtonBelege = addModuleButton(3);
    ToolButtonAuftrag = addModuleButton(5);
    // The position of a text in the combo box is the sort order itself, because ansicht() passes
    // the current index on as sortierung. The texts are those for OPArt::Forderung, which is also
    // what art() answers when there are no rules to ask.
    addSearchPanel(op::sortTexte(OPArt::Forderung),
                   QStringLiteral("Offene Posten sortieren nach ..."), {});
    // QComboBox raises activated for a choice by the user, not for setCurrentIndex(). That is why
    // setSortierung() has to call ApplyIndex() itself.
    vx::ui::connectGuarded(ComboBoxIndex, &QComboBox::activated, this,
                           [this] { comboBoxIndexChange(); });
    vx::ui::connectGuarded(SpeedButtonTake1, &QToolButton::clicked, this, [this] { SearchText(); });
    ToolButtonZusatz = vx::ui::addToolBarButton(ToolBar1, QStringLiteral("ToolButtonZusatz"),
                                                QStringLiteral("Zusatz"),
                                                QStringLiteral("Zusatzdaten ausblenden"));
    ToolButtonSetSplitter = vx::ui::addToolBarButton(
        ToolBar1, QStringLiteral("ToolButtonSetSplitter"), QStringLiteral("Teilung"),
        QStringLiteral("Horizontale Teilung verschieben"));
    // Each row names the member that receives the button, so the loop below can create the button
    // and fill the field in one go. The order of the rows is the order in the tool bar.
    const struct {
        QToolButton* TFormOffenePosten::*button;
        const char* name;
        const char* text;
        const char* hint;
    } tools[] = {
        {&TFormOffenePosten::ButtonMahnung, "ButtonMahnung", "Mahnung",
         "Neue Mahnungen drucken [Strg+P]"},
        {&TFormOffenePosten::ButtonKontoauszug, "ButtonKontoauszug", "Kontoauszug",
         "Kontoauszug drucken [Strg+K]"},
        {&TFormOffenePosten::ButtonOPListe, "ButtonOPListe", "Liste", "Offene Posten Liste"},
        {&TFormOffenePosten::ButtonDTAus, "ButtonDTAus", "Erstellen", "Bankeinzug erstellen"},
        {&TFormOffenePosten::ButtonKasse, "ButtonKasse", "Kasse", "Kassenbuch [Strg]+[Shift]+[B]"},
        {&TFormOffenePosten::ButtonKalender, "ButtonKalender", "Termine", "Termin-Übersicht"},
        {&TFormOffenePosten::ButtonDateiAblage, "ButtonDateiAblage", "Ablage", "Datei-Ablage"},
    };
    // The object name is plain ASCII, while text and hint go through fromUtf8 because of umlauts
    // such as the one in "Termin-Übersicht". The button is locked through its default action, the
    // same place where anbinden() and freigeben() unlock it.
    for (const auto& t : tools) {
        this->*t.button =
            vx::ui::addToolBarButton(ToolBar1, QString::fromLatin1(t.name),
                                     QString::fromUtf8(t.text), QString::fromUtf8(t.hint));
        (this->*t.button)->defaultAction()->setEnabled(false);
    }
    // The numbers repeat those given to addModuleButton() above and are what switchModule()
    // receives, so both places have to change together.
    const struct {
        QToolButton* button;
        int modul;
    } modules[] = {{ToolButtonAdressen, 1},
                   {ToolButtonArtikel, 2},
                   {ToolButtonBelege, 3},
                   {ToolButtonAuftrag, 5}};
    // A module the employee may not open keeps its button hidden, and its key does nothing.
    for (const auto& m : modules)
        vx::ui::connectGuarded(m.button->defaultAction(), &QAction::triggered, this,
                               [this, modul = m.modul, a = m.button->defaultAction()] {
                                   if (a->isVisible())
                                       switchModule(modul);
                               });
    vx::ui::connectGuarded(ToolButtonZusatz->defaultAction(), &QAction::triggered, this,
                           [this] { setDetailShown(!detailShown_); });
    // Brings the pages down to their least height and gives the list the rest: in a splitter 600
    // high that makes 450 and 150.
    vx::ui::connectGuarded(
        ToolButtonSetSplitter->defaultAction(), &QAction::triggered, this, [this] {
            // setSizes() doesn't raise splitterMoved, so the tool is hidden by hand in the next
            // step; at the least height there is nothing left for it to do.
            Splitter->setSizes({Splitter->height() - kDetailMinimum, kDetailMinimum});
            showTool(ToolButtonSetSplitter, false);
        });
    showTool(ToolButtonSetSplitter, false);
}

// Makes a button that stays disabled until anbinden() gives it an action. The name becomes the key
// by which control() finds it, so it must be unique within the window.
QPushButton* TFormOffenePosten::sideButton(QWidget* panel, const char* name, const QString& text,
                                           const QString& hint) {
    QPushButton* b = vx::ui::addPanelButton(panel, QString::fromLatin1(name), text, hint);
    b->setEnabled(false);
    return b;
}

// Fills the row that buildListClient() supplies: the grid first, with the stretch, then the panel
// of buttons at its right. The pages come later as a second child of the same splitter, so this
// has to run before buildPages().
void TFormOffenePosten::buildClient() {
    const ListClient list = buildListClient(QStringLiteral("DBGrid"));
    Splitter = list.splitter;
    QWidget* client = list.client;
    QHBoxLayout* row = list.row;
    DBGrid = list.grid;
    DBGrid->setStyleSheet(QStringLiteral("QTableView { background: #ffffe1; }"));
    row->addWidget(DBGrid, 1);

    PanelRight = new QWidget(client);
    PanelRight->setObjectName(QStringLiteral("PanelRight"));
    auto* right = new QVBoxLayout(PanelRight);
    right->setContentsMargins(2, 2, 2, 2);
    ButtonMaske = sideButton(PanelRight, "ButtonMaske", QStringLiteral("Offener Posten"),
                             QStringLiteral("[F3]"));
    ButtonAnzeigeAlle = vx::ui::addPanelButton(PanelRight, QStringLiteral("ButtonAnzeigeAlle"),
                                               QStringLiteral("Alle Offenen"), QString());
    ButtonAnzeigeAlle->setEnabled(false);
    ButtonBankeinzug =
        sideButton(PanelRight, "ButtonBankeinzug", QStringLiteral("Einzug"), QString());
    ButtonValuta = sideButton(PanelRight, "ButtonValuta", QStringLiteral("Valuta"),
                              QStringLiteral("Fälligkeit ändern"));
    ButtonGuthaben = sideButton(PanelRight, "ButtonGuthaben", QStringLiteral("Guthaben"),
                                QStringLiteral("Guthaben-Übersicht [Strg+G]"));
    ButtonDelOP = sideButton(PanelRight, "ButtonDelOP", QStringLiteral("Löschen"), QString());
    ButtonBuchBezahlt =
        sideButton(PanelRight, "ButtonBuchBezahlt", QStringLiteral("Bezahlt"), QString());
    RadioGroupAnzeige = new QGroupBox(QStringLiteral(" Anzeige "), PanelRight);
    RadioGroupAnzeige->setObjectName(QStringLiteral("RadioGroupAnzeige"));
    anzeigeGruppe = new QButtonGroup(RadioGroupAnzeige);
    auto* radios = new QVBoxLayout(RadioGroupAnzeige);
    radios->setSpacing(1);
    const char* anzeigen[] = {"offene", "erledigte", "stornierte"};
    // The loop index becomes the id in the group, so statusAnzeige() answers 0 for open, 1 for
    // settled and 2 for cancelled items. None is checked here, and until one is, the answer is -1.
    for (int i = 0; i < 3; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(anzeigen[i]), RadioGroupAnzeige);
        r->setObjectName(QStringLiteral("RadioGroupAnzeige%1").arg(i));
        // Keeps the keyboard in the grid when a choice is clicked.
        r->setFocusPolicy(Qt::NoFocus);
        anzeigeGruppe->addButton(r, i);
        radios->addWidget(r);
    }
    right->addWidget(RadioGroupAnzeige);
    // idClicked comes from a click, not from setChecked(). setStatusAnzeige() can therefore move
    // the mark without running the handler.
    vx::ui::connectGuarded(anzeigeGruppe, &QButtonGroup::idClicked, this,
                           [this] { radioGroupAnzeigeClick(); });

    // The debit view's own controls, shown while it is on.
    PanelEinzug = new QWidget(PanelRight);
    PanelEinzug->setObjectName(QStringLiteral("PanelEinzug"));
    auto* einzug = new QVBoxLayout(PanelEinzug);
    einzug->setContentsMargins(0, 0, 0, 0);
    auto* bis = new QLabel(QStringLiteral("bis"), PanelEinzug);
    bis->setObjectName(QStringLiteral("LabelDatum"));
    // StatusFarben reads this text again each time it works out a state, so no copy of the date
    // has to be kept in step.
    EditDatum = new QLineEdit(PanelEinzug);
    EditDatum->setObjectName(QStringLiteral("EditDatum"));
    einzug->addWidget(bis);
    einzug->addWidget(EditDatum);
    ButtonFaellige = sideButton(PanelEinzug, "ButtonFaellige", QStringLiteral("fällige"),
                                QStringLiteral("Alle fälligen OPs markieren"));
    ButtonKeine = sideButton(PanelEinzug, "ButtonKeine", QStringLiteral("keine"),
                             QStringLiteral("Alle Markierungen entfernen"));
    ButtonRatenzahler = sideButton(PanelEinzug, "ButtonRatenzahler", QStringLiteral("Ratenzahler"),
                                   QStringLiteral("OPs für Ratenzahler markieren"));
    right->addWidget(PanelEinzug);
    right->addStretch();
    row->addWidget(PanelRight);

    vx::ui::connectGuarded(DBGrid, &QAbstractItemView::doubleClicked, this,
                           [this] { gridActivated(); });
    // For a scroll area such as this grid, Qt reports the position in viewport coordinates.
    // Mapping it through the grid itself would shift the menu by the size of the headers.
    connect(DBGrid, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenuOP->popup(DBGrid->viewport()->mapToGlobal(p)); });
    layout()->addWidget(Splitter);
}

void TFormOffenePosten::buildPages() {
    PageControl = new QTabWidget(Splitter);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // The order of the calls below is the order of the tabs. The pages are all created before they
    // are filled, since the build methods at the end expect their TabSheet members to be set.
    const auto page = [this](const char* name, const QString& caption) {
        auto* w = new QWidget(PageControl);
        w->setObjectName(QString::fromLatin1(name));
        PageControl->addTab(w, caption);
        return w;
    };
    TabSheetData = page("TabSheetData", QStringLiteral("Offener Posten"));
    TabSheetGuthaben = page("TabSheetGuthaben", QStringLiteral("Zahlungseingänge des Kunden"));
    TabSheetZahlungen = page("TabSheetZahlungen", QStringLiteral("Zahlungen"));
    TabSheetMahnungen = page("TabSheetMahnungen", QStringLiteral("Mahnungen"));
    TabSheetTermine = page("TabSheetTermine", QStringLiteral("Termine"));
    buildDataPage();
    buildPaymentsPage();
    buildSmallPages();
}

// Lays the page out in four columns: captions in 0 and 2, values in 1 and 3, with the value
// columns sharing the spare width. Two tables pair each caption with the name of its value label,
// and info() creates that label while the rows are placed.
void TFormOffenePosten::buildDataPage() {
    auto* grid = new QGridLayout(TabSheetData);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    const auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, TabSheetData);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    // Filled by the data-change handler of the current item.
    const auto info = [this](const char* name) {
        auto* l = new QLabel(TabSheetData);
        l->setObjectName(QString::fromLatin1(name));
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // These labels have no member of their own, so this map is how the code that fills them
        // gets at them by name.
        staticTexts_.insert(l->objectName(), l);
        return l;
    };
    LabelMahnstufe = label("LabelMahnstufe", QStringLiteral("Mahnstufe"));
    LabelNaechsteMahnung = label("LabelNaechsteMahnung", QStringLiteral("Nächste Mahnung"));
    LabelNaechsteFaelligkeit =
        label("LabelNaechsteFaelligkeit", QStringLiteral("Nächste Fälligkeit"));
    LabelBankeinzug = label("LabelBankeinzug", QStringLiteral("Bankeinzug"));
    // Caption and mark share one widget because they stand together in a single cell, in the
    // caption column of the right-hand table.
    PanelRatenzahler = new QWidget(TabSheetData);
    PanelRatenzahler->setObjectName(QStringLiteral("PanelRatenzahler"));
    auto* raten = new QHBoxLayout(PanelRatenzahler);
    raten->setContentsMargins(0, 0, 0, 0);
    LabelRatenzahler = new QLabel(QStringLiteral("Ratenzahler"), PanelRatenzahler);
    LabelRatenzahler->setObjectName(QStringLiteral("LabelRatenzahler"));
    ImageRatenzahler = new QLabel(PanelRatenzahler);
    ImageRatenzahler->setObjectName(QStringLiteral("ImageRatenzahler"));
    raten->addWidget(LabelRatenzahler);
    raten->addWidget(ImageRatenzahler);
    ImageBankeinzug = new QLabel(TabSheetData);
    ImageBankeinzug->setObjectName(QStringLiteral("ImageBankeinzug"));
    // The marks are shown or hidden with the item; a check mark makes them visible when shown.
    const QPixmap haken = style()->standardIcon(QStyle::SP_DialogApplyButton).pixmap(16, 16);
    ImageBankeinzug->setPixmap(haken);
    ImageRatenzahler->setPixmap(haken);

    const struct {
        QWidget* label;
        const char* text;
    } left[] = {
        {label("LabelAdresse", QStringLiteral("Adresse")), "StaticTextAdresse"},
        {label("LabelBeleg", QStringLiteral("Beleg")), "StaticTextBeleg"},
        {LabelMahnstufe, "StaticTextMahnstufe"},
        {LabelNaechsteMahnung, "StaticTextMahnung"},
        {LabelNaechsteFaelligkeit, "StaticTextFaelligkeit"},
        {label("LabelStatus", QStringLiteral("Status")), "StaticTextStatus"},
    };
    const struct {
        QWidget* label;
        const char* text;
    } rightColumn[] = {
        {label("LabelBetrag", QStringLiteral("Betrag")), "StaticTextBetrag"},
        {label("LabelBezahlt", QStringLiteral("Bezahlt")), "StaticTextBezahlt"},
        {label("LabelBezahltSkonto", QStringLiteral("Skonto")), "StaticTextBezahltSkonto"},
        {label("LabelNochOffen", QStringLiteral("Noch offen")), "StaticTextNochOffen"},
        {label("LabelGebuehren", QStringLiteral("Gebühren")), "StaticTextGebuehren"},
        {PanelRatenzahler, "StaticTextRatenzahler"},
    };
    int r = 0;
    for (const auto& l : left) {
        grid->addWidget(l.label, r, 0);
        grid->addWidget(info(l.text), r, 1);
        ++r;
    }
    r = 0;
    for (const auto& l : rightColumn) {
        grid->addWidget(l.label, r, 2);
        grid->addWidget(info(l.text), r, 3);
        ++r;
    }
    // The debit row goes below both columns. r comes from the right-hand loop, so after its six
    // rows, 0 to 5, this is row 6, and the spare height goes to row 7. The left table must not
    // grow longer than the right one, or its last row would share cells with this one.
    grid->addWidget(LabelBankeinzug, r, 0);
    auto* abbuchung = new QHBoxLayout;
    abbuchung->addWidget(ImageBankeinzug);
    abbuchung->addWidget(info("StaticTextAbbuchung"), 1);
    grid->addLayout(abbuchung, r, 1);
    grid->setRowStretch(r + 1, 1);
}

void TFormOffenePosten::buildPaymentsPage() {
    auto* row = new QHBoxLayout(TabSheetGuthaben);
    row->setContentsMargins(2, 2, 2, 2);
    DBGridZahlungseingaenge = new vx::ui::DbGrid(TabSheetGuthaben);
    DBGridZahlungseingaenge->setObjectName(QStringLiteral("DBGridZahlungseingaenge"));
    DBGridZahlungseingaenge->setReadOnly(true);
    // Without this policy Qt doesn't emit customContextMenuRequested, and the menu for payments
    // would not open.
    DBGridZahlungseingaenge->setContextMenuPolicy(Qt::CustomContextMenu);
    row->addWidget(DBGridZahlungseingaenge, 1);
    connect(DBGridZahlungseingaenge, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) {
                PopupMenuZahlungen->popup(DBGridZahlungseingaenge->viewport()->mapToGlobal(p));
            });
    auto* side = new QWidget(TabSheetGuthaben);
    side->setObjectName(QStringLiteral("PanelGuthaben"));
    auto* column = new QVBoxLayout(side);
    column->setContentsMargins(0, 0, 0, 0);
    RadioGroupZahl = new QGroupBox(side);
    RadioGroupZahl->setObjectName(QStringLiteral("RadioGroupZahl"));
    zahlGruppe = new QButtonGroup(RadioGroupZahl);
    auto* radios = new QVBoxLayout(RadioGroupZahl);
    radios->setSpacing(1);
    const char* anzeigen[] = {"offene", "erledigte"};
    // The ids carry meaning: radioGroupZahlClick() turns 1 into 'J' and anything else into 'N'.
    for (int i = 0; i < 2; ++i) {
        auto* r = new QRadioButton(QString::fromLatin1(anzeigen[i]), RadioGroupZahl);
        r->setObjectName(QStringLiteral("RadioGroupZahl%1").arg(i));
        r->setFocusPolicy(Qt::NoFocus);
        zahlGruppe->addButton(r, i);
        radios->addWidget(r);
    }
    // Sets the first choice without touching data, since setChecked() doesn't raise the idClicked
    // signal that is connected next.
    zahlGruppe->button(0)->setChecked(true);
    vx::ui::connectGuarded(zahlGruppe, &QButtonGroup::idClicked, this,
                           [this] { radioGroupZahlClick(); });
    column->addWidget(RadioGroupZahl);
    ButtonGuthabenNew = sideButton(side, "ButtonGuthabenNew", QStringLiteral("Erfassen"),
                                   QStringLiteral("Zahlung erfassen [Strg+Z]"));
    ButtonGuthabenDel = sideButton(side, "ButtonGuthabenDel", QStringLiteral("Löschen"),
                                   QStringLiteral("Zahlung löschen"));
    ButtonGuthabenVerrechnen =
        sideButton(side, "ButtonGuthabenVerrechnen", QStringLiteral("Verrechnen"),
                   QStringLiteral("Zahlung verrechnen [Strg+V]"));
    column->addStretch();
    row->addWidget(side);
}

void TFormOffenePosten::buildSmallPages() {
    // Builds what the three small pages have in common: a read-only grid that takes the width and
    // a narrow column for buttons. The grid goes into the caller's member through the reference.
    // The returned side panel has a QVBoxLayout, which the casts below rely on.
    const auto gridPage = [this](QWidget* page, const char* gridName, vx::ui::DbGrid*& grid) {
        auto* row = new QHBoxLayout(page);
        row->setContentsMargins(2, 2, 2, 2);
        grid = new vx::ui::DbGrid(page);
        grid->setObjectName(QString::fromLatin1(gridName));
        grid->setReadOnly(true);
        row->addWidget(grid, 1);
        auto* side = new QWidget(page);
        auto* column = new QVBoxLayout(side);
        column->setContentsMargins(0, 0, 0, 0);
        row->addWidget(side);
        return side;
    };
    QWidget* zahlungen = gridPage(TabSheetZahlungen, "DBGridZahlungen", DBGridZahlungen);
    ButtonDelete = sideButton(zahlungen, "ButtonDelete", QStringLiteral("Stornieren"),
                              QStringLiteral("Zahlung stornieren"));
    // Comes after the last button, so the spare height collects below and the buttons stay at the
    // top.
    static_cast<QVBoxLayout*>(zahlungen->layout())->addStretch();
    QWidget* mahnungen = gridPage(TabSheetMahnungen, "DBGridMahnungen", DBGridMahnungen);
    ButtonDeleteMahnung = sideButton(mahnungen, "ButtonDeleteMahnung", QStringLiteral("Löschen"),
                                     QStringLiteral("Mahnung löschen"));
    static_cast<QVBoxLayout*>(mahnungen->layout())->addStretch();
    QWidget* termine = gridPage(TabSheetTermine, "GridTermine", GridTermine);
    MemoTerminNotizen = new QPlainTextEdit(TabSheetTermine);
    MemoTerminNotizen->setObjectName(QStringLiteral("MemoTerminNotizen"));
    MemoTerminNotizen->setReadOnly(true);
    StaticTextNotiz = new QLabel(QStringLiteral("Notiz"), TabSheetTermine);
    StaticTextNotiz->setObjectName(QStringLiteral("StaticTextNotiz"));
    auto* notiz = new QVBoxLayout;
    notiz->addWidget(StaticTextNotiz);
    notiz->addWidget(MemoTerminNotizen, 1);
    // At this point the page's row holds the grid at 0 and the button panel at 1. Inserting at 1
    // puts the notes between them.
    static_cast<QHBoxLayout*>(TabSheetTermine->layout())->insertLayout(1, notiz);
    ButtonTNew = sideButton(termine, "ButtonTNew", QStringLiteral("Neuer Termin"), QString());
    ButtonKNew = sideButton(termine, "ButtonKNew", QStringLiteral("Neuer Kontakt"), QString());
    ButtonTEdit = sideButton(termine, "ButtonTEdit", QStringLiteral("Ändern"), QString());
    ButtonTDel = sideButton(termine, "ButtonTDel", QStringLiteral("Löschen"), QString());
    ButtonTOK = sideButton(termine, "ButtonTOK", QStringLiteral("Termin erledigt"), QString());
    static_cast<QVBoxLayout*>(termine->layout())->addStretch();
}

// Can be called again and again: it does nothing until the main table is open, and nothing once
// source_ is set. The tables for the other grids should be open by the first call that succeeds,
// because a later call no longer reaches them.
void TFormOffenePosten::bindData() {
    TDatenModul* dm = DatenModul();
    if (!dm || source_ || !offen(dm->TOffenePosten))
        return;
    source_ = dm->dataSource(dm->TOffenePosten);
    if (!source_)
        return;
    DBGrid->setDataSource(source_);
    vx::ui::GridLayout liste = vx::ui::designLayout({{"Status", 12, "S"},
                                                     {"ID", 45, "OP-Nr."},
                                                     {"LfdNr", 45, "Lfd-Nr."},
                                                     {"AdresseID", 64, "Adresse"},
                                                     {"MatchCode", 95, "Match-Code"},
                                                     {"DebKredKonto", 64, "Konto"},
                                                     {"BelegNummer", 72, "Beleg-Nr."},
                                                     {"BelegDatum", 72, "Datum"},
                                                     {"Betrag", 80, "Betrag"},
                                                     {"WaehrungIDa", 40, "Whg."},
                                                     {"NochOffen", 80, "Noch offen"},
                                                     {"Bemerkung", 150, "Bemerkung"},
                                                     {"NaechsteFaelligkeit", 80, "Fällig"},
                                                     {"MahnStufe", 40, "Stufe"}});
    // This index and the two below count positions in the list above: 2 is LfdNr, 8 is Betrag and
    // 10 is NochOffen. A column added or moved further up shifts them, and the wrong columns would
    // then be hidden or set to the right.
    liste[2].visible = false;
    for (int c : {8, 10})
        liste[c].alignment = vx::ui::ColumnAlignment::Right;
    DBGrid->setGridLayout(liste);
    // The columns are laid out even when the table is closed, so the grid shows its headings
    // without data.
    const auto bind = [dm](vx::ui::DbGrid* grid, Table* table,
                           std::initializer_list<vx::ui::DesignColumn> columns) {
        if (offen(table))
            grid->setDataSource(dm->dataSource(table));
        grid->setGridLayout(vx::ui::designLayout(columns));
    };
    bind(DBGridZahlungseingaenge, dm->TZahlungen,
         {{"ZahlungsArtIDa", 40, "Art"},
          {"Datum", 72, "Datum"},
          {"Betrag", 80, "Betrag"},
          {"WaehrungIDa", 40, "Whg."},
          {"BetragFrei", 80, "Frei"},
          {"KontoID", 50, "Konto"},
          {"FiBuExport", 40, "Fibu"},
          {"Bemerkung", 142, "Bemerkung"},
          {"BenutzerName", 108, "Mitarbeiter"}});
    bind(DBGridZahlungen, dm->TOffenePostenZahlungen,
         {{"Datum", 72, "Datum"},
          {"Betrag", 80, "Betrag"},
          {"BetragSkonto", 80, "Skonto"},
          {"Zahlung", 300, "Zahlung"},
          {"FiBuKonto", 40, "Konto"},
          {"FiBuExport", 40, "Fibu"},
          {"BenutzerName", 100, "Mitarbeiter"}});
    bind(DBGridMahnungen, dm->TMahnungen,
         {{"Datum", 72, "Datum"},
          {"MahnStufeDruck", 60, "Gedruckt"},
          {"MahnStufe", 60, "Stufe"},
          {"NaechsteFaelligkeit", 124, "Nächste Fälligkeit"},
          {"NaechsteMahnung", 128, "Nächste Mahnung"}});
    // A null field stands for a change that isn't tied to a single field, and this is what the
    // window passes on as a change of item. A notice that names a field is dropped here, so
    // editing one value doesn't make the listeners reload the item.
    connect(source_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* field) {
        if (!field)
            Q_EMIT postenGewechselt();
    });
}

// ---- connecting -----------------------------------------------------------------------------

QWidget* TFormOffenePosten::control(const QString& name) const {
    // findChild() searches the whole tree below the window, so buttons nested in side panels are
    // found too. It goes by object name, which is why the build methods name the controls.
    if (auto* w = findChild<QWidget*>(name))
        return w;
    return nullptr;
}

// Attaches an action to the menu item or button of this name and returns false when there is
// neither. An item is preferred if both exist. A second call for the same name replaces the
// action.
bool TFormOffenePosten::anbinden(const QString& name, std::function<void()> aktion) {
    QAction* item = items_.value(name);
    auto* button = qobject_cast<QAbstractButton*>(control(name));
    if (!item && !button)
        return false;
    // Has to be asked before the insert, which creates the key. Without the test a repeated call
    // would connect the control twice, and one click would run the action twice.
    const bool first = !aktionen_.contains(name);
    aktionen_.insert(name, std::move(aktion));
    if (!first)
        return true;
    // Captures the name and not the action, so klick() looks up the action stored at that moment
    // and a replaced one takes effect without a new connection.
    const auto run = [this, name] { klick(name); };
    if (item) {
        item->setEnabled(true);
        vx::ui::connectGuarded(item, &QAction::triggered, this, run);
    } else if (auto* tool = qobject_cast<QToolButton*>(button); tool && tool->defaultAction()) {
        // A tool button is connected through its default action alone, which covers a click as
        // well as a key on the action. Listening to clicked too would run it twice.
        tool->defaultAction()->setEnabled(true);
        vx::ui::connectGuarded(tool->defaultAction(), &QAction::triggered, this, run);
    } else {
        button->setEnabled(true);
        vx::ui::connectGuarded(button, &QAbstractButton::clicked, this, run);
    }
    return true;
}

// Runs the action stored under the name and tells whether it ran. The state of the item, the
// tool's action and the button is checked first, so a call from code obeys the same locks as the
// mouse. Visibility doesn't count. A double click on the list, for example, ends here with
// "ButtonMaske" and has no effect until editorAnbinden() has attached the editor.
bool TFormOffenePosten::klick(const QString& name) {
    const auto it = aktionen_.constFind(name);
    if (it == aktionen_.cend() || !it.value())
        return false;
    if (QAction* item = items_.value(name); item && !item->isEnabled())
        return false;
    if (auto* tool = qobject_cast<QToolButton*>(control(name));
        tool && tool->defaultAction() && !tool->defaultAction()->isEnabled())
        return false;
    if (auto* b = qobject_cast<QAbstractButton*>(control(name)); b && !b->isEnabled())
        return false;
    it.value()();
    return true;
}

// Locks or unlocks the control that anbinden() serves, looking in the same order: menu item, then
// the tool's default action, then the widget.
void TFormOffenePosten::freigeben(const QString& name, bool on) {
    // A control without an action can't be unlocked, so a caller may pass its own condition
    // without knowing whether the action has been attached. Locking works in either case.
    on = on && angebunden(name);
    if (QAction* item = items_.value(name)) {
        item->setEnabled(on);
        return;
    }
    if (auto* tool = qobject_cast<QToolButton*>(control(name)); tool && tool->defaultAction()) {
        tool->defaultAction()->setEnabled(on);
        return;
    }
    if (QWidget* w = control(name))
        w->setEnabled(on);
}

// Unlike freigeben() it doesn't ask for an attached action, so named separators and controls
// without one can be hidden as well. For a tool the action is switched, not the button.
void TFormOffenePosten::zeigen(const QString& name, bool on) {
    if (QAction* item = items_.value(name)) {
        item->setVisible(on);
        return;
    }
    if (auto* tool = qobject_cast<QToolButton*>(control(name)); tool && tool->defaultAction()) {
        tool->defaultAction()->setVisible(on);
        return;
    }
    if (QWidget* w = control(name))
        w->setVisible(on);
}

// ---- state ----------------------------------------------------------------------------------

OPArt TFormOffenePosten::art() const {
    // The kind of item shown isn't kept in the window but read from the rules each time. Without
    // them it is taken to be Forderung.
    if (vx::accounting::records::OPRegeln* r = regeln())
        return r->zustand().AktuelleOPArt;
    return OPArt::Forderung;
}

bool TFormOffenePosten::NurLesen() {
    return vx::core::NurLesen();
}

// Meant to be asked first by whatever changes data. It reports the refusal itself, so a caller
// that gets false just returns without a message of its own.
bool TFormOffenePosten::SchreibZugriff() {
    if (!NurLesen())
        return true;
    vx::ui::showError(QStringLiteral("Kein Zugriff!"));
    return false;
}

// Gathers the window's current choices into one value, a snapshot that doesn't follow later
// changes in the controls.
op::OPListenAnsicht TFormOffenePosten::ansicht() const {
    op::OPListenAnsicht a;
    a.art = art();
    a.status = StatusBuchstabe;
    a.einzug = Einzugsansicht;
    a.einzugArt = EinzugArt;
    a.adresseFilter = AdresseFilter;
    // An empty combo box, or one without a choice, has index -1, which becomes 0 here.
    // sortierung() returns the -1 unchanged.
    a.sortierung = qMax(0, ComboBoxIndex->currentIndex());
    return a;
}

// Like the three queries that follow, gives the table only while it is open and null otherwise,
// also when there is no data module. One test of the pointer covers both cases, and it should not
// be stored, since the table can be closed later.
Table* TFormOffenePosten::offenePosten() const {
    TDatenModul* dm = DatenModul();
    return dm && offen(dm->TOffenePosten) ? dm->TOffenePosten : nullptr;
}

Table* TFormOffenePosten::zahlungen() const {
    TDatenModul* dm = DatenModul();
    return dm && offen(dm->TZahlungen) ? dm->TZahlungen : nullptr;
}

Table* TFormOffenePosten::zuordnungen() const {
    TDatenModul* dm = DatenModul();
    return dm && offen(dm->TOffenePostenZahlungen) ? dm->TOffenePostenZahlungen : nullptr;
}

Table* TFormOffenePosten::mahnungen() const {
    TDatenModul* dm = DatenModul();
    return dm && offen(dm->TMahnungen) ? dm->TMahnungen : nullptr;
}

namespace {

// Gives 0 for a missing table, an empty one and a null ID, so callers can treat 0 as "no record".
int idOf(Table* t) {
    if (!t || t->isEmpty())
        return 0;
    const vx::db::Field& f = t->fieldByName(QStringLiteral("ID"));
    return f.isNull() ? 0 : f.asInteger();
}

}  // namespace

int TFormOffenePosten::aktuelleOPID() const {
    return idOf(offenePosten());
}

int TFormOffenePosten::aktuelleZahlungID() const {
    return idOf(zahlungen());
}

// Stops an action that needs a current item. A closed table, an empty list and a record without an
// ID all lead to id 0 and so to the same message, which is shown here and not by the caller.
bool TFormOffenePosten::CheckRecord() {
    if (aktuelleOPID() > 0)
        return true;
    vx::ui::showError(QStringLiteral("Legen Sie zuerst einen Datensatz an!"));
    return false;
}

int TFormOffenePosten::sortierung() const {
    return ComboBoxIndex->currentIndex();
}

// Ignores an index outside the list and the one already set, so ApplyIndex() isn't run for
// nothing. With five entries 0 to 4 are accepted, while -1 and 5 change nothing.
void TFormOffenePosten::setSortierung(int index) {
    if (index < 0 || index >= ComboBoxIndex->count() || index == ComboBoxIndex->currentIndex())
        return;
    ComboBoxIndex->setCurrentIndex(index);
    ApplyIndex();
}

int TFormOffenePosten::statusAnzeige() const {
    return anzeigeGruppe->checkedId();
}

// Moves the mark and nothing more; an unknown id is ignored. The caller has to see to the display
// itself, whereas setZahlAnzeige() below runs its handler as a click would.
void TFormOffenePosten::setStatusAnzeige(int index) {
    if (QAbstractButton* b = anzeigeGruppe->button(index))
        b->setChecked(true);
}

int TFormOffenePosten::zahlAnzeige() const {
    return zahlGruppe->checkedId();
}

void TFormOffenePosten::setZahlAnzeige(int index) {
    QAbstractButton* b = zahlGruppe->button(index);
    if (!b)
        return;
    b->setChecked(true);
    radioGroupZahlClick();
}

// Applies the payment list's range again for the current state, on each call and not just when the
// list has changed. Without a payment list nothing happens.
void TFormOffenePosten::zahlungenFolgen() {
    op::ZahlungenListe* z = zahlungenListe();
    if (!z)
        return;
    // Each client has its own list; its date changes reach whoever listens to the window.
    if (z != zahlungenVerbunden_) {
        // The old list is let go first, otherwise its date changes would still be passed on next
        // to those of the new one. On the first call there is nothing to disconnect.
        if (zahlungenVerbunden_)
            disconnect(zahlungenVerbunden_, nullptr, this, nullptr);
        zahlungenVerbunden_ = z;
        connect(z, &op::ZahlungenListe::zahlungsDatumGeaendert, this,
                &TFormOffenePosten::zahlungsDatumGeaendert);
    }
    z->SetZahlungenRange();
}

void TFormOffenePosten::radioGroupZahlClick() {
    op::ZahlungenListe* z = zahlungenListe();
    if (!z)
        return;
    // The choice with id 1 asks for settled payments. Any other answer, including -1 for no
    // choice, counts as open. It must be set before SetZahlungenRange(), which is called for the
    // new state.
    z->ZahlungenErledigt = zahlAnzeige() == 1 ? QLatin1Char('J') : QLatin1Char('N');
    UpdateVerrechnenButton();
    z->SetZahlungenRange();
    // setZahlAnzeige() can also come here while the window is hidden, and the focus is then left
    // alone.
    if (isVisible())
        DBGridZahlungseingaenge->setFocus();
}

void TFormOffenePosten::FilterTermine() {}

void TFormOffenePosten::SetDateiAblageButton(int flag) {
    QAction* a = ButtonDateiAblage->defaultAction();
    // Keeps the low seven bits of the flag, so the stored value lies between 77 and 204. Bit 0
    // also decides the tick: flag 1 gives 78 and "Ablage ✓", flag 2 gives 79 and the plain
    // caption.
    a->setData(77 + (flag & 0x7f));
    a->setText(flag & 1 ? QStringLiteral("Ablage ✓") : QStringLiteral("Ablage"));
}

void TFormOffenePosten::SelectSearchText() {
    EditSuchtext->setFocus();
    EditSuchtext->selectAll();
}

// While the window is open to pick an item, a double click stands for the take button and the
// method ends there, so the editor doesn't open on top. Otherwise it is the same as pressing
// ButtonMaske.
void TFormOffenePosten::gridActivated() {
    if (takeMode()) {
        ToolButtonTake->click();
        return;
    }
    klick(QStringLiteral("ButtonMaske"));
}

void TFormOffenePosten::setDetailShown(bool shown) {
    // Kept as a field of its own because splitterMoved() needs it: hidden pages still report their
    // last height, which alone would bring the splitter tool back.
    detailShown_ = shown;
    PanelRight->setVisible(shown);
    PageControl->setVisible(shown);
    ToolButtonZusatz->defaultAction()->setToolTip(shown ? QStringLiteral("Zusatzdaten ausblenden")
                                                        : QStringLiteral("Zusatzdaten einblenden"));
    showTool(ToolButtonSetSplitter, shown && PageControl->height() > kDetailMinimum);
}

// Runs after each drag of the handle and each resize of the window. It limits the pages first and
// then shows the splitter tool only while they stand higher than their least height.
void TFormOffenePosten::splitterMoved() {
    // The pages keep their least height, and the list keeps its room above them.
    const int most = qMax(kDetailMinimum, height() - kListeReserve);
    // In a window 700 high the pages may take 700 - 371 = 329. If they were dragged to 400 in a
    // splitter of 600, the sizes become 271 and 329. At the window's least height of 560 the limit
    // is 189.
    if (PageControl->height() > most)
        Splitter->setSizes({Splitter->height() - most, most});
    showTool(ToolButtonSetSplitter, detailShown_ && PageControl->height() > kDetailMinimum);
}

// Making the window lower reduces the limit without the handle being moved, so the same check has
// to run here.
void TFormOffenePosten::resizeEvent(QResizeEvent* event) {
    vx::shell::ModuleListForm::resizeEvent(event);
    splitterMoved();
}

void TFormOffenePosten::WerkzeugleisteEinpassen() {
    // A tool just shown or hidden counts before the row is laid out anew.
    ToolBar1->layout()->invalidate();
    // Adds up what stands in the row: the tool bar's wish, the margins of the surrounding layout
    // and, if shown, the take button with one gap. Without a parent or a layout the tool bar's
    // width stands alone.
    int breite = ToolBar1->sizeHint().width();
    QWidget* zeile = ToolBar1->parentWidget();
    if (QLayout* l = zeile ? zeile->layout() : nullptr) {
        const QMargins rand = l->contentsMargins();
        breite += rand.left() + rand.right();
        // isVisibleTo() tells whether the button would show once the row does. isVisible() would
        // be false as long as the window isn't on the screen, and the button would be left out of
        // the sum.
        if (ToolButtonTake->isVisibleTo(zeile))
            breite += ToolButtonTake->sizeHint().width() + l->spacing();
    }
    // A sum of 924 becomes the new minimum, while one of 708 leaves it at 800. The minimum can
    // also fall again when tools are hidden.
    setMinimumWidth(qMax(kMindestBreite, breite));
}

void TFormOffenePosten::showEvent(QShowEvent* event) {
    vx::shell::ModuleListForm::showEvent(event);
    // Fitted again at each showing, whatever was worked out while the window was hidden.
    WerkzeugleisteEinpassen();
    DBGrid->setFocus();
}
