#pragma once

#include <QString>
#include <optional>

namespace vx::core {

// The result codes of opening a file through the desktop, in the numbering the messages use:
// below 32 a failure, 32 and above success.
int shellOpenResultCode(const QString& file, bool opened);

// The message for a failed opening; nullopt for the success codes from 32 on.
std::optional<QString> shellExecuteErrorText(int code, const QString& extension);

// Shows the message of a failed opening in an error box; nothing for success codes.
void ShowShellExecuteError(int code, const QString& extension);

}  // namespace vx::core
