/*
 * Puts suppliers on two articles and checks that the article list's supplier page follows the
 * current article and that its context menu runs commands from the shared catalogue. The fixture
 * registers one command before the form exists; the form then looks it up by the action's name.
 */
#include "articles/forms/TFormArtikel.h"
#include "articles/tests/ArticleFixture.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/CursorModel.h"
#include "platform/ui/DbGrid.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QTabWidget>

namespace {

class SupplierPageTest : public vx::test::ArticleFixture {
protected:
    // A1 gets two suppliers and B2 one, so the row count alone tells whose suppliers the grid
    // shows.
    SupplierPageTest() : ArticleFixture("MultiLieferant=1") {
        saveArticle(QStringLiteral("A1"));
        saveArticle(QStringLiteral("B2"));
        for (const auto& [artikel, lieferant] :
             {std::pair{"A1", 70}, std::pair{"A1", 71}, std::pair{"B2", 72}})
            add(*dm->TArtikelLieferanten,
                {{"ArtikelIDa", artikel}, {"LieferantID", lieferant}, {"Aktiv", 1}});
        vx::ui::catalogue().addCommand(QStringLiteral("deaktivieren1"), [this](QWidget* origin) {
            ranFrom = origin;
            ranOn = dm->TArtikelLieferanten->fieldByName(QStringLiteral("LieferantID")).asInteger();
        });
    }
    // The command captures this fixture and sits in a shared catalogue, so it must be taken out.
    // The form goes first, while the command is still registered.
    ~SupplierPageTest() override {
        form.reset();
        vx::ui::catalogue().removeCommand(QStringLiteral("deaktivieren1"));
    }

    std::unique_ptr<TFormArtikel> form;
    QWidget* ranFrom = nullptr;
    int ranOn = 0;
};

TEST_F(SupplierPageTest, TheGridShowsTheCurrentArticlesSupplierPricesAndOffersTheSupplierItems) {
    form = std::make_unique<TFormArtikel>();
    form->show();
    ASSERT_TRUE(form->PageControl->isTabVisible(TFormArtikel::TabSheetLieferanten));
    vx::ui::CursorModel* m = form->DBGridLieferanten->cursorModel();
    ASSERT_NE(m, nullptr);
    QStringList felder;
    for (const vx::ui::ColumnLayout& c : m->columns())
        felder << c.fieldName;
    EXPECT_EQ(felder.mid(0, 6), (QStringList{"Aktiv", "Prioritaet", "LieferantIDa", "Lieferant",
                                             "PreisNetto", "StaffelMenge1"}));
    EXPECT_EQ(felder.last(), u"StaffelPreis5");
    EXPECT_EQ(m->columns()[3].width, 250);
    // Only the article cursor moves here; the supplier grid has to follow by itself, from two rows
    // to one.
    ASSERT_TRUE(artikel().findKey({QStringLiteral("A1")}));
    EXPECT_EQ(m->rowCount(), 2);
    ASSERT_TRUE(artikel().findKey({QStringLiteral("B2")}));
    EXPECT_EQ(m->rowCount(), 1);
    auto* deaktivieren =
        form->PopupMenuLieferanten->findChild<QAction*>(QStringLiteral("deaktivieren1"));
    auto* loeschen = form->PopupMenuLieferanten->findChild<QAction*>(QStringLiteral("lschen1"));
    ASSERT_NE(deaktivieren, nullptr);
    ASSERT_NE(loeschen, nullptr);
    EXPECT_EQ(deaktivieren->text(), u"deaktivieren");
    EXPECT_TRUE(deaktivieren->isEnabled());
    EXPECT_FALSE(loeschen->isEnabled()) << "no subsystem provides it here";
    deaktivieren->trigger();
    // The command receives the form as its origin, not the menu or the grid. Supplier 72 is the
    // only one of B2, the article selected last.
    EXPECT_EQ(ranFrom, form.get());
    EXPECT_EQ(ranOn, 72);
}

}  // namespace
