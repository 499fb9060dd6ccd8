/*
 * Hooks a lazily made info dialog into the appointment module's window callbacks, where
 * prepareDlgInfo has to run before showDlgInfo, which otherwise returns false.
 */
#include "calendar/people/forms/InfoFenster.h"

#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/people/forms/TDlgInfo.h"
#include "calendar/people/forms/TFormKontaktInfos.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"

namespace vx::calendar {

InfoFenster::InfoFenster(TDatenModulTermin& modul) : modul_(modul) {
    TerminFenster& w = modul_.fenster();
    w.prepareDlgInfo = [this] {
        if (!dialog_)
            dialog_ = std::make_unique<TDlgInfo>(modul_);
        return ui::mayOpenForm(dialog_.get(), false);
    };
    w.showDlgInfo = [this] { return dialog_ && ui::runModal(*dialog_) == ui::DialogResult::Ok; };
}

// Both callbacks capture this object, so they are emptied before it goes; a later call through
// them would reach a destroyed InfoFenster.
InfoFenster::~InfoFenster() {
    TerminFenster& w = modul_.fenster();
    w.prepareDlgInfo = nullptr;
    w.showDlgInfo = nullptr;
}

void InfoFenster::ShowFormKontaktInfos(int mode, QWidget* parent) {
    TFormKontaktInfos form(modul_, parent);
    form.OpenInMode(mode + 1);
    ui::runModal(form);
}

}  // namespace vx::calendar
