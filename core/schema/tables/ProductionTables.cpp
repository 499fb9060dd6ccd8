#include "core/schema/tables/Layouts.h"

namespace vx::core::schema {

std::span<const LayoutSpec> productionLayouts() {
    return {};
}

}  // namespace vx::core::schema
