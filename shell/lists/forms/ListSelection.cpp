/*
 * Runs a list window that already exists as a modal selection, then puts its window state and take
 * button back. The caption helper also serves the header's runListSelection, which creates and
 * releases its form, while the form here outlives the run.
 */
#include "shell/lists/forms/ListSelection.h"

#include <QToolButton>

namespace vx::shell {

void applySelectionCaption(ui::Form& form, bool takeMode, const QString& takeCaption,
                           const QString& globalCaption) {
    const QString caption = takeMode ? takeCaption : globalCaption;
    if (caption != QStringLiteral("-"))
        form.setWindowTitle(caption);
}

ui::DialogResult runPermanentListSelection(const PermanentList& list, QWidget* control,
                                           bool takeMode, const QString& takeCaption,
                                           const QString& globalCaption) {
    if (!list.form)
        return ui::DialogResult::None;
    ui::Form& form = *list.form;
    const Qt::WindowStates state = form.windowState();
    // The old state is read before this reset; a maximised or minimised window could not be placed
    // next to the control.
    form.setWindowState(Qt::WindowNoState);
    if (list.takeButton) {
        list.takeButton->setVisible(true);
        list.takeButton->setEnabled(takeMode);
    }
    applySelectionCaption(form, takeMode, takeCaption, globalCaption);
    ui::placeFormNear(&form, control);
    struct Restore {
        const PermanentList& list;
        Qt::WindowStates state;
        // Runs after runModal has returned, and also when it throws.
        ~Restore() {
            if (list.takeButton) {
                list.takeButton->setVisible(false);
                list.takeButton->setEnabled(true);
            }
            if (list.form)
                list.form->setWindowState(state);
        }
    } restore{list, state};
    return ui::runModal(form);
}

}  // namespace vx::shell
