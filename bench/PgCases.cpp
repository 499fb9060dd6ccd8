// The table suite's cursor and write cases on a PostgreSQL server. The engine side works through
// the table object on its PostgreSQL store; the raw twin sends the statements the engine's order
// needs (the index's columns with blanks first, its ties) as prepared libpq statements on a
// connection of its own, reading whole records as the cursor does.

#include "bench/PgCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchData.h"
#include "bench/EngineCases.h"
#include "bench/RawWindowWalk.h"

#include "platform/db/Backend.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"
#include "platform/db/postgres/PgBackend.h"
#include "platform/db/postgres/PgConnection.h"
#include "platform/db/postgres/PgSql.h"

#include <benchmark/benchmark.h>
#include <libpq-fe.h>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

namespace vx::bench {

namespace {

// Set once by parseBackend and read through onPostgres. It stays false unless the command line
// names postgresql.
bool gPostgres = false;
constexpr int kPgCasesPage = 64;  // rows per window read

// The row id and every field, as the raw twins read a record.
QString pgColumns(const db::TableDef& def) {
    // The row id comes first in this list: pgCasesEditPostRaw takes row[0] of a record it has read
    // as the rid to update.
    return selectColumns(def);
}

// The leading blank lets callers append this straight to a column list or to the word DELETE.
QString pgFrom(const db::TableDef& def) {
    return QStringLiteral(" FROM \"vx\".\"%1\"").arg(def.name);
}

// Used both for the comparison and for the sort on MatchCode. The two must share one collation,
// otherwise the first row of a `>=` search with LIMIT 1 would not be the nearest in index order.
QString caseless(const QString& column) {
    return QStringLiteral("\"%1\" COLLATE %2").arg(column, QLatin1String(db::pgsql::kGermanCi));
}

// A prepared statement of the raw twins, with its parameters as text and its result read row by
// row; deallocated on scope exit.
class PgStmt {
public:
    PgStmt(pg_conn* conn, const QString& sql) : conn_(conn) {
        // Statement names belong to the connection, and several statements live on it at once
        // (walk, reread and update in pgCasesEditPostRaw), so a running number keeps them apart:
        // raw1, raw2 and so on.
        static int next = 0;
        name_ = "raw" + QByteArray::number(++next);
        // No parameter types are given, so the server derives each from its place in the
        // statement. That is why bind can hand every value over as text, even for integer and
        // double columns.
        PGresult* r = PQprepare(conn_, name_.constData(), db::pgsql::statementText(sql).constData(),
                                0, nullptr);
        const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
        // The status is taken before the result is cleared. The error text can still be fetched
        // afterwards because it belongs to the connection, not to the result.
        PQclear(r);
        if (!ok)
            throw std::runtime_error(std::string(PQerrorMessage(conn_)) + sql.toStdString());
    }
    // The connection is only borrowed, so it has to outlive the statement. The outcome of
    // DEALLOCATE is dropped, as a destructor should not throw.
    ~PgStmt() {
        reset();
        const QByteArray sql = "DEALLOCATE " + name_;
        PQclear(PQexec(conn_, sql.constData()));
    }
    // A copy would clear the same result and deallocate the same name a second time.
    PgStmt(const PgStmt&) = delete;
    PgStmt& operator=(const PgStmt&) = delete;

    // Indexes start at 1, as the `?` marks are counted. Binding a higher index first grows both
    // lists; the slots skipped count as empty texts, not as nulls, until they are bound. Values
    // survive reset, so only those that change need binding again.
    PgStmt& bind(int index, const QVariant& v) {
        if (size_t(index) > params_.size()) {
            params_.resize(size_t(index));
            nulls_.resize(size_t(index));
        }
        // Null needs its own flag: the text of a null variant is empty and could not be told from
        // a real empty text.
        nulls_[size_t(index - 1)] = v.isNull();
        // 17 significant digits bring a double back bit for bit; 9.95 travels as
        // 9.9499999999999993.
        if (v.typeId() == QMetaType::Double)
            params_[size_t(index - 1)] = QByteArray::number(v.toDouble(), 'g', 17);
        else
            params_[size_t(index - 1)] = v.toString().toUtf8();
        return *this;
    }
    // True while a row is there; the first call runs the statement.
    bool step() {
        // A held result means the statement has run, so new bindings take effect only after reset.
        // run leaves row_ at -1; with three rows the calls give true at 0, 1 and 2 and false at 3.
        if (!result_)
            run();
        return ++row_ < PQntuples(result_);
    }
    // Runs a statement that returns no rows; the rows it changed.
    long change() {
        // Unlike step, this runs the statement on each call. The count has to be read before reset
        // frees the result it lives in; a command that reports no count gives 0.
        run();
        const long n = std::atol(PQcmdTuples(result_));
        reset();
        return n;
    }
    // PQclear accepts null, so this may be called at any time, also twice. It drops the rows but
    // keeps the bindings, and the next step runs the statement anew.
    void reset() {
        PQclear(result_);
        result_ = nullptr;
    }
    // The current row's columns as QVariants (integers, doubles, texts, null), into `row`.
    void read(std::vector<QVariant>& row) const {
        // Needs a preceding step that returned true, since row_ must point at an existing row. The
        // vector is resized rather than replaced, so one buffer can serve a whole loop.
        const int n = PQnfields(result_);
        row.resize(size_t(n));
        for (int c = 0; c < n; ++c) {
            // Has to come before the value is looked at: libpq hands out an empty string for null,
            // which would otherwise turn into 0 or an empty text.
            if (PQgetisnull(result_, row_, c)) {
                row[size_t(c)] = QVariant();
                continue;
            }
            const char* v = PQgetvalue(result_, row_, c);
            // The result arrives as text, and the column's type id decides how to parse it. All
            // integer widths and bool end up as qint64, so a digest does not depend on how wide
            // the server's column is. Types not listed stay as the text the server sent.
            switch (PQftype(result_, c)) {
                case 16:  // bool
                    row[size_t(c)] = qint64(v[0] == 't');
                    break;
                case 20:  // int8
                case 21:  // int2
                case 23:  // int4
                    row[size_t(c)] = qint64(std::strtoll(v, nullptr, 10));
                    break;
                case 701:  // float8
                    row[size_t(c)] = std::strtod(v, nullptr);
                    break;
                default:
                    row[size_t(c)] = QString::fromUtf8(v, PQgetlength(result_, row_, c));
            }
        }
    }

private:
    // Frees the previous result first, so a statement can be run again and again without piling up
    // results.
    void run() {
        reset();
        // These pointers borrow from params_ and are needed only during the call below. A null
        // pointer is how libpq is told of a null parameter.
        std::vector<const char*> values(params_.size());
        for (size_t i = 0; i < params_.size(); ++i)
            values[i] = nulls_[i] ? nullptr : params_[i].constData();
        // Parameters without lengths or formats go as zero-terminated text, and the final 0 asks
        // for a text result, which read relies on.
        result_ = PQexecPrepared(conn_, name_.constData(), int(values.size()), values.data(),
                                 nullptr, nullptr, 0);
        const ExecStatusType s = PQresultStatus(result_);
        // Both are successes: the first for statements that return rows, even if none match, the
        // second for those that return none.
        if (s != PGRES_TUPLES_OK && s != PGRES_COMMAND_OK)
            throw std::runtime_error(PQresultErrorMessage(result_));
        // Before the first row, because step advances before it compares.
        row_ = -1;
    }

    pg_conn* conn_;
    QByteArray name_;
    // Runs in parallel with nulls_: slot i of both describes parameter i + 1, and bind resizes
    // them together.
    std::vector<QByteArray> params_;
    std::vector<bool> nulls_;
    PGresult* result_ = nullptr;
    int row_ = -1;
};

// For statements without parameters whose rows do not matter, such as BEGIN, COMMIT and ANALYZE. A
// failure throws with the server's message followed by the statement.
void pgExec(pg_conn* conn, const char* sql) {
    PGresult* r = PQexec(conn, sql);
    const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK || PQresultStatus(r) == PGRES_TUPLES_OK;
    PQclear(r);
    if (!ok)
        throw std::runtime_error(std::string(PQerrorMessage(conn)) + sql);
}

// Reads the whole result into memory and digests it in one go. No parameters are bound, so callers
// write their values into the statement text.
quint64 pgDigest(pg_conn* conn, const QString& sql) {
    PgStmt q(conn, sql);
    std::vector<QVariant> row;
    std::vector<std::vector<QVariant>> rows;
    while (q.step()) {
        q.read(row);
        rows.push_back(row);
    }
    return digestRows(rows);
}

// One COPY line field: null as \N, texts with their backslash escapes.
void copyField(QByteArray& line, const Value& v) {
    // Fields are separated by tabs and rows by line feeds, so those characters inside a text must
    // be escaped or they would split it. The backslash is escaped too: a text consisting of \N
    // goes out as \\N and stays a text instead of becoming null. Each character is looked at once,
    // so added backslashes are not escaped again.
    switch (v.kind) {
        case Value::Kind::Null:
            line += "\\N";
            break;
        case Value::Kind::Int:
            line += QByteArray::number(qint64(v.i));
            break;
        case Value::Kind::Real:
            line += QByteArray::number(v.r, 'g', 17);
            break;
        case Value::Kind::Text:
            for (const char c : v.t) {
                if (c == '\\' || c == '\t' || c == '\n' || c == '\r')
                    line += c == '\\' ? "\\\\" : c == '\t' ? "\\t" : c == '\n' ? "\\n" : "\\r";
                else
                    line += c;
            }
            break;
    }
}

// The bench data on the server: positions and addresses as the SQLite run has them, in a
// database made for this run.
class PgBenchDb {
public:
    // The first call creates and fills the database, which takes time; preparePg makes that call
    // ahead of the cases. If the constructor throws, nothing is kept and the next call tries
    // again.
    static PgBenchDb& instance() {
        static PgBenchDb db;
        return db;
    }
    db::Database& db() { return *db_; }
    pg_conn* raw() const { return raw_->handle(); }
    QString folder() const { return dir_.path(); }

    db::TableDef positions = layout("BelegPositionen");
    db::TableDef addresses = layout("Adressen");
    std::vector<std::pair<int, int>> documentKeys;

    ~PgBenchDb() {
        // Both connections to the bench database must be closed first, since PostgreSQL refuses to
        // drop a database that still has sessions. admin_ is connected with the default settings
        // and stays open to send the DROP.
        db_.reset();
        raw_.reset();
        db::PgConnection::Failure ignored;
        admin_.exec("DROP DATABASE IF EXISTS \"" + settings_.database.toUtf8() + "\"", {},
                    &ignored);
    }

private:
    PgBenchDb() : admin_(db::PgSettings{}) {
        QElapsedTimer timer;
        timer.start();
        // The process id in the name keeps simultaneous runs on one machine apart: process 4711
        // works in vx_bench_4711.
        settings_.database = QStringLiteral("vx_bench_%1").arg(QCoreApplication::applicationPid());
        db::PgConnection::Failure f;
        // template0 is the template that allows an encoding and locale of one's own. With locale
        // C, texts sort by their bytes unless a collation is named, as caseless does.
        if (!admin_
                 .exec("CREATE DATABASE \"" + settings_.database.toUtf8() +
                           "\" TEMPLATE template0 ENCODING 'UTF8' LOCALE 'C'",
                       {}, &f)
                 .get())
            throw std::runtime_error(f.message.toStdString());
        // The engine and the raw twins use separate sessions on the same database. Each sees the
        // other's changes only once they are committed, which the digests after the engine's cases
        // depend on.
        db_ = std::make_unique<db::Database>(
            dir_.path(), std::make_unique<db::PgBackend>(settings_, dir_.path()));
        raw_ = std::make_unique<db::PgConnection>(settings_);
        // The tables are created through the engine, so the raw twins work on the very same tables
        // and indexes. This must precede the fills, which only copy rows in.
        for (const db::TableDef* def : {&positions, &addresses})
            db_->createTable(dir_.path(), *def);
        fillPositions();
        fillAddresses();
        // Freshly copied tables have no statistics yet. Without this the planner would guess at
        // their sizes and value spread, and could change its plans midway through the run once the
        // server gathers them by itself.
        pgExec(raw(), "ANALYZE");
        std::fprintf(stderr,
                     "bench data on the server: %d positions, %zu documents, %d "
                     "addresses in %.1f s\n",
                     sizes().positions, documentKeys.size(), sizes().addresses,
                     timer.elapsed() / 1000.0);
    }

    // Rows through COPY: `value` gives a field's value, a required field left blank gets its
    // type's empty value.
    void copy(const db::TableDef& def, int rows,
              const std::function<Value(const QString& field, int row)>& value) {
        // The column list follows def.fields, and the rows below are written in the same order;
        // the two must stay in step, as COPY matches values by position.
        QStringList cols;
        for (const db::FieldDef& f : def.fields)
            cols << QLatin1Char('"') + f.name + QLatin1Char('"');
        const QByteArray sql = db::pgsql::statementText(
            QStringLiteral("COPY \"vx\".\"%1\" (%2) FROM STDIN").arg(def.name, cols.join(',')));
        PGresult* r = PQexec(raw(), sql.constData());
        // From here the connection is in copy mode and takes nothing but data until PQputCopyEnd.
        const bool ok = PQresultStatus(r) == PGRES_COPY_IN;
        PQclear(r);
        if (!ok)
            throw std::runtime_error(PQerrorMessage(raw()));
        QByteArray buf;
        for (int row = 0; row < rows; ++row) {
            for (size_t i = 0; i < def.fields.size(); ++i) {
                const db::FieldDef& f = def.fields[i];
                Value v = value(f.name, row);
                // A blank in a required field becomes an empty text or 0, depending on the type,
                // so that a generator may return null for any field it does not care about.
                if (v.kind == Value::Kind::Null && f.required)
                    v = codecIsText(f.type) ? Value::text({}) : Value::integer(0);
                if (i > 0)
                    buf += '\t';
                copyField(buf, v);
            }
            buf += '\n';
            // Sends whenever more than 1 MiB has gathered and once more with the last row, so
            // memory stays bounded however many rows there are. With no rows the loop is skipped
            // and the COPY ends empty.
            if (buf.size() > (1 << 20) || row + 1 == rows) {
                if (PQputCopyData(raw(), buf.constData(), int(buf.size())) != 1)
                    throw std::runtime_error(PQerrorMessage(raw()));
                buf.clear();
            }
        }
        // Null as the message means a regular end. Whether the server accepted the rows shows only
        // in the result fetched next.
        PQputCopyEnd(raw(), nullptr);
        r = PQgetResult(raw());
        const bool done = PQresultStatus(r) == PGRES_COMMAND_OK;
        PQclear(r);
        // libpq regards the command as running until PQgetResult returns null; without draining it
        // the next statement on this connection could not start.
        while ((r = PQgetResult(raw())))
            PQclear(r);
        if (!done)
            throw std::runtime_error(std::string(def.name.toStdString()) + ": " +
                                     PQerrorMessage(raw()));
    }

    // Dates and times count as texts here, so a required one left blank becomes an empty text, not
    // 0.
    static bool codecIsText(db::FieldType t) {
        return t == db::FieldType::String || t == db::FieldType::Memo || t == db::FieldType::Date ||
               t == db::FieldType::Time || t == db::FieldType::DateTime;
    }

    // Documents of 1 to 200 positions (most have few), a tenth of them sub-positions.
    void fillPositions() {
        const Sizes& s = sizes();
        struct Doc {
            int group, id, address, day, count;
        };
        std::vector<Doc> docs;
        // A fixed seed gives the same documents in every run. The order of the draws is part of
        // the data: adding or moving one changes everything after it.
        Random r(11);
        // Last number given per group. Groups run from 1 to 6, so slot 0 stays unused.
        std::array<int, 7> next{};
        for (int total = 0; total < s.positions;) {
            Doc d;
            d.group = 1 + r.skewed(6);
            d.id = ++next[size_t(d.group)];
            d.address = 1 + r.skewed(s.addresses);
            // Days rise with the order of creation. With 1,000 positions the divisor is 100, so
            // the document made after 50 others gets day 50 * 3650 / 100 = 1825. The max avoids a
            // division by zero below 10 positions.
            d.day = int(docs.size() * 3650 / std::max(1, s.positions / 10));
            // The third bound cuts the last document to what is left, so the total hits the wanted
            // number exactly: with 3 positions to go, a draw of 8 becomes 3. It also ends the
            // loop.
            d.count = std::min({1 + r.skewed(32), 200, s.positions - total});
            total += d.count;
            docs.push_back(d);
        }
        // Puts the documents in key order, so the positions are built and copied in that order
        // too. Group and number together are unique, so there are no ties.
        std::sort(docs.begin(), docs.end(), [](const Doc& a, const Doc& b) {
            return std::tie(a.group, a.id) < std::tie(b.group, b.id);
        });
        // `doc` is an index into the sorted docs; an id2 of 0 marks a main position.
        struct Pos {
            int doc, id, id2, article;
            double menge, preis;
        };
        std::vector<Pos> pos;
        pos.reserve(size_t(s.positions));
        for (size_t i = 0; i < docs.size(); ++i) {
            documentKeys.emplace_back(docs[i].group, docs[i].id);
            int id = 0, id2 = 0;
            for (int k = 0; k < docs[i].count; ++k) {
                // The first position of a document cannot be a sub-position, so each document has
                // one with ID 1, which case 04 looks up. If the draws after it say no, yes, yes,
                // no, the (ID, ID2) pairs are (1,0), (2,0), (2,1), (2,2), (3,0).
                if (k > 0 && r.chance(10)) {
                    ++id2;
                } else {
                    ++id;
                    id2 = 0;
                }
                // A braced list is evaluated from left to right, which pins the order of the three
                // draws for article, quantity and price.
                pos.push_back({int(i), id, id2, 1 + r.skewed(s.articles), double(1 + r.below(50)),
                               r.below(100000) / 100.0});
            }
        }
        copy(positions, int(pos.size()), [&](const QString& f, int row) {
            const Pos& p = pos[size_t(row)];
            const Doc& d = docs[size_t(p.doc)];
            if (f == u"BelegGruppeID")
                return Value::integer(d.group);
            if (f == u"BelegID")
                return Value::integer(d.id);
            if (f == u"ID")
                return Value::integer(p.id);
            // A main position has a blank ID2, so an order with blanks first puts it ahead of its
            // sub-positions.
            if (f == u"ID2")
                return p.id2 ? Value::integer(p.id2) : Value::null();
            // Numbered through all positions, so no two share a barcode and BarcodeIdx has no
            // ties.
            if (f == u"Barcode")
                return Value::integer(row + 1);
            if (f == u"Belegdatum")
                return Value::text(isoDate(d.day));
            if (f == u"AdresseID")
                return Value::integer(d.address);
            // Derived from the address number by the same function fillAddresses uses, so a
            // position carries the match code of the address it points to.
            if (f == u"MatchCode")
                return Value::text(matchCode(d.address));
            if (f == u"ArtikelIDa")
                return Value::text(articleNumber(p.article));
            if (f == u"Menge")
                return Value::real(p.menge);
            if (f == u"EinzelPreis")
                return Value::real(p.preis);
            if (f == u"MandantID")
                return Value::integer(1);
            return Value::null();
        });
    }

    void fillAddresses() {
        // copy asks for the fields in the order of the table definition, and several answers draw
        // from this generator. The order of the fields therefore shapes the data as much as the
        // seed does.
        Random r(23);
        copy(addresses, sizes().addresses, [&](const QString& f, int row) {
            if (f == u"ID")
                return Value::integer(row + 1);
            if (f == u"MatchCode")
                return Value::text(matchCode(row + 1));
            if (f == u"Name1")
                return Value::text(germanName(r));
            if (f == u"Ort")
                return r.chance(3) ? Value::null() : Value::text(germanPlace(r));
            // About 2 in 100 are blank; of the others some 85 in 100 are D and the rest A. The
            // second draw happens only when the first did not give a blank.
            if (f == u"LandIDa")
                return r.chance(2) ? Value::null() : Value::text(r.chance(85) ? "D" : "A");
            if (f == u"Plz")
                return Value::text(std::to_string(10000 + r.below(89999)));
            return Value::null();
        });
    }

    // Declared first and so destroyed last: the database object works in this folder and must be
    // gone before it is removed.
    QTemporaryDir dir_;
    db::PgConnection admin_;
    db::PgSettings settings_;
    std::unique_ptr<db::Database> db_;
    std::unique_ptr<db::PgConnection> raw_;
};

PgBenchDb& pdb() {
    return PgBenchDb::instance();
}

// Opens the table before choosing an index. Without an index name the table keeps the order it
// opens in, which cases 04, 09 and 11 work with.
std::unique_ptr<db::Table> pgTable(const db::TableDef& def, const QString& index = {}) {
    auto t = std::make_unique<db::Table>(pdb().db());
    t->setTableName(def.name);
    t->open();
    if (!index.isEmpty())
        t->setIndexName(index);
    return t;
}

// The order of the address index MatchCodeIdx and of the positions' key, as the engine's
// indexes on the server hold them (blanks first, ties by key and row id).
QString matchCodeOrder() {
    // ID and the row id after the match code make the order total, so LIMIT 40 and LIMIT 1 pick
    // definite rows even among equal match codes. The words ORDER BY are left to the callers.
    return caseless(QStringLiteral("MatchCode")) +
           QStringLiteral(" NULLS FIRST, \"ID\" NULLS FIRST, \"_rid\"");
}
// PostgreSQL sorts nulls last in ascending order unless told otherwise, hence the NULLS FIRST on
// each column. The leading blank lets it be appended to a FROM or WHERE clause.
const char kKeyOrder[] =
    " ORDER BY \"BelegGruppeID\" NULLS FIRST, \"BelegID\" NULLS FIRST, "
    "\"ID\" NULLS FIRST, \"ID2\" NULLS FIRST";

// A generator of its own with a fixed seed gives the engine and its raw twin the same documents in
// the same order, so their results can be compared. A document may be drawn more than once.
std::vector<std::pair<int, int>> pgCasesSampleDocuments(int n) {
    std::vector<std::pair<int, int>> out;
    Random r(99);
    for (int i = 0; i < n; ++i)
        out.push_back(pdb().documentKeys[size_t(r.below(int(pdb().documentKeys.size())))]);
    return out;
}

// The positions must number at least this many, since the raw twin expects exactly this many
// changed rows per iteration.
int pgCasesEditCount(bool batch) {
    if (sizes().quick)
        return batch ? 500 : 20;
    return batch ? 20'000 : 2'000;  // every save is a round trip to the server
}

int pgCasesInsertCount() {
    return scaledRows(20'000, 500);
}

// --- 01: open and the first 40 addresses by match code ----------------------------------------

void openFirst40Engine(benchmark::State& state) {
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        // Created inside the loop, so that opening the table and choosing the index are part of
        // the time measured.
        auto t = pgTable(pdb().addresses, QStringLiteral("MatchCodeIdx"));
        t->first();
        for (int i = 0; i < 40 && !t->eof(); ++i) {
            readAll(*t, row, res);
            t->next();
        }
        res.endIteration();
    }
}

void pgCasesOpenFirst40Raw(benchmark::State& state) {
    const db::TableDef& a = pdb().addresses;
    PgStmt q(pdb().raw(), QStringLiteral("SELECT ") + pgColumns(a) + pgFrom(a) +
                              QStringLiteral(" ORDER BY ") + matchCodeOrder() +
                              QStringLiteral(" LIMIT 40"));
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        while (q.step()) {
            q.read(row);
            res.add(row);
        }
        // Without this the next iteration would find the finished result and read no rows.
        q.reset();
        res.endIteration();
    }
}

// --- 02: next and prior through the positions in BarcodeIdx ------------------------------------

void walkEngine(benchmark::State& state, bool fromLast) {
    // Opened outside the measured loop: this case times the steps, not the opening.
    auto t = pgTable(pdb().positions, QStringLiteral("BarcodeIdx"));
    walkTable(state, *t, benchWalkSteps(), fromLast);
}

// Keyset windows over BarcodeIdx (group, document, barcode; the barcode is unique).
void pgCasesWalkRaw(benchmark::State& state, bool fromLast) {
    const db::TableDef& p = pdb().positions;
    // The last two arguments are the sort suffixes for walking forwards and backwards. DESC NULLS
    // LAST is the exact reverse of ascending with NULLS FIRST, so one index serves both
    // directions.
    RawWindowWalk<PgStmt> w(pdb().raw(), QStringLiteral("SELECT ") + pgColumns(p) + pgFrom(p), p,
                            {{"BelegGruppeID", "BelegID", "Barcode"},
                             QStringLiteral(" NULLS FIRST"),
                             QStringLiteral(" DESC NULLS LAST")},
                            kPgCasesPage);
    runWindowWalk(state, w, benchWalkSteps(), fromLast);
}

// --- 03: nearest match code per keystroke --------------------------------------------------------

void findNearestEngine(benchmark::State& state) {
    auto t = pgTable(pdb().addresses, QStringLiteral("MatchCodeIdx"));
    const QStringList keys = benchKeystrokes();
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const QString& k : keys) {
            // Covers one keystroke, the search together with reading the record found, and ends
            // with the loop body.
            const Latency::Scope timed(lat);
            t->findNearest({k});
            readAll(*t, row, res);
        }
        res.endIteration();
    }
    lat.report(state);
    state.SetItemsProcessed(state.iterations() * keys.size());
}

void pgCasesFindNearestRaw(benchmark::State& state) {
    const db::TableDef& a = pdb().addresses;
    // Blank match codes cannot satisfy `>=`, so they drop out although they come first in the
    // order. A key beyond the last match code finds no row and adds nothing to the result.
    PgStmt q(pdb().raw(), QStringLiteral("SELECT ") + pgColumns(a) + pgFrom(a) +
                              QStringLiteral(" WHERE ") + caseless(QStringLiteral("MatchCode")) +
                              QStringLiteral(" >= ? ORDER BY ") + matchCodeOrder() +
                              QStringLiteral(" LIMIT 1"));
    const QStringList keys = benchKeystrokes();
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const QString& k : keys) {
            const Latency::Scope timed(lat);
            q.bind(1, k);
            if (q.step()) {
                q.read(row);
                res.add(row);
            }
            q.reset();
        }
        res.endIteration();
    }
    lat.report(state);
    state.SetItemsProcessed(state.iterations() * keys.size());
}

// --- 04: a document's first position by its key --------------------------------------------------

void findKeyEngine(benchmark::State& state) {
    auto t = pgTable(pdb().positions);
    const auto docs = pgCasesSampleDocuments(100);
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const auto& [g, d] : docs) {
            // Only three of the four key columns are given. ID 1 exists in each document, and with
            // ID2 left open the hit is the first position of that ID.
            const Latency::Scope timed(lat);
            if (t->findKey({g, d, 1}))
                readAll(*t, row, res);
        }
        res.endIteration();
    }
    lat.report(state);
    state.SetItemsProcessed(state.iterations() * docs.size());
}

void pgCasesFindKeyRaw(benchmark::State& state) {
    const db::TableDef& p = pdb().positions;
    // Several rows can match when position 1 has sub-positions; the key order with blanks first
    // makes LIMIT 1 return the main one.
    PgStmt q(pdb().raw(), QStringLiteral("SELECT ") + pgColumns(p) + pgFrom(p) +
                              QStringLiteral(" WHERE \"BelegGruppeID\" = ? AND \"BelegID\" = ? "
                                             "AND \"ID\" = ?") +
                              QLatin1String(kKeyOrder) + QStringLiteral(" LIMIT 1"));
    const auto docs = pgCasesSampleDocuments(100);
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const auto& [g, d] : docs) {
            const Latency::Scope timed(lat);
            q.bind(1, g).bind(2, d).bind(3, 1);
            if (q.step()) {
                q.read(row);
                res.add(row);
            }
            q.reset();
        }
        res.endIteration();
    }
    lat.report(state);
    state.SetItemsProcessed(state.iterations() * docs.size());
}

// --- 09: editing and saving positions, one by one or in one transaction -------------------------

// How many of the first `n` positions in key order hold `value` as their quantity.
quint64 pgCasesEditedDigest(int n, double value) {
    // The inner query takes the first n positions by key, the outer one counts those that hold the
    // value, so a complete run counts n. The value is written with one decimal, so it must have no
    // more than that to be found again.
    const db::TableDef& p = pdb().positions;
    return pgDigest(
        pdb().raw(),
        QStringLiteral("SELECT count(*) FROM (SELECT \"Menge\"") + pgFrom(p) +
            QLatin1String(kKeyOrder) +
            QStringLiteral(" LIMIT %1) f WHERE \"Menge\" = %2").arg(n).arg(value, 0, 'f', 1));
}

void editPostEngine(benchmark::State& state, bool batch) {
    auto t = pgTable(pdb().positions);
    const int n = pgCasesEditCount(batch);
    double value = 0;
    for (auto _ : state) {
        // A new value per iteration makes each save a real change. The digest after the loop
        // checks for the last one.
        value = freshValue();
        // With a transaction all posts of the iteration are committed together; without one, each
        // post is saved by itself. It must be committed before the digest, which looks from the
        // other connection.
        std::optional<db::Transaction> tx;
        if (batch)
            tx.emplace(pdb().db());
        t->first();
        for (int i = 0; i < n && !t->eof(); ++i) {
            t->edit();
            t->fieldByName(QStringLiteral("Menge")).setValue(value);
            t->post();
            // The quantity is not part of the key, so saving it does not move the record and the
            // walk goes on from the same place.
            t->next();
        }
        if (tx)
            tx->commit();
    }
    Result(state).set(pgCasesEditedDigest(n, value));
    state.SetItemsProcessed(state.iterations() * n);
}

void pgCasesEditPostRaw(benchmark::State& state, bool batch) {
    const db::TableDef& p = pdb().positions;
    PgStmt walk(pdb().raw(), QStringLiteral("SELECT ") + pgColumns(p) + pgFrom(p) +
                                 QLatin1String(kKeyOrder) + QStringLiteral(" LIMIT ?"));
    PgStmt reread(pdb().raw(), QStringLiteral("SELECT ") + pgColumns(p) + pgFrom(p) +
                                   QStringLiteral(" WHERE \"_rid\" = ?"));
    PgStmt update(pdb().raw(), QStringLiteral("UPDATE \"vx\".\"%1\" SET \"Menge\" = ? WHERE "
                                              "\"_rid\" = ?")
                                   .arg(p.name));
    const int n = pgCasesEditCount(batch);
    std::vector<QVariant> row, fresh, rids;
    long changed = 0;
    double value = 0;
    for (auto _ : state) {
        value = freshValue();
        if (batch)
            pgExec(pdb().raw(), "BEGIN");
        // The row ids are gathered first and the walk's result released, then the records are
        // saved one at a time.
        rids.clear();
        walk.bind(1, n);
        while (walk.step()) {
            walk.read(row);
            rids.push_back(row[0]);
        }
        walk.reset();
        for (const QVariant& rid : rids) {
            reread.bind(1, rid);  // edit re-reads the record
            if (reread.step())
                reread.read(fresh);
            reread.reset();
            changed += update.bind(1, value).bind(2, rid).change();
        }
        if (batch)
            pgExec(pdb().raw(), "COMMIT");
    }
    // `changed` adds up over all iterations: 3 iterations of 2,000 saves must give 6,000. A missed
    // row marks the case as failed instead of reporting a time for less work.
    if (changed != long(state.iterations()) * n)
        state.SkipWithError("the raw saves did not change a row each");
    Result(state).set(pgCasesEditedDigest(n, value));
    state.SetItemsProcessed(state.iterations() * n);
}

// --- 11: new positions of one document in one transaction ----------------------------------------

constexpr int kNewGroup = 9;  // a document group the data has none of

// Derives everything from the running number, so the engine and the raw twin insert equal rows.
// Documents get 100 positions each: 0 gives document 1, ID 1; 99 gives document 1, ID 100; 100
// gives document 2, ID 1. No key occurs twice.
QVariant newValue(const QString& field, int n) {
    if (field == u"BelegGruppeID")
        return kNewGroup;
    if (field == u"BelegID")
        return 1 + n / 100;
    if (field == u"ID")
        return n % 100 + 1;
    if (field == u"ArtikelIDa")
        return QString::fromStdString(articleNumber(1 + n % 97));
    if (field == u"Menge")
        return double(1 + n % 7);
    if (field == u"EinzelPreis")
        return 9.95;
    if (field == u"Bezeichnung")
        return QStringLiteral("Neue Position %1").arg(n);
    return {};
}
// Sets the fields the engine fills, the columns of the raw INSERT and those of the digest. Each
// name needs a branch in newValue, or its column is filled with null.
const std::array<const char*, 7> kNewFields = {
    "BelegGruppeID", "BelegID", "ID", "ArtikelIDa", "Menge", "EinzelPreis", "Bezeichnung"};

// The new positions in key order without their row ids, then none of them kept.
quint64 takeNewPositions() {
    // Row ids are left out because they differ from one insert to the next, which would make equal
    // rows digest differently.
    const db::TableDef& p = pdb().positions;
    QStringList cols;
    for (const char* f : kNewFields)
        cols << QStringLiteral("\"%1\"").arg(QLatin1String(f));
    const quint64 digest =
        pgDigest(pdb().raw(), QStringLiteral("SELECT ") + cols.join(',') + pgFrom(p) +
                                  QStringLiteral(" WHERE \"BelegGruppeID\" = %1").arg(kNewGroup) +
                                  QLatin1String(kKeyOrder));
    // Clears the group again, so that the next iteration and the other twin start from the same
    // state; otherwise their digests would include these rows as well.
    PgStmt(pdb().raw(), QStringLiteral("DELETE") + pgFrom(p) +
                            QStringLiteral(" WHERE \"BelegGruppeID\" = %1").arg(kNewGroup))
        .change();
    return digest;
}

void insertEngine(benchmark::State& state) {
    auto t = pgTable(pdb().positions);
    const int n = pgCasesInsertCount();
    quint64 digest = 0;
    for (auto _ : state) {
        db::Transaction tx(pdb().db());
        for (int i = 0; i < n; ++i) {
            t->append();
            for (const char* f : kNewFields) {
                const QString name = QString::fromLatin1(f);
                t->fieldByName(name).setValue(newValue(name, i));
            }
            t->post();
        }
        // Has to come before takeNewPositions, which reads on the raw connection and would not see
        // uncommitted rows.
        tx.commit();
        // Digesting and deleting are kept out of the measured time.
        state.PauseTiming();
        digest = takeNewPositions();
        state.ResumeTiming();
    }
    Result(state).set(digest);
    state.SetItemsProcessed(state.iterations() * n);
}

void pgCasesInsertRaw(benchmark::State& state) {
    const db::TableDef& p = pdb().positions;
    QStringList cols, marks;
    for (const char* f : kNewFields) {
        cols << QStringLiteral("\"%1\"").arg(QLatin1String(f));
        marks << QStringLiteral("?");
    }
    PgStmt insert(pdb().raw(), QStringLiteral("INSERT INTO \"vx\".\"%1\" (%2) VALUES (%3) "
                                              "RETURNING \"_rid\"")
                                   .arg(p.name, cols.join(','), marks.join(',')));
    const int n = pgCasesInsertCount();
    quint64 digest = 0;
    for (auto _ : state) {
        pgExec(pdb().raw(), "BEGIN");
        for (int i = 0; i < n; ++i) {
            // The parameters follow the order of kNewFields, as the column list does, with indexes
            // counted from 1.
            for (size_t k = 0; k < kNewFields.size(); ++k)
                insert.bind(int(k) + 1, newValue(QString::fromLatin1(kNewFields[k]), i));
            // The statement returns a row id, and step is what executes it here. The reset is
            // needed so that the next step sends the next row instead of moving on in this result.
            insert.step();
            insert.reset();
        }
        pgExec(pdb().raw(), "COMMIT");
        state.PauseTiming();
        digest = takeNewPositions();
        state.ResumeTiming();
    }
    Result(state).set(digest);
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

// Accepts both --backend=postgresql and --backend postgresql, and checks that a next argument
// exists before looking at it. Other arguments are passed over, and argv is left as it is.
bool parseBackend(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const bool joined = std::strcmp(argv[i], "--backend=postgresql") == 0;
        const bool split = std::strcmp(argv[i], "--backend") == 0 && i + 1 < argc &&
                           std::strcmp(argv[i + 1], "postgresql") == 0;
        if (joined || split)
            gPostgres = true;
    }
    return gPostgres;
}

// Meaningful only after parseBackend has run; before that it is false.
bool onPostgres() {
    return gPostgres;
}

// Touching the instance is enough to create and fill the database, so that its cost does not land
// in the first case measured.
void preparePg() {
    pdb();
}

void registerPgCases() {
    using benchmark::kMillisecond;
    // The first list holds the engine's cases, the second their raw twins, under the same names
    // and in the same order. A case added to one needs its counterpart in the other.
    registerPairs(
        {
            {"01_open_first40", openFirst40Engine},
            {"02_next_prior", [](benchmark::State& s) { walkEngine(s, false); }, kMillisecond},
            {"02_last_prior", [](benchmark::State& s) { walkEngine(s, true); }, kMillisecond},
            {"03_find_nearest", findNearestEngine},
            {"04_find_key", findKeyEngine},
            {"09_edit_post_single", [](benchmark::State& s) { editPostEngine(s, false); },
             kMillisecond, 1},
            {"09_edit_post_batch", [](benchmark::State& s) { editPostEngine(s, true); },
             kMillisecond, 1},
            {"11_insert_batch", insertEngine, kMillisecond, 1},
        },
        {
            {"01_open_first40", pgCasesOpenFirst40Raw},
            {"02_next_prior", [](benchmark::State& s) { pgCasesWalkRaw(s, false); }, kMillisecond},
            {"02_last_prior", [](benchmark::State& s) { pgCasesWalkRaw(s, true); }, kMillisecond},
            {"03_find_nearest", pgCasesFindNearestRaw},
            {"04_find_key", pgCasesFindKeyRaw},
            {"09_edit_post_single", [](benchmark::State& s) { pgCasesEditPostRaw(s, false); },
             kMillisecond, 1},
            {"09_edit_post_batch", [](benchmark::State& s) { pgCasesEditPostRaw(s, true); },
             kMillisecond, 1},
            {"11_insert_batch", pgCasesInsertRaw, kMillisecond, 1},
        });
}

}  // namespace vx::bench
