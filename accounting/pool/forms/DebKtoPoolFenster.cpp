/*
 * Runs the pool window as a single modal call. The shared result is cleared, the pool's module is
 * opened for the length of the call, and the form works on that module until it closes. The
 * account then comes back through the form's static member, which outlives the form.
 */
#include "accounting/pool/forms/DebKtoPoolFenster.h"

#include "accounting/pool/TDatenModulDebKtoPool.h"
#include "accounting/pool/forms/TFormDebKtoPool.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shell/lists/forms/ListSelection.h"

namespace vx::accounting {

int ShowDebKtoPool(QWidget* control, bool choose) {
    // Cleared ahead of the early returns, so a refused or failed opening cannot hand back the
    // account of an earlier call.
    TFormDebKtoPool::DebKtoPoolAuswahl = 0;
    TDatenModul* dm = DatenModul();
    if (!dm)
        return 0;
    if (!ui::mayOpenForm(ui::FormRegistry::instance().find(QStringLiteral("TFormDebKtoPool")),
                         true))
        return 0;
    // Declared outside the form's block: the form keeps working on the pool module obtained
    // through this object, so it has to go first.
    core::OptionalModules modules(*dm);
    TDatenModulDebKtoPool* pool = CheckDMDebKtoPool(modules);
    if (!pool)
        return 0;
    {
        TFormDebKtoPool form(*pool, control ? control->window() : nullptr);
        form.setTakeMode(choose);
        shell::applySelectionCaption(form, choose,
                                     QStringLiteral("Debitorenkonto-Sammelnummer auswählen"),
                                     QStringLiteral("Debitorenkonto-Sammelnummern"));
        ui::placeFormNear(&form, control);
        ui::runModal(form);
    }
    return TFormDebKtoPool::DebKtoPoolAuswahl;
}

}  // namespace vx::accounting
