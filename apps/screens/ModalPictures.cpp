/*
 * Keeps at most one pending picture wish per form name, until the form's next modal run takes it.
 */
#include "apps/screens/ModalPictures.h"

#include <utility>

namespace vx::screens {

ModalPictures::ModalPictures(QDir out, int settleMs) : out_(std::move(out)), settleMs_(settleMs) {}

QString ModalPictures::file(const QString& name) const {
    return out_.absoluteFilePath(name);
}

void ModalPictures::photographNext(const QString& formName, const QString& picture) {
    // A second wish for the same form replaces the first.
    wishes_.insert(formName, picture);
}

std::optional<QString> ModalPictures::take(const QString& formName) {
    const auto wish = wishes_.constFind(formName);
    if (wish == wishes_.constEnd())
        return std::nullopt;
    // Copied before erase, which invalidates the iterator.
    QString picture = *wish;
    wishes_.erase(wish);
    return picture;
}

}  // namespace vx::screens
