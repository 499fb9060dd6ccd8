/*
 * Builds the small dialog that asks for a number of days before printing. The caller runs it
 * modally and, after Ok, reads tage() and speichern(); the dialog itself stores nothing.
 */
#include "shell/tasks/forms/TDlgWiedervorlageDruck.h"

#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/SpinEditPlus.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::shell::tasks {

TDlgWiedervorlageDruck::TDlgWiedervorlageDruck(int tage, QWidget* parent)
    : Form(QStringLiteral("TDlgWiedervorlageDruck"), parent) {
    setWindowTitle(QStringLiteral("Wiedervorlagen drucken"));
    setHelpCode(91300);
    auto* lay = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("Tage"), this));
    EditTage = new vx::ui::TSpinEditPlus(this);
    EditTage->setObjectName(QStringLiteral("EditTage"));
    EditTage->setMinValue(1);
    EditTage->setMaxValue(999);
    EditTage->setValue(tage);
    row->addWidget(EditTage);
    lay->addLayout(row);
    CheckBoxSave = new QCheckBox(QStringLiteral("Änderung speichern"), this);
    CheckBoxSave->setObjectName(QStringLiteral("CheckBoxSave"));
    // Ticked at the start, so a changed number is kept unless the user clears the box; printList
    // compares it with the old value first.
    CheckBoxSave->setChecked(true);
    lay->addWidget(CheckBoxSave);
    const vx::ui::OkCancelButtons buttons =
        vx::ui::okCancelButtons(this, QStringLiteral("&Drucken"), QStringLiteral("ButtonDrucken"));
    // Only the print button sets Ok here, and printList goes on with no other result.
    connect(buttons.ok, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Ok); });
    lay->addLayout(vx::ui::buttonRow(buttons));
}

int TDlgWiedervorlageDruck::tage() const {
    return EditTage->value();
}

bool TDlgWiedervorlageDruck::speichern() const {
    return CheckBoxSave->isChecked();
}

}  // namespace vx::shell::tasks
