/*
 * Picks the settings store on each call from one shared folder string, so a redirect affects
 * objects created afterwards and leaves earlier ones on their store.
 */
#include "platform/os/UserRegistry.h"

#include <QDir>

namespace vx::os {

namespace {
QString& redirectFolder() {
    // Built on first use, so it is ready even for a call during static initialisation.
    static QString folder;
    return folder;
}
}  // namespace

std::unique_ptr<QSettings> userRegistry() {
    const QString& folder = redirectFolder();
    if (!folder.isEmpty())
        return std::make_unique<QSettings>(QDir(folder).absoluteFilePath("UserRegistry.ini"),
                                           QSettings::IniFormat);
    return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                       QStringLiteral("Velmarix"), QStringLiteral("Velmarix"));
}

void redirectUserRegistry(const QString& folder) {
    redirectFolder() = folder;
}

}  // namespace vx::os
