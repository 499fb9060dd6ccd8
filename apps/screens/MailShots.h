#pragma once

namespace vx::ui {
class Catalogue;
}

namespace vx::screens {

// The output dialog in its three kinds (fax, PDF, mail hand-off) for a sample recipient.
void addMailShots(ui::Catalogue& c);

}  // namespace vx::screens
