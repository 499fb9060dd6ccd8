/*
 * Lists tasks on a cursor of its own, narrowed by a filter, so that moving through the list leaves
 * the data module's task view where it is. The constructor sets up the closed cursor with its
 * rules and grid; showing opens it and applies the filter, and closing shuts it. An edit takes the
 * row's ID over to the data module's view, runs the editor callback there and reads the list
 * again. A delete goes the opposite way: it acts on the list cursor, then refreshes the view.
 */
#include "calendar/tasks/forms/TFormAufgaben.h"

#include "calendar/tasks/TaskFields.h"
#include "calendar/tasks/TaskRules.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "platform/db/DataSource.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"

#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

namespace vx::calendar::tasks {

namespace {

constexpr const char* kCheckCursor = "TAufgabenCheck";

std::optional<QDate> dateOf(const QVariant& v) {
    // A null or invalid value becomes nullopt; toDate alone would give a filled optional holding
    // an invalid QDate.
    if (v.isNull() || !v.isValid())
        return std::nullopt;
    return v.toDate();
}

}  // namespace

TFormAufgaben::TFormAufgaben(TDatenModul& dm, TaskRules& rules, const AufgabenFilter& filter,
                             std::function<void()> edit, QWidget* parent)
    : Form(QStringLiteral("TFormAufgaben"), parent),
      dm_(dm),
      rules_(rules),
      filter_(filter),
      edit_(std::move(edit)) {
    setWindowTitle(QStringLiteral("Aufgaben"));
    setSizeGripEnabled(true);
    db::Table& tasks = *dm_.TAufgaben;
    table_ = std::make_unique<db::Table>(tasks.database(), QString::fromLatin1(kCheckCursor));
    table_->setFolder(tasks.folder());
    table_->setTableName(tasks.tableName());
    // The rules stay attached until the destructor detaches them, so the TaskRules object must
    // outlive this form.
    rules_.attachListCursor(*table_);
    source_ = new db::DataSource(table_.get(), this);

    auto* layout = new QVBoxLayout(this);
    PanelHeadline = new QLabel(this);
    PanelHeadline->setObjectName(QStringLiteral("PanelHeadline"));
    PanelHeadline->setTextFormat(Qt::PlainText);
    layout->addWidget(PanelHeadline);
    DBGridAE = new ui::DbGrid(this);
    DBGridAE->setObjectName(QStringLiteral("DBGridAE"));
    DBGridAE->setReadOnly(true);
    DBGridAE->setDataSource(source_);
    // The kind column is one W plus 6 pixels wide and so follows the grid's font, while the other
    // widths are fixed.
    const int artWidth = DBGridAE->fontMetrics().horizontalAdvance(u'W') + 6;
    DBGridAE->setGridLayout({
        {QStringLiteral("ArtIDa"), artWidth, true, ui::ColumnAlignment::Center,
         QStringLiteral("Art"), ui::ColumnAlignment::Center},
        {QStringLiteral("DatumGrid"), 110, true, ui::ColumnAlignment::Left,
         QStringLiteral("Datum")},
        {QStringLiteral("Reserve"), 50, true, ui::ColumnAlignment::Right, QStringLiteral("Frist"),
         ui::ColumnAlignment::Center},
        {QStringLiteral("BeschreibungGrid"), 300, true, ui::ColumnAlignment::Left,
         QStringLiteral("Beschreibung")},
        {QStringLiteral("Link"), 200, true, ui::ColumnAlignment::Left,
         QStringLiteral("Verknüpfung")},
        {QStringLiteral("BenutzerName"), 120, true, ui::ColumnAlignment::Left,
         QStringLiteral("Benutzer")},
    });
    DBGridAE->setCellStyler([this](int row, int column, bool selected, bool) {
        return cellStyle(row, column, selected);
    });
    layout->addWidget(DBGridAE);
    connect(DBGridAE, &QAbstractItemView::doubleClicked, this, [this] { editCurrent(); });
    resize(760, 360);
}

TFormAufgaben::~TFormAufgaben() {
    // Members are destroyed after this body has run, so the cursor still exists while the rules
    // let go of it.
    rules_.detach(*table_);
}

void TFormAufgaben::formShow() {
    if (!table_->isOpen())
        table_->open();
    applyTaskListRange(*table_, filter_);
}

void TFormAufgaben::formClose() {
    // This changes the form's own copy of the filter; the caller's filter keeps its mode.
    filter_.modus = 0;
    table_->close();
}

ui::CellStyle TFormAufgaben::cellStyle(int row, int column, bool selected) const {
    const ui::CursorModel& m = *DBGridAE->cursorModel();
    const int statusGruppe = m.value(row, QStringLiteral("StatusGruppe")).toInt();
    TaskListColours c;
    if (m.fieldOf(column) == u"ArtIDa")
        c = KindCellColours(m.value(row, QStringLiteral("Art")).toInt(), statusGruppe);
    // Kind colours win in the ArtIDa column. One valid colour is enough to keep them; with neither
    // set, as in the other columns, the colours follow status and dates.
    if (!c.background.isValid() && !c.foreground.isValid())
        c = DateCellColours(statusGruppe, dateOf(m.value(row, QStringLiteral("Datum"))),
                            dateOf(m.value(row, QStringLiteral("Deadline"))), core::Clock::today(),
                            selected);
    return {c.background, c.foreground, false};
}

void TFormAufgaben::editCurrent() {
    db::Table& t = *table_;
    if (!edit_ || !t.isOpen() || t.isEmpty())
        return;
    const int id = t.fieldByName("ID").asInteger();
    db::Table& tasks = *dm_.TAufgaben;
    // The row may have gone meanwhile: edit it only where it is found.
    if (!tasks.locate(QStringLiteral("ID"), {id}) || tasks.fieldByName("ID").asInteger() != id) {
        ui::showError(QStringLiteral("Aufgabe nicht gefunden!"));
        t.refresh();
        return;
    }
    // The view has to be in editing before the callback runs, because the editor decides by that
    // state whether it edits or shows.
    tasks.edit();
    edit_();
    // A view that is not back in Browse still holds unsaved input, which is dropped here so that
    // the row does not stay in editing.
    if (tasks.state() != db::State::Browse)
        tasks.cancel();
    t.refresh();
}

void TFormAufgaben::deleteCurrent() {
    db::Table& t = *table_;
    if (!t.isOpen() || t.isEmpty())
        return;
    // The second question comes up after a Yes to the first; a refusal of either leaves the row
    // alone.
    if (!ui::askYesNo(QStringLiteral("Diese Aufgabe löschen?"), ui::DialogResult::No) ||
        !ui::frageNochmal())
        return;
    t.deleteRecord();
    // The row was removed through the list cursor, so the view has to read its rows again.
    dm_.TAufgaben->refresh();
}

bool TFormAufgaben::formKeyDown(QKeyEvent& event) {
    // The keypad flag is masked out, so it does not matter; F7 with Shift, Ctrl or Alt is left
    // unhandled.
    if (event.key() == Qt::Key_F7 && (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        deleteCurrent();
        return true;
    }
    return false;
}

}  // namespace vx::calendar::tasks
