#pragma once

#include <QString>

namespace vx::printforms {

struct EngineState;

// Where a run prints: the driver starts it before the body and finishes it after. A start
// sets Running and the geometry; the finish prints the job when PageDirty is set and
// discards it otherwise.
class OutputChannel {
public:
    virtual ~OutputChannel() = default;
    // False when the channel could not start; it has reported why.
    virtual bool start(EngineState& state, int slot, const QString& title, bool landscape) = 0;
    // Starts a new page of the job kept open.
    virtual void newPage(EngineState& state) = 0;
    virtual void finish(EngineState& state, bool closeFiles) = 0;
    // Takes back what the run since its start put into a job that stays open.
    virtual void discardRun(EngineState& state) = 0;
    // True while the printer prints a job of its own (not one kept open).
    virtual bool busy(const EngineState& state) const = 0;
};

}  // namespace vx::printforms
