/*
 * Runs a window's life from registration to closing. Showing it restores the stored height, swaps
 * in its help code and marks it active before formShow runs; closing goes through done, which asks
 * canClose, calls formClose and stores the height before QDialog finishes.
 */
#include "platform/ui/Form.h"

#include "platform/os/UserRegistry.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/AppKeyFilter.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/HelpCode.h"

#include <QKeyEvent>
#include <QShowEvent>

namespace vx::ui {

Form::Form(const QString& className, QWidget* parent) : QDialog(parent) {
    setObjectName(className);
    AppKeyFilter::instance();
    FormRegistry::instance().add(this);
}

Form::~Form() {
    // When the base destructor hides the window, Form::hideEvent is no longer reached, so the help
    // code is given back here.
    restoreHelpCode();
    FormRegistry::instance().remove(this);
}

void Form::setModalResult(DialogResult r) {
    if (r != DialogResult::None)
        done(int(r));
    else
        setResult(0);
}

void Form::done(int r) {
    // Stays false when canClose throws, so an error keeps the form open too.
    bool may = false;
    // A close query whose save was refused keeps the form open.
    guarded([&] { may = canClose(); });
    if (!may)
        return;
    guarded([&] { formClose(); });
    if (!heightKey_.isEmpty())
        vx::os::userRegistry()->setValue(heightKey_, height());
    QDialog::done(r);
}

void Form::reject() {
    done(int(DialogResult::Cancel));
}

void Form::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Spontaneous events come from the window system, as when a minimised window is restored, and
    // are no new showing.
    if (event->spontaneous())
        return;
    if (!heightLoaded_ && !heightKey_.isEmpty()) {
        heightLoaded_ = true;
        // Read on the first show only. The minimum height wins: a stored 200 with a minimum of 300
        // gives 300.
        const int h = vx::os::userRegistry()->value(heightKey_, 0).toInt();
        if (h > 0)
            resize(width(), qMax(h, minimumHeight()));
    }
    // The flag keeps a second show from saving the form's own code as the previous one.
    if (helpCode_ != 0 && !helpExchanged_) {
        previousHelpCode_ = exchangeHelpCode(helpCode_);
        helpExchanged_ = true;
    }
    FormRegistry::instance().setActivated(this);
    guarded([&] { formShow(); });
}

void Form::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        restoreHelpCode();
}

void Form::restoreHelpCode() {
    if (helpExchanged_) {
        exchangeHelpCode(previousHelpCode_);
        helpExchanged_ = false;
    }
}

void Form::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormRegistry::instance().setActivated(this);
}

void Form::keyPressEvent(QKeyEvent* event) {
    // With key preview the filter has shown this key to the form already.
    if (!keyPreview_) {
        bool consumed = false;
        const bool done = guarded([&] {
            if (formKeyDown(*event)) {
                consumed = true;
                return;
            }
            // A key without text skips formKeyPress; a hook that sets the character to null
            // consumes the key.
            QChar c = event->text().isEmpty() ? QChar() : event->text().front();
            consumed = !c.isNull() && (formKeyPress(c) || c.isNull());
        });
        if (consumed || !done) {
            event->accept();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

}  // namespace vx::ui
