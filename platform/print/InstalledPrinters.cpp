#include "platform/print/InstalledPrinters.h"

#include "platform/print/PdfDevice.h"

#include <QPrinterInfo>

namespace vx::print {

QStringList ListInstalledPrinters() {
    return ListInstalledPrinters(QPrinterInfo::availablePrinterNames());
}

QStringList ListInstalledPrinters(const QStringList& queues) {
    QStringList names = queues;
    names.removeAll(PdfDevice::deviceName());
    names << PdfDevice::deviceName();
    return names;
}

}  // namespace vx::print
