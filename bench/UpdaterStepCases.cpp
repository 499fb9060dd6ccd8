// The updater's later steps against plain SQLite doing the same statements per unit:
// 2.05.26 rebuilding 100,000 addresses (accounting contacts from the dunning contacts) and
// 100,000 documents (with their export status, as a run to 2.05.29 does), and 2.05.38 moving
// 50,000 article texts into the language table. Each round is rolled back; both sides' tables
// are compared afterwards.

#include "bench/BenchCases.h"
#include "bench/BenchData.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Collation.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "updater/AddressContacts.h"
#include "updater/ArticleTexts.h"
#include "updater/TableRebuild.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

namespace vx::bench {

// Called from bench/UpdaterCases.cpp, which repeats these declarations. They stand outside the
// unnamed namespace, since the functions need external linkage for that.
void registerUpdaterStepCases();
void prepareUpdaterStepData();

namespace {

int addressRows() {
    return scaledRows(100000, 1000);
}
int documentRows() {
    return scaledRows(100000, 1000);
}
int textRows() {
    return scaledRows(50000, 500);
}

// The client whose texts are moved. The twin writes 4 or, for texts with code 2, -4 into
// MandantID.
constexpr int kClient = 4;

db::TableDef finalLayout(const char* table) {
    return core::schema::Catalogue::instance().byTable(QString::fromLatin1(table))->definition(0);
}

// Names that do not occur are passed over without an error. Taking out a field leaves the indexes
// alone, so an index that needs the field has to be named as well.
void drop(db::TableDef& def, const QStringList& fields, const QStringList& indexes = {}) {
    std::erase_if(def.fields, [&](const db::FieldDef& f) { return fields.contains(f.name); });
    std::erase_if(def.indexes, [&](const db::IndexDef& i) { return indexes.contains(i.name); });
}

// The layouts before 2.05.26.
db::TableDef olderAddresses() {
    db::TableDef def = finalLayout("Adressen");
    drop(def, {QStringLiteral("BelegeOnline"), QStringLiteral("BuchhaltungFax"),
               QStringLiteral("BuchhaltungEMail")});
    // The older fields are appended at the end, so the positions differ from those of the final
    // layout and rows can be copied only by field name.
    def.fields.push_back({QStringLiteral("MahnFax"), db::FieldType::String, 25});
    def.fields.push_back({QStringLiteral("MahnEMail"), db::FieldType::String, 50});
    return def;
}
db::TableDef olderDocuments() {
    db::TableDef def = finalLayout("Belege");
    drop(def, {QStringLiteral("StatusExport")}, {QStringLiteral("ExportIdx")});
    return def;
}

sqlite3* openRaw(const QString& folder) {
    sqlite3* h = nullptr;
    sqlite3_open(QDir(folder).filePath(db::Database::storeFileName()).toUtf8().constData(), &h);
    // Collations belong to the connection, so this handle needs its own registration before it
    // sorts text or builds indexes.
    db::registerGermanCollation(h);
    exec(h, QStringLiteral("PRAGMA journal_mode=TRUNCATE"));
    exec(h, QStringLiteral("PRAGMA synchronous=FULL"));
    return h;
}

// A table's create and index statements as the program makes them, the create aimed at `temp`.
struct Statements {
    QString create;
    QStringList indexes;
};

// Creates the table in the given store only to read back what the program wrote into the schema.
// The store is closed on return, as the database object is local, and the statements are returned
// as plain text.
Statements statementsOf(const QString& folder, const db::TableDef& def, const QString& temp) {
    db::Database db(folder);
    db.createTable(folder, def);
    Statements out;
    Stmt q(db.handle(),
           QStringLiteral("SELECT type, sql FROM sqlite_schema WHERE tbl_name=? AND sql IS NOT "
                          "NULL"));
    q.bind(1, def.name);
    std::vector<QVariant> row;
    while (q.step()) {
        q.read(row);
        if (row[0].toString() == QLatin1String("table"))
            out.create = row[1].toString();
        else
            out.indexes << row[1].toString();
    }
    // An empty `temp` leaves the table its own name. That is used for Sprachen, which the twin
    // creates directly instead of swapping it in for an old table.
    if (!temp.isEmpty())
        out.create.replace(QStringLiteral("CREATE TABLE \"%1\"").arg(def.name),
                           QStringLiteral("CREATE TABLE \"%1\"").arg(temp));
    return out;
}

// Two stores with the same rows serve both pairs of cases. Each round has to be rolled back: the
// rebuilds expect the older layouts of Adressen and Belege, and the move of the texts drops its
// source table.
class StepData {
public:
    static StepData& instance() {
        static StepData data;
        return data;
    }
    db::Database& engine() { return *engine_; }
    QString engineFolder() const { return dir_.filePath(QStringLiteral("engine")); }
    sqlite3* raw() const { return raw_; }
    // The statements of the final layouts, which the raw cases replay. They are read once while
    // the data is built, so fetching them is not measured.
    Statements addresses, documents, languages;

private:
    StepData() {
        for (const QString& side : {QStringLiteral("engine"), QStringLiteral("raw")}) {
            const QString folder = dir_.filePath(side);
            QDir().mkpath(folder);
            db::Database db(folder);
            // Sprachen is not created here. It comes into being within the round that moves the
            // texts and disappears again with the rollback.
            const db::TableDef a = olderAddresses(), b = olderDocuments(),
                               t = finalLayout("ArtikelSprachen");
            for (const db::TableDef* def : {&a, &b, &t})
                db.createTable(folder, *def);
            // A third of the addresses with a dunning fax, a fifth with an empty e-mail.
            fill(
                db.handle(), a, addressRows(),
                [](const QString& field, int row, Random&, Value& out) {
                    // The function returns true for a field it has set itself and false for the
                    // ones it leaves to fill(). The seed after it is the same for both stores, so
                    // their rows are the same.
                    if (field == QLatin1String("ID")) {
                        out = Value::integer(row + 1);
                        return true;
                    }
                    if (field == QLatin1String("MahnFax")) {
                        out = row % 3 ? Value::null() : Value::text("0421 " + std::to_string(row));
                        return true;
                    }
                    if (field == QLatin1String("MahnEMail")) {
                        // Rows 0, 5, 10 and so on get an empty text and not null, so the
                        // comparison also covers how each side turns an empty address into null.
                        out = row % 5 ? Value::text("m" + std::to_string(row) + "@example.org")
                                      : Value::text("");
                        return true;
                    }
                    return false;
                },
                15108);
            fill(
                db.handle(), b, documentRows(),
                [](const QString& field, int row, Random&, Value& out) {
                    if (field == QLatin1String("GruppeID")) {
                        // The groups go round from 1 to 8 while ID simply counts up: row 8 is
                        // document 1/9. The rows are thus generated in another order than the key
                        // GruppeID, ID, and the copy has to sort them.
                        out = Value::integer(row % 8 + 1);
                        return true;
                    }
                    if (field == QLatin1String("ID")) {
                        out = Value::integer(row + 1);
                        return true;
                    }
                    return false;
                },
                15129);
            // Five texts per article: codes 1, 2 and 3 in two languages, some keys meeting.
            fill(
                db.handle(), t, textRows(),
                [](const QString& field, int row, Random&, Value& out) {
                    if (field == QLatin1String("ArtikelIDa")) {
                        out = Value::text(articleNumber(row / 5));
                        return true;
                    }
                    if (field == QLatin1String("Code")) {
                        // The five rows of an article get the codes 1, 2, 3, 1, 2, the first three
                        // in language E and the last two in F. Codes 1 and 3 of language E later
                        // end in the same key of the language table.
                        out = Value::integer(row % 5 % 3 + 1);
                        return true;
                    }
                    if (field == QLatin1String("IDa")) {
                        out = Value::text(row % 5 < 3 ? "E" : "F");
                        return true;
                    }
                    return false;
                },
                15110);
        }
        // One store is enough for the three layouts, since their tables have different names. It
        // is needed because the two measured stores hold Adressen and Belege in their older form.
        const QString layouts = dir_.filePath(QStringLiteral("layout"));
        QDir().mkpath(layouts);
        addresses = statementsOf(layouts, finalLayout("Adressen"), QStringLiteral("ANeu"));
        documents = statementsOf(layouts, finalLayout("Belege"), QStringLiteral("BNeu"));
        languages = statementsOf(layouts, finalLayout("Sprachen"), {});
        engine_ = std::make_unique<db::Database>(engineFolder());
        raw_ = openRaw(dir_.filePath(QStringLiteral("raw")));
    }
    // Runs before the members are destroyed, so the raw handle is closed before dir_ removes the
    // folder; engine_, declared after dir_, is gone by then too.
    ~StepData() { sqlite3_close(raw_); }

    QTemporaryDir dir_;
    std::unique_ptr<db::Database> engine_;
    sqlite3* raw_ = nullptr;
};

StepData& stepData() {
    return StepData::instance();
}

quint64 tablesDigest(sqlite3* h, const std::vector<std::pair<const char*, const char*>>& tables) {
    quint64 d = 0;
    for (const auto& [table, key] : tables) {
        QStringList cols;
        // The columns are taken from the final layout by name, so the digest does not depend on
        // the field order of either side. It fits only tables that have been rebuilt already.
        for (const db::FieldDef& f : finalLayout(table).fields)
            cols << QLatin1Char('"') + f.name + QLatin1Char('"');
        // Multiplication binds tighter than ^, so the value so far is multiplied before the next
        // digest is mixed in. That makes the order of the tables count; with d at 0 the first
        // table gives just its own digest.
        d = d * 1099511628211ULL ^
            digestOf(h, QStringLiteral("SELECT %1 FROM main.\"%2\" ORDER BY %3")
                            .arg(cols.join(u','), QLatin1String(table), QLatin1String(key)));
    }
    return d;
}

quint64 addressesAndDocuments(sqlite3* h) {
    return tablesDigest(h, {{"Adressen", "ID"}, {"Belege", "GruppeID, ID"}});
}

quint64 languageRows(sqlite3* h) {
    // Sorted by the full key, because the two sides may insert the rows in a different order.
    // "Table" needs its quotes, as it is an SQL keyword.
    return tablesDigest(h, {{"Sprachen", "MandantID, \"Table\", IDa, SpracheIDa"}});
}

void addressesEngine(benchmark::State& state) {
    StepData& d = stepData();
    db::Database& db = d.engine();
    const QString folder = d.engineFolder();
    const db::TableDef addresses = finalLayout("Adressen"), documents = finalLayout("Belege");
    for (auto _ : state) {
        // One transaction covers both rebuilds, as in the twin, so a single rollback brings both
        // tables back.
        db::Transaction t(db);
        updater::replaceTable(db, folder, QStringLiteral("Adressen"), addresses,
                              updater::takeAccountingContacts, QStringLiteral("ANeu"));
        // The older layout has no StatusExport to copy from, so the function sets it to 0 for each
        // row. The twin does the same with the constant 0 in its select.
        updater::replaceTable(
            db, folder, QStringLiteral("Belege"), documents,
            [](updater::CopyRow& r) { r[QStringLiteral("StatusExport")] = 0; },
            QStringLiteral("BNeu"));
        // Has to come before the rollback, which takes the new fields away again.
        setResultUntimed(state, [&] { return addressesAndDocuments(db.handle()); });
        state.PauseTiming();
        t.rollback();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (addressRows() + documentRows()));
}

// The rebuild of one table by hand: the new layout under its temporary name, the rows in key
// order, the old table dropped, the new renamed and indexed.
void rebuildByHand(sqlite3* h, const char* table, const Statements& s, const QString& temp,
                   const QString& columns, const QString& select, const QString& key) {
    // Opens no transaction of its own; the caller must have begun one, or a failure halfway could
    // leave the store without the table.
    exec(h, s.create);
    exec(h, QStringLiteral("INSERT INTO \"%1\" (%2) SELECT %3 FROM \"%4\" ORDER BY %5")
                .arg(temp, columns, select, QLatin1String(table), key));
    // Frees the table's name for the rename and, at the same time, the names of its indexes, which
    // the statements below use again.
    exec(h, QStringLiteral("DROP TABLE \"%1\"").arg(QLatin1String(table)));
    exec(h, QStringLiteral("ALTER TABLE \"%1\" RENAME TO \"%2\"").arg(temp, QLatin1String(table)));
    for (const QString& sql : s.indexes)
        exec(h, sql);
}

// The fields both layouts share, plus those the step sets with their expressions.
std::pair<QString, QString> copyColumns(const db::TableDef& older, const db::TableDef& final,
                                        const std::map<QString, QString>& set) {
    QStringList into, from;
    // Both lists grow together, so each target column has its source at the same place. An
    // expression in `set` goes before a field of the same name: IDa exists in ArtikelSprachen and
    // in Sprachen, but has to be filled from ArtikelIDa. A new field without an expression is left
    // out of the insert and gets the column's default.
    for (const db::FieldDef& f : final.fields) {
        const auto s = set.find(f.name);
        if (s != set.end()) {
            into << QLatin1Char('"') + f.name + QLatin1Char('"');
            from << s->second;
        } else if (older.fieldIndex(f.name) >= 0) {
            into << QLatin1Char('"') + f.name + QLatin1Char('"');
            from << QLatin1Char('"') + f.name + QLatin1Char('"');
        }
    }
    return {into.join(u','), from.join(u',')};
}

void addressesRaw(benchmark::State& state) {
    StepData& d = stepData();
    sqlite3* h = d.raw();
    // MahnFax and MahnEMail are missing from the final layout and so are not copied under their
    // own names. NULLIF turns an empty text into null and leaves other values as they are.
    const auto [aInto, aFrom] = copyColumns(
        olderAddresses(), finalLayout("Adressen"),
        {{QStringLiteral("BelegeOnline"), QStringLiteral("0")},
         {QStringLiteral("BuchhaltungFax"), QStringLiteral("NULLIF(MahnFax, '')")},
         {QStringLiteral("BuchhaltungEMail"), QStringLiteral("NULLIF(MahnEMail, '')")}});
    const auto [bInto, bFrom] =
        copyColumns(olderDocuments(), finalLayout("Belege"),
                    {{QStringLiteral("StatusExport"), QStringLiteral("0")}});
    // Same order as in the engine's case: first the addresses, then the documents, in one
    // transaction that is rolled back with the clock stopped.
    for (auto _ : state) {
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        rebuildByHand(h, "Adressen", d.addresses, QStringLiteral("ANeu"), aInto, aFrom,
                      QStringLiteral("ID"));
        rebuildByHand(h, "Belege", d.documents, QStringLiteral("BNeu"), bInto, bFrom,
                      QStringLiteral("GruppeID, ID"));
        setResultUntimed(state, [&] { return addressesAndDocuments(h); });
        state.PauseTiming();
        exec(h, QStringLiteral("ROLLBACK"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * (addressRows() + documentRows()));
}

void languagesEngine(benchmark::State& state) {
    StepData& d = stepData();
    db::Database& db = d.engine();
    const QString folder = d.engineFolder();
    const db::TableDef languages = finalLayout("Sprachen");
    for (auto _ : state) {
        db::Transaction t(db);
        // Works inside the open transaction and leaves the result in Sprachen, which is read
        // before the rollback.
        updater::moveArticleTexts(db, folder, folder, kClient, languages);
        setResultUntimed(state, [&] { return languageRows(db.handle()); });
        state.PauseTiming();
        t.rollback();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * textRows());
}

void languagesRaw(benchmark::State& state) {
    StepData& d = stepData();
    sqlite3* h = d.raw();
    const QString id = QString::number(kClient);
    // Code 2 goes to the negative client number, so it does not collide with code 1 of the same
    // article and language. Code 3 shares the positive number with code 1: of the five texts of an
    // article four rows remain, two under 4 and two under -4.
    const auto [into, from] =
        copyColumns(finalLayout("ArtikelSprachen"), finalLayout("Sprachen"),
                    {{QStringLiteral("MandantID"),
                      QStringLiteral("CASE WHEN Code = 2 THEN -%1 ELSE %1 END").arg(id)},
                     {QStringLiteral("Table"), QStringLiteral("20")},
                     {QStringLiteral("IDa"), QStringLiteral("ArtikelIDa")},
                     {QStringLiteral("SpracheIDa"), QStringLiteral("IDa")},
                     {QStringLiteral("Sprachtext"), QStringLiteral("Bezeichnung")}});
    for (auto _ : state) {
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        // Necessary in each round, because the rollback removes the table again. The indexes are
        // made before the rows here, unlike in rebuildByHand(): OR IGNORE can skip a row only by a
        // unique key that already exists.
        exec(h, d.languages.create);
        for (const QString& sql : d.languages.indexes)
            exec(h, sql);
        // The table has just been created, so this matches no rows here; the statement still
        // counts in the measured time.
        exec(h, QStringLiteral("DELETE FROM Sprachen WHERE \"Table\" = 20 AND MandantID IN (%1, "
                               "-%1)")
                    .arg(id));
        // The first row of a key wins, as in key order.
        exec(h, QStringLiteral("INSERT OR IGNORE INTO Sprachen (%1) SELECT %2 FROM "
                               "ArtikelSprachen ORDER BY ArtikelIDa, Code, IDa")
                    .arg(into, from));
        // The source table goes in the same transaction and returns with its rows at the rollback,
        // ready for the next round.
        exec(h, QStringLiteral("DROP TABLE ArtikelSprachen"));
        setResultUntimed(state, [&] { return languageRows(h); });
        state.PauseTiming();
        exec(h, QStringLiteral("ROLLBACK"));
        state.ResumeTiming();
    }
    // Counts the texts read and not the rows that arrive, which are fewer because of the keys that
    // meet. The engine's case counts the same way, so the two rates can be compared.
    state.SetItemsProcessed(state.iterations() * textRows());
}

}  // namespace

// Building the stores here keeps the filling of the tables out of the cases themselves.
void prepareUpdaterStepData() {
    stepData();
}

void registerUpdaterStepCases() {
    using benchmark::kMillisecond;
    // The same name in both lists puts an engine case beside its twin, so a new step needs an
    // entry in each.
    registerPairs({{"17_addresses_documents_20526", addressesEngine, kMillisecond, 2},
                   {"18_article_texts_20538", languagesEngine, kMillisecond, 2}},
                  {{"17_addresses_documents_20526", addressesRaw, kMillisecond, 2},
                   {"18_article_texts_20538", languagesRaw, kMillisecond, 2}});
}

}  // namespace vx::bench
