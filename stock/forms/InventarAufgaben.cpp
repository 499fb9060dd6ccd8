/*
 * Shows the tasks of the current inventory item in a read-only grid and lets the user create,
 * edit, view, delete and link them. The grid runs on the view table TInventarAufgaben, while
 * editing, viewing and linking need the central table TAufgaben on the same task, which zurAufgabe
 * arranges for viewing and linking. Actions that change tasks first ask gespeichert_ whether the
 * item is saved, and then call geaendert to refresh the view.
 */
#include "stock/forms/InventarAufgaben.h"

#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ErrorReport.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/ColumnLayout.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DialogService.h"
#include "shell/tasks/RecordTasks.h"
#include "shell/tasks/TaskCellStyle.h"
#include "shell/tasks/TaskKinds.h"
#include "shell/tasks/TaskServices.h"
#include "stock/inventory/InventarTexte.h"
#include "stock/inventory/TDatenModulInventar.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace vx::stock {

namespace {

QToolButton* knopf(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

// The desk's colours, with the grid's own for a group's letter; a task being worked on in
// purple, and fuchsia when it is selected in the focused grid.
ui::CellStyle aufgabeStil(const ui::CursorModel& model, int row, const QString& feld, bool selected,
                          bool focused) {
    const auto wert = [&](const char* name) { return model.value(row, QLatin1String(name)); };
    shell::tasks::TaskCell zelle;
    zelle.kindColumn = feld == u"ArtIDa";
    zelle.art = wert("Art").toInt();
    zelle.statusGruppe = wert("StatusGruppe").toInt();
    zelle.read = !wert("StatusDatum").isNull();
    zelle.datum = wert("Datum").toDate();
    zelle.deadline = wert("Deadline").toDate();
    // A selected row in a grid without focus is coloured like an unselected one.
    zelle.selected = selected && focused;
    ui::CellStyle s;
    // A group's letter keeps the default style, whatever its status or dates.
    if (zelle.kindColumn && zelle.art == shell::tasks::Gruppe)
        return s;
    if (!zelle.kindColumn && zelle.statusGruppe == 1) {
        s.foreground = zelle.selected ? QColor(Qt::black) : QColor(128, 0, 128);
        if (zelle.selected)
            s.background = QColor(Qt::magenta);
        return s;
    }
    // Apart from the kind letter, only cells with StatusGruppe 2 get the shared task colours. With
    // StatusGruppe 0, for example, the letter is coloured and the description stays plain.
    if (!zelle.kindColumn && zelle.statusGruppe != 2)
        return s;
    const shell::tasks::TaskCellColours c =
        shell::tasks::TaskCellStyle(zelle, core::Clock::today());
    s.background = c.background;
    s.foreground = c.foreground;
    s.bold = c.bold;
    return s;
}

}  // namespace

// Keeps a reference to the data module and hands the grid a pointer to its data source, so the
// module must outlive this widget.
InventarAufgaben::InventarAufgaben(TDatenModulInventar& m, std::function<bool()> gespeichert,
                                   QWidget* parent)
    : QGroupBox(QStringLiteral("Aufgaben und Ereignisse"), parent),
      m_(m),
      gespeichert_(std::move(gespeichert)) {
    setObjectName(QStringLiteral("PanelAufgaben"));
    auto* v = new QVBoxLayout(this);
    DBGridAufgaben = new ui::DbGrid(this);
    DBGridAufgaben->setObjectName(QStringLiteral("DBGridAufgaben"));
    DBGridAufgaben->setReadOnly(true);
    DBGridAufgaben->setDataSource(&m_.DSInventarAufgaben);
    // The first column shows a single kind letter, so the widest capital plus a small margin is
    // enough in whatever font is set.
    const int w = fontMetrics().horizontalAdvance(u'W') + 4;
    using ui::ColumnAlignment;
    DBGridAufgaben->setGridLayout(
        {{QStringLiteral("ArtIDa"), w, true, ColumnAlignment::Center, QStringLiteral("Art"),
          ColumnAlignment::Center},
         {QStringLiteral("DatumGrid"), 80, true, ColumnAlignment::Left, QStringLiteral("Datum")},
         {QStringLiteral("Reserve"), 60, true, ColumnAlignment::Left, QStringLiteral("Frist")},
         {QStringLiteral("BeschreibungGrid"), 300, true, ColumnAlignment::Left,
          QStringLiteral("Beschreibung")}});
    // The styler asks for the model at every call, and translates the column into a field name
    // because aufgabeStil decides by field and not by position.
    DBGridAufgaben->setCellStyler([this](int row, int column, bool selected, bool focused) {
        const ui::CursorModel* model = DBGridAufgaben->cursorModel();
        return aufgabeStil(*model, row, model->fieldOf(column), selected, focused);
    });
    v->addWidget(DBGridAufgaben);
    auto* knoepfe = new QHBoxLayout;
    ButtonNeu = knopf(this, "ButtonAufgabeNeu", QStringLiteral("Neu"),
                      QStringLiteral("Neue Aufgabe / neues Ereignis erfassen"));
    ButtonBearbeiten = knopf(this, "ButtonAufgabeBearbeiten", QStringLiteral("Bearbeiten"),
                             QStringLiteral("Aufgabe/Ereignis bearbeiten"));
    ButtonLoeschen = knopf(this, "ButtonAufgabeLoeschen", QStringLiteral("Löschen"),
                           QStringLiteral("Aufgabe/Ereignis löschen"));
    for (QToolButton* b : {ButtonNeu, ButtonBearbeiten, ButtonLoeschen})
        knoepfe->addWidget(b);
    knoepfe->addStretch();
    v->addLayout(knoepfe);
    ui::connectGuarded(ButtonNeu, &QToolButton::clicked, this, [this] { NeueAufgabe(); });
    ui::connectGuarded(ButtonBearbeiten, &QToolButton::clicked, this,
                       [this] { AufgabeBearbeiten(); });
    ui::connectGuarded(ButtonLoeschen, &QToolButton::clicked, this, [this] { AufgabeLoeschen(); });
    ui::connectGuarded(DBGridAufgaben, &QAbstractItemView::doubleClicked, this,
                       [this](const QModelIndex& i) { Doppelklick(i.column()); });
    // Qt emits customContextMenuRequested only under this policy.
    DBGridAufgaben->setContextMenuPolicy(Qt::CustomContextMenu);
    // A scroll area reports the position in viewport coordinates, hence the mapping through
    // viewport(). When menu() returns nullptr, nothing pops up.
    connect(DBGridAufgaben, &QWidget::customContextMenuRequested, this, [this](const QPoint& p) {
        if (QMenu* m = menu())
            m->popup(DBGridAufgaben->viewport()->mapToGlobal(p));
    });
}

bool InventarAufgaben::zurAufgabe() {
    db::Table* tasks = m_.dm().TAufgaben;
    return tasks && shell::tasks::ZurAufgabeDerAnsicht(m_.TInventarAufgaben, *tasks);
}

// The range is renewed first so that a new task is already in the view when it is looked up. An id
// of 0, as after a deletion, only refreshes and leaves the cursor where the range puts it.
void InventarAufgaben::geaendert(int id) {
    m_.RangeAufgaben();
    if (id > 0)
        m_.TInventarAufgaben.locate(QStringLiteral("ID"), {id});
}

// ID and IDa are read after gespeichert_ has returned, so the task is tied to the values the item
// has once it is saved.
void InventarAufgaben::NeueAufgabe() {
    db::Table& item = m_.TInventar;
    if (!gespeichert_())
        return;
    geaendert(shell::tasks::NeueAufgabeZumDatensatz(
        m_.dm(), kInventarArt, item.fieldByName(QStringLiteral("ID")).value(),
        item.fieldByName(QStringLiteral("IDa")).value()));
}

// The table is checked before gespeichert_ is called, so no saving is set off when there is
// nothing to edit with.
void InventarAufgaben::AufgabeBearbeiten() {
    db::Table* tasks = m_.dm().TAufgaben;
    if (tasks && gespeichert_())
        geaendert(shell::tasks::AufgabeDerAnsichtBearbeiten(m_.TInventarAufgaben, *tasks));
}

// Column 0 is the kind letter and leads to editing, which requires a saved item. The other columns
// only show the task and therefore skip that check.
void InventarAufgaben::Doppelklick(int spalte) {
    if (spalte == 0) {
        AufgabeBearbeiten();
        return;
    }
    shell::tasks::TaskServices& s = shell::tasks::taskServices();
    db::Table& view = m_.TInventarAufgaben;
    db::Table* tasks = m_.dm().TAufgaben;
    if (!tasks || !view.isOpen() || view.isEmpty() || !s.createDialog || !s.showDialog)
        return;
    // Puts both tables back into browse state, so that nothing begun while the dialog was open
    // stays pending. It runs after a normal close as well as after a database error.
    const auto abbrechen = [&] {
        for (db::Table* t : {tasks, &view})
            if (t->state() != db::State::Browse)
                t->cancel();
    };
    try {
        if (!s.createDialog())
            return;
        // The dialog shows the task table's row: it must stand on the task clicked, and it
        // steps through the item's tasks.
        if (!zurAufgabe())
            throw db::DbError(db::ErrorCode::Sql, QStringLiteral("Aufgabe nicht gefunden!"));
        // The dialog gets the view and not the central table, since the view holds just this
        // item's tasks to step through.
        s.showDialog(view, false);
    } catch (const db::DbError& e) {
        // Pending changes are dropped before the message opens, so the tables are not left in edit
        // state while it waits for an answer.
        abbrechen();
        ui::showError(e.message() + core::ErrorNumberText(89));
        return;
    }
    abbrechen();
}

void InventarAufgaben::AufgabeLoeschen() {
    if (gespeichert_() && shell::tasks::AufgabeDerAnsichtLoeschen(m_.TInventarAufgaben))
        geaendert(0);
}

// Returns a new menu for each call, or nullptr if no text is remembered, the link service is not
// set, there is no current row or the row is a group.
QMenu* InventarAufgaben::menu() {
    shell::tasks::TaskServices& s = shell::tasks::taskServices();
    db::Table& view = m_.TInventarAufgaben;
    const QString gemerkt = s.rememberedText ? s.rememberedText() : QString();
    if (gemerkt.isEmpty() || !s.linkToRemembered || !view.isOpen() || view.isEmpty() ||
        view.fieldByName(QStringLiteral("Art")).asInteger() == shell::tasks::Gruppe)
        return nullptr;
    auto* m = new QMenu(this);
    // popup() returns at once, so the menu has to delete itself on closing. As a child of this
    // widget it would otherwise stay until the widget goes, one more for each right click.
    m->setAttribute(Qt::WA_DeleteOnClose);
    // The action runs after menu() has returned, so it checks the saved state and looks up the
    // task again at that moment.
    QAction* a = m->addAction(QStringLiteral("Verknüpfen mit ") + gemerkt, this, [this] {
        if (!gespeichert_() || !zurAufgabe())
            return;
        db::Table& t = *m_.dm().TAufgaben;
        // The ID is taken before linking, so finding the row again does not depend on where
        // linkToRemembered leaves the table.
        const int id = t.fieldByName(QStringLiteral("ID")).asInteger();
        shell::tasks::taskServices().linkToRemembered(t);
        geaendert(id);
    });
    a->setObjectName(QStringLiteral("VerknuepfenMit"));
    return m;
}

}  // namespace vx::stock
