/*
 * Opens a libpq connection, sends statements with their values as separate parameters, and turns
 * the answers back into Qt values. exec and execPrepared pack the values into Params, call libpq
 * and pass the raw result to finish, which either wraps it in an owning Result or fills a Failure
 * and frees it. Results are requested as text, which is the form the readers of Result decode. A
 * failed statement throws nothing here, while a failed connection does.
 */
#include "platform/db/postgres/PgConnection.h"

#include "platform/db/DbError.h"

#include <libpq-fe.h>
#include <cstdlib>
#include <vector>

namespace vx::db {

namespace {

// Type ids of PostgreSQL's built-in types, as PQftype reports them. Only types that stored()
// converts are listed; a column of another type, such as a date, comes back as its text.
constexpr Oid kBool = 16, kBytea = 17, kInt8 = 20, kInt2 = 21, kInt4 = 23, kOid = 26, kFloat4 = 700,
              kFloat8 = 701, kNumeric = 1700;

// Why the connection failed, in the user's words; libpq reports it only as text.
bool unreachable(const QString& message) {
    // Found anywhere in the message and in any case: "connection to server failed: Connection
    // refused" counts as unreachable, whereas "password authentication failed" matches nothing and
    // is reported as a refused login.
    for (const char* s : {"could not connect", "Connection refused", "No such file",
                          "could not translate host name", "timeout expired", "Network is",
                          "No route to host", "server closed the connection"}) {
        if (message.contains(QLatin1String(s), Qt::CaseInsensitive))
            return true;
    }
    return false;
}

// The values of one call as libpq takes them: texts, and bytes sent as they are.
struct Params {
    // Owns the bytes that values points to, so a Params must live until the libpq call has
    // returned.
    std::vector<QByteArray> data;
    std::vector<const char*> values;
    std::vector<int> lengths, formats;

    explicit Params(const QVariantList& params) {
        const qsizetype n = params.size();
        // Sized once up front; resizing also presets each length and format to 0, and format 0
        // means text.
        data.resize(size_t(n));
        values.resize(size_t(n));
        lengths.resize(size_t(n));
        formats.resize(size_t(n));
        for (qsizetype i = 0; i < n; ++i) {
            const QVariant& v = params[i];
            const size_t k = size_t(i);
            // A null pointer is how libpq is told of SQL NULL; the length and format stay 0.
            if (!v.isValid() || v.isNull()) {
                values[k] = nullptr;
                continue;
            }
            switch (v.typeId()) {
                case QMetaType::QByteArray:
                    data[k] = v.toByteArray();
                    // Format 1 is binary: the bytes need no escaping and may contain zeros, which
                    // is why the length must go with them. For text values libpq ignores the
                    // length.
                    formats[k] = 1;
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    // 17 significant digits bring back exactly the same double: 0.1 goes out as
                    // 0.10000000000000001.
                    data[k] = QByteArray::number(v.toDouble(), 'g', 17);
                    break;
                case QMetaType::Bool:
                    // The server reads "1" and "0" for boolean and integer columns alike, and
                    // stored() gives booleans back as 1 or 0.
                    data[k] = v.toBool() ? "1" : "0";
                    break;
                case QMetaType::QString:
                    data[k] = v.toString().toUtf8();
                    break;
                default:
                    data[k] = v.toString().toUtf8();
                    break;
            }
            values[k] = data[k].constData();
            lengths[k] = int(data[k].size());
        }
    }
};

}  // namespace

// Host db1, port 5433 and database main give "db1:5433/main"; with only the database set it is
// "(Standard)/main". The user name is not shown.
QString describeServer(const PgSettings& s) {
    QString where = s.host.isEmpty() ? QStringLiteral("(Standard)") : s.host;
    if (!s.port.isEmpty())
        where += QLatin1Char(':') + s.port;
    if (!s.database.isEmpty())
        where += QLatin1Char('/') + s.database;
    return where;
}

PgConnection::PgConnection(const PgSettings& settings) {
    // Each part is its own keyword, and the database name is never read as a connection
    // string: a setting cannot smuggle in other options. No password keyword at all.
    std::vector<QByteArray> keys, values;
    auto add = [&](const char* key, const QString& value) {
        // Leaving the keyword out lets libpq use its own default for that part.
        if (value.isEmpty())
            return;
        keys.emplace_back(key);
        values.push_back(value.toUtf8());
    };
    add("host", settings.host);
    add("port", settings.port);
    add("dbname", settings.database);
    add("user", settings.user);
    add("client_encoding", QStringLiteral("UTF8"));
    add("fallback_application_name", QStringLiteral("Velmarix"));
    add("connect_timeout", QStringLiteral("10"));
    std::vector<const char*> k, v;
    for (size_t i = 0; i < keys.size(); ++i) {
        k.push_back(keys[i].constData());
        v.push_back(values[i].constData());
    }
    // libpq reads the keywords up to a null pointer. The pointers lead into keys and values, which
    // must outlive the connect call.
    k.push_back(nullptr);
    v.push_back(nullptr);
    // The final 0 turns off expand_dbname; with 1, a database name containing "=" would be parsed
    // as further options.
    conn_ = PQconnectdbParams(k.data(), v.data(), 0);
    if (!conn_ || PQstatus(conn_) != CONNECTION_OK) {
        // libpq returns a connection object even when connecting failed, and null only when memory
        // ran out. The message belongs to that object, so it is copied before PQfinish.
        const QString detail = conn_ ? QString::fromUtf8(PQerrorMessage(conn_)).trimmed()
                                     : QStringLiteral("out of memory");
        // A constructor that throws gets no destructor call, so the failed connection has to be
        // freed here.
        PQfinish(conn_);
        conn_ = nullptr;
        const QString server = describeServer(settings);
        const QString text =
            unreachable(detail)
                ? QStringLiteral("Der Datenbankserver %1 ist nicht erreichbar.").arg(server)
                : QStringLiteral(
                      "Der Datenbankserver %1 hat die Anmeldung abgelehnt (Benutzer, "
                      "Datenbank oder Kennwortdatei prüfen).")
                      .arg(server);
        throw DbError(ErrorCode::StoreUnavailable, text).withDetail(detail);
    }
    // Notices (an IF NOT EXISTS that found the thing) are of no interest.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
}

PgConnection::~PgConnection() {
    PQfinish(conn_);
}

bool PgConnection::isOk() const {
    return conn_ && PQstatus(conn_) == CONNECTION_OK;
}

PgConnection::Result::~Result() {
    PQclear(r_);
}

// Without the check, moving a result onto itself would free it and leave it empty.
PgConnection::Result& PgConnection::Result::operator=(Result&& o) noexcept {
    if (this != &o) {
        PQclear(r_);
        r_ = o.r_;
        o.r_ = nullptr;
    }
    return *this;
}

// A failed call yields an empty Result, which counts as no rows, so a loop over it does nothing.
int PgConnection::Result::rows() const {
    return r_ ? PQntuples(r_) : 0;
}

bool PgConnection::Result::isNull(int row, int column) const {
    return PQgetisnull(r_, row, column) != 0;
}

// NULL reads as an empty text here and as 0 in integer(); use isNull() or stored() where the
// difference matters.
QString PgConnection::Result::text(int row, int column) const {
    return QString::fromUtf8(PQgetvalue(r_, row, column), PQgetlength(r_, row, column));
}

qint64 PgConnection::Result::integer(int row, int column) const {
    return std::strtoll(PQgetvalue(r_, row, column), nullptr, 10);
}

// libpq gives an empty text for commands that count no rows, which becomes 0.
qint64 PgConnection::Result::affected() const {
    return std::strtoll(PQcmdTuples(r_), nullptr, 10);
}

// The column's type, not the caller, decides the form: integers and booleans become qint64,
// floating and numeric values double.
QVariant PgConnection::Result::stored(int row, int column) const {
    if (PQgetisnull(r_, row, column))
        return {};
    const char* value = PQgetvalue(r_, row, column);
    const int length = PQgetlength(r_, row, column);
    switch (PQftype(r_, column)) {
        case kInt8:
        case kInt4:
        case kInt2:
        case kOid:
            return qint64(std::strtoll(value, nullptr, 10));
        case kBool:
            return qint64(value[0] == 't' ? 1 : 0);
        case kFloat8:
        case kFloat4:
        case kNumeric:
            return std::strtod(value, nullptr);
        // The text \x4142 has length 6; skipping the two leading characters leaves 4142, which
        // becomes the two bytes "AB".
        case kBytea:
            // Text results give bytes as "\x" and hex digits.
            if (length >= 2 && value[0] == '\\' && value[1] == 'x')
                return QByteArray::fromHex(QByteArray::fromRawData(value + 2, length - 2));
            return QByteArray(value, length);
        default:
            return QString::fromUtf8(value, length);
    }
}

// Takes ownership of r on both paths. A null r means that libpq could not produce a result at all
// and is handled as a fatal error.
PgConnection::Result PgConnection::finish(pg_result* r, Failure* failure) {
    const ExecStatusType st = r ? PQresultStatus(r) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK)
        return Result(r);
    if (failure) {
        // Points into r, hence the copy before PQclear. The state stays empty when the error arose
        // on the client side, as with a lost connection.
        const char* state = r ? PQresultErrorField(r, PG_DIAG_SQLSTATE) : nullptr;
        failure->state = state ? QByteArray(state) : QByteArray();
        failure->message =
            QString::fromUtf8(r ? PQresultErrorMessage(r) : PQerrorMessage(conn_)).trimmed();
        if (failure->message.isEmpty())
            failure->message = QString::fromUtf8(PQerrorMessage(conn_)).trimmed();
    }
    PQclear(r);
    return Result();
}

PgConnection::Result PgConnection::exec(const QByteArray& sql, const QVariantList& params,
                                        Failure* failure) {
    Params p(params);
    // No parameter types are passed, so the server infers them from the statement. The last 0 asks
    // for text results, which stored() depends on.
    return finish(PQexecParams(conn_, sql.constData(), int(params.size()), nullptr, p.values.data(),
                               p.lengths.data(), p.formats.data(), 0),
                  failure);
}

PgConnection::Result PgConnection::execPrepared(const QByteArray& name, const QVariantList& params,
                                                Failure* failure) {
    Params p(params);
    return finish(PQexecPrepared(conn_, name.constData(), int(params.size()), p.values.data(),
                                 p.lengths.data(), p.formats.data(), 0),
                  failure);
}

// A successful PQprepare returns a result without rows; its mere presence is the success sign, and
// the temporary Result frees it.
bool PgConnection::prepare(const QByteArray& name, const QByteArray& sql, Failure* failure) {
    return finish(PQprepare(conn_, name.constData(), sql.constData(), 0, nullptr), failure).get() !=
           nullptr;
}

}  // namespace vx::db
