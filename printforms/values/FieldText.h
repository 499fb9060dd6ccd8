#pragma once

#include "platform/db/TableDef.h"

#include <QString>
#include <QVariant>

namespace vx::printforms {

// A field's value as the form language reads it raw: integers in decimal, floats in their
// shortest form with ",", dates "dd.mm.yyyy", times "hh:mm:ss", Booleans "True"/"False"; a null
// value is the empty text. Conditions compare this text; the formatter starts from it.
QString FeldText(const QVariant& value, db::FieldType type);

}  // namespace vx::printforms
