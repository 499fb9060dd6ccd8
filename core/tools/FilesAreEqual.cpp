/*
 * Passes the comparison of two files on to os::FileOps.
 */
#include "core/tools/FilesAreEqual.h"

#include "platform/os/FileOps.h"

namespace vx::core {

bool FilesAreEqual(const QString& a, const QString& b) {
    return os::FileOps::sameContents(a, b);
}

}  // namespace vx::core
