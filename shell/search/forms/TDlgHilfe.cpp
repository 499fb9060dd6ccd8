#include "shell/search/forms/TDlgHilfe.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/WindowService.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

TDlgHilfe::TDlgHilfe(QWidget* parent) : vx::ui::Form(QStringLiteral("TDlgHilfe"), parent) {
    setWindowTitle(QLatin1Char(' ') + QGuiApplication::applicationDisplayName());
    setHelpCode(85600);
    setKeyPreview(true);

    auto* headline = new QFrame(this);
    headline->setObjectName(QStringLiteral("PanelHeadline"));
    headline->setAutoFillBackground(true);
    headline->setStyleSheet(QStringLiteral("#PanelHeadline { background-color: grey; }"));
    auto* left = new QLabel(headline);
    left->setObjectName(QStringLiteral("ImageLeft"));
    auto* right = new QLabel(headline);
    right->setObjectName(QStringLiteral("ImageRight"));
    const QPixmap pic = style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(16, 16);
    left->setPixmap(pic);
    right->setPixmap(pic);
    auto* caption = new QLabel(QStringLiteral("Hilfe"), headline);
    caption->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    auto* head = new QHBoxLayout(headline);
    head->addWidget(left);
    head->addStretch();
    head->addWidget(caption);
    head->addStretch();
    head->addWidget(right);

    memo_ = new QPlainTextEdit(this);
    memo_->setObjectName(QStringLiteral("MemoHilfe"));
    memo_->setReadOnly(true);
    memo_->setFocusPolicy(Qt::ClickFocus);
    memo_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The info colour, with the text inset 6 pixels left and 3 on the other sides.
    memo_->setStyleSheet(
        QStringLiteral("QPlainTextEdit { background-color: #ffffe1; padding: 3px 3px 3px 6px; }"));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    vx::ui::connectGuarded(ok, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Ok); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(headline);
    layout->addWidget(memo_, 1);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    resize(342, 431);
}

void TDlgHilfe::setText(const QString& text) {
    memo_->setPlainText(text);
}

bool TDlgHilfe::formKeyPress(QChar& c) {
    if (c == QChar(0x1b)) {
        setModalResult(vx::ui::DialogResult::Cancel);
        return true;
    }
    return false;
}

void ShowHilfe(const QString& text, QWidget* parent) {
    TDlgHilfe dlg(parent);
    dlg.setText(text);
    vx::ui::runModal(dlg);
}
