#include "stock/forms/InventarFenster.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "shell/keys/KeyPorts.h"
#include "shell/keys/forms/Openers.h"
#include "stock/forms/TFormInventar.h"

namespace vx::stock {

void InventarZeigen(TDatenModul& dm, const InventarDienste& dienste, const QString& ida, int id) {
    core::OptionalModules modules(dm);
    TDatenModulInventar* m = CheckDMInventar(modules, dienste);
    if (!m)
        return;
    {
        TFormInventar form(*m);
        m->LoadIniSettings();
        form.positionieren(ida, id);
        ui::runModal(form);
        form.nachDemSchliessen();
    }
    FreeDMInventar(modules);
}

void registerInventar(ui::Catalogue& c, std::function<InventarDienste()> dienste) {
    c.addCommand(QStringLiteral("MenuInventar"), [](QWidget*) {
        if (TDatenModul* dm = DatenModul())
            shell::OpenInventarForm(*dm, QString(), 0);
    });
    shell::keyPorts().showInventar = [dienste = std::move(dienste)](const QString& ida, int id) {
        if (TDatenModul* dm = DatenModul())
            InventarZeigen(*dm, dienste ? dienste() : InventarDienste{}, ida, id);
    };
}

}  // namespace vx::stock
