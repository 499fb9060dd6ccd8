/*
 * Drives the stocktaking grid for batches through its real opening call and checks what it shows,
 * saves and leaves behind. Each test hands a script to open(), which runs it on the form in place
 * of a user and then lets the window end with Ok. The fixture's five batches give the expected
 * numbers: IDs 1 and 2 belong to A1, 3 to 5 to B2, and 3 is deactivated. Table, message
 * expectations and job records are shared by script and test body, so effects of closing are
 * checked after open() returns.
 */
#include "articles/batches/BatchRules.h"
#include "articles/stocktaking/StockTakingActions.h"
#include "articles/stocktaking/forms/StockTakingRegistration.h"
#include "articles/stocktaking/forms/TFormArtikelLosInventur.h"
#include "articles/stocktaking/forms/tests/StockTakingFixture.h"
#include "platform/db/DataSource.h"
#include "platform/ui/CursorModel.h"

#include <QAbstractItemDelegate>
#include <QLineEdit>
#include <QPushButton>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class LosInventurTest : public vx::test::StockTakingFixture {
protected:
    // The rules are installed before the first batch is added, so the rows below are created under
    // them. The order of the calls fixes the IDs 1 to 5 that the tests compare with.
    LosInventurTest() : batches(*dm) {
        batches.install();
        saveArticle(QStringLiteral("A1"));
        saveArticle(QStringLiteral("B2"));
        // Batches 1..5: A1 open, A1 done, B2 deactivated, B2 open, B2 done.
        addBatch("A1", 3.0);
        addBatch("A1", 0.0);
        addBatch("B2", 0.0, 0);
        addBatch("B2", 2.0);
        addBatch("B2", 0.0);
    }
    vx::db::Table& lose() { return *dm->TArtikelLose; }
    vx::db::Field& lf(const char* name) { return lose().fieldByName(QString::fromLatin1(name)); }
    // Range and index are dropped first, so the row is added to the plain table whatever view was
    // set before. Aktiv is written only for a deactivated batch, in a second edit after the post;
    // an active one keeps the value a new row gets.
    void addBatch(const char* ida, double frei, int aktiv = 1) {
        lose().cancelRange();
        lose().setIndexName(QString());
        lose().append();
        lf("ArtikelIDa").setValue(QLatin1String(ida));
        lf("Menge").setValue(5.0);
        lf("MengeFrei").setValue(frei);
        lf("Bezeichnung").setValue(QString(QStringLiteral("Los von ") + QLatin1String(ida)));
        lose().post();
        if (aktiv == 0) {
            lose().edit();
            lf("Aktiv").setValue(0);
            lose().post();
        }
    }
    // Runs the grid the way the article list opens it, on article `ida`.
    void open(const QString& ida, std::function<void(TFormArtikelLosInventur&)> script) {
        // The article cursor must stand on `ida`, because the opening call is not given the
        // article. A failed assertion leaves only this helper: the script does not run, but the
        // calling test goes on.
        ASSERT_TRUE(artikel().findKey({ida}));
        // The handler has to be in place before the window is opened below. The form is known only
        // inside it, so a script must not keep the reference.
        windows.onModal("TFormArtikelLosInventur", [&](vx::ui::Form& f) {
            script(static_cast<TFormArtikelLosInventur&>(f));
            return DialogResult::Ok;
        });
        vx::articles::LosInventurErfassen(*dm, &batches, *runner);
    }
    // Being a member of the derived class, it is destroyed before the members of the base fixture,
    // whose data module it was built on.
    vx::articles::BatchRules batches;
};

TEST_F(LosInventurTest, OpensOnTheArticlesFirstActiveBatchAndGivesTheViewBack) {
    // A view the caller might have set: A1 has two batches, but only one of them lies in this
    // range. The count of 1 after closing therefore proves that the range came back along with the
    // index.
    lose().setIndexName(QStringLiteral("ArtikelIdx"));
    lose().setRange({QStringLiteral("N"), QStringLiteral("A1")},
                    {QStringLiteral("N"), QStringLiteral("A1")});
    open(QStringLiteral("B2"), [&](TFormArtikelLosInventur& form) {
        EXPECT_EQ(form.windowTitle(), u"Artikel - Inventurbestände für Lose erfassen");
        EXPECT_EQ(form.helpCode(), 24100);
        // B2 owns batches 3, 4 and 5; 3 is deactivated, so the cursor starts on 4.
        EXPECT_EQ(lf("ID").asInteger(), 4);
        EXPECT_EQ(lose().recordCount(), 4) << "the deactivated batch is not shown";
        EXPECT_TRUE(dm->dataSource(&lose())->autoEdit());
        EXPECT_TRUE(batches.StateChangeAusgesetzt);
        vx::ui::CursorModel* m = form.DBGrid->cursorModel();
        ASSERT_EQ(m->columnCount(), 8);
        EXPECT_EQ(form.DBGrid->currentIndex().column(), 7) << "the count column is selected";
        // Columns count from 0, so 7 is the last of eight. It alone may yield an editor; the
        // others must return null, which makes them read-only. The unique_ptr deletes each editor
        // at once instead of leaving it to the viewport.
        for (int c = 0; c < m->columnCount(); ++c) {
            std::unique_ptr<QWidget> editor(form.DBGrid->itemDelegate()->createEditor(
                form.DBGrid->viewport(), {}, m->index(0, c)));
            EXPECT_EQ(editor != nullptr, c == 7) << qPrintable(m->fieldOf(c));
        }
    });
    EXPECT_EQ(lose().indexName(), u"ArtikelIdx");
    EXPECT_EQ(lose().recordCount(), 1);
    EXPECT_FALSE(batches.StateChangeAusgesetzt);
}

TEST_F(LosInventurTest, EnterSavesTheCountAndMovesOnClosingSavesThePendingOne) {
    open(QStringLiteral("A1"), [&](TFormArtikelLosInventur& form) {
        vx::ui::CursorModel* m = form.DBGrid->cursorModel();
        // The count is typed with a decimal comma and is expected in the table as 2.5.
        ASSERT_TRUE(m->setData(m->index(0, 7), QStringLiteral("2,5"), Qt::EditRole));
        form.DBGrid->setFocus();
        EXPECT_TRUE(press(form, Qt::Key_Return));
        // Return has posted batch 1 and gone on to the next row, with the count column still
        // selected for the next entry.
        EXPECT_EQ(lf("ID").asInteger(), 2);
        EXPECT_EQ(form.DBGrid->currentIndex().column(), 7);
        // Return on the last row has nowhere to go: the cursor must stay on 5 and the table in
        // Browse, not in Insert.
        lose().last();
        EXPECT_TRUE(press(form, Qt::Key_Return));
        EXPECT_EQ(lf("ID").asInteger(), 5) << "no new batch at the end";
        EXPECT_EQ(lose().state(), vx::db::State::Browse);
        // This count is left unposted on purpose, so that only closing the form can save it.
        ASSERT_TRUE(m->setData(m->index(m->currentRow(), 7), QStringLiteral("1"), Qt::EditRole));
        EXPECT_EQ(lose().state(), vx::db::State::Edit);
        form.reject();
        EXPECT_FALSE(form.isVisible());
    });
    EXPECT_EQ(lose().state(), vx::db::State::Browse);
    EXPECT_EQ(rowsOf(lose(), "InventurBestandNeu", 2.5), 1);
    EXPECT_EQ(rowsOf(lose(), "InventurBestandNeu", 1.0), 1);
    // The grid showed four batches; with the view given back, the deactivated one counts again,
    // which makes five.
    EXPECT_EQ(lose().recordCount(), 5) << "nothing appended";
}

TEST_F(LosInventurTest, TheSearchFieldFindsTheArticleAndEscapeReturnsToIt) {
    open(QStringLiteral("A1"), [&](TFormArtikelLosInventur& form) {
        form.EditSuchtext->setFocus();
        // "B" is only the start of B2. The search must land on that article's first active batch,
        // 4, and hand the focus to the grid.
        form.EditSuchtext->setText(QStringLiteral("B"));
        EXPECT_TRUE(press(form, Qt::Key_Return));
        EXPECT_EQ(lf("ID").asInteger(), 4);
        EXPECT_EQ(form.focusWidget(), form.DBGrid);
        EXPECT_TRUE(press(form, Qt::Key_Escape));
        EXPECT_EQ(form.focusWidget(), form.EditSuchtext);
        // The old text is selected, so typing replaces it with the next search.
        EXPECT_EQ(form.EditSuchtext->selectedText(), u"B");
        EXPECT_TRUE(press(form, Qt::Key_Escape)) << "Escape in the field is swallowed";
        EXPECT_TRUE(form.isVisible());
        EXPECT_TRUE(press(form, Qt::Key_Down));
        EXPECT_EQ(form.focusWidget(), form.DBGrid);
    });
}

TEST_F(LosInventurTest, OnlyBatchesWithoutStockAreMarkedAndACountTakesTheMarkAway) {
    open(QStringLiteral("A1"), [&](TFormArtikelLosInventur& form) {
        // Batch 1 still has 3.0 free, so marking it is refused with this message, and the row must
        // not be left in Edit.
        dialogs.expect(MessageKind::Information,
                       QStringLiteral("Nur Los-Artikel ohne Restbestand können zur "
                                      "Deaktivierung markiert werden!"));
        form.ToggleMark();
        dialogs.verifyAllUsed();
        EXPECT_EQ(lf("Checked").asInteger(), 0);
        EXPECT_EQ(lose().state(), vx::db::State::Browse);
        // Batch 2 has nothing free and can be marked. It is the second row of the grid, hence row
        // 1 in the style checks below.
        ASSERT_TRUE(lose().locate(QStringLiteral("ID"), {2}));
        form.ToggleMark();
        EXPECT_EQ(lf("Checked").asInteger(), 1);
        EXPECT_EQ(form.DBGrid->cellStyle(1, 0, false, false).background, QColor(Qt::blue));
        // With both flags set the mark's blue must give way, so the style carries no background of
        // its own.
        EXPECT_FALSE(form.DBGrid->cellStyle(1, 0, true, true).background.isValid());
        form.ToggleMark();
        EXPECT_EQ(lf("Checked").asInteger(), 0);
        // Marked once more, so that the count entered next has a mark to take away; NextRecord()
        // then saves the row.
        form.ToggleMark();
        // A count entered on the marked batch.
        lose().edit();
        lf("InventurBestandNeu").setValue(4.0);
        form.NextRecord();
    });
    ASSERT_TRUE(lose().locate(QStringLiteral("ID"), {2}));
    EXPECT_EQ(lf("Checked").asInteger(), 0);
    EXPECT_DOUBLE_EQ(lf("InventurBestandNeu").asFloat(), 4);
}

TEST_F(LosInventurTest, TheThreeButtonsAskThenRunTheirJobsAndTellTheCount) {
    installFakeAction(vx::articles::kAktionInventurZuruecksetzen, 3);
    installFakeAction(vx::articles::kAktionLoseMarkieren, 2);
    installFakeAction(vx::articles::kAktionLoseDeaktivieren, 1);
    open(QStringLiteral("B2"), [&](TFormArtikelLosInventur& form) {
        const QString reset =
            QStringLiteral("Alle bereits erfassten Inventur-Bestände zurücksetzen?");
        EXPECT_TRUE(form.ButtonReset->isEnabled());
        // Expectations are queued before the click that uses them. A No to the first question ends
        // the matter without the second.
        dialogs.expect(MessageKind::Confirmation, reset, DialogResult::No);
        form.ButtonReset->click();
        // The second question is worded the other way round: Yes means the user has thought better
        // of it, so nothing runs; No lets the reset go ahead.
        dialogs.expect(MessageKind::Confirmation, reset, DialogResult::Yes)
            .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                    DialogResult::Yes);
        form.ButtonReset->click();
        EXPECT_TRUE(ran.isEmpty());
        dialogs.expect(MessageKind::Confirmation, reset, DialogResult::Yes)
            .expect(MessageKind::Warning, QStringLiteral("Nicht nochmal anders überlegt?"),
                    DialogResult::No)
            .expect(MessageKind::Information, QStringLiteral("3 Inventur-Bestände zurückgesetzt!"));
        form.ButtonReset->click();
        // The grid was opened on batch 4, so ID 1 shows that the reset moved the cursor.
        EXPECT_EQ(lf("ID").asInteger(), 1) << "back on the first batch";
        dialogs
            .expect(MessageKind::Confirmation,
                    QStringLiteral("Es werden nur Lose ohne Restbestand markiert, bei denen auch "
                                   "kein Inventur-Bestand hinterlegt ist!\rAusführen?"),
                    DialogResult::Yes)
            .expect(MessageKind::Information, QStringLiteral("2 Lose neu markiert!"));
        form.ButtonMarkieren->click();
        dialogs
            .expect(MessageKind::Confirmation, QStringLiteral("Alle markierten Lose deaktivieren?"),
                    DialogResult::Yes)
            .expect(MessageKind::Information, QStringLiteral("1 Lose deaktiviert!"));
        form.ButtonDeaktivieren->click();
        dialogs.verifyAllUsed();
    });
    // One entry for each job that ran, in the order of the clicks; the two resets broken off leave
    // none.
    EXPECT_EQ(std::vector<int>(ran.begin(), ran.end()), (std::vector<int>{2, 53, 59}));
    EXPECT_EQ(params.first(), vx::articles::kInventurLose);
}

// No job is installed here, the counterpart to the enabled reset button in the test above.
TEST_F(LosInventurTest, WithoutTheStockJobsTheButtonsAreDisabled) {
    open(QStringLiteral("A1"), [&](TFormArtikelLosInventur& form) {
        EXPECT_FALSE(form.ButtonReset->isEnabled());
        EXPECT_FALSE(form.ButtonMarkieren->isEnabled());
        EXPECT_FALSE(form.ButtonDeaktivieren->isEnabled());
    });
}

}  // namespace
