/*
 * Builds the common parts of the module windows and runs them as selections, with shared handling
 * of list keys, menu items and saved grid columns. The build steps depend on each other:
 * setUpWindow creates the layout that the panels, the menu bar and the status bar go into,
 * buildTopPanel creates the tool bar for the module buttons and the search panel, and buildMenuBar
 * must precede addMenu. useCatalogueItems changes how later addItem calls connect their items. The
 * take button doubles as the mode flag that takeMode reads.
 */
#include "shell/lists/forms/ModuleListForm.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DataSetKeys.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/GridColumnEdit.h"
#include "platform/ui/KeyModifiers.h"
#include "platform/ui/TableKeys.h"
#include "platform/ui/WindowButtons.h"
#include "shell/lists/forms/ListSelection.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::shell {

namespace {

// Reads the current user at each call, so a change of user counts from the next column action on.
bool columnsAdministrator() {
    return vx::core::toolsGlobals().CurrentUserID == 1;
}

}  // namespace

// isHidden reads the button's own flag and works before the window is shown, when isVisible would
// still be false. runPermanentListSelection shows the button for looking up too, merely disabled,
// so the answer is true there as well.
bool ModuleListForm::takeMode() const {
    return !ToolButtonTake->isHidden();
}

// The target is stored first, so it is in place when the result takes effect. Cancel keeps the
// switch from looking like a taken record.
void ModuleListForm::switchModule(int modul) {
    nextModule_ = modul;
    setModalResult(vx::ui::DialogResult::Cancel);
}

// The client name is joined to the caption without a separator, so the caption brings its own:
// client "A" and " - Artikel" give "A - Artikel". A "-" keeps the old caption only when the client
// name is empty.
vx::ui::DialogResult ModuleListForm::runSelection(QWidget* control, bool choosing,
                                                  const QString& chooseCaption,
                                                  const QString& lookUpCaption) {
    const QString client = clientName();
    return runPermanentListSelection({this, ToolButtonTake}, control, choosing,
                                     client + chooseCaption, client + lookUpCaption);
}

// Both captions are "-", so a title set beforehand, for example by showGlobalCaption, stays.
void ModuleListForm::runGlobal(QWidget* control) {
    setGlobalMode(true);
    runPermanentListSelection({this, ToolButtonTake}, control, false, QStringLiteral("-"),
                              QStringLiteral("-"));
}

// Empty when there is no data module, the client table is closed or the current ID is not found;
// callers then build their captions without a name.
QString ModuleListForm::clientName() {
    TDatenModul* dm = DatenModul();
    if (!dm || !dm->TMandanten || !dm->TMandanten->isOpen())
        return {};
    const QVariantList found = dm->TMandanten->lookup(QStringLiteral("ID"), {dm->Mandant.ID},
                                                      QStringLiteral("Bezeichnung"));
    return found.isEmpty() ? QString() : found.first().toString();
}

// Names the keys that belong to the search text while it has the focus, so that they are not also
// used for the list. With Alt or Ctrl held the answer is false.
bool ModuleListForm::searchTextKeepsKey(const QKeyEvent& event) const {
    if (focusWidget() != EditSuchtext || !vx::ui::noAltCtrl(event))
        return false;
    switch (event.key()) {
        case Qt::Key_Escape:
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Up:
        case Qt::Key_Down:
            return true;
        default:
            return false;
    }
}

ModuleListForm::ListKey ModuleListForm::handleListKey(const QKeyEvent& event, vx::db::Table& table,
                                                      int rights, bool editorThere,
                                                      const QString& objectText) {
    // Without an editor the bits 1, 2 and 8 are dropped and bit 4, which openKey needs, stays:
    // rights 15 become 4.
    if (!editorThere)
        rights &= ~(1 | 2 | 8);
    vx::ui::TableKeys keys(table);
    ListKey result;
    result.openKey = event.key() == vx::ui::KeySearch && vx::ui::noAltCtrl(event) && (rights & 4);
    result.handled =
        vx::ui::handleDataSetKey(event.key(), event.modifiers(), keys, true, rights, objectText);
    // Read after the key was handled, because the key itself may have started or ended an edit.
    result.editing = table.state() == vx::db::State::Insert || table.state() == vx::db::State::Edit;
    return result;
}

void ModuleListForm::changeEvent(QEvent* event) {
    vx::ui::Form::changeEvent(event);
    // The state change event also comes for maximising and restoring, hence the isMinimized test.
    // Main windows that are hidden or already minimised are left alone.
    if (!minimisesProgram_ || event->type() != QEvent::WindowStateChange || !isMinimized())
        return;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && qobject_cast<QMainWindow*>(w) && w->isVisible() && !w->isMinimized())
            w->showMinimized();
}

void ModuleListForm::showGlobalCaption(const QString& what) {
    setWindowTitle(clientName() + QStringLiteral(" - ") + what);
}

void ModuleListForm::setUpWindow(const QString& caption, int helpCode) {
    setWindowTitle(caption);
    setKeyPreview(true);
    setHelpCode(helpCode);
    setSizeGripEnabled(true);
    // Passing the window as parent installs the layout. Later parts are appended with
    // layout()->addWidget, so the order of the calls is their order from top to bottom.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
}

void ModuleListForm::buildTopPanel(const QString& takeHint) {
    auto* top = new QWidget(this);
    top->setObjectName(QStringLiteral("PanelTop"));
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(1);
    ToolButtonTake = new QToolButton(top);
    ToolButtonTake->setObjectName(QStringLiteral("ToolButtonTake"));
    ToolButtonTake->setText(QStringLiteral("Übernehmen"));
    ToolButtonTake->setToolTip(takeHint);
    ToolButtonTake->setAutoRaise(true);
    // Hidden from the start, so takeMode is false until a selection shows the button.
    ToolButtonTake->setVisible(false);
    row->addWidget(ToolButtonTake);
    ToolBar1 = new QToolBar(top);
    ToolBar1->setObjectName(QStringLiteral("ToolBar1"));
    row->addWidget(ToolBar1, 1);
    layout()->addWidget(top);
}

QToolButton* ModuleListForm::addModuleButton(int modul) {
    static const struct {
        const char* name;
        const char* text;
        const char* hint;
    } kModules[] = {
        {"ToolButtonAdressen", "Adressen", "Adressen [Alt]+[1]"},
        {"ToolButtonArtikel", "Artikel", "Artikel [Alt]+[2]"},
        {"ToolButtonBelege", "Belege", "Belege [Alt]+[3]"},
        {"ToolButtonOP", "OP", "Offene Posten [Alt]+[4]"},
        {"ToolButtonAuftrag", "Arbeiten", "Arbeiten [Alt]+[5]"},
    };
    // Modules count from 1, the table from 0: modul 3 gives "ToolButtonBelege". The assertion is
    // gone in release builds, so callers must keep to 1 to 5.
    Q_ASSERT(modul >= 1 && modul <= 5);
    const auto& m = kModules[modul - 1];
    return vx::ui::addToolBarButton(ToolBar1, QString::fromLatin1(m.name),
                                    QString::fromLatin1(m.text), QString::fromLatin1(m.hint));
}

void ModuleListForm::addSearchPanel(const QStringList& sortCaptions, const QString& sortHint,
                                    const QString& searchHint) {
    auto* search = new QWidget(ToolBar1);
    search->setObjectName(QStringLiteral("PanelSearch"));
    auto* s = new QHBoxLayout(search);
    s->setContentsMargins(6, 0, 6, 0);
    LabelIndex = new QLabel(QStringLiteral("S&ortieren"), search);
    LabelIndex->setObjectName(QStringLiteral("LabelIndex"));
    ComboBoxIndex = new QComboBox(search);
    ComboBoxIndex->setObjectName(QStringLiteral("ComboBoxIndex"));
    if (!sortHint.isEmpty())
        ComboBoxIndex->setToolTip(sortHint);
    ComboBoxIndex->addItems(sortCaptions);
    // Qt selects the first entry when an empty combo box is filled; this clears it, so no sort
    // order is preselected.
    ComboBoxIndex->setCurrentIndex(-1);
    LabelIndex->setBuddy(ComboBoxIndex);
    LabelSuchtext = new QLabel(QStringLiteral("Suchtext"), search);
    LabelSuchtext->setObjectName(QStringLiteral("LabelSuchtext"));
    EditSuchtext = new QLineEdit(search);
    EditSuchtext->setObjectName(QStringLiteral("EditSuchtext"));
    if (!searchHint.isEmpty())
        EditSuchtext->setToolTip(searchHint);
    EditSuchtext->setMinimumWidth(120);
    SpeedButtonTake1 = new QToolButton(search);
    SpeedButtonTake1->setObjectName(QStringLiteral("SpeedButtonTake1"));
    SpeedButtonTake1->setText(QStringLiteral("Suchen"));
    SpeedButtonTake1->setToolTip(QStringLiteral("Suche starten"));
    for (QWidget* w : std::initializer_list<QWidget*>{LabelIndex, ComboBoxIndex, LabelSuchtext,
                                                      EditSuchtext, SpeedButtonTake1})
        s->addWidget(w);
    ToolBar1->addWidget(search);
    // Lets this window's eventFilter see the events of both controls before they do.
    EditSuchtext->installEventFilter(this);
    ComboBoxIndex->installEventFilter(this);
}

void ModuleListForm::addStatusBar() {
    StatusBar = new QStatusBar(this);
    StatusBar->setObjectName(QStringLiteral("StatusBar"));
    // setUpWindow already gave the window its own size grip.
    StatusBar->setSizeGripEnabled(false);
    layout()->addWidget(StatusBar);
}

void ModuleListForm::buildMenuBar(bool nativeMenuBar) {
    MainMenu = new QMenuBar(this);
    MainMenu->setObjectName(QStringLiteral("MainMenu"));
    // Keeps the bar inside the window on platforms that would move it to a menu bar of the
    // desktop.
    if (!nativeMenuBar)
        MainMenu->setNativeMenuBar(false);
    layout()->setMenuBar(MainMenu);
}

QMenu* ModuleListForm::addMenu(const char* name, const QString& caption) {
    QMenu* menu = MainMenu->addMenu(caption);
    menu->setObjectName(QString::fromLatin1(name));
    menu->menuAction()->setObjectName(menu->objectName());
    items_.insert(menu->objectName(), menu->menuAction());
    return menu;
}

QMenu* ModuleListForm::addSubMenu(QMenu* parent, const char* name, const QString& caption) {
    QMenu* menu = parent->addMenu(caption);
    menu->menuAction()->setObjectName(QString::fromLatin1(name));
    items_.insert(menu->menuAction()->objectName(), menu->menuAction());
    return menu;
}

// Call it before the first addItem that should follow it: the lists are consulted when an item is
// added, and items added earlier stay unconnected.
void ModuleListForm::useCatalogueItems(const QStringList& ownItems, const QStringList& heldItems) {
    catalogueItems_ = true;
    ownItems_ = ownItems;
    heldItems_ = heldItems;
}

QAction* ModuleListForm::addItem(QMenu* menu, const char* name, const QString& caption,
                                 const QKeySequence& shortcut) {
    const QString itemName = QString::fromLatin1(name);
    QAction* a = menu->addAction(caption);
    a->setObjectName(itemName);
    if (!shortcut.isEmpty()) {
        a->setShortcut(shortcut);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // With this shortcut context the key works while the focus is in a widget that holds the
        // action, or in that widget's children. Adding the action to the window extends the key to
        // the whole window.
        if (itemKeysOnWindow_)
            addAction(a);
    }
    items_.insert(itemName, a);
    // Own items come back unconnected, and the caller attaches their action.
    if (!catalogueItems_ || ownItems_.contains(itemName))
        return a;
    if (heldItems_.contains(itemName)) {
        a->setEnabled(false);
    } else {
        // Asked once, while the menu is built, so commands must be registered before that; an item
        // without a command stays disabled. "Anredeformen1", for instance, is enabled if
        // registerLists has already run.
        a->setEnabled(vx::ui::catalogue().hasCommand(itemName));
        vx::ui::connectGuarded(a, &QAction::triggered, this,
                               [this, itemName] { vx::ui::catalogue().run(itemName, this); });
    }
    return a;
}

// Drops saved columns whose field the table does not have and keeps the order of the rest: saved
// A, B, C with no field B gives A, C.
vx::ui::GridLayout ModuleListForm::knownColumns(const vx::ui::GridLayout& layout,
                                                const vx::db::Table& table) {
    vx::ui::GridLayout known;
    for (const vx::ui::ColumnLayout& c : layout)
        if (table.findField(c.fieldName))
            known << c;
    return known;
}

vx::ui::GridLayout ModuleListForm::loadColumnFile(const QString& stem, int dpiMode,
                                                  const vx::db::Table& table) {
    vx::ui::GridLayoutLoader loader;
    const std::optional<vx::ui::GridLayout> saved =
        loader.loadFirst(vx::ui::layoutCandidates({stem}, dpiMode));
    // An empty layout can mean that no file was found or that none of its columns is known;
    // callers cannot tell the two apart.
    return saved ? knownColumns(*saved, table) : vx::ui::GridLayout();
}

void ModuleListForm::addGridColumn(vx::ui::DbGrid& grid, const QStringList& fieldNames) {
    // The menu is the administrator's; the action checks it again.
    if (columnsAdministrator())
        vx::ui::addChosenColumn(grid, fieldNames);
}

void ModuleListForm::removeGridColumn(vx::ui::DbGrid& grid) {
    if (columnsAdministrator())
        vx::ui::removeRightColumn(grid);
}

void ModuleListForm::saveColumnFile(const vx::ui::DbGrid& grid, const QString& stem, int dpiMode,
                                    const QString& question) {
    // The right is tested first, so other users do not even see the question.
    if (!columnsAdministrator() || !vx::ui::askYesNo(question))
        return;
    grid.saveLayout(vx::ui::layoutSavePath(stem, dpiMode));
}

// The widgets belong to their Qt parents, and the returned struct merely points to them. The
// splitter is not yet in the window's layout nor the grid in the row; the caller places both.
ModuleListForm::ListClient ModuleListForm::buildListClient(const QString& gridName) {
    ListClient l{};
    l.splitter = new QSplitter(Qt::Vertical, this);
    l.splitter->setObjectName(QStringLiteral("Splitter"));
    // Keeps a pane from being dragged down to nothing.
    l.splitter->setChildrenCollapsible(false);
    l.client = new QWidget(l.splitter);
    l.client->setObjectName(QStringLiteral("PanelClient"));
    l.row = new QHBoxLayout(l.client);
    l.row->setContentsMargins(0, 0, 0, 0);
    l.grid = new vx::ui::DbGrid(l.client);
    l.grid->setObjectName(gridName);
    l.grid->setReadOnly(true);
    l.grid->setAlwaysShowSelection(true);
    // Makes Qt emit customContextMenuRequested instead of opening a menu itself, so a handler has
    // to be connected.
    l.grid->setContextMenuPolicy(Qt::CustomContextMenu);
    l.grid->installEventFilter(this);
    return l;
}

}  // namespace vx::shell
