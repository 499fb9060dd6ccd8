#pragma once

class TDatenModul;

namespace vx::batch {

class JobContext;
struct ClientSettingJobHooks;

// The choice of the invoice-copy dialog that the caller hands to the flag job in JobVariante.
enum class RechnungskopieWahl {
    HakenEntfernen = 1,   // clear the flag on every address where it is set
    AuswahlUmkehren = 2,  // invert the flag of every address
};

// The jobs that make the addresses and payments of the active client follow a changed client
// setting. Each counts the records it changed in Counter1 and stops between two records once
// JobOk is cleared.

// Recomputes the duplicate-check key DoppeltIndex of every address.
void AdressenDoppeltIndex(JobContext& job, TDatenModul& dm, const ClientSettingJobHooks& hooks);
// Recomputes the open customer credits that stem from credit notes.
void GutschriftenAnpassen(JobContext& job, TDatenModul& dm, const ClientSettingJobHooks& hooks);
// Copies the bank data held in each address into the list Bankverbindungen.
void BankdatenInListe(JobContext& job, TDatenModul& dm);
// Copies each address's first listed bank account back into the address.
void BankdatenInAdresse(JobContext& job, TDatenModul& dm);
// Adjusts the invoice-copy flag of the addresses by the RechnungskopieWahl in JobVariante.
void RechnungsKopieAnpassen(JobContext& job, TDatenModul& dm);

}  // namespace vx::batch
