#include "shell/konfig/forms/BenutzerDialog.h"

#include "core/employees/EmployeeRights.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/FieldLink.h"
#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/RecordSave.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace vx::shell {

BenutzerDialog::BenutzerDialog(const QString& className, db::DataSource* benutzer, QWidget* parent)
    : Form(className, parent), ds_(benutzer) {
    const ui::OkCancelButtons buttons =
        ui::okCancelButtons(this, QStringLiteral("Speichern"), QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this, &BenutzerDialog::save);
    connect(ds_, &db::DataSource::stateChanged, this, &BenutzerDialog::updateSaveButton);
}

db::Table* BenutzerDialog::table() const {
    return ds_->dataSet();
}

bool BenutzerDialog::isEditing() const {
    const db::Table* t = table();
    return t && (t->state() == db::State::Edit || t->state() == db::State::Insert);
}

QWidget* BenutzerDialog::buttonRow() {
    auto* row = new QWidget;
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addStretch(1);
    l->addWidget(ButtonSpeichern);
    l->addWidget(ButtonAbbrechen);
    return row;
}

void BenutzerDialog::startEdit() {
    if (!core::NurLesen() && !isEditing()) {
        try {
            table()->edit();
        } catch (const db::DbError& e) {
            ui::showError(e.message());
        }
    }
    updateSaveButton();
}

void BenutzerDialog::updateSaveButton() {
    ButtonSpeichern->setEnabled(table() && table()->state() == db::State::Edit);
}

bool BenutzerDialog::post() {
    return !isEditing() || ui::postBoundRecord(*table());
}

void BenutzerDialog::save() {
    if (isEditing() && post())
        setModalResult(ui::DialogResult::Ok);
}

bool BenutzerDialog::canClose() {
    return !isEditing() || ui::askSaveRecord(*table(), QStringLiteral("Änderung speichern?"));
}

bool BenutzerDialog::formKeyDown(QKeyEvent& event) {
    if (event.key() == Qt::Key_F2 && event.modifiers() == Qt::NoModifier) {
        if (ButtonSpeichern->isEnabled())
            ButtonSpeichern->click();
        return true;
    }
    return false;
}

}  // namespace vx::shell
