/*
 * Carries a form's output to a printer, a PDF, a fax spool file or text files. A run begins with
 * start(), which resolves the slot to a device and opens either a job on it or the text files, and
 * ends with finish(), which prints, drops or closes them. A job can stay open over several runs on
 * the same slot, so the code keeps apart what belongs to the run and what to the job. The engine
 * state carries the decisions: TextFileMode picks the path, PageDirty tells whether a job is worth
 * printing, and Running is cleared when opening fails after the slot was resolved.
 */
#include "printforms/channel/DeviceChannel.h"

#include "core/records/UtilityRoutines.h"
#include "platform/os/ProgramFolder.h"
#include "platform/print/CupsDevice.h"
#include "platform/print/FaxSpoolDevice.h"
#include "platform/print/InstalledPrinters.h"
#include "platform/print/PdfDevice.h"
#include "platform/ui/DialogService.h"
#include "printforms/engine/EngineState.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>

namespace vx::printforms {

DeviceChannel::DeviceChannel(DeviceSources sources) : sources_(std::move(sources)) {}

DeviceChannel::~DeviceChannel() {
    // A job nobody ended prints nothing.
    for (auto& [name, device] : devices_)
        if (device && device->isActive())
            device->finish(print::FinishMode::Discard);
}

// Only looks up: a name no slot has resolved to yet gives nullptr, and no device is made for it.
print::PrintDevice* DeviceChannel::device(const QString& name) const {
    const auto it = devices_.find(name);
    return it == devices_.end() ? nullptr : it->second.get();
}

// A set `open` source answers for all names, the PDF and fax ones included. Otherwise those two
// are matched first and any other name is taken as a CUPS queue.
std::unique_ptr<print::PrintDevice> DeviceChannel::openDevice(const QString& name) const {
    if (sources_.open)
        return sources_.open(name);
    if (name == print::PdfDevice::deviceName())
        return std::make_unique<print::PdfDevice>();
    if (name == print::faxSpoolDeviceName())
        return std::make_unique<print::FaxSpoolDevice>();
    return std::make_unique<print::CupsDevice>(name);
}

bool DeviceChannel::select(EngineState& state, int slot) {
    // Has to happen before device_ changes, because finish() works on the current device.
    if (state.OpenJobSlot > 0 && state.OpenJobSlot != slot)
        finish(state, true);
    // A running job on the same slot keeps its device, even if the slot settings have changed
    // meanwhile.
    if (device_ && device_->isActive() && deviceSlot_ == slot)
        return true;
    const SlotSettings settings = sources_.slots ? sources_.slots() : SlotSettings{};
    const QStringList installed =
        sources_.installed ? sources_.installed() : print::ListInstalledPrinters();
    // A text file needs no printer: without a usable export printer the PDF device lends its
    // metrics, as it does for an import, and no job starts on it.
    const bool textFile = state.TextFileMode && slot < 1 &&
                          (settings.altPrinter.isEmpty() ||
                           !installed.contains(settings.altPrinter, Qt::CaseSensitive));
    const std::optional<QString> name = textFile ? std::optional(print::PdfDevice::deviceName())
                                                 : PrinterLocate(slot, settings, installed);
    // device_ and deviceSlot_ still hold the earlier choice in this case.
    if (!name)
        return false;
    // The entry is made on first use and not erased while the channel lives, so the raw pointer in
    // device_ stays valid. If opening gave no device, the entry stays empty and the next select
    // tries again.
    std::unique_ptr<print::PrintDevice>& d = devices_[*name];
    if (!d)
        d = openDevice(*name);
    device_ = d.get();
    deviceSlot_ = slot;
    return device_ != nullptr;
}

// Job number 42 with the extension "html" gives the file 42.html in the mail folder.
QString DeviceChannel::mailFile(const EngineState& s, const QString& extension) const {
    const QString folder = sources_.mailFolder ? sources_.mailFolder() : QString();
    // The extension comes from the form text: it stays a name inside the mail folder.
    return QDir(folder).filePath(QString::number(s.KuvertixJobNr) + u'.' +
                                 core::cleanFileName(extension));
}

// Makes way for the spool file and hands its name to the device. If the folder does not exist
// there is nothing to remove, and the name is passed on all the same.
bool DeviceChannel::clearSpoolFile(EngineState& s) {
    const QString& spool = form_.spoolFile;
    const QFileInfo info(spool);
    if (info.absoluteDir().exists()) {
        // What an earlier fax left; only a plain file, never a folder or a link.
        if (info.isFile() && !info.isSymLink())
            QFile::remove(spool);
        // Asks the disk anew, since `info` may hold what it read before the removal. A link whose
        // target is gone counts as not existing for exists(), hence the separate test for links.
        if (QFileInfo::exists(spool) || info.isSymLink()) {
            ui::showError(QStringLiteral("Spooler-Datei \"") + spool +
                          QStringLiteral("\" existiert bereits und konnte nicht gelöscht werden!"));
            s.Running = false;
            return false;
        }
    }
    // Only the fax spool device takes the file name; on another device the fax run goes on without
    // it.
    if (auto* fax = dynamic_cast<print::FaxSpoolDevice*>(device_))
        fax->setSpoolFile(spool);
    return true;
}

// False means only that the user cancelled. A known number, an output other than the printer or a
// missing prompt need no question and count as success.
bool DeviceChannel::askFaxNumber(EngineState& s) {
    if (s.FaxNummerBekannt || s.Ausgabe != AusgabeModus::Drucker || !sources_.faxPrompt)
        return true;
    const std::optional<FaxAnswer> answer = sources_.faxPrompt();
    if (!answer)
        return false;
    s.FaxNummer = answer->number;
    s.AGBMitschicken = answer->agb;
    // An empty number is a valid answer, with nothing to put on the clipboard.
    if (s.FaxNummer.isEmpty())
        return true;
    const bool copied = sources_.clipboard ? sources_.clipboard(s.FaxNummer) : [&s] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (!clipboard)
            return false;
        clipboard->setText(s.FaxNummer);
        // setText() reports no result, so reading the text back is how a failure is noticed.
        return clipboard->text() == s.FaxNummer;
    }();
    // The run goes on: the number can still be typed into the fax driver's own dialog.
    if (!copied)
        ui::showError(QStringLiteral("Fehler beim Schreiben der Faxnummer in die Zwischenablage!"));
    return true;
}

bool DeviceChannel::start(EngineState& s, int slot, const QString& title, bool landscape) {
    started_ = open(s, slot, title, landscape);
    return started_;
}

bool DeviceChannel::open(EngineState& s, int slot, const QString& title, bool landscape) {
    // Must come before the flags below are reset: select() may finish a job on another slot, and
    // finish() reads PageDirty to decide whether that job is printed or dropped.
    if (!select(s, slot))
        return false;
    s.Running = true;
    // An import reads its file: no job starts on the device, which only lends its metrics.
    if (s.ImportMode) {
        s.PageDirty = false;
        s.OutputProduced = false;
        return true;
    }
    // Has to stand before the test of TextFileMode: the two flags send the run down the text path,
    // where it returns without opening a file.
    if (form_.documentExport) {
        s.OutputSuppressed = true;
        s.TextFileMode = true;
    }
    // A text file takes the lines; the device only lends its metrics.
    if (s.TextFileMode) {
        s.PageDirty = false;
        s.OutputProduced = false;
        s.LastSlot = slot;
        if (s.OutputSuppressed)
            return true;
        bool opened = false;
        if (s.Ausgabe == AusgabeModus::Kuvertix) {
            if (form_.mailExtension.isEmpty())
                ui::showError(QStringLiteral("Das Formular \"") + form_.name +
                              QStringLiteral("\" ist nicht für Kuvertix geeignet!"));
            else
                opened = textFiles_.openAt(mailFile(s, form_.mailExtension));
        } else {
            const QString folder =
                sources_.textFolder ? sources_.textFolder() : os::programFolder();
            opened = textFiles_.open(s, title, folder);
            // Side files are numbered from 1, and an empty name keeps its number: with an empty
            // first and a filled second entry only side file 2 is opened. The first failure ends
            // the loop and makes the whole start fail.
            for (int i = 0; opened && i < form_.sideFiles.size(); ++i)
                if (!form_.sideFiles[i].isEmpty())
                    opened = textFiles_.openSide(i + 1, form_.sideFiles[i]);
        }
        if (!opened) {
            s.Running = false;
            return false;
        }
        return true;
    }
    // Done before the job starts, so that the device knows its spool file by then.
    if (!form_.spoolFile.isEmpty() && s.Ausgabe == AusgabeModus::Fax && !clearSpoolFile(s))
        return false;
    if (slot == 9 && !askFaxNumber(s)) {
        s.Running = false;
        s.PageDirty = false;
        s.OutputProduced = false;
        return false;
    }
    print::PrintDevice& d = *device_;
    // Raw lines need a driver that passes them through; the margins do not matter to them.
    if (form_.directPrint && !d.supportsRaw()) {
        ui::showError(print::PrintDevice::noDirectPrintText());
        s.Running = false;
        return false;
    }
    // False when an earlier run left its job open on this slot. This run then joins it and
    // PageDirty stays as it is; resetting it could make finish() drop the earlier pages.
    const bool begins = !d.isActive();
    if (begins) {
        if (auto* pdf = dynamic_cast<print::PdfDevice*>(&d)) {
            pdf->setSuggestedFileName(core::cleanFileName(title) + QStringLiteral(".pdf"));
            // The exchange empties pdfFile_, so a preset path serves one job and cannot overwrite
            // its file with the next.
            if (!pdfFile_.isEmpty())
                pdf->setTargetFile(std::exchange(pdfFile_, QString()));
        }
        if (!d.start(title, landscape)) {
            ui::showError(d.errorText().isEmpty() ? QStringLiteral("Printer-Error!")
                                                  : d.errorText());
            s.Running = false;
            return false;
        }
        s.PageDirty = false;
        s.OutputProduced = false;
    }
    // Taken anew for each run, also within a joined job, so that discardRun() goes back to the
    // start of this run and not of the job.
    runMark_ = d.mark();
    const print::DeviceMetrics m = d.metrics();
    s.DpiX = m.dpiX;
    s.DpiY = m.dpiY;
    const PrintMargins margins =
        computePrintMargins(m, form_.margins, form_.label, form_.name, d.name());
    if (!margins.error.isEmpty() && !form_.directPrint) {
        ui::showError(margins.error);
        // A job kept open from earlier runs keeps what they printed.
        if (begins)
            d.finish(print::FinishMode::Discard);
        s.Running = false;
        return false;
    }
    s.LastSlot = slot;
    return true;
}

void DeviceChannel::newPage(EngineState&) {
    if (device_ && device_->isActive())
        device_->newPage();
}

// Ends the text files or the device job, depending on the mode, and clears the slots in either
// case so that the next select() finds no open job.
void DeviceChannel::finish(EngineState& s, bool closeFiles) {
    if (s.TextFileMode) {
        // The mail file stays open here unless the control area has a file of its own.
        const bool mailOpen =
            s.Ausgabe == AusgabeModus::Kuvertix && form_.controlExtension.isEmpty();
        // close() has to be the left operand: with Running tested first, the files of a stopped
        // run would stay open. A failed close counts as a failed job only if the run was still
        // going.
        if (closeFiles && !mailOpen && !s.OutputSuppressed && textFiles_.isOpen())
            lastJobFailed_ = !textFiles_.close(s.Running) && s.Running;
    } else if (device_ && device_->isActive()) {
        const bool print = s.PageDirty;
        const bool done =
            device_->finish(print ? print::FinishMode::Print : print::FinishMode::Discard);
        // Dropping an empty job is no failure, whatever the device returns.
        lastJobFailed_ = print && !done;
        if (!done && !device_->errorText().isEmpty())
            ui::showError(device_->errorText());
        // A dropped job leaves written_ at the file of the PDF job before it.
        if (print)
            if (auto* pdf = dynamic_cast<print::PdfDevice*>(device_))
                written_ = pdf->writtenFile();
    }
    s.OpenJobSlot = 0;
    s.LastSlot = 0;
}

void DeviceChannel::discardRun(EngineState&) {
    if (device_ && device_->isActive())
        device_->rollBack(runMark_);
}

bool DeviceChannel::busy(const EngineState&) const {
    // Jobs are handed over whole at their finish; no device prints behind the program's back.
    return false;
}

QString DeviceChannel::writtenPdf() const {
    return written_;
}

}  // namespace vx::printforms
