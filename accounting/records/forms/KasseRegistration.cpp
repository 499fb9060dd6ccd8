/*
 * Owns the single cash book window of a run: the first opening creates it and registers its
 * deletion at shutdown, later openings show the same window again.
 */
#include "accounting/records/forms/KasseRegistration.h"

#include "accounting/records/forms/TFormKasse.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleRegistry.h"

#include <QPointer>

namespace vx::accounting::records {

namespace {

// After the lists of the shell, before the data module goes.
constexpr int kShutdownKasse = 42;

// The QPointer turns null when the form is deleted, so formKasse() cannot return a dangling
// pointer.
QPointer<TFormKasse>& holder() {
    static QPointer<TFormKasse> form;
    return form;
}

}  // namespace

TFormKasse* formKasse() {
    return holder().data();
}

void kassenbuchZeigen(TDatenModul& dm, batch::BatchRunner& runner,
                      const std::function<Kassenbuch::Ports()>& ports) {
    if (!dm.TKasse || !dm.TKasse->isOpen())
        return;
    // `ports` is called only on creation; later openings keep the first ones.
    if (!holder()) {
        holder() =
            new TFormKasse(dm, runner, zufallsZiffer(), ports ? ports() : Kassenbuch::Ports{});
        shell::ModuleRegistry::instance().addShutdownStep(kShutdownKasse,
                                                          [] { delete holder().data(); });
    }
    ui::runModal(*holder());
}

}  // namespace vx::accounting::records
