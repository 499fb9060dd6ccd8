/*
 * Registers each case as an engine side and a raw side, and checks that both produced the same
 * result. The wrapper made by registerPairs names the running side in a global; a Result hashes
 * the values read and files its digest under that name when it is destroyed, so it must end before
 * the case function returns. compareResults then goes through the filed digests after the runs.
 * The rest serves the raw sides: a thin SQLite statement class, page walking, a lock table and a
 * second connection that writes to the store.
 */
#include "bench/BenchCases.h"
#include "bench/BenchData.h"

#include "platform/db/Database.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/Table.h"

#include <sqlite3.h>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTime>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <stdexcept>

namespace vx::bench {

namespace {

// The side running now ("<case>/engine"), and every side's recorded results.
std::string gRunning;
// Case name, then side, then one digest for each Result filed. Rounds and repeated runs add to the
// same vector, and compareResults wants them all equal.
std::map<std::string, std::map<std::string, std::vector<quint64>>> gResults;

// The start of each digest, and also the mark of a Result that has taken no value yet.
constexpr quint64 kSeed = 0xcbf29ce484222325ull;

// The running hash goes into its own next step, so the order of the values counts: both sides must
// deliver rows and columns in the same order.
quint64 mixed(quint64 h, quint64 v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
    return h * 0x100000001b3ull;
}

// A "Vm...:" line of /proc/self/status in kB.
long statusKb(const char* key) {
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    // The key includes the colon. From "VmRSS: 5120 kB" the rest is trimmed and split at the
    // blank, giving 5120. An unreadable file or a missing key gives 0.
    const QByteArray k(key);
    for (const QByteArray& line : f.readAll().split('\n')) {
        if (line.startsWith(k))
            return line.mid(k.size()).trimmed().split(' ').value(0).toLong();
    }
    return 0;
}

// FNV-1a over the text's UTF-16 units: the same in every process (qHash is seeded per process).
quint64 textHash(const QString& s) {
    quint64 h = 0xcbf29ce484222325ull;
    for (const QChar c : s)
        h = (h ^ c.unicode()) * 0x100000001b3ull;
    return h;
}

// textHash of the date's ISO text ("yyyy-MM-dd"; empty when invalid).
quint64 isoDateHash(const QDate& d) {
    int y = 0, m = 0, day = 0;
    d.getDate(&y, &m, &day);
    // The ten fixed characters below hold four-digit years only, so other dates are formatted the
    // general way. Both ways must give the hash textHash gives for the ISO text, or a typed date
    // would no longer match the stored text.
    if (!d.isValid() || y < 0 || y > 9999)
        return textHash(d.toString(Qt::ISODate));
    const char16_t text[10] = {char16_t(u'0' + y / 1000),
                               char16_t(u'0' + y / 100 % 10),
                               char16_t(u'0' + y / 10 % 10),
                               char16_t(u'0' + y % 10),
                               u'-',
                               char16_t(u'0' + m / 10),
                               char16_t(u'0' + m % 10),
                               u'-',
                               char16_t(u'0' + day / 10),
                               char16_t(u'0' + day % 10)};
    quint64 h = 0xcbf29ce484222325ull;
    for (const char16_t c : text)
        h = (h ^ c) * 0x100000001b3ull;
    return h;
}

// Brings the typed values of the engine side and the plain SQLite values of the raw side to one
// hash: true hashes as 1, an int as the 64-bit integer, a date as its text.
quint64 mixedValue(quint64 h, const QVariant& v) {
    switch (v.typeId()) {
        case QMetaType::UnknownType:
            // A fixed mark for a variant without a type, which is what Stmt::read gives for NULL.
            // An empty text hashes as text, so the two stay apart.
            return mixed(h, 0x6e756c6cull);
        // The common kinds are read in place: the general conversion costs more than the
        // value's read and would weigh in the times of the side that reads them typed.
        case QMetaType::Bool:
            return mixed(h, quint64(*static_cast<const bool*>(v.constData()) ? 1 : 0));
        case QMetaType::Int:
            return mixed(h, quint64(qint64(*static_cast<const int*>(v.constData()))));
        case QMetaType::LongLong:
            return mixed(h, quint64(*static_cast<const qint64*>(v.constData())));
        case QMetaType::UInt:
        case QMetaType::ULongLong:
            return mixed(h, quint64(v.toLongLong()));
        case QMetaType::Double: {
            // A whole number hashes as the integer it is: a stored float may come back either way.
            const double d = v.toDouble();
            if (d == double(qint64(d)))
                return mixed(h, quint64(qint64(d)));
            quint64 bits = 0;
            std::memcpy(&bits, &d, sizeof bits);
            return mixed(h, bits);
        }
        case QMetaType::QString:
            return mixed(h, textHash(v.toString()));
        case QMetaType::QDate:
            // The ISO form is the stored text, hashed as that text without formatting it, so
            // that the side that reads dates typed pays no more for the check than the other.
            return mixed(h, isoDateHash(*static_cast<const QDate*>(v.constData())));
        case QMetaType::QTime:
            return mixed(h, textHash(v.toTime().toString(QStringLiteral("HH:mm:ss.zzz"))));
        case QMetaType::QDateTime:
            return mixed(
                h, textHash(v.toDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))));
        default:
            return mixed(h, textHash(QString::fromLatin1(v.toByteArray().toHex())));
    }
}

}  // namespace

void readAll(db::Table& t, std::vector<QVariant>& row, Result& res) {
    // The row id goes first and the fields follow one place later, the column order selectColumns
    // gives the raw side. The fields are read whether or not the result is taken, so the measured
    // work stays the same.
    const auto& fields = t.fields();
    row.resize(fields.size() + 1);
    // The row id only when the result is taken: the raw twins have it in their columns.
    row[0] = res.on() ? QVariant(t.bookmark().rid) : QVariant();
    for (size_t i = 0; i < fields.size(); ++i)
        row[i + 1] = fields[i]->value();
    res.add(row);
}

void readAll(db::Table& t, std::vector<QVariant>& row) {
    const auto& fields = t.fields();
    row.resize(fields.size());
    for (size_t i = 0; i < fields.size(); ++i)
        row[i] = fields[i]->value();
}

void Latency::report(benchmark::State& state) {
    if (samples_.empty())
        return;
    std::sort(samples_.begin(), samples_.end());
    auto at = [&](double q) {
        // The index is cut to a whole number: with 50 samples, 0.99 gives 49.5 and so the last
        // one, 49. The cap keeps a q of 1 inside the vector.
        return samples_[std::min(samples_.size() - 1, size_t(q * samples_.size()))];
    };
    state.counters["p50_us"] = at(0.50);
    state.counters["p99_us"] = at(0.99);
}

void registerPairs(const std::vector<CaseSide>& engine, const std::vector<CaseSide>& raw) {
    auto add = [](const CaseSide& c, const char* side) {
        const std::string name = c.name + "/" + side;
        // Name and function are captured by value, because the benchmark runs long after this call
        // and its argument have gone.
        auto run = [name, fn = c.run](benchmark::State& s) {
            gRunning = name;
            fn(s);
            gRunning.clear();
        };
        auto* b = benchmark::RegisterBenchmark(name.c_str(), run)->Unit(c.unit);
        // The quick pass checks results: a few iterations are enough.
        if (sizes().quick)
            b->Iterations(std::min(c.iterations > 0 ? c.iterations : 2, 2));
        else if (c.iterations > 0)
            b->Iterations(c.iterations);
    };
    // The machine's speed drifts over seconds: at full size each case runs in rounds that take
    // turns at going first, and the ratio is taken from each side's best round.
    const int rounds = sizes().quick ? 1 : kRounds;
    for (const CaseSide& r : raw) {
        const CaseSide* e = nullptr;
        for (const CaseSide& c : engine) {
            if (c.name == r.name)
                e = &c;
        }
        if (!e)
            throw std::logic_error("case without an engine side: " + r.name);
        for (int round = 0; round < rounds; ++round) {
            if (round % 2 == 0) {
                add(*e, "engine");
                add(r, "raw");
            } else {
                add(r, "raw");
                add(*e, "engine");
            }
        }
    }
}

ResidentGrowth::ResidentGrowth() {
    // "5" resets the peak resident size (VmHWM) to the current one.
    QFile reset(QStringLiteral("/proc/self/clear_refs"));
    if (reset.open(QIODevice::WriteOnly))
        reset.write("5");
    // Read after the peak was reset, so that report measures the growth from here on.
    startKb_ = statusKb("VmRSS:");
}

void ResidentGrowth::report(benchmark::State& state) const {
    // The peak counts, not the size at the end, so memory freed again still shows. From 20480 kB
    // to a peak of 51200 kB is 30.0.
    state.counters["rss_growth_mb"] = double(statusKb("VmHWM:") - startKb_) / 1024.0;
}

Result::Result(benchmark::State& state, bool repeatable)
    : state_(state), repeatable_(repeatable), hash_(kSeed) {}

Result::~Result() {
    // Nothing is filed outside a registered case or when no value was taken. The name is split at
    // its first slash, so a case name must not contain one.
    if (gRunning.empty() || (!first_ && iteration_ == 0 && hash_ == kSeed))
        return;
    const auto slash = gRunning.find('/');
    gResults[gRunning.substr(0, slash)][gRunning.substr(slash + 1)].push_back(first_ ? *first_
                                                                                     : hash_);
}

void Result::endIteration() {
    // The first digest becomes the reference. After that a repeatable result is taken again in
    // every 16th iteration only, which keeps the cost of hashing out of the others; one that isn't
    // repeatable is taken once.
    if (on_) {
        if (!first_)
            first_ = hash_;
        else if (*first_ != hash_ && repeatable_)
            state_.SkipWithError("the result changed between iterations");
    }
    hash_ = kSeed;
    ++iteration_;
    on_ = repeatable_ && iteration_ % 16 == 0;
}

void Result::set(quint64 digest) {
    first_ = digest;
}

void Result::mix(const QVariant& v) {
    hash_ = mixedValue(hash_, v);
}

void setResultUntimed(benchmark::State& state, const std::function<quint64()>& digest) {
    // The digest is computed while the clock stands. The Result then lives for this call alone, so
    // every call files a digest of its own and each iteration is compared, not just the first.
    state.PauseTiming();
    const quint64 value = digest();
    state.ResumeTiming();
    Result res(state);
    res.set(value);
}

quint64 digestOf(sqlite3* db, const QString& sql) {
    Stmt q(db, sql);
    std::vector<QVariant> row;
    quint64 h = kSeed;
    while (q.step()) {
        q.read(row);
        for (const QVariant& v : row)
            h = mixedValue(h, v);
    }
    return h;
}

quint64 digestRows(const std::vector<std::vector<QVariant>>& rows) {
    quint64 h = kSeed;
    for (const auto& row : rows)
        for (const QVariant& v : row)
            h = mixedValue(h, v);
    return h;
}

int compareResults() {
    int bad = 0;
    for (const auto& [name, sides] : gResults) {
        const auto engine = sides.find("engine");
        const auto raw = sides.find("raw");
        // A side that ran without filing a result counts as bad too. The return value is the
        // number of bad cases, so 0 means that all agree.
        if (engine == sides.end() || raw == sides.end()) {
            std::printf("result %s: only one side gave a result\n", name.c_str());
            ++bad;
            continue;
        }
        std::vector<quint64> all = engine->second;
        all.insert(all.end(), raw->second.begin(), raw->second.end());
        // One differing round is enough. The message shows each side's first digest, so two equal
        // numbers there point to a later round.
        if (std::any_of(all.begin(), all.end(), [&](quint64 d) { return d != all.front(); })) {
            std::printf("result %s: the sides differ (engine %016llx, raw %016llx)\n", name.c_str(),
                        (unsigned long long)engine->second.front(),
                        (unsigned long long)raw->second.front());
            ++bad;
        }
    }
    return bad;
}

Stmt::Stmt(sqlite3* db, const QString& sql) : db_(db) {
    const QByteArray u = sql.toUtf8();
    if (sqlite3_prepare_v2(db, u.constData(), int(u.size()), &st_, nullptr) != SQLITE_OK)
        throw std::runtime_error(std::string(sqlite3_errmsg(db)) + ": " + u.toStdString());
}

Stmt::~Stmt() {
    sqlite3_finalize(st_);
}

// Whatever is neither null, double nor text is bound as an integer, so callers pass dates as ISO
// text. SQLITE_TRANSIENT makes SQLite copy the text, whose buffer ends with this block.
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

// Clears the bindings as well, so each use has to bind all its parameters again.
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

// Pages by key instead of by offset: each further page starts from the key values of the last row
// read. With pages of 20 and n of 50 it reads 20, 20 and 10 rows.
void walkPages(Stmt& first, Stmt& next, const std::vector<size_t>& keys, int n,
               std::vector<QVariant>& row, Result& res) {
    Stmt* q = &first;
    int read = 0;
    while (read < n) {
        int got = 0;
        while (read < n && q->step()) {
            q->read(row);
            res.add(row);
            ++got;
            ++read;
        }
        q->reset();
        // An empty page means the rows have run out; without this the loop would never reach n.
        if (got == 0)
            break;
        // The row still holds the last one read, as the step that ended the page didn't touch it.
        // The keys fill the parameters from 1 on, in their order.
        for (size_t i = 0; i < keys.size(); ++i)
            next.bind(int(i) + 1, row[keys[i]]);
        q = &next;
    }
}

void exec(sqlite3* db, const QString& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &err) != SQLITE_OK) {
        // Copied before the free, as the message belongs to SQLite.
        const std::string m = err ? err : "?";
        sqlite3_free(err);
        throw std::runtime_error(m + ": " + sql.toStdString());
    }
}

void addCustomersWithStops(sqlite3* db, const QString& table, int count) {
    exec(db, QStringLiteral("BEGIN"));
    Stmt a(db, QStringLiteral("INSERT INTO %1 (\"ID\", \"MatchCode\", \"Mahnstopp\") VALUES "
                              "(?, ?, ?)")
                   .arg(table));
    for (int i = 1; i <= count; ++i) {
        a.bind(1, i).bind(2, QStringLiteral("KUNDE%1").arg(i)).bind(3, i % 7 == 0 ? 1 : 0);
        a.step();
        a.reset();
    }
    exec(db, QStringLiteral("COMMIT"));
}

OtherWriter::OtherWriter() {
    // A second connection to the same store file, so that its writes come from outside the
    // engine's own. It waits up to ten seconds for a lock.
    const QString file = bdb().folder() + QLatin1Char('/') + db::Database::storeFileName();
    sqlite3_open(file.toUtf8().constData(), &db_);
    sqlite3_busy_timeout(db_, 10000);
    update_ = std::make_unique<Stmt>(
        db_, QStringLiteral("UPDATE \"%1\" SET \"Bestand\" = ? WHERE \"IDa\" = ?")
                 .arg(bdb().articles.name));
    touch_ = std::make_unique<Stmt>(
        db_, QStringLiteral("UPDATE \"%1\" SET \"Reserviert\" = ? WHERE \"IDa\" = ?")
                 .arg(bdb().articles.name));
}

OtherWriter::~OtherWriter() {
    // The statements go first: sqlite3_close refuses a connection that still has some.
    update_.reset();
    touch_.reset();
    sqlite3_close(db_);
}

void OtherWriter::save(double stock) {
    update_->bind(1, stock).bind(2, QString::fromStdString(articleNumber(1)));
    update_->step();
    update_->reset();
}

void OtherWriter::touch() {
    // A new value each time, so the row really changes with every call.
    touch_->bind(1, freshValue()).bind(2, QString::fromStdString(articleNumber(1)));
    touch_->step();
    touch_->reset();
}

sqlite3* openRawLockStore(const QString& folder) {
    // SQLite creates the file but not its folder. The caller owns the connection and closes it.
    QDir().mkpath(folder);
    sqlite3* locks = nullptr;
    sqlite3_open((folder + QStringLiteral("/Sperren.sqlite")).toUtf8().constData(), &locks);
    sqlite3_busy_timeout(locks, 10000);
    exec(locks, QStringLiteral("PRAGMA journal_mode=WAL"));
    exec(locks, QStringLiteral("PRAGMA synchronous=NORMAL"));
    return locks;
}

RawLocks::RawLocks(const QString& folder) : db_(openRawLockStore(folder)) {
    // The primary key is the lock itself: a second insert for the same table and key fails, and
    // step throws.
    exec(db_, QStringLiteral("CREATE TABLE IF NOT EXISTS _lock (tbl TEXT, key TEXT, sid INTEGER, "
                             "since TEXT, PRIMARY KEY (tbl, key)) STRICT"));
    take_ = std::make_unique<Stmt>(
        db_, QStringLiteral("INSERT INTO _lock VALUES (?, ?, 1, datetime('now'))"));
    give_ =
        std::make_unique<Stmt>(db_, QStringLiteral("DELETE FROM _lock WHERE tbl = ? AND key = ?"));
}

RawLocks::~RawLocks() {
    take_.reset();
    give_.reset();
    sqlite3_close(db_);
}

void RawLocks::begin() {
    // IMMEDIATE takes the write lock here and not at the first insert.
    exec(db_, QStringLiteral("BEGIN IMMEDIATE"));
}

void RawLocks::commit() {
    exec(db_, QStringLiteral("COMMIT"));
}

void RawLocks::take(const QString& table, const QString& key) {
    take_->bind(1, table).bind(2, key);
    take_->step();
    take_->reset();
    // Noted only once the insert has succeeded, so giveBack deletes no lock that was refused here.
    held_.emplace_back(table, key);
}

void RawLocks::giveBack() {
    for (const auto& [table, key] : held_) {
        give_->bind(1, table).bind(2, key);
        give_->step();
        give_->reset();
    }
    held_.clear();
}

qint64 RawLocks::left() const {
    Stmt count(db_, QStringLiteral("SELECT count(*) FROM _lock"));
    return count.step() ? sqlite3_column_int64(count.get(), 0) : -1;
}

double freshValue() {
    static double next = 1'000'000.0;
    return next += 1.0;
}

void readRows(Stmt& s, std::vector<QVariant>& row, Result& res) {
    while (s.step()) {
        s.read(row);
        res.add(row);
    }
    s.reset();
}

QString selectColumns(const db::TableDef& def, const QString& alias) {
    const QString prefix = alias.isEmpty() ? QString() : alias + QLatin1Char('.');
    // The row id leads, as in readAll. With the alias a, a field ID becomes a."ID"; without one
    // the prefix is empty.
    QStringList names{prefix + QLatin1Char('"') + db::SqliteBackend::ridColumn(def) +
                      QLatin1Char('"')};
    for (const db::FieldDef& f : def.fields)
        names << prefix + QLatin1Char('"') + f.name + QLatin1Char('"');
    return names.join(QStringLiteral(", "));
}

QString quotedList(const QStringList& names) {
    QStringList q;
    for (const QString& n : names)
        q << QLatin1Char('"') + n + QLatin1Char('"');
    return q.join(QStringLiteral(", "));
}

}  // namespace vx::bench
