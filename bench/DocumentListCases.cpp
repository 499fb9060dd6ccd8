// The document list over 200,000 documents in ten groups: a group change to its first screen,
// an index change that keeps the document, the match-code search that ends on the customer's
// newest document and the seek of a scanned document code, each against plain SQLite statements
// on the same indexes and collation that read whole records as the cursor does.

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/TDatenModul.h"
#include "documents/BelegListe.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <sqlite3.h>
#include <QDate>

namespace vx::bench {

void registerDocumentListCases();
void prepareDocumentListData();

namespace {

namespace doc = documents;

constexpr int kGruppen = 10;
constexpr int kScreen = 40;      // rows the document grid shows
constexpr int kAdressen = 4000;  // customers, each with documents in every group

int perGroup() {
    return scaledRows(20'000, 200);
}

// The address of document `id` of a group: neighbouring numbers go to different customers.
int adresseOf(int id) {
    return 1000 + (id * 7) % kAdressen;
}

class ListData {
public:
    static ListData& instance() {
        static ListData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    db::Table& belege() { return *dm().TBelege; }
    sqlite3* handle() const { return client_.handle(); }
    QString table() { return client_.sqlName(dm().TBelege); }
    // Every stored field after the row id, as the cursor reads a record.
    QString select() {
        return QStringLiteral("SELECT ") + selectColumns(belege().definition()) +
               QStringLiteral(" FROM ") + table();
    }

private:
    ListData() : client_("Leistungen=0\n") { fill(); }

    void fill() {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt insert(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", "
                                      "\"AdresseID\", \"MatchCode\", \"Zeile2\", \"DebKredKonto\", "
                                      "\"Belegdatum\", \"Status\", \"StatusGruppe\", "
                                      "\"BetragNetto\", \"BetragBrutto\", \"WaehrungIDa\") VALUES "
                                      "(?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'EUR')")
                           .arg(table()));
        Random r(38);
        for (int g = 1; g <= kGruppen; ++g) {
            for (int id = 1; id <= perGroup(); ++id) {
                const int adresse = adresseOf(id);
                const bool fertig = r.chance(70);
                const double netto = double(r.below(500'000)) / 100;
                insert.bind(1, g)
                    .bind(2, id)
                    .bind(3, g)
                    .bind(4, adresse)
                    .bind(5, QString::fromStdString(matchCode(adresse)))
                    .bind(6, QString::fromStdString(germanName(r)))
                    .bind(7, 10000 + adresse)
                    .bind(8, QString::fromStdString(isoDate(id / 8)))
                    .bind(9, fertig ? 8 : 1)
                    .bind(10, fertig ? 4 : 1)
                    .bind(11, netto)
                    .bind(12, netto * 1.19);
                insert.step();
                insert.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
        belege().refresh();
        dm().TBelegeLink->refresh();
    }

    BenchClient client_;
};

ListData& data() {
    return ListData::instance();
}

// The engine's side reads the screen from the current record on, as the grid's rows.
void readScreen(db::Table& t, std::vector<QVariant>& row, Result& res) {
    for (int i = 0; i < kScreen && !t.eof(); ++i) {
        readAll(t, row, res);
        t.next();
    }
}

// The order of an index with the primary key after it, as the engine keeps ties.
const QString kMatchOrder = QStringLiteral(
    " ORDER BY \"GruppeID\", \"MatchCode\" COLLATE DE_CI, \"AdresseID\", \"Belegdatum\", \"ID\"");
const QString kMatchOrderBack = QStringLiteral(
    " ORDER BY \"GruppeID\" DESC, \"MatchCode\" COLLATE DE_CI DESC, \"AdresseID\" "
    "DESC, \"Belegdatum\" DESC, \"ID\" DESC");
const QString kDatumOrder = QStringLiteral(" ORDER BY \"GruppeID\", \"Belegdatum\", \"ID\"");

// --- 61: a group change to the group's first screen in match-code order --------------------

void groupEngine(benchmark::State& state) {
    db::Table& t = data().belege();
    doc::setBelegListe(t, doc::IndexMatchCode, 1, doc::BelegAnzeige::Alle);
    std::vector<QVariant> row;
    Result res(state);
    int g = 0;
    for (auto _ : state) {
        for (int i = 0; i < kGruppen; ++i) {
            g = g % kGruppen + 1;
            doc::setBelegRange(t, g, doc::BelegAnzeige::Alle);
            t.first();
            readScreen(t, row, res);
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kGruppen);
}

void groupRaw(benchmark::State& state) {
    Stmt first(data().handle(), data().select() + QStringLiteral(" WHERE \"GruppeID\" = ?") +
                                    kMatchOrder + QStringLiteral(" LIMIT %1").arg(kScreen));
    std::vector<QVariant> row;
    Result res(state);
    int g = 0;
    for (auto _ : state) {
        for (int i = 0; i < kGruppen; ++i) {
            g = g % kGruppen + 1;
            first.bind(1, g);
            readRows(first, row, res);
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kGruppen);
}

// --- 62: index changes between match code and date that keep the document ------------------

// The documents the list stands on when the index changes, spread over the group.
int keptDocument(int i) {
    return 1 + (i * 7919) % perGroup();
}
constexpr int kIndexChanges = 8;

void indexEngine(benchmark::State& state) {
    db::Table& t = data().belege();
    db::Table& link = *data().dm().TBelegeLink;
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kIndexChanges; ++i) {
            const int choice = i % 2 ? doc::IndexMatchCode : doc::IndexDatum;
            const int id = keptDocument(i);
            // The index box applies the index, then the group's range again, then moves.
            doc::setBelegListe(t, choice, 4, doc::BelegAnzeige::Alle);
            doc::setBelegRange(t, 4, doc::BelegAnzeige::Alle);
            if (!link.lookup(QStringLiteral("GruppeID;ID"), {4, id}, QStringLiteral("ID"))
                     .isEmpty() &&
                t.locate(QStringLiteral("GruppeID;ID"), {4, id}))
                readScreen(t, row, res);
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kIndexChanges);
}

void indexRaw(benchmark::State& state) {
    sqlite3* h = data().handle();
    const QString screen = QStringLiteral(" LIMIT %1").arg(kScreen);
    Stmt key(h, QStringLiteral("SELECT \"MatchCode\", \"AdresseID\", \"Belegdatum\" FROM %1 "
                               "WHERE \"GruppeID\" = 4 AND \"ID\" = ?")
                    .arg(data().table()));
    Stmt byDate(h, data().select() +
                       QStringLiteral(" WHERE \"GruppeID\" = 4 AND (\"Belegdatum\", \"ID\") >= "
                                      "(?, ?)") +
                       kDatumOrder + screen);
    Stmt byMatch(h,
                 data().select() +
                     QStringLiteral(" WHERE \"GruppeID\" = 4 AND \"MatchCode\" COLLATE DE_CI >= ?1 "
                                    "AND (\"MatchCode\" COLLATE DE_CI, \"AdresseID\", "
                                    "\"Belegdatum\", \"ID\") >= (?1, ?2, ?3, ?4)") +
                     kMatchOrder + screen);
    std::vector<QVariant> k, row;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kIndexChanges; ++i) {
            const int id = keptDocument(i);
            key.bind(1, id);
            if (!key.step()) {
                key.reset();
                continue;
            }
            key.read(k);
            key.reset();
            if (i % 2) {
                byMatch.bind(1, k[0]).bind(2, k[1]).bind(3, k[2]).bind(4, id);
                readRows(byMatch, row, res);
            } else {
                byDate.bind(1, k[2]).bind(2, id);
                readRows(byDate, row, res);
            }
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kIndexChanges);
}

// --- 63: the match-code search lands on the customer's newest document --------------------

constexpr int kSearches = 10;
// Match codes of customers spread over the addresses; the highest stays out, so that a later
// customer always follows.
QString searchText(int i) {
    return QString::fromStdString(matchCode(1000 + (i * 389) % (kAdressen - 1)));
}

void matchEngine(benchmark::State& state) {
    db::Table& t = data().belege();
    doc::setBelegListe(t, doc::IndexMatchCode, 4, doc::BelegAnzeige::Alle);
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kSearches; ++i) {
            QString text = searchText(i);
            doc::GotoSuchtext(t, doc::IndexMatchCode, 4, text);
            readAll(t, row, res);
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kSearches);
}

void matchRaw(benchmark::State& state) {
    sqlite3* h = data().handle();
    const QString where = QStringLiteral(" WHERE \"GruppeID\" = 4 AND ");
    Stmt nearest(h,
                 QStringLiteral("SELECT \"MatchCode\", \"AdresseID\" FROM %1").arg(data().table()) +
                     where + QStringLiteral("\"MatchCode\" COLLATE DE_CI >= ?") + kMatchOrder +
                     QStringLiteral(" LIMIT 1"));
    // SQLite seeks a row value with a collated text only by its first column: that column's own
    // bound comes first.
    Stmt past(h, data().select() + where +
                     QStringLiteral("\"MatchCode\" COLLATE DE_CI >= ?1 AND (\"MatchCode\" COLLATE "
                                    "DE_CI, \"AdresseID\") >= (?1, ?2)") +
                     kMatchOrder + QStringLiteral(" LIMIT 1"));
    Stmt back(
        h, data().select() + where +
               QStringLiteral("\"MatchCode\" COLLATE DE_CI <= ?1 AND (\"MatchCode\" COLLATE "
                              "DE_CI, \"AdresseID\", \"Belegdatum\", \"ID\") < (?1, ?2, ?3, ?4)") +
               kMatchOrderBack + QStringLiteral(" LIMIT 1"));
    const db::TableDef& def = data().belege().definition();
    const size_t adresse = size_t(def.fieldIndex(QStringLiteral("AdresseID")) + 1);
    const size_t match = size_t(def.fieldIndex(QStringLiteral("MatchCode")) + 1);
    const size_t datum = size_t(def.fieldIndex(QStringLiteral("Belegdatum")) + 1);
    const size_t nummer = size_t(def.fieldIndex(QStringLiteral("ID")) + 1);
    std::vector<QVariant> found, row, before;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kSearches; ++i) {
            nearest.bind(1, searchText(i));
            nearest.step();
            nearest.read(found);
            nearest.reset();
            const qint64 k = found[1].toLongLong();
            past.bind(1, found[0]).bind(2, k + 1);
            past.step();
            past.read(row);
            past.reset();
            if (row[adresse].toLongLong() != k) {
                back.bind(1, row[match])
                    .bind(2, row[adresse])
                    .bind(3, row[datum])
                    .bind(4, row[nummer]);
                back.step();
                back.read(before);
                back.reset();
                res.add(before);
            } else {
                res.add(row);
            }
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kSearches);
}

// --- 64: scanned document codes of every group found by their key --------------------------

constexpr int kScans = 20;

// The code "<group><number>" the scanner gives, over every group.
QString scanCode(int i) {
    return (i % kGruppen == 9 ? QStringLiteral("A") : QString::number(i % kGruppen + 1)) +
           QString::number(keptDocument(i * 3));
}

void scanEngine(benchmark::State& state) {
    db::Table& t = data().belege();
    doc::setBelegListe(t, doc::IndexNummer, 1, doc::BelegAnzeige::Alle);
    db::Table& link = *data().dm().TBelegeLink;
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kScans; ++i) {
            const doc::BelegCode c = doc::zerlegeBelegCode(scanCode(i), false);
            const int id = c.nummer.toInt();
            // The list stays on the number index; the scanned group's range is applied.
            doc::setBelegRange(t, c.gruppe, doc::BelegAnzeige::Alle);
            if (!link.lookup(QStringLiteral("GruppeID;ID"), {c.gruppe, id}, QStringLiteral("ID"))
                     .isEmpty() &&
                t.locate(QStringLiteral("GruppeID;ID"), {c.gruppe, id}))
                readAll(t, row, res);
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kScans);
}

void scanRaw(benchmark::State& state) {
    Stmt seek(data().handle(),
              data().select() + QStringLiteral(" WHERE \"GruppeID\" = ? AND \"ID\" = ?"));
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kScans; ++i) {
            const QString code = scanCode(i);
            const int gruppe = code.front() == QLatin1Char('A') ? 10 : code.front().digitValue();
            seek.bind(1, gruppe).bind(2, code.mid(1).toInt());
            readRows(seek, row, res);
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kScans);
}

}  // namespace

void prepareDocumentListData() {
    data();
}

void registerDocumentListCases() {
    using benchmark::kMicrosecond;
    const std::vector<CaseSide> engine = {
        {"61_doclist_group_first_screen", groupEngine, kMicrosecond},
        {"62_doclist_index_keeps_document", indexEngine, kMicrosecond},
        {"63_doclist_matchcode_newest", matchEngine, kMicrosecond},
        {"64_doclist_scan_code", scanEngine, kMicrosecond},
    };
    const std::vector<CaseSide> raw = {
        {"61_doclist_group_first_screen", groupRaw, kMicrosecond},
        {"62_doclist_index_keeps_document", indexRaw, kMicrosecond},
        {"63_doclist_matchcode_newest", matchRaw, kMicrosecond},
        {"64_doclist_scan_code", scanRaw, kMicrosecond},
    };
    registerPairs(engine, raw);
}

}  // namespace vx::bench
