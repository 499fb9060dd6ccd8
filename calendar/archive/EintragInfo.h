#pragma once

#include "core/protocol/FieldProtocol.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace vx::calendar {

class TDatenModulFileLink;

// A size in bytes as the info panel shows it: "." before each of the last three groups of
// three digits.
QString InfoGroesse(qint64 bytes);

// The info panel's lines of the module's current entry, name and value parted by a tab: the
// stored file or folder (or its path and that it is missing), then its links named by
// `linkText`. The version texts of other platforms have no counterpart here and are left out.
QStringList EintragInfo(TDatenModulFileLink& modul,
                        const std::function<QString(const core::RecordContext&)>& linkText);

}  // namespace vx::calendar
