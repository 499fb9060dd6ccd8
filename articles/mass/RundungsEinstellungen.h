#pragma once

#include "articles/mass/PreisfindungLauf.h"

#include <QString>

namespace vx::articles {

// The rounding options of the sales-price calculation in section Rundung of the settings file
// at `path`; missing keys give the defaults.
RundungsOptionen LoadRundung(const QString& path);
// Writes them back, changing only their own lines. False (with `error` set) when the file could
// not be written.
bool SaveRundung(const QString& path, const RundungsOptionen& o, QString* error = nullptr);

}  // namespace vx::articles
