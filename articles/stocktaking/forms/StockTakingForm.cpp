/*
 * Carries the editing, searching and key handling the stock-taking grids share. Typed text goes
 * from the cell editor into the cursor's record and is posted by SaveEntry, which moving on,
 * resetting the counts and closing depend on: each stops when the save is refused. formKeyDown
 * directs Enter, Escape and the arrow keys according to the widget that has the focus. Runner
 * actions pass through RunAction, which starts nothing while the runner is busy or its window may
 * not open. A derived form supplies Search and sets the columns with their editable fields.
 */
#include "articles/stocktaking/forms/StockTakingForm.h"

#include "articles/stocktaking/StockTakingActions.h"

#include "core/jobs/BatchRunner.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/FormRegistry.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <functional>

namespace vx::articles {

namespace {

bool editing(const db::Table& t) {
    return t.state() == db::State::Edit || t.state() == db::State::Insert;
}

// The grid's own delegate, which opens no editor in the columns that are only shown. The fields
// themselves stay writable: the save rules write some of them.
class ColumnEditors : public QStyledItemDelegate {
public:
    // `inner` is borrowed, not owned, and must live as long as this delegate. It creates the
    // editors, paints and gives the sizes; whatever else the view asks for is answered by
    // QStyledItemDelegate itself.
    ColumnEditors(QAbstractItemDelegate* inner, std::function<bool(int)> editable, QObject* parent)
        : QStyledItemDelegate(parent), inner_(inner), editable_(std::move(editable)) {}

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override {
        // Without an editor the view leaves the cell closed, but it can still be selected.
        return editable_(index.column()) ? inner_->createEditor(parent, option, index) : nullptr;
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        inner_->paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return inner_->sizeHint(option, index);
    }

private:
    QAbstractItemDelegate* inner_;
    std::function<bool(int)> editable_;
};

}  // namespace

StockTakingForm::StockTakingForm(const QString& className, db::DataSource& source,
                                 batch::BatchRunner& runner, QWidget* parent)
    : ui::Form(className, parent), source_(source), runner_(runner) {
    // formKeyDown needs the keys meant for the search field, the grid and its cell editors, not
    // just those of the form itself.
    setKeyPreview(true);
    EditSuchtext = new QLineEdit(this);
    EditSuchtext->setObjectName(QStringLiteral("EditSuchtext"));
    DBGrid = new ui::DbGrid(this);
    DBGrid->setObjectName(QStringLiteral("DBGrid"));
    DBGrid->setDataSource(&source_);
    DBGrid->setReadOnly(false);
    // A double click has a meaning of its own in both grids: typing opens the cell.
    DBGrid->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    DBGrid->setSelectionBehavior(QAbstractItemView::SelectItems);
    DBGrid->setTabKeyNavigation(true);
    DBGrid->setAlwaysShowSelection(true);
    DBGrid->setCellStyler([this](int row, int column, bool selected, bool) {
        return cellStyle(row, column, selected);
    });
    // The grid's present delegate is fetched as an argument before the new one replaces it, so the
    // wrapper passes its work on to the former delegate. The view does not take ownership; the
    // grid as parent deletes the wrapper.
    DBGrid->setItemDelegate(new ColumnEditors(
        DBGrid->itemDelegate(), [this](int column) { return isEditableColumn(column); }, DBGrid));
}

// The data source must have a cursor here. canClose, which allows for none, asks the source
// directly.
db::Table& StockTakingForm::table() const {
    return *source_.dataSet();
}

void StockTakingForm::setColumns(const ui::GridLayout& columns, const QStringList& editable) {
    editable_ = editable;
    DBGrid->setGridLayout(columns);
}

// Decides by field name, so reordering the columns does not change which ones can be typed into.
bool StockTakingForm::isEditableColumn(int column) const {
    return editable_.contains(DBGrid->cursorModel()->fieldOf(column));
}

// Gives -1 for a field that is not shown, which selectColumn ignores.
int StockTakingForm::columnOf(const QString& field) const {
    const ui::GridLayout cols = DBGrid->cursorModel()->columns();
    for (int i = 0; i < cols.size(); ++i)
        if (cols[i].fieldName == field)
            return i;
    return -1;
}

void StockTakingForm::selectColumn(int column) {
    ui::CursorModel* m = DBGrid->cursorModel();
    if (column < 0 || m->currentRow() < 0)
        return;
    DBGrid->setCurrentIndex(m->index(m->currentRow(), column));
}

ui::CellStyle StockTakingForm::cellStyle(int, int column, bool selected) {
    // An empty style leaves a selected cell to the grid's own selection colours.
    if (selected)
        return {};
    const QPalette p = QApplication::palette();
    return {isEditableColumn(column) ? p.color(QPalette::Base) : p.color(QPalette::ToolTipBase),
            {}};
}

// Column and row are noted before the save, because posting can move the cursor and with it the
// grid's selection. From row 2 of five the grid goes to row 3; from row 4, the last, it stays and
// the result is still true. False means that the cursor is closed or the save was refused, and
// then nothing moves.
bool StockTakingForm::NextRecord() {
    db::Table& t = table();
    if (!t.isOpen())
        return false;
    const int column = DBGrid->currentIndex().column();
    ui::CursorModel* m = DBGrid->cursorModel();
    const int row = m->currentRow();
    if (!SaveEntry())
        return false;
    // The grid's rows say which record follows: after a save the cursor's own step can miss one.
    if (row >= 0 && row + 1 < m->rowCount())
        m->moveTo(row + 1);
    selectColumn(column);
    return true;
}

// With no entry pending this succeeds at once, so callers need not check the state first.
bool StockTakingForm::SaveEntry() {
    db::Table& t = table();
    if (!editing(t))
        return true;
    // The saved record stays current, also where the cursor would follow its index anew.
    const db::Bookmark mark = t.bookmark();
    if (!ui::guarded([&t] { t.post(); }))
        return false;
    // A changed index field can carry the cursor elsewhere on posting, so it is brought back by
    // the bookmark taken before. If that is no longer valid, the cursor stays where the post left
    // it.
    if (t.bookmarkValid(mark))
        t.gotoBookmark(mark);
    return true;
}

bool StockTakingForm::RunnerMayOpen() const {
    if (runner_.isBusy())
        return false;
    // As long as no progress window is registered there is nothing that could forbid opening it,
    // and a free runner is enough.
    const QObject* window = ui::FormRegistry::instance().find(QStringLiteral("TDlgProgress"));
    return !window || ui::mayOpenForm(window, true);
}

// False can mean that the action was never taken or that it ran without completing; `started`
// tells the two apart.
bool StockTakingForm::RunAction(int code, int param, bool* started) {
    if (started)
        *started = false;
    if (!RunnerMayOpen() || !runner_.SetAktion(qint16(code)))
        return false;
    if (started)
        *started = true;
    // The parameter must be in the runner's state before Execute, which runs the job with it.
    // JobOk is read afterwards and belongs to this run.
    runner_.state().ParamID = param;
    runner_.Execute();
    return runner_.state().JobOk;
}

void StockTakingForm::ResetCounts(int param) {
    if (!ui::askYesNo(QStringLiteral("Alle bereits erfassten Inventur-Bestände zurücksetzen?")) ||
        !ui::frageNochmal())
        return;
    // A pending entry is saved before the runner resets the stocks; if that is refused, the reset
    // does not take place.
    if (!SaveEntry())
        return;
    db::Table& t = table();
    if (!RunAction(kAktionInventurZuruecksetzen, param))
        return;
    ui::showInformation(QString::number(runner_.state().Counter1) +
                        QStringLiteral(" Inventur-Bestände zurückgesetzt!"));
    // The runner changed the stocks, so the cursor reads its records anew before it goes to the
    // first.
    t.refresh();
    t.first();
}

void StockTakingForm::escapeElsewhere() {
    EditSuchtext->setFocus();
    EditSuchtext->selectAll();
}

bool StockTakingForm::canClose() {
    // The checks run from left to right: a missing or closed cursor, or one without a pending
    // entry, lets the window close without a post.
    db::Table* t = source_.dataSet();
    // A refused save keeps the window, so that the entry is not lost unseen.
    return !t || !t->isOpen() || !editing(*t) || ui::guarded([t] { t->post(); });
}

// Returning true marks the key as handled here; false lets it go on to the focused widget.
// Combinations with Alt or Ctrl are passed on untouched.
bool StockTakingForm::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() & (Qt::AltModifier | Qt::ControlModifier))
        return false;
    const int key = event.key();
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    QWidget* focus = focusWidget();
    if (focus == EditSuchtext) {
        if (enter) {
            ui::guarded([this] { Search(); });
            return true;
        }
        // Both arrows enter the grid at its current record; the key itself does not move the
        // cursor.
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            DBGrid->setFocus();
            return true;
        }
        return key == Qt::Key_Escape;
    }
    const bool inCellEditor = focus && focus != DBGrid && DBGrid->isAncestorOf(focus);
    // Escape inside an open cell editor is left to the editor, which then discards the typed text.
    if (key == Qt::Key_Escape && !inCellEditor) {
        escapeElsewhere();
        return true;
    }
    if (enter && focus == DBGrid) {
        NextRecord();
        return true;
    }
    if (enter && inCellEditor) {
        // The cell editor hands its text to the record first.
        QMetaObject::invokeMethod(
            this, [this] { NextRecord(); }, Qt::QueuedConnection);
        return false;
    }
    return false;
}

}  // namespace vx::articles
