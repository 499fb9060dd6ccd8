/*
 * Lets the logged-in employee edit the text blocks named in his own TBenutzer record.
 * RunBenutzerTextbausteine moves the shared table to that record and puts it into edit state
 * before the dialog is built, so a locked record is reported without a window appearing. The
 * dialog works on two data sources, the employee table for the choices and the text block table
 * for the texts, and its check button compares the two.
 */
#include "shell/konfig/forms/TFormBenutzerTextbausteine.h"

#include "core/datamodule/TDatenModul.h"
#include "core/employees/EmployeeRights.h"
#include "core/settings/Switches.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/WindowHelpers.h"
#include "platform/ui/WindowService.h"
#include "shell/konfig/BenutzerRegeln.h"
#include "shell/konfig/forms/BenutzerSeiten.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

TFormBenutzerTextbausteine::TFormBenutzerTextbausteine(vx::db::DataSource* benutzer,
                                                       vx::db::DataSource* texte, int art,
                                                       int belegGruppe, QWidget* parent)
    : BenutzerDialog(QStringLiteral("TFormBenutzerTextbausteine"), benutzer, parent),
      texte_(texte),
      art_(art),
      gruppe_(belegGruppe) {
    setWindowTitle(QStringLiteral("Mitarbeiter-Textbausteine"));
    setHelpCode(1110);
    EditName = new vx::ui::DbEdit;
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setDataSource(benutzer);
    EditName->setDataField(QStringLiteral("Name"));
    EditName->setReadOnly(true);
    textbausteine = new vx::shell::TextbausteinZuweisung(benutzer, texte_, this);
    auto* check = new QPushButton(QStringLiteral("Textbausteine prüfen"));
    check->setObjectName(QStringLiteral("ButtonCheck"));
    check->setToolTip(
        QStringLiteral("Existenz aller definierten Textbausteine dieses Mitarbeiters überprüfen"));
    vx::ui::connectGuarded(check, &QPushButton::clicked, this,
                           &TFormBenutzerTextbausteine::ButtonCheckClick);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(check);
    bottom->addWidget(buttonRow(), 1);
    auto* l = new QVBoxLayout(this);
    l->addWidget(EditName);
    l->addWidget(this->textbausteine->box());
    l->addLayout(bottom);
}

void TFormBenutzerTextbausteine::formShow() {
    // The document kind and group handed to the constructor are used just here, to choose the kind
    // the window opens with.
    textbausteine->selectArt(vx::shell::textbausteinVorwahl(art_, gruppe_));
    startEdit();
}

void TFormBenutzerTextbausteine::ButtonCheckClick() {
    vx::db::Table* texts = texte_ ? texte_->dataSet() : nullptr;
    // A missing or closed text table counts as "does not exist". The lookup uses locate, so a hit
    // moves the current record of the shared text block table.
    const auto exists = [texts](const QString& key) {
        return texts && texts->isOpen() && texts->locate(QStringLiteral("IDa"), {key});
    };
    // The check works on the record as it stands in the table. It yields one place at most, given
    // as kind and field, and the focus goes there; without a finding the focus stays where it is.
    if (const auto stelle =
            vx::shell::pruefeTextbausteine(*table(), exists, vx::core::switches().EditionSorvanta))
        textbausteine->focusFeld(stelle->art, stelle->feld);
}

namespace vx::shell {

bool RunBenutzerTextbausteine(QWidget* control, int art, int belegGruppe) {
    TDatenModul* dm = DatenModul();
    db::Table& t = *dm->TBenutzer;
    if (!t.locate(QStringLiteral("ID"), {core::toolsGlobals().CurrentUserID})) {
        ui::showError(QStringLiteral("Fehler bei Anwahl des Mitarbeiters!"));
        return false;
    }
    // The window edits the record it shows: one held elsewhere stays closed, after its message.
    if (!core::NurLesen() && t.state() != db::State::Edit) {
        // With read-only rights, or when the table is already in edit state, this step is skipped
        // and the window opens directly.
        try {
            t.edit();
        } catch (const db::DbError& e) {
            ui::showError(e.message());
            return false;
        }
    }
    TFormBenutzerTextbausteine form(dm->dataSource(&t), dm->dataSource(dm->TTextbausteine), art,
                                    belegGruppe);
    ui::placeFormNear(&form, control);
    ui::runModal(form);
    return true;
}

}  // namespace vx::shell
