#include "platform/db/DbError.h"
#include "platform/db/ValueCodec.h"

#include <gtest/gtest.h>

using namespace vx::db;

TEST(ValueCodec, TypedValuesGoToTheirStoredFormsAndBack) {
    struct Case {
        FieldType type;
        QVariant typed;
        QVariant stored;
    };
    const Case cases[] = {
        {FieldType::Date, QDate(2024, 2, 29), QString("2024-02-29")},
        {FieldType::Date, QDate(1900, 1, 1), QString("1900-01-01")},
        {FieldType::Date, QDate(3999, 12, 31), QString("3999-12-31")},
        {FieldType::Time, QTime(9, 5, 7, 42), QString("09:05:07.042")},
        {FieldType::DateTime, QDateTime(QDate(2024, 12, 24), QTime(23, 59, 59, 999)),
         QString("2024-12-24T23:59:59.999")},
        {FieldType::DateTime, QDateTime(QDate(987, 3, 4), QTime(0, 5, 6, 7)),
         QString("0987-03-04T00:05:06.007")},
        {FieldType::DateTime, QDateTime(QDate(1899, 12, 31), QTime(0, 0)),
         QString("1899-12-31T00:00:00.000")},
        {FieldType::Boolean, true, qint64(1)},
        {FieldType::Boolean, false, qint64(0)},
        {FieldType::Smallint, -32768, qint64(-32768)},
        {FieldType::Integer, 2147483647, qint64(2147483647)},
        {FieldType::Float, 1.25, 1.25},
        {FieldType::String, QString("Äpfel"), QString("Äpfel")},
        {FieldType::String, QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant stored = codec::toStorage(c.type, c.typed, "F");
        EXPECT_EQ(stored, c.stored)
            << fieldTypeName(c.type).toStdString() << " " << c.typed.toString().toStdString();
        EXPECT_EQ(codec::fromStorage(c.type, stored), c.typed)
            << fieldTypeName(c.type).toStdString() << " " << c.stored.toString().toStdString();
    }
    // The empty text is blank for every type.
    for (FieldType t : {FieldType::String, FieldType::Date, FieldType::Integer, FieldType::Float,
                        FieldType::Boolean})
        EXPECT_TRUE(codec::toStorage(t, QString(""), "F").isNull());
}

TEST(ValueCodec, RefusesWhatTheTypeCannotHold) {
    struct Case {
        FieldType type;
        QVariant value;
    };
    const Case cases[] = {
        {FieldType::Smallint, 32768},
        {FieldType::Integer, qint64(1) << 31},
        {FieldType::Word, -1},
        {FieldType::Integer, QString("zwölf")},
        {FieldType::Float, QString("x")},
        {FieldType::Date, QString("31.02.2024")},
        {FieldType::Boolean, QString("vielleicht")},
    };
    for (const Case& c : cases) {
        try {
            codec::toStorage(c.type, c.value, "F");
            ADD_FAILURE() << "took " << c.value.toString().toStdString();
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::InvalidValue);
        }
    }
}

TEST(ValueCodec, DateTextsAreTakenAsTheGeneralParseTakesThem) {
    const char* texts[] = {"2024-02-29", "2023-02-29",  "2024-13-01",  "2024-00-10", "2024-04-31",
                           "0000-01-01", "0001-01-01",  "9999-12-31",  "2024-1-05",  "2024-01-5x",
                           "2024/01/05", " 2024-01-05", "2024-01-05 ", "+024-01-05", "２024-01-05"};
    for (const char* t : texts) {
        const QString text = QString::fromUtf8(t);
        const QDate expected = QDate::fromString(text, "yyyy-MM-dd");
        try {
            const QVariant stored = codec::toStorage(FieldType::Date, text, "F");
            EXPECT_TRUE(expected.isValid()) << t;
            EXPECT_EQ(stored, QVariant(expected.toString("yyyy-MM-dd"))) << t;
        } catch (const DbError& e) {
            EXPECT_FALSE(expected.isValid()) << t;
            EXPECT_EQ(e.code(), ErrorCode::InvalidValue) << t;
        }
    }
}
