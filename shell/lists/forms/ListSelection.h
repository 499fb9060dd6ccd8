#pragma once

#include "platform/ui/Form.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/forms/ListForm.h"

#include <QPointer>
#include <functional>

class QToolButton;

namespace vx::shell {

// "-" keeps the form's own caption.
void applySelectionCaption(ui::Form& form, bool takeMode, const QString& takeCaption,
                           const QString& globalCaption);

// Opens a list created on demand: refused when the form is already open; created, switched to
// take or global mode, captioned, placed next to `control` (screen centre without one), run
// modally and released again, also when an error ends the run. `prepare` runs before the
// showing, `after` after it while the form still exists. The caller reads the member's
// TakeResult afterwards.
template <class F>
ui::DialogResult runListSelection(QPointer<F>& holder, QWidget* control, bool takeMode,
                                  const QString& takeCaption, const QString& globalCaption,
                                  const std::function<void(F&)>& prepare = {},
                                  const std::function<void(F&)>& after = {}) {
    if (!ui::mayOpenForm(holder.data(), true))
        return ui::DialogResult::None;
    holder = new F();
    struct Release {
        QPointer<F>& form;
        ~Release() { ui::releaseFormAndNil(form); }
    } release{holder};
    F& form = *holder;
    form.setTakeMode(takeMode);
    applySelectionCaption(form, takeMode, takeCaption, globalCaption);
    if (prepare)
        prepare(form);
    ui::placeFormNear(&form, control);
    const ui::DialogResult result = ui::runModal(form);
    if (after && holder)
        after(form);
    return result;
}

// The permanent main lists of other subsystems (never released): shown normal-sized with their
// take button, enabled only in take mode, and put back as they were afterwards.
struct PermanentList {
    ui::Form* form = nullptr;
    QToolButton* takeButton = nullptr;
};
ui::DialogResult runPermanentListSelection(const PermanentList& list, QWidget* control,
                                           bool takeMode, const QString& takeCaption,
                                           const QString& globalCaption);

}  // namespace vx::shell
