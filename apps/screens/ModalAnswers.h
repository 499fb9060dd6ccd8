#pragma once

#include "platform/ui/WindowService.h"

#include <QDir>
#include <QHash>
#include <QString>

namespace vx::screens {

// Answers modal runs while it lives, so that nothing waits for a click: the login dialog gets
// the sample login, every other form "Abbrechen". Each answer is logged on stderr. A form a
// case asked for (photographModal) is shown and saved into `out` before its answer.
class ModalAnswers {
public:
    ModalAnswers(QString loginName, QString password, QDir out = {}, int settleMs = 0);
    ~ModalAnswers();
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

private:
    friend void photographModal(const QString& formName, const QString& picture);
    friend QString pictureFile(const QString& name);
    ui::DialogResult answer(ui::Form& form);
    void photograph(ui::Form& form, const QString& picture) const;

    QString loginName_;
    QString password_;
    QDir out_;
    int settleMs_;
    // Form name -> picture name of the next modal run of that form.
    QHash<QString, QString> wishes_;
    ui::WindowService::ModalRunner previous_;
};

// The file `name` in the folder of the pictures (a file name alone without a ModalAnswers).
QString pictureFile(const QString& name);

// The next modal run of the form `formName` is saved as `picture`.png, for windows that a
// button runs modally. Nothing happens while no ModalAnswers lives.
void photographModal(const QString& formName, const QString& picture);

}  // namespace vx::screens
