#include "shell/forms/TDlgLogin.h"

#include "platform/ui/ActionGuard.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/OkCancelButtons.h"

#include <QApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

TDlgLogin::TDlgLogin(vx::db::Table& benutzer, QWidget* parent)
    : vx::ui::Form(QStringLiteral("TDlgLogin"), parent), check_(benutzer) {
    setWindowTitle(QStringLiteral(" Velmarix Anmeldung"));
    setWindowFlag(Qt::WindowStaysOnTopHint);
    setHelpCode(87600);

    auto* labelKennung = new QLabel(QStringLiteral("Kennung"), this);
    labelKennung->setObjectName(QStringLiteral("LabelKennung"));
    editKennung_ = new QLineEdit(this);
    editKennung_->setObjectName(QStringLiteral("EditKennung"));
    editKennung_->setMaxLength(20);
    labelKennung->setBuddy(editKennung_);
    // Login names are kept in upper case; typing gives upper case at once.
    vx::ui::connectGuarded(editKennung_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const int at = editKennung_->cursorPosition();
        editKennung_->setText(text.toUpper());
        editKennung_->setCursorPosition(at);
    });

    auto* labelPasswort = new QLabel(QStringLiteral("Paßwort"), this);
    labelPasswort->setObjectName(QStringLiteral("LabelPasswort"));
    editPasswort_ = new QLineEdit(this);
    editPasswort_->setObjectName(QStringLiteral("EditPasswort"));
    editPasswort_->setEchoMode(QLineEdit::Password);
    labelPasswort->setBuddy(editPasswort_);

    const vx::ui::OkCancelButtons okCancel =
        vx::ui::okCancelButtons(this, QStringLiteral("OK"), QStringLiteral("ButtonOK"), this);
    QPushButton* ok = okCancel.ok;
    QPushButton* cancel = okCancel.cancel;
    vx::ui::connectGuarded(ok, &QPushButton::clicked, this, &TDlgLogin::ButtonOKClick);

    // Room for a full login name, and a margin that keeps the buttons off the edges.
    editKennung_->setMinimumWidth(editKennung_->fontMetrics().averageCharWidth() * 30);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setVerticalSpacing(8);
    grid->setHorizontalSpacing(10);
    grid->addWidget(labelKennung, 0, 0);
    grid->addWidget(editKennung_, 0, 1);
    grid->addWidget(labelPasswort, 1, 0);
    grid->addWidget(editPasswort_, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->setContentsMargins(0, 6, 0, 0);
    buttons->setSpacing(8);
    grid->addLayout(buttons, 2, 0, 1, 2);
    setTabOrder(editKennung_, editPasswort_);
    setTabOrder(editPasswort_, ok);
    setTabOrder(ok, cancel);
    grid->setSizeConstraint(QLayout::SetFixedSize);
}

void TDlgLogin::changeEvent(QEvent* event) {
    vx::ui::Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TDlgLogin::showEvent(QShowEvent* event) {
    vx::ui::Form::showEvent(event);
    // Centred on the screen, whichever window opened it.
    adjustSize();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

void TDlgLogin::FormActivate() {
    editKennung_->clear();
    editPasswort_->clear();
}

void TDlgLogin::ButtonOKClick() {
    using Result = vx::core::LoginCheck::Result;
    QString kennung = editKennung_->text();
    const Result result = check_.check(kennung, editPasswort_->text());
    editKennung_->setText(kennung);
    switch (result) {
        case Result::Ignored:
            return;
        case Result::Accepted:
            loginResult_ = true;
            setModalResult(vx::ui::DialogResult::Ok);
            return;
        case Result::Unknown:
        case Result::Inactive:
            QApplication::beep();
            vx::ui::showError(vx::core::LoginCheck::message(result));
            // The login name is what has to be corrected.
            editKennung_->setFocus();
            editKennung_->selectAll();
            return;
        case Result::WrongPassword:
            QApplication::beep();
            vx::ui::showError(vx::core::LoginCheck::message(result));
            editPasswort_->setFocus();
            editPasswort_->selectAll();
            return;
        case Result::Refused:
            QApplication::beep();
            vx::ui::showError(vx::core::LoginCheck::message(result));
            setModalResult(vx::ui::DialogResult::Cancel);
            return;
    }
}
