/*
 * Starts a short job on a printer slot to read the device's unprintable margins, then drops it and
 * returns them as text. The channel is selected, given the form and started in that order, and the
 * metrics are read while the job is open.
 */
#include "printforms/designer/OffsetCheck.h"

#include "core/tools/NumberText.h"
#include "platform/print/PrintDevice.h"
#include "printforms/channel/DeviceChannel.h"
#include "printforms/channel/PrinterLocate.h"
#include "printforms/engine/EngineState.h"

namespace vx::printforms {

namespace {

// Two decimals with a decimal comma: 4.236 becomes "4,24".
QString mm(double value) {
    return QString::number(value, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

}  // namespace

std::optional<QString> OffsetCheck(DeviceChannel& channel, EngineState& state,
                                   const ChannelForm& form, int slot, bool landscape) {
    const SlotSettings settings = channel.slotSettings();
    // The slot range also guards the index into the printer names below.
    if (!settings.employeeFound || slot < 1 || slot > 9 || channel.busy(state))
        return std::nullopt;
    // A job kept open from earlier runs stays; only this check's part of it goes.
    const bool keptOpen = channel.select(state, slot) && channel.device()->isActive();
    channel.setForm(form);
    if (!channel.start(state, slot, QStringLiteral("OffsetCheck"), landscape))
        return std::nullopt;
    const print::DeviceMetrics m = channel.device()->metrics();
    const QString text = settings.drucker[std::size_t(slot)] + QStringLiteral(" :\n") +
                         QStringLiteral("X-Offset = ") +
                         mm(core::DotsToMm(m.unprintable.left(), m.dpiX)) +
                         QStringLiteral(" mm\nY-Offset = ") +
                         mm(core::DotsToMm(m.unprintable.top(), m.dpiY)) + QStringLiteral(" mm");
    channel.discardRun(state);
    if (!keptOpen)
        channel.device()->finish(print::FinishMode::Discard);
    // Reached only after a successful start; the earlier exits leave the flag as it is.
    state.Running = false;
    return text;
}

}  // namespace vx::printforms
