// The article rules' work against the same statements in plain SQLite in one transaction:
// saving an edited article with a changed search term (its word index replaced), and deleting
// an article with its dependent rows.

#include "bench/ArticleCases.h"

#include "articles/ArticleRules.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/TDatenModul.h"
#include "core/settings/Switches.h"
#include "core/tools/Clock.h"
#include "core/tools/IndexWords.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <sqlite3.h>
#include <memory>
#include <stdexcept>

namespace vx::bench {

namespace {

// The program folder with client 1 open, employee 1 logged in and the article rules installed.
class ArticleData {
public:
    // Built on the first call and kept until the program ends, so both sides of a case work on the
    // same database and the filling happens only once.
    static ArticleData& instance() {
        static ArticleData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString sqlName(const db::Table* t) const { return client_.sqlName(t); }
    int articles() const { return scaledRows(20'000, 200); }

private:
    ArticleData() : client_("MultiLieferant=1\nRabatte=1\nArtikelLose=1\nSprachen=1\n") {
        rules_ = std::make_unique<articles::ArticleRules>(client_.dm());
        rules_->install();
        fill();
    }

    // Writes the articles by plain statements instead of through TArtikel, so the word rows have
    // to be inserted here as well. One transaction around it all spares a commit for each row.
    void fill() {
        sqlite3* h = handle();
        sqlite3_exec(h, "BEGIN", nullptr, nullptr, nullptr);
        Stmt a(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"SuchBegriff\", "
                                 "\"WaehrungIDa\", \"SpracheIDa\", \"MwStSatzID\", \"ArtikelTyp\", "
                                 "\"PreisEinheit\", \"VerpackungsEinheit\", \"RabattFaehig\", "
                                 "\"SkontoFaehig\", \"VKNetto\") VALUES (?, 'Artikeltext', ?, "
                                 "'EUR', 'DE', 1, 2, 1, 1, 1, 1, ?)")
                      .arg(sqlName(dm().TArtikel)));
        Stmt w(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"LfdNr\", \"Suchtext\") VALUES "
                                 "(?, ?, ?)")
                      .arg(sqlName(dm().TArtikelIndex)));
        for (int i = 0; i < articles(); ++i) {
            // Six digits with leading zeros keep text order and number order alike: 7 becomes
            // B000007.
            const QString ida = QStringLiteral("B%1").arg(i, 6, 10, QLatin1Char('0'));
            const QString term = QStringLiteral("Artikel %1 Serie %2").arg(i).arg(i % 97);
            a.bind(1, ida).bind(2, term).bind(3, 1.5 + i % 100);
            a.step();
            a.reset();
            int n = 0;
            for (const QString& word : core::IndexWorte(term)) {
                w.bind(1, ida).bind(2, ++n).bind(3, word);
                w.step();
                w.reset();
            }
        }
        sqlite3_exec(h, "COMMIT", nullptr, nullptr, nullptr);
    }

    // Declared before rules_, so that it is destroyed after them: the rules were given its data
    // module.
    BenchClient client_;
    std::unique_ptr<articles::ArticleRules> rules_;
};

ArticleData& data() {
    return ArticleData::instance();
}

// The full name is needed: inside the unnamed namespace this one-argument exec hides the
// two-argument one of vx::bench.
void exec(const char* sql) {
    vx::bench::exec(data().handle(), QString::fromUtf8(sql));
}

// --- 30: an edited article saved with a new search term ------------------------------------

const QString kTerms[] = {QStringLiteral("Schraube M8, verzinkt"),
                          QStringLiteral("Mutter M6 blank (Edelstahl)")};

// The article in the middle of the filled range; with 20,000 articles it is B010000. The number
// format has to match the one in fill(), or neither side would find the article.
QString savedArticle() {
    return QStringLiteral("B%1").arg(data().articles() / 2, 6, 10, QLatin1Char('0'));
}

// The article's term and its words, as both sides leave them.
quint64 savedDigest() {
    ArticleData& d = data();
    const QString ida = savedArticle();
    // The term comes first, then a row such as "1 Kette" for each word. The inner SELECT is there
    // for the order, because SQLite takes an ORDER BY only at the end of a whole UNION ALL.
    return digestOf(d.handle(),
                    QStringLiteral("SELECT \"SuchBegriff\" FROM %1 WHERE \"IDa\" = '%3' UNION ALL "
                                   "SELECT \"LfdNr\" || ' ' || \"Suchtext\" FROM (SELECT * FROM %2 "
                                   "WHERE \"IDa\" = '%3' ORDER BY \"LfdNr\")")
                        .arg(d.sqlName(d.dm().TArtikel), d.sqlName(d.dm().TArtikelIndex), ida));
}

// Each iteration saves the two terms in turn, so a post always finds a term different from the
// stored one. The last save leaves kTerms[1], as in saveRaw(), so the digests can be compared
// whatever the number of iterations.
void saveEngine(benchmark::State& state) {
    db::Table& t = *data().dm().TArtikel;
    const QString ida = savedArticle();
    Result res(state);
    for (auto _ : state) {
        for (const QString& term : kTerms) {
            t.findKey({ida});
            t.edit();
            t.fieldByName(QStringLiteral("SuchBegriff")).setValue(term);
            t.post();
        }
    }
    res.set(savedDigest());
}

void saveRaw(benchmark::State& state) {
    ArticleData& d = data();
    sqlite3* h = d.handle();
    const QString artikel = d.sqlName(d.dm().TArtikel);
    const QString index = d.sqlName(d.dm().TArtikelIndex);
    Stmt read(h, QStringLiteral("SELECT * FROM %1 WHERE \"IDa\" = ?").arg(artikel));
    Stmt update(h, QStringLiteral("UPDATE %1 SET \"SuchBegriff\" = ?, \"GeaendertBenutzerID\" = ?, "
                                  "\"GeaendertDatum\" = ? WHERE \"IDa\" = ?")
                       .arg(artikel));
    Stmt clear(h, QStringLiteral("DELETE FROM %1 WHERE \"IDa\" = ?").arg(index));
    Stmt add(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"LfdNr\", \"Suchtext\") VALUES (?, ?, ?)")
                    .arg(index));
    const QString ida = savedArticle();
    const QString today = core::Clock::today().toString(Qt::ISODate);
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        for (const QString& term : kTerms) {
            // One transaction for each saved term, so an iteration commits twice. IMMEDIATE takes
            // the write lock at once and not at the first UPDATE.
            exec("BEGIN IMMEDIATE");
            read.bind(1, ida);
            read.step();
            // The values are not used further; the read puts the cost of fetching the whole record
            // on this side.
            read.read(row);
            // A stepped statement must be reset before SQLite accepts new bindings, here and after
            // the steps below.
            read.reset();
            update.bind(1, term).bind(2, 1).bind(3, today).bind(4, ida);
            update.step();
            update.reset();
            // The old words go first: a new term with fewer words would otherwise leave the higher
            // numbers of the old one behind.
            clear.bind(1, ida);
            clear.step();
            clear.reset();
            int n = 0;
            for (const QString& word : core::IndexWorte(term)) {
                add.bind(1, ida).bind(2, ++n).bind(3, word);
                add.step();
                add.reset();
            }
            exec("COMMIT");
        }
    }
    res.set(savedDigest());
}

// --- 31: an article deleted with its dependent rows ----------------------------------------

const QString kDeleted = QStringLiteral("D00001");

// The dependent tables and the field that names the article.
struct Dependent {
    // A pointer to member lets the list be constexpr: it names the field of the data module, and
    // dependentTable() looks up the table itself at run time.
    db::Table* TDatenModul::*table;
    const char* field;
};
// TArtikelGehoertZu stands here twice because the article can be on either side of a link.
// deletedDigest() and deleteRaw() both walk this list, but the rows of a new entry have to be
// added to insertDeleted() by hand.
constexpr Dependent kDependents[] = {
    {&TDatenModul::TArtikelLieferanten, "ArtikelIDa"},
    {&TDatenModul::TRabatte, "ArtikelIDa"},
    {&TDatenModul::TArtikelLose, "ArtikelIDa"},
    {&TDatenModul::TSprachen, "IDa"},
    {&TDatenModul::TArtikelGehoertZu, "ArtikelIDa"},
    {&TDatenModul::TArtikelGehoertZu, "GehoertZuIDa"},
    {&TDatenModul::TArtikelUmsatzBook, "ArtikelIDa"},
    {&TDatenModul::TArtikelIndex, "IDa"},
};

QString dependentTable(const Dependent& dep) {
    return data().sqlName(data().dm().*dep.table);
}

// The article and its rows: suppliers, discounts, batches, a translation, accessories, three
// months of turnover and its words.
void insertDeleted() {
    // The article must not exist yet, so each insert relies on the delete of the iteration before.
    // D00001 lies outside the B numbers of fill().
    ArticleData& d = data();
    TDatenModul& dm = d.dm();
    exec("BEGIN");
    const auto run = [&](const QString& sql) { exec(sql.toUtf8().constData()); };
    run(QStringLiteral(
            "INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"SuchBegriff\", \"WaehrungIDa\", "
            "\"SpracheIDa\", \"MwStSatzID\", \"ArtikelTyp\") VALUES ('%2', 'Weg', "
            "'Kette rostfrei', 'EUR', 'DE', 1, 2)")
            .arg(d.sqlName(dm.TArtikel), kDeleted));
    for (int i = 1; i <= 2; ++i) {
        run(QStringLiteral("INSERT INTO %1 (\"ArtikelIDa\", \"LieferantID\") VALUES ('%2', %3)")
                .arg(d.sqlName(dm.TArtikelLieferanten), kDeleted)
                .arg(70 + i));
        run(QStringLiteral("INSERT INTO %1 (\"AdressID\", \"RabattArt\", \"ArtikelIDa\", "
                           "\"WarengruppeIDa\") VALUES (%3, 1, '%2', '')")
                .arg(d.sqlName(dm.TRabatte), kDeleted)
                .arg(70 + i));
        run(QStringLiteral("INSERT INTO %1 (\"ArtikelIDa\", \"Erledigt\") VALUES ('%2', '%3')")
                .arg(d.sqlName(dm.TArtikelLose), kDeleted,
                     i == 1 ? QStringLiteral("J") : QStringLiteral("N")));
        // Links from the article, D00001 to Z1 and Z2; the next insert makes the reverse ones, Y1
        // and Y2 to D00001. Both TArtikelGehoertZu entries of the list thus find rows to delete.
        run(QStringLiteral("INSERT INTO %1 (\"ArtikelIDa\", \"GehoertZuIDa\") VALUES ('%2', 'Z%3')")
                .arg(d.sqlName(dm.TArtikelGehoertZu), kDeleted)
                .arg(i));
        run(QStringLiteral("INSERT INTO %1 (\"ArtikelIDa\", \"GehoertZuIDa\") VALUES ('Y%3', '%2')")
                .arg(d.sqlName(dm.TArtikelGehoertZu), kDeleted)
                .arg(i));
    }
    run(QStringLiteral("INSERT INTO %1 (\"MandantID\", \"Table\", \"IDa\", \"SpracheIDa\") VALUES "
                       "(%3, 20, '%2', 'EN')")
            .arg(d.sqlName(dm.TSprachen), kDeleted)
            .arg(dm.Mandant.ArtikelMandantID));
    // MandantID runs 2, 1, 2 for months 1 to 3, so the turnover is spread over two values and a
    // delete limited to one of them would leave rows behind.
    for (int month = 1; month <= 3; ++month)
        run(QStringLiteral("INSERT INTO %1 (\"MandantID\", \"ArtikelIDa\", \"Jahr\", \"Monat\", "
                           "\"RMenge\") VALUES (%4, '%2', 2026, %3, 5)")
                .arg(d.sqlName(dm.TArtikelUmsatzBook), kDeleted)
                .arg(month)
                .arg(month % 2 + 1));
    int n = 0;
    for (const char* word : {"Kette", "rostfrei"})
        run(QStringLiteral(
                "INSERT INTO %1 (\"IDa\", \"LfdNr\", \"Suchtext\") VALUES ('%2', %3, '%4')")
                .arg(d.sqlName(dm.TArtikelIndex), kDeleted)
                .arg(++n)
                .arg(QLatin1String(word)));
    // Has to be closed before the measured part: SQLite refuses the BEGIN IMMEDIATE of deleteRaw()
    // inside an open transaction.
    exec("COMMIT");
}

// What is left of the article, and how many articles there are.
quint64 deletedDigest() {
    ArticleData& d = data();
    // One count for the article, eight for the list and one for the whole table. After a full
    // delete that is nine zeros followed by articles(), and the last number shows whether other
    // articles went too.
    QString sql = QStringLiteral("SELECT count(*) FROM %1 WHERE \"IDa\" = '%2'")
                      .arg(d.sqlName(d.dm().TArtikel), kDeleted);
    for (const Dependent& dep : kDependents)
        sql += QStringLiteral(" UNION ALL SELECT count(*) FROM %1 WHERE \"%2\" = '%3'")
                   .arg(dependentTable(dep), QLatin1String(dep.field), kDeleted);
    sql += QStringLiteral(" UNION ALL SELECT count(*) FROM %1").arg(d.sqlName(d.dm().TArtikel));
    return digestOf(d.handle(), sql);
}

void deleteEngine(benchmark::State& state) {
    db::Table& t = *data().dm().TArtikel;
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        insertDeleted();
        // The row was inserted past the table object, so the table is refreshed before the search,
        // still outside the timing.
        t.refresh();
        state.ResumeTiming();
        t.findKey({kDeleted});
        // The dependent rows go here too, through the rules, so this one call stands against all
        // the deletes of deleteRaw().
        t.deleteRecord();
    }
    res.set(deletedDigest());
}

void deleteRaw(benchmark::State& state) {
    ArticleData& d = data();
    sqlite3* h = d.handle();
    const QString baugruppen = d.sqlName(d.dm().TBaugruppen);
    Stmt read(h,
              QStringLiteral("SELECT * FROM %1 WHERE \"IDa\" = ?").arg(d.sqlName(d.dm().TArtikel)));
    // Counts the TBaugruppen rows that name the article in UnterArtikelIDa. The number is not
    // read; the query is run for its cost alone.
    Stmt uses(
        h, QStringLiteral("SELECT count(*) FROM %1 WHERE \"UnterArtikelIDa\" = ?").arg(baugruppen));
    std::vector<std::unique_ptr<Stmt>> deletes;
    for (const Dependent& dep : kDependents)
        deletes.push_back(
            std::make_unique<Stmt>(h, QStringLiteral("DELETE FROM %1 WHERE \"%2\" = ?")
                                          .arg(dependentTable(dep), QLatin1String(dep.field))));
    deletes.push_back(std::make_unique<Stmt>(
        h, QStringLiteral("DELETE FROM %1 WHERE \"IDa\" = ?").arg(d.sqlName(d.dm().TArtikel))));
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        insertDeleted();
        state.ResumeTiming();
        exec("BEGIN IMMEDIATE");
        read.bind(1, kDeleted);
        read.step();
        read.read(row);
        read.reset();
        uses.bind(1, kDeleted);
        uses.step();
        uses.reset();
        for (const auto& del : deletes) {
            del->bind(1, kDeleted);
            del->step();
            del->reset();
        }
        exec("COMMIT");
    }
    res.set(deletedDigest());
}

}  // namespace

// Touching data() here builds the folder and the articles ahead of the cases; otherwise the first
// case to run would have to do it.
void prepareArticleData() {
    data();
}

void registerArticleCases() {
    using benchmark::kMicrosecond;
    const std::vector<CaseSide> engine = {
        {"30_article_save_term", saveEngine, kMicrosecond},
        {"31_article_delete", deleteEngine, kMicrosecond},
    };
    const std::vector<CaseSide> raw = {
        {"30_article_save_term", saveRaw, kMicrosecond},
        {"31_article_delete", deleteRaw, kMicrosecond},
    };
    registerPairs(engine, raw);
}

}  // namespace vx::bench
