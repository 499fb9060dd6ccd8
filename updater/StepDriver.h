#pragma once

#include "updater/ConvertLog.h"
#include "updater/UpdaterClients.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

namespace vx::updater {

class StepDriver;
class UpdateUi;
class UpdaterContext;

// The thirteen versions the steps reach, in order.
inline constexpr std::array<int, 13> kTargetVersions = {
    20507, 20508, 20515, 20517, 20519, 20520, 20524, 20526, 20529, 20531, 20533, 20534, 20538};

// What a running step works with: the context, the log, the headline and progress, the unit
// transactions and the frame that walks the clients.
class StepRun {
public:
    StepRun(StepDriver& driver, int version, bool combined);

    UpdaterContext& context();
    int version() const { return version_; }
    QString versionText() const;
    // Step 8 builds the later document layout at once, step 11 goes on to 2.05.34.
    bool combined() const { return combined_; }

    void log(const QString& line);
    void headline(const QString& text);
    // The step's headline and first log line "Update auf <version>", given once per step.
    void announce();
    void setProgress(int position, int maximum);
    void LogUpdateError(const QString& context, const QString& detail);
    bool continues() const;

    // One unit of work: the stores of `folders` attached, then one transaction with `work` and
    // the unit's marker. A unit marked before (by an earlier, interrupted run) is not done
    // again. A cancel asked for meanwhile is served after the rollback: Yes ends the step, No
    // does the unit again. Failures are rolled back and passed on.
    enum class Unit { Done, DoneBefore, Cancelled };
    // Whether that unit was done by an earlier, interrupted run of this step.
    bool doneBefore(const QString& place, const QString& tables);
    Unit runUnit(const QString& place, const QString& tables, const QStringList& folders,
                 const std::function<void()>& work);

    // What a client's conversion reports back to the frame.
    struct ClientResult {
        bool counted = false;
        QStringList lines;    // written after the unit committed
        int alsoCounted = 0;  // further tables of the client converted, counted as well
    };
    // The frame of a step over every client to convert: the folder of its tables by
    // `folderOf`; a missing folder or table is a notice line (`missingIsNotice`) or an error;
    // `convert` does the client's work; errors end the step with the client as context. A table
    // location several clients share is converted by the first; the others find its marker.
    bool forEachClient(
        const QString& table,
        const std::function<QString(const core::MandantVerzeichnisse&)>& folderOf,
        const std::function<ClientResult(const UpdaterClient&, const QString&)>& convert,
        bool missingIsNotice = true);

    // A line the frame writes after its count, before the closing empty line.
    void setClosingLine(const QString& line) { closingLine_ = line; }

    // Inside a unit: a notice for the end of the run, kept in the store so that a run resumed
    // after a kill still gives it.
    void keepNotice(const QString& what);

private:
    void progressStep();

    StepDriver& driver_;
    int version_;
    bool combined_;
    bool announced_ = false;
    QString closingLine_;
    int progress_ = 0, maximum_ = 0;
};

using UpdateStep = std::function<bool(StepRun&)>;

// Runs the steps from the stored version up to the target chosen, stamping each version
// reached, and writes the update log.
class StepDriver {
public:
    StepDriver(UpdaterContext& context, UpdateUi& ui);

    // Replaces the step of that index (1 to 13).
    void setStep(int index, UpdateStep step) { steps_.at(index - 1) = std::move(step); }

    enum class Outcome { NotStarted, Succeeded, Failed };
    // The run to the target at `position` of the target list, with its questions first.
    Outcome ButtonRunClick(int position);

    bool StoreDatabaseVersion(int version);
    void LogUpdateError(const QString& context, const QString& detail);

    UpdaterContext& context() { return ctx_; }
    UpdateUi& ui() { return ui_; }
    ConvertLog& log() { return log_; }
    bool continues() const { return continue_; }
    void setContinue(bool on) { continue_ = on; }

    // The notices kept by the steps, each shown once at the end of a run and then dropped.
    void showKeptNotices();
    // At a start refused because the last version is reached: the notices a run killed after
    // its last stamp left behind, and its bookkeeping dropped.
    void showNoticesLeftBehind();

private:
    void clearOldMarkers();
    void dropMarkersWhenNone();

    UpdaterContext& ctx_;
    UpdateUi& ui_;
    ConvertLog log_;
    std::array<UpdateStep, 13> steps_;
    bool continue_ = false;
};

// The steps this updater brings, by index.
void installUpdateSteps(StepDriver& driver);

bool UpdateTo20515(StepRun& run);
bool UpdateTo20517(StepRun& run);
bool UpdateTo20519(StepRun& run);
bool UpdateTo20520(StepRun& run);
bool UpdateTo20524(StepRun& run);
// Step 8 builds the export status into the documents at once when run combined.
bool UpdateTo20526(StepRun& run);
bool UpdateTo20529(StepRun& run);
bool UpdateTo20531(StepRun& run);
// 2.05.33, or with the shop export 2.05.34 with the appointments made global.
bool UpdateTo20533(StepRun& run, bool withShopExport);
bool UpdateTo20538(StepRun& run);

// The notice kept when a client's article revenue table was rebuilt empty.
inline const QString kRevenueNotice = QStringLiteral("ArtikelUmsatz");

}  // namespace vx::updater
