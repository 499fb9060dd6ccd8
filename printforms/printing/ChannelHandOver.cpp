/*
 * Carries a running form's output to its DeviceChannel. A page feed opens a page on the current
 * device, or closes the job and starts another on the pending printer slot; text lines go to the
 * channel's text files.
 */
#include "printforms/printing/ChannelHandOver.h"

#include "platform/ui/DialogService.h"
#include "printforms/channel/DeviceChannel.h"
#include "printforms/language/FormState.h"

namespace vx::printforms {

bool ChannelHandOver::pageFeed(FormState& s) {
    EngineState& e = s.engine;
    if (e.ImportMode || e.TextFileMode || s.form.directPrint)
        return true;
    // Zero or below means that no printer change is pending, so the feed is a plain new page.
    if (e.PendingPrinterSlot <= 0) {
        channel_.newPage(e);
        return true;
    }
    print::PrintDevice* before = channel_.device();
    const QString title = before ? before->title() : QString();
    bool landscape = before && before->landscape();
    // Title, orientation and page number are read before the old job ends, and the number is put
    // back after the restart: page 3 stays page 3 on the new printer.
    const int page = s.page.pageNumber;
    // The pages so far print on the old slot; the job goes on on the new one.
    channel_.finish(e, true);
    if (e.PendingOrientationFlip)
        landscape = !landscape;
    const bool started = channel_.start(e, e.PendingPrinterSlot, title, landscape);
    if (!started || !channel_.device()) {
        ui::showError(QStringLiteral("Fehler beim Druckerwechsel!"));
        e.Running = false;
        e.PendingPrinterSlot = 0;
        e.PendingOrientationFlip = false;
        return false;
    }
    s.setDevice(*channel_.device());
    if (restart_)
        restart_(s);
    s.page.pageNumber = page;
    e.PageDirty = true;
    return true;
}

void ChannelHandOver::writeText(FormState&, const QString& text) {
    channel_.textFiles().write(text);
}

void ChannelHandOver::endTextLine(FormState&) {
    channel_.textFiles().endLine();
}

}  // namespace vx::printforms
