/*
 * Turns a list of field descriptions into one record string, appending field by field. Position
 * and total length are checked against the text built so far, so a wrong layout throws instead of
 * shifting the fields behind it.
 */
#include "accounting/export/FixedRecord.h"

#include "accounting/export/ExportFields.h"

#include <stdexcept>
#include <string>

namespace vx::accounting::exports {

namespace {

[[noreturn]] void layoutFault(const FixedField& f, const char* what) {
    throw std::logic_error("record field at " + std::to_string(f.pos) + ": " + what);
}

QString fieldText(const FixedField& f) {
    switch (f.kind) {
        case FixedField::Kind::N:
            return PadExportNumber(f.value, f.width);
        case FixedField::Kind::T:
            return PadExportText(f.value, f.width);
        case FixedField::Kind::D:
            // FormatExportDate() takes no width and would ignore this one, so another width is
            // refused here.
            if (f.width != 6)
                layoutFault(f, "a date is six characters");
            return FormatExportDate(f.date);
        case FixedField::Kind::Blank:
            return QString(f.width, QLatin1Char(' '));
        case FixedField::Kind::Literal:
            if (f.value.size() != f.width)
                layoutFault(f, "literal of another width");
            return f.value;
    }
    layoutFault(f, "unknown kind");
}

}  // namespace

QString FixedRecord(int length, const std::vector<FixedField>& fields) {
    QString record;
    record.reserve(length);
    for (const FixedField& f : fields) {
        // Positions start at 1: after fields of 1 and 6 characters the record holds 7, and the
        // next field must say 8.
        if (f.pos != record.size() + 1 || f.width < 0)
            layoutFault(f, "gap or overlap");
        record += fieldText(f);
    }
    // Catches a missing or surplus field at the end, which the position check cannot see.
    if (record.size() != length)
        throw std::logic_error("record of " + std::to_string(record.size()) + " characters, not " +
                               std::to_string(length));
    return record;
}

QString FixedRecord(int length, std::initializer_list<FixedField> fields) {
    return FixedRecord(length, std::vector<FixedField>(fields));
}

}  // namespace vx::accounting::exports
