#pragma once

#include "platform/db/TableDef.h"

#include <QString>

namespace vx::core::schema {

// Display names of a field kind (0 data, 1 calculated, 2 lookup, 3 internal calculated,
// 4 aggregate) and of a field type in the engine's numbering (1 string ... 16 memo).
QString FieldKindName(int kind);
QString FieldTypeName(int type);

// The engine number of a layout type, so that FieldTypeName names it.
int fieldTypeNumber(db::FieldType type);

}  // namespace vx::core::schema
