#pragma once

#include "accounting/records/Kassenbuch.h"

class TDatenModul;
class TFormKasse;

namespace vx::batch {
class BatchRunner;
}

namespace vx::accounting::records {

// The cash book's window of this run, once it was opened; nullptr before.
TFormKasse* formKasse();

// Shows the cash book modally over `dm`, creating it at its first opening and keeping it for
// the rest of the run (it goes with the program's end, before the data module).
void kassenbuchZeigen(TDatenModul& dm, batch::BatchRunner& runner,
                      const std::function<Kassenbuch::Ports()>& ports);

}  // namespace vx::accounting::records
