#pragma once

#include "printforms/language/Ports.h"

#include <functional>

namespace vx::printforms {

class DeviceChannel;

// The run's output reaching the channel: page feeds on the slot's device, a printer change
// that ends the job and goes on on the new slot's device, and the lines of a text file.
class ChannelHandOver final : public OutputHandOver {
public:
    // `restart` sets the page up again on the device a printer change moved to.
    ChannelHandOver(DeviceChannel& channel, std::function<void(FormState&)> restart)
        : channel_(channel), restart_(std::move(restart)) {}

    bool pageFeed(FormState& state) override;
    void writeText(FormState& state, const QString& text) override;
    void endTextLine(FormState& state) override;

private:
    DeviceChannel& channel_;
    std::function<void(FormState&)> restart_;
};

}  // namespace vx::printforms
