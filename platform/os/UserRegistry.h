#pragma once

#include <QSettings>
#include <QString>
#include <memory>

namespace vx::os {

// Per-user values the original kept in the registry of the current user.
// Native QSettings store of organisation and application "Velmarix"; tests redirect it
// with redirectUserRegistry() into their temporary folder.
std::unique_ptr<QSettings> userRegistry();

// Sends every later userRegistry() into an INI file in `folder` (empty restores the native store).
void redirectUserRegistry(const QString& folder);

}  // namespace vx::os
