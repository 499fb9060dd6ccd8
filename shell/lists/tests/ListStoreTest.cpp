// The list windows on the store of the run: this suite runs a second time with the stores on
// the PostgreSQL test server, where another workstation is a connection of its own.
#include "shell/lists/tests/ListFixture.h"

#include "platform/ui/CursorModel.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DbGrid.h"
#include "platform/ui/DbNavigator.h"
#include "shell/lists/forms/TFormLaender.h"
#include "shell/lists/forms/TFormMandanten.h"
#include "testsupport/Controls.h"
#include "testsupport/TestDatabase.h"
#include "testsupport/Typing.h"

#include <QToolButton>

using vx::db::State;
using vx::ui::MessageKind;

namespace {

// Edits go through the fixture's own tables and windows, and the results are read back through a
// second connection, so a value still held only in the first connection's table cannot pass a
// check.
class ListStoreTest : public vx::test::ListFixture {
protected:
    // What another workstation reads of `like`'s record `key`: `field`, or "<none>".
    QString readElsewhere(const vx::db::Table& like, const QVariantList& key, const char* field) {
        // A new table is opened on each call, so the answer is not a row that an earlier call had
        // already read.
        vx::db::Table t(*elsewhere());
        t.setFolder(like.folder());
        t.setTableName(like.tableName());
        t.open();
        return t.findKey(key) ? t.fieldByName(QString::fromLatin1(field)).asString()
                              : QStringLiteral("<none>");
    }
    // A database of its own on the same stores: a second workstation.
    vx::db::Database* elsewhere() {
        // Opened on the first call and kept for the rest of the test. The caller only borrows the
        // pointer, `other` stays the owner.
        if (!other)
            other = vx::test::openTestDatabase(program.path());
        return other.get();
    }
    // Asks the model and not the painted view, so a row that is scrolled out of sight can be
    // checked too. Row and column count from 0.
    static QString cell(vx::ui::DbGrid* grid, int row, int column) {
        const vx::ui::CursorModel* m = grid->cursorModel();
        return m->data(m->index(row, column), Qt::DisplayRole).toString();
    }

    // A member of the derived class, so it is destroyed before the members of ListFixture.
    std::unique_ptr<vx::db::Database> other;
};

// Pads the number to three digits: 2 gives "Mandant 002", 150 gives "Mandant 150".
QString clientName(int id) {
    return QStringLiteral("Mandant %1").arg(id, 3, 10, QLatin1Char('0'));
}

// More clients than the grid reads in one block, so that scrolling reads further windows.
TEST_F(ListStoreTest, TheClientsListScrollsThroughManyClientsAndSavesAnEditForEveryone) {
    constexpr int kClients = 150;
    // Starts at 2 because client 1 is already there: 149 added clients and that one make the 150
    // rows expected below.
    for (int id = 2; id <= kClients; ++id)
        vx::test::addPlain(mandanten(), {{"ID", id},
                                         {"Bezeichnung", clientName(id)},
                                         {"DatenVerzeichnis", QStringLiteral("M%1").arg(id)},
                                         {"NachKommaPreis", 2}});
    mandanten().refresh();
    mandanten().first();
    TFormMandanten form;
    form.show();
    vx::ui::DbGrid* grid = form.DBGrid;
    ASSERT_EQ(grid->cursorModel()->rowCount(), kClients);

    grid->setFocus();
    vx::test::press(grid, Qt::Key_End, Qt::ControlModifier);
    // The IDs run from 1 without a gap, so a client's row is its ID less one: client 150 is in row
    // 149.
    EXPECT_EQ(mandanten().fieldByName("ID").asInteger(), kClients);
    EXPECT_EQ(grid->currentIndex().row(), kClients - 1);
    EXPECT_EQ(cell(grid, kClients - 1, 1), clientName(kClients));
    vx::test::press(grid, Qt::Key_PageUp);
    vx::test::press(grid, Qt::Key_PageUp);
    // How far two pages go depends on the height of the grid, so the row is read and not fixed.
    // The asserts only require it to lie strictly between both ends; at row 120, say, the cursor
    // must be on ID 121 and the cell must read "Mandant 121".
    const int row = grid->cursorModel()->currentRow();
    ASSERT_GT(row, 0);
    ASSERT_LT(row, kClients - 1);
    EXPECT_EQ(mandanten().fieldByName("ID").asInteger(), row + 1) << "the cursor follows";
    EXPECT_EQ(cell(grid, row, 1), clientName(row + 1));
    vx::test::press(grid, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(mandanten().fieldByName("ID").asInteger(), 1);

    // Moves the table and not the grid, the opposite direction to the key presses above.
    ASSERT_TRUE(mandanten().locate(QStringLiteral("ID"), {75}));
    EXPECT_EQ(grid->currentIndex().row(), 74) << "the grid follows the search";
    auto* name = vx::test::ctl<vx::ui::DbEdit>(&form, QStringLiteral("EditBezeichnung"));
    ASSERT_TRUE(name);
    vx::test::pressInWindow(&form, Qt::Key_F8);
    ASSERT_EQ(mandanten().state(), State::Edit);
    name->setFocus();
    // With the old name selected, typing replaces it; otherwise the new text would join "Mandant
    // 075".
    name->selectAll();
    vx::test::type(name, QStringLiteral("Müller & Söhne"));
    vx::test::pressInWindow(&form, Qt::Key_Return);
    dialogs.verifyAllUsed();
    ASSERT_EQ(mandanten().state(), State::Browse);
    EXPECT_EQ(readElsewhere(mandanten(), {75}, "Bezeichnung"), QStringLiteral("Müller & Söhne"));
    EXPECT_EQ(cell(grid, 74, 1), QStringLiteral("Müller & Söhne"));
    // The next row still has its own name, so the save changed just the one row.
    EXPECT_EQ(cell(grid, 75, 1), clientName(76));
}

TEST_F(ListStoreTest, TheCountriesListSavesSeesAnotherWorkstationAndRefusesADuplicate) {
    vx::db::Table& laender = *dm->TLaender;
    const std::pair<const char*, const char*> countries[] = {
        {"A", "Österreich"}, {"B", "Belgien"},    {"CH", "Schweiz"},    {"D", "Deutschland"},
        {"DK", "Dänemark"},  {"F", "Frankreich"}, {"NL", "Niederlande"}};
    for (const auto& [key, name] : countries) {
        // The store may already hold some of these countries, so only missing keys are added. For
        // the same reason the row count below is checked as at least 7, and the row of DK is
        // looked up.
        if (!laender.findKey({QString::fromLatin1(key)}))
            vx::test::addPlain(laender, {{"IDa", key}, {"Bezeichnung", QString::fromUtf8(name)}});
    }
    laender.refresh();
    laender.first();
    TFormLaender form;
    form.show();
    vx::ui::DbGrid* grid = form.DBGrid;
    const int rows = grid->cursorModel()->rowCount();
    ASSERT_GE(rows, 7);

    ASSERT_TRUE(laender.findKey({QStringLiteral("DK")}));
    const int dk = grid->currentIndex().row();
    EXPECT_EQ(cell(grid, dk, 0), QStringLiteral("DK"));
    EXPECT_EQ(cell(grid, dk - 1, 0), QStringLiteral("D"));
    auto* name = vx::test::ctl<vx::ui::DbEdit>(&form, QStringLiteral("EditBezeichnung"));
    ASSERT_TRUE(name);
    vx::test::pressInWindow(&form, Qt::Key_F8);
    ASSERT_EQ(laender.state(), State::Edit);
    name->setFocus();
    name->selectAll();
    vx::test::type(name, QStringLiteral("Königreich Dänemark"));
    vx::test::pressInWindow(&form, Qt::Key_Return);
    ASSERT_EQ(laender.state(), State::Browse);
    EXPECT_EQ(readElsewhere(laender, {QStringLiteral("DK")}, "Bezeichnung"),
              QStringLiteral("Königreich Dänemark"));
    EXPECT_EQ(cell(grid, dk, 1), QStringLiteral("Königreich Dänemark"));

    // Another workstation adds a country; the list shows it once it reads anew.
    {
        // The block ends the table's life before the list reads again; by then `post` has written
        // the row.
        vx::db::Table t(*elsewhere());
        t.setFolder(laender.folder());
        t.setTableName(laender.tableName());
        t.open();
        t.append();
        t.fieldByName(QStringLiteral("IDa")).setValue(QStringLiteral("E"));
        t.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("España"));
        t.post();
    }
    laender.refresh();
    // E is not among the seven countries above; its arrival makes exactly one row more.
    ASSERT_EQ(grid->cursorModel()->rowCount(), rows + 1);
    ASSERT_TRUE(laender.findKey({QStringLiteral("E")}));
    EXPECT_EQ(cell(grid, grid->currentIndex().row(), 1), QStringLiteral("España"));

    // A key the store already holds is refused by the store's own key, and the row stays.
    form.DBNavigator->button(vx::ui::DbNavigator::Insert)->click();
    ASSERT_EQ(laender.state(), State::Insert);
    // Typed in lower case, and it must still clash with the stored CH.
    vx::test::type(vx::test::ctl<vx::ui::DbEdit>(&form, QStringLiteral("EditKennung")),
                   QStringLiteral("ch"));
    laender.fieldByName(QStringLiteral("Bezeichnung")).setValue(QStringLiteral("Doppelt"));
    // The expected message is registered before the click, because the dialog comes up while
    // `click()` is still running.
    dialogs.expect(MessageKind::Error,
                   QStringLiteral("Es existiert bereits ein Eintrag mit dieser Kennung!"));
    form.DBNavigator->button(vx::ui::DbNavigator::Post)->click();
    dialogs.verifyAllUsed();
    EXPECT_EQ(laender.state(), State::Insert);
    laender.cancel();
    // The refused record must not have replaced the name of the stored CH with "Doppelt".
    EXPECT_EQ(readElsewhere(laender, {QStringLiteral("CH")}, "Bezeichnung"),
              QStringLiteral("Schweiz"));
}

}  // namespace
