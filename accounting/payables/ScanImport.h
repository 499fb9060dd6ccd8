#pragma once

#include "accounting/payables/ArchivPort.h"

#include <QString>
#include <QStringList>

namespace vx::accounting::payables {

// The payable the scanned files are filed for.
struct ScanPosten {
    int id = 0;
    QString jahr, lfdNr;
    QString adresse;  // the supplier text
};

// The regular files directly in `ordner` (hidden and read-only ones too; no links, no
// subfolders), in name order.
QStringList ScanDateien(const QString& ordner);

// Files every scanned file of `ordner` for `op` through the archive after the question (none:
// the message), each as "ER" + year + "-" + number; stops at the first that cannot be filed.
// The number of files filed.
int ScanImport(const ArchivPort& archiv, const QString& ordner, const ScanPosten& op);

}  // namespace vx::accounting::payables
