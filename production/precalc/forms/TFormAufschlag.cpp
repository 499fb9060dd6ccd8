/*
 * Shows and edits the surcharge table as a list form, with four bound edits and a grid over the
 * same data source. The constructor builds the controls, and the record handling comes from
 * ListForm. ShowAufschlag creates the form on the stack, sets its mode and returns the modal
 * result, while a file-wide pointer lets it ask first whether another one may open.
 */
#include "production/precalc/forms/TFormAufschlag.h"

#include "platform/ui/DbEdit.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "production/precalc/TDatenModulSorvantaKalk.h"

#include <QGridLayout>
#include <QPointer>
#include <QToolButton>

namespace vx::production {

namespace {

shell::ListFormSettings aufschlagSettings() {
    shell::ListFormSettings s;
    s.helpCode = 35300;
    s.objectText = QStringLiteral("diesen Aufschlag");
    s.saveQuestionNew = QStringLiteral("Neuen Datensatz speichern?");
    s.keyFocusOnGridEdit = true;
    s.fixedWidth = false;
    s.designSize = {440, 460};
    return s;
}

// The form lives on the stack of ShowAufschlag. QPointer turns null when it is destroyed, so a
// later call does not meet a stale address.
QPointer<TFormAufschlag> FormAufschlag;

}  // namespace

TFormAufschlag::TFormAufschlag(TDatenModulSorvantaKalk& kalk, QWidget* parent)
    : ListForm(QStringLiteral("TFormAufschlag"), kalk.DSAufschlag(), aufschlagSettings(), parent) {
    setWindowTitle(QStringLiteral("Aufschlag"));
    ToolButtonTake->setToolTip(QStringLiteral("Ausgewählten Datensatz übernehmen"));
    QGridLayout* g = addPanelGroup();
    EditDruckbogen = addEdit(g, 0, 0, QStringLiteral("bis Druckbogen"),
                             QStringLiteral("Druckbogen"), QStringLiteral("EditDruckbogen"));
    EditWenig = addEdit(g, 1, 0, QStringLiteral("1- wenig"), QStringLiteral("Wenig"),
                        QStringLiteral("EditWenig"));
    EditMittel = addEdit(g, 2, 0, QStringLiteral("2- mittel"), QStringLiteral("Mittel"),
                         QStringLiteral("EditMittel"));
    EditViel = addEdit(g, 3, 0, QStringLiteral("3- viel"), QStringLiteral("Viel"),
                       QStringLiteral("EditViel"));
    setKeyEdit(EditDruckbogen);
    setGridColumns({{"Druckbogen", 90, "bis Druckbogen"},
                    {"Wenig", 70, "1- wenig"},
                    {"Mittel", 70, "2- mittel"},
                    {"Viel", 70, "3- viel"}});
    finishCreate();
}

void TFormAufschlag::changeEvent(QEvent* event) {
    ListForm::changeEvent(event);
    ui::minimiseProgramWith(*this, event, lastState_);
}

// Returns None without building a form when mayOpenForm refuses. Without a control the form gets
// no parent window.
ui::DialogResult ShowAufschlag(TDatenModulSorvantaKalk& kalk, QWidget* control, bool choose) {
    if (!ui::mayOpenForm(FormAufschlag.data(), true))
        return ui::DialogResult::None;
    TFormAufschlag form(kalk, control ? control->window() : nullptr);
    FormAufschlag = &form;
    // The mode has to be set before runModal, which returns after the form has closed.
    form.setTakeMode(choose);
    form.setWindowTitle(choose ? QStringLiteral("Aufschlag wählen") : QStringLiteral("Aufschläge"));
    ui::placeFormNear(&form, control);
    return ui::runModal(form);
}

}  // namespace vx::production
