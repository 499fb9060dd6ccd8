#pragma once

#include "platform/db/TableDef.h"

#include <QString>
#include <optional>

namespace vx::printforms {

// How one side of a comparison compares; the trace shows the names.
enum class CompareType {
    String = 0,
    Integer = 1,
    Float = 2,
    Date = 3,
    StringX = 4,
    IntegerX = 5,
    FloatX = 6,
    DateX = 7,
    Boolean = 8,
};

QString compareTypeName(CompareType type);

// The type of a formatted table value; types without a comparison of their own are text.
CompareType compareTypeOf(std::optional<db::FieldType> type);

// A value that is no table field's compares by its value-kind code.
CompareType refineByBufferIndex(CompareType type, int bufferIndex);

// Value-kind codes of the variables and the ini values.
namespace ValueCode {
inline constexpr int IniVariable = -61;
inline constexpr int FirstInteger = -10;
inline constexpr int FirstFloat = -20;
inline constexpr int FirstString = -30;
inline constexpr int FirstDate = -40;
inline constexpr int Selection1 = -49;
inline constexpr int Selection2 = -48;
// The file name and the e-mail address of the output are texts though their codes are low.
inline constexpr int OutputFile = -98;
inline constexpr int OutputMail = -97;
}  // namespace ValueCode

}  // namespace vx::printforms
