#pragma once

#include <QDir>
#include <QHash>
#include <QString>
#include <optional>

namespace vx::screens {

// The folder of the pictures, and the pictures the cases ask of forms that a button runs
// modally: ModalAnswers saves the next modal run of such a form before it answers it.
class ModalPictures {
public:
    ModalPictures(QDir out, int settleMs);

    // The file `name` in the folder of the pictures.
    QString file(const QString& name) const;
    int settleMs() const { return settleMs_; }

    // The next modal run of the form `formName` is saved as `picture`.png.
    void photographNext(const QString& formName, const QString& picture);
    // The picture asked of the form's run, once.
    std::optional<QString> take(const QString& formName);

private:
    QDir out_;
    int settleMs_;
    QHash<QString, QString> wishes_;  // form name -> picture name
};

}  // namespace vx::screens
