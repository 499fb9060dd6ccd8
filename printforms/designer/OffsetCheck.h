#pragma once

#include <QString>
#include <optional>

namespace vx::printforms {

class DeviceChannel;
struct ChannelForm;
struct EngineState;

// Opens a job named "OffsetCheck" on `slot` for `form` and gives the device's unprintable left
// and top strips in mm under the employee's printer name; the job is dropped. None when the
// employee is not found, the channel is busy or the job does not start.
std::optional<QString> OffsetCheck(DeviceChannel& channel, EngineState& state,
                                   const ChannelForm& form, int slot, bool landscape);

}  // namespace vx::printforms
