#include "platform/ui/WindowHelpers.h"

#include "platform/ui/Placement.h"
#include "platform/ui/ScreenClass.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextBlock>
#include <QTextEdit>
#include <QToolButton>
#include <QWindowStateChangeEvent>

namespace vx::ui {

QPushButton* namedButton(QWidget* parent, const char* name, const QString& text,
                         const QString& hint) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    b->setAutoDefault(false);
    return b;
}

void placeFormNear(QWidget* form, const QWidget* control) {
    if (!form)
        return;
    QScreen* screen = control ? control->screen() : form->screen();
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    std::optional<QRect> near;
    if (control) {
        // Controls sit in their parents; the form is placed in screen coordinates.
        near = QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    }
    const QSize size = form->frameGeometry().size().expandedTo(form->size());
    form->move(placeNear(size, near, area));
}

void resizeWithinScreen(QWidget* window, const QSize& wanted) {
    // Room for a title bar and a desktop panel.
    const QSize frame(16, 70);
    const QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableSize() - frame : wanted;
    window->resize(wanted.boundedTo(room).expandedTo(window->minimumSize()));
}

void minimiseProgramWith(QWidget& window, QEvent* event, Qt::WindowStates& last) {
    if (event->type() != QEvent::WindowStateChange)
        return;
    const Qt::WindowStates alt = static_cast<QWindowStateChangeEvent*>(event)->oldState();
    if (window.windowState() & Qt::WindowMinimized) {
        if (!(alt & Qt::WindowMinimized))
            last = alt;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &window && w->isVisible() && w->isWindow() && !(w->windowFlags() & Qt::Popup))
                w->showMinimized();
    } else if (alt & Qt::WindowMinimized) {
        window.setWindowState(last);
    }
}

void setHourglass(bool on) {
    if (on)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QGuiApplication::overrideCursor())
            QGuiApplication::restoreOverrideCursor();
    QCoreApplication::processEvents();
}

void setToolButtonVisible(QToolButton* button, bool visible) {
    if (button)
        button->setVisible(visible);
}

int memoCaretLine(const QPlainTextEdit* memo) {
    return memo ? memo->textCursor().blockNumber() : 0;
}

int memoCaretColumn(const QPlainTextEdit* memo) {
    return memo ? memo->textCursor().positionInBlock() : 0;
}

int memoCaretLine(const QTextEdit* memo) {
    return memo ? memo->textCursor().blockNumber() : 0;
}

int memoCaretColumn(const QTextEdit* memo) {
    return memo ? memo->textCursor().positionInBlock() : 0;
}

int currentScreenDpiMode() {
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? screenDpiMode(qRound(s->logicalDotsPerInch())) : 0;
}

}  // namespace vx::ui
