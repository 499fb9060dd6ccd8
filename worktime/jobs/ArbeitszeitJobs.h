#pragma once

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class TDatenModul;

namespace vx::batch {
class ActionRegistry;
class BatchRunner;
}  // namespace vx::batch

namespace vx::worktime {

class TDatenModulArbeitszeit;

// Prints the monthly overview of the active employees' time-recording entries.
inline constexpr int kAktionMonatsUebersicht = 50;
// Books the settlement of the current record's employee on the module's settlement date.
inline constexpr int kAktionArbeitszeitBuchen = 70;
// Prints the time sheet of that settlement.
inline constexpr int kAktionArbeitszeitDrucken = 71;

// The month the overview prints, as its caller chose it.
struct MonatsWahl {
    int jahr = 0;
    int monat = 0;
    // Employees without entries in the month print too.
    bool auchOhneEintraege = false;
};

// The form and printer chosen for a print.
struct FormularWahl {
    QString formular;
    int slot = 0;
};

// What the working-time jobs reach outside the module. An empty member is a part of the
// program that is not there: its job does nothing of that part.
struct ArbeitszeitJobPorts {
    // The program's working-time module, nullptr while there is none (jobs 70 and 71 fail).
    std::function<TDatenModulArbeitszeit*()> module;
    // The central data module, nullptr while there is none.
    std::function<TDatenModul*()> datenModul;
    // The form and printer of the label dialog in form mode for the working-time forms;
    // nullopt when cancelled.
    std::function<std::optional<FormularWahl>()> formularWaehlen;
    // Whether the form exists.
    std::function<bool(const QString& formular)> formularDa;
    // Opens the piecewise print of the form on the slot, gives `lines` the printer of one line
    // (false once the print stopped) and finishes the print on every path.
    std::function<bool(const QString& formular, int slot,
                       const std::function<void(const std::function<bool()>& line)>& lines)>
        stueckweise;
    // Prints the list form "ArbZeit" over the entries the time-recording table shows, on the
    // client's list printer.
    std::function<void()> monatsListe;
    // The month job 50 prints; set by its caller.
    std::shared_ptr<MonatsWahl> monatsWahl = std::make_shared<MonatsWahl>();
};

bool registerArbeitszeitJobs(batch::ActionRegistry& registry, ArbeitszeitJobPorts ports);

// The monthly overview after its questions: the month (the period dialog), the form "ArbZeit"
// and an active employee; then job 50 over the active employees on `runner`.
void MonatsUebersichtDrucken(TDatenModul& dm, MonatsWahl& wahl, batch::BatchRunner& runner);
// Only the module: the prints then print nothing.
bool registerArbeitszeitJobs(batch::ActionRegistry& registry,
                             std::function<TDatenModulArbeitszeit*()> module);
void removeArbeitszeitJobs(batch::ActionRegistry& registry);

}  // namespace vx::worktime
