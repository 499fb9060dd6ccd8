/*
 * Replaces the modal runner of the window service, so a dialog that is run modally gets its answer
 * from code. The constructor installs the hook and the destructor restores the previous one, so
 * several such objects must end in reverse order.
 */
#include "apps/screens/ModalAnswers.h"

#include "apps/screens/ModalPictures.h"
#include "apps/screens/Photograph.h"
#include "platform/ui/Form.h"

#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <utility>

namespace vx::screens {

ModalAnswers::ModalAnswers(QString loginName, QString password, ModalPictures& pictures)
    : loginName_(std::move(loginName)), password_(std::move(password)), pictures_(pictures) {
    // The lambda holds this object's address, which is one reason the class cannot be copied.
    previous_ = ui::WindowService::instance().setModalRunner(
        [this](ui::Form& form) { return answer(form); });
}

ModalAnswers::~ModalAnswers() {
    ui::WindowService::instance().setModalRunner(std::move(previous_));
}

ui::DialogResult ModalAnswers::answer(ui::Form& form) {
    const QString name = form.objectName();
    if (name == QStringLiteral("TDlgLogin")) {
        auto* kennung = form.findChild<QLineEdit*>(QStringLiteral("EditKennung"));
        auto* passwort = form.findChild<QLineEdit*>(QStringLiteral("EditPasswort"));
        auto* ok = form.findChild<QPushButton*>(QStringLiteral("ButtonOK"));
        // If one of the three controls is missing, the login dialog is treated like other forms
        // and cancelled.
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
    // Taking the wish removes it, so a second run of the same form is cancelled without a picture
    // unless it was asked for again.
    if (const std::optional<QString> picture = pictures_.take(name))
        photograph(form, pictures_.file(*picture + QStringLiteral(".png")), pictures_.settleMs());
    std::fprintf(stderr, "vx_screens: modal %s answered with Abbrechen\n", qUtf8Printable(name));
    return ui::DialogResult::Cancel;
}

}  // namespace vx::screens
