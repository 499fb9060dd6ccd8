#include "apps/screens/ModalAnswers.h"

#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdio>
#include <utility>

namespace vx::screens {

namespace {

ModalAnswers*& live() {
    static ModalAnswers* answers = nullptr;
    return answers;
}

}  // namespace

ModalAnswers::ModalAnswers(QString loginName, QString password, QDir out, int settleMs)
    : loginName_(std::move(loginName)),
      password_(std::move(password)),
      out_(std::move(out)),
      settleMs_(settleMs) {
    previous_ = ui::WindowService::instance().setModalRunner(
        [this](ui::Form& form) { return answer(form); });
    live() = this;
}

ModalAnswers::~ModalAnswers() {
    live() = nullptr;
    ui::WindowService::instance().setModalRunner(std::move(previous_));
}

void photographModal(const QString& formName, const QString& picture) {
    if (ModalAnswers* answers = live())
        answers->wishes_.insert(formName, picture);
}

QString pictureFile(const QString& name) {
    const ModalAnswers* answers = live();
    return answers ? answers->out_.absoluteFilePath(name) : name;
}

void ModalAnswers::photograph(ui::Form& form, const QString& picture) const {
    form.show();
    QTest::qWait(settleMs_);
    const QString file = pictureFile(picture + QStringLiteral(".png"));
    const bool saved = form.grab().save(file);
    std::printf("%s %s (%dx%d)\n", saved ? "wrote" : "FAILED", qUtf8Printable(file), form.width(),
                form.height());
    form.hide();
}

ui::DialogResult ModalAnswers::answer(ui::Form& form) {
    const QString name = form.objectName();
    if (name == QStringLiteral("TDlgLogin")) {
        auto* kennung = form.findChild<QLineEdit*>(QStringLiteral("EditKennung"));
        auto* passwort = form.findChild<QLineEdit*>(QStringLiteral("EditPasswort"));
        auto* ok = form.findChild<QPushButton*>(QStringLiteral("ButtonOK"));
        if (kennung && passwort && ok) {
            form.show();
            kennung->setText(loginName_);
            passwort->setText(password_);
            ok->click();
            form.hide();
            std::fprintf(stderr, "vx_screens: modal %s answered with the sample login\n",
                         qUtf8Printable(name));
            return form.modalResult();
        }
    }
    if (const auto wish = wishes_.constFind(name); wish != wishes_.constEnd()) {
        const QString picture = *wish;
        wishes_.erase(wish);
        photograph(form, picture);
    }
    std::fprintf(stderr, "vx_screens: modal %s answered with Abbrechen\n", qUtf8Printable(name));
    return ui::DialogResult::Cancel;
}

}  // namespace vx::screens
