#pragma once

#include "platform/print/PrintDevice.h"
#include "printforms/channel/PrintMargins.h"
#include "printforms/channel/PrinterLocate.h"
#include "printforms/channel/TextFiles.h"
#include "printforms/engine/OutputChannel.h"

#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace vx::printforms {

// What the fax prompt gave: the number (may be empty) and whether the terms go with the fax.
struct FaxAnswer {
    QString number;
    bool agb = false;
};

// Where the devices of a channel come from; empty members take the machine's own.
struct DeviceSources {
    std::function<SlotSettings()> slots;
    std::function<QStringList()> installed;  // default: print::ListInstalledPrinters
    // The device of an installed name; default: the PDF device or a CUPS queue.
    std::function<std::unique_ptr<print::PrintDevice>(const QString& name)> open;
    // The folder the save dialog of a text-file run opens in; default: the program's folder.
    std::function<QString()> textFolder;
    // The mail program's folder, where a mail-file run writes.
    std::function<QString()> mailFolder;
    // Asks for the number of a direct print on the fax slot; nullopt: cancelled. Empty: no
    // prompt, the fax driver asks itself.
    std::function<std::optional<FaxAnswer>()> faxPrompt;
    // Puts the fax number on the clipboard for the fax driver; false when that failed.
    // Default: the system clipboard.
    std::function<bool(const QString&)> clipboard;
};

// The form that the next run prints, for the margin check at the start.
struct ChannelForm {
    QString name;
    FormMargins margins;
    bool label = false;
    // Its lines go to the printer raw.
    bool directPrint = false;
    // A document form with file output writes no file of its own.
    bool documentExport = false;
    // The spool file a fax run's file-output line names.
    QString spoolFile = {};
    // The extension of a mail-file run's file and, when the control area has a file of its
    // own, the extension of that one.
    QString mailExtension = {};
    QString controlExtension = {};
    // The side files the run writes beside its main file (1, 2), in order; an empty name
    // opens none.
    QStringList sideFiles = {};
};

// The channel of printer slots: a slot is resolved to its device (slot 8 always the internal
// PDF device), the device's job opens at the start and is printed or dropped at the finish.
class DeviceChannel final : public OutputChannel {
public:
    explicit DeviceChannel(DeviceSources sources = {});
    ~DeviceChannel() override;

    // Resolves the slot to its device, which the run measures on before its start. False after
    // the message why not. A job kept open on another slot is printed first.
    bool select(EngineState& state, int slot);
    print::PrintDevice* device() const { return device_; }
    // The employee's printers and the slot names the slots resolve with.
    SlotSettings slotSettings() const { return sources_.slots ? sources_.slots() : SlotSettings{}; }
    // The device of an installed name once a slot resolved to it.
    print::PrintDevice* device(const QString& name) const;
    // The file of the next PDF job; without one the save dialog asks.
    void setPdfFile(const QString& path) { pdfFile_ = path; }
    void setForm(const ChannelForm& form) { form_ = form; }
    // The file a mail-file run names with `extension`.
    QString mailFile(const EngineState& state, const QString& extension) const;
    // The file the last PDF job went to.
    QString writtenPdf() const;
    // Whether the last job handed to its device failed there (a save dialog cancelled, a queue
    // that refused it): the run itself may have gone through.
    bool lastJobFailed() const { return lastJobFailed_; }
    void clearLastJob() { lastJobFailed_ = false; }
    // The main text file of a text-file run.
    TextFiles& textFiles() { return textFiles_; }

    bool start(EngineState& state, int slot, const QString& title, bool landscape) override;
    // Whether the last start opened the channel (a cancelled fax prompt, a missing printer:
    // not).
    bool started() const { return started_; }
    void newPage(EngineState& state) override;
    void finish(EngineState& state, bool closeFiles) override;
    void discardRun(EngineState& state) override;
    bool busy(const EngineState& state) const override;

private:
    bool open(EngineState& state, int slot, const QString& title, bool landscape);
    std::unique_ptr<print::PrintDevice> openDevice(const QString& name) const;
    // False when the user cancelled the fax prompt.
    bool askFaxNumber(EngineState& state);
    // Removes the spool file an earlier fax left; false after the message why it stays.
    bool clearSpoolFile(EngineState& state);

    DeviceSources sources_;
    // One device per installed name, made when a slot first resolves to it.
    std::map<QString, std::unique_ptr<print::PrintDevice>> devices_;
    print::PrintDevice* device_ = nullptr;
    int deviceSlot_ = 0;
    print::JobMark runMark_;
    QString pdfFile_;
    QString written_;
    bool lastJobFailed_ = false;
    bool started_ = false;
    ChannelForm form_;
    TextFiles textFiles_;
};

}  // namespace vx::printforms
