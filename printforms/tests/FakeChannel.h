/*
 * Lets print tests run without a printer: starting a run opens or rejoins a job on the recording
 * device and fills the engine's state, and finishing prints or discards that job by the dirty
 * flag.
 */
#pragma once

#include "platform/print/RecordingDevice.h"
#include "printforms/engine/EngineState.h"
#include "printforms/engine/OutputChannel.h"

namespace vx::test {

// A channel on a recording device; a kept job stays open on the device between runs.
class FakeChannel final : public printforms::OutputChannel {
public:
    bool start(printforms::EngineState& s, int slot, const QString& title,
               bool landscape) override {
        ++starts;
        slots.push_back(slot);
        if (!device.isActive() && !device.start(title, landscape))
            return false;
        // Taken once the job is open, so discardRun rolls the device back to the start of the
        // latest run.
        runMark = device.mark();
        s.Running = true;
        s.LastSlot = slot;
        s.DpiX = device.metrics().dpiX;
        s.DpiY = device.metrics().dpiY;
        // While a job is kept open the flag must survive; clearing it would make finish discard
        // the pages of earlier runs.
        if (s.OpenJobSlot == 0)
            s.PageDirty = false;
        return true;
    }
    void newPage(printforms::EngineState&) override { device.newPage(); }
    void finish(printforms::EngineState& s, bool) override {
        device.finish(s.PageDirty ? print::FinishMode::Print : print::FinishMode::Discard);
        s.OpenJobSlot = 0;
    }
    void discardRun(printforms::EngineState&) override { device.rollBack(runMark); }
    bool busy(const printforms::EngineState&) const override { return printing; }

    print::RecordingDevice device;
    print::JobMark runMark;
    int starts = 0;
    std::vector<int> slots;
    bool printing = false;
};

}  // namespace vx::test
