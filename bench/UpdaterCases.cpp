// One table rebuild of 200,000 open items (80 fields, 17 secondary indexes): the rebuild kit
// creates the new table under its temporary name, copies every row by name through its plan,
// drops the old table, renames the new one and gives it its indexes, in one transaction. The
// twin does the same on its own store with CREATE, INSERT ... SELECT, DROP, RENAME and the
// index statements in one transaction. Both tables are compared row by row afterwards.
//
// The open items of 2.05.15: 200,000 items in their older layout with 300,000 payment links
// rebuilt with net and VAT split and the last payment date, rolled back after each round. The
// twin does the same split in cents and the payment date in one INSERT ... SELECT.

#include "bench/BenchCases.h"
#include "bench/BenchData.h"
#include "core/schema/Catalogue.h"
#include "platform/db/Collation.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"
#include "updater/OpenItemSplit.h"
#include "updater/TableRebuild.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

namespace vx::bench {

// The two step functions are defined in bench/UpdaterStepCases.cpp and called from the functions
// at the end of this file. All four must be declared outside the unnamed namespace; inside it they
// would be different functions, local to this file.
void registerUpdaterCases();
void prepareUpdaterData();
void registerUpdaterStepCases();
void prepareUpdaterStepData();

namespace {

const QString kTable = QStringLiteral("OffenePosten");

int rowCount() {
    return scaledRows(200000, 2000);
}

// Returned by value, so olderOpenItems() can take fields out of its copy without changing the
// catalogue's layout.
db::TableDef openItems() {
    return core::schema::Catalogue::instance().byTable(kTable)->definition(0);
}

// The raw side's store, opened with the engine's collation and durability.
sqlite3* openRawStore(const QString& folder) {
    sqlite3* h = nullptr;
    const QString file = QDir(folder).filePath(db::Database::storeFileName());
    sqlite3_open(file.toUtf8().constData(), &h);
    // SQLite keeps collations per connection and not in the store file. Without this call,
    // statements on this handle that sort by the collation or build an index with it would fail.
    db::registerGermanCollation(h);
    // Both settings hold for this connection only and have to be made on it again after each
    // opening.
    exec(h, QStringLiteral("PRAGMA journal_mode=TRUNCATE"));
    exec(h, QStringLiteral("PRAGMA synchronous=FULL"));
    return h;
}

// Holds the same generated rows in two stores, one for the rebuild kit and one for plain SQLite.
// Each round commits, so a round rebuilds the table the round before has left, with unchanged
// layout and content.
class UpdaterData {
public:
    static UpdaterData& instance() {
        static UpdaterData data;
        return data;
    }
    db::Database& engine() { return *engine_; }
    QString engineFolder() const { return dir_.filePath(QStringLiteral("engine")); }
    sqlite3* raw() const { return raw_; }

private:
    UpdaterData() {
        for (const QString& side : {QStringLiteral("engine"), QStringLiteral("raw")}) {
            const QString folder = dir_.filePath(side);
            QDir().mkpath(folder);
            // This database object lives for one pass of the loop only, so each store is closed
            // again before the engine and the raw handle open theirs below. Both tables come from
            // createTable(), which gives the two sides the same schema.
            db::Database db(folder);
            db.createTable(folder, openItems());
            fill(db.handle());
        }
        engine_ = std::make_unique<db::Database>(engineFolder());
        raw_ = openRawStore(dir_.filePath(QStringLiteral("raw")));
    }
    // The handle is closed in the destructor's body, before the members go. Of those, engine_ is
    // destroyed before dir_, so both stores are closed when the temporary folder is deleted.
    ~UpdaterData() { sqlite3_close(raw_); }

    static void fill(sqlite3* h) {
        // One transaction around all rows; otherwise SQLite would commit after each insert.
        exec(h, QStringLiteral("BEGIN"));
        Stmt s(h, QStringLiteral("INSERT INTO \"%1\" (ID, OPArt, AdresseID, MatchCode, BelegDatum, "
                                 "BelegID, Status, Betrag, Bemerkung) VALUES (?, ?, ?, ?, ?, ?, "
                                 "?, ?, ?)")
                      .arg(kTable));
        // The seed is fixed and the draws come in the same order on each run, so both stores get
        // identical rows. One more or one fewer draw would change all rows after it, on both sides
        // alike.
        Random r(15103);
        for (int i = 1; i <= rowCount(); ++i) {
            // Item 35 shows the pattern: 35 % 3 is 2 and gives "D", 35 % 5 is 0 and gives "E", 35
            // % 7 is 0 and gives the remark. Days stop at 28, so each month has them, and amounts
            // run from 0 to 999.99. All nine parameters are bound for each row, the null remark
            // too, so nothing is left over from the row before.
            s.bind(1, i)
                .bind(2, i % 3 ? QStringLiteral("D") : QStringLiteral("K"))
                .bind(3, int(r.below(5000)) + 1)
                .bind(4, QStringLiteral("KUNDE%1").arg(r.below(5000)))
                .bind(5, QStringLiteral("2026-%1-%2")
                             .arg(int(r.below(12)) + 1, 2, 10, QLatin1Char('0'))
                             .arg(int(r.below(28)) + 1, 2, 10, QLatin1Char('0')))
                .bind(6, i)
                .bind(7, i % 5 ? QStringLiteral("O") : QStringLiteral("E"))
                .bind(8, double(r.below(100000)) / 100.0)
                .bind(9, i % 7 ? QVariant() : QVariant(QStringLiteral("Teilzahlung")));
            s.step();
            s.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    QTemporaryDir dir_;
    std::unique_ptr<db::Database> engine_;
    sqlite3* raw_ = nullptr;
};

UpdaterData& data() {
    return UpdaterData::instance();
}

// SELECT * returns the columns in table order, so the comparison needs the same field order on
// both sides as well as the same values.
quint64 tableDigest(sqlite3* h) {
    return digestOf(h, QStringLiteral("SELECT * FROM main.\"%1\" ORDER BY ID").arg(kTable));
}

// A table's own create and index statements, the create aimed at the temporary name "OPNeu".
struct TableStatements {
    QString create;
    QStringList indexes;
};

TableStatements statementsUnderTemporaryName(sqlite3* h) {
    TableStatements out;
    // Indexes that SQLite makes by itself for a UNIQUE or PRIMARY KEY clause have no statement of
    // their own. They are left out here and come back with the CREATE TABLE.
    Stmt q(h, QStringLiteral("SELECT type, sql FROM sqlite_schema WHERE tbl_name=? AND sql IS "
                             "NOT NULL"));
    q.bind(1, kTable);
    std::vector<QVariant> row;
    while (q.step()) {
        q.read(row);
        if (row[0].toString() == QLatin1String("table"))
            out.create = row[1].toString();
        else
            out.indexes << row[1].toString();
    }
    // Only the create statement gets the temporary name. The index statements keep the real one,
    // because they run after the rename.
    out.create.replace(QStringLiteral("CREATE TABLE \"%1\"").arg(kTable),
                       QStringLiteral("CREATE TABLE \"OPNeu\""));
    return out;
}

void rebuildEngine(benchmark::State& state) {
    db::Database& db = data().engine();
    const db::TableDef def = openItems();
    for (auto _ : state) {
        // The transaction is opened and committed within the measured time, so the cost of making
        // the rebuild durable counts on this side as it does for the twin.
        db::Transaction t(db);
        updater::replaceTable(db, data().engineFolder(), kTable, def, {}, QStringLiteral("OPNeu"));
        t.commit();
        setResultUntimed(state, [&] { return tableDigest(db.handle()); });
    }
    state.SetItemsProcessed(state.iterations() * rowCount());
}

void rebuildRaw(benchmark::State& state) {
    // The statements are read once before the loop. They stay valid for all rounds, since each one
    // ends with a table of the same name and layout.
    sqlite3* h = data().raw();
    // The table's own statements, replayed under the temporary name and after the rename.
    const auto [create, indexes] = statementsUnderTemporaryName(h);
    for (auto _ : state) {
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        exec(h, create);
        // Copying with * works only because old and new layout are the same here; the split below
        // has to name its columns.
        exec(h,
             QStringLiteral("INSERT INTO \"OPNeu\" SELECT * FROM \"%1\" ORDER BY ID").arg(kTable));
        // The old table has to go first: its name must be free for the rename. Its indexes go with
        // it, and index names are unique within a store, so the index statements can run only
        // after this drop and, as they name the real table, after the rename.
        exec(h, QStringLiteral("DROP TABLE \"%1\"").arg(kTable));
        exec(h, QStringLiteral("ALTER TABLE \"OPNeu\" RENAME TO \"%1\"").arg(kTable));
        for (const QString& sql : indexes)
            exec(h, sql);
        exec(h, QStringLiteral("COMMIT"));
        setResultUntimed(state, [&] { return tableDigest(h); });
    }
    state.SetItemsProcessed(state.iterations() * rowCount());
}

// --- 2.05.15 ----------------------------------------------------------------------------------

int splitItems() {
    return scaledRows(200000, 2000);
}
int paymentLinks() {
    return scaledRows(300000, 3000);
}

// The open items before 2.05.15: one VAT key and gross parts instead of net and VAT pairs.
db::TableDef olderOpenItems() {
    db::TableDef def = openItems();
    const QStringList later{"Verwendungszweck", "BezahltDatum"};
    // Takes out the two later fields and all fields beginning with Netto or MwSt. MwStSatzID
    // begins with MwSt as well, so it has to be added after this step or it would be removed
    // again.
    std::erase_if(def.fields, [&](const db::FieldDef& f) {
        return later.contains(f.name) || f.name.startsWith(QLatin1String("Netto")) ||
               f.name.startsWith(QLatin1String("MwSt"));
    });
    def.fields.push_back({QStringLiteral("MwStSatzID"), db::FieldType::Smallint});
    for (int n = 1; n <= 5; ++n)
        def.fields.push_back({QStringLiteral("Betrag%1").arg(n), db::FieldType::Float});
    return def;
}

db::TableDef catalogued(const char* table) {
    return core::schema::Catalogue::instance().byTable(QString::fromLatin1(table))->definition(0);
}

// Keeps the open items in their older layout, with payments and VAT rates, in two stores with the
// same content. Rounds on it must end with a rollback, because the rebuild expects the older
// layout and would not find it after a commit.
class SplitData {
public:
    static SplitData& instance() {
        static SplitData data;
        return data;
    }
    db::Database& engine() { return *engine_; }
    QString engineFolder() const { return dir_.filePath(QStringLiteral("engine")); }
    sqlite3* raw() const { return raw_; }
    // The new layout's statements, taken from a table the program created.
    const QString& createNew() const { return createNew_; }
    const QStringList& indexes() const { return indexes_; }

private:
    SplitData() {
        for (const QString& side : {QStringLiteral("engine"), QStringLiteral("raw")}) {
            const QString folder = dir_.filePath(side);
            QDir().mkpath(folder);
            db::Database db(folder);
            db.createTable(folder, olderOpenItems());
            for (const char* t : {"Zahlungen", "ZahlungBuchungen", "MwStSaetze"})
                db.createTable(folder, catalogued(t));
            fill(db.handle());
        }
        {
            // A third store that takes part in no round. The program creates the new layout in it,
            // and the twin gets its statements from there, since its own store holds only the
            // older layout.
            const QString folder = dir_.filePath(QStringLiteral("layout"));
            QDir().mkpath(folder);
            db::Database db(folder);
            db.createTable(folder, openItems());
            TableStatements layout = statementsUnderTemporaryName(db.handle());
            createNew_ = std::move(layout.create);
            indexes_ = std::move(layout.indexes);
        }
        engine_ = std::make_unique<db::Database>(engineFolder());
        raw_ = openRawStore(dir_.filePath(QStringLiteral("raw")));
    }
    ~SplitData() { sqlite3_close(raw_); }

    static void fill(sqlite3* h) {
        exec(h, QStringLiteral("BEGIN"));
        // The three rates cover the cases of the date rule. With key 1 a document of 2026-06-30
        // has 16 percent and one of 2026-07-01 already 19; key 2 has no date and stays at 7; key 3
        // has half a percent, so whole percents would not be enough for the calculation.
        exec(h, QStringLiteral("INSERT INTO MwStSaetze (ID, MwStSatzAlt, AbDatum, MwStSatzNeu) "
                               "VALUES (1, 16, '2026-07-01', 19), (2, 7, NULL, 7), (3, 16, "
                               "'2026-01-01', 19.5)"));
        Stmt s(h, QStringLiteral("INSERT INTO \"%1\" (ID, OPArt, AdresseID, BelegDatum, BelegID, "
                                 "Status, Valuta, Betrag, MwStSatzID, FiBuSplitt, Betrag1, "
                                 "Betrag2) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(kTable));
        Random r(15105);
        const QVariant none;
        for (int i = 1; i <= splitItems(); ++i) {
            const bool supplier = i % 3 == 0;
            // Holds for each 30th item. With a gross of 100.00 item 30 gets Betrag 100.00,
            // FiBuSplitt 2, Betrag1 110.00 and Betrag2 10.00. Of the other items the odd ones get
            // FiBuSplitt 0 and the even ones null, so both forms of "not split" occur.
            const bool split = supplier && i % 10 == 0;
            // Adding 1 before the division keeps zero out: the gross runs from 0.01 to 2000.00.
            const double gross = double(r.below(200000) + 1) / 100.0;
            s.bind(1, i)
                .bind(2, supplier ? QStringLiteral("V") : QStringLiteral("O"))
                .bind(3, int(r.below(5000)) + 1)
                .bind(4, i % 50 ? QVariant(QStringLiteral("2026-%1-%2")
                                               .arg(int(r.below(12)) + 1, 2, 10, QLatin1Char('0'))
                                               .arg(int(r.below(28)) + 1, 2, 10, QLatin1Char('0')))
                                : none)
                .bind(5, i)
                .bind(6, i % 4 ? QStringLiteral("E") : QStringLiteral("O"))
                .bind(7, i % 5 ? QVariant(QStringLiteral("2026-08-01")) : none)
                .bind(8, gross)
                .bind(9, i % 11 ? QVariant(int(r.below(4))) : none)  // 0: a key without rate
                .bind(10, split ? QVariant(2) : (i % 2 ? QVariant(0) : none))
                .bind(11, split ? QVariant(gross + 10) : none)
                .bind(12, split ? QVariant(10.0) : none);
            s.step();
            s.reset();
        }
        const int payments = paymentLinks() / 2;
        Stmt z(h, QStringLiteral("INSERT INTO Zahlungen (ID, OPArt, Datum, Betrag) VALUES (?, 'O', "
                                 "?, 1)"));
        for (int i = 1; i <= payments; ++i) {
            // Each 97th payment has no date, so the search for the last payment date has to pass
            // over nulls.
            z.bind(1, i).bind(
                2, i % 97 ? QVariant(QStringLiteral("2026-%1-%2")
                                         .arg(int(r.below(12)) + 1, 2, 10, QLatin1Char('0'))
                                         .arg(int(r.below(28)) + 1, 2, 10, QLatin1Char('0')))
                          : QVariant());
            z.step();
            z.reset();
        }
        // The pairs are drawn at random and can repeat. OR IGNORE skips a pair that breaks a
        // unique key instead of failing, so there can be fewer links than paymentLinks() says.
        Stmt b(h, QStringLiteral("INSERT OR IGNORE INTO ZahlungBuchungen (ZahlungID, "
                                 "OffenePostenID, Betrag) VALUES (?, ?, 1)"));
        for (int i = 1; i <= paymentLinks(); ++i) {
            b.bind(1, int(r.below(payments)) + 1).bind(2, int(r.below(splitItems())) + 1);
            b.step();
            b.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    QTemporaryDir dir_;
    std::unique_ptr<db::Database> engine_;
    sqlite3* raw_ = nullptr;
    QString createNew_;
    QStringList indexes_;
};

// The columns are named in the order of the new layout, so a different field order in one of the
// tables does not matter. It must run on the rebuilt table, before the rollback.
quint64 splitDigest(sqlite3* h) {
    QStringList cols;
    for (const db::FieldDef& f : openItems().fields)
        cols << QLatin1Char('"') + f.name + QLatin1Char('"');
    return digestOf(
        h, QStringLiteral("SELECT %1 FROM main.\"%2\" ORDER BY ID").arg(cols.join(u','), kTable));
}

void splitEngine(benchmark::State& state) {
    SplitData& d = SplitData::instance();
    db::Database& db = d.engine();
    const db::TableDef def = openItems();
    for (auto _ : state) {
        db::Transaction t(db);
        updater::rebuildOpenItems(db, d.engineFolder(), d.engineFolder(), def);
        // Taken while the transaction is still open: after the rollback the table has its older
        // layout again, without the net, VAT and payment date fields to compare.
        setResultUntimed(state, [&] { return splitDigest(db.handle()); });
        state.PauseTiming();
        // Brings the older table back for the next round, outside the measured time. Unlike the
        // plain rebuild above, this case therefore measures no commit on either side.
        t.rollback();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * splitItems());
}

// A whole number of cents over a divisor to the nearest, halves to the even one (both positive).
QString evenQuotient(const QString& num, const QString& den) {
    // Builds SQL text, with both arguments as integer expressions. 5 over 2 is 2 with remainder 1,
    // exactly a half, and the even 2 stays; 7 over 2 is 3, also a half, and the odd 3 goes up to
    // 4. Each argument is put in several times, so nested calls grow quickly. The space in "% 2"
    // matters: without it QString::arg would take the remainder for a placeholder.
    return QStringLiteral(
               "((%1) / (%2) + CASE WHEN 2 * ((%1) % (%2)) > (%2) OR (2 * ((%1) % (%2)) "
               "= (%2) AND ((%1) / (%2)) % 2 = 1) THEN 1 ELSE 0 END)")
        .arg(num, den);
}

void splitRaw(benchmark::State& state) {
    SplitData& d = SplitData::instance();
    sqlite3* h = d.raw();
    const db::TableDef older = olderOpenItems();
    QStringList kept;  // fields both layouts have, FiBuSplitt set below
    for (const db::FieldDef& f : openItems().fields) {
        // The list serves both as target columns and as select list, so the two always match.
        // FiBuSplitt is left out because the select computes it; listed here too, it would be
        // named twice in the insert.
        if (older.fieldIndex(f.name) >= 0 && f.name != QLatin1String("FiBuSplitt"))
            kept << QLatin1Char('"') + f.name + QLatin1Char('"');
    }
    // Cents of the gross and the rate in hundredths of a percent; net, check and VAT follow.
    const QString net0 = evenQuotient(QStringLiteral("g * 10000"), QStringLiteral("10000 + rh"));
    const QString check =
        evenQuotient(QStringLiteral("(%1) * rh").arg(net0), QStringLiteral("10000"));
    // Yields 1 or 0 and is added to the net as a cent. For g = 16 and rh = 1900 the net is 13,
    // which leaves 3 for VAT while the check gives 2, so the net becomes 14 and the VAT 2. Split
    // items keep the plain net.
    const QString corrected = QStringLiteral("(NOT sp AND g - (%1) > (%2))").arg(net0, check);
    // The LEFT JOIN keeps items whose key has no rate: for type V they get the whole gross as net
    // and no VAT. Other types get neither. A split item starts from Betrag1, so 110.00 at 19
    // percent becomes 92.44 and 17.56, and Betrag2 to Betrag5 move on unchanged; an unsplit V item
    // is marked with 1. The payment date is filled only for type O with status E and a Valuta.
    // Dates are ISO text, so comparing them and MAX follow the calendar.
    const QString select =
        QStringLiteral(
            "WITH r AS (SELECT o.*, coalesce(o.FiBuSplitt, 0) >= 1 AS sp, CASE WHEN o.OPArt = 'V' "
            "AND m.ID IS NOT NULL THEN CAST(round(CASE WHEN m.AbDatum IS NOT NULL AND "
            "m.AbDatum <> '' AND "
            "o.BelegDatum IS NOT NULL AND o.BelegDatum <> '' AND m.AbDatum <= o.BelegDatum THEN "
            "m.MwStSatzNeu ELSE m.MwStSatzAlt END * 100) AS INTEGER) END AS rh, "
            "CAST(round(CASE WHEN o.FiBuSplitt >= 1 THEN o.Betrag1 ELSE o.Betrag END * 100) AS "
            "INTEGER) AS g, CASE WHEN o.FiBuSplitt >= 1 THEN o.Betrag1 ELSE o.Betrag END AS gross "
            "FROM \"%1\" o LEFT JOIN MwStSaetze m ON m.ID = o.MwStSatzID) "
            "SELECT %2, MwStSatzID, 0, "
            "CASE WHEN OPArt <> 'V' THEN NULL WHEN rh IS NULL OR gross IS NULL THEN gross ELSE "
            "((%3) + (%4)) / 100.0 END, "
            "CASE WHEN OPArt <> 'V' OR rh IS NULL OR gross IS NULL THEN NULL ELSE "
            "(g - (%3) - (%4)) / 100.0 END, "
            "CASE WHEN OPArt = 'V' AND sp THEN Betrag2 END, "
            "CASE WHEN OPArt = 'V' AND sp THEN Betrag3 END, "
            "CASE WHEN OPArt = 'V' AND sp THEN Betrag4 END, "
            "CASE WHEN OPArt = 'V' AND sp THEN Betrag5 END, "
            "CASE WHEN OPArt = 'V' AND NOT sp THEN 1 ELSE FiBuSplitt END, "
            "CASE WHEN OPArt = 'O' AND Status = 'E' AND Valuta IS NOT NULL AND Valuta <> '' THEN "
            "(SELECT MAX(z.Datum) FROM ZahlungBuchungen b JOIN Zahlungen z ON z.ID = b.ZahlungID "
            "WHERE b.OffenePostenID = r.ID AND z.Datum IS NOT NULL AND z.Datum <> '') END "
            "FROM r ORDER BY ID")
            .arg(kTable, kept.join(u','), net0, corrected);
    // Values reach their columns by position only. After the shared fields come, in this order,
    // the key, the 0, net and VAT, the four further parts, FiBuSplitt and the date; a change here
    // needs the same change in the select.
    const QString insert =
        QStringLiteral(
            "INSERT INTO \"OPNeu\" (%1, MwStSatzID1, Verwendungszweck, Netto1, MwSt1, "
            "Netto2, Netto3, Netto4, Netto5, FiBuSplitt, BezahltDatum) ")
            .arg(kept.join(u',')) +
        select;
    for (auto _ : state) {
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        exec(h, d.createNew());
        exec(h, insert);
        exec(h, QStringLiteral("DROP TABLE \"%1\"").arg(kTable));
        exec(h, QStringLiteral("ALTER TABLE \"OPNeu\" RENAME TO \"%1\"").arg(kTable));
        for (const QString& sql : d.indexes())
            exec(h, sql);
        setResultUntimed(state, [&] { return splitDigest(h); });
        state.PauseTiming();
        // SQLite rolls back CREATE, DROP and ALTER too, so the older table returns with its rows
        // and indexes.
        exec(h, QStringLiteral("ROLLBACK"));
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * splitItems());
}

}  // namespace

// Builds the stores of all cases here, those of the later steps included, so that no case has to
// do it when it first asks for its data.
void prepareUpdaterData() {
    data();
    SplitData::instance();
    prepareUpdaterStepData();
}

void registerUpdaterCases() {
    using benchmark::kMillisecond;
    // The names in both lists must agree, as they bring each engine case together with its twin.
    registerPairs({{"15_replace_table", rebuildEngine, kMillisecond, 2},
                   {"16_open_items_split", splitEngine, kMillisecond, 2}},
                  {{"15_replace_table", rebuildRaw, kMillisecond, 2},
                   {"16_open_items_split", splitRaw, kMillisecond, 2}});
    registerUpdaterStepCases();
}

}  // namespace vx::bench
