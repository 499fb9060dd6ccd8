#include "core/schema/tables/Layouts.h"

namespace vx::core::schema {

std::span<const LayoutSpec> shippingLayouts() {
    return {};
}

}  // namespace vx::core::schema
