/*
 * Builds a dialog's confirming and cancelling buttons and lays them out in a row. Only the cancel
 * button is wired here.
 */
#include "platform/ui/OkCancelButtons.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/Form.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace vx::ui {

OkCancelButtons okCancelButtons(Form* form, const QString& okCaption, const QString& okName,
                                QWidget* parent) {
    OkCancelButtons b;
    b.ok = new QPushButton(okCaption, parent);
    b.ok->setObjectName(okName);
    b.ok->setDefault(true);
    b.cancel = new QPushButton(QStringLiteral("Abbrechen"), parent);
    b.cancel->setObjectName(QStringLiteral("ButtonAbbrechen"));
    // The form is used only at the click, so it must still exist then.
    connectGuarded(b.cancel, &QPushButton::clicked, form,
                     [form] { form->setModalResult(DialogResult::Cancel); });
    return b;
}

QHBoxLayout* buttonRow(const OkCancelButtons& buttons) {
    // Created without a parent; the layout or widget that receives the row takes it over.
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(buttons.ok);
    row->addWidget(buttons.cancel);
    return row;
}

}  // namespace vx::ui
