// The open-items list of the program colours each open item's status cell by its state, and a
// click on that cell shows the state as the grid's hint until its timer empties it.
#include "accounting/openitems/forms/OffenePostenRegistration.h"
#include "accounting/openitems/forms/TFormOffenePosten.h"
#include "apps/velmarix/ProgramAssembly.h"
#include "apps/velmarix/tests/ProgramWindows.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/Clock.h"
#include "platform/db/Table.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "shell/ModuleRegistry.h"
#include "testsupport/ScriptedWindows.h"
#include "testsupport/client/ClientFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

namespace {

using vx::db::Table;
using vx::test::addPlain;
using vx::ui::DialogResult;

// All dates of the items are counted from this day, and the clock is held on it, so the expected
// colours stay the same whenever the test runs.
const QDate kHeute(2025, 3, 10);

// Opens the real open-items window on four prepared receivables. Both tests read the same rows:
// the first by their value date and debit kind, the second by their next due date.
class StatusFarbenImProgrammTest : public vx::test::ClientFixture {
protected:
    // The initialisers run in the order in which the members are declared: the clock is set first,
    // then the client is built from the data module.
    StatusFarbenImProgrammTest() : clock(kHeute), client(*dm) {
        vx::core::BenutzerRechte().ModulOffenePosten = true;
        dm->Mandant.WaehrungIDa = QStringLiteral("EUR");
        addPlain(*dm->TAdressen, {{"ID", 1001}, {"DebitorenKonto", 10010}, {"Name1", "Muster KG"}});
        // One open receivable per state, in the order of their account's list.
        const struct {
            int id;
            // A default QDate is invalid and ends up as an empty field, which gives item 1 the
            // state without a payment target.
            QDate valuta;
            // Item 4 has the same value date as item 2 and differs from it here. Its own colour
            // and hint therefore show that the value 2 counts before the date.
            int bankeinzug;
        } posten[] = {{1, {}, 0}, {2, kHeute, 0}, {3, kHeute.addDays(5), 0}, {4, kHeute, 2}};
        // Item 1 gets number 4701 and is next due on 11 March, item 4 gets 4704 and 14 March.
        // These staggered due dates are what the debit view's test relies on. Item 2 alone is
        // marked in Abbuchen.
        for (const auto& p : posten)
            addPlain(*dm->TOffenePosten,
                     {{"ID", p.id},
                      {"OPArt", "O"},
                      {"Status", "O"},
                      {"MahnStatus", "O"},
                      {"AdresseID", 1001},
                      {"DebKredKonto", 10010},
                      {"BelegNummer", QString::number(4700 + p.id)},
                      {"BelegDatum", kHeute.addDays(-20)},
                      {"Valuta", p.valuta.isValid() ? QVariant(p.valuta) : QVariant()},
                      {"Bankeinzug", p.bankeinzug},
                      {"NaechsteFaelligkeit", kHeute.addDays(p.id)},
                      {"Abbuchen", p.id == 2},
                      {"WaehrungIDa", "EUR"},
                      {"Betrag", 119.0}});
        // Read again after the rows went in and before the window is created on them.
        for (Table* t : {dm->TOffenePosten, dm->TOPMahn, dm->TAdressen})
            t->refresh();
        // The windows have to be registered before the registry is asked to create one. The result
        // is checked with EXPECT because a fatal assertion returns from its function, which gtest
        // does not allow in a constructor.
        vx::test::registerProgramWindows();
        EXPECT_TRUE(
            vx::shell::ModuleRegistry::instance().create(QStringLiteral("TFormOffenePosten")));
    }
    // The body runs before the members are destroyed, so the client still exists while the windows
    // are ended.
    ~StatusFarbenImProgrammTest() override { vx::test::endProgramWindows(); }

    // Keep the clock ahead of the client: members are built in this order, and the client is meant
    // to start on the fixed day.
    vx::core::FixedClock clock;
    vx::app::ClientAssembly client;
    vx::test::ScriptedWindows windows;
};

TEST_F(StatusFarbenImProgrammTest, StatuszelleUndHinweisNachDemKlick) {
    // The checks sit in a handler that runs only if the window opens. Without this flag, a window
    // that never appeared would let the test pass with nothing checked.
    bool shown = false;
    // A fatal assertion in here leaves just this lambda. The handler then still rejects the form,
    // so the modal window ends either way.
    const auto look = [&](TFormOffenePosten& f) {
        shown = true;
        vx::ui::DbGrid* grid = f.DBGrid;
        const vx::ui::CursorModel* m = grid->cursorModel();
        // The styles below are asked for by column number, so the test first makes sure that
        // column 0 really is the status.
        ASSERT_EQ(m->fieldOf(0), "Status");
        // One entry per grid row, in row order. The ID is compared first in the loop, so a changed
        // sort order shows up as such and not as a wrong colour.
        const struct {
            int id;
            QColor farbe;
            const char* hinweis;
        } zeilen[] = {{1, QColor(0, 0, 255), "kein Zahlungsziel vorhanden"},
                      {2, QColor(255, 0, 0), "fällig"},
                      {3, QColor(0, 255, 0), "nicht fällig"},
                      {4, QColor(255, 0, 255), "Kreditkarte"}};
        ASSERT_EQ(m->rowCount(), 4);
        // The timer is found by its object name. It must be idle before the first click, otherwise
        // the later check that a click starts it would prove nothing.
        auto* timer = f.findChild<QTimer*>(QStringLiteral("TimerGridHint"));
        ASSERT_TRUE(timer);
        EXPECT_EQ(timer->interval(), 2000);
        EXPECT_FALSE(timer->isActive());
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            ASSERT_EQ(m->value(row, QStringLiteral("ID")).toInt(), zeilen[row].id);
            // Asked for as an unselected cell in a focused grid, so that the state's colour is not
            // covered by a selection colour.
            EXPECT_EQ(grid->cellStyle(row, 0, false, true).background, zeilen[row].farbe);
            // Other cells keep the grid's colours; an unfocused selection takes the window's.
            EXPECT_FALSE(grid->cellStyle(row, 3, false, true).background.isValid());
            EXPECT_EQ(grid->cellStyle(row, 3, true, false).background,
                      grid->palette().color(QPalette::Window));
            // A click elsewhere leaves the hint alone.
            Q_EMIT grid->clicked(m->index(row, 3));
            // The hint of the row before is still there: in row 2 the text is that of row 1,
            // "fällig". The loop does not return to the event loop, so the two-second timer gets
            // no chance to empty it in between.
            EXPECT_EQ(grid->toolTip(), row == 0 ? "" : zeilen[row - 1].hinweis);
            Q_EMIT grid->clicked(m->index(row, 0));
            EXPECT_EQ(grid->toolTip(), zeilen[row].hinweis);
            EXPECT_TRUE(timer->isActive());
        }
        // Raises the timer's signal at once instead of waiting two seconds. Raising it does not
        // stop the timer, so the inactive timer checked next shows that the slot itself stops it.
        QMetaObject::invokeMethod(timer, "timeout");
        QApplication::processEvents();
        EXPECT_FALSE(timer->isActive());
        EXPECT_EQ(grid->toolTip(), "");
    };
    // Runs the checks while the window is open, then rejects the form so that it does not stay
    // open behind the test. The captured references are valid because the module is shown from
    // within this same function.
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& form) {
        look(static_cast<TFormOffenePosten&>(form));
        form.reject();
        return DialogResult::Cancel;
    });
    vx::shell::ModuleRegistry::instance().showModule(vx::shell::Modul::OffenePosten);
    // Fails if the module was shown without the window reaching the handler.
    EXPECT_TRUE(shown);
}

// The debit view has no controls of its own yet; its state is set as they will set it.
TEST_F(StatusFarbenImProgrammTest, DieEinzugsansichtFaerbtNachDemLaufdatum) {
    // Same guard as in the test before: the checks count only if the handler was entered.
    bool shown = false;
    const auto look = [&](TFormOffenePosten& f) {
        shown = true;
        vx::ui::DbGrid* grid = f.DBGrid;
        f.Einzugsansicht = true;
        // The next due dates are 11, 12, 13 and 14 March. With this run date the first two are
        // due, the 12th included, and the last two are not.
        f.EditDatum->setText(QStringLiteral("12.03.2025"));
        const QColor rot(255, 0, 0), limone(0, 255, 0), blau(0, 0, 255);
        // Due by the run date: items 1 and 2 (next due date today + ID).
        const QColor erwartet[] = {rot, rot, limone, limone};
        // Both columns are checked in each row, so the marking of item 2 must not spill over to
        // another row, nor replace the due colour in its first cell.
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(grid->cellStyle(row, 0, false, true).background, erwartet[row]);
            // The marked item's second cell is blue.
            EXPECT_EQ(grid->cellStyle(row, 1, false, true).background, row == 1 ? blau : QColor());
        }
        // Moving the run date on by two days makes the item of 13 March due. Its colour follows
        // the text of the field directly, without reloading the table.
        f.EditDatum->setText(QStringLiteral("14.03.2025"));
        EXPECT_EQ(grid->cellStyle(2, 0, false, true).background, rot);
        // Item 2 is still marked in the table, yet its second cell loses the blue, so that colour
        // belongs to the debit view alone.
        f.Einzugsansicht = false;
        EXPECT_FALSE(grid->cellStyle(1, 1, false, true).background.isValid());
    };
    windows.onModal(QStringLiteral("TFormOffenePosten"), [&](vx::ui::Form& form) {
        look(static_cast<TFormOffenePosten&>(form));
        form.reject();
        return DialogResult::Cancel;
    });
    vx::shell::ModuleRegistry::instance().showModule(vx::shell::Modul::OffenePosten);
    EXPECT_TRUE(shown);
}

}  // namespace
