/*
 * Checks two list commands, the price grid over all articles and the setting of the agreement date
 * on discounts. Their small dialogs are passed in as callbacks, which the fixtures fill with a
 * fixed answer and use to record whether and with what they were called. The grid itself opens as
 * a scripted window whose handler edits cells the way a user would. After the command returns, the
 * tests read the stored values back and check that the article table's settings are as before.
 */
#include "addresses/discounts/DiscountRules.h"
#include "articles/mass/forms/PreisListenBefehle.h"
#include "articles/stocktaking/forms/TFormArtikelInventur.h"
#include "articles/tests/ArticleFixture.h"
#include "platform/db/DataSource.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"
#include "testsupport/ScriptedWindows.h"

#include <gtest/gtest.h>
#include <QKeyEvent>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class PreisListen : public vx::test::ArticleFixture {
protected:
    PreisListen() : ArticleFixture("Rabatte=1") {}

    // Reads from the article table by number; a null variant stands for an unknown article as well
    // as for an empty field.
    QVariant wert(const char* ida, const char* feld) {
        const QVariantList v = artikel().lookup(QStringLiteral("IDa"), {QString::fromLatin1(ida)},
                                                QString::fromLatin1(feld));
        return v.isEmpty() ? QVariant() : v.first();
    }
    // The price-column dialog answers `spalten`, counting its calls.
    vx::articles::PreisListenDialoge mitSpalten(std::optional<QStringList> spalten) {
        vx::articles::PreisListenDialoge d;
        // The lambda counts through the fixture pointer and holds its own copy of the answer, so
        // the returned struct may be used as long as the fixture lives. An empty optional stands
        // for a cancelled dialog.
        d.preisSpalten = [this, spalten](QWidget*) {
            ++gefragt;
            return spalten;
        };
        return d;
    }

    vx::test::ScriptedWindows windows;
    int gefragt = 0;
};

TEST_F(PreisListen, TheGridEditsThePricesOfAllArticlesInTheChosenColumnsToTheCent) {
    // Prices and discounts to the cent.
    dm->Mandant.NachKommaPreis = 2;
    dm->Mandant.NachKommaRabatt = 2;
    // Two different article types, so that a grid limited to one of them would show fewer than the
    // two records expected below.
    saveArticle(QStringLiteral("A1"), {{"ArtikelTyp", 1}, {"VKNetto", 10.0}});
    saveArticle(QStringLiteral("A2"), {{"ArtikelTyp", 6}, {"VKNetto", 20.0}});
    windows.onModal(QStringLiteral("TFormArtikelInventur"), [this](vx::ui::Form& f) {
        auto& grid = static_cast<TFormArtikelInventur&>(f);
        EXPECT_EQ(grid.mode(), 2);
        EXPECT_EQ(grid.windowTitle(), u"Artikel - Preise bearbeiten");
        vx::ui::CursorModel* m = grid.DBGrid->cursorModel();
        QStringList felder;
        for (const vx::ui::ColumnLayout& c : m->columns())
            felder << c.fieldName;
        // The first four columns are fixed and the chosen ones follow. The captions are translated
        // to field names: "Netto VK" to VKNetto and "EK Rabatt-1" to EKRabatt1.
        EXPECT_EQ(felder.mid(4),
                  (QStringList{QStringLiteral("VKNetto"), QStringLiteral("EKRabatt1")}));
        // Every article type, not only the stock-keeping ones of the counts.
        EXPECT_EQ(artikel().recordCount(), 2);
        // Direct editing is switched off before the command starts, so finding it on here shows
        // that the command turned it on for the grid. After the return it must be off again.
        EXPECT_TRUE(dm->dataSource(&artikel())->autoEdit());
        // Moves to A1 before the row is taken from the model, because the edits below go to the
        // current record.
        artikel().first();
        const int row = m->currentRow();
        EXPECT_EQ(m->data(m->index(row, 0), Qt::DisplayRole).toString(), u"A1");
        // Columns 4 and 5 are the two chosen ones. The values carry more decimals than allowed:
        // 12,3456 is stored as 12.35 and 3,33333 as 3.33.
        EXPECT_TRUE(m->setData(m->index(row, 4), QStringLiteral("12,3456"), Qt::EditRole));
        EXPECT_TRUE(m->setData(m->index(row, 5), QStringLiteral("3,33333"), Qt::EditRole));
        grid.DBGrid->setFocus();
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // Return is handled by the form before the grid gets it. It posts the record, which is why
        // the table is back in Browse state.
        EXPECT_TRUE(grid.previewKeyDown(enter));
        EXPECT_EQ(artikel().state(), vx::db::State::Browse);
        return DialogResult::Ok;
    });
    dm->dataSource(&artikel())->setAutoEdit(false);
    vx::articles::PreiseInListeBearbeiten(
        *dm, *runner, mitSpalten(QStringList{"Netto VK", "EK Rabatt-1"}), nullptr);
    EXPECT_EQ(windows.shown(), QStringList{QStringLiteral("TFormArtikelInventur")});
    EXPECT_DOUBLE_EQ(wert("A1", "VKNetto").toDouble(), 12.35);
    EXPECT_DOUBLE_EQ(wert("A1", "EKRabatt1").toDouble(), 3.33);
    // The article that was not edited keeps its price, and the filter used for the grid is gone
    // afterwards.
    EXPECT_DOUBLE_EQ(wert("A2", "VKNetto").toDouble(), 20.0);
    EXPECT_FALSE(dm->dataSource(&artikel())->autoEdit());
    EXPECT_FALSE(artikel().filtered());
}

TEST_F(PreisListen, NoGridOpensWithoutTheColumnsOrForAReader) {
    saveArticle(QStringLiteral("A1"));
    // The column dialog is asked once and cancelled, so no grid opens.
    vx::articles::PreiseInListeBearbeiten(*dm, *runner, mitSpalten(std::nullopt), nullptr);
    EXPECT_EQ(gefragt, 1);
    // From here the employee may only read. The counter stays at 1 because the right is checked
    // before the column dialog is asked.
    login(1, true, true);
    vx::articles::PreiseInListeBearbeiten(*dm, *runner, mitSpalten(QStringList{"Netto VK"}),
                                          nullptr);
    EXPECT_EQ(gefragt, 1) << "an employee who may only read is not asked";
    vx::articles::PreiseInListeBearbeiten(*dm, *runner, {}, nullptr);
    EXPECT_TRUE(windows.shown().isEmpty());
}

// Sets up one customer with two discounts, one for an existing article and one for "B9", which is
// not in the article table.
class RabattDatum : public PreisListen {
protected:
    RabattDatum() {
        discounts = std::make_unique<vx::addresses::DiscountRules>(*dm);
        discounts->install();
        saveArticle(QStringLiteral("A1"), {{"VKNetto", 40.0}});
        add(*dm->TAdressen, {{"ID", 1}, {"Name1", "Kunde"}, {"PreisStaffel", 0}});
        vx::db::Table& r = *dm->TRabatte;
        vx::db::DataSource* master = r.masterSource();
        // The discount table normally follows a master record. The link is taken off while the two
        // rows are added with their own address ID, and put back so the command finds the table as
        // usual.
        r.setMasterSource(nullptr);
        add(r, {{"AdressID", 1}, {"RabattArt", 1}, {"ArtikelIDa", "A1"}, {"Rabatt", 25.0}});
        add(r, {{"AdressID", 1}, {"RabattArt", 3}, {"ArtikelIDa", "B9"}, {"Rabatt", 5.0}});
        r.setMasterSource(master);
    }
    // The rules refer to the inherited data module and therefore go first.
    ~RabattDatum() override { discounts.reset(); }

    vx::articles::PreisListenDialoge mitDatum(std::optional<vx::articles::RabattDatumWahl> wahl) {
        vx::articles::PreisListenDialoge d;
        // Stores the date the command proposes. A valid date in vorgabe is thus also the sign that
        // the dialog was called.
        d.rabattDatum = [this, wahl](const QDate& heute, QWidget*) {
            vorgabe = heute;
            return wahl;
        };
        return d;
    }
    QVariantList rabatt(const char* artikelIDa) {
        // Uses its own table object, so neither the master link nor the position of the shared
        // table matters. The result holds the price at 0 and the agreement date at 1; for an
        // unknown article value(1) gives an invalid date.
        vx::db::Table all(*dm->database());
        all.setFolder(dm->TRabatte->folder());
        all.setTableName(dm->TRabatte->tableName());
        all.open();
        return all.lookup(QStringLiteral("ArtikelIDa"), {QString::fromLatin1(artikelIDa)},
                          QStringLiteral("Preis;Vereinbarungsdatum"));
    }

    std::unique_ptr<vx::addresses::DiscountRules> discounts;
    QDate vorgabe;
};

TEST_F(RabattDatum, TheDateIsSetAfterTheQuestionAndTheCountsAreShown) {
    const QDate datum(2026, 4, 1);
    const QString frage = QStringLiteral("Vereinbarungsdatum jetzt setzen?");
    // After a No the dialog has been shown with today's date as its proposal, but the discounts
    // keep their date.
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::No);
    vx::articles::RabattDatumSetzen(*dm, mitDatum(vx::articles::RabattDatumWahl{datum, true}),
                                    nullptr);
    EXPECT_EQ(vorgabe, QDate::currentDate());
    EXPECT_NE(rabatt("A1").value(1).toDate(), datum);
    dialogs.expect(MessageKind::Confirmation, frage, DialogResult::Yes)
        .expect(MessageKind::Information,
                QStringLiteral("2 Rabatte geändert,\r1 Artikel nicht gefunden!"));
    vx::articles::RabattDatumSetzen(*dm, mitDatum(vx::articles::RabattDatumWahl{datum, true}),
                                    nullptr);
    dialogs.verifyAllUsed();
    const QVariantList a1 = rabatt("A1");
    // The size is checked first because the elements are then accessed directly.
    ASSERT_EQ(a1.size(), 2);
    // 40.0 less 25 percent is 30.0.
    EXPECT_DOUBLE_EQ(a1[0].toDouble(), 30.0);
    EXPECT_EQ(a1[1].toDate(), datum);
    // The date is set although the article is missing, so B9 counts among the 2 changed discounts
    // as well as being the 1 article not found.
    EXPECT_EQ(rabatt("B9").value(1).toDate(), datum);
}

TEST_F(RabattDatum, NothingIsAskedWhenTheDialogIsCancelledTheSwitchIsOffOrTheEmployeeOnlyReads) {
    vx::articles::RabattDatumSetzen(*dm, mitDatum(std::nullopt), nullptr);
    EXPECT_TRUE(vorgabe.isValid()) << "the dialog was shown";
    // Cleared so that the check below sees only the second call; the first one has left a valid
    // date here.
    vorgabe = {};
    login(1, true, true);
    vx::articles::RabattDatumSetzen(
        *dm, mitDatum(vx::articles::RabattDatumWahl{QDate(2026, 4, 1), false}), nullptr);
    EXPECT_FALSE(vorgabe.isValid());
    EXPECT_NE(rabatt("A1").value(1).toDate(), QDate(2026, 4, 1));
}

}  // namespace
