#include "worktime/forms/TDlgArbeitszeitHerkunft.h"

#include "platform/ui/ActionGuard.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vx::worktime {

TDlgArbeitszeitHerkunft::TDlgArbeitszeitHerkunft(QWidget* parent)
    : ui::Form(QStringLiteral("TDlgArbeitszeitHerkunft"), parent) {
    setWindowTitle(QStringLiteral(" Arbeitszeit Änderungs-Status"));
    setHelpCode(80900);
    auto* v = new QVBoxLayout(this);
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setReadOnly(true);
    v->addWidget(Memo);
    auto* buttons = new QHBoxLayout;
    ButtonOK = new QPushButton(QStringLiteral("OK"), this);
    ButtonOK->setObjectName(QStringLiteral("ButtonOK"));
    ButtonOK->setDefault(true);
    buttons->addStretch();
    buttons->addWidget(ButtonOK);
    v->addLayout(buttons);
    ui::connectGuarded(ButtonOK, &QPushButton::clicked, this,
                       [this] { setModalResult(ui::DialogResult::Ok); });
}

}  // namespace vx::worktime
