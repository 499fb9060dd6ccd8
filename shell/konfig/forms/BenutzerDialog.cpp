#include "shell/konfig/forms/BenutzerDialog.h"

#include "core/employees/EmployeeRights.h"
#include "platform/db/DataSource.h"
#include "platform/db/DbError.h"
#include "platform/db/Table.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/FieldLink.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>

namespace vx::shell {

BenutzerDialog::BenutzerDialog(const QString& className, db::DataSource* benutzer, QWidget* parent)
    : Form(className, parent), ds_(benutzer) {
    ButtonSpeichern = new QPushButton(QStringLiteral("Speichern"));
    ButtonSpeichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    ButtonSpeichern->setDefault(true);
    ButtonAbbrechen = new QPushButton(QStringLiteral("Abbrechen"));
    ButtonAbbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    vx::ui::connectGuarded(ButtonSpeichern, &QPushButton::clicked, this, &BenutzerDialog::save);
    vx::ui::connectGuarded(ButtonAbbrechen, &QPushButton::clicked, this,
                           [this] { setModalResult(ui::DialogResult::Cancel); });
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
    if (!isEditing())
        return true;
    try {
        if (!ui::updateBoundControls(*table()))
            return false;
        table()->post();
        return true;
    } catch (const db::Aborted&) {
        return false;
    } catch (const db::DbError& e) {
        ui::showError(e.message());
        return false;
    }
}

void BenutzerDialog::save() {
    if (isEditing() && post())
        setModalResult(ui::DialogResult::Ok);
}

bool BenutzerDialog::canClose() {
    if (!isEditing())
        return true;
    ui::updateBoundControls(*table());
    if (!table()->modified()) {
        table()->cancel();
        return true;
    }
    switch (ui::askYesNoCancel(QStringLiteral("Änderung speichern?"))) {
        case ui::DialogResult::Yes:
            return post();
        case ui::DialogResult::No:
            table()->cancel();
            return true;
        default:
            return false;
    }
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
