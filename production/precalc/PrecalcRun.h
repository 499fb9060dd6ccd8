#pragma once

#include "production/precalc/PrecalcEngine.h"

#include <functional>

class TDatenModul;

namespace vx::db {
class Table;
}

namespace vx::production {

class TDatenModulArbeitsvorgang;
class TDatenModulSorvantaKalk;

// The master data a computation reads: the cost centres, the work processes with their
// performance rows and size classes, and the sheet surcharges.
CalcMasterData LoadCalcMasterData(TDatenModul& dm, const TDatenModulArbeitsvorgang* workshop,
                                  db::Table& aufschlag);

// Computes the pre-calculation on its tables: reads the position, the head and the lines,
// computes them and, in edit mode, writes the changed lines in one transaction before the head's
// and the position's fields take their results. A failed write rolls the lines back and leaves
// head and position as they were; the error goes to the caller.
class PrecalcRun {
public:
    // `master` is read anew before each computation.
    PrecalcRun(TDatenModul& dm, TDatenModulSorvantaKalk& kalk,
               std::function<CalcMasterData()> master, ui::DialogService& dialogs);

    void Recalculate(CalcSection section, bool allLines);
    // Run 1's value of the current manual production line into the position's other runs, as
    // it is or grown by its work process's run factor, after asking; a run without quantity
    // is emptied. Only in edit mode with a first run; true when the values were written.
    bool TransferValueRight();
    const PrecalcEngine& engine() const { return *engine_; }
    // Cleared while a computation runs.
    bool ready() const { return ready_; }
    // The work processes the window's lookups choose from; nullptr: none.
    void setWorkshop(TDatenModulArbeitsvorgang* workshop) { workshop_ = workshop; }
    TDatenModulArbeitsvorgang* workshop() const { return workshop_; }

private:
    TDatenModul& dm_;
    TDatenModulSorvantaKalk& kalk_;
    std::function<CalcMasterData()> master_;
    ui::DialogService& dialogs_;
    CalcMasterData data_;
    std::unique_ptr<PrecalcEngine> engine_;
    bool ready_ = true;
    TDatenModulArbeitsvorgang* workshop_ = nullptr;
};

}  // namespace vx::production
