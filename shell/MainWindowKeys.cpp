/*
 * Turns a key into a click on a panel button, a hook call or a change of the postpone days.
 * handle() tries keyDown() first and passes the typed character to keyPress() only if the key is
 * still unused and neither Ctrl nor Alt is held. The panel is not owned and may be null;
 * tageFolge_ carries a run of "t" from one call to the next.
 */
#include "shell/MainWindowKeys.h"

namespace vx::shell {

using Button = TaskPanelKeys::Button;

void MainWindowKeys::run(const std::function<void()>& f) {
    if (f)
        f();
}

// Answers true without a panel too, so the key is used up either way.
bool MainWindowKeys::click(Button button) {
    if (panel_)
        panel_->click(button);
    return true;
}

bool MainWindowKeys::handle(int key, Qt::KeyboardModifiers modifiers, QChar typed) {
    if (keyDown(key, modifiers))
        return true;
    if (modifiers & (Qt::ControlModifier | Qt::AltModifier) || typed.isNull())
        return false;
    return keyPress(typed);
}

bool MainWindowKeys::keyDown(int key, Qt::KeyboardModifiers modifiers) {
    if (modifiers & Qt::AltModifier)
        return false;
    if (modifiers & Qt::ControlModifier) {
        switch (key) {
            case Qt::Key_B:
                return click(Button::Erledigt);
            case Qt::Key_M:
                run(hooks_.mandantWaehlen);
                return true;
            case Qt::Key_F11:
                return click(Button::Heute);
            default:
                return false;
        }
    }
    switch (key) {
        case Qt::Key_Backspace:
            if (!panel_ || !panel_->gruppeOffen())
                return false;
            panel_->eigeneAufgaben();
            return true;
        case Qt::Key_F3:
            // A missing suchTextLeer hook counts as an empty search text, and F3 then asks for a
            // new entry.
            if (!hooks_.suchTextLeer || hooks_.suchTextLeer()) {
                if (panel_)
                    panel_->neuerEintrag();
            } else {
                run(hooks_.naechsterTreffer);
            }
            return true;
        case Qt::Key_F5:
            run(hooks_.quickSearch);
            return true;
        case Qt::Key_F2:
            return click(Button::Neu);
        case Qt::Key_F8:
            return click(Button::Aendern);
        case Qt::Key_F7:
            return click(Button::Loeschen);
        case Qt::Key_F11:
            return click(Button::Aufschieben);
        default:
            return false;
    }
}

bool MainWindowKeys::keyPress(QChar c) {
    if (c == QChar(0x1b)) {
        run(hooks_.quickSearch);
        tageFolge_ = 0;
        return true;
    }
    if (c == u'm')
        return click(Button::Monat);
    if (c == u'w')
        return click(Button::Woche);
    if (c == u't') {
        // The first "t" sets 1 and the following ones add one to the panel's present value: t, t,
        // t asks for 1, 2, 3.
        if (panel_)
            panel_->setTage(tageFolge_ != 1 ? 1 : panel_->tage() + 1);
        tageFolge_ = 1;
        // The days have changed, yet the key is reported as not used up; "+" and "-" do the same.
        return false;
    }
    if (c == u'+' || c == u'-') {
        tageFolge_ = 0;
        if (!panel_)
            return false;
        // At a bound the value stays, but the run of "t" has ended already: t, +, t asks for 1, 2,
        // 1.
        const int tage = panel_->tage();
        if (c == u'+' && tage < panel_->tageMaximum())
            panel_->setTage(tage + 1);
        else if (c == u'-' && tage > panel_->tageMinimum())
            panel_->setTage(tage - 1);
    }
    return false;
}

}  // namespace vx::shell
