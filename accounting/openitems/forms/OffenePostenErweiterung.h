#pragma once

#include <functional>

class TFormOffenePosten;

namespace vx::accounting::openitems {

// What another part of the open items adds to the list window: called once when the window is
// created, it connects that part's controls (`TFormOffenePosten::anbinden`) and signals.
using OffenePostenErweiterung = std::function<void(TFormOffenePosten&)>;

}  // namespace vx::accounting::openitems
