#pragma once

#include <QString>
#include <functional>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class BatchRunner;
class JobContext;
}  // namespace vx::batch

namespace vx::db {
class Table;
}

namespace vx::documents {

// The print engine as the runner's print routines reach it; the print-forms subsystem installs
// it. Each print returns whether it came out.
class FormularDruck {
public:
    virtual ~FormularDruck() = default;
    // The engine's output channel: 0 or less printer, 1 fax, 2 PDF by mail, 3 mail hand-off.
    virtual int AusgabeKanal() const = 0;
    // The current form once on printer slot `slot` in `modus`.
    virtual bool PrintCurrentForm(int slot, int modus) = 0;
    // The entry's own form `formular` when it names one, else the current form, on `slot`.
    virtual bool GetAlternativFormular(const QString& formular, int slot) = 0;
    // The print dialog's rule for the entry `eintrag` stands on.
    virtual bool IsDruckPositionActive(db::Table& eintrag) = 0;
    // Whether item `nummer` of the print dialog's entry list is ticked.
    virtual bool EintragAngehakt(int nummer) = 0;
};

// The runner's job variant of stocking labels of the warehouse list.
inline constexpr int kEinlagerEtiketten = 3;

// Prints the current label `anzahl` times ("Anzahl je Datensatz"); stocking labels print as
// many times again as `bedarfEinheiten` says. Each print's result goes on in JobOk.
void PrintEtikettenKopien(batch::JobContext& job, FormularDruck& druck, int anzahl,
                          double bedarfEinheiten);

// Narrows `eintraege` to the entries of the print definition `druck` stands on, whatever master,
// filter or index it had; the caller keeps its view with a guard.
void ShowDefinitionEntries(db::Table& eintraege, db::Table& druck);

// Prints the current record through the active print definition, whose entries `eintraege`
// shows: one print per entry that applies on its slot, or one output on slot 10 - channel for
// fax, PDF mail and the mail hand-off. `alsJob`: it runs as its own job and shows its progress
// and counts in Counter1. The outcome is left in JobOk.
void RunDruckDefinition(batch::JobContext& job, bool alsJob, db::Table& eintraege,
                        FormularDruck& druck, const QString& titel);

// The job that prints the current record through the active print definition.
inline constexpr int kDruckDefinitionJob = 1;

// A print routine's way to its print definition: the definition's entries `eintraege` printed
// through `druck`; true when it went through.
using DruckDefinitionLauf = std::function<bool(db::Table& eintraege, FormularDruck& druck)>;

// Registers job 1 over the entries of the data module's current print definition, with the
// print engine `druck` gives at its run; without one the job fails. Gives back the document
// print's way to it: inside a running job the definition prints at once on the runner, else
// job 1 runs on those entries. Empty when the job was refused.
DruckDefinitionLauf registerPrintDefinitionJob(batch::ActionRegistry& registry, TDatenModul& dm,
                                               std::function<FormularDruck*()> druck,
                                               batch::BatchRunner* runner = nullptr);
void removePrintDefinitionJob(batch::ActionRegistry& registry);

}  // namespace vx::documents
