#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::shell {

// Quick search, document search, help and the self-closing message.
void registerSearch(ui::Catalogue& catalogue);

}  // namespace vx::shell
