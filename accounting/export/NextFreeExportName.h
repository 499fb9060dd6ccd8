#pragma once

#include <QString>
#include <optional>

namespace vx::accounting::exports {

// The first free name of `folder`/`base` + `extension`, then `base`_1 ... `base`_101; nullopt
// when all are taken (the caller refuses the export). A file waiting in the pending folder counts
// as taken.
std::optional<QString> NextFreeExportName(const QString& folder, const QString& base,
                                          const QString& extension);

}  // namespace vx::accounting::exports
