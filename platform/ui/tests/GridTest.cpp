/*
 * Drives a DbGrid against a real table and checks that the grid, its CursorModel and the table's
 * cursor stay in step. Each test fills the table, opens it, hands the fixture's data source to a
 * grid and then acts from one side, by table calls or by simulated keys, clicks and wheel turns,
 * and looks at the other. The address IDs run from 1 in row order, so row n holds ID n + 1 while
 * no other index or range is set. Where a test calls processEvents() first, the check is made
 * after the pending events have been handled.
 */
#include "DataFixture.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/ScreenClass.h"

#include <QApplication>
#include <QHeaderView>
#include <QTest>

using namespace vx::ui;

namespace {
// Each entry gives the field, width, visibility, cell alignment, title and title alignment. The
// hidden ID column still counts, so Name1, Ort and ID are model columns 0, 1 and 2 in the tests
// below.
GridLayout threeColumns() {
    return {{"Name1", 150, true, ColumnAlignment::Left, "Name", ColumnAlignment::Left},
            {"Ort", 90, true, ColumnAlignment::Center, "Ort", ColumnAlignment::Center},
            {"ID", 50, false, ColumnAlignment::Right, "Nr.", ColumnAlignment::Right}};
}
}  // namespace

class Grid : public vx::ui::test::DataFixture {
protected:
    // Mouse, wheel and focus tests need a window that is really exposed. A failing ASSERT_TRUE
    // leaves this helper but not the calling test, which then goes on with an unexposed grid.
    void showGrid(DbGrid& grid) {
        grid.resize(500, 300);
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
        QCoreApplication::processEvents();
    }
};

// rowsRead() is the measure here: the model must know the full row count of 100000 while having
// fetched fewer than 500 rows. The later limit of 1000 applies to the running count, so the jumps
// to the end and back may not read through the table either.
TEST_F(Grid, ShowsALargeTableWithoutReadingItAll) {
    fillAddresses(100000);
    addresses->open();
    DbGrid grid;
    grid.setDataSource(source.get());
    grid.setGridLayout(threeColumns());
    showGrid(grid);
    CursorModel* m = grid.cursorModel();
    EXPECT_EQ(m->rowCount(), 100000);
    EXPECT_EQ(m->data(m->index(0, 0), Qt::DisplayRole).toString(), "Name 000001");
    EXPECT_LT(m->rowsRead(), 500);

    // Ctrl+End in the grid: the cursor goes to the last record, whose row is read from the end
    grid.setFocus();
    // The key is sent to the grid, but the check is made on the table: ID 100000 proves that the
    // cursor itself moved and not just the view.
    QTest::keyClick(&grid, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(addresses->fieldByName("ID").asInteger(), 100000);
    EXPECT_EQ(m->data(m->index(99999, 0), Qt::DisplayRole).toString(), "Name 100000");
    EXPECT_LT(m->rowsRead(), 1000);
    QTest::keyClick(&grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(addresses->fieldByName("ID").asInteger(), 1);

    // the last record: read from the end, not through the whole table
    addresses->last();
    // This time the move starts at the table, and the grid gets its turn in the event loop before
    // row 99999 is expected as current.
    QCoreApplication::processEvents();
    EXPECT_EQ(m->currentRow(), 99999);
    EXPECT_EQ(m->data(m->index(99999, 0), Qt::DisplayRole).toString(), "Name 100000");
    EXPECT_LT(m->rowsRead(), 1000);
}

// A window kept for the whole run (a search dialog) shows a table that goes, with its database,
// before the next events are handled.
TEST_F(Grid, AGridOutlivesTheTableAndTheDatabaseItShowed) {
    fillAddresses(20);
    addresses->open();
    DbGrid grid;
    grid.setDataSource(source.get());
    grid.setGridLayout(threeColumns());
    showGrid(grid);
    EXPECT_EQ(grid.cursorModel()->rowCount(), 20);
    // The table goes before the database, and no events run in between, so the grid gets no chance
    // to catch up until both are gone. It must then report 0 rows and not touch the table it
    // showed.
    addresses.reset();
    db.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(grid.cursorModel()->rowCount(), 0);
}

TEST_F(Grid, TheSelectedRowAndTheCursorFollowEachOther) {
    fillAddresses(50);
    addresses->open();
    DbGrid grid;
    grid.setDataSource(source.get());
    grid.setGridLayout(threeColumns());
    showGrid(grid);
    EXPECT_EQ(grid.currentIndex().row(), 0);

    // Moving by 9 from row 0 selects row 9 at once; no events are processed before the check.
    addresses->moveBy(9);
    EXPECT_EQ(grid.currentIndex().row(), 9);

    // a click on a row moves the cursor
    const QRect cell = grid.visualRect(grid.model()->index(3, 0));
    // visualRect() gives viewport coordinates, so the click has to go to the viewport. Row 3 holds
    // ID 4.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(addresses->fieldByName("ID").asInteger(), 4);

    // keys and the wheel move one record
    grid.setFocus();
    QTest::keyClick(&grid, Qt::Key_Down);
    EXPECT_EQ(addresses->fieldByName("ID").asInteger(), 5);
    // A delta of -360 is three notches of 120, yet the cursor moves one record, from ID 5 to 6: a
    // single wheel event never skips records here.
    QWheelEvent down(QPointF(10, 10), grid.mapToGlobal(QPointF(10, 10)), {}, {0, -360},
                     Qt::NoButton, {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &down);
    EXPECT_EQ(addresses->fieldByName("ID").asInteger(), 6);
    QWheelEvent up(QPointF(10, 10), grid.mapToGlobal(QPointF(10, 10)), {}, {0, 120}, Qt::NoButton,
                   {}, Qt::NoScrollPhase, false);
    QApplication::sendEvent(grid.viewport(), &up);
    EXPECT_EQ(addresses->fieldByName("ID").asInteger(), 5);

    // A touchpad's small deltas add up to one record a turn; a turn back starts anew.
    const auto wheel = [&grid](int delta) {
        QWheelEvent e(QPointF(10, 10), grid.mapToGlobal(QPointF(10, 10)), {}, {0, delta},
                      Qt::NoButton, {}, Qt::NoScrollPhase, false);
        QApplication::sendEvent(grid.viewport(), &e);
        return grid.cursorModel()->currentRow() + 1;
    };
    // The sums show the rule. Three times -40 reach -120 and move from 5 to 6, and the sum starts
    // again at 0. Then -100 is not enough, and the turn to +60 drops it; a second +60 makes 120
    // and goes back to 5. Finally -119 stays put and -1 completes the step to 6.
    const struct {
        int delta;
        int id;
    } turns[] = {{-40, 5}, {-40, 5}, {-40, 6}, {-100, 6}, {60, 6}, {60, 5}, {-119, 5}, {-1, 6}};
    for (const auto& t : turns)
        EXPECT_EQ(wheel(t.delta), t.id) << t.delta;
    EXPECT_EQ(addresses->fieldByName("ID").asInteger(), 6);
}

// Checks that the model drops rows it has already read when the data or the set of visible rows
// changes: after a post, after a range is set and after a record is inserted into that range.
TEST_F(Grid, SavingAndRangesReadTheRowsAnew) {
    fillAddresses(20);
    addresses->open();
    DbGrid grid;
    grid.setDataSource(source.get());
    grid.setGridLayout(threeColumns());
    showGrid(grid);
    CursorModel* m = grid.cursorModel();
    addresses->moveBy(4);
    addresses->edit();
    addresses->fieldByName("Ort").setValue("Neustadt");
    addresses->post();
    // Moving by 4 from the first record edits row 4, and Ort is column 1. The new text must show
    // right after post(), without a turn of the event loop.
    EXPECT_EQ(m->data(m->index(4, 1), Qt::DisplayRole).toString(), "Neustadt");

    addresses->setIndexName("NameIdx");
    // Both ends belong to the range, so names 10 to 14 give 5 rows and row 0 is now name 10.
    addresses->setRange({"Name 000010"}, {"Name 000014"});
    QCoreApplication::processEvents();
    EXPECT_EQ(m->rowCount(), 5);
    EXPECT_EQ(m->data(m->index(0, 0), Qt::DisplayRole).toString(), "Name 000010");
    addresses->append();
    addresses->fieldByName("ID").setValue(99);
    // This name sorts after "Name 000012" and before "Name 000013". The rows are then 10, 11, 12,
    // 12a, 13 and 14, so the new record is row 3 of 6, and both model and selection must find it
    // there although it was appended.
    addresses->fieldByName("Name1").setValue("Name 000012a");
    addresses->post();
    EXPECT_EQ(m->rowCount(), 6);
    EXPECT_EQ(m->currentRow(), 3);
    EXPECT_EQ(grid.currentIndex().row(), 3);
}

// The address table is tied to the salutation list through AnredeIdx and IDa, so moving the master
// changes which rows the grid has. The row counts are read without processing events in between.
TEST_F(Grid, ADetailGridFollowsItsMaster) {
    addSalutation("F", "Frau");
    addSalutation("H", "Herr");
    fillAddresses(5);
    // IDs 1 and 2 get F, IDs 3 to 5 get H. That makes 2 rows for the first master record and 3 for
    // the second, whose first row is name 3.
    const char* sql = "UPDATE Adressen SET Anrede = CASE WHEN ID <= 2 THEN 'F' ELSE 'H' END";
    ASSERT_EQ(sqlite3_exec(db->handle(), sql, nullptr, nullptr, nullptr), SQLITE_OK);
    // The update ran on the raw SQLite handle, past the table objects, so the database is told
    // that its tables have changed before they are opened.
    db->touchAll();
    addresses->open();
    addresses->setIndexName("AnredeIdx");
    addresses->setMasterSource(listSource.get());
    addresses->setMasterFields("IDa");
    salutations->first();
    DbGrid grid;
    grid.setDataSource(source.get());
    grid.setGridLayout(threeColumns());
    CursorModel* m = grid.cursorModel();
    EXPECT_EQ(m->rowCount(), 2);
    salutations->next();
    EXPECT_EQ(m->rowCount(), 3);
    EXPECT_EQ(m->data(m->index(0, 0), Qt::DisplayRole).toString(), "Name 000003");
    EXPECT_EQ(m->currentRow(), 0);
}

// Covers what can be asked of a grid that is never shown: hidden columns, titles, cell styles from
// a callback, and a layout written by one grid and read by another.
TEST_F(Grid, CellStylesAndColumnLayouts) {
    fillAddresses(5);
    addresses->open();
    DbGrid grid;
    grid.setDataSource(source.get());
    grid.setGridLayout(threeColumns());
    EXPECT_TRUE(grid.isColumnHidden(2));
    EXPECT_EQ(grid.columnWidth(0), 150);
    EXPECT_EQ(grid.model()->headerData(2, Qt::Horizontal).toString(), "Nr.");
    // The styler gets row, column and the selected state. It reads Aktiv through the model
    // although that field is no column of the grid.
    grid.setCellStyler([&](int row, int, bool selected, bool) {
        CellStyle s;
        if (grid.cursorModel()->value(row, "Aktiv").toBool())
            s.foreground = Qt::darkGreen;
        s.bold = selected;
        return s;
    });
    EXPECT_EQ(grid.cellStyle(0, 0, false, false).foreground, QColor(Qt::darkGreen));
    // No color set means an invalid QColor, which is how a cell without its own color is told
    // apart; the second record is not active.
    EXPECT_FALSE(grid.cellStyle(1, 0, false, false).foreground.isValid());
    EXPECT_TRUE(grid.cellStyle(1, 0, true, false).bold);

    // The width is changed on the live column, not in the layout given before. The saved file must
    // therefore hold 111 instead of 90.
    grid.setColumnWidth(1, 111);
    const QString path = layoutSavePath("AdrCols", 0);
    ASSERT_TRUE(grid.saveLayout(path));
    DbGrid other;
    other.setDataSource(source.get());
    GridLayoutLoader loader;
    ASSERT_TRUE(other.loadLayout(loader, layoutCandidates({"AdrCols"}, 0)));
    EXPECT_EQ(other.gridLayout(), grid.gridLayout());
    EXPECT_EQ(other.columnWidth(1), 111);
}

TEST_F(Grid, ColumnFittingOnlyOnLargeFontScreensAndEditMode) {
    fillAddresses(2);
    addresses->open();
    DbGrid grid;
    grid.setDataSource(source.get());
    grid.setGridLayout(threeColumns());
    grid.resize(600, 200);
    fitGridColumns(&grid, -1);
    EXPECT_EQ(grid.columnWidth(0), 150);
    // The screen mode is global state, so it goes back to 0 right after the fitting. With mode 1
    // and no column to stretch (-1), widths grow by a fifth: 150 becomes 180 and 90 becomes 108.
    setScreenDpi(1);
    fitGridColumns(&grid, -1);
    setScreenDpi(0);
    EXPECT_EQ(grid.columnWidth(0), 180);
    EXPECT_EQ(grid.columnWidth(1), 108);

    // One call switches several things together: the grid's read-only state, the source's autoEdit
    // and the selection behavior. Leaving edit mode also gives the grid the tooltip background.
    setGridEditMode(&grid, true);
    EXPECT_FALSE(grid.isReadOnly());
    EXPECT_TRUE(source->autoEdit());
    EXPECT_EQ(grid.selectionBehavior(), QAbstractItemView::SelectItems);
    setGridEditMode(&grid, false);
    EXPECT_TRUE(grid.isReadOnly());
    EXPECT_FALSE(source->autoEdit());
    EXPECT_EQ(grid.palette().color(QPalette::Base),
              QApplication::palette().color(QPalette::ToolTipBase));
}

TEST_F(Grid, FlagsReadAsWords) {
    fillAddresses(2);  // the first is active, the second not
    addresses->open();
    DbGrid grid;
    grid.setDataSource(source.get());
    grid.setGridLayout(
        {{"Aktiv", 40, true, ColumnAlignment::Left, "aktiv", ColumnAlignment::Left}});
    showGrid(grid);
    CursorModel* m = grid.cursorModel();
    EXPECT_EQ(m->data(m->index(0, 0), Qt::DisplayRole).toString(), "ja");
    EXPECT_EQ(m->data(m->index(1, 0), Qt::DisplayRole).toString(), "nein");
}

// A record saved while a cell is still being typed in (F2, the navigator's tick) keeps the
// typed text; a grid left without an editor saves as before.
TEST_F(Grid, ASaveTakesTheCellBeingTypedIn) {
    fillAddresses(3);
    addresses->open();
    DbGrid grid;
    grid.setDataSource(source.get());
    grid.setGridLayout(threeColumns());
    setGridEditMode(&grid, true);
    showGrid(grid);
    addresses->moveBy(1);
    QCoreApplication::processEvents();
    grid.setCurrentIndex(grid.cursorModel()->index(1, 1));
    addresses->edit();
    grid.setFocus();
    // Finds the open cell editor as the focused widget inside the viewport, or null when the focus
    // is elsewhere. It is asked anew each time because the editor is gone after the save.
    const auto editor = [&grid] {
        QWidget* e = QApplication::focusWidget();
        return e && grid.viewport()->isAncestorOf(e) ? e : nullptr;
    };
    // This key both opens the editor and is its first letter, so the saved text has to be
    // "neustadt" and not "eustadt".
    QTest::keyClick(&grid, 'n');
    ASSERT_TRUE(editor());
    QTest::keyClicks(editor(), QStringLiteral("eustadt"));
    addresses->post();
    EXPECT_FALSE(editor());
    EXPECT_EQ(addresses->fieldByName("Ort").asString(), QStringLiteral("neustadt"));
    // Reading the record again by its ID shows that the typed text reached the database and not
    // just the field's buffer.
    addresses->refresh();
    ASSERT_TRUE(addresses->locate("ID", {2}));
    EXPECT_EQ(addresses->fieldByName("Ort").asString(), QStringLiteral("neustadt"));

    addresses->edit();
    addresses->fieldByName("Ort").setValue("Altstadt");
    addresses->post();
    EXPECT_EQ(addresses->fieldByName("Ort").asString(), QStringLiteral("Altstadt"));
}
