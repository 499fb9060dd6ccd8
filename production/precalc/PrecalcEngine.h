#pragma once

#include "production/precalc/CalcValues.h"

#include <array>

namespace vx::ui {
class DialogService;
}

namespace vx::production {

// The sections of a pre-calculation, as `recalculate` names them.
enum class CalcSection { All = 0, Production = 1, Material = 2, Services = 3 };

// The line of each section that a change concerns; -1 for none.
struct CurrentLines {
    int production = -1;
    int material = -1;
    int service = -1;
};

// Prices the lines of a pre-calculation for its four runs and sums them up to the final prices.
// Without edit mode it only sums the stored prices and changes nothing; its messages go through
// the dialog service.
class PrecalcEngine {
public:
    PrecalcEngine(const CalcMasterData& master, CalcSettings settings, ui::DialogService& dialogs);

    // Recomputes the lines of `section` (every line with `allLines`, else the current one), then
    // the sums and the totals.
    void recalculate(CalcJob& job, CalcSection section, bool allLines, bool editMode,
                     const CurrentLines& current = {});

    // The shown sums of production (1), material (2) and services (3).
    const SectionDisplay& section(CalcSection section) const;
    const TotalsDisplay& totals() const { return totals_; }

    void calcProductionLine(CalcJob& job, ProductionLine& line);
    void calcMaterialLine(CalcJob& job, MaterialLine& line);
    void calcServiceLine(CalcJob& job, ServiceLine& line);
    // Print sheets of run `run` (0 … 3) with the job's waste; fills the head's cache.
    int printSheets(CalcJob& job, int run);

private:
    template <typename Line>
    void calcSection(CalcJob& job, std::vector<Line>& lines, int current, bool allLines,
                     bool editMode, const OptD& percent, int index);
    void calcLine(CalcJob& job, ProductionLine& line) { calcProductionLine(job, line); }
    void calcLine(CalcJob& job, MaterialLine& line) { calcMaterialLine(job, line); }
    void calcLine(CalcJob& job, ServiceLine& line) { calcServiceLine(job, line); }
    void calcTotals(CalcJob& job, bool editMode);
    bool computeProduction(CalcJob& job, ProductionLine& line);
    int checkMarkupClass(OptI& field, bool emptyAllowed);
    void error(const QString& text);

    const CalcMasterData& master_;
    CalcSettings settings_;
    ui::DialogService& dialogs_;
    std::array<SectionDisplay, 3> sections_{};
    TotalsDisplay totals_{};
    std::array<double, 3 * kRuns> sectionTotal_{};
};

}  // namespace vx::production
