/*
 * Runs the offset check against a recording device in place of a printer. The fixture builds a
 * channel from three callbacks for the slot settings, the installed queues and the opening of a
 * device; the tests then compare the returned text and look at what the device and the engine
 * state were left with.
 */
#include "platform/print/RecordingDevice.h"
#include "printforms/channel/DeviceChannel.h"
#include "printforms/designer/OffsetCheck.h"
#include "printforms/engine/EngineState.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>

using namespace vx::printforms;
using vx::print::RecordingDevice;

namespace {

// Slot 1 names the queue "Laser", whose device has a wider left than top strip.
class OffsetCheckTest : public ::testing::Test {
protected:
    OffsetCheckTest() {
        settings.employeeFound = true;
        settings.drucker[1] = QStringLiteral("Laser");
        DeviceSources s;
        // The settings are read when the channel asks, so a test can still change them after the
        // constructor.
        s.slots = [this] { return settings; };
        s.installed = [] { return QStringList{"Laser"}; };
        s.open = [this](const QString& name) {
            auto d = std::make_unique<RecordingDevice>(name);
            vx::print::DeviceMetrics m = d->metrics();
            // Left and top differ so that mixed-up axes would show: 47 comes out as 4,70 mm and 30
            // as 3,00 mm.
            m.unprintable = QMargins(47, 30, 50, 60);
            d->setMetrics(m);
            // The plain pointer is taken before ownership passes on. It stays null until a device
            // is opened, which tells a test whether that happened.
            device = d.get();
            return d;
        };
        channel.emplace(std::move(s));
    }

    vx::test::ScriptedDialogs dialogs;
    SlotSettings settings;
    EngineState engine;
    RecordingDevice* device = nullptr;
    // Declared behind the members its callbacks use, so it is destroyed before them.
    std::optional<DeviceChannel> channel;
    const ChannelForm form{QStringLiteral("Rechnung"), FormMargins{10, 10, 10, 10}, false};
};

}  // namespace

TEST_F(OffsetCheckTest, ShowsTheLeftAndTopStripsAndPrintsNothing) {
    const auto text = OffsetCheck(*channel, engine, form, 1, false);
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(*text, "Laser :\nX-Offset = 4,70 mm\nY-Offset = 3,00 mm");
    ASSERT_NE(device, nullptr);
    EXPECT_FALSE(device->isActive()) << "the check's job is dropped";
    EXPECT_TRUE(device->printed().empty());
    EXPECT_FALSE(engine.Running);
}

TEST_F(OffsetCheckTest, WithoutTheEmployeeNothingStarts) {
    settings.employeeFound = false;
    EXPECT_FALSE(OffsetCheck(*channel, engine, form, 1, false).has_value());
    EXPECT_EQ(device, nullptr);
}
