/*
 * Decides whether a scan leads to the alteration wizard and runs it in a fixed order: client,
 * order into editing, alteration window, print choice. The window and the printing come in as
 * callbacks, and each step that fails or is cancelled ends the run.
 */
#include "production/orders/AenderungWizard.h"

#include "core/datamodule/ClientRules.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/AskWithButtons.h"
#include "platform/ui/DialogService.h"
#include "production/orders/TDatenModulAuftrag.h"

namespace vx::production {

bool AskAenderungWizard(bool wizards, int scanKind, const QString& text) {
    if (!wizards || scanKind != 31 || !text.startsWith(u'2'))
        return false;
    return ui::askYesNo(QStringLiteral("Änderungs-Assistenten aufrufen?"));
}

void RunAenderungWizard(TDatenModul& dm, TDatenModulAuftrag& auftrag,
                        const std::function<bool()>& zeigen,
                        const std::function<void(int drucktyp)>& drucken) {
    if (!core::SetLastMandant(dm, true) || !zeigen)
        return;
    auftrag.AuftragBearbeiten();
    // A cancelled window ends the run before anything is printed.
    if (!zeigen() || !drucken)
        return;
    const QString typ = dm.TBelege->fieldByName(QStringLiteral("AuftragsTypIDa")).asString();
    db::Table* typen = auftrag.TAuftragsTypen.get();
    // The order type must still be found in its table; an empty or unknown one skips the print
    // question.
    if (typ.isEmpty() || !typen || !typen->isOpen() ||
        typen->lookup(QStringLiteral("IDa"), {typ}, QStringLiteral("IDa")).isEmpty())
        return;
    using ui::DialogResult;
    // The results only stand for the captions in the same position: No means the workshop's print
    // here, not a refusal, and Ok means both.
    switch (ui::askWithButtons(
        QStringLiteral("Drucken ..."), ui::MessageKind::Confirmation,
        {DialogResult::Yes, DialogResult::No, DialogResult::Ok, DialogResult::Cancel},
        {QStringLiteral("&Kundenbestätigung"), QStringLiteral("&Werkstatt-Änderung"),
         QStringLiteral("&Beides"), QStringLiteral("Abbrechen")})) {
        case DialogResult::Yes:
            drucken(6);
            break;
        case DialogResult::No:
            drucken(7);
            break;
        case DialogResult::Ok:
            drucken(6);
            drucken(7);
            break;
        default:
            break;
    }
}

}  // namespace vx::production
