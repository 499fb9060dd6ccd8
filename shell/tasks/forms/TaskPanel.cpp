/*
 * Shows the desk's task list and runs its commands on the selected row. Buttons, menus, double
 * clicks and keys end in methods that note the row's ID, place the view or dm_.TAufgaben on it,
 * and hand the work to an entry of taskServices(); then the list is usually read again.
 * RefreshTaskPanel copies the state of the buttons into list_, which ranges the view. A special
 * view (a history or one group) replaces that choice until ShowNormalView or a refresh ends it.
 * days_ remembers the last quick step, so repeated clicks on week or month add up.
 */
#include "shell/tasks/forms/TaskPanel.h"

#include "core/datamodule/TDatenModul.h"
#include "core/records/DatasetHelpers.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/SpinEditPlus.h"
#include "platform/ui/TDlgSelect.h"
#include "platform/ui/WindowService.h"
#include "shell/forms/TVelmarixMainForm.h"
#include "shell/tasks/TaskCellStyle.h"
#include "shell/tasks/TaskDelete.h"
#include "shell/tasks/TaskKinds.h"
#include "shell/tasks/TaskLinks.h"
#include "shell/tasks/TaskRecurrence.h"
#include "shell/tasks/TaskServices.h"
#include "shell/tasks/forms/TDlgWiedervorlageDruck.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace vx::shell::tasks {

namespace {

// Kept in the stored form, in which "&&" stands for one ampersand; setHeading passes it through
// ShownCaption before it is shown.
const QString kHeading = QStringLiteral("Aufgaben && Wiedervorlagen");

// The object name is the key by which buttonOf, wire() and click() find the button again, so a
// renamed button has to be renamed there too. Auto-default is off so that Enter in a surrounding
// dialog does not press it.
QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption,
                        const QString& hint = {}) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QString::fromUtf8(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

QLabel* makeLabel(QWidget* parent, const char* name, const QString& caption,
                  const QString& hint = {}) {
    auto* l = new QLabel(caption, parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setToolTip(hint);
    return l;
}

void setHeading(QLabel* label, const QString& stored, const QColor& colour) {
    label->setText(ShownCaption(stored));
    label->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; padding: 2px; }")
                             .arg(colour.name()));
}

// Searches all descendants by object name and gives null for an unknown one. Nearly all callers
// use the result untested, so the name must be one that build() has given out.
QPushButton* buttonOf(const QWidget* w, const char* name) {
    return w->findChild<QPushButton*>(QString::fromUtf8(name));
}

// Turns the select dialog's result into the Choice that the recurrence code understands: Yes, No
// and Abort are the first, second and third button. None means the dialog did not open, and any
// other result counts as closed. HandleRecurrence leaves the task alone for the last three cases.
Choice selectThree(const QString& headline, const QStringList& buttons, const QStringList& texts) {
    vx::ui::SelectRequest r;
    r.headline = headline;
    r.buttons = buttons;
    r.texts = texts;
    r.helpNumber = 1;
    switch (vx::ui::selectChoice(r)) {
        case vx::ui::DialogResult::Yes:
            return Choice::First;
        case vx::ui::DialogResult::No:
            return Choice::Second;
        case vx::ui::DialogResult::Abort:
            return Choice::Third;
        case vx::ui::DialogResult::None:
            return Choice::NotOpened;
        default:
            return Choice::Closed;
    }
}

}  // namespace

// The order of the calls matters: build() creates the widgets that the other steps look up, and
// wire() connects them only after their start values are set, so setting those runs no handler. No
// rows are loaded here; the grid gets its data source in the first RefreshTaskPanel that finds the
// table open.
TaskPanel::TaskPanel(TVelmarixMainForm& main, TDatenModul& dm, QWidget* parent)
    : QWidget(parent), main_(main), dm_(dm), list_(*dm.TBenutzerAufgaben) {
    setObjectName(QStringLiteral("PanelAufgaben"));
    build();
    buildMenus();
    wire();
    updateServiceButtons();
    UpdatePanelButtons();
}

TaskPanel::~TaskPanel() {
    // The grid is a child widget, and QWidget deletes its children only after the panel's own
    // members are gone. Letting go of the data source here keeps the grid from using it during
    // that time.
    grid_->setDataSource(nullptr);
}

void TaskPanel::build() {
    auto* lay = new QGridLayout(this);
    lay->setContentsMargins(4, 4, 4, 4);
    heading_ = makeLabel(this, "StaticTextWT", QString());
    setHeading(heading_, kHeading, QColor(128, 128, 128));
    // A QLabel has no click signal, so double clicks on the heading reach the panel through
    // eventFilter.
    heading_->installEventFilter(this);
    lay->addWidget(heading_, 0, 0);

    grid_ = new vx::ui::DbGrid(this);
    grid_->setObjectName(QStringLiteral("DBGridWT"));
    grid_->setReadOnly(true);
    grid_->setAlwaysShowSelection(true);
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    grid_->setStyleSheet(QStringLiteral("QTableView { background: #ffffe1; }"));
    grid_->installEventFilter(this);
    lay->addWidget(grid_, 1, 0);
    lay->setRowStretch(1, 1);
    lay->setColumnStretch(0, 1);

    auto* side = new QVBoxLayout;
    lay->addLayout(side, 0, 1, 2, 1);
    side->addWidget(makeButton(this, "ButtonKalender", QStringLiteral("Kalender")));
    auto* anzeige = makeLabel(this, "StaticTextAnzeige", QStringLiteral("Anzeige"));
    anzeige->setContextMenuPolicy(Qt::CustomContextMenu);
    anzeige->installEventFilter(this);
    side->addWidget(anzeige);

    eigene_ = makeButton(this, "ButtonWiedervorlage", QStringLiteral("Eigene"),
                         QStringLiteral("Eigene Aufgaben und Wiedervorlagen anzeigen"));
    allgemeine_ = makeButton(this, "ButtonAufgaben", QStringLiteral("Allgemeine"),
                             QStringLiteral("Aufgaben, die keinem Mitarbeiter zugewiesen wurden"));
    nachfassen_ = makeButton(this, "ButtonNachfassen", QStringLiteral("Nachfassen"),
                             QStringLiteral("Aufgaben zur Nachbearbeitung von Angeboten"));
    // A button group is exclusive by default, so exactly one of the three views stays pressed.
    // SetSpecialView lifts this while a history or a group is shown.
    views_ = new QButtonGroup(this);
    for (QPushButton* b : {eigene_, allgemeine_, nachfassen_}) {
        b->setCheckable(true);
        views_->addButton(b);
        side->addWidget(b);
    }
    eigene_->setChecked(true);

    offene_ = makeButton(this, "ButtonAnzeigeOffene", QStringLiteral("Aktive"),
                         QStringLiteral("Nur offene anzeigen"));
    erledigte_ = makeButton(this, "ButtonAnzeigeErledigte", QStringLiteral("Erledigte"),
                            QStringLiteral("Nur erledigte anzeigen"));
    states_ = new QButtonGroup(this);
    auto* stateRow = new QHBoxLayout;
    for (QPushButton* b : {offene_, erledigte_}) {
        b->setCheckable(true);
        states_->addButton(b);
        stateRow->addWidget(b);
    }
    offene_->setChecked(true);
    side->addLayout(stateRow);

    auto* limitRow = new QHBoxLayout;
    limit_ = new QCheckBox(this);
    limit_->setObjectName(QStringLiteral("CheckBoxLimit"));
    limit_->setToolTip(QStringLiteral("Anzeige limitieren"));
    limit_->setChecked(true);
    anzeige_ = new vx::ui::TSpinEditPlus(this);
    anzeige_->setObjectName(QStringLiteral("EditAnzeige"));
    // refresh() reads these limits back to clamp the stored setting, so a changed range takes
    // effect there as well.
    anzeige_->setMinValue(1);
    anzeige_->setMaxValue(360);
    anzeige_->setValue(1);
    labelTage_ = makeLabel(this, "LabelTage", QStringLiteral("Tage"));
    limitRow->addWidget(limit_);
    limitRow->addWidget(anzeige_);
    limitRow->addWidget(labelTage_);
    side->addLayout(limitRow);

    side->addWidget(makeButton(this, "ButtonNew", QStringLiteral("Erfassen"),
                               QStringLiteral("Aufgabe/Wiedervorlage eingeben [F2]")));
    side->addWidget(makeButton(this, "ButtonEdit", QStringLiteral("Ändern"),
                               QStringLiteral("Aufgabe/Wiedervorlage bearbeiten [F8]")));
    side->addWidget(makeButton(this, "ButtonDelete", QStringLiteral("Löschen"),
                               QStringLiteral("Aufgabe/Wiedervorlage löschen [F7]")));
    side->addWidget(makeButton(this, "ButtonErledigt", QStringLiteral("Erledigt"),
                               QStringLiteral("Aufgabe/Wiedervorlage buchen [Strg]+[B]")));
    side->addWidget(makeButton(this, "ButtonPrint", QStringLiteral("Drucken"),
                               QStringLiteral("Liste der Wiedervorlagen drucken [Strg]+[P]")));
    QPushButton* timer =
        makeButton(this, "ButtonTimer", QStringLiteral("Stoppuhr"),
                   QStringLiteral("Timer für diese Aufgabe starten oder anhalten"));
    // A checkable button flips before its click handler runs. That is why stopWatch() has to
    // release it again each time it refuses to start.
    timer->setCheckable(true);
    side->addWidget(timer);

    auto* termin = makeLabel(this, "StaticTextTerminierung", QStringLiteral("Terminierung"));
    termin->installEventFilter(this);
    side->addWidget(termin);
    auto* tageRow = new QHBoxLayout;
    // The two words around the field act as shortcuts: eventFilter sets 1 day on a click on "um"
    // and 360 days on a click on "Tage".
    QLabel* um = makeLabel(this, "Label3", QStringLiteral("um"), QStringLiteral("ein Tag"));
    editTage_ = new vx::ui::TSpinEditPlus(this);
    editTage_->setObjectName(QStringLiteral("EditTage"));
    editTage_->setMinValue(1);
    editTage_->setMaxValue(360);
    editTage_->setValue(1);
    editTage_->installEventFilter(this);
    QLabel* tage = makeLabel(this, "Label4", QStringLiteral("Tage"), QStringLiteral("ganzes Jahr"));
    um->installEventFilter(this);
    tage->installEventFilter(this);
    tageRow->addWidget(um);
    tageRow->addWidget(editTage_);
    tageRow->addWidget(tage);
    side->addLayout(tageRow);
    auto* steps = new QHBoxLayout;
    steps->addWidget(makeButton(this, "ButtonWoche", QStringLiteral("&Woche"),
                                QStringLiteral("Wochen aufschieben")));
    steps->addWidget(makeButton(this, "ButtonMonat", QStringLiteral("&Monat"),
                                QStringLiteral("Monate aufschieben")));
    side->addLayout(steps);
    QPushButton* aufschieben =
        makeButton(this, "ButtonAufschieben", QStringLiteral("Aufschieben"),
                   QStringLiteral("Aufgabe/Wiedervorlage um <Tage> aufschieben [F11]"));
    aufschieben->setContextMenuPolicy(Qt::CustomContextMenu);
    side->addWidget(aufschieben);
    auto* order = new QHBoxLayout;
    order->addWidget(makeButton(
        this, "ButtonAWUp", QStringLiteral("▲"),
        QStringLiteral("Aufgabe innerhalb des Tages\rnach oben verschieben [Strg]+[Pos1]")));
    order->addWidget(makeButton(
        this, "ButtonAWDown", QStringLiteral("▼"),
        QStringLiteral("Aufgabe innerhalb des Tages\rnach unten verschieben [Strg]+[Ende]")));
    side->addLayout(order);
    side->addWidget(
        makeButton(this, "ButtonHeute", QStringLiteral("Heute"),
                   QStringLiteral("Aufgabe/Wiedervorlage auf Heute verlegen [Strg]+[F11]")));
    side->addStretch(1);
    // Comes last because it reads erledigte_ as well as the grid, and both must exist by then.
    setGridColumns();
}

// Creates the two menus that live as long as the panel. The actions of menuAnzeige_ are used
// twice: in its own popup and as the submenu that fillTerminMenu adds to the grid's menu.
void TaskPanel::buildMenus() {
    menuAnzeige_ = new QMenu(this);
    menuAnzeige_->setObjectName(QStringLiteral("PopupMenuAnzeige"));
    auto addView = [this](QMenu* m, const char* name, const QString& caption,
                          std::function<void()> f) {
        QAction* a = m->addAction(caption);
        a->setObjectName(QString::fromUtf8(name));
        // Handlers are connected through the guard, which is where an exception thrown by a
        // command ends up; removeFromGroup relies on this when it rethrows.
        vx::ui::connectGuarded(a, &QAction::triggered, this, std::move(f));
    };
    addView(menuAnzeige_, "ZuletztErfasst", QStringLiteral("zuletzt erfasst"),
            [this] { ShowSpecialView(1); });
    addView(menuAnzeige_, "ZuletztGeaendert", QStringLiteral("zuletzt geändert"),
            [this] { ShowSpecialView(2); });
    addView(menuAnzeige_, "AnzeigeNormal", QStringLiteral("normal"), [this] { ShowNormalView(); });
    menuNeu_ = new QMenu(this);
    menuNeu_->setObjectName(QStringLiteral("PopupMenuANeu"));
    addView(menuNeu_, "NeueGruppe", QStringLiteral("neue Gruppe erstellen"),
            [this] { NewTask(Gruppe); });
}

void TaskPanel::wire() {
    auto on = [this](const char* name, std::function<void()> f) {
        vx::ui::connectGuarded(buttonOf(this, name), &QPushButton::clicked, this, std::move(f));
    };
    // Qt changes the pressed state before it emits clicked, so RefreshTaskPanel already reads the
    // new choice. In a special view, the same click also leads back to the normal list.
    for (QPushButton* b : {eigene_, allgemeine_, nachfassen_, offene_, erledigte_})
        vx::ui::connectGuarded(b, &QPushButton::clicked, this, [this] { RefreshTaskPanel(); });
    vx::ui::connectGuarded(limit_, &QCheckBox::clicked, this, [this] {
        // The days field has to follow the box before the list is read again; afterwards the focus
        // goes to the grid, so the keys handled in eventFilter work at once.
        UpdatePanelButtons();
        RefreshTaskPanel();
        grid_->setFocus();
    });
    // The limit is the employee's, kept in his user file.
    vx::ui::connectGuarded(anzeige_, &QLineEdit::textChanged, this, [this] {
        // textChanged fires for each edit and also when code sets the value. refresh() therefore
        // blocks the signal while it loads the setting, or merely loading it would mark the
        // options as changed. Without a session the number still limits the list but is not kept.
        if (Session* s = main_.session()) {
            s->optionen().TermineTage = anzeige_->value();
            s->optionen().Geaendert = true;
        }
        RefreshTaskPanel();
    });
    on("ButtonKalender", [] {
        if (taskServices().showCalendar)
            taskServices().showCalendar();
    });
    on("ButtonNew", [this] { NewTask(Wiedervorlage); });
    on("ButtonEdit", [this] { EditTask(true); });
    on("ButtonDelete", [this] { deleteTask(); });
    on("ButtonErledigt", [this] { complete(); });
    on("ButtonPrint", [this] { printList(); });
    on("ButtonTimer", [this] { stopWatch(); });
    on("ButtonWoche", [this] { woche(); });
    on("ButtonMonat", [this] { monat(); });
    on("ButtonAufschieben", [this] { postpone(); });
    on("ButtonHeute", [this] { heute(); });
    on("ButtonAWUp", [this] { moveWithinDay(-1); });
    on("ButtonAWDown", [this] { moveWithinDay(1); });
    // A right click on either button offers the menu for a new group. The position arrives in the
    // button's own coordinates and has to be mapped before the popup can use it.
    for (const char* name : {"ButtonNew", "ButtonAufschieben"}) {
        QPushButton* b = buttonOf(this, name);
        b->setContextMenuPolicy(Qt::CustomContextMenu);
        vx::ui::connectGuarded(b, &QWidget::customContextMenuRequested, this,
                               [this, b](const QPoint& p) { menuNeu_->popup(b->mapToGlobal(p)); });
    }
    auto* anzeige = findChild<QLabel*>(QStringLiteral("StaticTextAnzeige"));
    vx::ui::connectGuarded(
        anzeige, &QWidget::customContextMenuRequested, this,
        [this, anzeige](const QPoint& p) { menuAnzeige_->popup(anzeige->mapToGlobal(p)); });
    // For a scroll area such as the grid, the position of the request is relative to the viewport,
    // not to the widget with its headers, so the viewport does the mapping.
    vx::ui::connectGuarded(
        grid_, &QWidget::customContextMenuRequested, this,
        [this](const QPoint& p) { showTerminMenu(grid_->viewport()->mapToGlobal(p)); });
    vx::ui::connectGuarded(grid_, &QAbstractItemView::doubleClicked, this,
                           [this](const QModelIndex& index) {
                               // The column decides what a double click does: the kind column
                               // opens the task for editing, the link column follows the link, and
                               // any other column opens it just to look at. Both kind names are
                               // tested because setGridColumns shows one or the other.
                               const QString f = grid_->cursorModel()->fieldOf(index.column());
                               if (f == u"ArtIDa" || f == u"Art")
                                   EditTask(true);
                               else if (f == u"Link")
                                   FollowTaskLink();
                               else
                                   EditTask(false);
                           });
    // Collects what TaskCellStyle needs for one cell. The values come from the cursor model by row
    // number, not from field(), since field() would give the current record for each painted row.
    grid_->setCellStyler([this](int row, int column, bool selected, bool) {
        const vx::ui::CursorModel& m = *grid_->cursorModel();
        const QString f = m.fieldOf(column);
        TaskCell c;
        c.kindColumn = f == u"ArtIDa" || f == u"Art";
        c.boldColumn = f == u"BeschreibungGrid" || f == u"Beschreibung" || f == u"Link";
        c.art = m.value(row, QStringLiteral("Art")).toInt();
        c.statusGruppe = m.value(row, QStringLiteral("StatusGruppe")).toInt();
        c.update = m.value(row, QStringLiteral("Update")).toInt() != 0;
        // A task counts as read as soon as StatusDatum holds any value.
        c.read = !m.value(row, QStringLiteral("StatusDatum")).isNull();
        c.datum = m.value(row, QStringLiteral("Datum")).toDate();
        c.deadline = m.value(row, QStringLiteral("Deadline")).toDate();
        c.selected = selected;
        // In a special view neither flag is set, whatever the state buttons show, so its rows are
        // styled as belonging to neither the own nor the done list.
        c.ownView = !list_.special() && eigene_->isChecked();
        c.doneView = !list_.special() && erledigte_->isChecked();
        const TaskCellColours s = TaskCellStyle(c, vx::core::Clock::today());
        return vx::ui::CellStyle{s.background, s.foreground, s.bold};
    });
}

void TaskPanel::setGridColumns() {
    using vx::ui::ColumnAlignment;
    // Decides the third column: active tasks show Reserve under "Frist", done ones show Zeit.
    // Changing between "Aktive" and "Erledigte" therefore needs new columns, which is why each
    // refresh comes through here.
    const bool active = !erledigte_->isChecked();
    // The calendar module's calculated fields give the columns their texts; without them the
    // stored fields stand in.
    vx::ui::GridLayout cols;
    if (view().findField(QStringLiteral("ArtIDa"))) {
        cols = {
            {QStringLiteral("ArtIDa"), 45, true, ColumnAlignment::Left, QStringLiteral("Art")},
            {QStringLiteral("DatumGrid"), 90, true, ColumnAlignment::Left, QStringLiteral("Datum")},
            active ? vx::ui::ColumnLayout{QStringLiteral("Reserve"), 50, true,
                                          ColumnAlignment::Right, QStringLiteral("Frist")}
                   : vx::ui::ColumnLayout{QStringLiteral("Zeit"), 50, true, ColumnAlignment::Right,
                                          QStringLiteral("Zeit")},
            {QStringLiteral("BeschreibungGrid"), 287, true, ColumnAlignment::Left,
             QStringLiteral("Beschreibung")},
            {QStringLiteral("Link"), 223, true, ColumnAlignment::Left,
             QStringLiteral("  Verknüpfung")}};
    } else {
        cols = {
            {QStringLiteral("Art"), 45, true, ColumnAlignment::Left, QStringLiteral("Art")},
            {QStringLiteral("Datum"), 90, true, ColumnAlignment::Left, QStringLiteral("Datum")},
            {QStringLiteral("Deadline"), 90, true, ColumnAlignment::Left, QStringLiteral("Frist")},
            {QStringLiteral("Beschreibung"), 287, true, ColumnAlignment::Left,
             QStringLiteral("Beschreibung")}};
    }
    // Runs on every refresh, so the layout is only replaced when it differs from the one the grid
    // has.
    if (grid_->gridLayout() != cols)
        grid_->setGridLayout(cols);
}

vx::db::Table& TaskPanel::view() const {
    return list_.view();
}

// Tells whether the view stands on a usable record. The tests build on each other: the ID is read
// only once the table is known to be open and not empty.
bool TaskPanel::hasRow() const {
    vx::db::Table& v = view();
    return v.isOpen() && !v.isEmpty() && !v.fieldByName(QStringLiteral("ID")).isNull();
}

// Gives the ID of the current row, or 0 for a closed table or an empty ID. Commands take it first
// and find the record again by it, because the view may move while a dialog is open.
int TaskPanel::shownTask() const {
    vx::db::Table& v = view();
    if (!v.isOpen())
        return 0;
    const vx::db::Field& id = v.fieldByName(QStringLiteral("ID"));
    return id.isNull() ? 0 : id.asInteger();
}

// Places the given table on the task and reports a missing one to the user, so callers just stop
// on false. It serves both the view and dm_.TAufgaben; moving one says nothing about the position
// of the other.
bool TaskPanel::toTask(vx::db::Table& t, int id) {
    if (t.locate(QStringLiteral("ID"), {id}))
        return true;
    vx::ui::showError(QStringLiteral("Aufgabe nicht gefunden!"));
    return false;
}

// Reads from the row the view stands on, not from dm_.TAufgaben, so the view has to be placed
// first. Where an empty field has a meaning of its own, ask fieldNull before: an empty Intervall
// means no repetition, while 0 is a valid interval.
int TaskPanel::field(const char* name) const {
    return view().fieldByName(QString::fromUtf8(name)).asInteger();
}

bool TaskPanel::fieldNull(const char* name) const {
    return view().fieldByName(QString::fromUtf8(name)).isNull();
}

// Derives the buttons from the installed services, so a module that is not present leaves its
// buttons grey. Called again on each refresh, because entries may be installed after the panel is
// built and because the arrows depend on the chosen state.
void TaskPanel::updateServiceButtons() {
    const TaskServices& s = taskServices();
    auto enable = [this](const char* name, bool on) { buttonOf(this, name)->setEnabled(on); };
    enable("ButtonKalender", bool(s.showCalendar));
    // Visibility follows the program switch alone; a visible calendar button can still be disabled
    // when the service is empty.
    buttonOf(this, "ButtonKalender")->setVisible(vx::core::switches().System.Termine);
    enable("ButtonNew", s.createDialog && s.showDialog);
    enable("ButtonEdit", s.createDialog && s.showDialog);
    enable("ButtonErledigt", bool(s.complete));
    enable("ButtonPrint", bool(s.printList));
    enable("ButtonTimer", bool(s.stopWatch));
    enable("ButtonAufschieben", bool(s.postpone));
    enable("ButtonHeute", bool(s.postpone));
    // The order can be changed only while done tasks are not selected. moveWithinDay and the key
    // handling test these buttons, so the rule holds for the keyboard too.
    enable("ButtonAWUp", !erledigte_->isChecked());
    enable("ButtonAWDown", !erledigte_->isChecked());
}

// Rebuilds the normal list from the state of the buttons. Any call also ends a running series of
// week or month steps, even one that returns early, and leaves a special view; use refreshData to
// keep that view.
void TaskPanel::RefreshTaskPanel() {
    days_.step = PostponeDays::None;
    vx::db::Table& v = view();
    // The flag stops a second run that starts while the first is still changing the view and the
    // widgets.
    if (!v.isOpen() || refreshing_)
        return;
    refreshing_ = true;
    // Must come before the choice is filled in, so that list_ has left the special view when
    // refresh() ranges the table.
    if (list_.special())
        SetSpecialView(false);
    list_.employee = vx::core::toolsGlobals().CurrentUserID;
    list_.mandant = dm_.Mandant.ID;
    // With neither of the other two pressed the own tasks are shown, so this also covers the
    // moment when no view button is down.
    list_.choice.view = nachfassen_->isChecked()   ? TaskView::Nachfassen
                        : allgemeine_->isChecked() ? TaskView::Allgemeine
                                                   : TaskView::Eigene;
    list_.choice.erledigte = erledigte_->isChecked();
    list_.choice.limit = limit_->isChecked();
    list_.choice.tage = anzeige_->value();
    list_.refresh(vx::core::Clock::today());
    setGridColumns();
    updateServiceButtons();
    UpdatePanelButtons();
    // Attached once, after the first ranging, so the grid does not show rows from before the
    // choice was applied.
    if (!grid_->dataSource())
        grid_->setDataSource(dm_.dataSource(&v));
    refreshing_ = false;
}

void TaskPanel::UpdatePanelButtons() {
    // The limit applies to active tasks of the normal list. The box keeps its tick while it is
    // disabled: with "Erledigte" pressed it may still be checked, yet the days field is grey
    // because the next line asks for both conditions.
    limit_->setEnabled(offene_->isChecked() && !list_.special());
    const bool on = limit_->isEnabled() && limit_->isChecked();
    labelTage_->setEnabled(on);
    anzeige_->setEnabled(on);
}

// Switches the controls between the normal and the special state. Going in, it only frees the
// buttons, and ShowSpecialView sets list_ and the heading; going out, it also resets list_ and the
// heading but does not load rows, which the caller does.
void TaskPanel::SetSpecialView(bool on) {
    // Qt refuses to release the pressed button of an exclusive group. Without lifting the rule,
    // ShowSpecialView could not show all three view buttons as released.
    views_->setExclusive(!on);
    offene_->setEnabled(!on);
    erledigte_->setEnabled(!on);
    if (!on) {
        list_.leaveSpecial();
        setHeading(heading_, kHeading, QColor(128, 128, 128));
    }
    UpdatePanelButtons();
}

// Modes 1 and 2 show the last created and last changed tasks, mode 3 the tasks of the group the
// view stands on. For mode 3 the name is fetched before anything changes, so a failure gives a
// message and leaves the present view as it was.
void TaskPanel::ShowSpecialView(int mode) {
    int group = 0;
    QString name;
    if (mode == 3) {
        const TaskServices& s = taskServices();
        const std::optional<QString> found =
            s.groupName && hasRow() ? s.groupName(field("ID")) : std::nullopt;
        if (!found) {
            vx::ui::showError(QStringLiteral("Fehler beim Laden der Gruppen!"));
            return;
        }
        // Taken while the view still stands on the group's row; showSpecial changes what the view
        // contains.
        group = field("ID");
        name = *found;
    }
    // When one special view follows another, the buttons are already free and only the content and
    // the heading change.
    if (!list_.special())
        SetSpecialView(true);
    for (QPushButton* b : {eigene_, allgemeine_, nachfassen_})
        b->setChecked(false);
    list_.employee = vx::core::toolsGlobals().CurrentUserID;
    list_.showSpecial(mode, group);
    if (mode == 1)
        setHeading(heading_, QStringLiteral("A&&W-Erfassungshistorie"), QColor(128, 0, 128));
    else if (mode == 2)
        setHeading(heading_, QStringLiteral("A&&W-Änderungshistorie"), QColor(128, 0, 128));
    else
        setHeading(heading_,
                   QStringLiteral("Gruppe: ") + QString(name).replace(u'&', QStringLiteral("&&")),
                   QColor(0, 128, 128));
    UpdatePanelButtons();
}

// Does nothing in a normal view, so a double click on the heading there does not reset the chosen
// list. Otherwise the own view is pressed first, because RefreshTaskPanel reads the buttons; that
// call then leaves the special view.
void TaskPanel::ShowNormalView() {
    if (!list_.special())
        return;
    eigene_->setChecked(true);
    RefreshTaskPanel();
}

void TaskPanel::eigeneAufgaben() {
    eigene_->setChecked(true);
    RefreshTaskPanel();
}

bool TaskPanel::eigeneAnsicht() const {
    return !list_.special() && eigene_->isChecked();
}

// setChecked does not emit clicked, so the handler of the box stays silent and its two updates are
// made here by hand. With the limit already off the list is not read again.
void TaskPanel::ohneLimit() {
    if (!limit_->isChecked())
        return;
    limit_->setChecked(false);
    UpdatePanelButtons();
    RefreshTaskPanel();
}

bool TaskPanel::gruppeOffen() const {
    return list_.special() && list_.specialMode() == 3;
}

// The refresh to use after a command. In a special view it re-reads the rows only, since
// RefreshTaskPanel would throw the user back to the normal list.
void TaskPanel::refreshData() {
    if (list_.special())
        view().refresh();
    else
        RefreshTaskPanel();
}

void TaskPanel::NewTask(int art) {
    const TaskServices& s = taskServices();
    // The dialog is created before the append, so a failure here leaves no half-made record in the
    // table.
    if (!s.createDialog || !s.showDialog || !s.createDialog())
        return;
    vx::db::Table& t = *dm_.TAufgaben;
    auto set = [&t](const char* name, const QVariant& v) {
        t.fieldByName(QString::fromUtf8(name)).setValue(v);
    };
    // A positive value is the group the new task goes into, and -1 asks for today's date. So 12
    // gives GruppeID 12 and no date from here, while -1 gives GruppeID 0 and today. A new group
    // always gets GruppeID 0 and today.
    const int pending = list_.pendingRow;
    t.append();
    set("GruppeID", art == Gruppe ? 0 : (pending > 0 ? pending : 0));
    set("Art", art);
    if (art == Gruppe || pending == -1)
        set("Datum", vx::core::Clock::today());
    set("MandantID", dm_.Mandant.ID);
    set("LinkID", -1);
    set("LinkIDa", QStringLiteral("X"));
    set("LinkGruppeID", -1);
    set("LinkBarcode", -1);
    set("BenutzerID", vx::core::toolsGlobals().CurrentUserID);
    // Needs the appended row with its fields filled in, so it runs after the assignments and
    // before the dialog opens.
    if (art == Gruppe && s.createGroup)
        s.createGroup();
    s.showDialog(t, true);
    refreshData();
}

// With edit true the record in dm_.TAufgaben is put into edit state and shown; with false the
// dialog gets the view itself, to look at only. In both cases the dialog must be available and
// both tables must find the ID before anything opens.
void TaskPanel::EditTask(bool edit) {
    const TaskServices& s = taskServices();
    const int id = shownTask();
    if (!id || !hasRow() || !s.createDialog || !s.showDialog || !s.createDialog())
        return;
    vx::db::Table& t = *dm_.TAufgaben;
    if (!toTask(view(), id) || !toTask(t, id))
        return;
    const int art = field("Art");
    int result = 0;
    if (edit) {
        t.edit();
        result = s.showDialog(t, true);
    } else {
        result = s.showDialog(view(), true);
    }
    // Results 6 and 7 count only after looking, not after editing. For Nachfassen they lead to
    // link modes 2 and 3; for other kinds 6 follows the link in mode 1 and 7 opens the task's
    // document.
    if (!edit && result == 6)
        ShowTaskLink(art == Nachfassen ? 2 : 1);
    else if (!edit && result == 7)
        art == Nachfassen ? ShowTaskLink(3) : OpenTaskDocument();
    refreshData();
}

// Collects the recurrence fields from the view's row, lets the free function ask its questions and
// carries out the answer. True means the matter is settled and complete() must not go on; false
// lets complete() finish the task. postpone() ignores the result, so completing on its behalf has
// to happen in here.
bool TaskPanel::HandleRecurrence(bool postpone, int id) {
    RecurringTask task;
    task.art = field("Art");
    task.statusGruppe = field("StatusGruppe");
    // An empty field stays an empty optional, so it is not mistaken for interval 0, the last day
    // of the following month.
    if (!fieldNull("Intervall"))
        task.intervall = field("Intervall");
    task.datum = view().fieldByName(QStringLiteral("Datum")).asDate();
    task.deadline = view().fieldByName(QStringLiteral("Deadline")).asDate();
    // The namespace is needed: inside the class the plain name finds this method, not the free
    // function.
    const RecurrenceOutcome o = tasks::HandleRecurrence(task, postpone, editTage_->value(),
                                                        vx::core::Clock::today(), selectThree);
    const TaskServices& s = taskServices();
    // Positioned after the questions, because the services work on the row dm_.TAufgaben stands on
    // and that may change while a dialog is open. If the task is gone, the cases below change
    // nothing.
    const bool positioned = dm_.TAufgaben->locate(QStringLiteral("ID"), {id});
    switch (o.action) {
        case RecurrenceOutcome::Proceed:
            return false;
        case RecurrenceOutcome::Complete:
            // Postponing a task past its deadline completes it as "Erledigt" does.
            if (postpone && positioned && s.complete)
                s.complete();
            return false;
        case RecurrenceOutcome::Postpone:
            // 0 days tells the service to take the date given.
            if (positioned && s.postpone)
                s.postpone(0, o.date);
            return true;
        case RecurrenceOutcome::Nothing:
            // Reported as settled, so a cancelled question does not end in the task being
            // completed.
            return true;
    }
    return true;
}

// The view is placed first because the kind and the recurrence fields are read from it. A task
// that can no longer be found leads to a message and a fresh list, and groups are turned away
// before any question is asked.
void TaskPanel::complete() {
    const TaskServices& s = taskServices();
    const int id = shownTask();
    if (!id || !hasRow() || !s.complete)
        return;
    if (!toTask(view(), id)) {
        refreshData();
        return;
    }
    if (field("Art") == Gruppe) {
        vx::ui::showError(QStringLiteral("Gruppen können nicht erledigt werden!"));
        return;
    }
    // The recurrence decides first. If the user picks "Aufschieben" the call returns true and the
    // task stays open; with "Erledigen" or no interval it returns false, and the task is looked up
    // once more before it is completed.
    if (!HandleRecurrence(false, id) && toTask(*dm_.TAufgaben, id))
        s.complete();
    refreshData();
}

// Uses the days in the field, unless the task has an interval: then HandleRecurrence asks and
// chooses the date. The quick-step series ends even if nothing is postponed.
void TaskPanel::postpone() {
    QPushButton* b = buttonOf(this, "ButtonAufschieben");
    const TaskServices& s = taskServices();
    days_.step = PostponeDays::None;
    if (!b->isEnabled() || !s.postpone)
        return;
    // Disabled for the whole run, so a second call while a question is open stops at the isEnabled
    // test above. The refresh may enable the button again earlier, but by then the work is done.
    b->setEnabled(false);
    if (const int id = shownTask(); id && hasRow()) {
        if (toTask(view(), id)) {
            if (!fieldNull("Intervall"))
                HandleRecurrence(true, id);
            else if (editTage_->value() > 0 && toTask(*dm_.TAufgaben, id))
                s.postpone(editTage_->value(), {});
        }
        refreshData();
    }
    b->setEnabled(true);
}

// Moves the task to today without asking about its interval; -1 is the service's value for today.
// Only dm_.TAufgaben is placed, since no field of the view is read.
void TaskPanel::heute() {
    const TaskServices& s = taskServices();
    days_.step = PostponeDays::None;
    const int id = shownTask();
    if (!id || !hasRow() || !s.postpone)
        return;
    if (toTask(*dm_.TAufgaben, id))
        s.postpone(-1, {});
    refreshData();
}

// Checks everything that can forbid the deletion before asking the user twice. The record is
// deleted through the view, so the view is looked up again after the questions.
void TaskPanel::deleteTask() {
    const int id = shownTask();
    if (!id || !hasRow())
        return;
    if (!toTask(view(), id)) {
        refreshData();
        return;
    }
    const int art = field("Art");
    int groupTasks = 0;
    if (art == Gruppe) {
        // The employee's tasks in the group, counted on a cursor of its own.
        vx::db::Table count(dm_.TAufgaben->database());
        count.setFolder(dm_.TAufgaben->folder());
        count.setTableName(dm_.TAufgaben->tableName());
        count.open();
        count.setIndexName(QStringLiteral("GruppeIdx"));
        // The same key at both ends keeps just the rows that match it: for user 5 and group 12
        // these are the rows with 5 and 12 in the first two index fields.
        const QVariantList key{vx::core::toolsGlobals().CurrentUserID, id};
        count.setRange(key, key);
        groupTasks = int(count.recordCount());
    }
    // TaskDeleteRefusal gives a text when the task must stay, judged by its kind, its link and the
    // number of tasks in the group; no text means the questions may follow.
    if (const std::optional<QString> refusal =
            TaskDeleteRefusal(art, field("LinkTable"), groupTasks)) {
        vx::ui::showError(*refusal);
        return;
    }
    // Only the task asked about goes, whatever the desk re-read while the questions were open.
    if (vx::ui::askYesNo(TaskDeleteQuestion(art)) && vx::ui::frageNochmal() && toTask(view(), id))
        view().deleteRecord();
}

// The click has already flipped the button, so every path that refuses the task releases it before
// returning. Refused are groups, tasks that are not active and tasks already charged; the last
// test is on Berechnen, from 2 upwards.
void TaskPanel::stopWatch() {
    auto* b = buttonOf(this, "ButtonTimer");
    const TaskServices& s = taskServices();
    if (!s.stopWatch)
        return;
    const int id = shownTask();
    // A row that has vanished is reported by toTask, and the list is read again to drop it.
    // Without a row this test is skipped, and the one for an active task below releases the
    // button.
    if (id && hasRow() && !toTask(view(), id)) {
        b->setChecked(false);
        refreshData();
        return;
    }
    if (hasRow() && field("Art") == Gruppe) {
        vx::ui::showInformation(
            QStringLiteral("Für Gruppen ist keine Stoppuhr-Funktion vorgesehen!"));
        b->setChecked(false);
        return;
    }
    if (!hasRow() || field("StatusGruppe") != kStatusAktiv) {
        b->setChecked(false);
        return;
    }
    if (field("Berechnen") >= 2) {
        vx::ui::showError(QStringLiteral("Diese Aufgabe wurde bereits berechnet!"));
        b->setChecked(false);
        return;
    }
    // The service works on the row of dm_.TAufgaben, so this table has to be found as well, not
    // just the view.
    if (toTask(*dm_.TAufgaben, id))
        s.stopWatch();
    refreshData();
}

// A negative step moves the task up, any other down. The test on the arrow button matters for
// callers other than the button itself, since it carries the rule that done tasks have no order to
// change.
void TaskPanel::moveWithinDay(int step) {
    days_.step = PostponeDays::None;
    const int id = shownTask();
    if (!id || !hasRow() || !buttonOf(this, step < 0 ? "ButtonAWUp" : "ButtonAWDown")->isEnabled())
        return;
    if (!toTask(view(), id)) {
        refreshData();
        return;
    }
    // A group's tasks keep their own order; elsewhere the order holds within one day.
    const bool moved =
        gruppeOffen()
            ? vx::core::MovePosition(view(), step < 0,
                                     QStringLiteral("BenutzerID;GruppeID;StatusGruppe"),
                                     QStringLiteral("GruppePos"))
            : vx::core::MovePosition(view(), step < 0,
                                     QStringLiteral("BenutzerID;StatusGruppe;DeadlineIndex"));
    // Nothing moved, for instance at the end of the range, leaves the list as it is without
    // reading it again.
    if (moved)
        refreshData();
}

// Marks the shown task, or with all true each row the view holds at the moment. The single case
// reports a missing task, while the loop uses a plain locate and stays silent.
void TaskPanel::markRead(bool all) {
    const TaskServices& s = taskServices();
    const int id = shownTask();
    if (!id || !hasRow() || !s.markRead)
        return;
    vx::db::Table& v = view();
    // The service marks the row of dm_.TAufgaben, so that table follows the view's current ID at
    // each step. It gives false if either the search or the marking fails.
    auto markCurrent = [this, &s, &v] {
        return dm_.TAufgaben->locate(QStringLiteral("ID"),
                                     {v.fieldByName(QStringLiteral("ID")).value()}) &&
               s.markRead();
    };
    if (!all) {
        if (toTask(*dm_.TAufgaben, id) && s.markRead())
            refreshData();
        return;
    }
    // Keeps the grid from following the cursor through every row. The bookmark takes the view back
    // to its starting row before the controls are enabled again, so the selection does not appear
    // to jump.
    v.disableControls();
    const vx::db::Bookmark mark = v.bookmark();
    for (v.first(); !v.eof(); v.next()) {
        // The first failure ends the loop; rows marked before it stay marked, and the refresh
        // shows them.
        if (!markCurrent())
            break;
    }
    v.gotoBookmark(mark);
    v.enableControls();
    refreshData();
}

// Starts from the number in the field, which may have been typed since the last click. Repeated
// clicks give 7, 14, 21, 28 and 35, and the note on months appears on reaching 35.
void TaskPanel::woche() {
    days_.tage = editTage_->value();
    const bool note = StepWeek(days_);
    const PostponeDays::Step step = days_.step;
    editTage_->setValue(days_.tage);
    // Put back after setValue, so that a reset of the step caused by changing the field does not
    // end the series.
    days_.step = step;
    if (note)
        vx::ui::showInformation(
            QStringLiteral("Je 30 Tage wird kaufmännisch um einen Monat aufgeschoben."));
}

// Repeated clicks give 30, 60, 90 and so on. Coming from a week step such as 14 it starts again at
// 30, and the step is restored after setValue for the same reason as in woche().
void TaskPanel::monat() {
    days_.tage = editTage_->value();
    StepMonth(days_);
    const PostponeDays::Step step = days_.step;
    editTage_->setValue(days_.tage);
    days_.step = step;
}

void TaskPanel::printList() {
    const TaskServices& s = taskServices();
    if (!s.printList ||
        !vx::ui::mayOpenForm(
            vx::ui::FormRegistry::instance().find(QStringLiteral("TDlgWiedervorlageDruck")), true))
        return;
    Session* session = main_.session();
    // Without a session 7 days are offered, and the choice cannot be stored.
    const int vorher = session ? session->optionen().TermineTageDruck : 7;
    TDlgWiedervorlageDruck dlg(vorher, this);
    if (vx::ui::runModal(dlg) != vx::ui::DialogResult::Ok)
        return;
    // Stored only with the box ticked and a number that differs, so printing with the usual days
    // does not mark the options as changed.
    if (session && dlg.speichern() && dlg.tage() != vorher) {
        session->optionen().TermineTageDruck = dlg.tage();
        session->optionen().Geaendert = true;
    }
    // The employee's own active tasks, whatever view the desk shows.
    vx::db::Table& v = view();
    // Replaces the view's own range for the time of the print; the list service prints the view as
    // it is ranged. The index is set first because the range keys refer to its fields.
    const TaskRange r = OwnActiveRange(vx::core::toolsGlobals().CurrentUserID, dlg.tage(),
                                       vx::core::Clock::today());
    v.setIndexName(r.index);
    v.setRange(r.start, r.end, false, r.endExclusive);
    s.printList();
    // The refresh puts the chosen view back.
    v.setIndexName(QString());
    // refreshData would not do here: in a special view it only re-reads rows and would leave the
    // print range in place. The full refresh ranges the table anew and so ends a special view.
    RefreshTaskPanel();
}

// Tries the targets in a fixed order: a group opens its own view, then comes a record named by
// LinkTable, and only without one the internal link. A row with none of these does nothing.
void TaskPanel::FollowTaskLink() {
    if (!hasRow())
        return;
    const int art = field("Art");
    if (art == Gruppe) {
        ShowSpecialView(3);
    } else if (field("LinkTable") >= 1) {
        ShowTaskLink(art == Nachfassen ? 2 : 1);
    } else if (vx::db::Field* intern = view().findField(QStringLiteral("LinkIntern"));
               intern && intern->asInteger() > 0 && taskServices().followLink) {
        taskServices().followLink();
    }
}

void TaskPanel::ShowTaskLink(int mode) {
    if (!hasRow() || fieldNull("LinkTable"))
        return;
    TaskLink l;
    l.mandantId = field("MandantID");
    l.linkTable = field("LinkTable");
    l.linkId = field("LinkID");
    l.linkIDa = view().fieldByName(QStringLiteral("LinkIDa")).asString();
    l.linkGruppeId = field("LinkGruppeID");
    l.linkBarcode = field("LinkBarcode");
    // A client may keep its addresses and articles under another client's number; a value of 0 or
    // less means its own. With ID 3, AdressMandantID 1 and ArtikelMandantID 0, addresses are
    // sought under 1 and articles under 3.
    LinkClients c;
    c.active = dm_.Mandant.ID;
    c.address = dm_.Mandant.AdressMandantID > 0 ? dm_.Mandant.AdressMandantID : dm_.Mandant.ID;
    c.article = dm_.Mandant.ArtikelMandantID > 0 ? dm_.Mandant.ArtikelMandantID : dm_.Mandant.ID;
    // Working out the target and acting on it are kept apart: ResolveTaskLink returns a step, and
    // runLinkStep does the lookups, messages and windows.
    runLinkStep(ResolveTaskLink(l, mode, c));
}

// Carries out one resolved step. A service that is not installed makes its step do nothing,
// without a message; records that can be checked first are looked up, so a dead link gives an
// error instead of an opened window.
void TaskPanel::runLinkStep(const LinkStep& step) {
    const TaskServices& s = taskServices();
    // Fills in the target before the two calls on the main form, as these take no arguments and
    // have only gotoZiel() to go by. An empty key leaves the present module open.
    auto jump = [this](int art, const QString& key, int contact) {
        if (key.isEmpty())
            return;
        vx::shell::GotoZiel& z = main_.gotoZiel();
        z.DatensatzArt = art;
        z.Key = key;
        z.AnsprechpartnerID = contact;
        main_.ModuleForGoto();
        main_.SwitchModule();
    };
    switch (step.kind) {
        case LinkStep::Nothing:
            return;
        case LinkStep::Error:
            vx::ui::showError(step.text);
            return;
        case LinkStep::KnowledgeBase:
            if (s.openKnowledgeBase)
                s.openKnowledgeBase(step.id);
            return;
        case LinkStep::Process:
            if (s.openProcess)
                s.openProcess(step.id);
            return;
        case LinkStep::Inventory:
            if (s.openInventory)
                s.openInventory(step.key, step.id);
            return;
        case LinkStep::OpenAddress:
        case LinkStep::OpenDocumentAddress: {
            int adresse = step.id;
            // Here the step names a document, so its address is looked up first by group and ID.
            // No hit gives 0, which the next test drops silently.
            if (step.kind == LinkStep::OpenDocumentAddress) {
                const QVariantList found =
                    dm_.TBelegeLink ? dm_.TBelegeLink->lookup(QStringLiteral("GruppeID;ID"),
                                                              {step.gruppe, step.id},
                                                              QStringLiteral("AdresseID"))
                                    : QVariantList();
                adresse = found.isEmpty() ? 0 : found.first().toInt();
            }
            if (adresse <= 0 || !s.openAddress)
                return;
            // The check needs the link table open. If it is not, the address is opened unchecked
            // and not refused.
            if (dm_.TAdressenLink && dm_.TAdressenLink->isOpen() &&
                dm_.TAdressenLink->lookup(QStringLiteral("ID"), {adresse}, QStringLiteral("ID"))
                    .isEmpty()) {
                vx::ui::showError(QStringLiteral("Adresse Nummer %1 nicht gefunden!").arg(adresse));
                return;
            }
            s.openAddress(adresse);
            return;
        }
        case LinkStep::OpenDocument:
            if (!s.openDocument)
                return;
            // As with addresses, the document is checked only when its table is open; the task's
            // own ID goes along to the service afterwards.
            if (dm_.TBelegeLink && dm_.TBelegeLink->isOpen() &&
                dm_.TBelegeLink
                    ->lookup(QStringLiteral("GruppeID;ID"), {step.gruppe, step.id},
                             QStringLiteral("ID"))
                    .isEmpty()) {
                vx::ui::showError(QStringLiteral("Zugehörigen Beleg nicht gefunden!"));
                return;
            }
            s.openDocument(step.gruppe, step.id, field("ID"));
            return;
        case LinkStep::Jump:
            jump(step.art, step.key, 0);
            return;
        case LinkStep::ContactJump: {
            const QVariantList found = dm_.TAnsLink
                                           ? dm_.TAnsLink->lookup(QStringLiteral("ID"), {step.id},
                                                                  QStringLiteral("AdresseID"))
                                           : QVariantList();
            // The jump goes to the contact's address, with the contact's ID passed along. If
            // contact 40 belongs to address 7, the key is "7" and the contact 40; an unknown
            // contact does nothing.
            if (!found.isEmpty())
                jump(11, found.first().toString(), step.id);
            return;
        }
    }
}

// The group number selects the way: -110 opens the address entry with BelegID as its id, 1 to 10
// open the document entry, and other values do nothing.
void TaskPanel::OpenTaskDocument() {
    if (!hasRow() || fieldNull("BelegGruppeID"))
        return;
    const int gruppe = field("BelegGruppeID");
    const int beleg = field("BelegID");
    if (gruppe == -110) {
        vx::ui::catalogue().pick(QStringLiteral("AdresseWaehlen"),
                                 {this, false, {{QStringLiteral("id"), beleg}}});
    } else if (gruppe >= 1 && gruppe <= 10) {
        // The document entry gets no parameters, so the target has to stand in gotoZiel() before
        // it is picked.
        vx::shell::GotoZiel& z = main_.gotoZiel();
        z.DatensatzArt = 30;
        z.Key = DocumentJumpKey(gruppe, beleg);
        vx::ui::catalogue().pick(QStringLiteral("BelegWaehlen"), {this, false, {}});
    }
}

// Built anew for every click, so the items fit the row and the services of that moment. Without a
// row no menu appears.
void TaskPanel::showTerminMenu(const QPoint& at) {
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("PopupMenuTermin"));
    if (!hasRow())
        return;
    fillTerminMenu(menu);
    menu.exec(at);
}

// Adds only the items that apply to the current row. An empty LinkTable counts as 0, so none of
// the tests for a certain link number match.
void TaskPanel::fillTerminMenu(QMenu& menu) {
    const int art = field("Art");
    const int link = fieldNull("LinkTable") ? 0 : field("LinkTable");
    auto add = [&menu, this](const char* name, const QString& caption, std::function<void()> f) {
        QAction* a = menu.addAction(caption);
        a->setObjectName(QString::fromUtf8(name));
        vx::ui::connectGuarded(a, &QAction::triggered, this, std::move(f));
        return a;
    };
    // Remembers whether an item that leads somewhere was added; only then does the separator
    // before the read marks make sense. Removing from a group and copying a link do not count.
    bool linkItems = false;
    if (!LinkMenuCaption(link).isEmpty()) {
        add("ZumLinkWechseln", LinkMenuCaption(link), [this] { ShowTaskLink(1); });
        linkItems = true;
    }
    if (link == 31 && vx::core::switches().System.Objekte) {
        add("ZumObjektWechseln", QStringLiteral("Zum Objekt wechseln"),
            [this] { ShowTaskLink(4); });
        linkItems = true;
    }
    if (link == 30) {
        add("AdresseAnzeigen", QStringLiteral("Adresse anzeigen"), [this] { ShowTaskLink(3); });
        linkItems = true;
    }
    // The same mode 2 serves all three numbers and only the caption differs: link 10 shows an
    // address, 30 and 31 a document. A link 30 thus gets both this item and the address item
    // above.
    if (link == 10 || link == 30 || link == 31) {
        add("LinkAnzeigen",
            link == 10 ? QStringLiteral("Adresse anzeigen") : QStringLiteral("Beleg anzeigen"),
            [this] { ShowTaskLink(2); });
        linkItems = true;
    }
    if (art == Gruppe) {
        add("GruppeOeffnen", QStringLiteral("Gruppe öffnen"), [this] { FollowTaskLink(); });
        linkItems = true;
    }
    const vx::db::Field* intern = view().findField(QStringLiteral("LinkIntern"));
    const TaskServices& s = taskServices();
    const int gruppe = field("GruppeID");
    const std::optional<QString> gruppenName =
        art != Gruppe && gruppe > 0 && s.groupName ? s.groupName(gruppe) : std::nullopt;
    // The name is copied into the handler because the handler runs after this method has returned
    // and its local variable is gone.
    if (gruppenName)
        add("AusGruppeEntfernen", QStringLiteral("Aus Gruppe entfernen"),
            [this, name = *gruppenName] { removeFromGroup(name); });
    if (intern && intern->asInteger() > 0 && s.linkText && s.followLink) {
        add("InternerLink1", s.linkText(1), [] { taskServices().followLink(); });
        linkItems = true;
    }
    // Following works for any value above 0, but copying is offered for 1 alone, where text kind 2
    // gives the browser link.
    if (intern && intern->asInteger() == 1 && s.linkText)
        add("LinkKopieren", QStringLiteral("Link kopieren"), [] {
            const QString link = taskServices().linkText(2);
            if (link.isEmpty())
                vx::ui::showInformation(QStringLiteral("Kein Browser-Link hinterlegt!"));
            else
                QGuiApplication::clipboard()->setText(link);
        });
    // Read marks belong to the active tasks of the normal list, so a special view offers none of
    // them.
    const bool active = !list_.special() && offene_->isChecked();
    if (linkItems && active)
        menu.addSeparator()->setObjectName(QStringLiteral("TrennerMarkAsRead"));
    if (active && s.markRead) {
        // Marking the single task is offered only if its Update field is filled; marking all does
        // not depend on the current row.
        if (!fieldNull("Update"))
            add("AlsGelesenMarkieren", QStringLiteral("Als gelesen markieren"),
                [this] { markRead(false); });
        add("AlleAlsGelesenMarkieren", QStringLiteral("Alle als gelesen markieren"),
            [this] { markRead(true); });
    }
    QMenu* anzeige = menu.addMenu(QStringLiteral("Anzeige"));
    anzeige->setObjectName(QStringLiteral("Anzeige"));
    anzeige->menuAction()->setObjectName(QStringLiteral("Anzeige"));
    // Shares the existing actions, so their handlers need no second connection. They belong to
    // menuAnzeige_ and outlive this short-lived menu.
    anzeige->addActions(menuAnzeige_->actions());
}

// The user confirms with the group's name, then the task is looked up again in dm_.TAufgaben,
// where the change is made.
void TaskPanel::removeFromGroup(const QString& name) {
    const int id = shownTask();
    if (!id || !hasRow() ||
        !vx::ui::askYesNo(TaskKindName(field("Art")) + QStringLiteral(" aus Gruppe \"") + name +
                          QStringLiteral("\" entfernen?")))
        return;
    vx::db::Table& t = *dm_.TAufgaben;
    if (!toTask(t, id))
        return;
    // Read before the field is cleared, since the group's count has to be renewed afterwards and
    // the record no longer names it.
    const int gruppe = t.fieldByName(QStringLiteral("GruppeID")).asInteger();
    try {
        t.edit();
        t.fieldByName(QStringLiteral("GruppeID")).clear();
        t.post();
    } catch (...) {
        // The record goes back as it was; the click's guard reports the failure.
        if (t.state() != vx::db::State::Browse)
            t.cancel();
        throw;
    }
    // Reached only after a successful post, so a failed change leaves the group's count alone.
    if (taskServices().updateGroupOrder && gruppe > 0)
        taskServices().updateGroupOrder(gruppe);
    refreshData();
}

// Lets other code press a panel button with the same effect as the mouse. The list is indexed by
// the value of Button, so both must keep the same order; a disabled button ignores the call.
void TaskPanel::click(Button button) {
    static const char* names[] = {"ButtonErledigt", "ButtonHeute",  "ButtonNew",
                                  "ButtonEdit",     "ButtonDelete", "ButtonAufschieben",
                                  "ButtonMonat",    "ButtonWoche"};
    QPushButton* b = buttonOf(this, names[int(button)]);
    if (b && b->isEnabled())
        b->click();
}

int TaskPanel::tage() const {
    return editTage_->value();
}
void TaskPanel::refresh() {
    // The employee's limit, as his login read it.
    if (Session* s = main_.session()) {
        // Without the blocker the textChanged handler would mark the options as changed and
        // refresh once more. The stored number is clamped to the field's range, so 0 becomes 1 and
        // 500 becomes 360.
        const QSignalBlocker quiet(anzeige_);
        anzeige_->setValue(
            qBound(anzeige_->minValue(), s->optionen().TermineTage, anzeige_->maxValue()));
    }
    RefreshTaskPanel();
}

void TaskPanel::setTage(int tage) {
    editTage_->setValue(tage);
}
int TaskPanel::tageMinimum() const {
    return editTage_->minValue();
}
int TaskPanel::tageMaximum() const {
    return editTage_->maxValue();
}

// Gives labels and keys the behaviour that has no signal of its own. Events answered with true go
// no further; all others continue to the widget, including the clicks that set 1 or 360 days.
bool TaskPanel::eventFilter(QObject* watched, QEvent* event) {
    const QString name = watched->objectName();
    if (event->type() == QEvent::MouseButtonDblClick &&
        (watched == heading_ || name == u"StaticTextAnzeige" ||
         name == u"StaticTextTerminierung")) {
        ShowNormalView();
        return true;
    }
    if (event->type() == QEvent::MouseButtonRelease && name == u"Label3")
        editTage_->setValue(1);
    if (event->type() == QEvent::MouseButtonRelease && name == u"Label4")
        editTage_->setValue(360);
    // Touching the field ends the step series. After stepping to 14, a click into the field makes
    // the next week step give 7 and not 21.
    if (watched == editTage_ &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonPress))
        days_.step = PostponeDays::None;
    if (watched == grid_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is removed so that Home and End on the number pad match the test for
        // Ctrl alone.
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if (mods == Qt::ControlModifier &&
            (key->key() == Qt::Key_Home || key->key() == Qt::Key_End)) {
            QPushButton* b =
                buttonOf(this, key->key() == Qt::Key_Home ? "ButtonAWUp" : "ButtonAWDown");
            // With the arrow disabled, the key is not consumed and the grid handles it in its own
            // way.
            if (b->isEnabled()) {
                b->click();
                return true;
            }
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            FollowTaskLink();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace vx::shell::tasks
