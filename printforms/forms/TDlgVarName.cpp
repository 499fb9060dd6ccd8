#include "printforms/forms/TDlgVarName.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"
#include "printforms/forms/DesignerDialogKeys.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace vx::printforms;

TDlgVarName::TDlgVarName(std::function<designer::VariablenNamen()> source, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgVarName"), parent), source_(std::move(source)) {
    setWindowTitle(QStringLiteral(" Definierte Variablen"));
    setHelpCode(90500);
    auto* main = new QVBoxLayout(this);
    ListBoxVarNames = new QListWidget(this);
    ListBoxVarNames->setObjectName(QStringLiteral("ListBoxVarNames"));
    main->addWidget(ListBoxVarNames);
    const auto buttons = vx::ui::okCancelButtons(this, QStringLiteral("Einfügen"));
    ButtonOK = buttons.ok;
    ButtonAbbrechen = buttons.cancel;
    ButtonReload = new QPushButton(QStringLiteral("Variablen-Bezeichner neu laden [F5]"), this);
    ButtonReload->setObjectName(QStringLiteral("ButtonReload"));
    QHBoxLayout* row = vx::ui::buttonRow(buttons);
    row->insertWidget(0, ButtonReload);
    main->addLayout(row);
    vx::ui::connectGuarded(ButtonOK, &QPushButton::clicked, this, [this] { ok(); });
    vx::ui::connectGuarded(ButtonReload, &QPushButton::clicked, this, [this] { reload(); });
    vx::ui::connectGuarded(ListBoxVarNames, &QListWidget::itemDoubleClicked, this,
                           [this] { ok(); });
}

void TDlgVarName::reload() {
    ListBoxVarNames->clear();
    const QStringList entries =
        designer::variablenEintraege(source_ ? source_() : designer::VariablenNamen{});
    ListBoxVarNames->addItems(entries);
    if (entries.isEmpty())
        vx::ui::showWarning(QString::fromUtf8(designer::kKeineVariablen));
    else
        ListBoxVarNames->setCurrentRow(0);
    reload_ = false;
}

void TDlgVarName::formShow() {
    name_.clear();
    if (reload_)
        reload();
}

void TDlgVarName::ok() {
    if (ListBoxVarNames->count() == 0 || !ListBoxVarNames->currentItem()) {
        vx::ui::showWarning(QString::fromUtf8(designer::kKeineVariablen));
        return;
    }
    name_ = designer::variablenName(ListBoxVarNames->currentItem()->text());
    setModalResult(vx::ui::DialogResult::Ok);
}

bool TDlgVarName::formKeyDown(QKeyEvent& event) {
    return chooserKey(
        event, [this] { ok(); }, [this] { reload(); });
}
