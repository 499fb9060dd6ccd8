#include "stock/forms/InventarFenster.h"

#include "core/datamodule/OptionalModules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/WindowService.h"
#include "shell/keys/KeyPorts.h"
#include "shell/keys/forms/Openers.h"
#include "shell/tasks/TaskServices.h"
#include "stock/forms/TFormInventar.h"

#include <QScopeGuard>
#include <utility>

namespace vx::stock {

namespace {

// The module of the window shown; its task view is open while it lives.
TDatenModulInventar* gezeigtesModul = nullptr;

}  // namespace

void InventarAufgabenAuffrischen() {
    if (gezeigtesModul && gezeigtesModul->TInventarAufgaben.isOpen())
        gezeigtesModul->TInventarAufgaben.refresh();
}

void InventarZeigen(TDatenModul& dm, const InventarDienste& dienste, const QString& ida, int id) {
    core::OptionalModules modules(dm);
    TDatenModulInventar* m = CheckDMInventar(modules, dienste);
    if (!m)
        return;
    {
        // The print forms find the items while the window shows them, and never after.
        struct Druckquelle {
            const InventarDienste& d;
            explicit Druckquelle(const InventarDienste& dienste, db::Table& t) : d(dienste) {
                if (d.druckTabelle)
                    d.druckTabelle(&t);
            }
            ~Druckquelle() {
                if (d.druckTabelle)
                    d.druckTabelle(nullptr);
            }
        } quelle(m->dienste(), m->TInventar);
        TFormInventar form(*m);
        TDatenModulInventar* vorher = std::exchange(gezeigtesModul, m);
        const auto weg = qScopeGuard([vorher] { gezeigtesModul = vorher; });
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
    // The login notice of due maintenance saves its acknowledgement through the item rules and
    // names the items by their numbers.
    shell::tasks::taskServices().inventoryModule = [dienste](core::OptionalModules& modules) {
        return CheckDMInventar(modules, dienste ? dienste() : InventarDienste{}) != nullptr;
    };
    shell::keyPorts().showInventar = [dienste = std::move(dienste)](const QString& ida, int id) {
        if (TDatenModul* dm = DatenModul())
            InventarZeigen(*dm, dienste ? dienste() : InventarDienste{}, ida, id);
    };
}

}  // namespace vx::stock
