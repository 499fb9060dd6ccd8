#pragma once

#include "platform/ui/WindowService.h"

#include <QString>

namespace vx::screens {

class ModalPictures;

// Answers modal runs while it lives, so that nothing waits for a click: the login dialog gets
// the sample login, every other form "Abbrechen". Each answer is logged on stderr. A form the
// cases asked `pictures` for is shown and saved before its answer.
class ModalAnswers {
public:
    ModalAnswers(QString loginName, QString password, ModalPictures& pictures);
    ~ModalAnswers();
    ModalAnswers(const ModalAnswers&) = delete;
    ModalAnswers& operator=(const ModalAnswers&) = delete;

private:
    ui::DialogResult answer(ui::Form& form);

    QString loginName_;
    QString password_;
    ModalPictures& pictures_;
    ui::WindowService::ModalRunner previous_;
};

}  // namespace vx::screens
