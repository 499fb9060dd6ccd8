#pragma once

#include "shipping/ups/UpsExportLine.h"

namespace vx::db {
class Table;
}

namespace vx::shipping::ups {

// The sending firm of the exchange file: the client record `mandanten` stands on, with the
// home country's two-letter code the caller knows.
UpsSender UpsSenderDesMandanten(db::Table& mandanten, const QString& homeCountry);

}  // namespace vx::shipping::ups
