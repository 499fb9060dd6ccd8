#pragma once

#include <QStringList>

namespace vx::print {

// The CUPS queues of this machine followed by the program's own devices.
QStringList ListInstalledPrinters();
// The same list built from given queue names (a queue named like an internal device is kept once).
QStringList ListInstalledPrinters(const QStringList& queues);

}  // namespace vx::print
