// The article list over 100,000 articles: opening it on its first screen with the calculated
// fields computed anew, index changes that keep the article, the nearest-key search of the
// search box and a two-field quick filter with its record count. The raw twins read the same
// stored fields of the same rows through plain SQLite statements on the same indexes and
// collation; they compute no calculated fields, so the engine's side of the first three cases
// carries that work on top.

#include "articles/ArticleCalcFields.h"
#include "articles/ArticleFilterBuilder.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <sqlite3.h>
#include <memory>

namespace vx::bench {

void registerArticleListCases();
void prepareArticleListData();

namespace {

constexpr int kScreen = 40;  // rows the article grid shows
const QString kSuchbegriff = QStringLiteral("SuchbegriffIdx");

int articles() {
    return scaledRows(100'000, 300);
}

QString ida(int i) {
    return QString::fromStdString(articleNumber(i));
}

class ListData {
public:
    // Opened and filled on the first call, then shared by the cases below; a case therefore has to
    // set the index it needs and take back its filter.
    static ListData& instance() {
        static ListData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    db::Table& artikel() { return *dm().TArtikel; }
    articles::TArtikelCalcFields& calc() { return *calc_; }
    sqlite3* handle() const { return client_.handle(); }
    QString table() { return client_.sqlName(dm().TArtikel); }
    // The stored fields after the row id, as the cursor reads a record.
    QString select() {
        return QStringLiteral("SELECT ") + selectColumns(artikel().definition()) +
               QStringLiteral(" FROM ") + table();
    }

private:
    // The rows go in before the calculated fields are installed. calc_ is declared after client_,
    // so it is also destroyed before the data module it was given.
    ListData() : client_("Leistungen=0\n") {
        fill();
        calc_ = std::make_unique<articles::TArtikelCalcFields>(dm());
        calc_->install();
    }

    void fill() {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt a(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"SuchBegriff\", "
                                 "\"SuchCode\", \"WaehrungIDa\", \"SpracheIDa\", "
                                 "\"WarenGruppeIDa\", \"MwStSatzID\", \"ArtikelTyp\", "
                                 "\"PreisEinheit\", \"VKNetto\", \"EKNetto\", \"Bestand\") VALUES "
                                 "(?, ?, ?, ?, 'EUR', ?, ?, 1, 2, 1, ?, ?, ?)")
                      .arg(table()));
        // A fixed seed gives the same articles in each run.
        Random r(39);
        // Numbers run from 1 up to and including articles(); keptArticle() relies on that range.
        for (int i = 1; i <= articles(); ++i) {
            const std::string word = articleWord(r);
            // Article 1234 gets a term ending in 234, the SuchCode S234, language DE and group
            // W34. Terms may repeat, since the same word and number can meet again, which is why
            // the order by term adds IDa.
            a.bind(1, ida(i))
                .bind(2, QString::fromStdString(word + " " + articleWord(r)))
                .bind(3, QString::fromStdString(word + " " + std::to_string(i % 500)))
                .bind(4, QStringLiteral("S%1").arg(i % 1000))
                .bind(5, i % 3 ? QStringLiteral("DE") : QStringLiteral("EN"))
                .bind(6, QStringLiteral("W%1").arg(i % 40, 2, 10, QLatin1Char('0')))
                .bind(7, double(r.below(100'000)) / 100)
                .bind(8, double(r.below(50'000)) / 100)
                .bind(9, double(r.below(1000)));
            a.step();
            a.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        artikel().refresh();
    }

    BenchClient client_;
    std::unique_ptr<articles::TArtikelCalcFields> calc_;
};

ListData& data() {
    return ListData::instance();
}

// The grid's rows from the current record on: every field is read, the calculated ones too; the
// stored ones go into the result, as the raw twins read them.
void readScreen(db::Table& t, std::vector<QVariant>& row, Result& res) {
    // Fewer than 40 rows come out when the table or its filter ends first. The cursor is left
    // behind the last row read.
    const auto& fields = t.fields();
    for (int n = 0; n < kScreen && !t.eof(); ++n) {
        row.clear();
        // When the result is not recording, an empty value takes the place of the row id, so the
        // columns keep their positions.
        row.push_back(res.on() ? QVariant(t.bookmark().rid) : QVariant());
        for (const db::Field* f : fields) {
            // Read before the test below, so a calculated field is computed even though it is not
            // recorded.
            QVariant v = f->value();
            if (!f->isCalculated())
                row.push_back(std::move(v));
        }
        res.add(row);
        t.next();
    }
}

// IDa decides between equal terms; without it, rows with the same term could come in a different
// order on the two sides.
const QString kBegriffOrder = QStringLiteral(" ORDER BY \"SuchBegriff\" COLLATE DE_CI, \"IDa\"");
const QString kScreenLimit = QStringLiteral(" LIMIT %1").arg(kScreen);

// --- 65: the list opened on its first screen, calculated fields computed anew ---------------

void openEngine(benchmark::State& state) {
    db::Table& t = data().artikel();
    t.setIndexName({});
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        // Must come before the reading in each iteration, or calculated values of the iteration
        // before could be used again.
        data().calc().invalidate();
        t.first();
        readScreen(t, row, res);
        res.endIteration();
    }
}

void openRaw(benchmark::State& state) {
    Stmt first(data().handle(),
               data().select() + QStringLiteral(" ORDER BY \"IDa\"") + kScreenLimit);
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        readRows(first, row, res);
        res.endIteration();
    }
}

// --- 66: index changes between number and search term that keep the article ----------------

constexpr int kIndexChanges = 8;
// Spreads the kept articles over the table, always within 1 to articles(): with 100,000 articles,
// 0 gives 1, 1 gives 7920 and 7 gives 55434.
int keptArticle(int i) {
    return 1 + (i * 7919) % articles();
}

void indexEngine(benchmark::State& state) {
    db::Table& t = data().artikel();
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kIndexChanges; ++i) {
            // readScreen() has moved the cursor away, so each change starts by finding its article
            // again in number order.
            t.setIndexName({});
            t.locate(QStringLiteral("IDa"), {ida(keptArticle(i))});
            // Even steps go to the search term, odd ones to the number, so an iteration reads four
            // screens of each. indexRaw() splits its steps the same way.
            t.setIndexName(i % 2 ? QString() : kSuchbegriff);
            readScreen(t, row, res);
        }
        res.endIteration();
    }
    // Counts index changes and not iterations, so the rate is per change.
    state.SetItemsProcessed(state.iterations() * kIndexChanges);
}

void indexRaw(benchmark::State& state) {
    sqlite3* h = data().handle();
    Stmt key(
        h, QStringLiteral("SELECT \"SuchBegriff\" FROM %1 WHERE \"IDa\" = ?").arg(data().table()));
    Stmt byNumber(
        h, data().select() + QStringLiteral(" WHERE \"IDa\" >= ? ORDER BY \"IDa\"") + kScreenLimit);
    // SQLite seeks a row value with a collated text only by its first column: that column's own
    // bound comes first.
    Stmt byTerm(h, data().select() +
                       QStringLiteral(" WHERE \"SuchBegriff\" COLLATE DE_CI >= ?1 AND "
                                      "(\"SuchBegriff\" COLLATE DE_CI, \"IDa\") >= (?1, ?2)") +
                       kBegriffOrder + kScreenLimit);
    std::vector<QVariant> k, row;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kIndexChanges; ++i) {
            const QString nummer = ida(keptArticle(i));
            if (i % 2) {
                byNumber.bind(1, nummer);
                readRows(byNumber, row, res);
                continue;
            }
            // The start in term order needs the article's own term first. k[0] expects the row to
            // exist, which the range of keptArticle() ensures.
            key.bind(1, nummer);
            key.step();
            key.read(k);
            key.reset();
            // The term serves both bounds, as ?1. Through the pair, an article with the same term
            // and a smaller number is left out, so the screen starts exactly at the kept article.
            byTerm.bind(1, k[0]).bind(2, nummer);
            readRows(byTerm, row, res);
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kIndexChanges);
}

// --- 67: the search box's nearest-key search on the search term ----------------------------

constexpr int kSearches = 10;
// A new generator seeded from i gives both sides the same text on each call. Only a prefix is
// searched: a word like Kette is cut to Kett.
QString searchText(int i) {
    Random r(std::uint64_t(i) + 1000);
    return QString::fromStdString(articleWord(r)).left(4);
}

void nearestEngine(benchmark::State& state) {
    db::Table& t = data().artikel();
    t.setIndexName(kSuchbegriff);
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kSearches; ++i) {
            // Matches the >= in nearestRaw(): the screen starts at the first term that is not
            // below the text, even when no term begins with it.
            t.findNearest({searchText(i)});
            readScreen(t, row, res);
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kSearches);
}

void nearestRaw(benchmark::State& state) {
    Stmt nearest(data().handle(), data().select() +
                                      QStringLiteral(" WHERE \"SuchBegriff\" COLLATE DE_CI >= ?") +
                                      kBegriffOrder + kScreenLimit);
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kSearches; ++i) {
            nearest.bind(1, searchText(i));
            readRows(nearest, row, res);
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kSearches);
}

// --- 68: a quick filter on product group and language with its record count ----------------

constexpr int kFilters = 4;
// Gives W03, W10, W17 and W24 for 0 to 3, all within the groups W00 to W39 of fill().
QString gruppe(int i) {
    return QStringLiteral("W%1").arg(3 + 7 * i, 2, 10, QLatin1Char('0'));
}
// Group and language repeat together every 120 articles, so from 120 articles on no pair is empty:
// W03 with EN fits the articles 3, 123, 243 and so on.
QString sprache(int i) {
    return i % 2 ? QStringLiteral("DE") : QStringLiteral("EN");
}

void filterEngine(benchmark::State& state) {
    db::Table& t = data().artikel();
    t.setIndexName({});
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kFilters; ++i) {
            t.setFilter(articles::QuickFilterText(
                {QStringLiteral("WarenGruppeIDa"), QStringLiteral("SpracheIDa")},
                {gruppe(i), sprache(i)}));
            t.setFiltered(true);
            // The count goes into the result ahead of the screen's rows; filterRaw() has to keep
            // the same order, or the results would differ.
            res.add(t.recordCount());
            t.first();
            readScreen(t, row, res);
        }
        res.endIteration();
    }
    // The table is shared, so a filter left on would hide rows from the cases that run later.
    t.setFiltered(false);
    t.setFilter({});
    state.SetItemsProcessed(state.iterations() * kFilters);
}

void filterRaw(benchmark::State& state) {
    sqlite3* h = data().handle();
    const QString where = QStringLiteral(" WHERE \"WarenGruppeIDa\" = ? AND \"SpracheIDa\" = ?");
    // Two statements, because the LIMIT cuts the screen to 40 rows while the count covers all
    // matches.
    Stmt count(h, QStringLiteral("SELECT COUNT(*) FROM %1").arg(data().table()) + where);
    Stmt screen(h, data().select() + where + QStringLiteral(" ORDER BY \"IDa\"") + kScreenLimit);
    std::vector<QVariant> n, row;
    Result res(state);
    for (auto _ : state) {
        for (int i = 0; i < kFilters; ++i) {
            count.bind(1, gruppe(i)).bind(2, sprache(i));
            count.step();
            count.read(n);
            count.reset();
            res.add(n[0].toLongLong());
            screen.bind(1, gruppe(i)).bind(2, sprache(i));
            readRows(screen, row, res);
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kFilters);
}

}  // namespace

void prepareArticleListData() {
    data();
}

void registerArticleListCases() {
    using benchmark::kMicrosecond;
    // Both lists carry the same names in the same order; a case added to one needs its twin in the
    // other.
    const std::vector<CaseSide> engine = {
        {"65_artlist_open_screen_calc", openEngine, kMicrosecond},
        {"66_artlist_index_keeps_article", indexEngine, kMicrosecond},
        {"67_artlist_nearest_search", nearestEngine, kMicrosecond},
        {"68_artlist_quick_filter_count", filterEngine, kMicrosecond},
    };
    const std::vector<CaseSide> raw = {
        {"65_artlist_open_screen_calc", openRaw, kMicrosecond},
        {"66_artlist_index_keeps_article", indexRaw, kMicrosecond},
        {"67_artlist_nearest_search", nearestRaw, kMicrosecond},
        {"68_artlist_quick_filter_count", filterRaw, kMicrosecond},
    };
    registerPairs(engine, raw);
}

}  // namespace vx::bench
