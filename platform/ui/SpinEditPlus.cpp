/*
 * A line edit that behaves as a whole-number field with two step buttons laid over its right edge.
 * The text is the only store of the number: reading parses and limits it, and writing limits it
 * and replaces the text. Buttons and arrow keys take the same step methods, while typed keys pass
 * a filter before the line edit sees them. A number typed out of range may stand in the text until
 * the focus leaves.
 */
#include "platform/ui/SpinEditPlus.h"

#include "platform/ui/ActionGuard.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

namespace vx::ui {

namespace {
// The button never takes the focus itself, so stepping does not trigger the edit's focus-out
// correction.
QToolButton* makeButton(QWidget* parent, const QString& name, Qt::ArrowType arrow) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setArrowType(arrow);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::ArrowCursor);
    b->setAutoRepeat(true);
    b->setAutoRepeatDelay(400);
    b->setAutoRepeatInterval(100);
    return b;
}

constexpr int kButtonWidth = 14;
}  // namespace

TSpinEditPlus::TSpinEditPlus(QWidget* parent)
    : QLineEdit(parent),
      up_(makeButton(this, QStringLiteral("UpButton"), Qt::UpArrow)),
      down_(makeButton(this, QStringLiteral("DownButton"), Qt::DownArrow)) {
    setText(QStringLiteral("0"));
    // Keeps the text clear of the buttons, which are child widgets drawn over the edit.
    setTextMargins(0, 0, kButtonWidth + 2, 0);
    connectGuarded(up_, &QToolButton::clicked, this, &TSpinEditPlus::upClick);
    connectGuarded(down_, &QToolButton::clicked, this, &TSpinEditPlus::downClick);
    // A click on a button puts the focus into the edit.
    for (QToolButton* b : {up_, down_}) {
        connectGuarded(b, &QToolButton::pressed, this, [this] {
            if (!hasFocus())
                setFocus(Qt::MouseFocusReason);
        });
    }
    layoutButtons();
}

// Equal limits switch limiting off, whatever their value, and swapped limits are put in order.
// Changing a limit leaves the text alone; it takes effect at the next read, write or loss of
// focus.
int TSpinEditPlus::limited(int v) const {
    if (min_ != max_)
        return qBound(qMin(min_, max_), v, qMax(min_, max_));
    return v;
}

// Text that is no integer, or lies beyond the range of int, reads as 0. Without limits applied, so
// that focusOutEvent can tell whether the text needs correcting.
int TSpinEditPlus::rawValue() const {
    bool ok = false;
    const int v = text().trimmed().toInt(&ok);
    return ok ? v : 0;
}

int TSpinEditPlus::value() const {
    return limited(rawValue());
}

void TSpinEditPlus::setValue(int v) {
    setText(QString::number(limited(v)));
}

bool TSpinEditPlus::isValidChar(QChar c) const {
    // No decimal separator: the edit holds whole numbers only, "1,5" would read as 0.
    if (c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-'))
        return true;
    // Control characters such as backspace must pass, or the line edit would never get the editing
    // keys that carry one.
    return c.unicode() < 32 && c != QLatin1Char('\r');
}

void TSpinEditPlus::upClick() {
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    // The step starts from the limited value, not from the text: with limits 1 to 10 and "50"
    // typed, up gives 10 and down gives 9. A disabled editor blocks typing only, so stepping still
    // works there.
    setValue(value() + increment_);
}

void TSpinEditPlus::downClick() {
    if (isReadOnly()) {
        QApplication::beep();
        return;
    }
    setValue(value() - increment_);
}

void TSpinEditPlus::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) {
        event->key() == Qt::Key_Up ? upClick() : downClick();
        event->accept();
        return;
    }
    // Enter goes on to the dialog's default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const bool changes = event->matches(QKeySequence::Paste) || event->matches(QKeySequence::Cut) ||
                         event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    // These keys are caught before the character filter, because a paste or cut need not carry a
    // printable character. A disabled editor beeps; one that is merely read-only swallows the key
    // silently.
    if (changes && (!editorEnabled_ || isReadOnly())) {
        if (!editorEnabled_)
            QApplication::beep();
        event->accept();
        return;
    }
    const QString typed = event->text();
    // Keys without text, such as Home, and Ctrl combinations skip the filter, so pasted text is
    // not checked here; if it is no integer it reads as 0.
    if (!typed.isEmpty() && !(event->modifiers() & Qt::ControlModifier)) {
        const QChar c = typed.front();
        if (!isValidChar(c) || (!editorEnabled_ && c.isPrint())) {
            QApplication::beep();
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void TSpinEditPlus::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // With the left button down the focus came from a click, and selecting everything would
    // override the cursor position the user is choosing.
    if (autoSelect_ && !(QApplication::mouseButtons() & Qt::LeftButton))
        selectAll();
}

void TSpinEditPlus::focusOutEvent(QFocusEvent* event) {
    const int raw = rawValue();
    // The text is rewritten only when out of range. With limits 5 to 10 an empty text reads 0 and
    // becomes 5; without limits it stays empty.
    if (limited(raw) != raw)
        setValue(raw);
    QLineEdit::focusOutEvent(event);
}

void TSpinEditPlus::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    layoutButtons();
}

void TSpinEditPlus::contextMenuEvent(QContextMenuEvent* event) {
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    // The menu would otherwise offer a way round the key filter of a disabled editor. The entries
    // are found by the object names Qt gives them, which do not depend on the language.
    if (!editorEnabled_) {
        for (QAction* a : menu->actions()) {
            const QString name = a->objectName();
            if (name == QLatin1String("edit-paste") || name == QLatin1String("edit-cut") ||
                name == QLatin1String("edit-delete"))
                a->setEnabled(false);
        }
    }
    menu->exec(event->globalPos());
}

QSize TSpinEditPlus::minimumSizeHint() const {
    QSize s = QLineEdit::minimumSizeHint();
    s.setWidth(s.width() + kButtonWidth + 2);
    return s;
}

void TSpinEditPlus::layoutButtons() {
    const int frame = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    const int h = height() - 2 * frame;
    // With an odd height the two halves overlap by one pixel.
    const int upHeight = (h + 1) / 2;
    const int x = width() - kButtonWidth - frame;
    up_->setGeometry(x, frame, kButtonWidth, upHeight);
    // For h = 21 the upper button is 11 high and the lower starts at offset 10, also 11 high; for
    // h = 20 both get 10 without overlap.
    down_->setGeometry(x, frame + upHeight - (h % 2), kButtonWidth, h - upHeight + (h % 2));
}

}  // namespace vx::ui
