#include "articles/mass/forms/InventurBefehle.h"
#include "articles/stocktaking/StockTakingActions.h"
#include "articles/stocktaking/forms/TFormArtikelInventur.h"
#include "articles/stocktaking/forms/tests/StockTakingFixture.h"
#include "core/datamodule/ClientRules.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <gtest/gtest.h>

using vx::ui::DialogResult;
using vx::ui::MessageKind;

namespace {

class InventurBefehle : public vx::test::StockTakingFixture {
protected:
    InventurBefehle() {
        dm->Mandant.EigeneArtikelDaten = true;
        saveArticle(QStringLiteral("A1"), {{"ArtikelTyp", 2}});
        saveArticle(QStringLiteral("A2"), {{"ArtikelTyp", 6}});
        installFakeAction(vx::articles::kAktionInventurZuruecksetzen, 1);
        for (const char* form : {"TFormArtikelInventur", "TFormArtikelLosInventur"})
            windows.onModal(QLatin1String(form), [this](vx::ui::Form& f) {
                if (auto* grid = qobject_cast<TFormArtikelInventur*>(&f)) {
                    EXPECT_EQ(grid->mode(), 1);
                    EXPECT_EQ(artikel().recordCount(), 1) << "the stock-keeping articles";
                }
                return DialogResult::Cancel;
            });
    }
    int status() {
        vx::core::SetLastMandant(*dm, true);
        return mandanten().fieldByName(QStringLiteral("InventurStatus")).asInteger();
    }
    void setStatus(int s) {
        vx::core::SetLastMandant(*dm, true);
        mandanten().edit();
        mandanten().fieldByName(QStringLiteral("InventurStatus")).setValue(s);
        mandanten().post();
    }
    void erfassen(bool lose) {
        if (lose)
            vx::articles::LosInventurbestaendeErfassen(*dm, nullptr, *runner, nullptr);
        else
            vx::articles::InventurbestaendeErfassen(*dm, *runner, nullptr);
    }
};

// Both items: the first entry resets the counts and moves to state 1, the next one opens the
// grid at once, an unfinished booking refuses it.
TEST_F(InventurBefehle, TheCountsAreResetOnceAndRefusedWhileABookingIsUnfinished) {
    for (const bool lose : {false, true}) {
        SCOPED_TRACE(lose ? "batches" : "articles");
        setStatus(0);
        ran.clear();
        erfassen(lose);
        EXPECT_EQ(ran, QList<int>{vx::articles::kAktionInventurZuruecksetzen});
        EXPECT_EQ(status(), 1);
        erfassen(lose);
        EXPECT_EQ(ran.size(), 1) << "no second reset";
        setStatus(2);
        dialogs.expect(MessageKind::Error,
                       QStringLiteral("Die Buchung der letzten Inventur wurde nicht vollständig "
                                      "durchgeführt!"));
        erfassen(lose);
        dialogs.verifyAllUsed();
    }
    const QString grid = QStringLiteral("TFormArtikelLosInventur");
    EXPECT_EQ(windows.shown(), (QStringList{QStringLiteral("TFormArtikelInventur"),
                                            QStringLiteral("TFormArtikelInventur"), grid, grid}));
    EXPECT_FALSE(artikel().filtered());
}

TEST_F(InventurBefehle, AReaderStartsNothing) {
    login(1, true, true);
    erfassen(false);
    erfassen(true);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(windows.shown().isEmpty());
    EXPECT_EQ(status(), 0);
}

}  // namespace
