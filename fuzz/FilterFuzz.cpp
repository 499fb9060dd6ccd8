// A filter text either is refused with a syntax error or gives SQL that SQLite accepts and that
// selects exactly the records the in-memory evaluation accepts.
#include "fuzz/FuzzCheck.h"
#include "platform/db/DbError.h"
#include "platform/db/Filter.h"
#include "platform/db/FilterExpr.h"

#include <sqlite3.h>
#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QTime>
#include <set>

using namespace vx::db;
using vx::fuzz::require;

namespace {

using Record = QHash<QString, QVariant>;

// Gives the fields the filter texts may name. Their order matters: the CREATE TABLE and the INSERT
// without column names both walk this list, so the n-th value lands in the n-th column.
TableDef probeTable() {
    TableDef def;
    def.name = "Probe";
    def.primaryKey = {"ID"};
    def.fields = {{"ID", FieldType::Integer},       {"Name", FieldType::String, 20},
                  {"Menge", FieldType::Integer},    {"Klein", FieldType::Smallint},
                  {"Preis", FieldType::Float},      {"Aktiv", FieldType::Boolean},
                  {"Datum", FieldType::Date},       {"Zeit", FieldType::Time},
                  {"Erfasst", FieldType::DateTime}, {"Notiz", FieldType::Memo}};
    return def;
}

// Five records: ordinary values, a blank record, empty texts, extremes and a quote.
std::vector<Record> probeRows() {
    // An invalid QVariant stands for a blank field. The second record is blank but for its ID and
    // the third has empty texts and zeros, so a filter that treats blank and empty differently in
    // SQL and in memory is noticed.
    const QVariant blank;
    // The last record holds this moment less one second, 09:29:59, so a comparison with 09:30:00
    // has a neighbour right at its edge.
    const QDateTime at(QDate(2024, 3, 1), QTime(9, 30));
    return {
        {{"ID", 1},
         {"Name", "Schraube"},
         {"Menge", 10},
         {"Klein", -3},
         {"Preis", 1.5},
         {"Aktiv", true},
         {"Datum", QDate(2024, 3, 1)},
         {"Zeit", QTime(9, 30)},
         {"Erfasst", at},
         {"Notiz", "a*b"}},
        {{"ID", 2},
         {"Name", blank},
         {"Menge", blank},
         {"Klein", blank},
         {"Preis", blank},
         {"Aktiv", blank},
         {"Datum", blank},
         {"Zeit", blank},
         {"Erfasst", blank},
         {"Notiz", blank}},
        {{"ID", 3},
         {"Name", ""},
         {"Menge", 0},
         {"Klein", 0},
         {"Preis", 0.0},
         {"Aktiv", false},
         {"Datum", QDate(1900, 1, 1)},
         {"Zeit", QTime(0, 0)},
         {"Erfasst", QDateTime(QDate(3999, 12, 31), QTime(23, 59, 59))},
         {"Notiz", ""}},
        {{"ID", 4},
         {"Name", "O'Brien"},
         {"Menge", 2147483647},
         {"Klein", 32767},
         {"Preis", -1e300},
         {"Aktiv", true},
         {"Datum", QDate(3999, 12, 31)},
         {"Zeit", QTime(23, 59, 59)},
         {"Erfasst", blank},
         {"Notiz", "Schraubenzieher"}},
        {{"ID", 5},
         {"Name", "schraube"},
         {"Menge", -2147483647 - 1},
         {"Klein", -32768},
         {"Preis", 0.1},
         {"Aktiv", false},
         {"Datum", QDate(2024, 2, 29)},
         {"Zeit", QTime(12, 0)},
         {"Erfasst", at.addSecs(-1)},
         {"Notiz", "ä"}},
    };
}

// Keeps the same records twice, as rows of an in-memory SQLite table and as hashes. One filter can
// thus be run both ways, and the two sets of IDs must be equal. After the constructor nothing
// changes either copy.
class Probe {
public:
    Probe() : def_(probeTable()), rows_(probeRows()) {
        require(sqlite3_open(":memory:", &db_) == SQLITE_OK, "the probe database opens");
        QStringList cols, marks;
        for (const FieldDef& f : def_.fields) {
            // Dates and times count as text here, so their comparisons in SQL are text
            // comparisons. What is neither text nor Float, such as Boolean and Smallint, becomes
            // INTEGER.
            const bool text = f.type == FieldType::String || f.type == FieldType::Memo ||
                              f.type == FieldType::Date || f.type == FieldType::Time ||
                              f.type == FieldType::DateTime;
            cols << QStringLiteral("\"%1\" %2")
                        .arg(f.name, text                         ? QStringLiteral("TEXT")
                                     : f.type == FieldType::Float ? QStringLiteral("REAL")
                                                                  : QStringLiteral("INTEGER"));
            marks << QStringLiteral("?");
        }
        // STRICT makes SQLite refuse a value that does not fit its column's type, where an
        // ordinary table would store it as it is. A wrongly converted value therefore fails at the
        // insert below.
        exec(QStringLiteral("CREATE TABLE Probe (%1) STRICT").arg(cols.join(u',')));
        const QByteArray insert =
            QStringLiteral("INSERT INTO Probe VALUES (%1)").arg(marks.join(u',')).toUtf8();
        for (const Record& rec : rows_) {
            sqlite3_stmt* st = nullptr;
            require(sqlite3_prepare_v2(db_, insert.constData(), -1, &st, nullptr) == SQLITE_OK,
                    "the insert prepares");
            QVariantList values;
            for (const FieldDef& f : def_.fields) {
                const QVariant v = rec.value(f.name);
                // An empty text goes past filterStoredValue and is bound as a QString that is
                // empty but not null, which keeps it apart from a blank.
                const bool emptyText =
                    v.metaType().id() == QMetaType::QString && v.toString().isEmpty();
                values << (emptyText ? QVariant(QString("")) : filterStoredValue(f.type, v));
            }
            // SQLite numbers its parameters from 1.
            bindFilterParams(st, 1, values);
            require(sqlite3_step(st) == SQLITE_DONE, "a probe record is stored");
            sqlite3_finalize(st);
        }
    }

    const TableDef& def() const { return def_; }

    // Gives the IDs the filter selects as SQL. A filter without a condition gets no WHERE and so
    // selects all records.
    std::set<int> selected(const Filter& filter) const {
        // The alias must be the one the FROM clause below gives the table, or the columns the
        // filter names would not resolve.
        const Filter::Sql sql = filter.sql(QStringLiteral("t"));
        QString text = QStringLiteral("SELECT t.ID FROM Probe t");
        if (!sql.where.isEmpty())
            text += QStringLiteral(" WHERE ") + sql.where;
        sqlite3_stmt* st = nullptr;
        require(sqlite3_prepare_v2(db_, text.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK,
                "the filter's SQL prepares");
        // Checked before binding because SQLite reads an unbound placeholder as NULL: a missing
        // value would otherwise only show as a different selection, or not at all.
        require(sqlite3_bind_parameter_count(st) == sql.params.size(),
                "one parameter per placeholder");
        // The call returns the index after the last one bound: from 1 with three values it must
        // give 4.
        require(bindFilterParams(st, 1, sql.params) == sql.params.size() + 1,
                "every parameter binds");
        std::set<int> ids;
        int rc = 0;
        // The last code is kept after the loop, since an error halfway also ends it and would
        // otherwise pass for a shorter result.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW)
            ids.insert(sqlite3_column_int(st, 0));
        require(rc == SQLITE_DONE, "the filter's SQL runs");
        sqlite3_finalize(st);
        return ids;
    }

    // Gives the IDs the in-memory evaluation accepts. It reads the values as probeRows wrote them,
    // not as filterStoredValue converts them, so the comparison covers that conversion too.
    std::set<int> matching(const Filter& filter) const {
        std::set<int> ids;
        for (const Record& rec : rows_) {
            if (filter.matches([&](const QString& f) { return rec.value(f); }))
                ids.insert(rec.value(QStringLiteral("ID")).toInt());
        }
        return ids;
    }

private:
    void exec(const QString& sql) {
        require(sqlite3_exec(db_, sql.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK,
                "the probe table is made");
    }

    sqlite3* db_ = nullptr;
    TableDef def_;
    std::vector<Record> rows_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Built on the first input and kept for the later ones, so the table is made once per process.
    // The resolver comes second because it is made from the probe's definition.
    static const Probe probe;
    static const FilterFieldResolver resolve = filterFieldsOf(probe.def());
    // Bytes that are not valid UTF-8 become replacement characters, so no input is turned away
    // here.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    try {
        // Only the kind of error counts here, the result is dropped. A refusal does not end the
        // run: the text still goes to the constructor below. An exception other than DbError is
        // not caught and ends the process.
        parseFilter(text);
    } catch (const DbError& e) {
        require(e.code() == ErrorCode::FilterSyntax, "a bad text is a syntax error");
    }
    Filter filter;
    try {
        filter = Filter(text, resolve);
    } catch (const DbError& e) {
        require(e.code() == ErrorCode::FilterSyntax, "an unbindable text is a syntax error");
        return 0;
    }
    require(probe.selected(filter) == probe.matching(filter),
            "SQLite and the in-memory evaluation select the same records");
    return 0;
}
