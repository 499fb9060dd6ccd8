#include "calendar/processes/forms/ProcessWindows.h"

#include "calendar/processes/TDatenModulVorgang.h"
#include "calendar/processes/forms/TFormVorgangTypen.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"

#include <QPointer>

namespace vx::calendar::processes {

namespace {

QPointer<TFormVorgangTypen> typenForm;

}  // namespace

std::optional<QString> ShowFormVorgangTypen(TDatenModulVorgang& module, QWidget* control,
                                            bool takeMode) {
    if (!ui::mayOpenForm(typenForm.data(), true))
        return std::nullopt;
    typenForm = new TFormVorgangTypen(module, control ? control->window() : nullptr);
    struct Release {
        ~Release() { ui::releaseFormAndNil(typenForm); }
    } release;
    typenForm->setTakeMode(takeMode);
    typenForm->setWindowTitle(VorgangTypenCaption(takeMode));
    ui::placeFormNear(typenForm.data(), control);
    ui::runModal(*typenForm);
    return TFormVorgangTypen::TakeResult;
}

void registerProcessWindows(ui::Catalogue& c, std::function<TDatenModulVorgang*()> module) {
    c.addCommand(QStringLiteral("VorgangTypen"), [module](QWidget* origin) {
        if (TDatenModulVorgang* m = module ? module() : nullptr)
            ShowFormVorgangTypen(*m, origin, false);
    });
    c.addPicker(QStringLiteral("VorgangTypAuswaehlen"),
                [module](const ui::PickRequest& r) -> std::optional<QString> {
                    TDatenModulVorgang* m = module ? module() : nullptr;
                    if (!m)
                        return std::nullopt;
                    const std::optional<QString> taken =
                        ShowFormVorgangTypen(*m, r.control, r.takeMode);
                    if (!taken || taken->isEmpty())
                        return std::nullopt;
                    return taken;
                });
}

}  // namespace vx::calendar::processes
