/*
 * Checks that a filter text selects the same records in both of its forms, as SQL with bound
 * values and as a check on a record in memory. The fixture puts the same rows into an in-memory
 * SQLite database and into vectors of hashes, and the main test expects the same IDs from both.
 * Rows, field lists and expected IDs are tied together by position, so changing one value can
 * change the result of many cases. The tests without the fixture cover faulty texts and their
 * messages, nesting beyond the limit, the empty filter and the stored form of values.
 */
#include "platform/db/DbError.h"
#include "platform/db/Filter.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDate>
#include <QDateTime>
#include <QTime>
#include <set>

using namespace vx::db;

namespace {

using Ids = std::set<int>;

const QVariant _;  // a blank field

// Eight records; record 3 is blank throughout, the others leave some fields blank.
const QStringList kNumberFields = {
    "Aktiv",          "ID2",        "InfoCode",      "Code",        "GruppeID",   "ArtikelTyp",
    "Status",         "AdresseID",  "KeinBestand",   "FiBuExport",  "Gutschrift", "Abbuchen",
    "Ueberweisen",    "ERFreigabe", "BelegGruppeID", "BelegID",     "Art",        "BenutzerID",
    "TerminBenutzer", "Allgemein",  "DruckTasche",   "ServiceCode", "TypID",      "Aktion",
    "Hauptvorgang",   "Gruppe"};
// The fields whose 0 and 1 SetUp turns into false and true. probeTable reads the list to give the
// number fields their type, whereas Gesperrt, which comes from the other rows, gets its type there
// by hand. A new Boolean among the other fields needs both places.
const QStringList kBooleans = {"Aktiv",          "Gutschrift", "Abbuchen",    "Ueberweisen",
                               "ERFreigabe",     "Allgemein",  "DruckTasche", "Hauptvorgang",
                               "TerminBenutzer", "Gesperrt"};

// clang-format off
const std::vector<QVariantList> kNumberRows = {
    {1, _, 0, -1, 3, 1, 1, 7, 0, 0, 0, 1, _, 1, 1, 100, 1, 5, 1, 1, 1, 100, 2, 4, 1, 2},
    {0, 1, 5, 3, 4, 2, 3, 7, 1, 2, 1, 0, 1, 0, 2, 100, 3, 9, 0, 0, 0, 155, 3, 5, 0, 3},
    {_, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _, _},
    {1, 2, -3, 0, 5, 4, 12, 8, 0, 1, 0, 0, 0, 1, 1, 200, 2, 5, 1, 1, 0, 154, 9, 4, 0, 2},
    {1, 0, 7, -1, 3, 5, 13, 7, 1, 3, 1, 1, 1, 0, 3, 300, 5, 7, 0, 0, 1, 160, 9, 6, 1, 4},
    {0, 3, 1, 2, 6, 3, 20, 9, _, _, _, _, _, _, 2, 200, 4, 7, 1, _, _, _, 2, 4, _, 2},
    {_, -1, _, _, _, _, 8, 7, 0, 5, 0, _, 0, 1, 1, 400, _, 3, _, 1, 1, 155, _, _, _, _},
    {1, 1, 1, 3, 3, 5, 1, 7, 1, 0, 1, 1, 1, 1, 4, 100, 3, 2, 1, 0, 0, 200, 5, 4, 1, 3},
};
// clang-format on

const QStringList kOtherFields = {"Bezeichnung",      "Bestand", "EKNetto", "Plz",    "Gesperrt",
                                  "KundenZahlBedIDa", "Datum",   "Zeit",    "Erfasst"};
QDateTime at(int y, int m, int d, int h, int mi, int s = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, mi, s));
}
// Empty texts are stored as '' (not as blank) to check that both count as blank.
const std::vector<QVariantList> kOtherRows = {
    {"Schraube", 10.0, 1.5, "12345", 1, "K1", QDate(2024, 3, 1), QTime(9, 30),
     at(2024, 3, 1, 9, 30)},
    {"schraube", 5.0, 2.25, "10115", 0, "", QDate(2024, 12, 31), QTime(18, 0),
     at(2024, 12, 31, 18, 0)},
    {_, _, _, _, _, _, _, _, _},
    {"Schraubenzieher", 0.0, 1.5, "", _, _, QDate(2023, 1, 15), QTime(7, 5), _},
    {"O'Brien", 7.5, 0.99, "12345", 0, "K2", QDate(2024, 3, 2), QTime(12, 0),
     at(2024, 3, 1, 23, 59, 59)},
    {"' or 1=1 --", _, _, _, 1, _, _, _, _},
    {"Mutter", 6.0, _, "80331", _, "K1", QDate(2024, 2, 29), _, _},
    {"Schrank", 3.0, 1.5, "12345", 1, "", QDate(2024, 3, 1), QTime(9, 29), _},
};

// The field names must match the two name lists exactly: create looks up the values by name, and a
// field without an entry in the record would be stored as blank.
TableDef probeTable() {
    TableDef def;
    def.name = "Probe";
    def.primaryKey = {"ID"};
    def.fields.push_back({"ID", FieldType::Integer});
    for (const QString& f : kNumberFields) {
        // ID2 and TypID are the only Smallint fields; the cases that use them cover that type.
        def.fields.push_back({f, kBooleans.contains(f)        ? FieldType::Boolean
                                 : f == "ID2" || f == "TypID" ? FieldType::Smallint
                                                              : FieldType::Integer});
    }
    def.fields.push_back({"Bezeichnung", FieldType::String, 40});
    def.fields.push_back({"Bestand", FieldType::Float});
    def.fields.push_back({"EKNetto", FieldType::Float});
    def.fields.push_back({"Plz", FieldType::String, 10});
    def.fields.push_back({"Gesperrt", FieldType::Boolean});
    def.fields.push_back({"KundenZahlBedIDa", FieldType::String, 10});
    def.fields.push_back({"Datum", FieldType::Date});
    def.fields.push_back({"Zeit", FieldType::Time});
    def.fields.push_back({"Erfasst", FieldType::DateTime});
    return def;
}

// Status is text here but a number in the probe table, so the same field name has to be compared
// by the type of the table at hand.
TableDef postenTable() {
    TableDef def;
    def.name = "Posten";
    def.primaryKey = {"ID"};
    def.fields = {{"ID", FieldType::Integer}, {"Status", FieldType::String, 1}};
    return def;
}

using Record = QHash<QString, QVariant>;

// Keeps the records twice, as hashes for the evaluator and as table rows for the SQL. Both are
// filled from the same vectors, so a differing result comes from the filter or from how values are
// stored, not from the data.
class FilterFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(sqlite3_open(":memory:", &db_), SQLITE_OK);
        probe_ = probeTable();
        posten_ = postenTable();
        for (size_t r = 0; r < kNumberRows.size(); ++r) {
            // Row r of both value tables together makes the record with ID r + 1. The loops index
            // without a check, so the two tables need equally many rows and each row a value for
            // each field name.
            Record rec{{"ID", int(r + 1)}};
            for (qsizetype i = 0; i < kNumberFields.size(); ++i)
                rec[kNumberFields[i]] = kNumberRows[r][i];
            for (qsizetype i = 0; i < kOtherFields.size(); ++i)
                rec[kOtherFields[i]] = kOtherRows[r][i];
            for (const QString& b : kBooleans) {
                // Blank must stay blank: toInt would make it 0 and then false, and records 3, 4
                // and 7 would move from "Gesperrt=Null" to "Gesperrt=0".
                if (!rec[b].isNull())
                    rec[b] = rec[b].toInt() != 0;
            }
            probeRows_.push_back(rec);
        }
        // The {} is a null string and becomes a blank field in record 3. Record 4 differs from
        // record 1 only in case, so "Status<>'S'" has to select 2, 3, 4 and 5.
        const QStringList status = {"S", "O", {}, "s", "X"};
        for (int i = 0; i < status.size(); ++i)
            postenRows_.push_back({{"ID", i + 1}, {"Status", status[i].isNull() ? _ : status[i]}});
        create(probe_, probeRows_);
        create(posten_, postenRows_);
    }
    void TearDown() override { sqlite3_close(db_); }

    // Creates the table and inserts the rows, with columns and values both in the order of
    // def.fields. The table is STRICT, so SQLite refuses a value that does not fit its column
    // instead of storing it under another type; a wrong stored form fails at the insert.
    void create(const TableDef& def, const std::vector<Record>& rows) {
        QStringList cols, marks;
        for (const FieldDef& f : def.fields) {
            // Dates and times are kept as ISO text, whose alphabetical order is also their order
            // in time, so plain text comparison works in the SQL.
            const char* type = f.type == FieldType::String || f.type == FieldType::Date ||
                                       f.type == FieldType::Time || f.type == FieldType::DateTime
                                   ? "TEXT"
                               : f.type == FieldType::Float ? "REAL"
                                                            : "INTEGER";
            cols << QStringLiteral("\"%1\" %2").arg(f.name, QLatin1StringView(type));
            marks << "?";
        }
        exec(QStringLiteral("CREATE TABLE %1 (%2) STRICT").arg(def.name, cols.join(", ")));
        const QByteArray insert =
            QStringLiteral("INSERT INTO %1 VALUES (%2)").arg(def.name, marks.join(",")).toUtf8();
        for (const Record& rec : rows) {
            sqlite3_stmt* st = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(db_, insert.constData(), -1, &st, nullptr), SQLITE_OK);
            QVariantList values;
            for (const FieldDef& f : def.fields) {
                const QVariant v = rec.value(f.name);
                // filterStoredValue turns an empty text into blank, so empty texts are passed
                // around it to reach the table as ''. "KundenZahlBedIDa=''" then has to find both
                // kinds: records 2 and 8 hold '', records 3, 4 and 6 are blank.
                const bool emptyText =
                    v.metaType().id() == QMetaType::QString && v.toString().isEmpty();
                values << (emptyText ? QVariant(QString("")) : filterStoredValue(f.type, v));
            }
            // SQLite numbers its parameters from 1.
            bindFilterParams(st, 1, values);
            ASSERT_EQ(sqlite3_step(st), SQLITE_DONE) << sqlite3_errmsg(db_);
            sqlite3_finalize(st);
        }
    }

    // An ASSERT leaves only the function it stands in, so after a failed statement the caller
    // still runs on.
    void exec(const QString& sql) {
        char* err = nullptr;
        ASSERT_EQ(sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, &err), SQLITE_OK)
            << err << "\n"
            << sql.toStdString();
    }

    // The IDs the filter's SQL selects, run through a table alias.
    Ids selectIds(const TableDef& def, const Filter& filter) {
        // With the alias given, the columns in the condition have to carry the prefix of the table
        // in the FROM clause below.
        const Filter::Sql sql = filter.sql("t");
        QString text = QStringLiteral("SELECT t.ID FROM %1 t").arg(def.name);
        // An empty filter yields no condition, and a bare WHERE would be a syntax error; without
        // it all records are selected.
        if (!sql.where.isEmpty())
            text += " WHERE " + sql.where;
        sqlite3_stmt* st = nullptr;
        // EXPECT instead of ASSERT, since gtest's ASSERT macros return without a value and this
        // function has to return its IDs.
        EXPECT_EQ(sqlite3_prepare_v2(db_, text.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db_) << "\n"
            << text.toStdString();
        // The result is the next free parameter number: two values bound from 1 on give 3. A
        // mismatch shows that not each value was bound.
        EXPECT_EQ(bindFilterParams(st, 1, sql.params), sql.params.size() + 1);
        Ids ids;
        while (sqlite3_step(st) == SQLITE_ROW)
            ids.insert(sqlite3_column_int(st, 0));
        // sqlite3_close refuses to close a connection that still has open statements, so each one
        // is finalized before TearDown.
        sqlite3_finalize(st);
        return ids;
    }

    // Runs the evaluator on the plain Qt values, which have not gone through filterStoredValue.
    // The hash is case-sensitive and returns blank for an unknown name, so "aktiv=WAHR" finds
    // records only if the filter asks for the field as the table spells it.
    static Ids matchingIds(const std::vector<Record>& rows, const Filter& filter) {
        Ids ids;
        for (const Record& rec : rows) {
            if (filter.matches([&](const QString& f) { return rec.value(f); }))
                ids.insert(rec.value("ID").toInt());
        }
        return ids;
    }

    sqlite3* db_ = nullptr;
    TableDef probe_, posten_;
    std::vector<Record> probeRows_, postenRows_;
};

// One filter text with the IDs it must select. Blank counts as lower than every value: "ID2<1"
// selects 5 (0) and 7 (-1), but also 1 and 3, whose ID2 is blank. A date without a time means
// midnight, so "Erfasst<02.03.2024" still takes record 5, at 23:59:59 the day before. AND binds
// first: "Aktiv=1 OR Code=3 AND GruppeID=4" selects 1, 4, 5, 8 by its first term and 2 by the
// rest, while with brackets around the OR only 2 is left.
struct FilterCase {
    const char* text;
    Ids expected;
    // Chooses the small table with the text Status instead of the probe table.
    bool posten = false;
};

// clang-format off
const FilterCase kCases[] = {
    // Texts the program sets in code.
    {"Aktiv=wahr", {1, 4, 5, 8}},
    {"Aktiv=1", {1, 4, 5, 8}},
    {"Aktiv=falsch", {2, 6}},
    {"ID2<1", {1, 3, 5, 7}},
    {"InfoCode<1 or InfoCode=5", {1, 2, 3, 4, 7}},
    {"Code=-1 or Code=3", {1, 2, 5, 8}},
    {"GruppeID=3 or GruppeID=5", {1, 4, 5, 8}},
    {"ArtikelTyp>1 and ArtikelTyp<5", {2, 4, 6}},
    {"Status>7 and Status<20", {4, 5, 7}},
    {"Status=1 OR Status>=3 AND Status<13", {1, 2, 4, 7, 8}},
    {"(Status=1 OR Status>=3 AND Status<13) AND AdresseID=7", {1, 2, 7, 8}},
    {"KeinBestand=0", {1, 4, 7}},
    {"Status<>'S'", {2, 3, 4, 5}, true},
    {"FiBuExport<2", {1, 3, 4, 6, 8}},
    {"Gutschrift=0", {1, 4, 7}},
    {"Abbuchen=1", {1, 5, 8}},
    {"Ueberweisen=1", {2, 5, 8}},
    {"Aktiv=1 and ERFreigabe=1", {1, 4, 8}},
    {"BelegGruppeID<>1 and BelegID<>100", {3, 5, 6}},
    {"Art<3 or BenutzerID=7", {1, 3, 4, 5, 6, 7}},
    {"Aktiv=1 and TerminBenutzer=1", {1, 4, 8}},
    {"Allgemein=0", {2, 5, 8}},
    {"Allgemein=1", {1, 4, 7}},
    {"DruckTasche=1", {1, 5, 7}},
    {"Status=1 and ServiceCode<155", {1}},
    {"Status=1 and ServiceCode>154", {8}},
    {"TypID=2", {1, 6}},
    {"TypID=4", {}},
    {"TypID=9", {4, 5}},
    {"Aktion=4", {1, 4, 6, 8}},
    {"Hauptvorgang=1", {1, 5, 8}},
    {"Gruppe=2", {1, 4, 6}},
    // What the filter builders and the quick filter write.
    {"Bezeichnung='Schraube' AND Bestand>5", {1}},
    {"EKNetto='1,5'", {1, 4, 8}},
    {"EKNetto>=1.5", {1, 2, 4, 8}},
    {"EKNetto<1,5", {3, 5, 6, 7}},
    {"Plz=Null", {3, 4, 6}},
    {"NOT Plz=Null", {1, 2, 5, 7, 8}},
    {"Gesperrt=1", {1, 6, 8}},
    {"Gesperrt=0", {2, 5}},
    {"Gesperrt=Null", {3, 4, 7}},
    {"NOT Gesperrt=Null", {1, 2, 5, 6, 8}},
    {"KundenZahlBedIDa=''", {2, 3, 4, 6, 8}},
    {"Datum>=01.03.2024", {1, 2, 5, 8}},
    {"Datum<1.3.2024", {3, 4, 6, 7}},
    {"Datum='01.03.2024'", {1, 8}},
    {"Datum='2024-03-01'", {1, 8}},
    {"Zeit>=9:30", {1, 2, 5}},
    {"Erfasst>=01.03.2024 09:30 and Erfasst<02.03.2024", {1, 5}},
    {"Bezeichnung='Schraube' AND Plz='12345'", {1}},
    {"Aktiv='1' AND Bestand='7,5'", {5}},
    // Text compares with case; a trailing star asks for the beginning.
    {"Bezeichnung>'S'", {1, 2, 4, 8}},
    {"Bezeichnung='Schr*'", {1, 4, 8}},
    {"Bezeichnung<>'Schr*'", {2, 3, 5, 6, 7}},
    {"Bezeichnung='*'", {1, 2, 3, 4, 5, 6, 7, 8}},
    {"Bezeichnung<'Schr*'", {3, 5, 6, 7}},
    // Quotes in values are doubled; no value changes what the filter means.
    {"Bezeichnung='O''Brien'", {5}},
    {"Bezeichnung=''' or 1=1 --'", {6}},
    {"Bezeichnung='Schraube' or Bezeichnung='x'' or ''1''=''1'", {1}},
    // Keywords and field names without case; AND binds tighter than OR.
    {"aktiv=WAHR and not gesperrt=null", {1, 5, 8}},
    {"Aktiv=1 OR Code=3 AND GruppeID=4", {1, 2, 4, 5, 8}},
    {"(Aktiv=1 OR Code=3) AND GruppeID=4", {2}},
    // Blank is lower than every value and NOT keeps its meaning on blank fields.
    {"NOT (Status>7 and Status<20)", {1, 2, 3, 6, 8}},
    {"NOT Bezeichnung='Schraube'", {2, 3, 4, 5, 6, 7, 8}},
    {"not not Aktiv=1", {1, 4, 5, 8}},
    {"Code<>-1", {2, 3, 4, 6, 7, 8}},
    {"ID2<=Null", {1, 3}},
    {"ID2<Null", {}},
    {"ID2>Null", {2, 4, 5, 6, 7, 8}},
    {"ID2>=Null", {1, 2, 3, 4, 5, 6, 7, 8}},
    {"  ", {1, 2, 3, 4, 5, 6, 7, 8}},
};
// clang-format on

TEST_F(FilterFixture, SqlAndEvaluatorSelectTheExpectedRecords) {
    for (const FilterCase& c : kCases) {
        // Names the filter text in a failure, which would otherwise show only two sets of IDs.
        SCOPED_TRACE(c.text);
        const TableDef& def = c.posten ? posten_ : probe_;
        const Filter filter(QString::fromUtf8(c.text), filterFieldsOf(def));
        // In SQL a comparison with NULL is neither true nor false, and NOT does not change that.
        // The generated condition therefore has to handle blanks itself, or "NOT
        // Bezeichnung='Schraube'" would lose record 3.
        EXPECT_EQ(selectIds(def, filter), c.expected);
        // Compared with the same expected set, not with the SQL result, so an error common to both
        // forms is noticed too.
        EXPECT_EQ(matchingIds(c.posten ? postenRows_ : probeRows_, filter), c.expected);
    }
}

TEST_F(FilterFixture, ValuesNeverBecomePartOfTheSql) {
    // Within the quotes a doubled quote stands for one, so the first value is ' or 1=1 -- with a
    // single leading quote. The second holds a double quote, the character that encloses column
    // names in the SQL.
    const Filter filter("Bezeichnung=''' or 1=1 --' or Plz='12\"345'", filterFieldsOf(probe_));
    const Filter::Sql sql = filter.sql();
    EXPECT_FALSE(sql.where.contains("1=1"));
    EXPECT_FALSE(sql.where.contains("12"));
    EXPECT_TRUE(sql.where.contains("\"Bezeichnung\""));
    // The parameters come in the order of the text and without their outer quotes; binding relies
    // on that order.
    EXPECT_EQ(sql.params, (QVariantList{"' or 1=1 --", "12\"345"}));
    EXPECT_EQ(filter.fieldNames(), (QStringList{"Bezeichnung", "Plz"}));
}

TEST_F(FilterFixture, ColumnNamesAreQuoted) {
    // A resolver may map a field to any column; its name cannot break out of the quotes.
    exec("CREATE TABLE Odd (ID INTEGER, \"we\"\"ird\" INTEGER)");
    exec("INSERT INTO Odd VALUES (1, 5), (2, 6)");
    // Needs no fields: selectIds uses only the name, and the resolver below supplies the field.
    TableDef odd;
    odd.name = "Odd";
    const Filter filter("Feld=6", [](const QString& name) -> std::optional<FilterField> {
        // compare returns 0 for equal names, so each name other than "feld" in any case is
        // reported as unknown.
        if (name.compare("feld", Qt::CaseInsensitive))
            return std::nullopt;
        // The name in the filter and the column in the SQL are separate. Here Feld is read from
        // the column we"ird, whose quote must be doubled in the SQL for the statement to prepare.
        return FilterField{"Feld", "we\"ird", FieldType::Integer};
    });
    EXPECT_EQ(selectIds(odd, filter), (Ids{2}));
}

TEST_F(FilterFixture, NestingUpToTheLimitRunsAndLongListsToo) {
    // An even number of nots cancels out, so this selects the same records as Aktiv=1 alone.
    const QString nots = QString("not ").repeated(16) + "Aktiv=1";
    // The innermost term decides: Code is -1 in records 1 and 5, and both have Aktiv set, so none
    // of the sixteen layers removes them.
    QString brackets = "Code=-1";
    for (int i = 0; i < 16; ++i)
        brackets = "(Aktiv=1 and " + brackets + ")";
    // Eight nots and eight brackets, sixteen levels together.
    const QString mixed = QString("not (").repeated(8) + "Aktiv=1" + QString(")").repeated(8);
    QStringList terms;
    // Odd terms ask for Code=-1, even ones for 1000, 1002 and so on, which no record has. Joined
    // by or they select 1 and 5, joined by and nothing. A chain must not count as nesting, and its
    // SQL cannot be a plain row of terms either: SQLite builds that as a tree one level deeper per
    // term and by default stops at a depth of 1000.
    for (int i = 0; i < 3000; ++i)
        terms << (i % 2 ? QString("Code=-1") : "Code=" + QString::number(1000 + i));
    const struct {
        QString text;
        Ids expected;
    } cases[] = {
        {nots, {1, 4, 5, 8}},         {brackets, {1, 5}},        {mixed, {1, 4, 5, 8}},
        {terms.join(" or "), {1, 5}}, {terms.join(" and "), {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.left(60).toStdString());
        const Filter filter(c.text, filterFieldsOf(probe_));
        EXPECT_EQ(selectIds(probe_, filter), c.expected);
        EXPECT_EQ(matchingIds(probeRows_, filter), c.expected);
    }
}

// The first two texts lie just one level above the limit. The long ones must end in the same
// error, so the depth has to be checked on the way down, before thousands of nested calls use up
// the stack.
TEST(Filter, DeeperNestingIsAFilterError) {
    const TableDef def = probeTable();
    const QString deep[] = {
        QString("not ").repeated(17) + "Aktiv=1",
        QString("(").repeated(17) + "Aktiv=1" + QString(")").repeated(17),
        QString("(").repeated(5000) + "Aktiv=1" + QString(")").repeated(5000),
        QString("not ").repeated(2000) + "Aktiv=1",
        QString("not (").repeated(1000) + "Aktiv=1" + QString(")").repeated(1000),
    };
    for (const QString& text : deep) {
        try {
            Filter f(text, filterFieldsOf(def));
            ADD_FAILURE() << "accepted " << text.size();
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::FilterSyntax);
            // The message repeats the whole filter text, up to several thousand characters, so a
            // failure prints only its last 80, where the fault is told.
            EXPECT_TRUE(e.message().startsWith("Der Filter \"" + text +
                                               "\" ist fehlerhaft: tiefer als 16 Ebenen"))
                << e.message().right(80).toStdString();
        }
    }
}

// A value that does not fit its field is reported with the same code as broken syntax, so callers
// have one error to handle for a bad filter text.
TEST(Filter, FaultyTextsThrowFilterSyntax) {
    const TableDef def = probeTable();
    // In the last text the doubled quote belongs to the value, so the string runs on to the end
    // and is never closed.
    const char* faulty[] = {
        "Aktiv=",
        "Aktiv",
        "=1",
        "(Aktiv=1",
        "Aktiv=1)",
        "Aktiv==1",
        "Aktiv=1 and",
        "Aktiv=1 or or Code=2",
        "Bezeichnung='abc",
        "Unbekannt=1",
        "Aktiv=5",
        "Aktiv='vielleicht'",
        "Datum=32.01.2024",
        "Datum=5",
        "Datum=Schraube",
        "EKNetto='abc'",
        "Bezeichnung=wahr",
        "ID2=1.2.3",
        "Aktiv!=1",
        "Bezeichnung=\"x\"",
        "Aktiv=1; DROP TABLE Probe",
        "Zeit=25:00",
        "Code=1 Code=2",
        "not",
        "Bezeichnung='a'' or 1=1",
    };
    for (const char* text : faulty) {
        SCOPED_TRACE(text);
        try {
            // The constructor parses and checks the text, so the error comes here and not at the
            // first use of the filter.
            Filter f(QString::fromUtf8(text), filterFieldsOf(def));
            ADD_FAILURE() << "accepted";
        } catch (const DbError& e) {
            EXPECT_EQ(e.code(), ErrorCode::FilterSyntax);
        }
    }
}

// What the user reads of a faulty filter is German and says where the fault is.
TEST(Filter, AFaultIsToldInGermanWithItsPlace) {
    const TableDef def = probeTable();
    // Places count from 1. In "Aktiv=1; DROP" the semicolon is the eighth character; an unclosed
    // string is reported at its opening quote, in the example at 13. If something is lacking at
    // the end, the place is one past the text: "(Aktiv=1" has 8 characters and gives 9. Unknown
    // fields and unfitting values name the field instead of a place.
    const std::pair<const char*, const char*> cases[] = {
        {"Aktiv=1; DROP TABLE Probe", "unerwartetes Zeichen ';' an Stelle 8."},
        {"Bezeichnung='abc", "Anführungszeichen nicht geschlossen an Stelle 13."},
        {"(Aktiv=1", "')' erwartet an Stelle 9."},
        {"Aktiv=1)", "unerwartet: ) an Stelle 8."},
        {"=1", "Feldname erwartet an Stelle 1."},
        {"Aktiv", "Vergleichsoperator erwartet an Stelle 6."},
        {"Aktiv=", "Wert erwartet an Stelle 7."},
        {"Unbekannt=1", "unbekanntes Feld Unbekannt."},
        {"EKNetto='abc'", "der Wert \"abc\" passt nicht zum Feld EKNetto."},
        {"Bezeichnung=wahr", "Ja/Nein-Wert für das Feld Bezeichnung."},
    };
    for (const auto& [text, fault] : cases) {
        try {
            Filter f(QString::fromUtf8(text), filterFieldsOf(def));
            ADD_FAILURE() << "accepted " << text;
        } catch (const DbError& e) {
            EXPECT_EQ(e.message().toStdString(),
                      "Der Filter \"" + std::string(text) + "\" ist fehlerhaft: " + fault);
        }
    }
}

TEST(Filter, EmptyFilterPassesEverything) {
    const Filter none;
    EXPECT_TRUE(none.isEmpty());
    EXPECT_TRUE(none.sql().where.isEmpty());
    // The lookup returns blank for each name, so the match cannot come from a value.
    EXPECT_TRUE(none.matches([](const QString&) { return QVariant(); }));
}

// Pins the form in which values reach the database. Bound filter values and stored columns have to
// agree on it, since the SQL compares the two directly.
TEST(Filter, StoredValuesFollowTheFieldType) {
    struct Case {
        FieldType type;
        QVariant in;
        QVariant stored;
    };
    // Text input is read the German way: "1.2.2024" is the first of February, and in "1.234,5" the
    // point groups thousands and the comma starts the decimals, giving 1234.5. A date for a
    // DateTime field gets midnight as its time. Times carry milliseconds, so texts of one type
    // have the same length and sort correctly.
    const Case cases[] = {
        {FieldType::Date, QDate(2024, 2, 29), "2024-02-29"},
        {FieldType::Date, "1.2.2024", "2024-02-01"},
        {FieldType::Time, QTime(7, 5), "07:05:00.000"},
        {FieldType::DateTime, QDate(2024, 2, 29), "2024-02-29T00:00:00.000"},
        {FieldType::DateTime, at(2024, 2, 29, 13, 1, 2), "2024-02-29T13:01:02.000"},
        {FieldType::Boolean, true, qint64(1)},
        {FieldType::Float, "1.234,5", 1234.5},
        {FieldType::Integer, "-12", qint64(-12)},
        {FieldType::String, "", _},
        {FieldType::String, "x", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in.toString().toStdString());
        EXPECT_EQ(filterStoredValue(c.type, c.in), c.stored);
    }
}

}  // namespace
