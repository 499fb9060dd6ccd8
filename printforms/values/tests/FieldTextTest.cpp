/*
 * Runs one table of value, field type and expected text through FeldText.
 */
#include "printforms/values/FieldText.h"

#include <gtest/gtest.h>

#include <QDate>

namespace vx::printforms {
namespace {

using db::FieldType;

struct TextCase {
    QVariant value;
    FieldType type;
    const char* expect;
};

TEST(FieldText, EachTypeReadsAsItsRawGermanText) {
    // The texts carry no grouping and no padded decimals: 1234567.25 reads 1234567,25 and 3.0
    // reads 3. A DateTime at midnight loses its time part, while one at 08:01:02 keeps it. A null
    // gives an empty text, not a zero, even for an Integer.
    const TextCase cases[] = {
        {QVariant(), FieldType::Integer, ""},
        {QVariant(), FieldType::String, ""},
        {42, FieldType::Integer, "42"},
        {-7, FieldType::Smallint, "-7"},
        {1.5, FieldType::Float, "1,5"},
        {0.1 + 0.2, FieldType::Float, "0,30000000000000004"},
        {1234567.25, FieldType::Currency, "1234567,25"},
        {3.0, FieldType::Float, "3"},
        {true, FieldType::Boolean, "True"},
        {false, FieldType::Boolean, "False"},
        {QDate(2024, 3, 5), FieldType::Date, "05.03.2024"},
        {QTime(9, 30), FieldType::Time, "09:30:00"},
        {QDateTime(QDate(2024, 3, 5), QTime(0, 0)), FieldType::DateTime, "05.03.2024"},
        {QDateTime(QDate(2024, 3, 5), QTime(8, 1, 2)), FieldType::DateTime, "05.03.2024 08:01:02"},
        {QStringLiteral("Müller"), FieldType::String, "Müller"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FeldText(c.value, c.type), QString::fromUtf8(c.expect)) << c.expect;
}

}  // namespace
}  // namespace vx::printforms
