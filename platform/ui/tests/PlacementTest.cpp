/*
 * Checks where a form is put relative to a control. placeNear() does the arithmetic on plain
 * rectangles, so exact results can be tested without windows, and placeFormNear() applies it to
 * real widgets. Whether forms are placed near controls at all is a global switch.
 */
#include "platform/ui/Placement.h"
#include "platform/ui/WindowHelpers.h"

#include <gtest/gtest.h>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>

using namespace vx::ui;

namespace {
// Turns placing near controls back on when the test ends, since a case below switches it off for
// the whole process.
struct PlaceNearGuard {
    ~PlaceNearGuard() { setPlaceNearControl(true); }
};
}  // namespace

TEST(PlaceNear, CentresOnTheControlAndStaysOnTheScreen) {
    PlaceNearGuard guard;
    const QRect screen(0, 0, 1024, 768);
    struct Case {
        QSize form;
        std::optional<QRect> control;
        bool nearControl;
        QPoint expected;
    };
    // In the first case the control's centre is (450, 310); less half the form, 100 and 50, that
    // gives (350, 260). In the odd-sized case, 411.5 and 333.5 come out as 412 and 334.
    const std::vector<Case> cases = {
        {{200, 100}, QRect(400, 300, 100, 20), true, {350, 260}},
        // past the left and top edges: 0
        {{200, 100}, QRect(10, 5, 20, 10), true, {0, 0}},
        // past the right and bottom edges: moved back to end there
        {{200, 100}, QRect(1000, 760, 20, 8), true, {824, 668}},
        // no control, or placing near controls switched off: centred on the screen
        {{201, 101}, std::nullopt, true, {412, 334}},
        {{200, 100}, QRect(400, 300, 100, 20), false, {412, 334}},
    };
    for (const Case& c : cases) {
        setPlaceNearControl(c.nearControl);
        EXPECT_EQ(placeNear(c.form, c.control, screen), c.expected);
        EXPECT_EQ(lastPlacement(), c.expected);
    }
    // a second screen to the right
    setPlaceNearControl(true);
    // The centre would put the form at (935, -35). The limit is this screen's own left edge, 1024,
    // not 0.
    EXPECT_EQ(placeNear({200, 100}, QRect(1030, 10, 10, 10), QRect(1024, 0, 800, 600)),
              QPoint(1024, 0));
}

TEST(PlaceFormNear, UsesScreenCoordinatesOfANestedControl) {
    QWidget window;
    window.setGeometry(100, 120, 400, 300);
    auto* inner = new QWidget(&window);
    inner->setGeometry(50, 60, 200, 150);
    auto* control = new QWidget(inner);
    control->setGeometry(10, 20, 80, 20);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QWidget form;
    form.resize(40, 30);
    placeFormNear(&form, control);
    const QPoint global = control->mapToGlobal(QPoint(0, 0));
    // The 40 and 10 are half the control's size. The form is measured with its window frame, so a
    // title bar does not push it off centre.
    EXPECT_EQ(form.pos(), QPoint(global.x() + 40 - form.frameGeometry().width() / 2,
                                 global.y() + 10 - form.frameGeometry().height() / 2));
    // the form never leaves the screen
    const QRect area = window.screen()->availableGeometry();
    QWidget big;
    big.resize(area.width() + 50, 40);
    placeFormNear(&big, control);
    // A form wider than the screen cannot fit on both sides; its left edge is the one kept
    // visible.
    EXPECT_GE(big.pos().x(), area.left());
}
