#pragma once

namespace vx::accounting::views {

// Colours the top panels of the main windows with the active client's colour, so that an
// employee sees at once that he works in another client than his own; `farbig` false (or a
// client without a colour) gives them the button face again. Windows not made yet are passed
// over.
void SetMandantFarbe(bool farbig);

}  // namespace vx::accounting::views
