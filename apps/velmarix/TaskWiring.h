#pragma once

#include <memory>

class TDatenModul;

namespace vx::app {

// The task rules on the data module's task views and the desk's task services, while the
// returned object lives.
std::shared_ptr<void> installTaskWiring(TDatenModul& dm);

}  // namespace vx::app
