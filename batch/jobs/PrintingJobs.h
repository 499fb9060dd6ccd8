#pragma once

#include <functional>

class TDatenModul;

namespace vx::documents {
class FormularDruck;
}

namespace vx::batch {

class ActionRegistry;
class JobContext;

// A document's job bags: 7 the total bag only, 8 the single bags only, 9 both.
inline constexpr int kAktionGesamtTasche = 7;
inline constexpr int kAktionEinzelTaschen = 8;
inline constexpr int kAktionAlleTaschen = 9;
// The current form once: one label (16, slot 0), on the client's list printer (60), a service
// settlement (65) and the calendar (85) on the slot their caller gives the runner.
inline constexpr int kAktionEtikett = 16;
inline constexpr int kAktionListenDrucker = 60;
inline constexpr int kAktionServiceAbrechnung = 65;
inline constexpr int kAktionKalenderDruck = 85;

// What the print jobs reach when they run: the engine (nullptr: none, the job fails) and the
// engine of the job bags, which knows the bag's print dialog.
struct PrintingJobPorts {
    std::function<documents::FormularDruck*()> druck;
    std::function<documents::FormularDruck*()> taschenDruck;
};

// Jobs 7 to 9 over the entries of the print definition TDruck stands on, for the document
// TBelege stands on: an entry prints when the print dialog ticked it (UseCheckList) or, without
// the list, when its rule applies; it prints the client's total-bag form (FormularAT) and then
// the single-bag form (FormularATE) once per position without a parent, on the entry's slot.
// A missing form is reported once and ends the run; so does a failed print.
void AuftragsTaschen(JobContext& job, TDatenModul& dm, documents::FormularDruck& druck);

// Registers 7, 8, 9, 16, 60, 65 and 85; false when a code was refused.
bool registerPrintingJobs(ActionRegistry& registry, TDatenModul& dm, PrintingJobPorts ports);
void removePrintingJobs(ActionRegistry& registry);

}  // namespace vx::batch
