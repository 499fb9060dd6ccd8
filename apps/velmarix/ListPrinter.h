#pragma once

class TDatenModul;

namespace vx::app {

// The active client's list printer slot; 0 when it names none.
int listenDrucker(TDatenModul& dm);

}  // namespace vx::app
