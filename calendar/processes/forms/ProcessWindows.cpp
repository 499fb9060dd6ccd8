/*
 * Opens the two process windows modally, one at a time each, and offers the types list to the rest
 * of the program through the catalogue. A file-level pointer holds each open window,
 * ui::mayOpenForm decides on it whether another may open, and a local Release object gives the
 * window back however the function ends. OpenVorgaengeForm falls back on the types list when there
 * is no type yet.
 */
#include "calendar/processes/forms/ProcessWindows.h"

#include "calendar/processes/TDatenModulVorgang.h"
#include "calendar/processes/forms/TFormVorgaenge.h"
#include "calendar/processes/forms/TFormVorgangTypen.h"
#include "platform/db/Table.h"
#include "platform/ui/Catalogue.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"

#include <QPointer>

namespace vx::calendar::processes {

namespace {

// A QPointer turns null by itself when a parent deletes the window, so no dangling pointer reaches
// the next opening.
QPointer<TFormVorgangTypen> typenForm;
QPointer<TFormVorgaenge> vorgaengeForm;

}  // namespace

std::optional<QString> ShowFormVorgangTypen(TDatenModulVorgang& module, QWidget* control,
                                            bool takeMode) {
    if (!ui::mayOpenForm(typenForm.data(), true))
        return std::nullopt;
    typenForm = new TFormVorgangTypen(module, control ? control->window() : nullptr);
    // A destructor does the release, so an exception from the modal run cannot leave the pointer
    // set and block later openings.
    struct Release {
        ~Release() { ui::releaseFormAndNil(typenForm); }
    } release;
    typenForm->setTakeMode(takeMode);
    typenForm->setWindowTitle(VorgangTypenCaption(takeMode));
    ui::placeFormNear(typenForm.data(), control);
    ui::runModal(*typenForm);
    // Copied into the return value before Release destroys the window.
    return TFormVorgangTypen::TakeResult;
}

bool OpenVorgaengeForm(TDatenModulVorgang& module, QString& aktuellerTyp, int linkId,
                       QWidget* parent, int* nextModule) {
    db::Table& typen = module.TVorgangTypen;
    if (typen.isEmpty()) {
        ui::showInformation(QStringLiteral("Sie haben noch keinen Vorgangstyp angelegt!"));
        const std::optional<QString> gewaehlt = ShowFormVorgangTypen(module, parent, false);
        // The table is asked again, since the list may have been closed without creating a type.
        if (typen.isEmpty())
            return false;
        // A type taken in the list wins; otherwise the row the types table stands on is used.
        aktuellerTyp =
            gewaehlt && !gewaehlt->isEmpty() ? *gewaehlt : typen.fieldByName("IDa").asString();
    }
    if (!ui::mayOpenForm(vorgaengeForm.data(), true))
        return false;
    // Declared before the window is created, so a constructor that throws also switches the
    // calculated columns off and uses up the request.
    struct Release {
        TDatenModulVorgang& module;
        ~Release() {
            // A new-process request is used up, whether or not the window took it.
            module.NeuAdresseID = module.NeuAnsprechpartnerID = 0;
            module.NeuBelegID = module.NeuBelegGruppeID = 0;
            module.setCalcFieldsLive(false);
            ui::releaseFormAndNil(vorgaengeForm);
        }
    } release{module};
    // The list's calculated columns are live before the window's grid reads its first rows.
    module.setCalcFieldsLive(true);
    vorgaengeForm = new TFormVorgaenge(module, aktuellerTyp, linkId, parent);
    module.TVorgaenge.refresh();
    vorgaengeForm->setModuleMode(nextModule != nullptr);
    ui::runModal(*vorgaengeForm);
    // Must be read here, while the window still exists; Release frees it on return.
    if (nextModule)
        *nextModule = vorgaengeForm->nextModule();
    return true;
}

// The module function is called at each use and may return null; the command then does nothing and
// the picker reports no choice.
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
                    // The list returns an empty code when no type was taken. The picker turns that
                    // into nullopt, so its callers have one case to test.
                    if (!taken || taken->isEmpty())
                        return std::nullopt;
                    return taken;
                });
}

}  // namespace vx::calendar::processes
