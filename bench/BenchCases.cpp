#include "bench/BenchCases.h"
#include "bench/BenchData.h"

#include <sqlite3.h>
#include <algorithm>
#include <stdexcept>

namespace vx::bench {

void registerCases() {
    registerCursorCases();
    registerViewCases();
    registerWriteCases();
    registerStoreCases();
}

void Latency::report(benchmark::State& state) {
    if (samples_.empty())
        return;
    std::sort(samples_.begin(), samples_.end());
    auto at = [&](double q) {
        return samples_[std::min(samples_.size() - 1, size_t(q * samples_.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}

void registerPairs(const std::vector<CaseSide>& engine, const std::vector<CaseSide>& raw) {
    auto add = [](const CaseSide& c, const char* side) {
        auto* b = benchmark::RegisterBenchmark((c.name + "/" + side).c_str(), c.run)->Unit(c.unit);
        if (c.iterations > 0)
            b->Iterations(c.iterations);
    };
    // The machine's speed drifts over seconds: at full size each case runs in rounds that take
    // turns between the sides, and the ratio is taken from each side's best round.
    const int rounds = sizes().quick ? 1 : kRounds;
    for (const CaseSide& r : raw) {
        for (int round = 0; round < rounds; ++round) {
            for (const CaseSide& e : engine) {
                if (e.name == r.name)
                    add(e, "engine");
            }
            add(r, "raw");
        }
    }
}

Stmt::Stmt(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st_, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + ": " + u.toStdString());
}

Stmt::~Stmt() {
    sqlite3_finalize(st_);
}

Stmt& Stmt::bind(int index, const QVariant& v) {
    if (v.isNull()) {
        sqlite3_bind_null(st_, index);
    } else if (v.metaType().id() == QMetaType::Double) {
        sqlite3_bind_double(st_, index, v.toDouble());
    } else if (v.metaType().id() == QMetaType::QString) {
        const QByteArray u = v.toString().toUtf8();
        sqlite3_bind_text(st_, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_int64(st_, index, v.toLongLong());
    }
    return *this;
}

bool Stmt::step() {
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        throw std::runtime_error(sqlite3_errmsg(db_));
    return false;
}

void Stmt::reset() {
    sqlite3_reset(st_);
    sqlite3_clear_bindings(st_);
}

void Stmt::read(std::vector<QVariant>& row) const {
    const int n = sqlite3_column_count(st_);
    row.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        switch (sqlite3_column_type(st_, i)) {
            case SQLITE_INTEGER:
                row[size_t(i)] = QVariant(qint64(sqlite3_column_int64(st_, i)));
                break;
            case SQLITE_FLOAT:
                row[size_t(i)] = QVariant(sqlite3_column_double(st_, i));
                break;
            case SQLITE_TEXT:
                row[size_t(i)] =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st_, i)),
                                      sqlite3_column_bytes(st_, i));
                break;
            default:
                row[size_t(i)] = QVariant();
        }
    }
}

void exec(sqlite3* db, const QString& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        const std::string m = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(m + ": " + sql.toStdString());
    }
}

double freshValue() {
    static double next = 1'000'000.0;
    return next += 1.0;
}

QString quotedList(const QStringList& names) {
    QStringList q;
    for (const QString& n : names)
        q << QLatin1Char('"') + n + QLatin1Char('"');
    return q.join(QStringLiteral(", "));
}

}  // namespace vx::bench
