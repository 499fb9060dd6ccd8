/*
 * Puts the functions behind the desk's task commands into the shared task services: opening an
 * address, a document or an inventory item, and printing the desk's list. Each function fetches
 * the data module again when it is called and returns without a message if the module, or an
 * editor or table it checks for, is missing. The address and document openers place the shared
 * table on the linked row first and then run the editor modally on it. Installing and removing
 * form a pair over the same four service entries.
 */
#include "apps/velmarix/TaskOpeners.h"

#include "apps/velmarix/Subsystems.h"

#include "addresses/AddressSearch.h"
#include "addresses/forms/AddressEditorRegistration.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/ErrorReport.h"
#include "document_editor/forms/EditorRegistration.h"
#include "document_editor/forms/TFormBeleg.h"
#include "documents/forms/DocumentListRegistration.h"
#include "documents/forms/TFormBelege.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowService.h"
#include "printforms/PrintEntryPoints.h"
#include "printforms/engine/EngineState.h"
#include "printforms/printing/DocumentPrinting.h"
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
    // Neither the filter nor the range is put back, so the address table stays unrestricted after
    // the editor closes, and also when the number was not found.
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
    // The list is optional. It changes group before the locate, so the row found below is the last
    // position set on the table before the editor opens.
    if (TFormBelege* liste = documents::formBelege())
        liste->SwitchToBelegGruppe(gruppe);
    try {
        if (!dm->TBelege->locate(QStringLiteral("GruppeID;ID"), {gruppe, id})) {
            ui::showError(QStringLiteral("Zugehörigen Beleg nicht gefunden!"));
            return;
        }
    } catch (const std::exception& e) {
        // A failed lookup that throws ends here as a reported error, unlike a plain miss, which
        // gets its own message above; in both cases the editor stays shut.
        core::ReportError(
            QStringLiteral("GotoLink"), {},
            QString::fromUtf8(e.what()) + QStringLiteral("|T->R: Fehler bei Anwahl des Beleges!"));
        return;
    }
    editor->setNachfassAufgabe(aufgabe);
    ui::runModal(*editor);
}

// The desk's tasks table by its number in the print forms.
constexpr int kDeskTable = 4;

// "Drucken" of the desk: the list form "WVorlage" over the rows the desk stands on, on the
// client's list printer.
void printDeskList() {
    TDatenModul* dm = DatenModul();
    printforms::DocumentPrinting* printing = installedRules().printing;
    if (!dm || !printing || !dm->TFormulare || !dm->TMandanten)
        return;
    // A client row that is not found, an empty field and a stored 0 all end as slot 0, because
    // value(0) of an empty list is an invalid QVariant that converts to 0. One message therefore
    // covers them all.
    const int slot =
        dm->TMandanten
            ->lookup(QStringLiteral("ID"), {dm->Mandant.ID}, QStringLiteral("ListenDrucker"))
            .value(0)
            .toInt();
    if (slot == 0) {
        ui::showError(
            QStringLiteral("In den Einstellungen ist kein Standard-Listendrucker definiert!"));
        return;
    }
    const QString key = QStringLiteral("WVorlage");
    db::Table& form = *dm->TFormulare;
    if (!form.isOpen())
        form.open();
    // The table may have been open for a while, so it is reread before the form is searched.
    form.refresh();
    if (!form.locate(QStringLiteral("IDa"), {key})) {
        ui::showError(QStringLiteral("Formular \"") + key + QStringLiteral("\" nicht gefunden!"));
        return;
    }
    if (form.fieldByName(QStringLiteral("TypID")).asInteger() != 3) {
        ui::showError(QStringLiteral("Das Formular \"") + key +
                      QStringLiteral("\" ist nicht als Liste definiert!"));
        return;
    }
    // The closing notice needs both a successful run and the printer as output; any other output
    // ends without a message.
    if (printing->PrintListe(form, kDeskTable, slot) &&
        printing->engine().Ausgabe == printforms::AusgabeModus::Drucker)
        ui::showInformation(printforms::OutputEndedText(printing->engine()));
}

}  // namespace

void installTaskOpeners() {
    shell::tasks::TaskServices& s = shell::tasks::taskServices();
    s.openAddress = &openAddress;
    s.openDocument = &openDocument;
    s.printList = &printDeskList;
    // "Inventar aufrufen": the item a task is linked to, in the inventory window.
    s.openInventory = [](const QString& ida, int id) {
        if (TDatenModul* dm = DatenModul())
            shell::OpenInventarForm(*dm, ida, id);
    };
}

// Clears exactly the entries that installTaskOpeners fills, so an entry added there needs its
// counterpart here.
void removeTaskOpeners() {
    shell::tasks::TaskServices& s = shell::tasks::taskServices();
    s.openAddress = nullptr;
    s.openDocument = nullptr;
    s.printList = nullptr;
    s.openInventory = nullptr;
}

}  // namespace vx::app
