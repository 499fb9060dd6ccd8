#include "shell/search/forms/TDlgTimeMessage.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/ui/ActionGuard.h"
#include "platform/ui/WindowService.h"

TDlgTimeMessage::TDlgTimeMessage(QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgTimeMessage"), parent) {
    setWindowTitle(QStringLiteral(" Fehler"));
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("Image"));
    image->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("LabelError"));
    label_->setWordWrap(true);
    QFont bold = label_->font();
    bold.setBold(true);
    label_->setFont(bold);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("ButtonOK"));
    ok->setDefault(true);
    vx::ui::connectGuarded(ok, &QPushButton::clicked, this,
                           [this] { setModalResult(vx::ui::DialogResult::Ok); });

    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer"));
    timer_->setInterval(2000);
    vx::ui::connectGuarded(timer_, &QTimer::timeout, this, [this] { close(); });

    auto* top = new QHBoxLayout;
    top->addWidget(image, 0, Qt::AlignTop);
    top->addWidget(label_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    resize(382, 90);
}

void TDlgTimeMessage::setMessage(const QString& text) {
    label_->setText(text);
}

void TDlgTimeMessage::formShow() {
    // Restarted on every showing, so each one lasts the full two seconds.
    timer_->start();
}

void TDlgTimeMessage::formClose() {
    timer_->stop();
}

void ShowTimeMessage(const QString& text, QWidget* parent) {
    TDlgTimeMessage dlg(parent);
    dlg.setMessage(text);
    vx::ui::runModal(dlg);
}
