/*
 * Shrinks a window to a screen's size, then collects one text per obstacle: a size or minimum
 * beyond the screen, or a button that the shrunken window cuts off. The checks build on each
 * other, since button positions count only after the resize.
 */
#include "testsupport/ScreenFit.h"

#include <QAbstractButton>
#include <QScrollArea>
#include <QWidget>

namespace vx::test {

namespace {

QString sizeText(QSize s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height());
}

bool insideScrollArea(const QWidget* w, const QWidget* window) {
    for (const QWidget* p = w->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (qobject_cast<const QScrollArea*>(p))
            return true;
    }
    return false;
}

}  // namespace

QStringList screenFitProblems(QWidget& window, QSize screen) {
    QStringList problems;
    window.resize(window.size().boundedTo(screen));
    const QSize size = window.size();
    if (size.width() > screen.width() || size.height() > screen.height())
        problems << QStringLiteral("size %1 exceeds %2").arg(sizeText(size), sizeText(screen));
    // An unset minimum is 0x0 and an invalid hint is negative, so the larger of each dimension is
    // a usable bound.
    const QSize minimum = window.minimumSize().expandedTo(window.minimumSizeHint());
    if (window.layout() && (minimum.width() > screen.width() || minimum.height() > screen.height()))
        problems << QStringLiteral("minimum size %1 exceeds %2")
                        .arg(sizeText(minimum), sizeText(screen));
    const QRect area(QPoint(0, 0), window.size());
    for (const QAbstractButton* b : window.findChildren<QAbstractButton*>()) {
        // findChildren also descends into child windows and hidden pages, whose buttons do not
        // belong to the visible area.
        if (!b->isVisibleTo(&window) || b->window() != &window || insideScrollArea(b, &window))
            continue;
        const QRect r(b->mapTo(&window, QPoint(0, 0)), b->size());
        // The whole button must fit: in a window 1366 wide, one at x 1300 may be at most 66 wide.
        if (!area.contains(r))
            problems << QStringLiteral("button \"%1\" (%2) lies outside the window")
                            .arg(b->text(), b->objectName());
    }
    return problems;
}

}  // namespace vx::test
