/*
 * Runs the article list window: a grid over the data module's article table, with a search bar,
 * detail pages and a filter. The constructor builds the controls and binds them to the table;
 * formShow then renews what can differ between two shows, such as rights, price display, sort
 * index and a pending jump. Record changes arrive through dataChanged and go to upkeep_, which
 * keeps the detail display current. Searching, jumping and taking over work on the table's one
 * cursor, so index and filter have to be in place before a record is located.
 */
#include "articles/forms/TFormArtikel.h"

#include "articles/forms/TDlgArtikelFilter.h"
#include "articles/mass/Inventur.h"
#include "articles/mass/PreisMassenfunktionen.h"
#include "articles/stocktaking/StockTakingActions.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/jobs/BatchRunner.h"
#include "core/settings/Switches.h"
#include "core/settings/TDatenModulIni.h"
#include "core/settings/UserSettings.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/GridColumnEdit.h"
#include "platform/ui/KeyModifiers.h"
#include "platform/ui/ScreenClass.h"
#include "platform/ui/TableKeys.h"
#include "platform/ui/WindowButtons.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleGoto.h"
#include "shell/ModuleRegistry.h"
#include "shell/lists/ListSettings.h"
#include "shell/search/ScanResult.h"
#include "shell/search/forms/TDlgSchnellsuche.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kHelpCode = 20000;
constexpr int kDetailMinimum = 150;
// The record kind of articles for the quick search and the remembered record.
constexpr int kSuchArtArtikel = 2;
constexpr int kDatensatzArtikel = 20;
constexpr int kKeyCodeCircumflex = 220;
// A jump whose key equals this text makes GotoJumpTarget skip both the search and the "not found"
// message.
const QString kNichtZuFinden = QStringLiteral(").(");
const QString kGlobalRefused = QStringLiteral(
    "Sie haben die Artikel Global aufgerufen.\rDie gewählte Funktion steht hier nicht zur "
    "Verfügung!");

const vx::core::Switches& sw() {
    return vx::core::switches();
}

QToolButton* toolButton(QToolBar* bar, const char* name, const QString& text, const QString& hint) {
    return vx::ui::addToolBarButton(bar, QString::fromLatin1(name), text, hint);
}

// The designed columns, until a saved column file replaces them.
vx::ui::GridLayout designColumns() {
    const struct {
        const char* field;
        int width;
        const char* title;
        vx::ui::ColumnAlignment align;
    } columns[] = {{"IDa", 110, "Artikel-Nr.", vx::ui::ColumnAlignment::Left},
                   {"SuchCode", 90, "Such-Code", vx::ui::ColumnAlignment::Left},
                   {"ArtikelTyp", 40, "Typ", vx::ui::ColumnAlignment::Center},
                   {"BezeichnungGrid", 300, "Bezeichnung", vx::ui::ColumnAlignment::Left},
                   {"EANCode", 110, "EAN-Code", vx::ui::ColumnAlignment::Left},
                   {"Bestand", 80, "Bestand", vx::ui::ColumnAlignment::Right}};
    vx::ui::GridLayout layout;
    for (const auto& c : columns) {
        vx::ui::ColumnLayout col;
        col.fieldName = QString::fromLatin1(c.field);
        col.width = c.width;
        col.title = QString::fromUtf8(c.title);
        col.alignment = c.align;
        // Only centred columns get a centred title. The right-aligned Bestand column keeps a
        // left-aligned title above its numbers.
        col.titleAlignment = c.align == vx::ui::ColumnAlignment::Center
                                 ? vx::ui::ColumnAlignment::Center
                                 : vx::ui::ColumnAlignment::Left;
        layout << col;
    }
    return layout;
}

// The index of each item of the sort box; empty: the primary key.
const char* const kIndexNames[] = {"", "SuchCodeIdx", "SuchbegriffIdx", "EANCodeIdx"};

using vx::ui::altOnly;
using vx::ui::noAltCtrl;

}  // namespace

// The order is fixed by dependencies: the pages are children of the splitter that buildClient
// creates, bindData needs the grid and the memo, and applySwitches needs the menu items, tool
// buttons and tabs it hides.
TFormArtikel::TFormArtikel(QWidget* parent)
    : vx::shell::ModuleListForm(QStringLiteral("TFormArtikel"), parent) {
    setUpWindow(QStringLiteral("Artikel"), kHelpCode);
    setMinimisesProgram(true);
    buildMenus();
    buildToolBar();
    buildClient();
    buildPages();
    addStatusBar();
    bindData();
    applySwitches();
    ClearFilterEditor();
    PageControl->setCurrentIndex(TabSheetData);
    resize(1180, 680);
    setMinimumSize(760, 480);
    PageControl->setMinimumHeight(kDetailMinimum + 1);
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    Splitter->setSizes({height(), 210});
    // The detail pages another folder builds (positions, batches, accessories) come in here
    // when the program has them.
    if (vx::ui::catalogue().hasCommand(QStringLiteral("TabSheetBelege")))
        vx::ui::catalogue().run(QStringLiteral("TabSheetBelege"), this);
}

// The record filter set in ApplyArtikelFilter captures this form, while the table belongs to the
// data module and can outlive it. Removing the callback keeps the table from calling into a
// destroyed form.
TFormArtikel::~TFormArtikel() {
    if (vx::db::Table* t = artikel(); t && t->isOpen())
        t->setFilterRecord({});
}

void TFormArtikel::buildToolBar() {
    buildTopPanel(QStringLiteral("Ausgewählten Artikel übernehmen"));
    ToolButtonAdressen = addModuleButton(1);
    ToolButtonBelege = addModuleButton(3);
    ToolButtonOP = addModuleButton(4);
    ToolButtonAuftrag = addModuleButton(5);
    addSearchPanel({QStringLiteral("Artikelnummer"), QStringLiteral("Such-Code"),
                    QStringLiteral("Suchbegriff"), QStringLiteral("EAN-Code")},
                   {}, QStringLiteral("Gehe zu Text ..."));
    // The signal `activated` fires for a choice by the user, not for setCurrentIndex. Code that
    // changes the box itself therefore has to call ApplyIndex afterwards, as QuickSearch and
    // GotoJumpTarget do.
    vx::ui::connectGuarded(ComboBoxIndex, &QComboBox::activated, this, [this] { ApplyIndex(); });
    vx::ui::connectGuarded(SpeedButtonTake1, &QToolButton::clicked, this,
                           [this] { SearchArticle(); });

    ButtonFilter = toolButton(ToolBar1, "ButtonFilter", QStringLiteral("Filter"),
                              QStringLiteral("Filter ein/aus"));
    ButtonFilter->defaultAction()->setCheckable(true);
    ToolButtonZusatz = toolButton(ToolBar1, "ToolButtonZusatz", QStringLiteral("Zusatz"),
                                  QStringLiteral("Zusatzdaten ausblenden"));
    ToolButtonSetSplitter = toolButton(ToolBar1, "ToolButtonSetSplitter", QStringLiteral("Teilung"),
                                       QStringLiteral("Horizontale Teilung verschieben"));
    ToolButtonMarkieren = toolButton(ToolBar1, "ToolButtonMarkieren", QStringLiteral("Markieren"),
                                     QStringLiteral("Markieren ein-/aus"));
    ToolButtonMarkieren->defaultAction()->setCheckable(true);
    ButtonPrint =
        toolButton(ToolBar1, "ButtonPrint", QStringLiteral("Druck"), QStringLiteral("Drucken"));
    ButtonDateiAblage = toolButton(ToolBar1, "ButtonDateiAblage", QStringLiteral("Ablage"),
                                   QStringLiteral("Datei-Ablage"));

    vx::ui::connectGuarded(ToolButtonTake, &QToolButton::clicked, this,
                           [this] { ToolButtonTakeClick(); });
    const struct {
        QToolButton* button;
        int modul;
    } nav[] = {
        {ToolButtonAdressen, 1}, {ToolButtonBelege, 3}, {ToolButtonOP, 4}, {ToolButtonAuftrag, 5}};
    // The module number is copied into the lambda, because the array and the loop variable are
    // gone by the time a button is clicked. CheckNotGlobal runs first, so a globally opened list
    // refuses to change module.
    for (const auto& n : nav)
        vx::ui::connectGuarded(n.button->defaultAction(), &QAction::triggered, this,
                               [this, modul = n.modul] {
                                   if (CheckNotGlobal())
                                       switchModule(modul);
                               });
    // `triggered` is used instead of `toggled`, because ApplyArtikelFilter sets the check mark
    // itself. That setChecked emits no `triggered`, so the filter does not call itself again.
    vx::ui::connectGuarded(ButtonFilter->defaultAction(), &QAction::triggered, this,
                           [this](bool on) { ApplyArtikelFilter(on); });
    vx::ui::connectGuarded(ToolButtonZusatz->defaultAction(), &QAction::triggered, this,
                           [this] { setDetailShown(!detailShown_); });
    vx::ui::connectGuarded(
        ToolButtonSetSplitter->defaultAction(), &QAction::triggered, this, [this] {
            Splitter->setSizes({Splitter->height() - kDetailMinimum, kDetailMinimum});
            ToolButtonSetSplitter->defaultAction()->setVisible(false);
        });
    // Bound to `toggled`, so the grid follows the check mark even when code sets it. Switching it
    // off brings back single selection.
    vx::ui::connectGuarded(
        ToolButtonMarkieren->defaultAction(), &QAction::toggled, this, [this](bool on) {
            DBGridArtikel->setSelectionMode(on ? QAbstractItemView::MultiSelection
                                               : QAbstractItemView::SingleSelection);
        });
    // Printing and the file archive come from later work.
    vx::ui::bindCommandButtons({ButtonPrint, ButtonDateiAblage}, this);
}

void TFormArtikel::buildClient() {
    const ListClient list = buildListClient(QStringLiteral("DBGridArtikel"));
    Splitter = list.splitter;
    QWidget* client = list.client;
    QHBoxLayout* row = list.row;
    DBGridArtikel = list.grid;
    connect(DBGridArtikel, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        // The menu is looked up by name at each right click, so nothing happens if it does not
        // exist.
        if (auto* popup = findChild<QMenu*>(QStringLiteral("PopupMenuArtGrid")))
            popup->popup(DBGridArtikel->viewport()->mapToGlobal(p));
    });
    row->addWidget(DBGridArtikel, 1);
    PanelRight = new QWidget(client);
    PanelRight->setObjectName(QStringLiteral("PanelRight"));
    auto* right = new QVBoxLayout(PanelRight);
    right->setContentsMargins(2, 2, 2, 2);
    ButtonArtikelMaske = new QPushButton(QStringLiteral("Artikel"), PanelRight);
    ButtonArtikelMaske->setObjectName(QStringLiteral("ButtonArtikelMaske"));
    ButtonArtikelMaske->setToolTip(QStringLiteral("[F3]"));
    // Without focus of its own the button leaves the keyboard where it was, normally in the grid,
    // when it is clicked.
    ButtonArtikelMaske->setFocusPolicy(Qt::NoFocus);
    right->addWidget(ButtonArtikelMaske);
    right->addStretch();
    row->addWidget(PanelRight);
    // The article editor is later work; without it the button stays disabled.
    ButtonArtikelMaske->setEnabled(
        vx::ui::catalogue().hasCommand(QStringLiteral("ButtonArtikelMaske")));
    vx::ui::connectGuarded(ButtonArtikelMaske, &QPushButton::clicked, this, [this] {
        vx::ui::catalogue().run(QStringLiteral("ButtonArtikelMaske"), this);
    });
    vx::ui::connectGuarded(DBGridArtikel, &QAbstractItemView::doubleClicked, this,
                           [this] { DBGridArtikelDblClick(); });
    layout()->addWidget(Splitter);
    connect(Splitter, &QSplitter::splitterMoved, this, [this] {
        ToolButtonSetSplitter->defaultAction()->setVisible(PageControl->height() > kDetailMinimum);
    });
}

void TFormArtikel::buildPages() {
    PageControl = new QTabWidget(Splitter);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    // Both arrays are in the order of the page constants, since a page's position is its tab
    // index. The same numbers are read from the user's link record and from jumps, so moving an
    // entry would make stored positions open another page.
    const char* names[PageCount] = {
        "TabSheetData",      "TabSheetBezeichnung", "TabSheetBaugruppen", "TabSheetLos",
        "TabSheetGehoertZu", "TabSheetSprachen",    "TabSheetWaehrungen", "TabSheetBelege",
        "TabSheetLager",     "TabSheetLieferanten", "TabSheetUmsatz",     "TabSheetFilter",
        "TabSheetBild"};
    const char* captions[PageCount] = {
        "Artikel", "Bezeichnung", "Elemente",          "Lose",
        "Zubehör", "Sprachen",    "Artikel-Währungen", "Beleg-Positionen",
        "Lager",   "Lieferanten", "Umsätze",           "Filter",
        "Bild"};
    for (int i = 0; i < PageCount; ++i) {
        auto* page = new QWidget(PageControl);
        page->setObjectName(QString::fromLatin1(names[i]));
        PageControl->addTab(page, QString::fromUtf8(captions[i]));
    }
    buildDataPage();
    auto* text = new QVBoxLayout(PageControl->widget(TabSheetBezeichnung));
    DBMemoBezeichnung = new vx::ui::DbMemo(PageControl->widget(TabSheetBezeichnung));
    DBMemoBezeichnung->setObjectName(QStringLiteral("DBMemoBezeichnung"));
    DBMemoBezeichnung->installEventFilter(this);
    text->addWidget(DBMemoBezeichnung);
    buildFilterPage();
    buildSupplierPage();
    buildStockPage();
    // Connected last: adding the first tab already changes the current index, and
    // PageControlChange uses filter and stock controls that exist only after the pages are built.
    vx::ui::connectGuarded(PageControl, &QTabWidget::currentChanged, this,
                           [this] { PageControlChange(); });
}

void TFormArtikel::buildDataPage() {
    QWidget* page = PageControl->widget(TabSheetData);
    auto* grid = new QGridLayout(page);
    grid->setVerticalSpacing(2);
    const struct {
        const char* label;
        const char* control;
    } rows[] = {
        {"Bestand", "StaticTextBestand"},          {"Reserviert", "StaticTextReserviert"},
        {"Bestellt", "StaticTextBestellt"},        {"Lagerort", "StaticTextLagerort"},
        {"Gewicht", "StaticTextGewicht"},          {"Warengruppe", "StaticTextWarengruppe"},
        {"Einheit", "StaticTextMengenEinheit"},    {"Multiplikator", "StaticTextMultiplikator"},
        {"MwSt-Satz", "StaticTextMwStSatz"},       {"Volumenpunkte", "StaticTextVolumenpunkte"},
        {"Durchschnitts EK", "StaticTextEKDurch"}, {"Letzter EK", "StaticTextEKLetzter"},
        {"rech. Netto EK", "StaticTextEKNetto"},   {"Netto VK", "StaticTextVKNetto"},
        {"Brutto VK", "StaticTextVKBrutto"}};
    constexpr int perColumn = 5;
    int n = 0;
    for (const auto& r : rows) {
        auto* label = new QLabel(QString::fromUtf8(r.label), page);
        // Drops the ten characters of "StaticText": StaticTextEKNetto gives LabelEKNetto. The
        // findChild calls below the loop depend on these derived names.
        label->setObjectName(QStringLiteral("Label") + QLatin1String(r.control).mid(10));
        auto* value = new QLabel(page);
        value->setObjectName(QLatin1String(r.control));
        value->setMinimumWidth(110);
        // Makes the value label reachable by name, which is how setPanelText and the price display
        // find it later.
        panels_.insert(value->objectName(), value);
        // Each block takes three grid columns: caption, value and a place for a "neu" mark. For n
        // = 7, Multiplikator, 7 / 5 = 1 gives column 3 and 7 % 5 = 2 gives row 2, so the value
        // sits in column 4 and column 5 stays free.
        const int column = 3 * (n / perColumn);
        grid->addWidget(label, n % perColumn, column);
        grid->addWidget(value, n % perColumn, column + 1);
        ++n;
    }
    LabelEKDurch = page->findChild<QLabel*>(QStringLiteral("LabelEKDurch"));
    LabelEKLetzter = page->findChild<QLabel*>(QStringLiteral("LabelEKLetzter"));
    LabelEKNetto = page->findChild<QLabel*>(QStringLiteral("LabelEKNetto"));
    // The red "neu" marks of pending new prices, beside their prices.
    const struct {
        const char* name;
        const char* beside;
    } marks[] = {{"LabelEKNeu", "StaticTextEKNetto"},
                 {"LabelNNeu", "StaticTextVKNetto"},
                 {"LabelBNeu", "StaticTextVKBrutto"}};
    for (const auto& m : marks) {
        auto* mark = new QLabel(QStringLiteral("neu"), page);
        mark->setObjectName(QLatin1String(m.name));
        mark->setStyleSheet(QStringLiteral("color: red"));
        mark->setVisible(false);
        panels_.insert(mark->objectName(), mark);
        // The mark's place is read from the grid instead of being calculated again, so it follows
        // its price if rows are reordered. StaticTextEKNetto is n = 12, in row 2 and column 7,
        // which puts its mark in column 8.
        const int at = grid->indexOf(panels_.value(QLatin1String(m.beside)));
        int r = 0, c = 0, rs = 0, cs = 0;
        grid->getItemPosition(at, &r, &c, &rs, &cs);
        grid->addWidget(mark, r, c + 1);
    }
    LabelEKNeu = panels_.value(QStringLiteral("LabelEKNeu"));
    grid->setRowStretch(perColumn, 1);
    // Spare width goes to the last mark column: with 15 rows it is 3 * (14 / 5) + 2 = 8. The
    // captions and values therefore stay together on the left.
    grid->setColumnStretch(3 * ((n - 1) / perColumn) + 2, 1);
}

// Called by the constructor and again at each show. If the data module was not ready the first
// time, the later call makes up for it; once source_ is set the call returns at once, so rows and
// signals are not connected twice.
void TFormArtikel::bindData() {
    TDatenModul* dm = DatenModul();
    if (!dm || source_ || !dm->TArtikel)
        return;
    source_ = dm->dataSource(dm->TArtikel);
    if (!source_)
        return;
    DBGridArtikel->setDataSource(source_);
    // The designed columns go in first, so the grid has a usable layout when loadGridLayout finds
    // no saved one.
    DBGridArtikel->setGridLayout(designColumns());
    loadGridLayout();
    DBMemoBezeichnung->setDataSource(source_);
    DBMemoBezeichnung->setDataField(QStringLiteral("Bezeichnung"));
    bindSupplierPage(*dm);
    // The settings are passed as a function, so they are read when it is called and are not frozen
    // at the moment of binding. Without a data module the decimal places keep the defaults of
    // UpkeepWerte.
    upkeep_.addRows(QStringLiteral("TFormArtikel"), vx::articles::listRows(*this, [] {
                        vx::articles::UpkeepWerte w;
                        if (TDatenModul* d = DatenModul()) {
                            w.nachKommaPreis = d->Mandant.NachKommaPreis;
                            w.nachKommaMenge = d->Mandant.NachKommaMenge;
                        }
                        w.sorvanta = sw().EditionSorvanta;
                        w.preisAnzeige = vx::shell::listenEinstellungen().EKPreisModus;
                        w.dateiAblage = sw().DateiAblageAktiv;
                        return w;
                    }));
    // Only the rows of the changed field run; on a record change all of them.
    connect(source_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* field) {
        // A hidden list skips the work, which formShow makes up for with a full update. A null
        // field stands for a change of record, and only then is the stock page shown anew.
        vx::db::Table* t = artikel();
        if (!t || !t->isOpen() || !isVisible())
            return;
        vx::ui::guarded([this, t, field] { upkeep_.DSArtikelDataChange(*t, field); });
        if (!field)
            showStockPage();
    });
}

void TFormArtikel::loadGridLayout() {
    vx::db::Table* t = artikel();
    if (!t)
        return;
    // The file is chosen by screen resolution as well as by name, so layouts saved at different
    // resolutions are kept apart. An empty result leaves the present columns alone.
    const vx::ui::GridLayout known =
        loadColumnFile(QStringLiteral("ArtCols"), vx::ui::screenDpi(), *t);
    if (!known.isEmpty())
        DBGridArtikel->setGridLayout(known);
}

// Null until bindData has succeeded, and possibly afterwards if the source has no table. Callers
// have to test for null and, before reading records, for an open table.
vx::db::Table* TFormArtikel::artikel() const {
    return source_ ? source_->dataSet() : nullptr;
}

QLabel* TFormArtikel::panel(const QString& name) const {
    return panels_.value(name);
}

// An unknown name is ignored, so a caller need not know whether the label exists in this window.
void TFormArtikel::setPanelText(const QString& control, const QString& text) {
    if (QLabel* l = panels_.value(control))
        l->setText(text);
}

void TFormArtikel::setMarkVisible(const QString& control, bool visible) {
    // A mark without text stays hidden whatever is asked. applyPreisAnzeige uses this: in mode 2
    // it empties LabelEKNeu, and later requests to show that mark have no effect.
    if (QLabel* l = panels_.value(control))
        l->setVisible(visible && !l->text().isEmpty());
}

void TFormArtikel::rangeDetailPages() {
    PageControlChange();
}

// An empty function is allowed and disables the menu item, so its state tells whether an index
// search is available.
void TFormArtikel::setIndexSuche(IndexSuche suche) {
    indexSuche_ = std::move(suche);
    item(QStringLiteral("IndexSuche1"))->setEnabled(bool(indexSuche_));
}

// The steps depend on one another: binding comes first because the later ones need the table, the
// sort index is applied before a jump locates its article, and the closing update shows the record
// reached at the end.
void TFormArtikel::formShow() {
    bindData();
    TDatenModul* dm = DatenModul();
    // 2. The column layout is the administrator's.
    const bool admin = vx::core::toolsGlobals().CurrentUserID == 1;
    item(QStringLiteral("GridEdit"))->setVisible(admin);
    item(QStringLiteral("Feldinhaltersetzen1"))
        ->setVisible(admin && DatenModulIni() && DatenModulIni()->System.AllIn);
    // 3.
    const bool readOnly = vx::core::NurLesen();
    // In a global list the functions and stocktaking are hidden outright. Otherwise both depend on
    // write permission, and stocktaking is also hidden while an article is being picked for
    // another window.
    if (global_) {
        showGlobalCaption(QStringLiteral("ARTIKEL GLOBAL"));
        item(QStringLiteral("Funktion1"))->setVisible(false);
        item(QStringLiteral("Inventur1"))->setVisible(false);
    } else {
        nextModule_ = 0;
        item(QStringLiteral("Funktion1"))->setVisible(!readOnly);
        item(QStringLiteral("Inventur1"))->setVisible(!readOnly && !takeMode());
    }
    item(QStringLiteral("EANCodesvervollstaendigen1"))
        ->setVisible(!vx::articles::EANPraefix(TDatenModulIni::IniFileName()).isEmpty());
    // The stock-taking items run only where the stock subsystem does their jobs: resetting the
    // counts, booking them, re-booking stocks, reservations and turnovers.
    for (const auto& [name, aktion] :
         {std::pair{"Inventurbestndeerfassen1", vx::articles::kAktionInventurZuruecksetzen},
          std::pair{"InventurBestandLosArtikel1", vx::articles::kAktionInventurZuruecksetzen},
          std::pair{"Inventurbuchen1", vx::articles::kAktionInventurBuchen},
          std::pair{"AlleBestaendeNeuBuchen1", vx::articles::kAktionBestaendeNeuBuchen},
          std::pair{"ArtikelReservierungNeuBuchen1", vx::articles::kAktionReservierungenNeuBuchen},
          std::pair{"ArtikelUmsatzneubuchen1", vx::articles::kAktionUmsaetzeNeuBuchen}})
        item(QLatin1String(name))
            ->setEnabled(vx::ui::catalogue().hasCommand(QLatin1String(name)) &&
                         vx::batch::runner().isRegistered(aktion));
    // 4, 5.
    hakenAktion_ = readOnly ? 4 : 31;
    applyRights();
    // 6.
    applyPreisAnzeige();
    // 7.
    if (takeMode() && FilterMeldung) {
        vx::ui::showWarning(QStringLiteral("Ein Artikel-Filter ist aktiv!"));
        FilterMeldung = false;
    }
    // 8.
    if (item(QStringLiteral("GesperrteArtikelausblenden1"))->isChecked() != gesperrteAusblenden())
        SyncFilterMenu();
    // 9, 10.
    const vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
    const bool jumpPending = jump && jump->DatensatzArt > 0;
    // The user's last article is restored just once per form, and not if a jump is waiting, as
    // that would move the cursor away again. Picking and global shows neither use the restore nor
    // use it up, because sitzungAngezeigt_ is set for ordinary shows only.
    if (!sitzungAngezeigt_ && !jumpPending && !takeMode() && !global_ && dm)
        positionFirstShow();
    else if (ComboBoxIndex->currentIndex() < 0)
        ComboBoxIndex->setCurrentIndex(0);
    // The branches above may have changed the sort box by code, which does not reach the table by
    // itself.
    ApplyIndex();
    if (!takeMode() && !global_)
        sitzungAngezeigt_ = true;
    // 11, 12.
    ArtikelAuswahlIDa.clear();
    // 15, 16.
    if (takeMode())
        DBGridArtikel->setFocus();
    if (jumpPending)
        GotoJumpTarget();
    // Changes of record that happened while the window was hidden were skipped, so the detail
    // display is brought up to date in full here.
    if (vx::db::Table* t = artikel(); t && t->isOpen())
        upkeep_.DSArtikelDataChange(*t, nullptr);
    DBGridArtikel->setFocus();
}

void TFormArtikel::positionFirstShow() {
    TDatenModul* dm = DatenModul();
    vx::db::Table* t = artikel();
    QString ida;
    int index = 0, tab = 0;
    if (dm->TBenutzerLink && dm->TBenutzerLink->isOpen()) {
        const QVariantList link = dm->TBenutzerLink->lookup(
            QStringLiteral("ID"), {vx::core::toolsGlobals().CurrentUserID},
            QStringLiteral("LinkArtikelIDa;LinkArtikelIndex;LinkArtikelTab"));
        // Exactly three values come back when a link record was found. Otherwise the number stays
        // empty and the last branches choose the sort order or refresh.
        if (link.size() == 3) {
            ida = link[0].toString();
            index = link[1].toInt();
            tab = link[2].toInt();
        }
    }
    if (!ida.isEmpty()) {
        // Stored positions are checked against the present box and tabs: a page hidden by switches
        // or rights since then is not opened, and the current one stays.
        if (index >= 0 && index < ComboBoxIndex->count())
            ComboBoxIndex->setCurrentIndex(index);
        if (tab >= 0 && tab < PageCount && PageControl->isTabVisible(tab))
            PageControl->setCurrentIndex(tab);
        // Called directly because selecting the page that is already current sends no signal. The
        // index follows before the article is located, so the list is already in its final order.
        PageControlChange();
        ApplyIndex();
        if (t && t->isOpen())
            locateArticle(QStringLiteral("IDa"), ida);
    } else if (ComboBoxIndex->currentIndex() < 0) {
        ComboBoxIndex->setCurrentIndex(0);
    } else if (t && t->isOpen()) {
        t->refresh();
    }
}

// Returns the form to its ordinary state, since the same object is shown again later. Without
// resetting global_ the next show would still count as global. The stock and turnover pages are
// left, so the next show does not start on them.
void TFormArtikel::formClose() {
    global_ = false;
    item(QStringLiteral("Funktion1"))->setVisible(true);
    ToolButtonTake->setVisible(false);
    if (PageControl->currentIndex() == TabSheetLager ||
        PageControl->currentIndex() == TabSheetUmsatz)
        PageControl->setCurrentIndex(TabSheetData);
}

// Covers what depends on the edition and system settings and is applied once, on construction.
// What depends on the user is handled by applyRights at each show.
void TFormArtikel::applySwitches() {
    const vx::core::SystemSwitches& s = sw().System;
    const bool sorvanta = sw().EditionSorvanta;
    PageControl->setTabVisible(TabSheetLos, s.ArtikelLose);
    item(QStringLiteral("InventurBestandLosArtikel1"))->setVisible(s.ArtikelLose);
    item(QStringLiteral("ArtikelReservierungNeuBuchen1"))->setVisible(!sorvanta);
    PageControl->setTabVisible(TabSheetBild, false);
    PageControl->setTabVisible(TabSheetWaehrungen, false);
    PageControl->setTabVisible(TabSheetLager, s.MultiLager);
    PageControl->setTabVisible(TabSheetLieferanten, s.MultiLieferant);
    item(QStringLiteral("RabattVereinbarungsdatumsetzen1"))->setVisible(s.Rabatte);
    PageControl->setTabVisible(TabSheetSprachen, s.Sprachen);
    PageControl->setTabVisible(TabSheetBaugruppen, !sorvanta);
    if (sw().EditionAuftrag)
        if (QLabel* l = findChild<QLabel*>(QStringLiteral("LabelVolumenpunkte")))
            l->setText(QStringLiteral("Versicherungswert"));
    const TDatenModulIni* ini = DatenModulIni();
    // Filter1 decides alone whether the quick filter is offered; names in the later settings do
    // not bring the item back if the first is empty.
    item(QStringLiteral("SchnellFilter1"))->setVisible(ini && !ini->Artikel.Filter[1].isEmpty());
    item(QStringLiteral("MenuKennungen"))
        ->setText(ini && !ini->Artikel.Kennung.isEmpty() ? ini->Artikel.Kennung
                                                         : QStringLiteral("Artikel-Kennungen"));
    item(QStringLiteral("MenuKennungen2"))
        ->setVisible(ini && !ini->Artikel.Kennung2.isEmpty() && ini->Artikel.Kennung2L);
    item(QStringLiteral("MenuKennungen3"))
        ->setVisible(ini && !ini->Artikel.Kennung3.isEmpty() && ini->Artikel.Kennung3L);
    if (ini) {
        item(QStringLiteral("MenuKennungen2"))->setText(ini->Artikel.Kennung2);
        item(QStringLiteral("MenuKennungen3"))->setText(ini->Artikel.Kennung3);
    }
    // The settings number the levels from 1, like the menu items. Without settings the text ends
    // after the colon, as in "Staffel 2: ".
    for (int n = 1; n <= 5; ++n) {
        QAction* a = item(QStringLiteral("MenuStaffel%1").arg(n));
        a->setText(QStringLiteral("Staffel %1: ").arg(n) +
                   (ini ? ini->Artikel.Staffel[n] : QString()));
    }
}

// The module buttons also disappear while picking, because leaving for another module would
// abandon the window waiting for an article. keyTable checks the same visibility, so the shortcuts
// follow these rights as well.
void TFormArtikel::applyRights() {
    const vx::core::TBenutzerRechte& r = vx::core::BenutzerRechte();
    const bool take = takeMode();
    PageControl->setTabVisible(TabSheetBelege, r.AnzahlBelegLesen > 0);
    ToolButtonAdressen->defaultAction()->setVisible(r.ModulAdressen && !take);
    ToolButtonBelege->defaultAction()->setVisible(r.ModulBelege && !take);
    ToolButtonOP->defaultAction()->setVisible(r.ModulOffenePosten && !take);
    // There is no separate right for this module: it follows the right to the documents plus the
    // Objekte switch.
    ToolButtonAuftrag->defaultAction()->setVisible(r.ModulBelege && sw().System.Objekte && !take);
    const bool ablage = sw().DateiAblageAktiv;
    ButtonDateiAblage->defaultAction()->setVisible(ablage);
    item(QStringLiteral("DateiAblage1"))->setVisible(ablage);
}

void TFormArtikel::setArchivStand(ArchivStand stand) {
    archivStand_ = std::move(stand);
    RefreshFileArchiveState();
}

void TFormArtikel::RefreshFileArchiveState() {
    vx::db::Table* t = artikel();
    if (!archivStand_ || !sw().DateiAblageAktiv || !t || !t->isOpen())
        return;
    // An empty list counts as having no files, and this test keeps fieldByName from being read
    // without a record.
    const bool files =
        !t->isEmpty() && archivStand_(t->fieldByName(QStringLiteral("IDa")).asString());
    QAction* a = ButtonDateiAblage->defaultAction();
    a->setData(files ? 78 : 77);
    a->setText(files ? QStringLiteral("Ablage ✓") : QStringLiteral("Ablage"));
}

void TFormArtikel::applyPreisAnzeige() {
    const int mode = vx::shell::listenEinstellungen().EKPreisModus;
    // Nothing is touched while the mode is the same as last time, so repeated shows cost nothing
    // here.
    if (mode == prevEKAnzeige_)
        return;
    prevEKAnzeige_ = mode;
    // Mode 0 shows the average, last and net purchase prices. Mode 1 hides the first two and
    // renames the third to "Beschaffung". Mode 2 hides that one as well and empties its "neu"
    // mark, so that setMarkVisible cannot bring it back.
    for (const char* name : {"StaticTextEKDurch", "StaticTextEKLetzter"})
        panels_.value(QLatin1String(name))->setVisible(mode == 0);
    LabelEKDurch->setVisible(mode == 0);
    LabelEKLetzter->setVisible(mode == 0);
    LabelEKNetto->setVisible(mode < 2);
    panels_.value(QStringLiteral("StaticTextEKNetto"))->setVisible(mode < 2);
    LabelEKNetto->setText(mode == 1 ? QStringLiteral("Beschaffung")
                                    : QStringLiteral("rech. Netto EK"));
    LabelEKNeu->setText(mode < 2 ? QStringLiteral("neu") : QString());
}

void TFormArtikel::ApplyIndex() {
    vx::db::Table* t = artikel();
    const int choice = ComboBoxIndex->currentIndex();
    // A box without a selection has index -1 and changes nothing; the upper limit protects the
    // array if the box ever gets more items than there are indexes.
    if (!t || !t->isOpen() || choice < 0 || choice >= int(std::size(kIndexNames)))
        return;
    const QString name = QLatin1String(kIndexNames[choice]);
    // Choice 0 gives an empty name, the primary key. The comparison spares the table a needless
    // change of order when the index is already set.
    if (t->indexName() != name)
        t->setIndexName(name);
}

void TFormArtikel::SearchArticle() {
    vx::db::Table* t = artikel();
    if (!t || !t->isOpen())
        return;
    // No field is named, so the text is matched against the current index: the same input finds an
    // article number or a search code depending on the sort box. ApplyIndex therefore has to run
    // before this.
    t->findNearest({EditSuchtext->text()});
    if (isVisible())
        DBGridArtikel->setFocus();
}

// Returns false for a missing or closed table as well as for no match, so a caller's "not found"
// message covers these cases too.
bool TFormArtikel::locateArticle(const QString& field, const QString& value) {
    vx::db::Table* t = artikel();
    return t && t->isOpen() && t->locate(field, {value});
}

void TFormArtikel::QuickSearch() {
    // Other parts of the program can take over the search: the first function that returns true
    // ends it, and the ordinary dialog does not open.
    for (const auto& choice : quickSearchChoice)
        if (choice())
            return;
    TDlgSchnellsuche& dlg = DlgSchnellsuche();
    if (!vx::ui::mayOpenForm(&dlg, false))
        return;
    const vx::shell::RememberedRecord& mem = vx::shell::rememberedRecord();
    // While picking, the remembered record is offered only if it is an article, because a record
    // of another kind could not be taken over here.
    const bool memoryAllowed = !takeMode() || mem.Kind == kDatensatzArtikel;
    QStringList labels;
    for (int i = 0; i < ComboBoxIndex->count(); ++i)
        labels << ComboBoxIndex->itemText(i);
    // The labels are in the order of the sort box, so the dialog's SearchRow can be used directly
    // as an index into it. A box without a selection, -1, starts the dialog at row 0.
    const vx::ui::DialogResult r = runQuickSearch(kSuchArtArtikel, labels, memoryAllowed,
                                                  qMax(0, ComboBoxIndex->currentIndex()));
    if (r == vx::ui::DialogResult::Ok) {
        if (dlg.SearchRow != ComboBoxIndex->currentIndex() && dlg.SearchRow >= 0 &&
            dlg.SearchRow < ComboBoxIndex->count()) {
            // The order is switched before the text is searched. If the user picks row 3,
            // EAN-Code, while the list is sorted by number, the text would otherwise be looked for
            // among the numbers.
            ComboBoxIndex->setCurrentIndex(dlg.SearchRow);
            ApplyIndex();
        }
        EditSuchtext->setText(dlg.SearchText);
        SearchArticle();
        return;
    }
    if (r == TDlgSchnellsuche::kRecordKey) {
        vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
        if (!jump)
            return;
        const vx::shell::ScanResult& scan = vx::shell::scanResult();
        // The scanned record is turned into a jump request, the form in which both this window and
        // the other modules expect a target.
        jump->DatensatzArt = scan.ScanKind;
        jump->Key = scan.ScanText;
        const int kind = jump->DatensatzArt;
        // These are the kinds GotoJumpTarget can resolve in this list. Any other kind means
        // leaving for another module, which is not done while an article is being picked; the
        // request then has no visible effect here.
        if (kind == 8 || (kind >= 20 && kind <= 29) || kind == 100)
            GotoJumpTarget();
        else if (!takeMode())
            switchModule(0);
        return;
    }
    DBGridArtikel->setFocus();
}

// Works in two stages: first the view, meaning sort order and page, then the record itself. A
// target without a view goes straight to the record and leaves order and page as they are.
void TFormArtikel::GotoJumpTarget() {
    vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
    if (!jump)
        return;
    // The jump to the article remembered by a save brings back the list's index and page.
    vx::shell::ScanResult& scan = vx::shell::scanResult();
    const vx::shell::RememberedRecord& mem = vx::shell::rememberedRecord();
    // Kind and key must both match the remembered article, so an equal number from another source
    // does not restore the view. The flag is cleared so that one memory jump is handled once.
    if (scan.ScanFromMemory && mem.Kind == kDatensatzArtikel &&
        jump->DatensatzArt == kDatensatzArtikel && jump->Key == mem.KeyText) {
        scan.ScanFromMemory = false;
        // A negative list index means that no view was remembered; the article is then located in
        // the present order.
        if (mem.ListIndex >= 0) {
            jump->Ansicht = true;
            jump->Index = mem.ListIndex;
            jump->Tab = mem.ListPage;
        }
    }
    if (jump->Ansicht) {
        if (jump->Index != ComboBoxIndex->currentIndex() && jump->Index >= 0 &&
            jump->Index < ComboBoxIndex->count()) {
            ComboBoxIndex->setCurrentIndex(jump->Index);
            ApplyIndex();
        }
        if (jump->Tab >= 0 && jump->Tab < PageCount && PageControl->isTabVisible(jump->Tab))
            PageControl->setCurrentIndex(jump->Tab);
        PageControlChange();
        // The view is used up here, so a later jump that sets only a key does not inherit the old
        // order and page.
        jump->Ansicht = false;
    }
    const int kind = jump->DatensatzArt;
    const QString code = jump->Key;
    // Kind and key are copied and the request is cleared before the search. formShow tests for a
    // kind above 0, so a jump left standing would be carried out again at the next show, even
    // after a failed search.
    jump->DatensatzArt = 0;
    if (kind == 8) {
        bool ok = false;
        const int nummer = code.toInt(&ok);
        // The key has to be a whole number here. "12a" fails the conversion and is dropped without
        // a message, as is a request when no search function is set.
        if (ok && losSuchen)
            losSuchen(nummer);
    } else if (kind >= 20 && kind <= 29) {
        if (code != kNichtZuFinden && !locateArticle(QStringLiteral("IDa"), code))
            vx::ui::showError(QStringLiteral("Kein Artikel mit der Nummer ") + code +
                              QStringLiteral(" gefunden!"));
    } else if (kind == 100) {
        if (!locateArticle(QStringLiteral("EANCode"), code))
            vx::ui::showError(QStringLiteral("Kein Artikel mit dem EAN-Code ") + code +
                              QStringLiteral(" gefunden!"));
    }
}

void TFormArtikel::PageControlChange() {
    // The field list is filled when the filter page is first opened, and the empty box serves as
    // the sign that this is still to be done.
    if (PageControl->currentIndex() == TabSheetFilter && ComboBoxFeld->count() == 0)
        FillFilterFields();
    showStockPage();
}

void TFormArtikel::QuickFilter() {
    const TDatenModulIni* ini = DatenModulIni();
    vx::db::Table* t = artikel();
    if (!ini || !t)
        return;
    // The dialog is created on first use and then kept, so values entered earlier are still there
    // when it opens again. The form owns it.
    if (!quickFilter_)
        quickFilter_ = std::make_unique<TDlgArtikelFilter>(this);
    quickFilter_->PrepareQuickFilter(*t, ini->Artikel.Filter);
    if (!vx::ui::mayOpenForm(quickFilter_.get(), false) ||
        vx::ui::runModal(*quickFilter_) != vx::ui::DialogResult::Ok)
        return;
    FilterText = vx::articles::QuickFilterText(quickFilter_->fields(), quickFilter_->values());
    // The quick filter replaces a stock filter and does not add to it. The flag has to be cleared
    // before ApplyArtikelFilter reads it, and an empty text, from a dialog left blank, switches
    // the filter off.
    filter_.LagerFilterAktiv = false;
    ApplyArtikelFilter(!FilterText.isEmpty());
    ButtonSetFilter->setEnabled(ListBoxFilter->count() > 0);
}

// Brings the table in line with FilterText and the flags in filter_. The text filter, the stock
// filter and the hiding of blocked articles share one filtered state: with `on` false but blocked
// articles hidden, the text is emptied, the record filter stays, the table remains filtered, and
// the button is unchecked.
void TFormArtikel::ApplyArtikelFilter(bool on) {
    vx::db::Table* t = artikel();
    TDatenModul* dm = DatenModul();
    if (!t || !t->isOpen() || !dm)
        return;
    const bool wasFiltered = t->filtered();
    const bool before = filter_.FilterAktiv;
    const bool lager = on && filter_.LagerFilterAktiv;
    filter_.FilterAktiv = on;
    // A text the engine rejects shows its error; the cursor keeps its old filter.
    if (!vx::ui::guarded([&] { t->setFilter(on ? FilterText : QString()); })) {
        filter_.FilterAktiv = before;
        return;
    }
    const bool filterOn = on || lager;
    const int nachKomma = dm->Mandant.NachKommaMenge;
    // The callback is installed only when a condition needs it, as it runs per record. It reads
    // filter_ through the form, so changed flags count without installing it again, whereas the
    // decimal places are fixed at this moment.
    if (lager || filter_.GesperrteAusblenden)
        t->setFilterRecord([this, nachKomma](vx::db::Table& r) {
            return vx::articles::TArtikelFilterRecord(r, filter_, nachKomma);
        });
    else
        t->setFilterRecord({});
    t->setFiltered(filterOn || filter_.GesperrteAusblenden);
    // Set only when the filter really changes, so that reapplying an active filter does not cause
    // the warning in formShow a second time.
    if (before != on)
        FilterMeldung = on;
    ButtonFilter->defaultAction()->setChecked(filterOn);
    // If the table was filtered before and still is, its state did not change although the
    // conditions may have, so the records are read again.
    if (wasFiltered && t->filtered())
        t->refresh();
}

void TFormArtikel::SuspendFilter(bool switchOff, bool keepPosition) {
    vx::db::Table* t = artikel();
    TDatenModul* dm = DatenModul();
    if (!t || !t->isOpen() || !dm)
        return;
    // The number is noted before the filter changes, because the cursor may land on another record
    // then. An empty list has no record to return to.
    const QString ida = t->isEmpty() ? QString() : t->fieldByName(QStringLiteral("IDa")).asString();
    gespeicherteFilter_ = filter_;
    gespeicherterFilterText_ = t->filter();
    // The flag alone is enough to let blocked articles through, since an installed record filter
    // reads filter_ for each record. The earlier value was copied two lines above.
    filter_.GesperrteAusblenden = false;
    if (switchOff) {
        t->setFilter(QString());
        filter_.LagerFilterAktiv = false;
        t->setFilterRecord({});
    }
    const bool wasFiltered = t->filtered();
    t->setFiltered(true);
    if (wasFiltered)
        t->refresh();
    if (keepPosition && !ida.isEmpty())
        locateArticle(QStringLiteral("IDa"), ida);
}

void TFormArtikel::RestoreFilter() {
    // The flags go back before ApplyArtikelFilter is called, because it takes the stock filter and
    // the hiding of blocked articles from filter_ and not from its argument.
    filter_.GesperrteAusblenden = gespeicherteFilter_.GesperrteAusblenden;
    filter_.FilterAktiv = gespeicherteFilter_.FilterAktiv;
    filter_.LagerFilterAktiv = gespeicherteFilter_.LagerFilterAktiv;
    ApplyArtikelFilter(filter_.LagerFilterAktiv || !FilterText.isEmpty());
}

// The user's saved option wins when options are available; the flag in filter_ serves only without
// them. Both callers go through here, so menu and filter use the same source.
bool TFormArtikel::gesperrteAusblenden() const {
    const vx::core::UserOptionen* o = optionen_ ? optionen_() : nullptr;
    return o ? o->ArtikelGesperrteAusblenden : filter_.GesperrteAusblenden;
}

void TFormArtikel::SyncFilterMenu() {
    filter_.GesperrteAusblenden = gesperrteAusblenden();
    item(QStringLiteral("GesperrteArtikelausblenden1"))->setChecked(filter_.GesperrteAusblenden);
    ApplyArtikelFilter(filter_.FilterAktiv);
}

void TFormArtikel::GesperrteArtikelausblenden1Click() {
    // Whichever store gesperrteAusblenden() reads is the one toggled; changing the other would
    // have no effect. Geaendert marks the user options as changed.
    if (vx::core::UserOptionen* o = optionen_ ? optionen_() : nullptr) {
        o->ArtikelGesperrteAusblenden = !o->ArtikelGesperrteAusblenden;
        o->Geaendert = true;
    } else {
        filter_.GesperrteAusblenden = !filter_.GesperrteAusblenden;
    }
    SyncFilterMenu();
}

void TFormArtikel::ToolButtonTakeClick() {
    vx::db::Table* t = artikel();
    // Checked here as well because double click and Enter also lead to this place, not only the
    // button. The hidden test refuses a take-over when the window is open as an ordinary list.
    if (!ToolButtonTake->isEnabled() || ToolButtonTake->isHidden() || !t || !t->isOpen() ||
        t->isEmpty())
        return;
    // Stored before the result is set, so the caller finds the number once the window has ended
    // with Ok.
    ArtikelAuswahlIDa = t->fieldByName(QStringLiteral("IDa")).asString();
    setModalResult(vx::ui::DialogResult::Ok);
}

void TFormArtikel::openEditor() {
    // Goes through the button, so keys, double click and mouse share one guarded path and its
    // enabled state applies to each.
    if (ButtonArtikelMaske->isEnabled())
        ButtonArtikelMaske->click();
}

void TFormArtikel::DBGridArtikelDblClick() {
    // Registered choices come first and may claim the click by returning true. Only then does
    // picking take the article over, and the editor is the last resort. Enter in the grid runs
    // through here too.
    for (const std::function<bool()>& choice : std::as_const(gridChoice))
        if (choice && choice())
            return;
    if (takeMode() && ToolButtonTake->isEnabled()) {
        ToolButtonTakeClick();
        return;
    }
    openEditor();
}

void TFormArtikel::IndexSuche1Click() {
    if (!indexSuche_)
        return;
    const QString ida = indexSuche_(this, indexSuchText_);
    if (!ida.isEmpty())
        locateArticle(QStringLiteral("IDa"), ida);
}

// Tells the user why and returns false, so callers can use it directly as a condition. It should
// stay next to the action it guards, since it shows a message whenever the list is global.
bool TFormArtikel::CheckNotGlobal() {
    if (!global_)
        return true;
    vx::ui::showError(kGlobalRefused);
    return false;
}

void TFormArtikel::GridNewClick() {
    vx::db::Table* t = artikel();
    if (!t)
        return;
    QStringList names;
    // Offers the fields of the table, not just those shown, so a removed column can be added
    // again.
    for (const vx::db::Field* f : t->fields())
        names << f->fieldName();
    addGridColumn(*DBGridArtikel, names);
}

void TFormArtikel::GridDeleteClick() {
    removeGridColumn(*DBGridArtikel);
}

void TFormArtikel::GridSaveClick() {
    saveColumnFile(*DBGridArtikel, QStringLiteral("ArtCols"), vx::ui::screenDpi(),
                   QStringLiteral("Soll die derzeitige Darstellung der Artikel für alle "
                                  "Arbeitsplätze gespeichert werden?"));
}

void TFormArtikel::setDetailShown(bool shown) {
    detailShown_ = shown;
    ToolButtonZusatz->defaultAction()->setToolTip(shown ? QStringLiteral("Zusatzdaten ausblenden")
                                                        : QStringLiteral("Zusatzdaten einblenden"));
    // The side panel and the pages are switched together, and detailShown_ keeps the state that
    // the next click reverses.
    PanelRight->setVisible(shown);
    PageControl->setVisible(shown);
}

bool TFormArtikel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && watched == DBMemoBezeichnung) {
        // Leaving the memo saves the text at once, but only for a record in edit; one being
        // inserted is left to its own save. The event is not consumed, because the memo still has
        // to handle the loss of focus itself.
        if (vx::db::Table* t = artikel(); t && t->state() == vx::db::State::Edit)
            vx::ui::guarded([t] { t->post(); });
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return vx::ui::Form::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
    // Del clears the filter page's lookup.
    if (watched == DBLookupComboBoxFilter && key->key() == Qt::Key_Delete) {
        DBLookupComboBoxFilter->setCurrentIndex(-1);
        updateFilterButtons();
        return true;
    }
    if (watched == EditSuchtext) {
        if (enter) {
            vx::ui::guarded([this] { SearchArticle(); });
            return true;
        }
        // Swallowed so that Escape in the search box does not go on to other handlers; elsewhere
        // in the window the key opens the quick search.
        if (key->key() == Qt::Key_Escape)
            return true;
        // Up and Down leave the box for the grid without moving the record. The key is used up by
        // the change of focus, and the next press moves in the list.
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            DBGridArtikel->setFocus();
            return true;
        }
        return false;
    }
    if (watched == ComboBoxIndex && enter) {
        DBGridArtikel->setFocus();
        return true;
    }
    if (watched == DBGridArtikel) {
        // Consumed so that the grid's own handling of Ctrl+Del never sees the key.
        if (key->key() == Qt::Key_Delete && (key->modifiers() & Qt::ControlModifier))
            return true;
        if (enter) {
            vx::ui::guarded([this] { DBGridArtikelDblClick(); });
            return true;
        }
    }
    return vx::ui::Form::eventFilter(watched, event);
}

bool TFormArtikel::formKeyDown(QKeyEvent& event) {
    // Asked first: a key the search box needs for typing must reach neither the list keys nor the
    // shortcuts.
    if (searchTextKeepsKey(event))
        return false;
    vx::db::Table* t = artikel();
    // While one of these three has the focus, the list keys are skipped, since they act on the
    // current record and would interfere with typing. The window shortcuts in keyTable still
    // apply.
    const bool inEditor = focusWidget() == EditSuchtext || focusWidget() == EditFilter ||
                          focusWidget() == DBMemoBezeichnung;
    if (t && t->isOpen() && !inEditor) {
        const ListKey k = handleListKey(event, *t, hakenAktion_, ButtonArtikelMaske->isEnabled(),
                                        QStringLiteral("diesen Artikel"));
        if (k.handled) {
            // Both a record put into edit and a plain open key lead to the editor. A handled key
            // that asks for neither, such as a finished deletion, ends here without opening it.
            if (k.editing || k.openKey)
                openEditor();
            return true;
        }
    }
    return keyTable(event);
}

// Returns true for a shortcut that belongs to this window even if it is not permitted at the
// moment, so a refused key does not trigger something else. False passes the key on.
bool TFormArtikel::keyTable(QKeyEvent& event) {
    const int key = event.key();
    if (altOnly(event)) {
        switch (key) {
            case Qt::Key_0:
            // Which of the two circumflex codes arrives depends on whether the keyboard layout
            // treats it as a dead key, so both are accepted.
            case Qt::Key_AsciiCircum:
            case Qt::Key_Dead_Circumflex:
                if (!takeMode())
                    setModalResult(vx::ui::DialogResult::Cancel);
                return true;
            case Qt::Key_1:
            case Qt::Key_3:
            case Qt::Key_4: {
                QToolButton* b = key == Qt::Key_1   ? ToolButtonAdressen
                                 : key == Qt::Key_3 ? ToolButtonBelege
                                                    : ToolButtonOP;
                // The action is triggered instead of changing module directly, so the check for a
                // global list stays in one place. A button hidden by rights or while picking
                // blocks its shortcut as well.
                if (!takeMode() && b->defaultAction()->isVisible())
                    b->defaultAction()->trigger();
                return true;
            }
            case Qt::Key_5:
            case Qt::Key_6:
                // Alt+5 has two meanings. With Objekte switched on it opens the same module as its
                // button; without it, Alt+5 acts like Alt+6 and goes to module 6, provided
                // Vorgaenge is on and no article is being picked.
                if (key == Qt::Key_5 && sw().System.Objekte) {
                    if (!takeMode() && ToolButtonAuftrag->defaultAction()->isVisible())
                        ToolButtonAuftrag->defaultAction()->trigger();
                } else if (CheckNotGlobal() && sw().System.Vorgaenge && !takeMode()) {
                    switchModule(6);
                }
                return true;
            default:
                break;
        }
        // Catches the key by its native code when Qt reports none of the key values above. While
        // picking it is not consumed here and falls through to false.
        if (int(event.nativeVirtualKey()) == kKeyCodeCircumflex && !takeMode()) {
            setModalResult(vx::ui::DialogResult::Cancel);
            return true;
        }
        return false;
    }
    if (!noAltCtrl(event))
        return false;
    if (key == Qt::Key_F5 || key == Qt::Key_Escape) {
        QuickSearch();
        return true;
    }
    if (key == Qt::Key_F11) {
        PageControl->setFocus();
        return true;
    }
    return false;
}
