#pragma once

#include "platform/ui/WindowHelpers.h"

namespace vx::shell {

// The hourglass while a walk runs, removed on every way out.
class Sanduhr {
public:
    Sanduhr() { ui::setHourglass(true); }
    ~Sanduhr() { ui::setHourglass(false); }
    Sanduhr(const Sanduhr&) = delete;
    Sanduhr& operator=(const Sanduhr&) = delete;
};

}  // namespace vx::shell
