/*
 * Gives the appointment module its windows by filling four callbacks in its TerminFenster, and
 * empties them again on destruction. The editor and the kinds window are created on first use and
 * reused; the completion dialog lives for one call.
 */
#include "calendar/appointments/forms/TerminDialoge.h"

#include "calendar/appointments/TDatenModulTermin.h"
#include "calendar/appointments/forms/TDlgTermin.h"
#include "calendar/appointments/forms/TDlgTerminErledigt.h"
#include "calendar/appointments/forms/TFormTerminArten.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"

#include <QApplication>

namespace vx::calendar {

TerminDialoge::TerminDialoge(TDatenModulTermin& modul) : modul_(modul) {
    TerminFenster& w = modul_.fenster();
    w.prepareDlgTermin = [this] {
        if (!editor_)
            editor_ = std::make_unique<TDlgTermin>(modul_);
        // Refused, with the guard's message, while the editor is in use.
        return ui::mayOpenForm(editor_.get(), false);
    };
    // Gives false when prepareDlgTermin has not yet created the editor, so that entry has to run
    // first.
    w.showDlgTermin = [this] { return editor_ && ui::runModal(*editor_) == ui::DialogResult::Ok; };
    w.showFormTerminArten = [this](bool waehlen) {
        if (!arten_)
            arten_ = std::make_unique<TFormTerminArten>(modul_);
        if (!ui::mayOpenForm(arten_.get(), false))
            return QString();
        return ShowFormTerminArten(*arten_, waehlen);
    };
    // Captures nothing, as the dialog is local; caption and data are set before it runs.
    w.dlgTerminErledigt = [](const TerminErledigen& e) -> std::optional<ui::DialogResult> {
        TDlgTerminErledigt dlg(QApplication::activeWindow());
        dlg.setWindowTitle(e.caption);
        dlg.bind(e.source, e.ansprechpartnerVerbergen);
        return ui::runModal(dlg);
    };
}

// Three of the callbacks capture this object, so they are removed before its windows are
// destroyed.
TerminDialoge::~TerminDialoge() {
    TerminFenster& w = modul_.fenster();
    w.showFormTerminArten = nullptr;
    w.prepareDlgTermin = nullptr;
    w.showDlgTermin = nullptr;
    w.dlgTerminErledigt = nullptr;
}

}  // namespace vx::calendar
