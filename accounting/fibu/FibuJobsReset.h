#pragma once

class TDatenModul;

namespace vx::batch {
class JobContext;
}

namespace vx::accounting::exports {

// The runner job that sets exported payables back to released.
inline constexpr int kAktionFibuResetVerbindlichkeiten = 49;
// The runner job that sets the export of every payment and settlement back.
inline constexpr int kAktionFibuResetZahlungen = 125;
// The runner job that books the protocol of payments and settlements cancelled after export.
inline constexpr int kAktionZahlungStornoBuchen = 127;

// Job 49, for an employee who may edit employees only, under booking lock 31: every exported
// payable (3) becomes released (2) again, each record saved on its own, so a rerun finishes a
// stopped one.
void FibuResetVerbindlichkeiten(batch::JobContext& job, TDatenModul& dm);

// Job 125, for an employee who may edit employees only, under booking lock 41: every exported
// payment (Counter1) and settlement (Counter2) is set back to not exported, record by record.
void FibuResetZahlungen(batch::JobContext& job, TDatenModul& dm);

// Job 127, once its protocol printed: every payment, then every settlement, cancelled after
// its export (2) is booked as reported (3), each record saved on its own, so a rerun finishes a
// stopped one. A record that cannot be saved stops the job with its table's name.
void ZahlungStornoBuchen(batch::JobContext& job, TDatenModul& dm);

}  // namespace vx::accounting::exports
