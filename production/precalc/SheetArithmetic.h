#pragma once

#include "production/precalc/CalcValues.h"

#include <stdexcept>

namespace vx::ui {
class DialogService;
}

namespace vx::production {

// A computation that cannot go on (a divisor of 0, a count or result out of range); a production
// line keeps what it had.
struct CalcFailure : std::runtime_error {
    CalcFailure() : std::runtime_error("Fehler in Kalkulation") {}
};

// Print sheets for a run length at `nutzen` ups (0 or empty count as 1), rounded up; the run
// length is taken to a whole number, halves to the even neighbour.
int NetSheets(const OptD& auflage, const OptI& nutzen);
// `sheets` plus `percent` extra, any started sheet counted; a percentage of 0 or less adds none.
int AddMarkup(int sheets, int percent);
// The extra percentage of waste class `klass` (1 … 3) for `sheets` print sheets: the first row
// reaching that count; none covers it: a message and 0.
int MarkupPercent(int sheets, int klass, const std::vector<SurchargeRow>& rows,
                  ui::DialogService& dialogs);
// Size class 1 … 4 of a print sheet, 5 when it is larger than every class.
int SheetClassOf(const OptI& side1, const OptI& side2, const SheetClasses& classes);
// The coverage in percent of an ink line's text "40" or "30,50,40" (one value per colour);
// an unfitting count or a text that is no number: a message and 0.
double InkCoverage(const QString& text, int colours, ui::DialogService& dialogs);

// The value a performance row gives for quantity `q` by the work process's breakpoints and kind.
double PerformanceValue(double q, const WorkProcessRow& process, const PerformanceRow& row,
                        ui::DialogService& dialogs);

}  // namespace vx::production
