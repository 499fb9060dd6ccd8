/*
 * Adds the two batch dialogs to the window catalogue and connects the period dialog's employee
 * hook to a catalogue pick.
 */
#include "batch/forms/BatchRegistration.h"

#include "batch/forms/TDlgJahrMonat.h"
#include "batch/forms/TDlgProgress.h"
#include "platform/ui/Catalogue.h"

namespace vx::batch {

void registerBatch(ui::Catalogue& c) {
    c.addWindow(ui::plainWindow<TDlgProgress>());
    c.addWindow({QStringLiteral("TDlgJahrMonat"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext& context) {
                     // The dialog holds a reference to the fields, so the context has to keep them
                     // alive.
                     PeriodFields* fields = context.keep(std::make_unique<PeriodFields>());
                     return std::make_unique<TDlgJahrMonat>(*fields);
                 }});
    // The period dialog's selection buttons choose from the employee list.
    periodDialogHooks().chooseEmployee = [] {
        // A pick without a result becomes an empty text and so 0, which the dialog ignores.
        return ui::catalogue()
            .pick(QStringLiteral("MitarbeiterWaehlen"), {nullptr, true, {}})
            .value_or(QString())
            .toInt();
    };
}

}  // namespace vx::batch
