/*
 * Shows up to six numbers as buttons and records which one was clicked. The constructor builds all
 * six rows once; for each choice the caller runs reset(), then AddNumber() per number, then shows
 * the window, and formShow() fits the visible rows and the height to Count. Chosen and
 * DefaultIndex count rows from 1, with 0 for none, while the arrays count from 0.
 */
#include "addresses/dialling/forms/TDlgTelefonwahl.h"

#include "core/tools/NameText.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace vx::addresses {

namespace {

constexpr int kHelpCode = 91600;
constexpr int kButtonHeight = 30;

QString kindName(int kind) {
    switch (kind) {
        case 2:
            return QStringLiteral("Mobil");
        case 3:
            return QStringLiteral("Zusatz");
        case 4:
            return QStringLiteral("Privat");
        case 5:
            return QStringLiteral("Durchwahl");
        // Kind 1 and every value without a case of its own end up here.
        default:
            return QStringLiteral("Telefon");
    }
}

}  // namespace

TDlgTelefonwahl::TDlgTelefonwahl(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgTelefonwahl"), parent) {
    setWindowTitle(u' ' + QCoreApplication::applicationName());
    setHelpCode(kHelpCode);
    auto* layout = new QVBoxLayout(this);
    auto* headline = new QLabel(QStringLiteral("Telefonwahl"), this);
    headline->setObjectName(QStringLiteral("PanelHeadline"));
    layout->addWidget(headline);
    EditName = new QLineEdit(this);
    EditName->setObjectName(QStringLiteral("EditName"));
    EditName->setReadOnly(true);
    QFont bold = EditName->font();
    bold.setBold(true);
    EditName->setFont(bold);
    EditName->installEventFilter(this);
    layout->addWidget(EditName);
    auto* rows = new QGridLayout;
    for (int i = 0; i < kRows; ++i) {
        Label[size_t(i)] = new QLabel(this);
        Label[size_t(i)]->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        auto* b = new QPushButton(this);
        b->setObjectName(QStringLiteral("ButtonTelefon%1").arg(i + 1));
        b->setFont(bold);
        b->setAutoDefault(false);
        b->setFixedHeight(kButtonHeight);
        ButtonTelefon[size_t(i)] = b;
        rows->addWidget(Label[size_t(i)], i, 0);
        rows->addWidget(b, i, 1);
        connect(b, &QPushButton::clicked, this, [this, i] {
            Chosen = i + 1;
            setModalResult(vx::ui::DialogResult::Ok);
        });
    }
    layout->addLayout(rows);
    // Asked after addLayout, because a grid without a spacing of its own takes it from its parent
    // layout.
    rowHeight_ = kButtonHeight + rows->verticalSpacing();
    // Measured with all six rows in place; formShow() takes the height of unused rows off this
    // value.
    designedHeight_ = sizeHint().height();
}

// Numbers and Texts keep their old contents, so entries at Count and beyond are stale. Chosen is
// cleared in formShow() instead.
void TDlgTelefonwahl::reset(const QString& headline) {
    EditName->setText(u' ' + headline);
    Count = 0;
    DefaultIndex = 0;
}

void TDlgTelefonwahl::AddNumber(const QString& number, const QString& owner, bool withOwner,
                                int kind) {
    if (Count == kRows)
        return;
    ++Count;
    QString n = number;
    if (n.startsWith(u'\t')) {
        n.remove(0, 1);
        // A later marked number loses its tab too but does not move the default.
        if (DefaultIndex == 0)
            DefaultIndex = Count;
    }
    const size_t row = size_t(Count - 1);
    Numbers[row] = n;
    Texts[row] = owner;
    ButtonTelefon[row]->setText(
        withOwner ? n + QStringLiteral("  (") + core::JoinNameList(owner) + u')' : n);
    Label[row]->setText(kindName(kind));
}

void TDlgTelefonwahl::formShow() {
    // Cleared on each show, so a window closed without a click does not return the previous
    // choice.
    Chosen = 0;
    for (int i = 0; i < kRows; ++i) {
        Label[size_t(i)]->setVisible(i < Count);
        ButtonTelefon[size_t(i)]->setVisible(i < Count);
    }
    // Worked out from the designed height and not the current one, so a reused window can grow
    // again: two rows take off four row heights, six rows none.
    setFixedHeight(qMax(1, designedHeight_ - (kRows - Count) * rowHeight_));
    QPushButton* focus = ButtonTelefon[size_t(DefaultIndex > 0 ? DefaultIndex - 1 : 0)];
    focus->setFocus();
}

bool TDlgTelefonwahl::eventFilter(QObject* watched, QEvent* event) {
    // The name is shown, never edited: the focus goes on to the last number.
    if (watched == EditName && event->type() == QEvent::FocusIn && Count > 0) {
        QPushButton* last = ButtonTelefon[size_t(Count - 1)];
        // Delayed until the current focus change is finished. The button is the timer's context,
        // so nothing runs if it has been destroyed by then.
        QTimer::singleShot(0, last, [last] { last->setFocus(); });
    }
    return vx::ui::Form::eventFilter(watched, event);
}

}  // namespace vx::addresses
