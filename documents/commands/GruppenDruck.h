#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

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

class DruckDienst;

// The runner job that prints every document TBelege shows. JobVariante 1 raises the printed
// documents of status 1 to 2; Counter1 counts the documents printed.
inline constexpr int kGruppenDruckJob = 120;

// The job body: stops at the first print that fails or when the job is stopped.
void PrintBelegGruppe(batch::JobContext& job, TDatenModul& dm, DruckDienst& druck);

// Registers job 120 with the print service `druck` gives at its run (none: the job fails).
bool registerGroupPrintJob(batch::ActionRegistry& registry, TDatenModul& dm,
                           std::function<DruckDienst*()> druck);
void removeGroupPrintJob(batch::ActionRegistry& registry);

// What the period dialog hands back for an output of the current group.
struct BelegAusgabeWahl {
    QDate von, bis;  // invalid: no date
    QString filter;  // the status filter text, empty: none
    bool statusSetzen = false;
    QString druck{};  // the print definition in place of the kinds' own, empty: none
};

// Limits TBelege to `gruppe` and the period by date (a to-date before the from-date runs to the
// end of time) and sets the status filter.
void belegeEingrenzen(db::Table& belege, int gruppe, const BelegAusgabeWahl& w);

// Prints a group of documents through job 120 with the period dialog's choices and tells how many
// were printed. `druck`, the service the job prints with, uses the chosen print definition for
// the run. The list's index, range and filter are back as they were afterwards.
void GruppeDrucken(TDatenModul& dm, int gruppe,
                   const std::function<std::optional<BelegAusgabeWahl>()>& dialog,
                   DruckDienst* druck, batch::BatchRunner* runner = nullptr);

}  // namespace vx::documents
