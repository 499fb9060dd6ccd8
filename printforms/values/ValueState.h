#pragma once

#include "platform/db/TableDef.h"
#include "printforms/conditions/FormVariables.h"

#include <QString>
#include <QVariant>
#include <array>

namespace vx::db {
class Field;
}

namespace vx::printforms {

// The findings of the last value reference; conditions and the formatter read them.
struct ValueState {
    bool SondVar = false;
    const db::Field* CurrentField = nullptr;
    double CurrentValue = 0;
    int BufferIndex = 0;
    int MeasuredValue = 0;
    QString ReferenceRest;
    bool RawReference = false;
    db::FieldType CurrentFieldType = db::FieldType::String;
    bool ValueEmpty = false;
    // False when an assignment found no evaluator to run it.
    bool AssignmentHandled = true;
    // Set for a block-text position description, with its print class; cleared when used.
    bool BlockText = false;
    int BlockTextClass = 0;
    // The key list of a multi-key locate.
    int KeyCount = 0;
    std::array<QVariant, 8> Keys{};
    bool AllKeysEmpty = true;
};

}  // namespace vx::printforms
