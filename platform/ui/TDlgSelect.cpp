#include "platform/ui/TDlgSelect.h"

#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace vx::ui {

namespace {

constexpr int kHelpBase = 50000;

}  // namespace

TDlgSelect::TDlgSelect(QWidget* parent) : Form(QStringLiteral("TDlgSelect"), parent) {
    setWindowTitle(QStringLiteral("Auswahl"));
    auto* grid = new QGridLayout(this);
    PanelHeadline = new QLabel(this);
    PanelHeadline->setObjectName(QStringLiteral("PanelHeadline"));
    PanelHeadline->setAlignment(Qt::AlignCenter);
    PanelHeadline->setFrameShape(QFrame::Panel);
    PanelHeadline->setMinimumHeight(32);
    QFont bold = PanelHeadline->font();
    bold.setBold(true);
    PanelHeadline->setFont(bold);
    grid->addWidget(PanelHeadline, 0, 0, 1, 2);
    const DialogResult results[] = {DialogResult::Yes, DialogResult::No, DialogResult::Abort};
    QPushButton** buttons[] = {&Button1, &Button2, &Button3};
    QLabel** labels[] = {&Label1, &Label2, &Label3};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        b->setMinimumWidth(120);
        b->setAutoDefault(false);
        const DialogResult r = results[i];
        connect(b, &QPushButton::clicked, this, [this, r] { setModalResult(r); });
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        l->setWordWrap(true);
        l->setMinimumWidth(280);
        grid->addWidget(b, i + 1, 0);
        grid->addWidget(l, i + 1, 1);
        *buttons[i] = b;
        *labels[i] = l;
    }
    Button1->setDefault(true);
}

void TDlgSelect::prepare(const SelectRequest& request) {
    PanelHeadline->setText(request.headline);
    QPushButton* buttons[] = {Button1, Button2, Button3};
    QLabel* labels[] = {Label1, Label2, Label3};
    for (int i = 0; i < 3; ++i) {
        const bool shown = i < request.buttons.size();
        buttons[i]->setVisible(shown);
        labels[i]->setVisible(shown);
        buttons[i]->setText(shown ? request.buttons[i] : QString());
        labels[i]->setText(i < request.texts.size() ? request.texts[i] : QString());
    }
    setHelpCode(request.helpNumber > 0 ? kHelpBase + request.helpNumber : 0);
    focused_ = request.focused == 2 || request.focused == 3 ? request.focused : 1;
}

void TDlgSelect::formShow() {
    QPushButton* buttons[] = {Button1, Button2, Button3};
    buttons[focused_ - 1]->setFocus();
}

bool TDlgSelect::formKeyDown(QKeyEvent& event) {
    if (event.key() != Qt::Key_Escape)
        return false;
    setModalResult(DialogResult::Abort);
    return true;
}

DialogResult selectChoice(const SelectRequest& request, QWidget* parent) {
    if (!mayOpenFormQuietly(FormRegistry::instance().find(QStringLiteral("TDlgSelect")), true))
        return DialogResult::None;
    TDlgSelect dlg(parent);
    dlg.prepare(request);
    return runModal(dlg);
}

std::optional<int> selectChoiceIndex(const SelectRequest& request, QWidget* parent) {
    switch (selectChoice(request, parent)) {
        case DialogResult::Yes:
            return 0;
        case DialogResult::No:
            return 1;
        case DialogResult::Abort:
            return 2;
        default:
            return std::nullopt;
    }
}

}  // namespace vx::ui
