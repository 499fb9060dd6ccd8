#include "apps/velmarix/TaskOpeners.h"

#include "addresses/AddressSearch.h"
#include "addresses/forms/AddressEditorRegistration.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "shell/keys/forms/Openers.h"
#include "shell/tasks/TaskServices.h"

namespace vx::app {

namespace {

// The address shows whatever the list's filter or range left out.
void openAddress(int id) {
    TDatenModul* dm = DatenModul();
    auto* editor = dm ? addresses::formAdresse() : nullptr;
    if (!editor || !dm->TAdressen || !dm->TAdressenLink)
        return;
    db::Table& adressen = *dm->TAdressen;
    adressen.setFiltered(false);
    adressen.cancelRange();
    if (!addresses::positionAddress(adressen, *dm->TAdressenLink, id)) {
        ui::showError(QStringLiteral("Adresse Nummer %1 nicht gefunden!").arg(id));
        return;
    }
    ui::runModal(*editor);
}

void openDocument(int gruppe, int id, int aufgabe) {
    TDatenModul* dm = DatenModul();
    TFormBeleg* editor = dm ? beleg::formBeleg() : nullptr;
    if (!editor || !dm->TBelege)
        return;
    if (TFormBelege* liste = documents::formBelege())
        liste->SwitchToBelegGruppe(gruppe);
    try {
        if (!dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {gruppe, id})) {
            ui::showError(QStringLiteral("Zugehörigen Beleg nicht gefunden!"));
            return;
        }
    } catch (const std::exception& e) {
        core::ReportError(
            QStringLiteral("GotoLink"), {},
            QString::fromUtf8(e.what()) + QStringLiteral("|T->R: Fehler bei Anwahl des Beleges!"));
        return;
    }
    editor->setNachfassAufgabe(aufgabe);
    ui::runModal(*editor);
}

}  // namespace

void installTaskOpeners() {
    shell::tasks::TaskServices& s = shell::tasks::taskServices();
    s.openAddress = &openAddress;
    s.openDocument = &openDocument;
    // "Inventar aufrufen": the item a task is linked to, in the inventory window.
    s.openInventory = [](const QString& ida, int id) {
        if (TDatenModul* dm = DatenModul())
            shell::OpenInventarForm(*dm, ida, id);
    };
}

void removeTaskOpeners() {
    shell::tasks::TaskServices& s = shell::tasks::taskServices();
    s.openAddress = nullptr;
    s.openDocument = nullptr;
    s.openInventory = nullptr;
}

}  // namespace vx::app
