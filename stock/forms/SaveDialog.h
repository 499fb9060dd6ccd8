#pragma once

#include "platform/ui/ActionGuard.h"
#include "platform/ui/Form.h"
#include "platform/ui/OkCancelButtons.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::stock {

// Lays a small dialog out as its fields over a "Speichern" (ButtonSpeichern) and cancel row;
// the save button runs `save`.
template <typename Save>
vx::ui::OkCancelButtons LayOutSaveDialog(vx::ui::Form& dialog, QLayout* fields, Save save) {
    const vx::ui::OkCancelButtons buttons = vx::ui::okCancelButtons(
        &dialog, QStringLiteral("Speichern"), QStringLiteral("ButtonSpeichern"));
    vx::ui::connectGuarded(buttons.ok, &QPushButton::clicked, &dialog, std::move(save));
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(fields);
    layout->addLayout(vx::ui::buttonRow(buttons));
    return buttons;
}

// Return, Enter and F2 without a modifier press a small dialog's save button.
inline bool ClickSaveOnKey(const QKeyEvent& event, QAbstractButton& save) {
    if (event.modifiers() != Qt::NoModifier)
        return false;
    if (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter ||
        event.key() == Qt::Key_F2) {
        save.click();
        return true;
    }
    return false;
}

}  // namespace vx::stock
