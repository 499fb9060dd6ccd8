#include "shell/forms/TDlgPasswort.h"

#include "platform/ui/OkCancelButtons.h"
#include "platform/ui/ActionGuard.h"
#include "platform/ui/WindowService.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaxEntry = 25;

QLineEdit* passwordEdit(QWidget* parent, const QString& name) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(kMaxEntry);
    return e;
}

// Shows the dialog once for each entry.
class DialogPrompt : public vx::core::PasswordPrompt {
public:
    explicit DialogPrompt(TDlgPasswort& dlg) : dlg_(dlg) {}
    bool askFirst(QString& entry) override {
        dlg_.prepareFirstEntry();
        if (vx::ui::runModal(dlg_) != vx::ui::DialogResult::Ok)
            return false;
        entry = dlg_.firstEntry();
        return true;
    }
    bool askSecond(const QString&, QString& entry) override {
        dlg_.prepareSecondEntry();
        if (vx::ui::runModal(dlg_) != vx::ui::DialogResult::Ok)
            return false;
        entry = dlg_.secondEntry();
        return true;
    }

private:
    TDlgPasswort& dlg_;
};

}  // namespace

TDlgPasswort::TDlgPasswort(QWidget* parent) : vx::ui::Form(QStringLiteral("TDlgPasswort"), parent) {
    setWindowTitle(QStringLiteral(" Paßwort ändern"));
    setHelpCode(88500);
    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("LabelPasswort"));
    label_->setWordWrap(true);
    edit1_ = passwordEdit(this, QStringLiteral("EditPasswort"));
    edit2_ = passwordEdit(this, QStringLiteral("EditPasswort2"));
    const vx::ui::OkCancelButtons buttons =
        vx::ui::okCancelButtons(this, QStringLiteral("OK"), QStringLiteral("ButtonDrucken"), this);
    vx::ui::connectGuarded(buttons.ok, &QPushButton::clicked, this,
            [this] { setModalResult(vx::ui::DialogResult::Ok); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_);
    layout->addWidget(edit1_);
    layout->addWidget(edit2_);
    layout->addLayout(vx::ui::buttonRow(buttons));
    layout->setSizeConstraint(QLayout::SetFixedSize);
    prepareFirstEntry();
}

void TDlgPasswort::prepareFirstEntry() {
    label_->setText(
        QStringLiteral("Geben Sie ein Passwort von minimal 3 und maximal 25 Zeichen ein."));
    edit1_->clear();
    edit1_->setEnabled(true);
    edit1_->setPalette(QPalette());
    edit2_->clear();
    edit2_->hide();
}

void TDlgPasswort::prepareSecondEntry() {
    label_->setText(QStringLiteral("Geben Sie das Passwort zur Kontrolle erneut ein."));
    edit2_->clear();
    QPalette grey = edit1_->palette();
    grey.setColor(QPalette::Base, palette().color(QPalette::Button));
    edit1_->setPalette(grey);
    edit1_->setEnabled(false);
    edit2_->show();
}

QString TDlgPasswort::firstEntry() const {
    return edit1_->text();
}

QString TDlgPasswort::secondEntry() const {
    return edit2_->text();
}

void TDlgPasswort::formShow() {
    if (edit2_->isVisibleTo(this))
        edit2_->setFocus();
    else
        edit1_->setFocus();
}

void TDlgPasswort::changeEvent(QEvent* event) {
    vx::ui::Form::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && edit2_->isVisible())
        edit2_->setFocus();
}

bool PasswortAendern(vx::db::Table& benutzer, QWidget* parent) {
    static QPointer<TDlgPasswort> open;
    if (open)
        return false;
    TDlgPasswort dlg(parent);
    open = &dlg;
    DialogPrompt prompt(dlg);
    return vx::core::PasswortAendern(benutzer, prompt);
}
