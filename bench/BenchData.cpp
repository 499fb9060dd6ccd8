/*
 * Generates the benchmark store: repeatable pseudo-random German business data in five tables
 * whose records refer to each other. The row counts come from one global Sizes, so setQuick() or
 * setSize() must run before the first BenchDb::instance(), which builds the whole store. Each
 * table goes through fill(), which asks a callback of that table for the fields that matter and
 * takes the rest from generic(). Fixed seeds, and values computed from ids as in matchCode() and
 * articleNumber(), keep the tables consistent with each other and the same from run to run.
 */
#include "bench/BenchData.h"

#include "core/schema/tables/Layouts.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"

#include <sqlite3.h>
#include <QDate>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <array>
#include <cstdio>
#include <stdexcept>

namespace vx::bench {

namespace {

Sizes gSizes;

const std::array<const char*, 24> kFirst = {
    "Jürgen", "Müller",   "Sören",  "Bäcker",     "Özdemir",   "Schäfer",   "Krüger",  "Weiß",
    "Groß",   "Hoffmann", "Schulz", "Zimmermann", "Köhler",    "Möller",    "Lange",   "Jäger",
    "Böhm",   "Schröder", "Fuchs",  "Wagner",     "Ärztehaus", "Übelacker", "Straßer", "Vogel"};
const std::array<const char*, 16> kLast = {
    "GmbH",      "KG",     "& Söhne", "AG",    "e.K.",    "Bau",     "Technik",  "Handel",
    "Gärtnerei", "Küchen", "Möbel",   "Druck", "Elektro", "Sanitär", "Logistik", "Praxis"};
const std::array<const char*, 16> kPlaces = {
    "München", "Köln",    "Düsseldorf", "Nürnberg", "Würzburg", "Lübeck",   "Göttingen", "Essen",
    "Berlin",  "Hamburg", "Fürth",      "Gießen",   "Mühlheim", "Tübingen", "Zürich",    "Wien"};
const std::array<const char*, 20> kWords = {
    "Schraube", "Mutter", "Dübel",    "Scheibe",    "Winkel",  "Klemme",  "Rohr",
    "Flansch",  "Ventil", "Dichtung", "Kugellager", "Zahnrad", "Gehäuse", "Griff",
    "Öse",      "Bügel",  "Träger",   "Lüfter",     "Schütz",  "Spüle"};

// Shortens UTF-8 text to `size` characters; a size of 0 or less means no limit. "Gärtnerei" cut to
// 3 gives "Gär", which is 4 bytes, whereas a cut after 2 bytes would split the "ä" and leave
// invalid UTF-8.
std::string cut(std::string s, int size) {
    if (size <= 0)
        return s;
    // Cut in characters, not bytes (the store counts characters).
    const QString q = QString::fromStdString(s);
    return q.size() <= size ? s : q.left(size).toStdString();
}

// Filler for the fields a table's callback leaves alone. The null draw comes first for every type,
// and blobs stay null in any case. Each value has the stored form of its type: booleans as 0 or 1,
// dates and times as ISO text, so 7:05 becomes "07:05:00.000".
Value generic(const db::FieldDef& f, Random& r) {
    if (r.chance(70))
        return Value::null();
    switch (f.type) {
        case db::FieldType::String:
            return Value::text(cut(articleWord(r), f.size));
        case db::FieldType::Memo:
            return Value::text(articleWord(r) + " " + articleWord(r) + " " + germanPlace(r));
        case db::FieldType::Boolean:
            return Value::integer(r.below(2));
        case db::FieldType::Smallint:
        case db::FieldType::Word:
            return Value::integer(r.skewed(20));
        case db::FieldType::Integer:
        case db::FieldType::AutoInc:
            return Value::integer(r.below(100000));
        case db::FieldType::Float:
        case db::FieldType::Currency:
        case db::FieldType::BCD:
            return Value::real(r.below(100000) / 100.0);
        case db::FieldType::Date:
            return Value::text(isoDate(r.below(3650)));
        case db::FieldType::Time:
            return Value::text(QStringLiteral("%1:%2:00.000")
                                   .arg(r.below(24), 2, 10, QLatin1Char('0'))
                                   .arg(r.below(60), 2, 10, QLatin1Char('0'))
                                   .toStdString());
        case db::FieldType::DateTime:
            return Value::text(isoDate(r.below(3650)) + "T12:00:00.000");
        case db::FieldType::Blob:
            return Value::null();
    }
    return Value::null();
}

}  // namespace

// Passing false only clears the flag and leaves the row counts as they are, so sizes chosen
// through setSize() survive it.
void setQuick(bool quick) {
    if (quick) {
        // Small enough for the test suite on two busy cores under the sanitizers.
        gSizes.positions = 5'000;
        gSizes.documents = 500;
        gSizes.addresses = 2'000;
        gSizes.articles = 500;
        gSizes.keywords = 6'000;
    }
    gSizes.quick = quick;
}

// Sets the number of positions and scales the other tables in proportion; a value out of range
// returns false and changes nothing. The quick flag is not touched, so while it is set
// scaledRows() still answers with the quick count.
bool setSize(int positions) {
    if (positions < 1'000 || positions > 10'000'000)
        return false;
    // The ratio is taken against the default sizes, not the current ones, so repeated calls do not
    // compound. The product is formed in 64 bits because a row count times up to 10,000,000 can
    // exceed an int, and no table falls below 100 rows.
    const Sizes full;
    const auto scaled = [positions, &full](int rows) {
        return int(std::max<qint64>(100, qint64(rows) * positions / full.positions));
    };
    gSizes.positions = positions;
    gSizes.documents = scaled(full.documents);
    gSizes.addresses = scaled(full.addresses);
    gSizes.articles = scaled(full.articles);
    gSizes.keywords = scaled(full.keywords);
    return true;
}

// Scales a case's own row count with the store, with `quick` as the lower bound. With full 1000
// and quick 50, twice the default positions give 2000 rows, while a hundredth of them would give
// 10 and is raised to 50.
int scaledRows(int full, int quick) {
    if (gSizes.quick)
        return quick;
    return int(std::max<qint64>(quick, qint64(full) * gSizes.positions / Sizes().positions));
}

const Sizes& sizes() {
    return gSizes;
}

// The SplitMix64 generator: the state only steps by a fixed odd constant, wrapping at 64 bits, and
// the shifts and multiplications scatter it. Nearby seeds, such as 21 to 25 below, therefore still
// give unlike sequences. Any change here changes all generated data.
std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random::skewed(int n) {
    // The smaller of three uniform picks: a strong lean to the low end.
    return std::min({below(n), below(n), below(n)});
}

std::string germanName(Random& r) {
    return std::string(kFirst[size_t(r.below(int(kFirst.size())))]) + " " +
           kLast[size_t(r.below(int(kLast.size())))];
}

std::string germanPlace(Random& r) {
    return kPlaces[size_t(r.below(int(kPlaces.size())))];
}

std::string articleWord(Random& r) {
    return kWords[size_t(r.below(int(kWords.size())))];
}

// Depends on the address id alone, so addresses, documents and positions get the same code for an
// address without looking it up. Upper-casing comes before the cut because it can lengthen a name
// ("Weiß" becomes "WEISS"). If the name drawn for address 1234 is ZIMMERMANN, the 13 characters of
// "ZIMMERMANN234" are cut to "ZIMMERMANN23". Codes are not unique.
std::string matchCode(int addressId) {
    Random r(std::uint64_t(addressId) * 7919u);
    const QString name = QString::fromUtf8(kFirst[size_t(r.below(int(kFirst.size())))]).toUpper();
    return cut(QString(name + QString::number(addressId % 1000)).toStdString(), 12);
}

// Padding with zeros makes text order equal number order up to 9,999,999: 42 gives "A0000042".
std::string articleNumber(int article) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "A%07d", article);
    return buf;
}

// Offset 0 is 2015-01-01 and 365 is 2016-01-01; the largest offset that below(3650) yields, 3649,
// is 2024-12-28.
std::string isoDate(int dayOffset) {
    return QDate(2015, 1, 1).addDays(dayOffset).toString(Qt::ISODate).toStdString();
}

// Looks a table up by its exact name in these five layout groups only and throws when it is in
// none of them, so a misspelt name stops the build of the store at once.
db::TableDef layout(const char* table) {
    using namespace core::schema;
    for (auto group : {coreLayouts(), addressLayouts(), articleLayouts(), documentLayouts(),
                       openItemLayouts()}) {
        for (const LayoutSpec& l : group) {
            if (QLatin1String(l.name) == QLatin1String(table))
                return resolve(l, 0);
        }
    }
    throw std::runtime_error(std::string("no layout ") + table);
}

// Takes layouts in the order of the groups, so a small `n` yields core tables first. An `n` beyond
// the total returns all there are, hence callers should go by the size of the result.
std::vector<db::TableDef> programLayouts(int n) {
    using namespace core::schema;
    std::vector<db::TableDef> out;
    for (auto group : {coreLayouts(), addressLayouts(), articleLayouts(), documentLayouts(),
                       openItemLayouts(), stockLayouts(), printFormLayouts(), calendarLayouts(),
                       worktimeLayouts(), shippingLayouts(), productionLayouts()}) {
        for (const LayoutSpec& l : group) {
            if (int(out.size()) < n)
                out.push_back(resolve(l, 0));
        }
    }
    return out;
}

void bindValue(sqlite3_stmt* st, int index, const Value& v) {
    switch (v.kind) {
        case Value::Kind::Null:
            sqlite3_bind_null(st, index);
            break;
        case Value::Kind::Int:
            sqlite3_bind_int64(st, index, v.i);
            break;
        case Value::Kind::Real:
            sqlite3_bind_double(st, index, v.r);
            break;
        case Value::Kind::Text:
            // SQLITE_TRANSIENT makes SQLite copy the text. fill() reuses one Value for all fields,
            // so the buffer is overwritten before the statement is stepped.
            sqlite3_bind_text(st, index, v.t.data(), int(v.t.size()), SQLITE_TRANSIENT);
            break;
    }
}

// Inserts `rows` records through one prepared statement. `special` gets the field name and the row
// number, and either sets the value and returns true or returns false to leave the field to
// generic(). It is called for the fields in layout order, row by row, and shares the random
// sequence with generic(), so an extra draw in either shifts all later values of that table. The
// table must already exist in `store`.
void fill(sqlite3* db, const db::TableDef& def, int rows, const FieldValue& special,
          std::uint64_t seed, const QString& store) {
    QStringList cols, marks;
    for (const db::FieldDef& f : def.fields) {
        cols << QLatin1Char('"') + f.name + QLatin1Char('"');
        marks << QStringLiteral("?");
    }
    const QByteArray sql =
        QStringLiteral("INSERT INTO \"%1\".\"%2\" (%3) VALUES (%4)")
            .arg(store, def.name, cols.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))
            .toUtf8();
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    Random r(seed);
    Value v;
    for (int row = 0; row < rows; ++row) {
        for (size_t i = 0; i < def.fields.size(); ++i) {
            const db::FieldDef& f = def.fields[i];
            if (!special(f.name, row, r, v))
                v = generic(f, r);
            // Callback values are cut to the column size too. Only String fields have a limit
            // here; 0 leaves memo, date and time texts whole.
            if (v.kind == Value::Kind::Text)
                v.t = cut(std::move(v.t), f.type == db::FieldType::String ? f.size : 0);
            bindValue(st, int(i) + 1, v);
        }
        if (sqlite3_step(st) != SQLITE_DONE)
            throw std::runtime_error(std::string(def.name.toStdString()) + ": " +
                                     sqlite3_errmsg(db));
        sqlite3_reset(st);
        // Commits in batches of 50,000 to bound the size of a transaction: 120,000 rows are
        // committed after 50,000, after 100,000 and once more behind the loop for the last 20,000.
        if (row % 50000 == 49999) {
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
            sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_finalize(st);
}

// Owns the folder the store lives in; QTemporaryDir deletes it with everything inside when it is
// destroyed.
struct BenchDb::Dir {
    QTemporaryDir dir;
};

// Built on the first call with the sizes valid at that moment; later changes to the sizes do not
// alter the store.
BenchDb& BenchDb::instance() {
    static BenchDb db;
    return db;
}

sqlite3* BenchDb::handle() const {
    return db_->handle();
}

QString BenchDb::folder() const {
    return dir_->dir.path();
}

BenchDb::BenchDb() : dir_(std::make_unique<Dir>()) {
    QElapsedTimer timer;
    timer.start();
    db_ = std::make_unique<db::Database>(dir_->dir.path());
    const Sizes& s = sizes();
    positions = layout("BelegPositionen");
    documents = layout("Belege");
    addresses = layout("Adressen");
    articles = layout("Artikel");
    keywords = layout("AdresseStichworte");
    for (const db::TableDef* def : {&positions, &documents, &addresses, &articles, &keywords})
        db_->createTable(dir_->dir.path(), *def);

    // Documents with 1 to 200 positions (most have few), about ten on average.
    struct Doc {
        int group, id, address, day, count;
    };
    std::vector<Doc> docs;
    {
        Random r(11);
        // Last id given out per group. Groups run from 1 to 6, so slot 0 stays unused, and
        // counting per group makes the pair of group and id unique.
        std::array<int, 7> next{};
        int total = 0;
        while (total < s.positions) {
            Doc d;
            d.group = 1 + r.skewed(6);
            d.id = ++next[size_t(d.group)];
            d.address = 1 + r.skewed(s.addresses);
            // Spreads the documents over 3650 days in the order they are drawn, assuming ten
            // positions each. With 5,000 positions the divisor is 500, so document 250 falls on
            // day 1825. Dates are set before the sort, so within a group they rise with the id.
            d.day = int(docs.size() * 3650 / std::max(1, s.positions / 10));
            // skewed(32) averages about 7.5, and the rare addition makes some documents long. The
            // last limit cuts the final document so that the counts add up to exactly s.positions;
            // the fill below relies on this to stay within `docs`.
            d.count = std::min(
                {1 + r.skewed(32) + (r.chance(2) ? r.below(140) : 0), 200, s.positions - total});
            total += d.count;
            docs.push_back(d);
        }
        // Sorted by group and id, so that positions and documents are inserted in key order and
        // `documentKeys` lists the keys in that order.
        std::sort(docs.begin(), docs.end(), [](const Doc& a, const Doc& b) {
            return std::tie(a.group, a.id) < std::tie(b.group, b.id);
        });
        for (const Doc& d : docs)
            documentKeys.emplace_back(d.group, d.id);
    }

    // Where the position fill stands. The callback runs once per field, so this state carries the
    // record's values from one field to the next; `row` starts at -1 to make row 0 count as a new
    // record.
    struct PosState {
        size_t doc = 0;
        int inDoc = 0, id = 0, id2 = 0, article = 0, row = -1;
    } ps;
    fill(
        handle(), positions, s.positions,
        [&](const QString& f, int row, Random& r, Value& v) {
            // Advances once per record, at its first field, whichever that is. With counts 2 and
            // 3, rows 0 and 1 belong to the first document; at row 2 `inDoc` reaches 2 and the
            // second one begins. Numbering restarts at 1 there, and a sub-position keeps the ID of
            // its predecessor while ID2 goes up: 1, 1/1, 1/2, 2. A document's first position is
            // never a sub-position.
            if (row != ps.row) {  // next record
                ps.row = row;
                if (row > 0 && ++ps.inDoc >= docs[ps.doc].count) {
                    ++ps.doc;
                    ps.inDoc = 0;
                }
                if (ps.inDoc > 0 && r.chance(10)) {
                    ++ps.id2;  // a sub-position of the one before
                } else {
                    ++ps.id;
                    ps.id2 = 0;
                    if (ps.inDoc == 0)
                        ps.id = 1;
                }
                ps.article = 1 + r.skewed(s.articles);
            }
            const Doc& d = docs[ps.doc];
            if (f == u"BelegGruppeID")
                v = Value::integer(d.group);
            else if (f == u"BelegID")
                v = Value::integer(d.id);
            else if (f == u"ID")
                v = Value::integer(ps.id);
            else if (f == u"ID2")
                v = ps.id2 ? Value::integer(ps.id2) : Value::null();  // top level: blank
            else if (f == u"Barcode")
                v = Value::integer(row + 1);
            else if (f == u"Belegdatum")
                v = Value::text(isoDate(d.day));
            else if (f == u"AdresseID")
                v = Value::integer(d.address);
            else if (f == u"MatchCode")
                v = Value::text(matchCode(d.address));
            else if (f == u"ArtikelIDa")
                v = Value::text(articleNumber(ps.article));
            else if (f == u"Auftrag")
                v = r.chance(50) ? Value::null() : Value::text(r.chance(60) ? "X" : "A");
            else if (f == u"Status")
                v = Value::integer(1 + r.skewed(20));
            else if (f == u"Menge")
                v = Value::real(1 + r.below(50));
            else if (f == u"EinzelPreis")
                v = Value::real(r.below(100000) / 100.0);
            else if (f == u"MandantID")
                v = Value::integer(1);
            else
                return false;
            return true;
        },
        21);

    // One row for each document drawn above, not s.documents, so that every position has its
    // document. Address, match code and date come from the same Doc and therefore agree with the
    // positions.
    fill(
        handle(), documents, int(docs.size()),
        [&](const QString& f, int row, Random& r, Value& v) {
            const Doc& d = docs[size_t(row)];
            if (f == u"GruppeID")
                v = Value::integer(d.group);
            else if (f == u"ID")
                v = Value::integer(d.id);
            else if (f == u"AdresseID")
                v = Value::integer(d.address);
            else if (f == u"MatchCode")
                v = Value::text(matchCode(d.address));
            else if (f == u"Belegdatum")
                v = Value::text(isoDate(d.day));
            else if (f == u"Status")
                v = Value::integer(1 + r.skewed(20));
            else
                return false;
            return true;
        },
        22);

    fill(
        handle(), addresses, s.addresses,
        [&](const QString& f, int row, Random& r, Value& v) {
            if (f == u"ID")
                v = Value::integer(row + 1);
            else if (f == u"MatchCode")
                v = Value::text(matchCode(row + 1));
            else if (f == u"Name1")
                v = Value::text(germanName(r));
            else if (f == u"Ort")
                v = r.chance(3) ? Value::null() : Value::text(germanPlace(r));
            else if (f == u"LandIDa")
                v = r.chance(2)    ? Value::null()
                    : r.chance(85) ? Value::text("D")
                                   : Value::text(r.chance(60) ? "A" : "CH");
            else if (f == u"Plz")
                v = Value::text(QString::number(10000 + r.below(89999)).toStdString());
            else if (f == u"Strasse")
                v = Value::text("Hauptstraße " + std::to_string(row + 1));
            else
                return false;
            return true;
        },
        23);

    fill(
        handle(), articles, s.articles,
        [&](const QString& f, int row, Random& r, Value& v) {
            if (f == u"IDa")
                v = Value::text(articleNumber(row + 1));
            else if (f == u"SuchBegriff")
                v = Value::text(articleWord(r) + " " + std::to_string(row % 97));
            else if (f == u"Bestand")
                v = Value::real(r.below(200));
            else if (f == u"Reserviert")
                v = Value::real(r.below(50));
            else if (f == u"ArtikelTyp")
                v = Value::integer(1 + r.below(5));
            else
                return false;
            return true;
        },
        24);

    fill(
        handle(), keywords, s.keywords,
        [&](const QString& f, int row, Random&, Value& v) {
            // Three keywords for each address, from separate ranges (1 to 17, 18 to 34, 35 to 51),
            // so an address never has the same one twice. Row 4 belongs to address 2 and gets 17 +
            // 2 + 1 = 20.
            const int address = row / 3 + 1;
            if (f == u"AdresseID")
                v = Value::integer(address);
            else if (f == u"StichwortID")
                v = Value::integer((row % 3) * 17 + address % 17 + 1);
            else
                return false;
            return true;
        },
        25);
    std::fprintf(stderr, "bench data: %d positions, %zu documents, %d addresses in %.1f s\n",
                 s.positions, docs.size(), s.addresses, timer.elapsed() / 1000.0);
}

}  // namespace vx::bench
