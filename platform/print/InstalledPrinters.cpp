/*
 * Builds the list of printer names, the system's queues first and the two internal devices at the
 * end.
 */
#include "platform/print/InstalledPrinters.h"

#include "platform/print/PdfDevice.h"

#include <QPrinterInfo>

namespace vx::print {

QStringList ListInstalledPrinters() {
    return ListInstalledPrinters(QPrinterInfo::availablePrinterNames());
}

QString faxSpoolDeviceName() {
    return QStringLiteral("Velmarix Fax-Spool");
}

QStringList ListInstalledPrinters(const QStringList& queues) {
    QStringList names = queues;
    for (const QString& own : {PdfDevice::deviceName(), faxSpoolDeviceName()}) {
        // Removing before appending keeps the name single and its place fixed: "Velmarix PDF", "A"
        // becomes "A", "Velmarix PDF", "Velmarix Fax-Spool".
        names.removeAll(own);
        names << own;
    }
    return names;
}

}  // namespace vx::print
