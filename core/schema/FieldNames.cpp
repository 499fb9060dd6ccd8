/*
 * Translates between field kinds or types, their numbers and their names. Numbers without a name
 * give a fixed text instead of an error, and fieldTypeNumber() yields the numbers FieldTypeName()
 * reads, so the two lists must be kept in step.
 */
#include "core/schema/FieldNames.h"

namespace vx::core::schema {

QString FieldKindName(int kind) {
    switch (kind) {
        case 0:
            return QStringLiteral("Data");
        case 1:
            return QStringLiteral("Calculated");
        case 2:
            return QStringLiteral("Lookup");
        case 3:
            return QStringLiteral("InternalCalc");
        case 4:
            return QStringLiteral("Aggregate");
    }
    // Lower case here, while FieldTypeName() answers "Unbekannt"; comparisons must respect that.
    return QStringLiteral("unbekannt");
}

QString FieldTypeName(int type) {
    switch (type) {
        case 1:
            return QStringLiteral("String");
        case 2:
        // Two numbers share this name, so it cannot be turned back into one number: Word becomes 4
        // and then "Smallint".
        case 4:  // word
            return QStringLiteral("Smallint");
        case 3:
            return QStringLiteral("Integer");
        case 5:
            return QStringLiteral("Boolean");
        case 6:
            return QStringLiteral("Float");
        case 7:
            return QStringLiteral("Currency");
        case 8:
            return QStringLiteral("BCD");
        case 9:
            return QStringLiteral("Date");
        case 10:
            return QStringLiteral("Time");
        case 11:
            return QStringLiteral("DateTime");
        case 14:
            return QStringLiteral("AutoInc");
        case 15:
            return QStringLiteral("Blob");
        case 16:
            return QStringLiteral("Memo");
    }
    // Reached for 0 and for the gaps 12 and 13, among others.
    return QStringLiteral("Unbekannt");
}

// Maps each type by hand, so the numbers do not depend on the order of the enum.
int fieldTypeNumber(db::FieldType type) {
    using db::FieldType;
    switch (type) {
        case FieldType::String:
            return 1;
        case FieldType::Smallint:
            return 2;
        case FieldType::Integer:
            return 3;
        case FieldType::Word:
            return 4;
        case FieldType::Boolean:
            return 5;
        case FieldType::Float:
            return 6;
        case FieldType::Currency:
            return 7;
        case FieldType::BCD:
            return 8;
        case FieldType::Date:
            return 9;
        case FieldType::Time:
            return 10;
        case FieldType::DateTime:
            return 11;
        case FieldType::AutoInc:
            return 14;
        case FieldType::Blob:
            return 15;
        case FieldType::Memo:
            return 16;
    }
    // A type without a case gives 0, which FieldTypeName() shows as "Unbekannt".
    return 0;
}

}  // namespace vx::core::schema
