/*
 * Chooses how values are compared, from a database field type or from a numeric value code, and
 * gives each comparison type a printable name. The functions keep no state, and inputs they do not
 * single out fall back to a default.
 */
#include "printforms/conditions/CompareType.h"

namespace vx::printforms {

QString compareTypeName(CompareType type) {
    // The switch has no default, so compilers that check enum switches can point out a new type
    // without a name. The return below it serves values outside the enum.
    switch (type) {
        case CompareType::String:
            return QStringLiteral("ctString");
        case CompareType::Integer:
            return QStringLiteral("ctInteger");
        case CompareType::Float:
            return QStringLiteral("ctFloat");
        case CompareType::Date:
            return QStringLiteral("ctDate");
        case CompareType::StringX:
            return QStringLiteral("ctStringX");
        case CompareType::IntegerX:
            return QStringLiteral("ctIntegerX");
        case CompareType::FloatX:
            return QStringLiteral("ctFloatX");
        case CompareType::DateX:
            return QStringLiteral("ctDateX");
        case CompareType::Boolean:
            return QStringLiteral("ctBoolean");
    }
    return QStringLiteral("unbekannt");
}

CompareType compareTypeOf(std::optional<db::FieldType> type) {
    // A missing field type is compared as text, just like the types not listed below.
    if (!type)
        return CompareType::String;
    switch (*type) {
        case db::FieldType::Smallint:
        case db::FieldType::Integer:
        case db::FieldType::Word:
        case db::FieldType::AutoInc:
            return CompareType::Integer;
        case db::FieldType::Float:
        case db::FieldType::Currency:
            return CompareType::Float;
        case db::FieldType::Date:
            return CompareType::Date;
        case db::FieldType::Boolean:
            return CompareType::Boolean;
        default:
            return CompareType::String;
    }
}

CompareType refineByBufferIndex(CompareType type, int code) {
    // The single codes are tested before the ranges, because a range test further down could
    // otherwise claim them first.
    if (code == ValueCode::IniVariable)
        return CompareType::String;
    if (code == ValueCode::OutputFile || code == ValueCode::OutputMail)
        return CompareType::StringX;
    // From here each test relies on the ones before it, so the order must stay and the limits must
    // ascend. A code from FirstDate up to just below FirstString is a date, for example.
    if (code < ValueCode::FirstDate)
        return CompareType::IntegerX;
    if (code < ValueCode::FirstString)
        return CompareType::DateX;
    if (code < ValueCode::FirstFloat)
        return CompareType::StringX;
    if (code < ValueCode::FirstInteger)
        return CompareType::FloatX;
    // What is left below zero starts at FirstInteger. Codes from 0 up keep the type the caller
    // passed in.
    if (code < 0)
        return CompareType::IntegerX;
    return type;
}

}  // namespace vx::printforms
