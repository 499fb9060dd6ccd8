/*
 * Lists the variables a form defines and hands back the chosen name. reload() fetches the names
 * through the source callback, and formShow() runs it only while reload_ is set. ok() serves the
 * double click as well, so both ways apply the same check before the result is set.
 */
#include "printforms/forms/TDlgVarName.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"

#include <QListWidget>
#include <QVBoxLayout>

using namespace vx::printforms;

TDlgVarName::TDlgVarName(std::function<designer::VariablenNamen()> source, QWidget* parent)
    : DesignerChooser(QStringLiteral("TDlgVarName"), parent), source_(std::move(source)) {
    setWindowTitle(QStringLiteral(" Definierte Variablen"));
    setHelpCode(90500);
    auto* main = new QVBoxLayout(this);
    ListBoxVarNames = new QListWidget(this);
    ListBoxVarNames->setObjectName(QStringLiteral("ListBoxVarNames"));
    main->addWidget(ListBoxVarNames);
    addButtons(main, QStringLiteral("Variablen-Bezeichner neu laden [F5]"));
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
    // Cleared even when no variables were found, so the next showing opens with the empty list and
    // without the warning.
    reload_ = false;
}

void TDlgVarName::formShow() {
    // A cancelled dialog must not return the name of an earlier choice.
    name_.clear();
    if (reload_)
        reload();
}

void TDlgVarName::ok() {
    // Without a current entry the dialog stays open and name() stays empty.
    if (ListBoxVarNames->count() == 0 || !ListBoxVarNames->currentItem()) {
        vx::ui::showWarning(QString::fromUtf8(designer::kKeineVariablen));
        return;
    }
    name_ = designer::variablenName(ListBoxVarNames->currentItem()->text());
    setModalResult(vx::ui::DialogResult::Ok);
}
