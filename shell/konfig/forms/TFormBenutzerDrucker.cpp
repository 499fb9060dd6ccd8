/*
 * Lets the logged-in employee assign printers on his own TBenutzer record: RunBenutzerDrucker
 * moves the shared table to that record, runs the dialog modally and then copies one option from
 * the record into the rights held in memory.
 */
#include "shell/konfig/forms/TFormBenutzerDrucker.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shell/konfig/forms/BenutzerSeiten.h"

#include <QGroupBox>
#include <QVBoxLayout>

TFormBenutzerDrucker::TFormBenutzerDrucker(vx::db::DataSource* benutzer,
                                           const QStringList& printers, QWidget* parent)
    : BenutzerDialog(QStringLiteral("TFormBenutzerDrucker"), benutzer, parent) {
    setWindowTitle(QStringLiteral(" Mitarbeiter-Druckerzuweisung"));
    setHelpCode(1100);
    EditName = new vx::ui::DbEdit;
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setDataSource(benutzer);
    EditName->setDataField(QStringLiteral("Name"));
    EditName->setReadOnly(true);
    drucker = new vx::shell::DruckerZuweisung(benutzer, printers, this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(EditName);
    l->addWidget(drucker->zuweisung());
    l->addWidget(drucker->pdfFax());
    l->addWidget(buttonRow());
}

// The record is read anew before startEdit, so that editing begins from its current values;
// updateButtons comes last to match the buttons to that record.
void TFormBenutzerDrucker::formShow() {
    drucker->setSlotNames();
    table()->refreshRecord();
    startEdit();
    drucker->updateButtons();
}

namespace vx::shell {

bool RunBenutzerDrucker(QWidget* control) {
    TDatenModul* dm = DatenModul();
    db::Table& t = *dm->TBenutzer;
    if (!t.locate(QStringLiteral("ID"), {core::toolsGlobals().CurrentUserID})) {
        ui::showError(QStringLiteral("Fehler bei Anwahl des Mitarbeiters!"));
        return false;
    }
    {
        // The block ends the dialog's life before the record is read below.
        TFormBenutzerDrucker form(dm->dataSource(&t), installedPrinters());
        ui::placeFormNear(&form, control);
        ui::runModal(form);
    }
    // The dialog's result is not looked at: the option is taken from the record however the window
    // was closed, and true only means that the window was opened.
    core::BenutzerRechte().DruckdatenBearbeiten =
        t.fieldByName(QStringLiteral("DruckdatenBearbeiten")).asBoolean();
    return true;
}

}  // namespace vx::shell
