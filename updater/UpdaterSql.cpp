/*
 * Runs SQL text with positional parameters on an SQLite handle and converts values between
 * QVariant and SQLite's storage classes. Each call prepares its statement, binds, steps to the end
 * and frees it; Prepared keeps one statement for repeated runs instead. Errors from preparing or
 * stepping leave as a DbError carrying the SQL text, so callers need no return code checks.
 */
#include "updater/UpdaterSql.h"

#include "platform/db/DbError.h"

#include <sqlite3.h>

namespace vx::updater {

namespace {

// Frees the statement on each way out, exceptions included. Finalizing a null pointer is harmless,
// so a failed prepare needs no special case.
struct Statement {
    sqlite3_stmt* s = nullptr;
    ~Statement() { sqlite3_finalize(s); }
};

// Reads code and message from the handle at once, before unwinding finalizes the statement. The
// extended code is cut to its low byte to find the basic one: 517, a variant of busy, gives 5,
// which is SQLITE_BUSY. Busy and locked become StoreBusy, so callers can tell a store in use from
// faulty SQL.
[[noreturn]] void failWith(sqlite3* h, const QString& sql) {
    const int code = sqlite3_extended_errcode(h);
    const QString message = QString::fromUtf8(sqlite3_errmsg(h));
    const db::ErrorCode kind = (code & 0xff) == SQLITE_BUSY || (code & 0xff) == SQLITE_LOCKED
                                   ? db::ErrorCode::StoreBusy
                                   : db::ErrorCode::Sql;
    throw db::DbError(kind, message).withDetail(sql);
}

void bindAll(sqlite3* h, const QString& sql, const QVariantList& params, Statement& st);

void prepare(sqlite3* h, const QString& sql, const QVariantList& params, Statement& st) {
    const QByteArray text = sql.toUtf8();
    // No tail pointer is passed, so only the first statement in the text is compiled and anything
    // after it is ignored.
    if (sqlite3_prepare_v2(h, text.constData(), int(text.size()), &st.s, nullptr) != SQLITE_OK)
        failWith(h, sql);
    bindAll(h, sql, params, st);
}

void bindAll(sqlite3*, const QString&, const QVariantList& params, Statement& st) {
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params[i];
        // SQLite counts parameters from 1, so list entry 0 fills the first question mark.
        const int at = i + 1;
        if (v.isNull()) {
            sqlite3_bind_null(st.s, at);
            continue;
        }
        switch (v.typeId()) {
            case QMetaType::Bool:
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
                sqlite3_bind_int64(st.s, at, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                sqlite3_bind_double(st.s, at, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray b = v.toByteArray();
                // SQLITE_TRANSIENT makes SQLite copy the bytes now; b is gone before the statement
                // is stepped. The same holds for the text below.
                sqlite3_bind_blob(st.s, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
                break;
            }
            // Types not listed above are stored in their text form.
            default: {
                const QByteArray b = v.toString().toUtf8();
                sqlite3_bind_text(st.s, at, b.constData(), int(b.size()), SQLITE_TRANSIENT);
            }
        }
    }
}

QVariant column(sqlite3_stmt* s, int i) {
    // Goes by the storage class of the value itself, not the declared column type, so one column
    // can yield different variant types from row to row. NULL becomes an invalid variant.
    switch (sqlite3_column_type(s, i)) {
        case SQLITE_INTEGER:
            return QVariant(qlonglong(sqlite3_column_int64(s, i)));
        case SQLITE_FLOAT:
            return QVariant(sqlite3_column_double(s, i));
        case SQLITE_TEXT:
            return QVariant(
                QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s, i)),
                                  sqlite3_column_bytes(s, i)));
        case SQLITE_BLOB:
            return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(s, i)),
                                       sqlite3_column_bytes(s, i)));
        default:
            return QVariant();
    }
}

}  // namespace

// Doubles quotes inside the name, so a"b becomes "a""b" and cannot end the identifier early.
QString UpdaterSql::quoted(const QString& name) {
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

QString UpdaterSql::qualified(const QString& store, const QString& table) {
    // Each part is quoted by itself; a dot inside one pair of quotes would belong to the name.
    return quoted(store) + QLatin1Char('.') + quoted(table);
}

int UpdaterSql::exec(const QString& sql, const QVariantList& params) const {
    Statement st;
    prepare(h_, sql, params, st);
    int rc;
    // Rows are stepped over unread, because the statement is finished only at SQLITE_DONE.
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        failWith(h_, sql);
    // SQLite updates this count only for INSERT, UPDATE and DELETE, so after other statements it
    // says nothing about them.
    return sqlite3_changes(h_);
}

// Holds the whole result in memory and has freed the statement by the time the caller gets it, so
// the table may then be changed freely. For large tables each needs less memory.
std::vector<std::vector<QVariant>> UpdaterSql::rows(const QString& sql,
                                                    const QVariantList& params) const {
    Statement st;
    prepare(h_, sql, params, st);
    std::vector<std::vector<QVariant>> out;
    const int n = sqlite3_column_count(st.s);
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        std::vector<QVariant> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row.push_back(column(st.s, i));
        out.push_back(std::move(row));
    }
    if (rc != SQLITE_DONE)
        failWith(h_, sql);
    return out;
}

void UpdaterSql::each(const QString& sql, const QVariantList& params,
                      const std::function<void(const std::vector<QVariant>&)>& row) const {
    Statement st;
    prepare(h_, sql, params, st);
    const int n = sqlite3_column_count(st.s);
    // One buffer serves all rows: the callback must copy what it wants to keep. The query stays
    // open while the callback runs.
    std::vector<QVariant> values(n);
    int rc;
    while ((rc = sqlite3_step(st.s)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i)
            values[i] = column(st.s, i);
        row(values);
    }
    if (rc != SQLITE_DONE)
        failWith(h_, sql);
}

struct UpdaterSql::Prepared::Impl {
    sqlite3* h;
    QString sql;
    Statement st;
};

UpdaterSql::Prepared::Prepared(sqlite3* handle, const QString& sql) : d(new Impl{handle, sql, {}}) {
    prepare(handle, sql, {}, d->st);
}

UpdaterSql::Prepared::~Prepared() = default;

void UpdaterSql::Prepared::run(const QVariantList& params) {
    // The reset comes first because a run that failed leaves the statement unfinished, and SQLite
    // refuses new bindings until it is reset. Clearing makes parameters missing from a shorter
    // list NULL rather than left over from the last run.
    sqlite3_reset(d->st.s);
    sqlite3_clear_bindings(d->st.s);
    bindAll(d->h, d->sql, params, d->st);
    const int rc = sqlite3_step(d->st.s);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW)
        failWith(d->h, d->sql);
    // Ends the statement right away, so it holds no read or write open between runs.
    sqlite3_reset(d->st.s);
}

QVariant UpdaterSql::value(const QString& sql, const QVariantList& params) const {
    const auto r = rows(sql, params);
    // No row and a NULL in the first field both give an invalid variant; callers cannot tell them
    // apart.
    if (r.empty() || r.front().empty())
        return QVariant();
    return r.front().front();
}

}  // namespace vx::updater
