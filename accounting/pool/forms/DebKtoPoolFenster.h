#pragma once

class QWidget;

namespace vx::accounting {

// Shows the pool of collective debtor accounts modally near `control`: in choose mode to take
// one account, else to maintain the pool. Refused while the pool's window is open already.
// The account taken, 0 when none was (also TFormDebKtoPool::DebKtoPoolAuswahl).
int ShowDebKtoPool(QWidget* control, bool choose);

}  // namespace vx::accounting
