#pragma once

#include "core/schema/Layout.h"

// The table layouts, grouped by the subsystem that owns their data, each in catalogue order.
namespace vx::core::schema {

std::span<const LayoutSpec> coreLayouts();
std::span<const LayoutSpec> addressLayouts();
std::span<const LayoutSpec> articleLayouts();
std::span<const LayoutSpec> documentLayouts();
std::span<const LayoutSpec> openItemLayouts();
std::span<const LayoutSpec> printFormLayouts();
std::span<const LayoutSpec> stockLayouts();
std::span<const LayoutSpec> calendarLayouts();
std::span<const LayoutSpec> worktimeLayouts();
std::span<const LayoutSpec> shippingLayouts();
std::span<const LayoutSpec> productionLayouts();

}  // namespace vx::core::schema
