#include "accounting/openitems/forms/OffenePostenRegistration.h"

#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "shell/ModuleRegistry.h"

#include <QPointer>

namespace vx::accounting::openitems {

namespace {

// After the lists of the shell, before the data module goes.
constexpr int kShutdownOffenePosten = 42;

QPointer<TFormOffenePosten>& holder() {
    static QPointer<TFormOffenePosten> form;
    return form;
}

int showModule() {
    TFormOffenePosten* form = formOffenePosten();
    if (!form)
        return 0;
    ui::runModal(*form);
    return form->nextModule();
}

}  // namespace

TFormOffenePosten* formOffenePosten() {
    return holder().data();
}

void registerOffenePostenListe(ui::Catalogue& c, TFormOffenePosten::RegelnZugang regeln,
                               std::vector<OffenePostenErweiterung> erweiterungen) {
    c.addWindow(ui::plainWindow<TFormOffenePosten>(40));
    shell::ModuleRegistry& registry = shell::ModuleRegistry::instance();
    registry.addFactory(QStringLiteral("TFormOffenePosten"),
                        [regeln = std::move(regeln), erweiterungen = std::move(erweiterungen)] {
                            if (holder())
                                return;
                            holder() = new TFormOffenePosten();
                            holder()->setRegeln(regeln);
                            for (const OffenePostenErweiterung& erweitern : erweiterungen)
                                erweitern(*holder());
                        });
    registry.addModuleWindow(shell::Modul::OffenePosten, showModule);
    registry.addShutdownStep(kShutdownOffenePosten, [] { delete holder().data(); });
}

}  // namespace vx::accounting::openitems
