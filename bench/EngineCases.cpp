#include "bench/EngineCases.h"

namespace vx::bench {

void registerEngineCursorCases() {}

}  // namespace vx::bench
