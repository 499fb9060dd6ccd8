/*
 * Builds the address window: a list with a button panel above, a set of detail pages below, both
 * held in one splitter. The constructor creates the widgets and then binds them to the tables of
 * the shared data module; formShow tries the binding again and prepares rights, sort order and
 * ranges for the coming use. From then on the current record of the address table leads: its
 * change signal updates labels and actions and, through PageControlChange, the ranges behind the
 * pages. The window also serves for choosing an address (takeMode) and as a global call (global_),
 * and many handlers branch on these two states. Keys pass through eventFilter for single widgets
 * and through formKeyDown and keyTable for the window. Work such as the phone search or the
 * turnover check comes in as callbacks, whose setters enable the matching controls.
 */
#include "addresses/forms/TFormAdressen.h"
#include "addresses/AddressSearch.h"
#include "addresses/PhoneKinds.h"
#include "addresses/forms/AddressPrintItems.h"
#include "addresses/forms/MemoLinksAnbinden.h"
#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DbNavigator.h"
#include "platform/ui/DbText.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/Dialling.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/KeyModifiers.h"
#include "platform/ui/PeriodChoice.h"
#include "platform/ui/TableKeys.h"
#include "platform/ui/WindowButtons.h"
#include "platform/ui/WindowHelpers.h"
#include "shell/ModuleRegistry.h"
#include "shell/search/ScanResult.h"
#include "shell/search/forms/TDlgSchnellsuche.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpCode = 10000;
// The detail area's smallest height, and what the window keeps for the list above it.
constexpr int kDetailMinimum = 150;
// resizeEvent takes this off the window height to cap the pages: at a height of 680 they may grow
// to 680 - 241 = 439, at 480 to 239.
constexpr int kPagesReserve = 241;
// Compared with the native key code in keyTable, so that Alt with this key closes the window even
// when Qt reports neither of its own circumflex codes.
constexpr int kKeyCodeCircumflex = 220;

// The answer of CheckNotGlobal to functions that would leave the address list for another module.
const QString kGlobalRefused = QStringLiteral(
    "Sie haben die Adresse Global aufgerufen.\rDie gewählte Funktion steht hier nicht zur "
    "Verfügung!");
// Shown by QuickSearch when a scanned key belongs to a record other than an address while an
// address is being chosen.
const QString kTakeModeRefused = QStringLiteral(
    "Sie haben die Adressen zur Auswahl geöffnet.\rDer Wechsel zu einer anderen Tabelle ist "
    "hier nicht möglich!");

const vx::core::Switches& sw() {
    return vx::core::switches();
}

// The design-time columns, until a saved column file replaces them.
vx::ui::GridLayout designColumns() {
    // An entry gives field name, width and title. bindData applies these columns first and widens
    // those whose title needs more room; a saved layout then goes on top.
    return vx::ui::designLayout({{"ID", 56, "Nr."},
                                 {"GruppeIDa", 56, "Gruppe"},
                                 {"StatusIDa", 56, "Status"},
                                 {"MatchCode", 95, "Match-Code"},
                                 {"Name1", 220, "Name 1"},
                                 {"Name2", 150, "Name 2"},
                                 {"LandIDa", 40, "Land"},
                                 {"Plz", 50, "Plz"},
                                 {"Ort", 200, "Ort"},
                                 {"DebitorenKonto", 90, "Debitoren-Konto"},
                                 {"KreditorenKonto", 90, "Kreditoren-Konto"}});
}

using vx::addresses::kPhoneDurchwahl;
using vx::addresses::kPhoneMobil;
using vx::addresses::kPhonePrivat;
using vx::addresses::kPhoneTelefon;
using vx::addresses::kPhoneZusatz;
using vx::ui::altOnly;
using vx::ui::ctrlOnly;
using vx::ui::noAltCtrl;

}  // namespace

// The order of the build steps matters. buildPages puts PageControl into the splitter that
// buildClient takes over, and bindData reaches for the grid, the memo, the navigator and the tool
// buttons, so it has to follow all of them.
TFormAdressen::TFormAdressen(QWidget* parent)
    : vx::shell::ModuleListForm(QStringLiteral("TFormAdressen"), parent) {
    setUpWindow(QStringLiteral("Adressen"), kHelpCode);
    setMinimisesProgram(true);
    buildMenus();
    buildToolBar();
    buildClient();
    buildPages();
    buildPopups();
    addStatusBar();

    // Without a data module this returns at once and the window stays unbound; formShow then makes
    // the next attempt.
    bindData();
    applySwitches();
    PageControl->setCurrentIndex(TabSheetData);
    // The design size is the smallest the window may get.
    resize(1280, 680);
    setMinimumSize(760, 480);
    PageControl->setMinimumHeight(kDetailMinimum + 1);
    // Extra height goes to the list when the window grows; the pages, with factor 0, keep theirs.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    // The two sizes add up to more than the splitter has. QSplitter spreads the shortage over both
    // parts, and the minimum height stops the pages from shrinking below 151.
    Splitter->setSizes({height(), kDetailMinimum + 1});
}

TFormAdressen::~TFormAdressen() = default;

// ComboBoxIndex, SpeedButtonTake1 and ToolButtonTake are connected here but not created here. They
// must exist by then, so the calls that build the panels stay in front of the connects.
void TFormAdressen::buildToolBar() {
    // The take button is shown and hidden by the selection routines; it stays out of the bar.
    buildTopPanel(QStringLiteral("Ausgewählte Adresse übernehmen"));
    // The numbers are module numbers, the same that switchModule gets further down; Alt+2 to Alt+5
    // in keyTable follow them too.
    ToolButtonArtikel = addModuleButton(2);
    ToolButtonBelege = addModuleButton(3);
    ToolButtonOP = addModuleButton(4);
    ToolButtonAuftrag = addModuleButton(5);
    // The position of a caption in the box is the sort order: ApplyIndex and SearchAddress hand on
    // the bare index. Reordering the captions therefore changes what an index means, also for the
    // index remembered per user.
    addSearchPanel(vx::addresses::sortCaptions(), QStringLiteral("Adressen sortieren nach ..."),
                   QStringLiteral("Gehe zu Text ..."));
    // activated reports a choice by the user, not a setCurrentIndex from code. Code that sets the
    // box has to call ApplyIndex itself, as QuickSearch and positionFirstShow do.
    vx::ui::connectGuarded(ComboBoxIndex, &QComboBox::activated, this,
                           [this] { ComboBoxIndexChange(); });
    vx::ui::connectGuarded(SpeedButtonTake1, &QToolButton::clicked, this,
                           [this] { SearchAddress(); });

    // A row names the member to fill, the object name, the caption and the tip, so a further
    // button needs a row here and a member in the class. Captions and tips are read as UTF-8
    // because of their umlauts; the object names are plain ASCII.
    const struct {
        QToolButton* TFormAdressen::*button;
        const char* name;
        const char* text;
        const char* hint;
    } tools[] = {
        {&TFormAdressen::ToolButtonZusatz, "ToolButtonZusatz", "Zusatz", "Zusatzdaten ausblenden"},
        {&TFormAdressen::ToolButtonSetSplitter, "ToolButtonSetSplitter", "Teilung",
         "Horizontale Teilung verschieben"},
        {&TFormAdressen::ButtonFilter, "ButtonFilter", "Filter", "Filter ein/aus"},
        {&TFormAdressen::ToolButtonMarkieren, "ToolButtonMarkieren", "Markieren",
         "Markieren ein-/aus"},
        {&TFormAdressen::ToolButtonAdresse, "ToolButtonAdresse", "Kopie",
         "Adresse in Zwischenablage kopieren"},
        {&TFormAdressen::ToolButtonEMail, "ToolButtonEMail", "E-Mail",
         "E-Mail-Adresse in Zwischenablage kopieren"},
        {&TFormAdressen::ButtonHomePage, "ButtonHomePage", "Web", "Homepage der Adresse aufrufen"},
        {&TFormAdressen::ButtonMapLink, "ButtonMapLink", "Karte", "Map-Link"},
        {&TFormAdressen::ButtonListe, "ButtonListe", "Druck", "Adressenliste drucken"},
        {&TFormAdressen::ButtonKontoauszug, "ButtonKontoauszug", "Konto", "Kontoauszug drucken"},
        {&TFormAdressen::ButtonKalender, "ButtonKalender", "Termine",
         "Termin-Übersicht [Strg]+[Shift]+[T]"},
        {&TFormAdressen::ButtonDateiAblage, "ButtonDateiAblage", "Ablage",
         "Datei-Ablage [Strg]+[Shift]+[A]"},
    };
    for (const auto& t : tools)
        this->*t.button =
            vx::ui::addToolBarButton(ToolBar1, QString::fromLatin1(t.name),
                                     QString::fromUtf8(t.text), QString::fromUtf8(t.hint));
    ButtonFilter->defaultAction()->setCheckable(true);
    // The checked state of this action is the marking mode itself; markierenModus reads it and no
    // second flag is kept.
    ToolButtonMarkieren->defaultAction()->setCheckable(true);

    vx::ui::connectGuarded(ToolButtonTake, &QToolButton::clicked, this,
                           [this] { ToolButtonTakeClick(); });
    vx::ui::connectGuarded(ToolButtonArtikel->defaultAction(), &QAction::triggered, this,
                           [this] { switchModule(2); });
    vx::ui::connectGuarded(ToolButtonBelege->defaultAction(), &QAction::triggered, this,
                           [this] { switchModule(3); });
    vx::ui::connectGuarded(ToolButtonOP->defaultAction(), &QAction::triggered, this,
                           [this] { switchModule(4); });
    // The conditions sit in the handler because changeObjekte triggers this same action for Alt+5.
    // In a global call, or with Objekte switched off, the click has no effect.
    vx::ui::connectGuarded(ToolButtonAuftrag->defaultAction(), &QAction::triggered, this, [this] {
        if (!global_ && sw().System.Objekte)
            switchModule(5);
    });
    vx::ui::connectGuarded(ToolButtonZusatz->defaultAction(), &QAction::triggered, this,
                           [this] { setDetailShown(!detailShown_); });
    vx::ui::connectGuarded(
        ToolButtonSetSplitter->defaultAction(), &QAction::triggered, this, [this] {
            // Gives the pages their least height and the list the rest. setSizes does not emit
            // splitterMoved, so the button is hidden by hand right after it.
            Splitter->setSizes({Splitter->height() - kDetailMinimum, kDetailMinimum});
            ToolButtonSetSplitter->defaultAction()->setVisible(false);
        });
    // What later work provides (copy, mail, marks, filter): not present yet.
    vx::ui::bindCommandButtons(
        {ButtonFilter, ToolButtonMarkieren, ToolButtonAdresse, ToolButtonEMail, ButtonHomePage,
         ButtonMapLink, ButtonKontoauszug, ButtonKalender, ButtonDateiAblage},
        this);
    // Printing comes with the print forms (attachPrintItems).
    ButtonListe->defaultAction()->setEnabled(false);
}

// Fills the upper part of the splitter: the grid takes the spare width, the button panel stays at
// its right. Splitter is stored here and is the parent that buildPages needs.
void TFormAdressen::buildClient() {
    const ListClient list = buildListClient(QStringLiteral("DBGridAdressen"));
    Splitter = list.splitter;
    QWidget* client = list.client;
    QHBoxLayout* row = list.row;
    DBGridAdressen = list.grid;
    // With opaque resizing the splitter reports its moves during the drag, so the "Teilung" button
    // appears and disappears while the handle is still held.
    Splitter->setOpaqueResize(true);
    row->addWidget(DBGridAdressen, 1);
    PanelRight = new QWidget(client);
    PanelRight->setObjectName(QStringLiteral("PanelRight"));
    auto* right = new QVBoxLayout(PanelRight);
    right->setContentsMargins(2, 2, 2, 2);
    ButtonAdresse = vx::ui::addPanelButton(PanelRight, QStringLiteral("ButtonAdresse"),
                                           QStringLiteral("Adresse"), QStringLiteral("[F3]"));
    ButtonAnsprechpartner =
        vx::ui::addPanelButton(PanelRight, QStringLiteral("ButtonAnsprechpartner"),
                               QStringLiteral("Ansprechpartner"), QStringLiteral("[Alt-F2]"));
    ButtonZusatzadressen =
        vx::ui::addPanelButton(PanelRight, QStringLiteral("ButtonZusatzadressen"),
                               QStringLiteral("Zusatzadressen"), QStringLiteral("[Alt-F3]"));
    ButtonBankverbindungen = vx::ui::addPanelButton(
        PanelRight, QStringLiteral("ButtonBankverbindungen"), QStringLiteral("Banken"), QString());
    ButtonProjekte = vx::ui::addPanelButton(PanelRight, QStringLiteral("ButtonProjekte"),
                                            QStringLiteral("Projekte"), QStringLiteral("[Alt-F5]"));
    right->addStretch();
    row->addWidget(PanelRight);
    // The editor and the lists of the related records come from other work.
    const struct {
        QPushButton* button;
        const char* routine;
    } routines[] = {{ButtonAnsprechpartner, "AnsprechpartnerWaehlen"},
                    {ButtonZusatzadressen, "ZusatzadresseWaehlen"},
                    {ButtonBankverbindungen, "BankverbindungWaehlen"}};
    // The catalogue is asked for the picker once, while the window is being built. A picker must
    // therefore be registered before that for this line to enable its button.
    for (const auto& r : routines) {
        const QString routine = QLatin1String(r.routine);
        r.button->setEnabled(vx::ui::catalogue().hasPicker(routine));
        // routine is captured by value, since the loop's variable is gone by the time of a click.
        // With an empty list CheckAddressPresent shows its message and no picker opens.
        vx::ui::connectGuarded(r.button, &QPushButton::clicked, this, [this, routine] {
            if (CheckAddressPresent())
                vx::ui::catalogue().pick(routine, {this, false, {}});
        });
    }
    vx::ui::bindCommandButtons({ButtonAdresse, ButtonProjekte}, this);
    vx::ui::connectGuarded(DBGridAdressen, &QAbstractItemView::doubleClicked, this,
                           [this] { DBGridAdressenDblClick(); });
    layout()->addWidget(Splitter);
    connect(Splitter, &QSplitter::splitterMoved, this, [this] { splitterMoved(); });
}

// Creates the detail pages and the widgets on them. Data sources are attached later in bindData,
// which finds the text widgets of the first page by their "field" property.
void TFormAdressen::buildPages() {
    PageControl = new QTabWidget(Splitter);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Names and captions stand in the order of the Page enumeration, and widget(TabSheetMemo) and
    // the like find a page by that value. A new page goes to the same place in the enumeration, in
    // this list and in the captions.
    const char* names[PageCount] = {"TabSheetData",
                                    "TabSheetMemo",
                                    "TabSheetTermine",
                                    "TabSheetInfos",
                                    "TabSheetAnsprechpartner",
                                    "TabSheetZusatzadressen",
                                    "TabSheetBank",
                                    "TabSheetVertrag",
                                    "TabSheetLeistungen",
                                    "TabSheetBelege",
                                    "TabSheetUmsatz",
                                    "TabSheetStichworte",
                                    "TabSheetFilter"};
    const char* captions[PageCount] = {
        "Adresse", "Notizen",  "Termine/Kontakte", "Infos",  "Ansprechpartner", "Zusatzadressen",
        "Bank",    "Verträge", "Leistungen",       "Belege", "Umsätze",         "Stichwörter",
        "Filter"};
    for (int i = 0; i < PageCount; ++i) {
        auto* page = new QWidget(PageControl);
        page->setObjectName(QString::fromLatin1(names[i]));
        PageControl->addTab(page, QString::fromUtf8(captions[i]));
    }
    // "Adresse": the current address's texts, read-only.
    auto* data = new QGridLayout(PageControl->widget(TabSheetData));
    data->setVerticalSpacing(2);
    // The odd columns hold the values and share the spare width; the labels in columns 0, 2 and 4
    // keep their own.
    for (int column : {1, 3, 5})
        data->setColumnStretch(column, 1);
    // The settings may not be there yet; the label then reads "Entfernung []".
    const TDatenModulIni* ini = DatenModulIni();
    const QString entfernung =
        QStringLiteral("Entfernung [%1]").arg(ini ? ini->Adressen.LeistungEntfernung : QString());
    // The field name serves three times: as the end of the object name, as the "field" property
    // and so, in bindData, as the data field of the text.
    const struct {
        QString label;
        const char* field;
    } texts[] = {{QStringLiteral("Straße"), "Strasse"},
                 {QStringLiteral("Telefon"), "Telefon1"},
                 {QStringLiteral("Telefon 2"), "Telefon2"},
                 {QStringLiteral("Fax"), "Fax"},
                 {QStringLiteral("Mobil"), "TelefonMobil"},
                 {QStringLiteral("E-Mail"), "EMail"},
                 {QStringLiteral("Homepage"), "Homepage"},
                 {QStringLiteral("Sprache"), "Sprache"},
                 {QStringLiteral("Währung"), "WaehrungIDa"},
                 {QStringLiteral("Kreditlimit"), "Kreditlimit"},
                 {QStringLiteral("Eigene Nr."), "LieferantenKundenNr"},
                 {entfernung, "Entfernung"}};
    // Columns of label and text, so that the page's least height holds them all.
    constexpr int rows = 5;
    // n runs down a column and then on to the next pair of columns. "TelefonMobil" is number 4 and
    // lands in row 4, columns 0 and 1; "EMail", number 5, starts again in row 0, columns 2 and 3;
    // "Entfernung", number 11, gets row 1, columns 4 and 5.
    int n = 0;
    QWidget* page = PageControl->widget(TabSheetData);
    for (const auto& t : texts) {
        auto* text = new vx::ui::DbText(page);
        text->setObjectName(QStringLiteral("DBText") + QLatin1String(t.field));
        // Only noted here, because the data source does not exist for certain yet; bindData turns
        // it into the data field.
        text->setProperty("field", QLatin1String(t.field));
        data->addWidget(new QLabel(t.label, page), n % rows, 2 * (n / rows));
        data->addWidget(text, n % rows, 2 * (n / rows) + 1);
        ++n;
    }
    // The association's number and the address's number there, shown together.
    LabelEinkaufsverband = new QLabel(page);
    LabelEinkaufsverband->setObjectName(QStringLiteral("StaticTextEinkaufsverband"));
    data->addWidget(new QLabel(QStringLiteral("Einkaufsverband"), page), n % rows, 2 * (n / rows));
    data->addWidget(LabelEinkaufsverband, n % rows, 2 * (n / rows) + 1);
    // The empty row below the texts takes the spare height and keeps the texts together at the
    // top.
    data->setRowStretch(rows, 1);
    // "Notizen": edited in place through its navigator.
    auto* memo = new QHBoxLayout(PageControl->widget(TabSheetMemo));
    DBNavigatorNotiz = new vx::ui::DbNavigator(PageControl->widget(TabSheetMemo));
    DBNavigatorNotiz->setObjectName(QStringLiteral("DBNavigatorNotiz"));
    DBNavigatorNotiz->setVisibleButtons(
        {vx::ui::DbNavigator::Edit, vx::ui::DbNavigator::Post, vx::ui::DbNavigator::Cancel});
    DBMemoNotizen = new vx::ui::DbMemo(PageControl->widget(TabSheetMemo));
    DBMemoNotizen->setObjectName(QStringLiteral("DBMemoNotizen"));
    // The filter is what saves the notes: eventFilter posts the record when the memo loses the
    // focus.
    DBMemoNotizen->installEventFilter(this);
    vx::addresses::memoLinksAnbinden(*DBMemoNotizen);
    memo->addWidget(DBNavigatorNotiz, 0, Qt::AlignTop);
    memo->addWidget(DBMemoNotizen, 1);
    // Puts a read-only grid into a page and gives the page its layout. The turnover page relies on
    // that layout further down, when the row of radio buttons is added to it.
    const auto gridPage = [this](int page, const char* name) {
        auto* box = new QVBoxLayout(PageControl->widget(page));
        box->setContentsMargins(0, 0, 0, 0);
        auto* grid = new vx::ui::DbGrid(PageControl->widget(page));
        grid->setObjectName(QString::fromLatin1(name));
        grid->setReadOnly(true);
        box->addWidget(grid);
        return grid;
    };
    DBGridAnsprechpartner = gridPage(TabSheetAnsprechpartner, "DBGridAnsprechpartner");
    DBGridZusatzadressen = gridPage(TabSheetZusatzadressen, "DBGridZusatzadressen");
    DBGridBank = gridPage(TabSheetBank, "DBGridBank");
    DBGrid2 = gridPage(TabSheetUmsatz, "DBGrid2");
    // These three grids answer to Enter in eventFilter. The turnover grid has no action of its own
    // and gets no filter.
    for (vx::ui::DbGrid* g : {DBGridAnsprechpartner, DBGridZusatzadressen, DBGridBank})
        g->installEventFilter(this);
    vx::ui::connectGuarded(DBGridAnsprechpartner, &QAbstractItemView::doubleClicked, this,
                           [this] { DBGridAnsprechpartnerDblClick(); });
    auto* kind = new QWidget(PageControl->widget(TabSheetUmsatz));
    kind->setObjectName(QStringLiteral("RadioGroupAnzeigeUmsatz"));
    auto* kinds = new QHBoxLayout(kind);
    auto* kunden = new QRadioButton(QStringLiteral("Kunden-Umsätze"), kind);
    kunden->setObjectName(QStringLiteral("RadioKundenUmsatz"));
    // Set before toggled is connected, so the preselection does not start SetUmsatzRange while the
    // window is still being built.
    kunden->setChecked(true);
    auto* lieferanten = new QRadioButton(QStringLiteral("Lieferanten-Umsätze"), kind);
    lieferanten->setObjectName(QStringLiteral("RadioLieferantenUmsatz"));
    kinds->addWidget(kunden);
    kinds->addWidget(lieferanten);
    kinds->addStretch();
    ButtonUmsatzKalk = new QPushButton(QStringLiteral("Umsatz prüfen"), kind);
    ButtonUmsatzKalk->setObjectName(QStringLiteral("ButtonUmsatzKalk"));
    ButtonUmsatzKalk->setToolTip(QStringLiteral("Umsatz neu berechnen"));
    ButtonUmsatzKalk->setAccessibleName(QStringLiteral("Umsatz neu berechnen"));
    // Stays off until setUmsatzPruefen hands over a routine.
    ButtonUmsatzKalk->setEnabled(false);
    kinds->addWidget(ButtonUmsatzKalk);
    vx::ui::connectGuarded(ButtonUmsatzKalk, &QPushButton::clicked, this,
                           [this] { ButtonUmsatzKalkClick(); });
    PageControl->widget(TabSheetUmsatz)->layout()->addWidget(kind);
    // The two radio buttons share a parent and exclude each other, so a change in either direction
    // toggles this one; a single connect covers both.
    vx::ui::connectGuarded(kunden, &QRadioButton::toggled, this, [this] { SetUmsatzRange(); });
    // Connected after the pages are in place. QTabWidget already reports a change when it gets its
    // first page, and PageControlChange would then run in a half-built window.
    vx::ui::connectGuarded(PageControl, &QTabWidget::currentChanged, this,
                           [this] { PageControlChange(); });
}

// Runs from the constructor and from formShow. Once source_ is set the method returns at once;
// otherwise the change handler would be connected a second time and do its work twice. If the data
// module or the source is not there, the next show tries again.
void TFormAdressen::bindData() {
    TDatenModul* dm = DatenModul();
    if (!dm || source_)
        return;
    source_ = dm->dataSource(dm->TAdressen);
    if (!source_)
        return;
    DBGridAdressen->setDataSource(source_);
    // Another current address: the detail views follow it.
    connect(source_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* field) {
        showEinkaufsverband();
        showHomePageState();
        // A call without a field is taken as a change of the whole record. For a single field, ID
        // alone matters here, since it is the key the archive is asked with.
        if (!field || field->fieldName().compare(u"ID", Qt::CaseInsensitive) == 0)
            RefreshFileArchiveState();
        // The ranges are moved along while the window can be seen. A hidden window leaves them
        // alone, and formShow sets the document, service and info ranges when it opens.
        if (!field && isVisible())
            vx::ui::guarded([this] { PageControlChange(); });
    });
    DBGridAdressen->setGridLayout(designColumns());
    // A title is never cut off.
    QHeaderView* header = DBGridAdressen->horizontalHeader();
    // Widens but never narrows: a column of 40 whose title needs 52 becomes 52, one of 220 stays
    // at 220.
    for (int i = 0; i < header->count(); ++i)
        DBGridAdressen->setColumnWidth(
            i, qMax(DBGridAdressen->columnWidth(i), header->sectionSizeHint(i)));
    // Must follow the loop above, so that widths from a saved layout are not widened again.
    loadGridLayout();
    showHomePageState();
    DBMemoNotizen->setDataSource(source_);
    DBMemoNotizen->setDataField(QStringLiteral("Notizen"));
    DBNavigatorNotiz->setDataSource(source_);
    // The search is limited to the first page, where the texts carry the "field" property set in
    // buildPages.
    for (vx::ui::DbText* t : PageControl->widget(TabSheetData)->findChildren<vx::ui::DbText*>()) {
        t->setDataSource(source_);
        t->setDataField(t->property("field").toString());
    }
    const struct {
        vx::ui::DbGrid* grid;
        vx::db::Table* table;
    } details[] = {{DBGridAnsprechpartner, dm->TAnsprechpartner},
                   {DBGridZusatzadressen, dm->TZusatzadressen},
                   {DBGridBank, dm->TBankverbindungen},
                   {DBGrid2, dm->TUmsatz}};
    // A table that the data module does not have leaves its grid without a source.
    for (const auto& d : details)
        if (d.table)
            d.grid->setDataSource(dm->dataSource(d.table));
}

// Reads the saved columns for the present screen resolution mode. An empty result means that
// nothing is there to apply, and the columns set before stay.
void TFormAdressen::loadGridLayout() {
    vx::db::Table* t = adressen();
    if (!t)
        return;
    const vx::ui::GridLayout known =
        loadColumnFile(QStringLiteral("AdrCols"), vx::ui::currentScreenDpiMode(), *t);
    if (!known.isEmpty())
        DBGridAdressen->setGridLayout(known);
}

void TFormAdressen::showHomePageState() {
    vx::db::Table* t = adressen();
    // The order of the tests matters: the field is read when the table is open and has a record.
    // An address made of blanks counts as none because of trimmed().
    const bool homepage =
        t && t->isOpen() && !t->isEmpty() &&
        !t->fieldByName(QStringLiteral("Homepage")).asString().trimmed().isEmpty();
    // Needs both a homepage in the record and a registered command. Since this is set again at
    // every data change, the button must not be enabled from elsewhere.
    ButtonHomePage->defaultAction()->setEnabled(
        homepage && vx::ui::catalogue().hasCommand(QStringLiteral("ButtonHomePage")));
}

// Shows number and membership number as one text: EKVBID 7 with EKVBNummer "4711" gives " 7 /
// 4711". With no field, no record or a null EKVBID the label is cleared, so nothing of the address
// before stays visible.
void TFormAdressen::showEinkaufsverband() {
    vx::db::Table* t = adressen();
    const vx::db::Field* id = t && t->isOpen() ? t->findField(QStringLiteral("EKVBID")) : nullptr;
    if (!id || t->isEmpty() || id->isNull()) {
        LabelEinkaufsverband->clear();
        return;
    }
    LabelEinkaufsverband->setText(u' ' + id->asString() + QStringLiteral(" / ") +
                                  t->fieldByName(QStringLiteral("EKVBNummer")).asString());
}

// Null until bindData has found a source, which is why the callers test the result before they use
// it.
vx::db::Table* TFormAdressen::adressen() const {
    return source_ ? source_->dataSet() : nullptr;
}

// An empty callback switches the menu item off again; IndexSuche1Click tests the callback as well.
void TFormAdressen::setIndexSuche(IndexSuche suche) {
    indexSuche_ = std::move(suche);
    item(QStringLiteral("IndexSuche1"))->setEnabled(bool(indexSuche_));
}

// Enables or disables the whole pop-up of the bank page, since its items depend on this one
// callback.
void TFormAdressen::setBankAktivierung(BankAktivierung aktivieren) {
    bankAktivierung_ = std::move(aktivieren);
    for (QAction* a : PopupMenuBank->actions())
        a->setEnabled(bool(bankAktivierung_));
}

// Refreshes at once, so the button is right for the current address without waiting for the next
// change of record.
void TFormAdressen::setArchivStand(ArchivStand stand) {
    archivStand_ = std::move(stand);
    RefreshFileArchiveState();
}

// Without a callback, with the archive switched off or with a closed table the button keeps its
// look. An empty list counts as "no files", and the callback is not asked for an ID that does not
// exist.
void TFormAdressen::RefreshFileArchiveState() {
    vx::db::Table* t = adressen();
    if (!archivStand_ || !vx::core::switches().DateiAblageAktiv || !t || !t->isOpen())
        return;
    ShowFileArchiveState(!t->isEmpty() &&
                         archivStand_(t->fieldByName(QStringLiteral("ID")).asInteger()));
}

// The state is held twice, in the action's data and as a tick in its text; both have to change
// together.
void TFormAdressen::ShowFileArchiveState(bool files) {
    QAction* a = ButtonDateiAblage->defaultAction();
    a->setData(files ? 78 : 77);
    a->setText(files ? QStringLiteral("Ablage ✓") : QStringLiteral("Ablage"));
}

void TFormAdressen::setUmsatzPruefen(UmsatzPruefen pruefen) {
    umsatzPruefen_ = std::move(pruefen);
    ButtonUmsatzKalk->setEnabled(bool(umsatzPruefen_));
}

// Has the turnover of the current address recalculated for one year. The radio buttons decide
// between customer and supplier, both for the title of the question and for the callback.
void TFormAdressen::ButtonUmsatzKalkClick() {
    TDatenModul* dm = DatenModul();
    vx::db::Table* t = adressen();
    if (!umsatzPruefen_ || !dm || !t || !t->isOpen() || t->isEmpty())
        return;
    const bool kunden = findChild<QRadioButton*>(QStringLiteral("RadioKundenUmsatz"))->isChecked();
    // The title is put together from two parts: "Kund" or "Lieferant" with "en-Umsatz prüfen ..."
    // gives "Kunden-Umsatz prüfen ..." or "Lieferanten-Umsatz prüfen ...".
    const int jahr =
        vx::ui::jahrMonatWaehlen((kunden ? QStringLiteral("Kund") : QStringLiteral("Lieferant")) +
                                 QStringLiteral("en-Umsatz prüfen ..."));
    // A year of 0 or less ends the routine before anything is calculated.
    if (jahr <= 0)
        return;
    // 1 stands for customers and 2 for suppliers, the same values SetUmsatzRange uses as the first
    // part of its range.
    umsatzPruefen_(t->fieldByName(QStringLiteral("ID")).asInteger(), jahr, kunden ? 1 : 2);
    // Reads the table again, so the grid shows the new figures and not the rows it loaded before.
    if (dm->TUmsatz && dm->TUmsatz->isOpen())
        dm->TUmsatz->refresh();
}

// The callback receives art and no record, so this method makes sure beforehand that the table of
// bank accounts is open and holds at least one.
void TFormAdressen::KontoAktivieren(int art) {
    TDatenModul* dm = DatenModul();
    if (!bankAktivierung_ || !dm || !dm->TBankverbindungen || !dm->TBankverbindungen->isOpen() ||
        dm->TBankverbindungen->isEmpty())
        return;
    bankAktivierung_(art);
}

void TFormAdressen::setTelefonSuche(TelefonSuche suche) {
    telefonSuche_ = std::move(suche);
    item(QStringLiteral("SucheTelefonnummer"))->setEnabled(bool(telefonSuche_));
}

// Prepares every opening of the window. The order counts: the sort order is settled before the
// ranges, and a pending jump comes near the end because it may change sort order, page and focus
// once more.
void TFormAdressen::formShow() {
    bindData();
    TDatenModul* dm = DatenModul();
    // 1, 2: help code (by the form), the column menu, caption and module request.
    item(QStringLiteral("GridEdit"))->setVisible(vx::core::toolsGlobals().CurrentUserID == 1);
    if (global_)
        showGlobalCaption(QStringLiteral("ADRESSEN GLOBAL"));
    else
        nextModule_ = 0;
    // 3, 4: rights.
    updateKeyRights();
    SetReadOnlyControls();
    applyRights();
    // 6: a filter the builder switched on is reported once when choosing.
    if (takeMode() && addressFilterNote_) {
        vx::ui::showWarning(QStringLiteral("Ein Adress-Filter ist aktiv!"));
        addressFilterNote_ = false;
    }
    // 7: the last position, once per run in module mode.
    const vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
    // A request with a positive DatensatzArt brings its own target, so the remembered position is
    // not restored first.
    const bool jumpPending = jump && jump->DatensatzArt > 0;
    // The remembered position is for the normal use of the window, not for choosing an address. In
    // the other cases the box merely gets its first entry if nothing is chosen, as ApplyIndex
    // needs a valid index.
    if (!firstShowDone_ && !jumpPending && !takeMode() && dm)
        positionFirstShow();
    else if (ComboBoxIndex->currentIndex() < 0)
        ComboBoxIndex->setCurrentIndex(0);
    ApplyIndex();
    // A global call does not use up the first show; the next normal opening still restores the
    // position.
    if (!global_)
        firstShowDone_ = true;
    // 8 .. 10.
    TakeResult = 0;
    SetDocumentRange();
    SetServiceRange();
    SetInfoRange();
    PageControl->setTabVisible(TabSheetTermine, sw().System.Termine);
    // 11.
    if (takeMode())
        DBGridAdressen->setFocus();
    if (jumpPending)
        GotoJumpTarget();
    // A jump to a contact person clears this flag in GotoJumpTarget. The focus then stays in the
    // contact grid instead of going back to the list here.
    if (focusGridOnActivate_)
        DBGridAdressen->setFocus();
}

// Restores address, page and sort order that the user's record keeps. With {1203, 1, 4} the box
// takes entry 4 if it has that many, the notes page opens if its tab is visible, and the list goes
// to address 1203. The data module is used untested, so the caller must have checked it.
void TFormAdressen::positionFirstShow() {
    TDatenModul* dm = DatenModul();
    vx::db::Table* t = adressen();
    int id = 0, tab = 0, index = 0;
    if (dm->TBenutzerLink && dm->TBenutzerLink->isOpen()) {
        const QVariantList link = dm->TBenutzerLink->lookup(
            QStringLiteral("ID"), {vx::core::toolsGlobals().CurrentUserID},
            QStringLiteral("LinkAdresseID;LinkAdresseTab;LinkAdresseIndex"));
        // The three values come in the order of the field list. If the user is not found, id stays
        // 0 and the branches for an unknown position apply.
        if (link.size() == 3) {
            id = link[0].toInt();
            tab = link[1].toInt();
            index = link[2].toInt();
        }
    }
    if (id > 0) {
        if (index >= 0 && index < ComboBoxIndex->count())
            ComboBoxIndex->setCurrentIndex(index);
        else if (ComboBoxIndex->currentIndex() < 0)
            ComboBoxIndex->setCurrentIndex(0);
        // The appointments page is never restored: its view may belong to another window.
        if (tab != TabSheetTermine && tab >= 0 && tab < PageCount && PageControl->isTabVisible(tab))
            PageControl->setCurrentIndex(tab);
        // Called by hand, since setCurrentIndex reports nothing when the wanted page is already
        // the current one.
        PageControlChange();
        ApplyIndex();
        if (t && dm->TAdressenLink)
            vx::addresses::positionAddress(*t, *dm->TAdressenLink, id);
    } else if (ComboBoxIndex->currentIndex() < 0) {
        ComboBoxIndex->setCurrentIndex(0);
    } else if (t && t->isOpen()) {
        // No address is remembered but a sort order is already chosen: the list is just read
        // again.
        t->refresh();
    }
}

// Takes back what a single use of the window has changed, so that the next opening starts as a
// normal module.
void TFormAdressen::formClose() {
    global_ = false;
    item(QStringLiteral("Funktion1"))->setVisible(true);
    ToolButtonTake->setVisible(false);
    TDatenModul* dm = DatenModul();
    // The turnover table is shared through the data module. Its range and index are released if
    // the index is the one SetUmsatzRange has set; another index is left untouched.
    if (dm && dm->TUmsatz && dm->TUmsatz->isOpen() &&
        dm->TUmsatz->indexName() == QLatin1String("AdresseIdx")) {
        dm->TUmsatz->cancelRange();
        dm->TUmsatz->setIndexName(QString());
    }
    // Undoes a jump to a contact person: the next show puts the focus into the list again and no
    // contact is waiting.
    focusGridOnActivate_ = true;
    GotoAnsprechpartnerID = -1;
}

// Asks about unsaved notes before the window closes. Any state other than Edit lets it close
// without a question; Cancel keeps it open with the change still pending.
bool TFormAdressen::canClose() {
    vx::db::Table* t = adressen();
    if (!t || t->state() != vx::db::State::Edit)
        return true;
    switch (
        vx::ui::askYesNoCancel(QStringLiteral("Möchten Sie die Änderung der Notizen speichern?"))) {
        case vx::ui::DialogResult::Yes:
            // Saving counts as done when the post ran without an error and the table has left the
            // Edit state. Otherwise the window stays open and the text is not lost.
            return vx::ui::guarded([t] { t->post(); }) && t->state() != vx::db::State::Edit;
        case vx::ui::DialogResult::No:
            t->cancel();
            return true;
        default:
            return false;
    }
}

// The enabled state is tested here because the method is also called directly, from the double
// click on the list.
void TFormAdressen::ToolButtonTakeClick() {
    if (!ToolButtonTake->isEnabled() || !CheckAddressPresent())
        return;
    takeAddress();
}

// Reads the record without any test, so the caller must have made sure that there is one, as
// ToolButtonTakeClick does. The number is stored before the modal result is set, since that result
// ends the dialog.
void TFormAdressen::takeAddress() {
    TakeResult = adressen()->fieldByName(QStringLiteral("ID")).asInteger();
    setModalResult(vx::ui::DialogResult::Ok);
}

// Goes through the button, so whatever disables the button also blocks the keys and the double
// click.
void TFormAdressen::openEditor() {
    if (ButtonAdresse->isEnabled())
        ButtonAdresse->click();
}

// Serves double click and Enter in the list. The first matching case wins: collecting labels, then
// marking, then taking the address, and otherwise the editor. Marking therefore comes before
// taking even while an address is being chosen.
void TFormAdressen::DBGridAdressenDblClick() {
    // The print items are looked for among the direct children at each click, because they may be
    // attached after the window was built; null simply means there are none.
    auto* printItems =
        findChild<vx::addresses::AddressPrintItems*>(QString(), Qt::FindDirectChildrenOnly);
    if (printItems && printItems->labelCollection()) {
        printItems->collectLabel();
        return;
    }
    if (markierenModus()) {
        vx::ui::catalogue().run(QStringLiteral("MarkierungUmschalten"), this);
        return;
    }
    if (takeMode() && ToolButtonTake->isEnabled()) {
        ToolButtonTakeClick();
        return;
    }
    openEditor();
}

// Marks the contact in marking mode, and otherwise opens the same picker as the button. click()
// does nothing on a disabled button, so no further test is needed.
void TFormAdressen::DBGridAnsprechpartnerDblClick() {
    if (!CheckAddressPresent())
        return;
    if (markierenModus()) {
        toggleContactMark();
        return;
    }
    ButtonAnsprechpartner->click();
}

// Runs the command for an open table with at least one contact and otherwise stays silent. F3 and
// the double click share it.
void TFormAdressen::toggleContactMark() {
    TDatenModul* dm = DatenModul();
    if (dm && dm->TAnsprechpartner && dm->TAnsprechpartner->isOpen() &&
        !dm->TAnsprechpartner->isEmpty())
        vx::ui::catalogue().run(QStringLiteral("MarkierungUmschaltenAnsprechpartner"), this);
}

bool TFormAdressen::markierenModus() const {
    return ToolButtonMarkieren->defaultAction()->isChecked();
}

// Builds the bit mask that formKeyDown passes to handleListKey. 27 is 16 + 8 + 2 + 1 and leaves
// the bit 4 free: full rights give 31, full rights while marking 27, read-only 4, and read-only
// while marking 0. It is a snapshot, so it has to be built again when either condition changes.
void TFormAdressen::updateKeyRights() {
    keyRights_ = (vx::core::NurLesen() ? 0 : 27) | (markierenModus() ? 0 : 4);
}

// Guard for actions that need a current address. No source, a closed table and an empty list are
// treated alike: the user gets the message and the caller stops on false.
bool TFormAdressen::CheckAddressPresent() {
    vx::db::Table* t = adressen();
    if (t && t->isOpen() && !t->isEmpty())
        return true;
    vx::ui::showError(QStringLiteral("Legen Sie zuerst eine Adresse an!"));
    return false;
}

// Returns true when the window was not called globally; otherwise it shows the refusal, so callers
// just return on false.
bool TFormAdressen::CheckNotGlobal() {
    if (!global_)
        return true;
    vx::ui::showError(kGlobalRefused);
    return false;
}

// Alt+5 leads to module 5 when Objekte is switched on and else, with Vorgaenge switched on, to
// module 6. The first way leaves the test for a global call to the action's handler.
void TFormAdressen::changeObjekte() {
    if (takeMode())
        return;
    if (sw().System.Objekte)
        ToolButtonAuftrag->defaultAction()->trigger();
    else if (!global_ && sw().System.Vorgaenge)
        switchModule(6);
}

void TFormAdressen::ComboBoxIndexChange() {
    ApplyIndex();
}

void TFormAdressen::ApplyIndex() {
    if (vx::db::Table* t = adressen(); t && t->isOpen())
        vx::addresses::ApplyIndex(*t, ComboBoxIndex->currentIndex());
}

// Looks for the text in the field of the chosen sort order, so the same text finds something else
// after a change in the box. The focus goes to the list when the window is visible, ready for the
// arrow keys.
void TFormAdressen::SearchAddress() {
    vx::db::Table* t = adressen();
    TDatenModul* dm = DatenModul();
    if (!t || !t->isOpen() || !dm)
        return;
    vx::addresses::SearchAddress(*t, ComboBoxIndex->currentIndex(), EditSuchtext->text(),
                                 dm->Mandant.LandIDa);
    if (isVisible())
        DBGridAdressen->setFocus();
}

// Runs the search dialog and acts on its result: Ok searches the list, a record key becomes a
// jump, and anything else returns the focus to the list. None comes back if the dialog may not be
// opened.
vx::ui::DialogResult TFormAdressen::QuickSearch() {
    TDlgSchnellsuche& dlg = DlgSchnellsuche();
    if (!vx::ui::mayOpenForm(&dlg, false))
        return vx::ui::DialogResult::None;
    const vx::shell::RememberedRecord& mem = vx::shell::rememberedRecord();
    // While an address is being chosen, a remembered record is offered if its kind lies between 10
    // and 19. Kind 10, as DatensatzMerken stores it, passes; kind 20 would be offered outside take
    // mode alone.
    const bool memoryAllowed = (mem.Kind >= 10 && mem.Kind <= 19) || !takeMode();
    QStringList labels;
    for (int i = 0; i < ComboBoxIndex->count(); ++i)
        labels << ComboBoxIndex->itemText(i);
    // An empty choice in the box is -1 and is passed on as the first row.
    const vx::ui::DialogResult r =
        runQuickSearch(1, labels, memoryAllowed, qMax(0, ComboBoxIndex->currentIndex()));
    if (r == vx::ui::DialogResult::Ok) {
        // The row from the dialog is taken over if it differs and exists in the box. This must
        // come before the search, which works with the sort order set here.
        if (dlg.SearchRow != ComboBoxIndex->currentIndex() && dlg.SearchRow >= 0 &&
            dlg.SearchRow < ComboBoxIndex->count()) {
            ComboBoxIndex->setCurrentIndex(dlg.SearchRow);
            ApplyIndex();
        }
        EditSuchtext->setText(dlg.SearchText);
        SearchAddress();
        return r;
    }
    if (r == TDlgSchnellsuche::kRecordKey) {
        vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
        if (!jump)
            return r;
        const vx::shell::ScanResult& scan = vx::shell::scanResult();
        // The scanned key is turned into a jump request, the same form in which other modules
        // receive their target.
        jump->DatensatzArt = scan.ScanKind;
        jump->Key = scan.ScanText;
        jump->Ansicht = true;
        jump->Tab = -1;
        // Kind 10 is an address and can be shown right here, also in a global call or while
        // choosing. Other kinds need another module and are refused in those two states.
        if (jump->DatensatzArt == 10) {
            GotoJumpTarget();
        } else if (!CheckNotGlobal()) {
            return r;
        } else if (takeMode()) {
            vx::ui::showError(kTakeModeRefused);
        } else {
            // The target travels in the jump request filled above, which is why 0 is passed and
            // not a module number.
            switchModule(0);
        }
        return r;
    }
    DBGridAdressen->setFocus();
    return r;
}

// One press of Esc undoes one thing, the innermost first: an edit of the keywords, then an edit of
// the address record, then the choosing of an address. The quick search opens when none of these
// applies.
void TFormAdressen::SchnellSuche1Click() {
    TDatenModul* dm = DatenModul();
    const auto bearbeitet = [](vx::db::Table* t) {
        return t && t->isOpen() &&
               (t->state() == vx::db::State::Edit || t->state() == vx::db::State::Insert);
    };
    if (dm && bearbeitet(dm->TStichworte)) {
        dm->TStichworte->cancel();
        return;
    }
    if (vx::db::Table* t = adressen(); t && t->isOpen() && t->state() == vx::db::State::Edit) {
        t->cancel();
        return;
    }
    if (takeMode()) {
        setModalResult(vx::ui::DialogResult::Cancel);
        return;
    }
    QuickSearch();
}

// Goes to an address and opens one of its pages. If the ID is not positive or the address is not
// found, the page stays as it is, so no page of a wrong address comes up.
void TFormAdressen::ShowAddressPage(int id, Page page) {
    TDatenModul* dm = DatenModul();
    vx::db::Table* t = adressen();
    if (id <= 0 || !dm || !t || !t->isOpen() || !dm->TAdressenLink ||
        !vx::addresses::positionAddress(*t, *dm->TAdressenLink, id))
        return;
    // Choosing the current page again sends no signal, so the page is refreshed by hand in that
    // case; otherwise the signal does it.
    if (PageControl->currentIndex() == page)
        PageControlChange();
    else
        PageControl->setCurrentIndex(page);
}

// Hands the window's own operations as functions to the routine of the same name in vx::addresses,
// which thus works without knowing the widgets. Does nothing when there is no request or no bound
// table.
void TFormAdressen::GotoJumpTarget() {
    vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
    TDatenModul* dm = DatenModul();
    vx::db::Table* t = adressen();
    if (!jump || !dm || !t || !dm->TAdressenLink)
        return;
    vx::addresses::JumpView view;
    view.currentChoice = [this] { return ComboBoxIndex->currentIndex(); };
    view.takeChoice = [this](int choice) {
        ComboBoxIndex->setCurrentIndex(choice);
        ApplyIndex();
    };
    view.activatePage = [this](int page) {
        // The signal is blocked so that the page does not load before the record is in place; the
        // refresh comes separately through pageChanged.
        const QSignalBlocker block(PageControl);
        PageControl->setCurrentIndex(page);
    };
    view.pageChanged = [this] { PageControlChange(); };
    view.showContact = [this, dm](int id) {
        PageControl->setCurrentIndex(TabSheetAnsprechpartner);
        if (dm->TAnsprechpartner && dm->TAnsprechpartner->isOpen())
            dm->TAnsprechpartner->locate(QStringLiteral("ID"), {id});
        DBGridAnsprechpartner->setFocus();
        // Otherwise the end of formShow would pull the focus back to the address list.
        focusGridOnActivate_ = false;
    };
    vx::addresses::GotoJumpTarget(*jump, GotoAnsprechpartnerID, *t, *dm->TAdressenLink, view);
}

// Brings the tables behind the pages in line with the current address. It runs on a change of page
// as well as on a change of record. The turnover range is left out unless its page is in front.
void TFormAdressen::PageControlChange() {
    SetDocumentRange();
    SetServiceRange();
    SetInfoRange();
    if (PageControl->currentIndex() == TabSheetUmsatz)
        SetUmsatzRange();
}

// Limits the turnover table to the current address and to customers or suppliers. The page is
// tested here too, because the radio buttons call the method directly.
void TFormAdressen::SetUmsatzRange() {
    TDatenModul* dm = DatenModul();
    vx::db::Table* t = adressen();
    if (!dm || !dm->TUmsatz || !dm->TUmsatz->isOpen() || !t || !t->isOpen())
        return;
    if (PageControl->currentIndex() != TabSheetUmsatz)
        return;
    const int kind =
        findChild<QRadioButton*>(QStringLiteral("RadioKundenUmsatz"))->isChecked() ? 1 : 2;
    // An empty list gives the ID 0 instead of reading a field without a record.
    const QVariant id = t->isEmpty() ? QVariant(0) : t->fieldByName(QStringLiteral("ID")).value();
    // The index comes first, since the values of the range refer to its fields. Both ends are
    // equal, so exactly one pair is let through: customers of address 1203 give {1, 1203} to {1,
    // 1203}.
    dm->TUmsatz->setIndexName(QStringLiteral("AdresseIdx"));
    dm->TUmsatz->setRange({kind, id}, {kind, id});
}

void TFormAdressen::SetReadOnlyControls() {
    const bool readOnly = vx::core::NurLesen();
    DBNavigatorNotiz->setEnabled(!readOnly);
}

// Remembers the current address with sort order and page. An empty list leaves the earlier memory
// as it is.
void TFormAdressen::DatensatzMerken() {
    TDatenModul* dm = DatenModul();
    vx::db::Table* t = adressen();
    if (!dm || !t || !t->isOpen() || t->isEmpty())
        return;
    vx::shell::RememberedRecord r;
    r.MandantID = dm->Mandant.ID;
    r.Kind = 10;
    r.Number = t->fieldByName(QStringLiteral("ID")).asInteger();
    r.ListIndex = ComboBoxIndex->currentIndex();
    r.ListPage = PageControl->currentIndex();
    // The record is filled separately and assigned as a whole, so nothing of an earlier one
    // remains.
    vx::shell::rememberedRecord() = r;
}

void TFormAdressen::IndexSuche1Click() {
    if (!indexSuche_)
        return;
    const int id = indexSuche_(this, indexSuchtext_);
    TDatenModul* dm = DatenModul();
    // An ID of 0 or less counts as no choice and is passed over quietly. The message is for a
    // chosen address that the list cannot reach.
    if (id > 0 && dm && adressen() &&
        !vx::addresses::positionAddress(*adressen(), *dm->TAdressenLink, id))
        vx::ui::showError(QStringLiteral("Adresse Nummer %1 nicht gefunden!").arg(id));
}

// Follows a hit of the phone search to its record. The table number decides: 1 is an employee, 10
// an address, 11 a contact person, 12 an additional address; others are ignored. For {11, 55} the
// contact 55 is looked up first, its AdresseID becomes the current address, and then the contact
// page opens at 55.
void TFormAdressen::SucheTelefonnummerClick() {
    if (!telefonSuche_)
        return;
    const auto [tableNr, id] = telefonSuche_(this, telefonSuchtext_);
    TDatenModul* dm = DatenModul();
    vx::db::Table* t = adressen();
    if (id <= 0 || !dm || !t)
        return;
    const auto notFound = [](const char* context, const char* what, int number) {
        vx::core::ReportError(QStringLiteral("TelefonIndex"), QLatin1String(context),
                              QString::fromUtf8(what) + QString::number(number) +
                                  QStringLiteral(" konnte nicht gefunden werden!|Evtl. muß der "
                                                 "Index neu erstellt werden."));
    };
    if (tableNr == 1) {
        showEmployee(id);
        return;
    }
    // A contact person or an additional address leads to its address.
    int adresse = id;
    bool aktiv = true;
    if (tableNr == 11 || tableNr == 12) {
        // A contact is resolved through TAnsLink, since TAnsprechpartner may be filtered to active
        // persons and would then hide an inactive one.
        vx::db::Table* detail = tableNr == 11 ? dm->TAnsLink : dm->TZusatzadressen;
        const QVariantList found =
            detail ? detail->lookup(QStringLiteral("ID"), {id},
                                    tableNr == 11 ? QStringLiteral("AdresseID;Aktiv")
                                                  : QStringLiteral("AdresseID"))
                   : QVariantList();
        if (found.isEmpty()) {
            if (tableNr == 11)
                notFound("LinkAns", "Der Ansprechpartner mit der ID ", id);
            else
                notFound("LinkZad", "Die Zusatzadresse mit der ID ", id);
            return;
        }
        adresse = found.first().toInt();
        // Aktiv was fetched for contact persons alone; the other kinds count as active and
        // value(1) is not read for them.
        aktiv = tableNr != 11 || found.value(1).toBool();
    } else if (tableNr != 10) {
        return;
    }
    bool positioned = vx::addresses::positionAddress(*t, *dm->TAdressenLink, adresse);
    // The filter stays off afterwards, whether or not the second attempt finds the address.
    if (!positioned && t->filtered()) {
        // The address filter hides it: off, and once more.
        t->setFiltered(false);
        positioned = vx::addresses::positionAddress(*t, *dm->TAdressenLink, adresse);
    }
    if (!positioned) {
        notFound("LinkAdr", "Die Adresse mit der ID ", adresse);
        return;
    }
    if (tableNr == 11) {
        if (vx::db::Table* persons = dm->TAnsprechpartner; persons && persons->isOpen()) {
            // An inactive person shows only with the filter to active persons off.
            persons->setFiltered(aktiv);
            // The hit is shown all the same; the message explains why a person appears who is
            // normally filtered out.
            if (!aktiv)
                vx::ui::showInformation(
                    QStringLiteral("Der gewählte Ansprechpartner ist nicht aktiv!"));
            persons->locate(QStringLiteral("ID"), {id});
        }
        PageControl->setCurrentIndex(TabSheetAnsprechpartner);
        DBGridAnsprechpartner->setFocus();
    } else if (tableNr == 12) {
        PageControl->setCurrentIndex(TabSheetZusatzadressen);
        dm->TZusatzadressen->locate(QStringLiteral("ID"), {id});
        DBGridZusatzadressen->setFocus();
    } else {
        DBGridAdressen->setFocus();
    }
}

// Leads to the employee module and is therefore refused in a global call. The employee is first
// looked up in TBenutzerLink; if he is not there, the error is reported and the window stays.
void TFormAdressen::showEmployee(int id) {
    if (!CheckNotGlobal())
        return;
    TDatenModul* dm = DatenModul();
    const QVariantList found =
        dm->TBenutzerLink && dm->TBenutzerLink->isOpen()
            ? dm->TBenutzerLink->lookup(QStringLiteral("ID"), {id}, QStringLiteral("Aktiv"))
            : QVariantList();
    if (found.isEmpty()) {
        vx::core::ReportError(QStringLiteral("TelefonIndex"), QStringLiteral("LinkUser"),
                              QStringLiteral("Der Mitarbeiter mit der ID ") + QString::number(id) +
                                  QStringLiteral(" konnte nicht gefunden werden!|Evtl. muß der "
                                                 "Index neu erstellt werden."));
        return;
    }
    // The filter is taken off first, because it could hide the employee from locate.
    if (vx::db::Table* b = dm->TBenutzer; b && b->isOpen()) {
        if (b->filtered())
            b->setFiltered(false);
        b->locate(QStringLiteral("ID"), {id});
    }
    // Just a notice: the change to module 12 follows for an inactive employee too.
    if (!found.first().toBool())
        vx::ui::showInformation(QStringLiteral("Der gewählte Mitarbeiter ist nicht aktiv!"));
    switchModule(12);
}

// Shows or hides the button panel and the pages together. The tip names what the next click will
// do, so it is the reverse of the present state.
void TFormAdressen::setDetailShown(bool shown) {
    detailShown_ = shown;
    ToolButtonZusatz->defaultAction()->setToolTip(shown ? QStringLiteral("Zusatzdaten ausblenden")
                                                        : QStringLiteral("Zusatzdaten einblenden"));
    PanelRight->setVisible(shown);
    PageControl->setVisible(shown);
    splitterMoved();
}

// The "Teilung" button is offered while the pages are shown and higher than 150. It depends on
// both, so setDetailShown and resizeEvent call this method as well as the splitter.
void TFormAdressen::splitterMoved() {
    ToolButtonSetSplitter->defaultAction()->setVisible(detailShown_ &&
                                                       PageControl->height() > kDetailMinimum);
}

void TFormAdressen::resizeEvent(QResizeEvent* event) {
    vx::ui::Form::resizeEvent(event);
    // The detail area stays between its least height and the window height less the list's.
    PageControl->setMaximumHeight(qMax(kDetailMinimum + 1, height() - kPagesReserve));
    // The new limit can change the height of the pages without the handle being dragged, and then
    // the splitter sends no signal.
    splitterMoved();
}

// Handles events of single widgets before they see them. Returning true swallows the event; false
// lets the widget go on with it.
bool TFormAdressen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu && watched == DBGridAdressen) {
        // Set just before the menu opens, so the item follows the user's present rights. Returning
        // false then lets the menu appear.
        item(QStringLiteral("BelegZuAdresseAnlegen"))
            ->setVisible(vx::core::BenutzerRechte().AnzahlBelegSchreiben > 0);
        return false;
    }
    // Leaving the notes saves them.
    if (event->type() == QEvent::FocusOut && watched == DBMemoNotizen) {
        // The focus also leaves when another window comes to the front, so the notes are saved
        // then too. Without the test for Edit a mere visit to the memo would try to post.
        if (vx::db::Table* t = adressen(); t && t->state() == vx::db::State::Edit)
            vx::ui::guarded([t] { t->post(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return vx::ui::Form::eventFilter(watched, event);
    // The cast relies on the return just above: from here on the event is a key press.
    auto* key = static_cast<QKeyEvent*>(event);
    if (watched == EditSuchtext) {
        switch (key->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter:
                vx::ui::guarded([this] { SearchAddress(); });
                return true;
            // Swallowed, so that Esc in the search text neither cancels an edit nor opens the
            // quick search.
            case Qt::Key_Escape:
                return true;
            // The arrow key moves the focus to the list and is used up by that; the current
            // address does not change with this first press.
            case Qt::Key_Up:
            case Qt::Key_Down:
                DBGridAdressen->setFocus();
                return true;
            default:
                return false;
        }
    }
    // Enter confirms the sort order and goes on to the list; the other keys stay with the box.
    if (watched == ComboBoxIndex && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
        DBGridAdressen->setFocus();
        return true;
    }
    if (watched == DBGridAdressen) {
        // Ctrl+Del is kept away from the grid and has no effect in the list.
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier))
            return true;
        // Enter does the same as the double click, so while an address is being chosen it takes
        // the current one.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            vx::ui::guarded([this] { DBGridAdressenDblClick(); });
            return true;
        }
    }
    // Enter on a detail page does what its double click or its button does.
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && noAltCtrl(*key)) {
        if (watched == DBGridAnsprechpartner) {
            vx::ui::guarded([this] { DBGridAnsprechpartnerDblClick(); });
            return true;
        }
        if (watched == DBGridZusatzadressen || watched == DBGridBank) {
            // Enter is used up even if the button is disabled, so the grid does not react in its
            // own way.
            QPushButton* button =
                watched == DBGridBank ? ButtonBankverbindungen : ButtonZusatzadressen;
            if (button->isEnabled())
                button->click();
            return true;
        }
    }
    return vx::ui::Form::eventFilter(watched, event);
}

// Two stages: handleListKey gets the key first, with the rights from updateKeyRights, and keyTable
// sees what is left. The first stage is skipped without an open table or while the search text has
// the focus.
bool TFormAdressen::formKeyDown(QKeyEvent& event) {
    // The search text handles its own keys (Esc there is swallowed, not a quick search).
    if (searchTextKeepsKey(event))
        return false;
    vx::db::Table* t = adressen();
    if (t && t->isOpen() && focusWidget() != EditSuchtext) {
        const ListKey k = handleListKey(event, *t, keyRights_, ButtonAdresse->isEnabled(),
                                        QStringLiteral("diese Adresse"));
        if (k.handled) {
            // A key that starts editing normally opens the editor. With the focus in the notes the
            // edit takes place in the memo itself and no editor opens, unless a new record was
            // inserted, which needs the full form.
            if ((k.editing &&
                 (focusWidget() != DBMemoNotizen || t->state() == vx::db::State::Insert)) ||
                k.openKey)
                openEditor();
            return true;
        }
    }
    return keyTable(event);
}

// The window's own shortcuts, in three separate groups: Alt alone, Ctrl alone, and neither of
// them. The result says whether the key was used up; false leaves it to Qt, for instance for the
// menu letters.
bool TFormAdressen::keyTable(QKeyEvent& event) {
    const int key = event.key();
    if (altOnly(event)) {
        switch (key) {
            case Qt::Key_F2:
                // click() respects a disabled button, so the key does nothing then but still
                // counts as handled.
                ButtonAnsprechpartner->click();
                return true;
            case Qt::Key_F3:
                ButtonZusatzadressen->click();
                return true;
            case Qt::Key_F5:
                ButtonProjekte->click();
                return true;
            case Qt::Key_0:
            case Qt::Key_AsciiCircum:
            case Qt::Key_Dead_Circumflex:
                // While an address is being chosen the key is swallowed without closing the
                // window.
                if (!takeMode())
                    setModalResult(vx::ui::DialogResult::Cancel);
                return true;
            case Qt::Key_2:
            case Qt::Key_3:
            case Qt::Key_4:
                // Qt numbers the digit keys consecutively, so Key_3 - Key_0 gives 3, the module
                // number of the tool bar.
                if (!takeMode())
                    switchModule(key - Qt::Key_0);
                return true;
            case Qt::Key_5:
                changeObjekte();
                return true;
            case Qt::Key_6:
                if (!takeMode() && !global_ && sw().System.Vorgaenge)
                    switchModule(6);
                return true;
            case Qt::Key_D:
                dial();
                return true;
            case Qt::Key_R:
                // Without incoming invoices the key opens the menu "D&ruck".
                if (QAction* a = item(QStringLiteral("EingangsRechnungen1"));
                    a->isVisible() && a->isEnabled()) {
                    a->trigger();
                    return true;
                }
                // Not handled, so that Qt can go on to the menu letter.
                return false;
            default:
                break;
        }
        // Second try for the circumflex key by its native code, reached when the switch knew no
        // case for the key.
        if (int(event.nativeVirtualKey()) == kKeyCodeCircumflex && !takeMode()) {
            setModalResult(vx::ui::DialogResult::Cancel);
            return true;
        }
        return false;
    }
    if (ctrlOnly(event)) {
        // Without the service page the key is not handled. The page is opened first, so the new
        // entry is made with its page in front.
        if (key == Qt::Key_L && PageControl->isTabVisible(TabSheetLeistungen)) {
            PageControl->setCurrentIndex(TabSheetLeistungen);
            vx::ui::catalogue().run(QStringLiteral("ButtonLNew"), this);
            return true;
        }
        if (key == Qt::Key_K) {
            vx::ui::catalogue().run(QStringLiteral("ButtonKNew"), this);
            return true;
        }
        if (key == Qt::Key_O) {
            // The open-items account of the address, as the menu offers it.
            if (QAction* a = item(QStringLiteral("OffenePostenKontoanzeigen1"));
                a && a->isEnabled() && a->isVisible())
                a->trigger();
            // Used up in any case, so the key does not do something else when the menu item is not
            // available.
            return true;
        }
        // The item's visibility is brought up to date when the context menu opens. The key may
        // come without that, so it tests the right itself instead of isVisible().
        if (key == Qt::Key_B) {
            // The pop-up's item, offered as the pop-up offers it.
            if (QAction* a = item(QStringLiteral("BelegZuAdresseAnlegen"));
                a->isEnabled() && !takeMode() &&
                vx::core::BenutzerRechte().AnzahlBelegSchreiben > 0)
                a->trigger();
            return true;
        }
        return false;
    }
    // Alt or Ctrl in other combinations ends here; below, the keys are meant without them.
    if (!noAltCtrl(event))
        return false;
    if (key == Qt::Key_Escape) {
        SchnellSuche1Click();
        return true;
    }
    // In marking mode F3 marks instead of its usual work. In the address list it also goes on to
    // the next record, so pressing it repeatedly marks row after row. With the focus elsewhere the
    // key is not handled.
    if (key == Qt::Key_F3 && markierenModus()) {
        if (focusWidget() == DBGridAnsprechpartner) {
            toggleContactMark();
            return true;
        }
        if (focusWidget() == DBGridAdressen) {
            vx::ui::catalogue().run(QStringLiteral("MarkierungUmschalten"), this);
            if (vx::db::Table* t = adressen(); t && t->isOpen())
                t->next();
            return true;
        }
        return false;
    }
    if (key == Qt::Key_F5) {
        QuickSearch();
        return true;
    }
    if (key == Qt::Key_F11) {
        PageControl->setFocus();
        return true;
    }
    return false;
}

// Gathers the numbers offered for dialling. There are three cases, tested in this order: a
// salutation for a pair, the page of contact persons with at least one of them, and the plain
// address. A pair therefore wins even when the contact page is open.
void TFormAdressen::dial() {
    vx::db::Table* t = adressen();
    TDatenModul* dm = DatenModul();
    if (!t || !t->isOpen() || t->isEmpty() || !dm)
        return;
    const auto text = [](vx::db::Table& table, const char* field) {
        return table.fieldByName(QLatin1String(field)).asString();
    };
    const QString name1 = text(*t, "Name1");
    const QString name2 = text(*t, "Name2");
    // A closed table or an unknown salutation gives an empty list, and the address is then treated
    // as one person.
    const QVariantList paar =
        dm->TAnreden && dm->TAnreden->isOpen()
            ? dm->TAnreden->lookup(QStringLiteral("IDa"), {text(*t, "AnredeIDa")},
                                   QStringLiteral("PaarAnrede"))
            : QVariantList();
    using vx::ui::PhoneEntry;
    QList<PhoneEntry> entries;
    // For a pair TelefonMobil belongs to the second name and TelefonMobil2 to the first; in the
    // plain case below TelefonMobil is listed under Name1.
    if (!paar.isEmpty() && paar.first().toBool()) {
        // The second phone is the second person's own.
        entries = {{name1, text(*t, "Telefon1"), kPhoneTelefon},
                   {name1, text(*t, "TelefonMobil2"), kPhoneMobil},
                   {name2, text(*t, "TelefonMobil"), kPhoneMobil},
                   {name2, text(*t, "Telefon2"), kPhoneTelefon}};
    } else if (PageControl->currentIndex() == TabSheetAnsprechpartner && dm->TAnsprechpartner &&
               dm->TAnsprechpartner->isOpen() && !dm->TAnsprechpartner->isEmpty()) {
        // The current record of the contact table is meant, that is the row chosen in the grid.
        // Its numbers carry the person's name, those of the address keep Name1.
        vx::db::Table& a = *dm->TAnsprechpartner;
        const QString person = text(a, "Name");
        // The person's direct line is the likely choice.
        entries = {{name1, text(*t, "Telefon1"), kPhoneTelefon},
                   {person, text(a, "TelefonPrivat"), kPhonePrivat},
                   {person, text(a, "TelefonMobil"), kPhoneMobil},
                   {person, text(a, "Telefon"), kPhoneDurchwahl, true},
                   {name1, text(*t, "TelefonMobil"), kPhoneMobil},
                   {name1, text(*t, "Telefon2"), kPhoneZusatz}};
    } else {
        entries = {{name1, text(*t, "Telefon1"), kPhoneTelefon},
                   {name1, text(*t, "TelefonMobil"), kPhoneMobil},
                   {name1, text(*t, "Telefon2"), kPhoneZusatz}};
    }
    // The entries are passed on as they are, also those whose number is empty; nothing is sorted
    // out here.
    vx::ui::telefonwahlDialog(name1, entries);
}
