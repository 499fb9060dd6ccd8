#include "core/schema/tables/Layouts.h"

namespace vx::core::schema {

std::span<const LayoutSpec> printFormLayouts() {
    return {};
}

}  // namespace vx::core::schema
