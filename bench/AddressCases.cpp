// The address cases. Each raw twin reads whole records (every field) as the cursor does and uses
// the same indexes, through the same collation.

#include "addresses/DuplicateKey.h"
#include "addresses/IndexUpdates.h"
#include "addresses/PhoneNumbers.h"
#include "addresses/WordIndex.h"
#include "bench/AddressData.h"
#include "bench/BenchCases.h"
#include "bench/BenchData.h"

#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/SqliteBackend.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace vx::bench {

void registerAddressCases();

namespace {

constexpr int kGridRows = 40;   // rows the address list shows
constexpr int kIndexRows = 20;  // rows the index search dialog shows

// Gives the caller a cursor of its own on the table, so two cursors on one table can stand at
// different records. Without an index name the table keeps its default order, in which the save
// case finds addresses by ID.
std::unique_ptr<db::Table> open(const db::TableDef& def, const QString& index = {}) {
    auto t = std::make_unique<db::Table>(adb().db());
    t->setTableName(def.name);
    t->open();
    if (!index.isEmpty())
        t->setIndexName(index);
    return t;
}

// Rows read through this select have one column in front of the fields, so a field's value stands
// at its fieldIndex plus one. The raw cases below rely on that offset.
QString selectFrom(const db::TableDef& def) {
    return QStringLiteral("SELECT ") + selectColumns(def) +
           QStringLiteral(" FROM main.\"%1\"").arg(def.name);
}

// --- 31: opening the address list in name order and paging down ----------------------------

int pages() {
    return sizes().quick ? 3 : 25;
}

void openPageEngine(benchmark::State& state) {
    const int rows = pages() * kGridRows;
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        // The table is opened inside the timed loop because opening the list is part of what this
        // case measures. The other engine cases open theirs beforehand.
        auto t = open(adb().adressen, QStringLiteral("NameIdx"));
        t->first();
        for (int i = 0; i < rows && !t->eof(); ++i) {
            readAll(*t, row, res);
            t->next();
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// Pages by key instead of by offset: the second statement starts behind the last name and ID of
// the page before. ID is part of the comparison because many addresses can share a name; with the
// name alone, the rest of a group of equal names would be skipped at a page break.
void openPageRaw(benchmark::State& state) {
    const db::TableDef& a = adb().adressen;
    const QString order =
        QStringLiteral(" ORDER BY \"Name1\" COLLATE DE_CI, \"ID\" LIMIT %1").arg(kGridRows);
    Stmt first(adb().handle(), selectFrom(a) + order);
    Stmt after(adb().handle(),
               selectFrom(a) + QStringLiteral(" WHERE (\"Name1\" COLLATE DE_CI, \"ID\") > (?, ?)") +
                   order);
    // Positions of the two key values within a row that was read, in the order of the placeholders
    // of the second statement.
    const std::vector<size_t> keys = {size_t(a.fieldIndex(QStringLiteral("Name1")) + 1),
                                      size_t(a.fieldIndex(QStringLiteral("ID")) + 1)};
    const int rows = pages() * kGridRows;
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        walkPages(first, after, keys, rows, row, res);
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// --- 32: each sort choice of the list with a nearest search and its page ---------------------

struct SortChoice {
    const char* name;
    const char* index;
    QStringList fields;  // of the index, the key fields last
    QVariantList key;
};

// The numeric keys follow the size of the data so that they fall inside it: with 1000 addresses
// they are ID 500 and the accounts 10333 and 70250. The text keys are short beginnings, mostly in
// lower case, so the search has to find the nearest record instead of an exact one.
std::vector<SortChoice> sortChoices() {
    const int n = sizes().addresses;
    return {
        {"matchcode",
         "MatchCodeIdx",
         {"MatchCode", "ID"},
         {QString::fromStdString(matchCode(n / 2)).left(4).toLower()}},
        {"id", "IDIdx", {"ID"}, {n / 2}},
        {"name", "NameIdx", {"Name1", "ID"}, {QStringLiteral("mül")}},
        {"land_plz",
         "LandPlzIdx",
         {"LandIDa", "Plz", "ID"},
         {QStringLiteral("d"), QStringLiteral("50")}},
        {"ort", "OrtIdx", {"Ort", "ID"}, {QStringLiteral("kö")}},
        {"debitoren", "DebitorenIdx", {"DebitorenKonto", "ID"}, {10000 + n / 3}},
        {"kreditoren", "KreditorenIdx", {"KreditorenKonto", "ID"}, {70000 + n / 4}},
        {"doppelt", "DoppeltIdx", {"DoppeltIndex", "ID"}, {QStringLiteral("5")}},
    };
}

// In the choice's order the list goes to the address nearest to the key and shows its page.
void sortEngine(benchmark::State& state, const SortChoice& c) {
    // Opened once, outside the timing: an iteration measures the search and one page.
    auto t = open(adb().adressen, QString::fromLatin1(c.index));
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        t->findNearest(c.key);
        for (int i = 0; i < kGridRows && !t->eof(); ++i) {
            readAll(*t, row, res);
            t->next();
        }
        res.endIteration();
    }
}

// Builds the statement from the same choice the engine side uses. For land_plz the filter is
// LandIDa = ? AND Plz >= ?, sorted by LandIDa, Plz and ID and limited to 40 rows.
void sortRaw(benchmark::State& state, const SortChoice& c) {
    const db::TableDef& a = adb().adressen;
    QStringList cols, where;
    for (const QString& f : c.fields) {
        // Text columns name the collation in the filter and in the sort. SQLite uses an index for
        // these only if the collations agree, and another collation could also return the rows in
        // a different order from the engine.
        const bool text = a.field(f)->type == db::FieldType::String;
        cols << QStringLiteral("\"%1\"%2")
                    .arg(f, text ? QStringLiteral(" COLLATE DE_CI") : QString());
    }
    // The leading key fields equal, the last one at or after the key: the page of the nearest
    // record within its leading values (the data hold more than a page there).
    for (qsizetype i = 0; i < c.key.size(); ++i)
        where << cols[i] +
                     (i + 1 < c.key.size() ? QStringLiteral(" = ?") : QStringLiteral(" >= ?"));
    Stmt q(adb().handle(),
           selectFrom(a) + QStringLiteral(" WHERE %1 ORDER BY %2 LIMIT %3")
                               .arg(where.join(QStringLiteral(" AND ")), cols.join(u','))
                               .arg(kGridRows));
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        // SQLite numbers placeholders from 1, hence the i + 1.
        for (qsizetype i = 0; i < c.key.size(); ++i)
            q.bind(int(i) + 1, c.key[i]);
        while (q.step()) {
            q.read(row);
            res.add(row);
        }
        // SQLite refuses new values for a statement that has been stepped and not reset, so the
        // next iteration's bind depends on this.
        q.reset();
        res.endIteration();
    }
}

// --- 33: the word-index search, keystroke by keystroke ---------------------------------------

// Six words of the index typed letter by letter.
QStringList keystrokes() {
    QStringList words;
    Stmt q(adb().handle(), QStringLiteral("SELECT \"Suchtext\" FROM main.\"%1\" WHERE \"ID\" IN "
                                          "(17, 4711, 123, 999, 2, 31337) AND \"LfdNr\" = 1 "
                                          "ORDER BY \"ID\"")
                               .arg(adb().words.name));
    std::vector<QVariant> row;
    while (q.step()) {
        q.read(row);
        words << row[0].toString();
    }
    QStringList out;
    for (const QString& w : words) {
        for (int n = 1; n <= w.size() && n <= 6; ++n)
            out << w.left(n).toLower();
    }
    return out;
}

// The raw twin selects these five columns in the same order, so both sides hand the same sequence
// of values to their Result.
const QString kAddressText = QStringLiteral("Name1;Name2;Strasse;Plz;Ort");

// Per keystroke the dialog goes to the nearest word and shows its rows, each with the text of
// its address read by key.
void keystrokesEngine(benchmark::State& state) {
    auto words = open(adb().words, QStringLiteral("SuchtextIdx"));
    auto adressen = open(adb().adressen);
    const QStringList keys = keystrokes();
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const QString& k : keys) {
            // Lives until the end of the loop body, so one measured latency covers the search, the
            // rows and the address lookups of a keystroke.
            const Latency::Scope timed(lat);
            words->findNearest({k});
            for (int i = 0; i < kIndexRows && !words->eof(); ++i) {
                readAll(*words, row, res);
                // The lookup goes through the second table, so the position in the word index is
                // left alone and next() carries on from the current word.
                const QVariantList text = adressen->lookup(
                    QStringLiteral("ID"), {words->fieldByName(QStringLiteral("ID")).value()},
                    kAddressText);
                for (const QVariant& v : text)
                    res.add(v);
                words->next();
            }
        }
        res.endIteration();
    }
    lat.report(state);
    // The items counted are keystrokes, not the rows read for them.
    state.SetItemsProcessed(state.iterations() * keys.size());
}

void keystrokesRaw(benchmark::State& state) {
    const db::TableDef& w = adb().words;
    // ID and LfdNr follow the word in the sort, so equal words come in a fixed order and the limit
    // cuts them at the same place each time.
    Stmt nearest(adb().handle(),
                 selectFrom(w) + QStringLiteral(" WHERE \"Suchtext\" COLLATE DE_CI >= ? ORDER BY "
                                                "\"Suchtext\" COLLATE DE_CI, \"ID\", \"LfdNr\" "
                                                "LIMIT %1")
                                     .arg(kIndexRows));
    Stmt text(adb().handle(), QStringLiteral("SELECT \"Name1\", \"Name2\", \"Strasse\", \"Plz\", "
                                             "\"Ort\" FROM main.\"%1\" WHERE \"ID\" = ?")
                                  .arg(adb().adressen.name));
    const size_t id = size_t(w.fieldIndex(QStringLiteral("ID")) + 1);
    const QStringList keys = keystrokes();
    std::vector<QVariant> row, name;
    std::vector<std::vector<QVariant>> page;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const QString& k : keys) {
            const Latency::Scope timed(lat);
            // The page is gathered first and the search statement reset before the address texts
            // are read. row is used again for each step, so the page keeps copies.
            page.clear();
            nearest.bind(1, k);
            while (nearest.step()) {
                nearest.read(row);
                page.push_back(row);
            }
            nearest.reset();
            for (const std::vector<QVariant>& r : page) {
                // The word's row goes in first and its address after it, the same interleaving as
                // on the engine side.
                res.add(r);
                text.bind(1, r[id]);
                if (text.step()) {
                    text.read(name);
                    res.add(name);
                }
                // Reset whether or not an address was found, because the next word binds a new ID
                // to this statement.
                text.reset();
            }
        }
        res.endIteration();
    }
    lat.report(state);
    state.SetItemsProcessed(state.iterations() * keys.size());
}

// --- 34: saving an address with a new name and phone, with both index updates ----------------

int saveCount() {
    return sizes().quick ? 10 : 200;
}

// Spreads the saves evenly over the table: with 100000 addresses and 200 saves the IDs are 1, 501,
// 1001 and so on up to 99501. The result stays between 1 and the number of addresses. The product
// is formed in 64 bits because 199 times a count above about 10.7 million would overflow an int.
int savedId(int i) {
    return 1 + int(qint64(i) * sizes().addresses / saveCount());
}

// Token 81234 and i = 3 give "Neu 81234 Bau 3". The token varies the stored text from round to
// round, while i tells the addresses of one round apart.
QString newName(qint64 token, int i) {
    return QStringLiteral("Neu %1 Bau %2").arg(token).arg(i);
}

QString newPhone(qint64 token) {
    return QStringLiteral("0221 %1").arg(token);
}

// The saved addresses and their index entries, with the round's token taken out, so that both
// sides' rounds compare.
quint64 savedDigest(qint64 token) {
    QStringList ids;
    for (int i = 0; i < saveCount(); ++i)
        ids << QString::number(savedId(i));
    const QString in = ids.join(u',');
    const QString t = QString::number(token);
    quint64 d =
        digestOf(adb().handle(), QStringLiteral("SELECT \"ID\", replace(\"Name1\", '%1', '#'), "
                                                "replace(\"Telefon1\", '%1', '#'), \"Name2\" FROM "
                                                "main.\"%2\" WHERE \"ID\" IN (%3) ORDER BY \"ID\"")
                                     .arg(t, adb().adressen.name, in));
    // The factors 3 and 7 weight the three digests differently, so that two equal ones do not
    // cancel out in the exclusive or. An overflow just wraps, as the type is unsigned.
    d ^= digestOf(adb().handle(),
                  QStringLiteral("SELECT \"ID\", \"LfdNr\", replace(\"Suchtext\", '%1', '#') FROM "
                                 "main.\"%2\" WHERE \"ID\" IN (%3) ORDER BY \"ID\", \"LfdNr\"")
                      .arg(t, adb().words.name, in)) *
         3;
    d ^= digestOf(adb().handle(),
                  QStringLiteral("SELECT \"TableNr\", \"MandantID\", \"ID\", \"LfdNr\", \"Typ\", "
                                 "replace(\"Suchtext\", '%1', '#') FROM main.\"%2\" WHERE "
                                 "\"TableNr\" = 10 AND \"ID\" IN (%3) ORDER BY \"ID\", \"LfdNr\"")
                      .arg(t, adb().phones.name, in)) *
         7;
    return d;
}

void saveEngine(benchmark::State& state) {
    auto adressen = open(adb().adressen);
    auto words = open(adb().words);
    auto phones = open(adb().phones);
    // Works through the two index tables opened above, which are declared first and so outlive it.
    addresses::IndexUpdates updates(*words, *phones);
    auto text = [&](const char* name) {
        return adressen->fieldByName(QString::fromLatin1(name)).asString();
    };
    qint64 token = 0;
    for (auto _ : state) {
        token = qint64(freshValue());
        for (int i = 0; i < saveCount(); ++i) {
            const int id = savedId(i);
            // Each address gets its own transaction, so each save pays for a commit, and the
            // record and its two indexes change together. The raw twin commits per address as
            // well.
            db::Transaction tx(adb().db());
            adressen->findKey({id});
            adressen->edit();
            adressen->fieldByName(QStringLiteral("Name1")).setValue(newName(token, i));
            adressen->fieldByName(QStringLiteral("Telefon1")).setValue(newPhone(token));
            adressen->post();
            // Runs after post, with the cursor still on the saved record, so the fields read here
            // hold the new name and phone.
            updates.UpdateAdressenIndex(addresses::IndexAendern, id,
                                        text("Name1") + u' ' + text("Name2"));
            updates.UpdateTelefonIndex(addresses::IndexAendern, addresses::TelefonAdresse,
                                       kBenchMandant, id, benchPhoneText([&](const QString& f) {
                                           return adressen->fieldByName(f).asString();
                                       }));
            tx.commit();
        }
    }
    // Taken after the timed loop, with the token of the last round, which is why token is declared
    // outside the loop.
    Result(state).set(savedDigest(token));
    state.SetItemsProcessed(state.iterations() * saveCount());
}

void saveRaw(benchmark::State& state) {
    const db::TableDef& a = adb().adressen;
    sqlite3* h = adb().handle();
    Stmt reread(h, selectFrom(a) + QStringLiteral(" WHERE \"ID\" = ?"));
    Stmt update(h, QStringLiteral("UPDATE main.\"%1\" SET \"Name1\" = ?, \"Telefon1\" = ? WHERE "
                                  "\"ID\" = ?")
                       .arg(a.name));
    Stmt dropWords(
        h, QStringLiteral("DELETE FROM main.\"%1\" WHERE \"ID\" = ?").arg(adb().words.name));
    Stmt addWord(h, QStringLiteral("INSERT INTO main.\"%1\" (\"ID\", \"LfdNr\", \"Suchtext\") "
                                   "VALUES (?, ?, ?)")
                        .arg(adb().words.name));
    Stmt dropPhones(h, QStringLiteral("DELETE FROM main.\"%1\" WHERE \"TableNr\" = 10 AND "
                                      "\"MandantID\" = ? AND \"ID\" = ?")
                           .arg(adb().phones.name));
    Stmt addPhone(h, QStringLiteral("INSERT INTO main.\"%1\" (\"TableNr\", \"MandantID\", \"ID\", "
                                    "\"LfdNr\", \"Typ\", \"Suchtext\") VALUES (10, ?, ?, ?, ?, ?)")
                         .arg(adb().phones.name));
    std::vector<QVariant> row;
    // Stands in for the engine's field access: it reads a value from the current row by field name
    // and gives an empty string for a name the table does not have.
    auto column = [&](const QString& f) {
        const int at = a.fieldIndex(f);
        return at < 0 ? QString() : row[size_t(at) + 1].toString();
    };
    qint64 token = 0;
    for (auto _ : state) {
        token = qint64(freshValue());
        for (int i = 0; i < saveCount(); ++i) {
            const int id = savedId(i);
            // IMMEDIATE takes the write lock at the start instead of at the first change, so the
            // reread and the updates happen under one lock.
            exec(h, QStringLiteral("BEGIN IMMEDIATE"));
            reread.bind(1, id);
            if (reread.step())
                reread.read(row);
            reread.reset();
            const QString name = newName(token, i);
            const QString phone = newPhone(token);
            update.bind(1, name).bind(2, phone).bind(3, id);
            update.step();
            update.reset();
            // The new values are also put into the row in memory, because the phone text below is
            // built from it through column(). Without this the index would get the old phone
            // number.
            row[size_t(a.fieldIndex(QStringLiteral("Name1")) + 1)] = name;
            row[size_t(a.fieldIndex(QStringLiteral("Telefon1")) + 1)] = phone;
            // The old words are deleted and all the new ones inserted, since a new name can have a
            // different number of words.
            dropWords.bind(1, id);
            dropWords.step();
            dropWords.reset();
            const QStringList list =
                addresses::AdressenIndexWorte(name + u' ' + column(QStringLiteral("Name2")));
            for (int n = 0; n < list.size(); ++n) {
                // The words are numbered from 1 in the order of the list.
                addWord.bind(1, id).bind(2, n + 1).bind(3, list[n]);
                addWord.step();
                addWord.reset();
            }
            dropPhones.bind(1, kBenchMandant).bind(2, id);
            dropPhones.step();
            dropPhones.reset();
            int lfd = 0;
            // The phone text holds one entry per line, separated by carriage returns. The first
            // character of a line is stored as Typ and the rest as Suchtext: "10221 81234" becomes
            // 1 and "0221 81234". Empty lines are dropped before the numbering, so they leave no
            // gaps in LfdNr.
            for (const QString& line : benchPhoneText(column).split(u'\r', Qt::SkipEmptyParts)) {
                addPhone.bind(1, kBenchMandant).bind(2, id).bind(3, ++lfd);
                addPhone.bind(4, line.left(1).toInt()).bind(5, line.mid(1));
                addPhone.step();
                addPhone.reset();
            }
            exec(h, QStringLiteral("COMMIT"));
        }
    }
    Result(state).set(savedDigest(token));
    state.SetItemsProcessed(state.iterations() * saveCount());
}

// --- 35: the duplicate check on leaving the town field ---------------------------------------

struct TypedAddress {
    QString plz, ort, strasse;
};

// Postal addresses as a user types them: half of them at the key of stored addresses, half at
// postcodes no address has.
std::vector<TypedAddress> typedAddresses() {
    std::vector<TypedAddress> out;
    // Picks the addresses 1, 998, 1995 and so on, at most 20. The full 20 need at least 18944
    // addresses; smaller data give fewer hits, while the misses below stay at 20.
    Stmt q(adb().handle(), QStringLiteral("SELECT \"DoppeltIndex\" FROM main.\"%1\" WHERE \"ID\" "
                                          "% 997 = 1 ORDER BY \"ID\" LIMIT 20")
                               .arg(adb().adressen.name));
    std::vector<QVariant> row;
    while (q.step()) {
        q.read(row);
        const QString key = row[0].toString();
        // "12345HAUPT07" is typed as postcode 12345, no town, "Hauptstr. 07".
        out.push_back({key.left(5), {}, QStringLiteral("Hauptstr. ") + key.mid(10)});
    }
    // The postcodes run from X0000 to X0019.
    for (int i = 0; i < 20; ++i)
        out.push_back({QStringLiteral("X%1").arg(i, 4, 10, QLatin1Char('0')),
                       QStringLiteral("Köln"), QStringLiteral("Ring %1").arg(i)});
    return out;
}

// The editor computes the key of the record being typed and ranges its own cursor on the
// duplicate index by it, reading the addresses it finds.
void duplicateEngine(benchmark::State& state) {
    auto neu = open(adb().adressen);
    auto link = open(adb().adressen, QStringLiteral("DoppeltIdx"));
    const std::vector<TypedAddress> typed = typedAddresses();
    // The new record stays in insert mode through all iterations, and its three fields are
    // overwritten for each typed address. It is never posted; cancel() after the loop discards it,
    // so the case leaves the data unchanged.
    neu->append();
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const TypedAddress& a : typed) {
            const Latency::Scope timed(lat);
            neu->fieldByName(QStringLiteral("Plz")).setValue(a.plz);
            neu->fieldByName(QStringLiteral("Ort")).setValue(a.ort);
            neu->fieldByName(QStringLiteral("Strasse")).setValue(a.strasse);
            const QString key = addresses::AdresseDoppeltSchluessel(*neu, true);
            // The same key as start and end limits the cursor to the records with exactly this
            // key.
            link->setRange({key}, {key});
            int found = 0;
            for (link->first(); !link->eof(); link->next()) {
                readAll(*link, row, res);
                ++found;
            }
            // The count goes into the result too, so a typed address without duplicates also
            // leaves its mark there.
            res.add(QVariant(found));
        }
        res.endIteration();
    }
    neu->cancel();
    lat.report(state);
    state.SetItemsProcessed(state.iterations() * qint64(typed.size()));
}

void duplicateRaw(benchmark::State& state) {
    Stmt q(adb().handle(),
           selectFrom(adb().adressen) +
               QStringLiteral(" WHERE \"DoppeltIndex\" COLLATE DE_CI = ? ORDER BY \"DoppeltIndex\" "
                              "COLLATE DE_CI, \"ID\""));
    const std::vector<TypedAddress> typed = typedAddresses();
    std::vector<QVariant> row;
    Latency lat;
    Result res(state);
    for (auto _ : state) {
        for (const TypedAddress& a : typed) {
            const Latency::Scope timed(lat);
            // Computes the key straight from the typed strings, with the same last argument as the
            // engine side, so no record is needed for it.
            q.bind(1, addresses::doppeltSchluessel(a.plz, a.ort, a.strasse, true));
            int found = 0;
            while (q.step()) {
                q.read(row);
                res.add(row);
                ++found;
            }
            q.reset();
            res.add(QVariant(found));
        }
        res.endIteration();
    }
    lat.report(state);
    state.SetItemsProcessed(state.iterations() * qint64(typed.size()));
}

}  // namespace

// Fills the two lists in step: an engine case and its raw twin carry the same name and stand at
// the same position. The search keys are computed from sizes() during this call, so the sizes must
// be settled before it.
void registerAddressCases() {
    using benchmark::kMillisecond;
    std::vector<CaseSide> engine{{"31_open_page", openPageEngine, kMillisecond}};
    std::vector<CaseSide> raw{{"31_open_page", openPageRaw, kMillisecond}};
    for (const SortChoice& c : sortChoices()) {
        const std::string name = std::string("32_sort_") + c.name;
        // The choice is captured by value, because the vector it comes from is gone after this
        // loop, while the case may run later.
        engine.push_back({name, [c](benchmark::State& s) { sortEngine(s, c); }});
        raw.push_back({name, [c](benchmark::State& s) { sortRaw(s, c); }});
    }
    engine.push_back({"33_word_keystrokes", keystrokesEngine, kMillisecond});
    raw.push_back({"33_word_keystrokes", keystrokesRaw, kMillisecond});
    engine.push_back({"34_address_save", saveEngine, kMillisecond, 1});
    raw.push_back({"34_address_save", saveRaw, kMillisecond, 1});
    engine.push_back({"35_duplicate_check", duplicateEngine, kMillisecond});
    raw.push_back({"35_duplicate_check", duplicateRaw, kMillisecond});
    registerPairs(engine, raw);
}

}  // namespace vx::bench
