#pragma once

#include <QString>
#include <QStringList>

namespace vx::print {

// The internal device that renders a fax into the converter's spool file (slot 9 without a
// CUPS fax queue).
QString faxSpoolDeviceName();

// The CUPS queues of this machine followed by the program's own devices.
QStringList ListInstalledPrinters();
// The same list built from given queue names (a queue named like an internal device is kept once).
QStringList ListInstalledPrinters(const QStringList& queues);

}  // namespace vx::print
