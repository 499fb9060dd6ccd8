#include "accounting/openitems/forms/OffenerPostenRegistrierung.h"

#include "core/datamodule/TDatenModul.h"
#include "platform/ui/Catalogue.h"
#include "shell/ModuleRegistry.h"

#include <QPointer>

namespace vx::accounting::openitems {

namespace {

// Before the open-items list goes.
constexpr int kShutdownOffenerPosten = 39;

struct Editor {
    QPointer<TFormOffenerPosten> form;
    EreignisQuelle ereignisse;
};

Editor& editor() {
    static Editor e;
    return e;
}

}  // namespace

TFormOffenerPosten* formOffenerPosten() {
    Editor& e = editor();
    if (!e.form && DatenModul())
        e.form = new TFormOffenerPosten(e.ereignisse);
    return e.form.data();
}

void registerOffenerPostenEditor(ui::Catalogue& c, EreignisQuelle ereignisse) {
    editor().ereignisse = std::move(ereignisse);
    c.addWindow({QStringLiteral("TFormOffenerPosten"), 0, QStringLiteral("-"), QStringLiteral("-"),
                 [](ui::WindowContext&) -> std::unique_ptr<QObject> {
                     return std::make_unique<TFormOffenerPosten>(editor().ereignisse);
                 }});
    shell::ModuleRegistry::instance().addShutdownStep(kShutdownOffenerPosten,
                                                      [] { delete editor().form.data(); });
}

}  // namespace vx::accounting::openitems
