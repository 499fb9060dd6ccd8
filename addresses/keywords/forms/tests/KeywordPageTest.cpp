/*
 * Drives the page through its real menu items, key events and click handlers and checks the effect
 * on the tables and the rules. The window is never shown; events go straight to the widgets. Each
 * test starts with "Katalog" unassigned and "Messe" on the second address.
 */
#include "addresses/forms/TFormAdressen.h"
#include "addresses/keywords/forms/KeywordPage.h"
#include "addresses/keywords/tests/KeywordFixture.h"
#include "platform/ui/DbGrid.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QTest>
#include <QToolButton>

namespace {

using vx::ui::MessageKind;

// The list window with its keyword page over the three addresses; "Messe" on A2.
class KeywordPageTest : public vx::test::KeywordFixture {
protected:
    KeywordPageTest() {
        messe = keyword(QStringLiteral("Messe"));
        katalog = keyword(QStringLiteral("Katalog"));
        assign(adresse[1], messe);
        form = std::make_unique<TFormAdressen>();
        // Held as a plain pointer because the window owns the page.
        page = new vx::addresses::KeywordPage(*form, *keywords, runner);
    }
    // The window goes before the base destructor resets the rules, since the page's destructor
    // still writes to them.
    ~KeywordPageTest() override { form.reset(); }
    QAction* item(const char* name) {
        return page->PopupMenuStichworte->findChild<QAction*>(QLatin1String(name));
    }
    QString current() {
        return stichworte().fieldByName(QStringLiteral("Stichwort")).asString();
    }

    std::unique_ptr<TFormAdressen> form;
    vx::addresses::KeywordPage* page = nullptr;
    int messe = 0, katalog = 0;
};

TEST_F(KeywordPageTest, RememberingRenamesTheTransferItems) {
    // The general caption, with its two blanks, stands while nothing is remembered.
    EXPECT_EQ(item("StichwortSet")->text(), QStringLiteral("Zum  gemerkten Stichwort hinzufügen"));
    EXPECT_FALSE(item("StichwortCheck")->isEnabled());
    standOn(messe);
    item("StichwortMem")->trigger();
    EXPECT_EQ(item("StichwortSet")->text(), QStringLiteral("Zu Stichwort \"Messe\" hinzufügen"));
    EXPECT_EQ(item("StichwortCheck")->text(), QStringLiteral("Wie oft in \"Messe\" enthalten ?"));
    EXPECT_TRUE(item("StichwortTausch")->isEnabled());
}

TEST_F(KeywordPageTest, FilterByKeywordSwitchesTheFilterOn) {
    // A text that matches none of the expected rows; the click has to discard it, or the one
    // address of "Messe" would not show.
    adressen().setFilter(QStringLiteral("Name1 = 'x'"));
    standOn(messe);
    item("StichwortFilter")->trigger();
    EXPECT_TRUE(adressen().filtered());
    EXPECT_TRUE(adressen().filter().isEmpty());
    EXPECT_EQ(adressen().recordCount(), 1);
    EXPECT_TRUE(form->ButtonFilter->defaultAction()->isChecked());
    adressen().setFiltered(false);
    keywords->setStichwortFilterID(0);
}

TEST_F(KeywordPageTest, TypedPrefixMovesToTheNearestKeyword) {
    standOn(katalog);
    QTest::keyClicks(page->DBGridStichworte, QStringLiteral("me"));
    EXPECT_EQ(keywords->prefix(), QStringLiteral("me"));
    EXPECT_EQ(current(), QStringLiteral("Messe"));
    QTest::keyClick(page->DBGridStichworte, Qt::Key_Escape);
    EXPECT_TRUE(keywords->prefix().isEmpty());
    // The typed characters searched and did not open the record for editing.
    EXPECT_EQ(stichworte().state(), vx::db::State::Browse);
}

TEST_F(KeywordPageTest, AddAssignsTheCurrentKeywordToTheAddress) {
    ASSERT_TRUE(adressen().locate(QStringLiteral("ID"), {adresse[0]}));
    standOn(katalog);
    page->ToolButtonHinzufuegenClick();
    EXPECT_EQ(addressesOf(katalog), std::vector<int>{adresse[0]});
    // The table shows the current address's rows only, so the assignment of "Messe" to the second
    // address is not counted.
    EXPECT_EQ(dm->TAdresseStichworte->recordCount(), 1);
}

}  // namespace
