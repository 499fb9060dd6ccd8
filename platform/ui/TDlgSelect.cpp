/*
 * Runs a modal question with up to three answers, each a button with an explaining label. A
 * request is first copied into the controls by prepare(), then formShow() sets height and focus
 * from them, and hiding clears what must not carry over to the next use. The free functions reuse
 * a registered dialog if there is one, otherwise they build a temporary one, and translate the
 * modal result into an index.
 */
#include "platform/ui/TDlgSelect.h"

#include "platform/ui/FormRegistry.h"
#include "platform/ui/WindowService.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHideEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace vx::ui {

namespace {

constexpr int kHelpBase = 50000;
// The info line and the space above it.
constexpr int kInfoHeight = 17;
// Height the dialog gains with the info line: 17 for the line plus 7 for the gap, which is why the
// grid spacing below is set to the difference.
constexpr int kInfoExtra = 24;

}  // namespace

TDlgSelect::TDlgSelect(QWidget* parent) : Form(QStringLiteral("TDlgSelect"), parent) {
    const QString title = QGuiApplication::applicationDisplayName();
    setWindowTitle(u' ' + (title.isEmpty() ? QStringLiteral("Auswahl") : title));
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(kInfoExtra - kInfoHeight);
    PanelHeadline = new QLabel(this);
    PanelHeadline->setObjectName(QStringLiteral("PanelHeadline"));
    PanelHeadline->setAlignment(Qt::AlignCenter);
    PanelHeadline->setFrameShape(QFrame::Panel);
    PanelHeadline->setMinimumHeight(32);
    QFont bold = PanelHeadline->font();
    bold.setBold(true);
    PanelHeadline->setFont(bold);
    grid->addWidget(PanelHeadline, 0, 0, 1, 2);
    StaticTextInfo = new QLabel(this);
    StaticTextInfo->setObjectName(QStringLiteral("StaticTextInfo"));
    StaticTextInfo->setFixedHeight(kInfoHeight);
    StaticTextInfo->setAlignment(Qt::AlignCenter);
    StaticTextInfo->setAutoFillBackground(true);
    QPalette info = StaticTextInfo->palette();
    info.setColor(QPalette::Window, QColor(0xE0, 0xE0, 0xE0));
    info.setColor(QPalette::WindowText, QColor(0x80, 0, 0));
    StaticTextInfo->setPalette(info);
    StaticTextInfo->hide();
    grid->addWidget(StaticTextInfo, 1, 0, 1, 2);
    const DialogResult results[] = {DialogResult::Yes, DialogResult::No, DialogResult::Abort};
    QPushButton** buttons[] = {&Button1, &Button2, &Button3};
    QLabel** labels[] = {&Label1, &Label2, &Label3};
    for (int i = 0; i < 3; ++i) {
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("Button%1").arg(i + 1));
        b->setMinimumWidth(120);
        // An auto-default button would become the default as soon as it got the focus; switched
        // off, the first button stays the default one.
        b->setAutoDefault(false);
        const DialogResult r = results[i];
        connect(b, &QPushButton::clicked, this, [this, r] { setModalResult(r); });
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        l->setWordWrap(true);
        l->setMinimumWidth(280);
        grid->addWidget(b, i + 2, 0);
        grid->addWidget(l, i + 2, 1);
        b->installEventFilter(this);
        *buttons[i] = b;
        *labels[i] = l;
    }
    Button1->setDefault(true);
    // The headline takes no focus: tabbing cycles among the three buttons.
    PanelHeadline->setFocusPolicy(Qt::NoFocus);
    // Measured while the info line is hidden, since layouts leave hidden widgets out. formShow()
    // adds the line's share to this value, so it must not be taken later.
    designHeight_ = sizeHint().height();
}

// Has to run before the dialog is shown, because formShow() reads the info text and the focused
// button set here.
void TDlgSelect::prepare(const SelectRequest& request) {
    PanelHeadline->setText(request.headline);
    QPushButton* buttons[] = {Button1, Button2, Button3};
    QLabel* labels[] = {Label1, Label2, Label3};
    for (int i = 0; i < 3; ++i) {
        // A request with two buttons hides the third row. Missing explanations are allowed and
        // leave the label empty, which also removes a text from an earlier use.
        const bool shown = i < request.buttons.size();
        buttons[i]->setVisible(shown);
        labels[i]->setVisible(shown);
        buttons[i]->setText(shown ? request.buttons[i] : QString());
        labels[i]->setText(i < request.texts.size() ? request.texts[i] : QString());
    }
    StaticTextInfo->setText(request.info);
    setHelpCode(request.helpNumber > 0 ? kHelpBase + request.helpNumber : 0);
    focused_ = request.focused == 2 || request.focused == 3 ? request.focused : 1;
}

void TDlgSelect::formShow() {
    const bool info = !StaticTextInfo->text().isEmpty();
    StaticTextInfo->setVisible(info);
    // Computed from the design height on each showing, so a reused dialog does not keep the extra
    // height of an earlier info line.
    setFixedHeight(designHeight_ + (info ? kInfoExtra : 0));
    QPushButton* buttons[] = {Button1, Button2, Button3};
    buttons[focused_ - 1]->setFocus();
    // Marked directly as well, since setFocus() sends no focus event when the button has the focus
    // already.
    markFocused(focused_);
}

void TDlgSelect::hideEvent(QHideEvent* event) {
    Form::hideEvent(event);
    // A spontaneous hide comes from the window system, for example on minimising; the question is
    // still open then and must keep its state.
    if (event->spontaneous())
        return;
    StaticTextInfo->clear();
    setHelpCode(0);
    focused_ = 1;
}

bool TDlgSelect::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const QPushButton* buttons[] = {Button1, Button2, Button3};
        for (int i = 0; i < 3; ++i)
            if (watched == buttons[i])
                markFocused(i + 1);
    }
    // The focus event is only observed and goes on to the base class, so the button still handles
    // it.
    return Form::eventFilter(watched, event);
}

void TDlgSelect::markFocused(int button) {
    QLabel* labels[] = {Label1, Label2, Label3};
    for (int i = 0; i < 3; ++i) {
        QFont f = labels[i]->font();
        f.setBold(i + 1 == button);
        labels[i]->setFont(f);
    }
}

bool TDlgSelect::formKeyDown(QKeyEvent& event) {
    if (event.key() != Qt::Key_Escape)
        return false;
    // Gives Abort even when the third button is hidden, so a request with two buttons can also end
    // with index 2.
    setModalResult(DialogResult::Abort);
    return true;
}

bool selectDialogFree() {
    const QObject* existing = FormRegistry::instance().find(QStringLiteral("TDlgSelect"));
    return mayOpenFormQuietly(existing, existing == nullptr);
}

DialogResult selectChoice(const SelectRequest& request, QWidget* parent) {
    QObject* existing = FormRegistry::instance().find(QStringLiteral("TDlgSelect"));
    // Checked before prepare(), which would otherwise replace the texts of a dialog that is being
    // shown.
    if (!selectDialogFree())
        return DialogResult::None;
    if (auto* one = qobject_cast<TDlgSelect*>(existing)) {
        one->prepare(request);
        return runModal(*one);
    }
    // Lives only for this call; the result is returned by value, so nothing refers to the dialog
    // afterwards.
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
        // Closing the dialog and not being able to open it both end here, so callers that must
        // tell them apart need selectChoice().
        default:
            return std::nullopt;
    }
}

}  // namespace vx::ui
