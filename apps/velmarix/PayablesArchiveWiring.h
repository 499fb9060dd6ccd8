#pragma once

#include "accounting/payables/ArchivPort.h"

#include <QString>

namespace vx::app {

// The incoming invoices' way into the file archive: scanned files filed for a payable, the
// number of its files and opening them. Each slot does nothing while the archive is not in use.
accounting::payables::ArchivPort payablesArchive();
// The archive's scan-import folder while the archive is in use and the folder exists; empty
// otherwise.
QString payablesScanFolder();
// Shows `folder` in the desktop's file manager through the archive's file steps.
bool showPayablesScanFolder(const QString& folder);

}  // namespace vx::app
