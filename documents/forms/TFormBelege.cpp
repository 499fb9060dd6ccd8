/*
 * Shows the business documents of one group at a time in a list, with details, positions or letter
 * texts below it. The checked group button, the checked filter button and the sort index together
 * decide which records the list shows; code that changes one of them has to run the matching
 * handler, because checking a button by program triggers nothing. The handlers meet in
 * ApplyBelegGruppe, which sets the range of the table and everything that depends on the group.
 * Records reach the labels through the data source, whose change signal feeds infoAnzeigen. The
 * window serves both as a module and, in take mode, as a picker that leaves its result in
 * Gewaehlt.
 */
#include "documents/forms/TFormBelege.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/tools/ErrorReport.h"
#include "core/tools/ToolsGlobals.h"
#include "documents/BelegEditorSeam.h"
#include "documents/BelegListeAnzeige.h"
#include "documents/BelegTexte.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbMemo.h"
#include "platform/ui/DesignColumns.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowButtons.h"
#include "platform/ui/WindowHelpers.h"
#include "shell/ModuleRegistry.h"
#include "shell/lists/ListSettings.h"
#include "shell/search/ScanResult.h"
#include "shell/search/forms/TDlgSchnellsuche.h"

#include <QAction>
#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using vx::documents::BelegAnzeige;
namespace doc = vx::documents;

constexpr int kHelpCode = 30000;
// The detail area's least height, and what the window keeps for the list above it.
constexpr int kDetailMinimum = 150;
constexpr int kPagesReserve = 397;

// The place in this array is the group number less one: GetCheckedGruppe returns i + 1 for the
// button built from entry i. Reordering the captions would therefore attach a group's rights,
// range and labels to the wrong button. The ampersand marks the key that reaches the button with
// Alt.
const char* const kGruppenCaptions[10] = {
    "&Angebot",      "Au&ftrag",    "&Lieferschein", "&Rechnung",     "&Gutschrift",
    "&Preisanfrage", "&Bestellung", "&Stornierung",  "Waren&eingang", "Schnell-Br&ief"};

const vx::core::Switches& sw() {
    return vx::core::switches();
}

// The design-time columns, until a saved column file replaces them.
vx::ui::GridLayout designColumns() {
    vx::ui::GridLayout layout = vx::ui::designLayout({{"ArtID", 20, "A"},
                                                      {"AuftragsTypIDa", 37, "Typ"},
                                                      {"ID", 64, "Nummer"},
                                                      {"Belegdatum", 72, "Datum"},
                                                      {"StatusText", 64, "Status"},
                                                      {"AdresseID", 64, "Adresse"},
                                                      {"MatchCode", 95, "Match-Code"},
                                                      {"Zeile2", 200, "Name"},
                                                      {"BetragBruttoGrid", 110, "Brutto"}});
    // Index 8 is BetragBruttoGrid, the ninth entry above. A column inserted before it has to move
    // this index along, or the right alignment lands on another field.
    layout[8].alignment = vx::ui::ColumnAlignment::Right;
    return layout;
}

// The design's position columns by edition: the special edition shows its price, price-unit and
// net columns where the others show unit price, discount and total, and drops the multiplier;
// the others leave out the pre-calculation mark and give its width to the description.
vx::ui::GridLayout positionColumns(bool sorvanta) {
    // The order is fixed: the lines below and applyPositionColumns address these columns by index,
    // for example 2 for Menge, 9 for ProduktionsStufe and 10 for AktionText. applyPositionColumns
    // also expects at least eleven entries.
    vx::ui::GridLayout layout = vx::ui::designLayout({{"Vorkalkulation", 20, "V"},
                                                      {"Pos", 40, "Pos"},
                                                      {"Menge", 60, "Menge"},
                                                      {"ArtikelIDa", 100, "Artikel"},
                                                      {"Multiplikator", 50, "Mult."},
                                                      {"BezeichnungGrid", 250, "Bezeichnung"},
                                                      {"EinzelPreis", 80, "Einzelpreis"},
                                                      {"Rabatt", 50, "Rabatt"},
                                                      {"GesamtPreis", 90, "Gesamtpreis"},
                                                      {"ProduktionsStufe", 60, "Stufe"},
                                                      {"AktionText", 60, "Aktion"}});
    layout[0].alignment = vx::ui::ColumnAlignment::Center;
    layout[9].visible = false;
    layout[10].visible = false;
    if (sorvanta) {
        // The hidden multiplier's width is shared out in halves so that the row keeps its total
        // width. With 50 pixels, half is 25: Menge grows from 60 to 85 and column 7 from 50 to 75.
        const int half = layout[4].width / 2;
        layout[2].width += half;
        layout[4].visible = false;
        layout[7].width += half;
        for (const auto& [column, field] :
             {std::pair{6, "Preis1"}, {7, "PreiseinheitMenge"}, {8, "PreisNetto"}}) {
            layout[column].fieldName = QString::fromLatin1(field);
            // The empty title is a signal to applyPositionColumns, which then takes the display
            // label of the new field as the heading.
            layout[column].title.clear();
        }
    } else {
        // The description takes over the hidden first column's 20 pixels, 250 + 20 = 270. The
        // width has to be read from column 0, so a change there carries over.
        layout[5].width += layout[0].width;
        layout[0].visible = false;
    }
    return layout;
}

// The action is switched rather than the button, because a tool bar shows a button according to
// its action. The module shortcuts also test the action's visibility before they switch.
void showTool(QToolButton* b, bool on) {
    b->defaultAction()->setVisible(on);
}

// The range test comes first and guards the array access, so a group of 0 (none checked) or a
// number from a scanned code outside 1 to 10 simply counts as not readable. The rights array is
// indexed by the group number itself, not by the number less one.
bool darfLesen(int gruppe) {
    return gruppe >= 1 && gruppe <= 10 && vx::core::BenutzerRechte().BelegLesen[size_t(gruppe)];
}

}  // namespace

// Shared by every instance of the window. ToolButtonTakeClick fills it and the next formShow
// clears it, so a caller has to read the choice before the window is shown again.
TFormBelege::Auswahl TFormBelege::Gewaehlt;

// The order of the build steps matters: buildPages puts its tabs into the splitter that
// buildClient obtained, and bindData reaches into the widgets of both. The sizes come last because
// they need the finished splitter.
TFormBelege::TFormBelege(QWidget* parent)
    : vx::shell::ModuleListForm(QStringLiteral("TFormBelege"), parent) {
    setUpWindow(QStringLiteral("Belege"), kHelpCode);
    buildMenus();
    buildToolBar();
    buildClient();
    buildPages();
    addStatusBar();
    // Does nothing when the data module or its document table is not there yet; formShow calls it
    // again, so the window can be built before the data.
    bindData();
    PageControl->setCurrentIndex(TabSheetData);
    resize(1100, 680);
    setMinimumSize(760, 520);
    PageControl->setMinimumHeight(kDetailMinimum);
    // Extra height goes to the list above; the detail area has stretch 0 and keeps its size when
    // the window grows.
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 0);
    Splitter->setSizes({height(), kDetailMinimum});
}

TFormBelege::~TFormBelege() = default;

void TFormBelege::buildToolBar() {
    buildTopPanel(QStringLiteral("Ausgewählten Beleg übernehmen"));
    ToolButtonAdressen = addModuleButton(1);
    ToolButtonArtikel = addModuleButton(2);
    ToolButtonOP = addModuleButton(4);
    ToolButtonAuftrag = addModuleButton(5);
    addSearchPanel(doc::belegIndexTexte(sw().EditionAuftrag), {}, {});
    vx::ui::connectGuarded(ComboBoxIndex, &QComboBox::activated, this,
                           [this] { ComboBoxIndexChange(); });
    vx::ui::connectGuarded(SpeedButtonTake1, &QToolButton::clicked, this,
                           [this] { GotoSuchtext(); });

    ToolButtonZusatz = vx::ui::addToolBarButton(ToolBar1, QStringLiteral("ToolButtonZusatz"),
                                                QStringLiteral("Zusatz"),
                                                QStringLiteral("Zusatzdaten ausblenden"));
    ToolButtonSetSplitter = vx::ui::addToolBarButton(
        ToolBar1, QStringLiteral("ToolButtonSetSplitter"), QStringLiteral("Teilung"),
        QStringLiteral("Horizontale Teilung verschieben"));
    ToolButtonSetSplitter->defaultAction()->setVisible(false);
    // Each entry names the member that receives the button, so creating a button and storing its
    // pointer cannot drift apart. The buttons stand on the bar in the order of this table.
    const struct {
        QToolButton* TFormBelege::*button;
        const char* name;
        const char* text;
        const char* hint;
    } tools[] = {
        {&TFormBelege::ToolButtonBelegStornieren, "ToolButtonBelegStornieren", "Storno",
         "Beleg stornieren"},
        {&TFormBelege::ToolButtonBelegBuchen, "ToolButtonBelegBuchen", "Buchen",
         "Beleg buchen [Strg]+[B]"},
        {&TFormBelege::ButtonF4, "ButtonF4", "Übernahme", "Beleg übernehmen [F4]"},
        {&TFormBelege::ButtonDruck, "ButtonDruck", "Druck", "Beleg drucken [Strg]+[P]"},
        {&TFormBelege::ButtonFax, "ButtonFax", "Fax", "Beleg faxen"},
        {&TFormBelege::ButtonPDF, "ButtonPDF", "PDF", "Beleg als PDF erzeugen"},
        {&TFormBelege::ButtonGruppenDruck, "ButtonGruppenDruck", "Gruppe",
         "Gruppe von Belegen drucken"},
        {&TFormBelege::ButtonVerteiler, "ButtonVerteiler", "Verteiler", "Beleg-Verteiler"},
        {&TFormBelege::ButtonKalender, "ButtonKalender", "Termine", "Termin-Übersicht"},
        {&TFormBelege::ButtonDateiAblage, "ButtonDateiAblage", "Ablage", "Datei-Ablage"},
        {&TFormBelege::ButtonKasse, "ButtonKasse", "Kasse", "Kassenbuch"},
    };
    for (const auto& t : tools)
        this->*t.button =
            vx::ui::addToolBarButton(ToolBar1, QString::fromLatin1(t.name),
                                     QString::fromUtf8(t.text), QString::fromUtf8(t.hint));

    vx::ui::connectGuarded(ToolButtonTake, &QToolButton::clicked, this,
                           [this] { ToolButtonTakeClick(); });
    const struct {
        QToolButton* button;
        int modul;
    } modules[] = {
        {ToolButtonAdressen, 1}, {ToolButtonArtikel, 2}, {ToolButtonOP, 4}, {ToolButtonAuftrag, 5}};
    // A module the employee may not open keeps its button hidden, and its key does nothing.
    for (const auto& m : modules)
        vx::ui::connectGuarded(m.button->defaultAction(), &QAction::triggered, this,
                               [this, modul = m.modul, a = m.button->defaultAction()] {
                                   if (a->isVisible())
                                       switchModule(modul);
                               });
    vx::ui::connectGuarded(ToolButtonZusatz->defaultAction(), &QAction::triggered, this,
                           [this] { setDetailShown(!detailShown_); });
    vx::ui::connectGuarded(
        ToolButtonSetSplitter->defaultAction(), &QAction::triggered, this, [this] {
            // Puts the detail area back to its least height and hides the button, since there is
            // nothing left to reset until the area is enlarged again.
            Splitter->setSizes({Splitter->height() - kDetailMinimum, kDetailMinimum});
            ToolButtonSetSplitter->defaultAction()->setVisible(false);
        });
    vx::ui::connectGuarded(ButtonF4->defaultAction(), &QAction::triggered, this,
                           [this] { OpenEditorWithKey(doc::BelegEditorSeam::Uebernahme); });
    // The commands of booking, printing and the side windows come from their own subsystems;
    // what is not there stays disabled.
    vx::ui::bindCommandButtons(
        {ToolButtonBelegStornieren, ToolButtonBelegBuchen, ButtonDruck, ButtonFax, ButtonPDF,
         ButtonGruppenDruck, ButtonVerteiler, ButtonKalender, ButtonDateiAblage, ButtonKasse},
        this, [this] { return RequireBeleg(); });
    // The archive button's pop-up opens only while the document has files.
    PopupMenuDateiAblage = new QMenu(this);
    PopupMenuDateiAblage->setObjectName(QStringLiteral("PopupMenuDateiAblage"));
    vx::ui::connectGuarded(addItem(PopupMenuDateiAblage, "AlleabgelegtenDateienexportieren1",
                                   QStringLiteral("Alle abgelegten Dateien exportieren")),
                           &QAction::triggered, this, [this] {
                               vx::ui::catalogue().run(
                                   QStringLiteral("AlleabgelegtenDateienexportieren1"), this);
                           });
    ButtonDateiAblage->setContextMenuPolicy(Qt::CustomContextMenu);
    vx::ui::connectGuarded(ButtonDateiAblage, &QWidget::customContextMenuRequested, this,
                           [this](const QPoint& p) {
                               // The archive is asked again at the moment of the right click
                               // instead of relying on the mark on the button, which is renewed
                               // only when the record changes or a new archive query is set.
                               if (PopupMenuDateiAblagePopup())
                                   PopupMenuDateiAblage->popup(ButtonDateiAblage->mapToGlobal(p));
                           });
}

void TFormBelege::buildClient() {
    const ListClient list = buildListClient(QStringLiteral("DBGridBelege"));
    Splitter = list.splitter;
    QWidget* client = list.client;
    QHBoxLayout* row = list.row;
    DBGridBelege = list.grid;
    DBGridBelege->setStyleSheet(QStringLiteral("QTableView { background: #ffffe1; }"));
    DBGridBelege->setCellStyler([this](int r, int c, bool selected, bool focused) {
        return statusStyle(r, c, selected, focused);
    });
    row->addWidget(DBGridBelege, 1);
    PanelRight = new QWidget(client);
    PanelRight->setObjectName(QStringLiteral("PanelRight"));
    auto* right = new QVBoxLayout(PanelRight);
    right->setContentsMargins(2, 2, 2, 2);
    ButtonBeleg = vx::ui::addPanelButton(PanelRight, QStringLiteral("ButtonBeleg"),
                                         QStringLiteral("Beleg"), QStringLiteral("[F3]"));
    ButtonAnzeigeAlle = vx::ui::addPanelButton(PanelRight, QStringLiteral("ButtonAnzeigeAlle"),
                                               QStringLiteral("Alle Belege"),
                                               QStringLiteral("Alle Belege anzeigen [Strg+A]"));
    ButtonAnzeigeOffene = vx::ui::addPanelButton(
        PanelRight, QStringLiteral("ButtonAnzeigeOffene"), QStringLiteral("Offene Belege"),
        QStringLiteral("Nur offene Belege anzeigen [Strg+O]"));
    ButtonAnzeigeRABuch = vx::ui::addPanelButton(PanelRight, QStringLiteral("ButtonAnzeigeRABuch"),
                                                 QStringLiteral("- ohne Funktion -"), QString());
    // A button group is exclusive, so exactly one of the three filters stays checked once the
    // first has been set. anzeige() relies on this and reads the state straight from the buttons.
    auto* filter = new QButtonGroup(this);
    for (QPushButton* b : {ButtonAnzeigeAlle, ButtonAnzeigeOffene, ButtonAnzeigeRABuch}) {
        b->setCheckable(true);
        filter->addButton(b);
        // The clicked signal comes from the user, not from setChecked. Code that checks a filter
        // itself, such as PressAnzeigeAlle or recallListState, therefore calls ButtonAnzeigeClick
        // afterwards.
        vx::ui::connectGuarded(b, &QPushButton::clicked, this, [this] { ButtonAnzeigeClick(); });
    }
    ButtonAnzeigeAlle->setChecked(true);
    auto* gruppe = new QGroupBox(QStringLiteral(" Beleg-Gruppe "), PanelRight);
    gruppe->setObjectName(QStringLiteral("GroupBoxGruppe"));
    auto* radios = new QVBoxLayout(gruppe);
    radios->setSpacing(1);
    // Radio buttons with the same parent exclude each other without a button group. None is
    // checked here, so GetCheckedGruppe returns 0 until a group is restored, jumped to or chosen
    // in formShow.
    for (int i = 0; i < 10; ++i) {
        auto* r = new QRadioButton(QString::fromUtf8(kGruppenCaptions[i]), gruppe);
        r->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
        // Without a focus of their own the group buttons leave the keyboard with the list, so the
        // arrow keys go on moving through documents instead of changing the group.
        r->setFocusPolicy(Qt::NoFocus);
        radios->addWidget(r);
        RadioButtons[size_t(i)] = r;
        vx::ui::connectGuarded(r, &QRadioButton::clicked, this, [this] { RadioButtonClick(); });
    }
    right->addWidget(gruppe);
    right->addStretch();
    row->addWidget(PanelRight);
    vx::ui::connectGuarded(ButtonBeleg, &QPushButton::clicked, this,
                           [this] { ButtonBelegClick(); });
    vx::ui::connectGuarded(DBGridBelege, &QAbstractItemView::doubleClicked, this,
                           [this] { DBGridBelegeDblClick(); });
    connect(DBGridBelege, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        updatePopups();
        PopupMenuBelege->popup(DBGridBelege->viewport()->mapToGlobal(p));
    });
    layout()->addWidget(Splitter);
    connect(Splitter, &QSplitter::splitterMoved, this, [this] { splitterMoved(); });
}

// The tab order is part of the remembered list state: recallListState and firstShowRestore bring a
// page back by its number. Swapping or inserting pages would make stored numbers open a different
// page.
void TFormBelege::buildPages() {
    PageControl = new QTabWidget(Splitter);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    auto* data = new QWidget(PageControl);
    data->setObjectName(QStringLiteral("TabSheetData"));
    PageControl->addTab(data, QStringLiteral("Beleg"));
    auto* positionen = new QWidget(PageControl);
    positionen->setObjectName(QStringLiteral("TabSheetPositionen"));
    PageControl->addTab(positionen, QStringLiteral("Positionen"));

    auto* grid = new QGridLayout(data);
    grid->setVerticalSpacing(2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    const auto label = [data](const char* name, const QString& text) {
        auto* l = new QLabel(text, data);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    LabelDebKredKonto = label("LabelDebKredKonto", QStringLiteral("Debitorenkonto"));
    LabelVolumenPunkte = label("LabelVolumenPunkte", QStringLiteral("Volumenpunkte"));
    LabelErloes = label("LabelErloes", QStringLiteral("Erlös o. Skonto"));
    LabelSummeEK = label("LabelSummeEK", QStringLiteral("Summe EK"));
    // Texts the current document's fields are shown as; set by the data-change handler.
    const auto info = [this, data](const char* name) {
        auto* l = new QLabel(data);
        l->setObjectName(QString::fromLatin1(name));
        infoTexts_.insert(l->objectName(), l);
        return l;
    };
    StaticTextErloes = info("StaticTextErloes");
    StaticTextSummeEK = info("StaticTextSummeEK");
    StaticTextErloesProzent = info("StaticTextErloesProzent");
    const struct {
        QLabel* label;
        QWidget* value;
    } rows[] = {
        {label("LabelStatus", QStringLiteral("Status")), info("StaticTextStatus")},
        {LabelDebKredKonto, info("StaticTextDebKredKonto")},
        {label("LabelBetreff", QStringLiteral("Betreff")), info("StaticTextBetreff")},
        {label("LabelGewicht", QStringLiteral("Gewicht")), info("StaticTextGewicht")},
        {label("LabelNetto", QStringLiteral("Netto")), info("StaticTextBetragNetto")},
        {label("LabelBrutto", QStringLiteral("Brutto")), info("StaticTextBetragBrutto")},
        {LabelErloes, StaticTextErloes},
        {LabelSummeEK, StaticTextSummeEK},
        {LabelVolumenPunkte, info("StaticTextVolumenPunkte")},
    };
    constexpr int perColumn = 5;
    int n = 0;
    for (const auto& r : rows) {
        // The rows fill two label and value pairs of columns, five to a pair. Entry 7, the
        // purchase total, goes to row 7 % 5 = 2 and, as 7 / 5 is 1, to columns 2 and 3.
        grid->addWidget(r.label, n % perColumn, 2 * (n / perColumn));
        grid->addWidget(r.value, n % perColumn, 2 * (n / perColumn) + 1);
        ++n;
    }
    // Row 1, column 4 lies directly to the right of the proceeds value, which is entry 6 and so
    // sits in row 6 % 5 = 1, column 3. Moving that entry in the table above means moving this cell
    // too.
    grid->addWidget(StaticTextErloesProzent, 1, 4);
    grid->setRowStretch(perColumn, 1);

    auto* box = new QVBoxLayout(positionen);
    box->setContentsMargins(0, 0, 0, 0);
    DBGridBelegPositionen = new vx::ui::DbGrid(positionen);
    DBGridBelegPositionen->setObjectName(QStringLiteral("DBGridBelegPositionen"));
    DBGridBelegPositionen->setReadOnly(true);
    DBGridBelegPositionen->setContextMenuPolicy(Qt::CustomContextMenu);
    DBGridBelegPositionen->setCellStyler([this](int r, int c, bool selected, bool focused) {
        return positionStyle(r, c, selected, focused);
    });
    connect(DBGridBelegPositionen, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) {
                updatePopups();
                PopupMenuPositionen->popup(DBGridBelegPositionen->viewport()->mapToGlobal(p));
            });
    box->addWidget(DBGridBelegPositionen);
    auto* kopf = new vx::ui::DbMemo(positionen);
    kopf->setObjectName(QStringLiteral("MemoKopftext"));
    kopf->setReadOnly(true);
    MemoKopftext = kopf;
    LabelAnlagen = new QLabel(QStringLiteral("Anlagen"), positionen);
    LabelAnlagen->setObjectName(QStringLiteral("LabelAnlagen"));
    auto* anlagen = new vx::ui::DbMemo(positionen);
    anlagen->setObjectName(QStringLiteral("MemoAnlagen"));
    anlagen->setReadOnly(true);
    MemoAnlagen = anlagen;
    // The texts share the page with the position grid and start hidden. ApplyBelegGruppe shows
    // them in place of the grid for group 10, the letters.
    for (QWidget* w : std::initializer_list<QWidget*>{MemoKopftext, LabelAnlagen, MemoAnlagen}) {
        box->addWidget(w);
        w->setVisible(false);
    }
}

void TFormBelege::bindData() {
    TDatenModul* dm = DatenModul();
    // Once source_ is set, a further call returns here, so the signal is connected only once
    // although both the constructor and formShow call this method.
    if (!dm || source_ || !dm->TBelege)
        return;
    source_ = dm->dataSource(dm->TBelege);
    positionen_ = dm->dataSource(dm->TBelegPositionen);
    if (!source_)
        return;
    DBGridBelege->setDataSource(source_);
    // A null field means that the whole record changed and all texts are due; otherwise only those
    // that depend on the named field. The archive mark hangs on the document's key, so it is
    // renewed for a new record or a changed ID or GruppeID, not for every edited field.
    connect(source_, &vx::db::DataSource::dataChanged, this, [this](vx::db::Field* field) {
        infoAnzeigen(field ? field->fieldName() : QString());
        if (!field || field->fieldName() == u"ID" || field->fieldName() == u"GruppeID")
            RefreshFileArchiveState();
    });
    // Reads the table through belege(), so it has to follow the assignment of source_; before that
    // it would return without a layout.
    LoadColumnLayout(vx::ui::currentScreenDpiMode());
    if (positionen_) {
        DBGridBelegPositionen->setDataSource(positionen_);
        // Kept as the untouched base. applyPositionColumns works on a copy of it, so changes made
        // for one group do not carry over to the next.
        positionLayout_ = positionColumns(sw().EditionSorvanta);
        applyPositionColumns(GetCheckedGruppe());
        // The description is searched by name because its index is not fixed: applyPositionColumns
        // drops columns whose field the table lacks, and every dropped column moves the later ones
        // forward.
        const vx::ui::GridLayout shown = DBGridBelegPositionen->gridLayout();
        for (int i = 0; i < shown.size(); ++i)
            if (shown[i].fieldName == QLatin1String("BezeichnungGrid"))
                vx::ui::fitGridColumns(DBGridBelegPositionen, i);
    }
    // The casts hold because buildPages created both memos as DbMemo. A different widget class
    // there would have to be followed here.
    static_cast<vx::ui::DbMemo*>(MemoKopftext)->setDataSource(source_);
    static_cast<vx::ui::DbMemo*>(MemoKopftext)->setDataField(QStringLiteral("Kopftext"));
    static_cast<vx::ui::DbMemo*>(MemoAnlagen)->setDataSource(source_);
    static_cast<vx::ui::DbMemo*>(MemoAnlagen)->setDataField(QStringLiteral("Fusstext"));
    const bool auftrag = sw().EditionAuftrag;
    LabelVolumenPunkte->setText(auftrag ? QStringLiteral("Summe Zeitwerte")
                                        : QStringLiteral("Volumenpunkte"));
}

// Derives the visible columns from positionLayout_ and the group. In the special edition group 1
// turns the quantity column into Auflage1; a change to group 2 starts from the base again, so
// Menge returns and the production stage appears. In the other editions the group has no
// influence.
void TFormBelege::applyPositionColumns(int gruppe) {
    TDatenModul* dm = DatenModul();
    vx::db::Table* p = dm ? dm->TBelegPositionen : nullptr;
    // The size test also covers a call before bindData has filled the base layout, and protects
    // the fixed indices up to 10 below.
    if (!p || positionLayout_.size() < 11)
        return;
    vx::ui::GridLayout layout = positionLayout_;
    // The special edition shows the print run of offers and price requests, the production
    // stage and, with production objects, the action of orders only.
    if (sw().EditionSorvanta) {
        if (gruppe == 1 || gruppe == 6) {
            layout[2].fieldName = QStringLiteral("Auflage1");
            layout[2].title.clear();
        }
        layout[9].visible = gruppe == 2;
        if (sw().System.Objekte)
            layout[10].visible = gruppe == 2;
    }
    vx::ui::GridLayout shown;
    for (vx::ui::ColumnLayout& c : layout) {
        const vx::db::Field* f = p->findField(c.fieldName);
        if (!f)
            continue;
        // A column the edition or the group points at another field is titled by that field.
        if (c.title.isEmpty())
            c.title = f->displayLabel();
        shown << c;
    }
    // The grid is left alone when the result equals what it already shows, so a change between
    // groups with the same columns does not set the layout again.
    if (shown != DBGridBelegPositionen->gridLayout())
        DBGridBelegPositionen->setGridLayout(shown);
}

// Uses the saved column file for this resolution mode, or the design when that yields nothing.
// Both ways end in the same loop, so a saved file cannot bring back the type column where the
// edition hides it.
void TFormBelege::LoadColumnLayout(int dpiMode) {
    vx::db::Table* t = belege();
    if (!t)
        return;
    // No width leaves the screen. A file with nothing usable keeps the design.
    vx::ui::GridLayout layout = loadColumnFile(QStringLiteral("BelCols"), dpiMode, *t);
    if (layout.isEmpty())
        layout = knownColumns(designColumns(), *t);
    vx::ui::GridLayout known;
    for (vx::ui::ColumnLayout c : layout) {
        if (c.fieldName == QLatin1String("AuftragsTypIDa") && !sw().EditionAuftrag)
            c.visible = false;
        // Keeps every column wide enough to be seen and grabbed and none endlessly wide: a stored
        // 0 becomes 4 and a stored 5000 becomes 2000.
        c.width = std::clamp(c.width, 4, 2000);
        known << c;
    }
    DBGridBelege->setGridLayout(known);
}

void TFormBelege::GridSaveClick(int dpiMode) {
    // The file name has to stay the same as in LoadColumnLayout, otherwise a saved layout would
    // never be read back.
    saveColumnFile(*DBGridBelege, QStringLiteral("BelCols"), dpiMode,
                   QStringLiteral("Soll die derzeitige Darstellung der Belege für alle "
                                  "Arbeitsplätze gespeichert werden?"));
}

// Null until bindData has found the table. The methods that use it test for null and mostly for an
// open table too, and new callers have to do the same.
vx::db::Table* TFormBelege::belege() const {
    return source_ ? source_->dataSet() : nullptr;
}

void TFormBelege::setEditor(std::shared_ptr<vx::documents::BelegEditorSeam> editor) {
    editor_ = std::move(editor);
}

void TFormBelege::setArchivStand(ArchivStand stand) {
    archivStand_ = std::move(stand);
    // Setting the query changes no record and so raises no data signal; without this call the
    // button would keep its old mark until the cursor moves.
    RefreshFileArchiveState();
}

void TFormBelege::RefreshFileArchiveState() {
    vx::db::Table* t = belege();
    if (!archivStand_ || !sw().DateiAblageAktiv || !t || !t->isOpen())
        return;
    // The query is called last, after the tests for an empty table and its end, so it is asked
    // only about a current record.
    const bool files = !t->isEmpty() && !t->eof() && archivStand_(*t);
    QAction* a = ButtonDateiAblage->defaultAction();
    a->setData(files ? 78 : 77);
    a->setText(files ? QStringLiteral("Ablage ✓") : QStringLiteral("Ablage"));
}

bool TFormBelege::PopupMenuDateiAblagePopup() const {
    vx::db::Table* t = belege();
    return archivStand_ && t && t->isOpen() && !t->isEmpty() && !t->eof() && archivStand_(*t);
}

BelegAnzeige TFormBelege::anzeige() const {
    if (ButtonAnzeigeOffene->isChecked())
        return BelegAnzeige::Offene;
    if (ButtonAnzeigeRABuch->isChecked())
        return BelegAnzeige::Fertig;
    return BelegAnzeige::Alle;
}

// Returns the group as 1 to 10, or 0 when no button is checked. Callers have to allow for 0, which
// is no valid index into the rights or the buttons.
int TFormBelege::GetCheckedGruppe() const {
    for (int i = 0; i < 10; ++i)
        if (RadioButtons[size_t(i)]->isChecked())
            return i + 1;
    return 0;
}

void TFormBelege::ApplyBelegLeseRechte() {
    for (int g = 1; g <= 10; ++g)
        RadioButtons[size_t(g - 1)]->setEnabled(darfLesen(g));
}

// Only checks the button. The caller has to run ApplyBelegGruppe or ComboBoxIndexChange
// afterwards, or the list keeps showing the former group. A number outside 1 to 10 gives a
// message, while a group the employee may not read leaves the selection as it was without one.
void TFormBelege::SelectBelegGruppe(int gruppe) {
    if (gruppe < 1 || gruppe > 10) {
        vx::ui::showError(QStringLiteral("Ungültige Beleggruppe!"));
        return;
    }
    if (darfLesen(gruppe))
        RadioButtons[size_t(gruppe - 1)]->setChecked(true);
}

// When the group is already chosen, the range is not set again and only a filter is lifted. The
// group comes first, so that lifting the filter already loads the list for the new one.
void TFormBelege::SwitchToBelegGruppe(int gruppe) {
    if (gruppe != GetCheckedGruppe()) {
        SelectBelegGruppe(gruppe);
        ApplyBelegGruppe();
    }
    PressAnzeigeAlle();
}

void TFormBelege::ShowAuftraege() {
    SwitchToBelegGruppe(2);
}

void TFormBelege::PressAnzeigeAlle() {
    // With the full list already shown there is nothing to do, and the cursor stays where it is
    // instead of jumping to the end as ButtonAnzeigeClick may make it.
    if (ButtonAnzeigeAlle->isChecked())
        return;
    ButtonAnzeigeAlle->setChecked(true);
    ButtonAnzeigeClick();
}

// Brings everything that depends on the group into line with the checked button: labels, the lower
// page, the table's range, print class, columns, editor and caption. It can be repeated at will,
// since it reads the current state and keeps none from the previous group.
void TFormBelege::ApplyBelegGruppe() {
    const int gruppe = GetCheckedGruppe();
    LabelDebKredKonto->setText(gruppe < 6 ? QStringLiteral("Debitorenkonto")
                                          : QStringLiteral("Kreditorenkonto"));
    const bool brief = gruppe == 10;
    // The grid and the texts are swapped only when they do not yet stand as the group needs. Going
    // from group 10 to 2, the grid is hidden and brief is false, so the second test holds and the
    // grid returns. isHidden looks at the widget's own state, so a page in the background does not
    // disturb it.
    if (MemoKopftext->isVisibleTo(PageControl) != brief ||
        DBGridBelegPositionen->isHidden() == !brief) {
        DBGridBelegPositionen->setVisible(!brief);
        for (QWidget* w : std::initializer_list<QWidget*>{MemoKopftext, LabelAnlagen, MemoAnlagen})
            w->setVisible(brief);
    }
    if (vx::db::Table* t = belege(); t && t->isOpen())
        doc::setBelegRange(*t, gruppe, anzeige());
    textDruckKlasse_ = doc::GetTextDruckKlasse(gruppe);
    // Only the special edition changes its position columns with the group; for the others the
    // layout set in bindData stays valid.
    if (sw().EditionSorvanta)
        applyPositionColumns(gruppe);
    if (editor_)
        editor_->SetupForBelegArt(gruppe);
    fixDatumRichtung_ = doc::FixDatumRichtung(gruppe);
    UpdateEKLabels();
    // The third filter button by group.
    if (gruppe == 2) {
        ButtonAnzeigeRABuch->setText(QStringLiteral("Fertig zur Rechnung"));
        ButtonAnzeigeRABuch->setToolTip(QStringLiteral(
            "Nur Aufträge anzeigen, die fertig sind\rzur Rechnungsstellung [Strg+R]"));
    } else if (gruppe == 4 || gruppe == 5) {
        ButtonAnzeigeRABuch->setText(QStringLiteral("Fertig für RA-Buch"));
        ButtonAnzeigeRABuch->setToolTip(QStringLiteral(
            "Nur Belege anzeigen, die fertig sind\rfürs Rechnungs-Ausgangsbuch [Strg+R]"));
    } else {
        ButtonAnzeigeRABuch->setText(QStringLiteral("- ohne Funktion -"));
        ButtonAnzeigeRABuch->setToolTip(
            QStringLiteral("Für Beleg-Gruppe \"") + vx::documents::BelegGruppeName(gruppe) +
            QStringLiteral("\" ist dieser\rBereich derzeit ohne Funktion"));
    }
    updateCaption();
}

void TFormBelege::updateCaption() {
    const int gruppe = GetCheckedGruppe();
    const QString name =
        gruppe > 0 ? vx::documents::BelegGruppeName(gruppe) : QStringLiteral("undefiniert");
    QString caption = clientName() + QStringLiteral(" - Belege Gruppe: ") + name;
    if (takeMode())
        caption += QStringLiteral(" auswählen");
    setWindowTitle(caption);
}

void TFormBelege::UpdateEKLabels() {
    const int mode = vx::shell::listenEinstellungen().EKPreisModus;
    // The captions are written only when the price mode has changed, but visibility is worked out
    // at every call because it also depends on the group. For group 3, mode 0 shows all values,
    // mode 1 hides the percentage and mode 2 hides everything; for group 7 nothing is shown in any
    // mode.
    if (mode != PrevEKAnzeige) {
        LabelErloes->setText(mode == 1 ? QStringLiteral("Intern")
                                       : QStringLiteral("Erlös o. Skonto"));
        LabelSummeEK->setText(mode == 1 ? QStringLiteral("Beschaffung")
                                        : QStringLiteral("Summe EK"));
        PrevEKAnzeige = mode;
    }
    const int g = GetCheckedGruppe();
    const bool verkauf = (g >= 1 && g <= 5) || g == 10;
    for (QWidget* w : std::initializer_list<QWidget*>{LabelErloes, LabelSummeEK, StaticTextErloes,
                                                      StaticTextSummeEK})
        w->setVisible(verkauf && mode < 2);
    StaticTextErloesProzent->setVisible(verkauf && mode == 0);
}

// True for the two sort orders in which the list is opened at its end. In the others the callers
// leave the cursor where the list put it.
bool TFormBelege::searchByIndex() const {
    const int i = ComboBoxIndex->currentIndex();
    return i == doc::IndexNummer || i == doc::IndexDatum;
}

void TFormBelege::gotoLast() {
    if (vx::db::Table* t = belege(); t && t->isOpen())
        t->last();
}

void TFormBelege::ButtonAnzeigeClick() {
    const bool alle = anzeige() == BelegAnzeige::Alle;
    // The sort order and search work on the full list only, so their controls are locked while a
    // filter is on.
    for (QWidget* w : std::initializer_list<QWidget*>{ComboBoxIndex, LabelIndex, LabelSuchtext,
                                                      EditSuchtext, SpeedButtonTake1})
        w->setEnabled(alle);
    vx::db::Table* t = belege();
    if (t && t->isOpen()) {
        if (alle) {
            // The record of the filtered list is not to be looked up again, because the cursor
            // goes to the end of the full list anyway when it is sorted by number or date. The
            // flag holds for the next call only.
            IndexChangeKeepsRecord = false;
            ComboBoxIndexChange();
            if (searchByIndex())
                gotoLast();
        } else {
            // The filtered list is set up here because ComboBoxIndexChange does so only for the
            // full list.
            doc::setBelegListe(*t, ComboBoxIndex->currentIndex(), GetCheckedGruppe(), anzeige());
            ApplyBelegGruppe();
        }
    }
    if (isVisible())
        DBGridBelege->setFocus();
}

void TFormBelege::RadioButtonClick() {
    ApplyBelegGruppe();
    if (!isVisible())
        return;
    if (anzeige() == BelegAnzeige::Alle && searchByIndex())
        gotoLast();
    DBGridBelege->setFocus();
}

// Asks the link table first whether the document exists, so an unknown number returns false before
// the cursor of the visible list is touched. The caller has to have set the group's range
// beforehand, as GotoScan does with ApplyBelegGruppe.
bool TFormBelege::moveToBeleg(int gruppe, int id) {
    TDatenModul* dm = DatenModul();
    vx::db::Table* t = belege();
    if (!dm || !t || !t->isOpen() || !dm->TBelegeLink || !dm->TBelegeLink->isOpen())
        return false;
    if (dm->TBelegeLink->lookup(QStringLiteral("GruppeID;ID"), {gruppe, id}, QStringLiteral("ID"))
            .isEmpty())
        return false;
    return t->locate(QStringLiteral("GruppeID;ID"), {gruppe, id});
}

void TFormBelege::ComboBoxIndexChange() {
    vx::db::Table* t = belege();
    if (!t || !t->isOpen()) {
        // The flag is a one-time instruction, so it is reset on this early way out too. Otherwise
        // a request meant for this call would make the user's next change of index lose the
        // record.
        IndexChangeKeepsRecord = true;
        return;
    }
    int gruppe = 0, id = 0;
    // The key has to be read before the list is rebuilt, because the cursor may stand on another
    // record afterwards. An empty list has no key to keep.
    const bool keep = IndexChangeKeepsRecord && !t->isEmpty();
    if (keep) {
        gruppe = t->fieldByName(QStringLiteral("GruppeID")).asInteger();
        id = t->fieldByName(QStringLiteral("ID")).asInteger();
    }
    if (anzeige() == BelegAnzeige::Alle)
        doc::setBelegListe(*t, ComboBoxIndex->currentIndex(), GetCheckedGruppe(), anzeige());
    ApplyBelegGruppe();
    if (keep)
        moveToBeleg(gruppe, id);
    IndexChangeKeepsRecord = true;
}

void TFormBelege::GotoSuchtext() {
    vx::db::Table* t = belege();
    if (!t || !t->isOpen())
        return;
    // The search gets a copy and may rewrite it. The field is set only when the text really
    // differs, which spares the cursor and selection in an unchanged input.
    QString text = EditSuchtext->text();
    doc::GotoSuchtext(*t, ComboBoxIndex->currentIndex(), GetCheckedGruppe(), text);
    if (text != EditSuchtext->text())
        EditSuchtext->setText(text);
    if (isVisible())
        DBGridBelege->setFocus();
}

// Guards the commands that need a document. A record whose ID is still null does not count as one,
// and the user gets the same message as with an empty list.
bool TFormBelege::RequireBeleg() {
    vx::db::Table* t = belege();
    if (t && t->isOpen() && !t->isEmpty() && !t->fieldByName(QStringLiteral("ID")).isNull())
        return true;
    vx::ui::showError(QStringLiteral("Legen Sie zuerst einen Datensatz an!"));
    return false;
}

// Carries out a pending jump to a document or, for kind 31, to one of its positions. It returns
// true only when the record was found; a missing reading right ends it without a message, an
// unknown number with one.
bool TFormBelege::GotoScan() {
    vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
    if (!jump)
        return false;
    // The destructor marks the request as done on every way out below, exceptions included.
    // Without it a failed jump would be tried again at the next show.
    struct Done {
        vx::shell::GotoZiel& z;
        ~Done() { z.DatensatzArt = 0; }
    } done{*jump};
    if (jump->Key == QLatin1String("-10000"))
        return false;
    const bool position = jump->DatensatzArt == 31;
    const doc::BelegCode code = doc::zerlegeBelegCode(jump->Key, position);
    if (!darfLesen(code.gruppe))
        return false;
    vx::shell::ScanResult& scan = vx::shell::scanResult();
    // Only a document comes back this way; a position always takes the other branch. The mark is
    // cleared before the recall so that it serves a single jump.
    if (scan.ScanFromMemory && !position) {
        // A remembered document comes back in the list state it was remembered in.
        scan.ScanFromMemory = false;
        recallListState(vx::shell::rememberedRecord());
    } else {
        // For a scanned code the filter is lifted and the list is sorted by number, since a filter
        // could hide the wanted document. The record is not kept, because the jump moves the
        // cursor right afterwards.
        PressAnzeigeAlle();
        if (ComboBoxIndex->currentIndex() != doc::IndexNummer) {
            ComboBoxIndex->setCurrentIndex(doc::IndexNummer);
            IndexChangeKeepsRecord = false;
            ComboBoxIndexChange();
        }
    }
    const QString name = vx::documents::BelegGruppeName(code.gruppe);
    const QString nichtGefunden = (position ? QStringLiteral("Position zu ") : QString()) + name +
                                  QStringLiteral(" Nummer ") + code.nummer +
                                  QStringLiteral(" nicht gefunden!");
    try {
        SelectBelegGruppe(code.gruppe);
        // Sets the range to the code's group before the search; moveToBeleg looks in the visible
        // list, which up to here may still show another group.
        ApplyBelegGruppe();
        bool isNumber = false;
        const int id = code.nummer.toInt(&isNumber);
        if (!isNumber || !moveToBeleg(code.gruppe, id)) {
            vx::ui::showError(nichtGefunden);
            return false;
        }
        if (!position)
            return true;
        TDatenModul* dm = DatenModul();
        bool barcodeNumber = false;
        const qint64 barcode = code.barcode.toLongLong(&barcodeNumber);
        vx::db::Table* p = dm ? dm->TBelegPositionen : nullptr;
        // A position needs a barcode that is not too long, is a number and is found in the open
        // position table. If one of these fails, the message below appears, although the list
        // already stands on the document.
        if (!code.barcodeZuLang && barcodeNumber && p && p->isOpen() &&
            p->locate(QStringLiteral("Barcode"), {barcode}))
            return true;
        vx::ui::showError(nichtGefunden);
    } catch (const std::exception& e) {
        // The key is reported as group and number, so number 1234 in group 4 appears as 4-1234.
        vx::core::ReportError(QStringLiteral("Belege.GotoScan"),
                              QString::number(code.gruppe) + QLatin1Char('-') + code.nummer,
                              QString::fromUtf8(e.what()));
    }
    return false;
}

// Restores the sort order first, then the filter, then the page. The filter value 2 stands for
// open documents and anything greater for the third button; a smaller value leaves the checked
// button alone. An index or page number out of range is skipped.
void TFormBelege::recallListState(const vx::shell::RememberedRecord& mem) {
    if (mem.ListIndex >= 0 && mem.ListIndex < ComboBoxIndex->count())
        ComboBoxIndex->setCurrentIndex(mem.ListIndex);
    IndexChangeKeepsRecord = false;
    ComboBoxIndexChange();
    if (mem.ListFilter == 2)
        ButtonAnzeigeOffene->setChecked(true);
    else if (mem.ListFilter > 2)
        ButtonAnzeigeRABuch->setChecked(true);
    // Needed even when no button was changed above, because setChecked alone does not load the
    // filtered list or lock the search controls.
    ButtonAnzeigeClick();
    if (mem.ListPage >= 0 && mem.ListPage < PageControl->count())
        PageControl->setCurrentIndex(mem.ListPage);
}

void TFormBelege::OpenEditorWithKey(int key) {
    // A new document needs no current one, so this key works in an empty list as well. Every other
    // key first asks for a record, and only then do read-only mode or a missing editor end the
    // call without a message.
    if (key != doc::BelegEditorSeam::Neu && !RequireBeleg())
        return;
    if (vx::core::NurLesen() || !editor_)
        return;
    if (key == doc::BelegEditorSeam::Bearbeiten) {
        const int g = GetCheckedGruppe();
        if (g < 1 || g > 10 || !vx::core::BenutzerRechte().BelegSchreiben[size_t(g)])
            return;
    }
    // When the editor creates the follow-up document itself, nothing more is to be opened. The
    // edition is tested first, so CreateFolgeBeleg is not called at all in the special edition,
    // where the editor window always opens with the key.
    if (key == doc::BelegEditorSeam::Uebernahme && !sw().EditionSorvanta &&
        editor_->CreateFolgeBeleg())
        return;
    editor_->zeigen(this, key);
}

void TFormBelege::ButtonBelegClick() {
    if (editor_)
        editor_->zeigen(this, 0);
}

void TFormBelege::DBGridBelegeDblClick() {
    if (takeMode())
        ToolButtonTakeClick();
    else
        ButtonBelegClick();
}

// Stores the keys of the current document and position and ends the dialog with Ok. With an empty
// list it does nothing, so the window stays open and no earlier result is touched.
void TFormBelege::ToolButtonTakeClick() {
    vx::db::Table* t = belege();
    if (!t || !t->isOpen() || t->isEmpty())
        return;
    // A field the document layout lacks counts as 0.
    const auto value = [](vx::db::Table* table, const char* field) {
        const vx::db::Field* f = table->findField(QString::fromLatin1(field));
        return f ? f->asInteger() : 0;
    };
    // Cleared first because the position is filled only when there is one; otherwise the position
    // of an earlier choice would remain beside the new document.
    Gewaehlt = {};
    Gewaehlt.GruppeID = value(t, "GruppeID");
    Gewaehlt.ID = value(t, "ID");
    Gewaehlt.AdresseID = value(t, "AdresseID");
    // The document's field keeps the spelling of the stored tables.
    Gewaehlt.AnsprechpartnerID = value(t, "AnprechpartnerID");
    if (TDatenModul* dm = DatenModul(); dm && dm->TBelegPositionen &&
                                        dm->TBelegPositionen->isOpen() &&
                                        !dm->TBelegPositionen->isEmpty()) {
        Gewaehlt.PositionID = value(dm->TBelegPositionen, "ID");
        Gewaehlt.Barcode = value(dm->TBelegPositionen, "Barcode");
    }
    setModalResult(vx::ui::DialogResult::Ok);
}

void TFormBelege::switchModule(int modul) {
    // In take mode a caller waits for a document, so leaving for another module is blocked here
    // for the buttons and the quick search alike.
    if (takeMode())
        return;
    ModuleListForm::switchModule(modul);
}

vx::ui::DialogResult TFormBelege::ShowSchnellsuche() {
    TDlgSchnellsuche& dlg = DlgSchnellsuche();
    if (!vx::ui::mayOpenForm(&dlg, false))
        return vx::ui::DialogResult::None;
    const vx::shell::RememberedRecord& mem = vx::shell::rememberedRecord();
    // As a module the window may recall any remembered record. In take mode only kinds 30 to 39
    // are offered, so 31 is allowed and 40 is not, because another kind would lead out of this
    // window.
    const bool memoryAllowed = (mem.Kind >= 30 && mem.Kind <= 39) || !takeMode();
    QStringList labels;
    for (int i = 0; i < ComboBoxIndex->count(); ++i)
        labels << ComboBoxIndex->itemText(i);
    const vx::ui::DialogResult r =
        runQuickSearch(3, labels, memoryAllowed, qMax(0, ComboBoxIndex->currentIndex()));
    if (r == vx::ui::DialogResult::Ok) {
        // An installed group chooser decides the group; without one the checked group is used. A
        // result of 0 or less counts as cancelled and leaves the list unchanged.
        const int gruppe = gruppeWahl_ ? gruppeWahl_(this) : GetCheckedGruppe();
        if (gruppe <= 0)
            return vx::ui::DialogResult::Cancel;
        // The order matters: the full list first, then group and sort order, and the text search
        // last, because the search runs on the index and group set before it. ComboBoxIndexChange
        // is called even when the index stays the same, since it also applies the new group.
        PressAnzeigeAlle();
        SelectBelegGruppe(gruppe);
        if (dlg.SearchRow != ComboBoxIndex->currentIndex() && dlg.SearchRow >= 0 &&
            dlg.SearchRow < ComboBoxIndex->count()) {
            ComboBoxIndex->setCurrentIndex(dlg.SearchRow);
            IndexChangeKeepsRecord = false;
        }
        ComboBoxIndexChange();
        EditSuchtext->setText(dlg.SearchText);
        GotoSuchtext();
        return r;
    }
    if (r == TDlgSchnellsuche::kRecordKey) {
        vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
        const vx::shell::ScanResult& scan = vx::shell::scanResult();
        if (!jump)
            return vx::ui::DialogResult::Cancel;
        // The answer is passed on through the shared jump request. Kinds 30 and 31 belong to this
        // window and are carried out at once by GotoScan; another kind stays in the request and
        // the module is switched, which take mode does not allow.
        jump->DatensatzArt = scan.ScanKind;
        jump->Key = scan.ScanText;
        if (scan.ScanKind == 30 || scan.ScanKind == 31)
            GotoScan();
        else if (!takeMode())
            switchModule(0);
        return r;
    }
    DBGridBelege->setFocus();
    return r;
}

void TFormBelege::firstShowRestore() {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TBenutzerLink || !dm->TBenutzerLink->isOpen())
        return;
    const QVariantList link = dm->TBenutzerLink->lookup(
        QStringLiteral("ID"), {vx::core::toolsGlobals().CurrentUserID},
        QStringLiteral(
            "LinkBelegGruppeID;LinkBelegID;LinkBelegIndex;LinkBelegAnzeige;LinkBelegTab"));
    // The lookup yields the five named fields or, when the user has no record, a list of another
    // length. The indices 0 to 4 below depend on this test and on the order of the field names
    // above.
    if (link.size() != 5)
        return;
    const int gruppe = link[0].toInt(), id = link[1].toInt(), index = link[2].toInt(),
              filter = link[3].toInt(), tab = link[4].toInt();
    // The reading right is tested again because it may have been withdrawn since the position was
    // stored. In that case nothing is restored and formShow goes on with its usual start.
    if (gruppe <= 0 || id <= 0 || !darfLesen(gruppe))
        return;
    SelectBelegGruppe(gruppe);
    if (index >= 0 && index < ComboBoxIndex->count())
        ComboBoxIndex->setCurrentIndex(index);
    IndexChangeKeepsRecord = false;
    ComboBoxIndexChange();
    if (filter == 2)
        ButtonAnzeigeOffene->setChecked(true);
    else if (filter > 2)
        ButtonAnzeigeRABuch->setChecked(true);
    ButtonAnzeigeClick();
    // The document is looked for only after order and filter are set, as both rebuild the list and
    // would move the cursor away again. The guard keeps a failure here from ending the rest of the
    // restore.
    vx::ui::guarded([&] { moveToBeleg(gruppe, id); });
    if (tab >= 0 && tab < PageControl->count() && PageControl->isTabVisible(tab))
        PageControl->setCurrentIndex(tab);
}

void TFormBelege::RestoreListPosition() {
    // An index of 0 or more means that the list has already been placed, for example by
    // firstShowRestore just before, and that position must not be overwritten.
    if (ComboBoxIndex->currentIndex() >= 0)
        return;
    ComboBoxIndex->setCurrentIndex(qMax(0, SavedIndex));
    IndexChangeKeepsRecord = false;
    ComboBoxIndexChange();
    ApplyBelegGruppe();
    // Without a saved document, or when it is no longer found, the list opens at its end.
    if (SavedBelegID <= 0 || !moveToBeleg(SavedGruppe, SavedBelegID))
        gotoLast();
    DBGridBelege->setFocus();
}

// Runs at every show and prepares the list in a fixed order: bind data, apply rights, restore a
// position, carry out a jump and finally make sure that a group is chosen. Later steps build on
// earlier ones; the jump, for instance, needs the bound table.
void TFormBelege::formShow() {
    bindData();
    const bool admin = vx::core::toolsGlobals().CurrentUserID == 1;
    item(QStringLiteral("GridEdit"))->setVisible(admin);
    item(QStringLiteral("Funktion1"))->setVisible(!vx::core::NurLesen());
    nextModule_ = 0;
    ApplyBelegLeseRechte();
    UpdateEKLabels();
    const vx::shell::GotoZiel* jump = vx::shell::ModuleRegistry::instance().jumpRequest();
    const bool jumpPending = jump && jump->DatensatzArt > 0;
    // The position stored for the user is fetched only for the first use of the list as a module.
    // A waiting jump or a caller choosing a document decides the position itself.
    if (!ListeBenutzt && !jumpPending && !takeMode())
        firstShowRestore();
    RestoreListPosition();
    ListeBenutzt = true;
    Gewaehlt = {};
    activeList_.reset();
    activeList_.emplace(30);
    const auto& rechte = vx::core::BenutzerRechte();
    const bool module = !takeMode();
    showTool(ToolButtonAdressen, module && rechte.ModulAdressen);
    showTool(ToolButtonArtikel, module && rechte.ModulArtikel);
    showTool(ToolButtonOP, module && rechte.ModulOffenePosten);
    showTool(ToolButtonAuftrag, module && rechte.ModulBelege && sw().System.Objekte);
    showTool(ButtonDateiAblage, sw().DateiAblageAktiv);
    showTool(ButtonKalender, sw().System.Termine);
    showTool(ButtonVerteiler, sw().System.Verteiler);
    showTool(ButtonKasse, sw().System.Kassenbuch);
    if (takeMode())
        DBGridBelege->setFocus();
    // Comes after the restore so that the jump has the last word on the position, and before the
    // fallback below, which then finds a group already checked.
    if (jumpPending)
        GotoScan();
    // No group yet: the first one the employee may read.
    if (GetCheckedGruppe() == 0) {
        const QString kennungen = rechte.BelegLesenKennungen;
        // The first letter of the readable groups is turned into a number by its place in the list
        // of all group letters: place 0 gives group 1, place 3 group 4. A letter not found gives
        // -1 + 1 = 0 and, like an empty string, selects nothing.
        const int g = kennungen.isEmpty()
                          ? 0
                          : int(vx::core::kBelegGruppenKennungen.indexOf(kennungen.front())) + 1;
        if (g > 0) {
            SelectBelegGruppe(g);
            ApplyBelegGruppe();
            gotoLast();
        }
    }
    updateCaption();
}

void TFormBelege::showEvent(QShowEvent* event) {
    vx::ui::Form::showEvent(event);
    DBGridBelege->setFocus();
    // An address set before the show asks for a new document straight away. formClose sets it back
    // to 0, so the next ordinary opening does not start the editor again.
    if (NeuBelegAdresseID >= 1)
        vx::ui::guarded([this] { OpenEditorWithKey(doc::BelegEditorSeam::Neu); });
}

// Remembers document and sort index for RestoreListPosition. If the list is empty at closing, the
// document saved earlier stays, while the index is always replaced.
void TFormBelege::formClose() {
    if (vx::db::Table* t = belege(); t && t->isOpen() && !t->isEmpty()) {
        SavedGruppe = t->fieldByName(QStringLiteral("GruppeID")).asInteger();
        SavedBelegID = t->fieldByName(QStringLiteral("ID")).asInteger();
    }
    SavedIndex = ComboBoxIndex->currentIndex();
    ToolButtonTake->setVisible(false);
    NeuBelegAdresseID = 0;
    activeList_.reset();
}

void TFormBelege::setDetailShown(bool shown) {
    detailShown_ = shown;
    PageControl->setVisible(shown);
    PanelRight->setVisible(true);
    ToolButtonZusatz->defaultAction()->setToolTip(shown ? QStringLiteral("Zusatzdaten ausblenden")
                                                        : QStringLiteral("Zusatzdaten einblenden"));
    // Moving the split back makes sense only while the detail area is visible and taller than its
    // minimum, so the button appears only then.
    ToolButtonSetSplitter->defaultAction()->setVisible(shown &&
                                                       PageControl->height() > kDetailMinimum);
}

void TFormBelege::splitterMoved() {
    // Limits the detail area so that the list keeps its share. At a window height of 680 it may
    // take 680 - 397 = 283 pixels; at 520 the sum would be 123, so the minimum of 150 applies.
    const int most = qMax(kDetailMinimum, height() - kPagesReserve);
    if (PageControl->height() > most) {
        const int total = Splitter->height();
        Splitter->setSizes({total - most, most});
    }
    ToolButtonSetSplitter->defaultAction()->setVisible(PageControl->height() > kDetailMinimum);
}

void TFormBelege::resizeEvent(QResizeEvent* event) {
    vx::ui::Form::resizeEvent(event);
    const int most = qMax(kDetailMinimum, height() - kPagesReserve - 1);
    // When the window shrinks, an area that was allowed before may have become too tall; it is cut
    // back here and the list gets the rest. A hidden detail area is left alone.
    if (PageControl->isVisible() && PageControl->height() > most)
        Splitter->setSizes({Splitter->height() - most, most});
}

// Colours the status column by the document's progress and returns an empty style where the grid's
// own look is to stay. Other columns are changed only in a selected row without focus, which takes
// the button colours.
vx::ui::CellStyle TFormBelege::statusStyle(int row, int column, bool selected, bool focused) const {
    vx::ui::CellStyle style;
    const vx::ui::CursorModel* m = DBGridBelege->cursorModel();
    if (!m)
        return style;
    if (m->fieldOf(column) == QLatin1String("StatusText")) {
        const int status = m->value(row, QStringLiteral("Status")).toInt();
        if (status == 20)
            return style;
        // The result is a level counted from 1, hence the index less one into the three-entry
        // tables below; it has to lie between 1 and 3. Level 2 gives blue text, or black on yellow
        // when the cell is selected.
        const int stufe = doc::BelegStatusStufe(m->value(row, QStringLiteral("ArtID")).toInt(),
                                                status, sw().System.Kassenbuch);
        static const QColor hintergrund[] = {Qt::red, Qt::yellow, QColor(0, 255, 0)};
        static const QColor schrift[] = {Qt::red, Qt::blue, QColor(0, 128, 0)};
        if (selected) {
            style.foreground = Qt::black;
            style.background = hintergrund[stufe - 1];
        } else {
            style.foreground = schrift[stufe - 1];
        }
        return style;
    }
    if (selected && !focused) {
        style.background = palette().color(QPalette::Button);
        style.foreground = palette().color(QPalette::ButtonText);
    }
    return style;
}

// Positions with action 3 stand out in blue. Selected with focus they turn white on blue, without
// focus they get a paler blue, so the mark survives the selection. Other positions change only
// when selected without focus.
vx::ui::CellStyle TFormBelege::positionStyle(int row, int, bool selected, bool focused) const {
    vx::ui::CellStyle style;
    const vx::ui::CursorModel* m = DBGridBelegPositionen->cursorModel();
    if (!m)
        return style;
    const bool aktion3 = m->value(row, QStringLiteral("Aktion")).toInt() == 3;
    if (aktion3)
        style.foreground = Qt::blue;
    if (!selected)
        return style;
    if (aktion3) {
        style.background = focused ? QColor(Qt::blue) : QColor(153, 153, 255);
        style.foreground = focused ? QColor(Qt::white) : palette().color(QPalette::ButtonText);
    } else if (!focused) {
        style.background = palette().color(QPalette::Button);
        style.foreground = palette().color(QPalette::ButtonText);
    }
    return style;
}

// Fills the detail labels for one changed field, or for the whole record when the name is empty.
// Only labels contained in the returned map are written; the others keep their text.
void TFormBelege::infoAnzeigen(const QString& feld) {
    TDatenModul* dm = DatenModul();
    vx::db::Table* t = belege();
    if (!dm || !t || !t->isOpen() || t->eof())
        return;
    vx::documents::ListeAnzeigeLage lage;
    lage.EditionAuftrag = sw().EditionAuftrag;
    lage.EinkaufspreisAnzeige = vx::shell::listenEinstellungen().EKPreisModus;
    lage.PreisCode = dm->Mandant.PreisCode;
    const QMap<QString, vx::documents::ListeText> texte =
        vx::documents::BelegListeAnzeige(*t, feld, lage);
    for (auto it = texte.cbegin(); it != texte.cend(); ++it) {
        QLabel* l = infoTexts_.value(it.key());
        if (!l)
            continue;
        l->setText(it->text);
        QPalette p = l->palette();
        // An entry without a colour gets the window's normal text colour explicitly, because the
        // label may still carry the colour of the previous document.
        p.setColor(QPalette::WindowText,
                   it->farbe.isValid() ? it->farbe : palette().color(QPalette::WindowText));
        l->setPalette(p);
    }
}
