/*
 * Supplies an empty list, so articleLayouts contributes no table layouts.
 */
#include "core/schema/tables/Layouts.h"

namespace vx::core::schema {

std::span<const LayoutSpec> articleLayouts() {
    return {};
}

}  // namespace vx::core::schema
