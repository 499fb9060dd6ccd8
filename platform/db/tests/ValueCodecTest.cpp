/*
 * Checks the codec that turns typed field values into what SQLite stores and back, and that moves
 * such values through statements. The conversion tests run tables of cases through toStorage and
 * fromStorage without a database. Where Qt itself settles the right answer, as with null variants
 * and date texts, it is asked at run time instead of listing verdicts. The last two tests use an
 * in-memory database, one for reading into a reused slot, the other for binding texts.
 */
#include "platform/db/DbError.h"
#include "platform/db/SqliteValues.h"
#include "platform/db/ValueCodec.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDate>
#include <limits>
#include <memory>

using namespace vx::db;

TEST(ValueCodec, TypedValuesGoToTheirStoredFormsAndBack) {
    struct Case {
        FieldType type;
        QVariant typed;
        QVariant stored;
    };
    // The rows include edges of the types: a leap day, a year padded to 0987, milliseconds padded
    // to 042, the lowest and highest numbers. The lowest int is written -2147483647 - 1 because
    // 2147483648 does not fit an int, so negating it would give a wider kind. An absent value
    // stays absent both ways.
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
        {FieldType::Smallint, 32767, qint64(32767)},
        {FieldType::Integer, 2147483647, qint64(2147483647)},
        {FieldType::Integer, -2147483647 - 1, qint64(-2147483647 - 1)},
        {FieldType::Word, 0, qint64(0)},
        {FieldType::Word, 65535, qint64(65535)},
        {FieldType::AutoInc, 7, qint64(7)},
        {FieldType::Float, 1.25, 1.25},
        {FieldType::Currency, 9.95, 9.95},
        {FieldType::String, QString("Äpfel"), QString("Äpfel")},
        {FieldType::Memo, QString("Zeile 1\nZeile 2"), QString("Zeile 1\nZeile 2")},
        {FieldType::String, QVariant(), QVariant()},
    };
    for (const Case& c : cases) {
        const QVariant stored = codec::toStorage(c.type, c.typed, "F");
        // QVariant compares numbers by value across kinds, so an int 7 would equal a qint64 7
        // here. The next test compares the meta types as well.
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

// The plain kinds are made in place rather than by QVariant's constructors: they must be the
// same values, of the same kind, and a text must share the stored one and outlive it.
TEST(ValueCodec, PlainKindsMadeInPlaceAreTheValuesQVariantMakes) {
    struct Case {
        FieldType type;
        QVariant stored;
        QVariant typed;
    };
    const Case cases[] = {
        {FieldType::String, QString("Äpfel und Birnen aus dem Alten Land"),
         QString("Äpfel und Birnen aus dem Alten Land")},
        {FieldType::Memo, QString("x"), QString("x")},
        {FieldType::Float, -0.5, -0.5},
        {FieldType::Currency, 1e300, 1e300},
        {FieldType::Integer, qint64(-2147483647 - 1), int(-2147483647 - 1)},
        {FieldType::Smallint, qint64(7), 7},
        {FieldType::Boolean, qint64(2), true},
        {FieldType::Boolean, qint64(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fieldTypeName(c.type).toStdString() + " " + c.stored.toString().toStdString());
        // On the heap so that it can be destroyed while v is still in use: v must hold its own
        // reference to the text, not point into this variant.
        auto stored = std::make_unique<QVariant>(c.stored);
        QVariant v = codec::fromStorage(c.type, *stored);
        EXPECT_EQ(v.metaType(), c.typed.metaType());
        EXPECT_FALSE(v.isNull());
        EXPECT_EQ(v, c.typed);
        EXPECT_EQ(v.toString(), c.typed.toString());
        if (c.typed.typeId() == QMetaType::QString) {
            EXPECT_TRUE(v.toString().isSharedWith(stored->toString()));
            stored.reset();
        }
        // Overwriting v releases one of two references to the same value. A variant built with a
        // wrong reference count would damage the copy here.
        QVariant copy = v;
        v = QVariant();
        EXPECT_EQ(copy, c.typed);
    }
}

// The in-place test must give what the library gives for every kind of variant, also those
// made typed but empty, null texts and pointers.
TEST(ValueCodec, BlankIsWhatTheLibrarySaysOfAVariant) {
    int n = 3;
    // isNull speaks of the variant, not of the value inside: an int variant made without a value
    // is null, one holding QString() or QDate() is not. So blank says false to an empty text,
    // although toStorage stores that same text as null.
    const QVariant cases[] = {QVariant(),
                              QVariant(QMetaType::fromType<int>()),
                              QVariant(QMetaType::fromType<QString>()),
                              QVariant(QMetaType::fromType<double>(), nullptr),
                              QVariant::fromValue(nullptr),
                              QVariant::fromValue(static_cast<int*>(nullptr)),
                              QVariant::fromValue(&n),
                              QVariant(0),
                              QVariant(qint64(0)),
                              QVariant(0.0),
                              QVariant(false),
                              QVariant(QString()),
                              QVariant(QString("")),
                              QVariant(QString("x")),
                              QVariant(QDate()),
                              QVariant(QDate(2026, 4, 1)),
                              QVariant(QByteArray()),
                              QVariant(qint64(-7)),
                              QVariant(2.5),
                              QVariant(true),
                              QVariant(QString("Köln")),
                              QVariant(QByteArray("ab"))};
    for (const QVariant& v : cases) {
        SCOPED_TRACE(v.metaType().name() ? v.metaType().name() : "invalid");
        EXPECT_EQ(codec::blank(v), !v.isValid() || v.isNull());
    }
}

TEST(ValueCodec, RefusesWhatTheTypeCannotHold) {
    struct Case {
        FieldType type;
        QVariant value;
    };
    // Several limits are passed by just one: 32768 where the first test still takes 32767, 65536
    // after 65535. The shifts are done in qint64, where 1 << 31 gives 2147483648, a value no int
    // can hold.
    const Case cases[] = {
        {FieldType::Smallint, 32768},
        {FieldType::Smallint, qint64(-32769)},
        {FieldType::Integer, qint64(1) << 31},
        {FieldType::Integer, -(qint64(1) << 31) - 1},
        {FieldType::AutoInc, qint64(1) << 40},
        {FieldType::Word, -1},
        {FieldType::Word, qint64(65536)},
        {FieldType::Float, std::numeric_limits<double>::quiet_NaN()},
        {FieldType::Integer, QString("zwölf")},
        {FieldType::Float, QString("x")},
        {FieldType::Date, QString("31.02.2024")},
        {FieldType::Boolean, QString("vielleicht")},
    };
    for (const Case& c : cases) {
        try {
            // This has to throw. Reaching the next line records a failure without leaving the
            // loop, so the remaining cases still run.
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
        // Qt's verdict on the text. toStorage must agree both ways: what it takes has to be a date
        // here, and what it refuses must not be.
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

// Compares two readers on the same row: readStoredInto, which writes over a long-lived slot, and
// readStored, which starts from nothing. Kind and value must agree whatever the slot held before.
TEST(ValueCodec, ASlotReadIntoAgainHoldsWhatAFreshReadGives) {
    // One slot takes each column in turn: kinds change, texts grow and shrink, ASCII follows
    // other letters and back, bytes that are no UTF-8. Every other read happens while a copy of
    // the slot is held, which must keep the value it had.
    struct Value {
        int kind;  // SQLITE_TEXT, SQLITE_INTEGER, SQLITE_FLOAT, SQLITE_BLOB or SQLITE_NULL
        QByteArray bytes;
        double number = 0;
    };
    // Two texts are split after \x9F because a hex escape takes in every hex digit that follows,
    // and the e would count as one. The blob states its length since it begins with a zero byte.
    const Value values[] = {
        {SQLITE_TEXT, "Berlin"},
        {SQLITE_TEXT, "Ulm"},
        {SQLITE_TEXT, "K\xC3\xB6ln"},
        {SQLITE_TEXT, "abc"},
        {SQLITE_TEXT,
         "Stra\xC3\x9F"
         "enbahnfahrer"},
        {SQLITE_TEXT, "Zugspitze"},
        {SQLITE_TEXT, "ab\xC3("},
        {SQLITE_TEXT, "\xF0\x9F\x98\x80x"},
        {SQLITE_TEXT, "xy"},
        {SQLITE_TEXT, ""},
        {SQLITE_TEXT,
         "Gie\xC3\x9F"
         "en"},
        {SQLITE_INTEGER, {}, 42},
        {SQLITE_INTEGER, {}, -7},
        {SQLITE_TEXT, "danach"},
        {SQLITE_FLOAT, {}, 1.5},
        {SQLITE_FLOAT, {}, -0.25},
        {SQLITE_NULL, {}},
        {SQLITE_NULL, {}},
        {SQLITE_BLOB, QByteArray("\0\1\2", 3)},
        {SQLITE_INTEGER, {}, 9},
        {SQLITE_TEXT, "Ende"},
        {SQLITE_NULL, {}},
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    // v has no declared type, so SQLite keeps each value in the kind it was bound with. n is
    // numbered on insertion, so ordering by it returns the rows in the order of the array.
    ASSERT_EQ(
        sqlite3_exec(db, "CREATE TABLE t(n INTEGER PRIMARY KEY, v)", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_stmt* insert = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "INSERT INTO t(v) VALUES (?)", -1, &insert, nullptr),
              SQLITE_OK);
    for (const Value& v : values) {
        switch (v.kind) {
            case SQLITE_TEXT:
                // SQLITE_TRANSIENT makes SQLite copy the bytes at once. The empty text passes a
                // non-null pointer with length 0 and stays a text; a null pointer would bind NULL.
                sqlite3_bind_text(insert, 1, v.bytes.constData(), int(v.bytes.size()),
                                  SQLITE_TRANSIENT);
                break;
            case SQLITE_BLOB:
                sqlite3_bind_blob(insert, 1, v.bytes.constData(), int(v.bytes.size()),
                                  SQLITE_TRANSIENT);
                break;
            case SQLITE_INTEGER:
                sqlite3_bind_int64(insert, 1, qint64(v.number));
                break;
            case SQLITE_FLOAT:
                sqlite3_bind_double(insert, 1, v.number);
                break;
            default:
                sqlite3_bind_null(insert, 1);
        }
        ASSERT_EQ(sqlite3_step(insert), SQLITE_DONE);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT v FROM t ORDER BY n", -1, &select, nullptr),
              SQLITE_OK);
    for (int pass = 0; pass < 2; ++pass) {
        QVariant slot, before;
        for (int i = 0; sqlite3_step(select) == SQLITE_ROW; ++i) {
            // The first pass holds a copy at rows 0, 2, 4 and so on, the second at rows 1, 3, 5,
            // so each change of value is met both with the slot's data shared and with the slot as
            // its only owner.
            const bool held = (i + pass) % 2 == 0;
            const QVariant copy = held ? slot : QVariant();
            codec::readStoredInto(select, 0, slot);
            const QVariant fresh = codec::readStored(select, 0);
            EXPECT_EQ(slot.typeId(), fresh.typeId()) << pass << " " << i;
            EXPECT_EQ(slot, fresh) << pass << " " << i;
            if (held) {
                // The copy was taken ahead of this read, and before is the fresh value of the
                // previous row, so a difference means that writing to the slot reached the copy.
                EXPECT_EQ(copy.typeId(), before.typeId()) << pass << " " << i;
                EXPECT_EQ(copy, before) << pass << " " << i;
            }
            before = fresh;
        }
        sqlite3_reset(select);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}

TEST(ValueCodec, ATextIsBoundAsItsUtf8Bytes) {
    // Short and long, plain ASCII and not, empty, and a text given as another kind: each is
    // stored as the UTF-8 of its text.
    const QString ascii256(256, u'a'), ascii257(257, u'b');
    // Bytes can outnumber characters: 255 times c and one U+00E4 are 256 characters but 257 bytes.
    // QString() is a null text and must still arrive as text, not as NULL. The last value has a
    // zero in its middle, so its length of three cannot be found by looking for a terminator.
    const QVariant values[] = {
        QStringLiteral("Berlin"),
        QString(),
        QStringLiteral(""),
        QStringLiteral(" "),
        ascii256,
        ascii257,
        QString(QString(255, u'c') + QChar(0xE4)),
        QStringLiteral("K\u00f6ln"),
        QStringLiteral("Stra\u00dfe 7"),
        QString::fromUtf8("x\xF0\x9F\x98\x80"),
        QString(QString(300, u'd') + QChar(0xFC)),
        QVariant(QDate(2026, 4, 1)),
        QStringLiteral("a\u0000b"),
    };
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(":memory:", &db), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    // No table is needed: ?1 is bound once and used twice, typeof naming the kind that arrived and
    // the cast giving its raw bytes.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT typeof(?1), CAST(?1 AS BLOB)", -1, &select, nullptr),
              SQLITE_OK);
    int i = 0;
    for (const QVariant& v : values) {
        SCOPED_TRACE(i++);
        codec::bind(select, 1, v);
        ASSERT_EQ(sqlite3_step(select), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)), "text");
        // For an empty value SQLite returns a null pointer and length 0, from which QByteArray
        // makes an empty array.
        const QByteArray stored(static_cast<const char*>(sqlite3_column_blob(select, 1)),
                                sqlite3_column_bytes(select, 1));
        EXPECT_EQ(stored, v.toString().toUtf8());
        sqlite3_reset(select);
        // A reset keeps the old bindings. With them cleared, a bind that did nothing shows up as
        // null and not as the previous text.
        sqlite3_clear_bindings(select);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}
