/*
 * Runs a DeviceChannel against recording devices and checks which queue a slot opens, when a job
 * is printed or dropped, and when a start is refused. The fixture feeds the channel through
 * lambdas for slot settings, installed queues and device creation. A test sets the form, calls
 * start, draws on the device or writes text lines, and calls finish; the EngineState handed to
 * both calls carries the outcome in Running, PageDirty and OpenJobSlot. What was drawn is read
 * back from the recording device, and in text-file mode from the files on disk.
 */
#include "platform/print/PdfDevice.h"
#include "platform/print/RecordingDevice.h"
#include "printforms/channel/DeviceChannel.h"
#include "printforms/engine/EngineState.h"
#include "testsupport/ScriptedDialogs.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QTemporaryDir>

using namespace vx::printforms;
using vx::print::RecordingDevice;
using vx::ui::MessageKind;

namespace {

// A channel whose devices are recording devices named after the installed printers.
class DeviceChannelTest : public ::testing::Test {
protected:
    DeviceChannelTest() {
        settings.employeeFound = true;
        settings.employeeId = 1;
        settings.employeeName = QStringLiteral("Admin");
        settings.drucker[1] = QStringLiteral("Laser");
        settings.drucker[2] = QStringLiteral("Tinte");
        // Slot 8 names the same queue as slot 1, so the first test can tell that this setting is
        // passed over in favour of the PDF device.
        settings.drucker[8] = QStringLiteral("Laser");
        settings.slotNames[1] = QStringLiteral("Büro");
        settings.slotNames[2] = QStringLiteral("Farbe");
        DeviceSources s;
        // Reads settings anew on each call, so a test can change a slot after the channel is built
        // and the next start sees it.
        s.slots = [this] { return settings; };
        s.installed = [] {
            return QStringList{"Laser", "Tinte", vx::print::PdfDevice::deviceName()};
        };
        s.open = [this](const QString& name) {
            // Logs each creation in order, so a test sees which queues were opened and that none
            // was opened twice.
            opened << name;
            return std::make_unique<RecordingDevice>(name);
        };
        channel.emplace(std::move(s));
        channel->setForm({QStringLiteral("Rechnung"), FormMargins{10, 10, 10, 10}, false});
    }

    // The cast is unchecked: it holds because s.open creates nothing but RecordingDevices. A
    // device must be current when this is called.
    RecordingDevice& device() { return static_cast<RecordingDevice&>(*channel->device()); }

    vx::test::ScriptedDialogs dialogs;
    SlotSettings settings;
    EngineState engine;
    QStringList opened;
    // Declared last and so destroyed first, while settings and opened, which its lambdas reach
    // through this, still exist.
    std::optional<DeviceChannel> channel;
};

}  // namespace

TEST_F(DeviceChannelTest, ASlotPrintsOnItsQueueAndTheEighthAlwaysOnThePdfDevice) {
    ASSERT_TRUE(channel->start(engine, 1, "Rechnung", false));
    EXPECT_TRUE(engine.Running);
    // 254 dots per inch at 25.4 mm per inch make 10 dots per mm.
    EXPECT_EQ(engine.DpiX, 254);
    EXPECT_EQ(engine.LastSlot, 1);
    device().drawText({10, 10}, "Hallo", QFont());
    // Drawing straight on the device does not go through the engine, so the test marks the page
    // itself. Without the mark finish would leave no job, as the next test shows.
    engine.PageDirty = true;
    channel->finish(engine, true);
    ASSERT_EQ(device().printed().size(), 1u);
    EXPECT_EQ(device().texts(0, 0), QStringList{"Hallo"});
    EXPECT_EQ(device().printed().front().title, "Rechnung");

    ASSERT_TRUE(channel->start(engine, 8, "Rechnung", false));
    EXPECT_EQ(opened, (QStringList{"Laser", vx::print::PdfDevice::deviceName()}));
}

TEST_F(DeviceChannelTest, ARunThatDrewNothingLeavesNoJob) {
    ASSERT_TRUE(channel->start(engine, 2, "Leer", false));
    EXPECT_FALSE(engine.PageDirty);
    channel->finish(engine, true);
    EXPECT_TRUE(device().printed().empty());
    EXPECT_FALSE(device().isActive());
}

TEST_F(DeviceChannelTest, AJobKeptOpenPrintsBeforeAStartOnAnotherSlot) {
    ASSERT_TRUE(channel->start(engine, 2, "Sammeldruck", false));
    device().drawText({10, 10}, "Erster", QFont());
    engine.PageDirty = true;
    // Marks the job of slot 2 as kept open, in place of a call to finish.
    engine.OpenJobSlot = 2;
    // The same slot goes on in the open job.
    ASSERT_TRUE(channel->start(engine, 2, "Sammeldruck", false));
    EXPECT_TRUE(device().isActive());
    EXPECT_TRUE(device().printed().empty());
    ASSERT_TRUE(channel->start(engine, 1, "Einzeln", false));
    // The current device is now the one of slot 1, so the earlier one has to be fetched by its
    // name.
    auto& kept = static_cast<RecordingDevice&>(*channel->device("Tinte"));
    ASSERT_EQ(kept.printed().size(), 1u);
    EXPECT_EQ(kept.texts(0, 0), QStringList{"Erster"});
    EXPECT_EQ(engine.OpenJobSlot, 0);
    EXPECT_EQ(device().name(), "Laser");
    EXPECT_TRUE(device().isActive());
}

TEST_F(DeviceChannelTest, AMissingQueueAndAMarginInsideTheStripStopTheStart) {
    // Differs from the installed "Tinte" in case alone, which is enough for the start to be
    // refused.
    settings.drucker[2] = QStringLiteral("tinte");
    dialogs.expect(MessageKind::Error,
                   "Der beim Mitarbeiter \"Admin\" eingetragene Drucker für \"2 - Farbe\" mit "
                   "Namen \"tinte\" ist ungültig!");
    EXPECT_FALSE(channel->start(engine, 2, "Rechnung", false));

    // The strip that cannot be printed is 5 mm wide at the top: 5 - 3.5 gives the 1,50 mm of the
    // message.
    channel->setForm({QStringLiteral("Rechnung"), FormMargins{3.5, 10, 10, 10}, false});
    dialogs.expect(MessageKind::Error,
                   "Oberer Rand 1,50 mm kleiner als der nicht druckbare Bereich des Druckers!\n"
                   "Formular: Rechnung\nDrucker: Laser");
    EXPECT_FALSE(channel->start(engine, 1, "Rechnung", false));
    EXPECT_FALSE(engine.Running);
    EXPECT_FALSE(device().isActive());
}

// A text-file run with side files writes each line into the file selected; the files go in
// place together when the run succeeds, and none of them when it stops. A side file without a
// name is not opened and cannot be selected.
TEST_F(DeviceChannelTest, SideFilesAreWrittenBesideTheMainFileAndGoInPlaceWithIt) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString main = dir.filePath("artikel.csv"), kat = dir.filePath("kat.csv"),
                  bild = dir.filePath("bild.csv");
    // Gives "(keine)" for a file that cannot be opened, which keeps a missing file apart from an
    // empty one.
    const auto read = [](const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(keine)");
    };
    const struct {
        const char* name;
        QStringList side;
        bool success;
        QByteArray main, kat, bild;
        bool selectsPictures;
    } cases[] = {
        {"beide", {kat, bild}, true, "A\r\n", "K\r\n", "B\r\n", true},
        // A file not open leaves the selected one current.
        {"nur Kategorien", {kat, QString()}, true, "A\r\n", "K\r\nB\r\n", "(keine)", false},
        {"abgebrochen", {kat, bild}, false, "(keine)", "(keine)", "(keine)", true},
    };
    for (const auto& c : cases) {
        // Clears what the previous case left, or "abgebrochen" would find old files and seem to
        // have put them in place.
        for (const QString& p : {main, kat, bild})
            QFile::remove(p);
        ChannelForm form{QStringLiteral("ExArtShop"), FormMargins{10, 10, 10, 10}, false};
        form.sideFiles = c.side;
        channel->setForm(form);
        engine.TextFileMode = true;
        engine.PresetOutputFile = main;
        engine.PresetOverwrite = true;
        ASSERT_TRUE(channel->start(engine, 1, "Export", false)) << c.name;
        TextFiles& files = channel->textFiles();
        files.write("A");
        files.endLine();
        EXPECT_TRUE(files.select(1)) << c.name;
        files.write("K");
        files.endLine();
        EXPECT_EQ(files.select(2), c.selectsPictures) << c.name;
        // The main file is 0 and the two side files are 1 and 2, so 3 is out of range in each
        // case.
        EXPECT_FALSE(files.select(3)) << c.name;
        files.write("B");
        files.endLine();
        EXPECT_TRUE(files.select(0)) << c.name;
        // finish gets true in each case, so it is Running that decides whether the files go in
        // place or are dropped.
        engine.Running = c.success;
        channel->finish(engine, true);
        EXPECT_EQ(read(main), c.main) << c.name;
        EXPECT_EQ(read(kat), c.kat) << c.name;
        EXPECT_EQ(read(bild), c.bild) << c.name;
    }
}
