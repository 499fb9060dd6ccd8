#pragma once

namespace vx::shell {

// Where the information box sends support requests.
inline constexpr char kSupportAdresse[] = "support@velmarix.de";

}  // namespace vx::shell
