/*
 * Checks page switching in PageControl by code and by clicks on the tab bar. A changing filter is
 * asked before a switch and can refuse it, while pageChanged reports a switch that took place.
 * Indexes count hidden pages too, so code that addresses pages by number keeps working when one is
 * hidden.
 */
#include "platform/ui/PageControl.h"

#include <gtest/gtest.h>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>

using vx::ui::PageControl;

namespace {
// Three pages, of which the first is current because QTabWidget selects the first tab added. The
// control takes ownership of the pages.
struct Pages {
    PageControl pc;
    Pages() {
        for (const char* name : {"TabSheetAllgemein", "TabSheetBank", "TabSheetNotizen"}) {
            auto* page = new QWidget;
            page->setObjectName(name);
            pc.addTab(page, name);
        }
    }
};
}  // namespace

TEST(PageControl, HiddenPagesKeepTheIndexesOfTheOthers) {
    Pages p;
    p.pc.setPageVisible(1, false);
    EXPECT_TRUE(p.pc.setActivePage(2));
    EXPECT_EQ(p.pc.activePageIndex(), 2);
    EXPECT_EQ(p.pc.currentWidget()->objectName(), "TabSheetNotizen");
    // A hidden page cannot be made active, and the failed attempt leaves page 2 current.
    EXPECT_FALSE(p.pc.setActivePage(1));
    EXPECT_EQ(p.pc.activePageIndex(), 2);
    EXPECT_FALSE(p.pc.isPageVisible(1));
}

TEST(PageControl, ARefusedChangeLeavesTheOldPageByCodeAndByClick) {
    Pages p;
    p.pc.resize(400, 300);
    p.pc.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&p.pc));
    QList<std::pair<int, int>> asked;
    bool allow = false;
    p.pc.setChangingFilter([&](int from, int to) {
        asked << std::pair{from, to};
        return allow;
    });
    QSignalSpy changed(&p.pc, &PageControl::pageChanged);

    EXPECT_FALSE(p.pc.setActivePage(2));
    EXPECT_EQ(p.pc.activePageIndex(), 0);
    EXPECT_EQ(p.pc.currentIndex(), 0);

    QTabBar* bar = p.pc.tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(p.pc.currentIndex(), 0);
    EXPECT_EQ(changed.count(), 0);
    // Both refused attempts start from page 0, since the first one did not move. The list is
    // compared before the permitted click adds another entry.
    EXPECT_EQ(asked, (QList<std::pair<int, int>>{{0, 2}, {0, 1}}));

    allow = true;
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    EXPECT_EQ(p.pc.activePageIndex(), 1);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toInt(), 1);
}
