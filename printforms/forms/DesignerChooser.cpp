#include "printforms/forms/DesignerChooser.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/OkCancelButtons.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::printforms {

DesignerChooser::DesignerChooser(const QString& className, QWidget* parent)
    : ui::Form(className, parent) {}

void DesignerChooser::addButtons(QVBoxLayout* main, const QString& reloadCaption) {
    const auto buttons = ui::okCancelButtons(this, QStringLiteral("Einfügen"));
    ButtonOK = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    ButtonReload = new QPushButton(reloadCaption, this);
    ButtonReload->setObjectName(QStringLiteral("ButtonReload"));
    QHBoxLayout* row = ui::buttonRow(buttons);
    row->insertWidget(0, ButtonReload);
    main->addLayout(row);
    ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { ok(); });
    ui::connectGuarded(ButtonReload, &QPushButton::clicked, this, [this] { reload(); });
}

bool DesignerChooser::formKeyDown(QKeyEvent& event) {
    if (event.modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_F2:
            ok();
            return true;
        case Qt::Key_F5:
            reload();
            return true;
        default:
            return false;
    }
}

}  // namespace vx::printforms
