// The document rules' work against the same statements in plain SQLite: the totals of a
// 500-position document, renumbering 500 positions, a grid page of positions with their amounts,
// and saving one position of a 200-position document with its rules and totals.

#include "bench/DocumentCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/NumberText.h"
#include "documents/DocumentModule.h"
#include "documents/PositionBetraege.h"
#include "documents/PositionWert.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <sqlite3.h>
#include <QDate>
#include <array>
#include <map>
#include <memory>

namespace vx::bench {

namespace {

using core::RundeWert;

// Documents of group 4: 1 for the totals and the grid, 2 for renumbering, 3 for the save.
constexpr int kTotals = 1, kRenumber = 2, kSave = 3;

// The program folder with client 1 open, VAT keys 1 = 19 %, 2 = 7 %, 3 = 0 % and the document
// rules installed.
class DocumentData {
public:
    // The object is built on the first call and shared by every case afterwards, so what one case
    // leaves in the tables or in the module's switches is what the next one finds.
    static DocumentData& instance() {
        static DocumentData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    BenchClient& client() { return client_; }
    documents::DocumentModule& module() { return *module_; }
    sqlite3* handle() const { return client_.handle(); }
    QString sqlName(const db::Table* t) const { return client_.sqlName(t); }
    QString belege() { return sqlName(dm().TBelege); }
    QString positionen() { return sqlName(dm().TBelegPositionen); }
    // The size follows the quick switch: 500 or 50 positions, and 200 or 20 for the save document.
    // The save cases take their position as half of this number, so 100 or 10.
    int positions(int beleg) const {
        if (beleg == kSave)
            return sizes().quick ? 20 : 200;
        return sizes().quick ? 50 : 500;
    }
    // Puts TBelege on document `id`.
    void goTo(int id) {
        // The move is skipped when TBelege already stands on the document, so a timed loop that
        // stays on one document pays for two field reads instead of a search. The group is
        // compared too, because a number alone does not name a document.
        db::Table& b = *dm().TBelege;
        if (b.fieldByName(QStringLiteral("ID")).asInteger() != id ||
            b.fieldByName(QStringLiteral("GruppeID")).asInteger() != 4)
            b.locate(QStringLiteral("GruppeID;ID"), {4, id});
    }

private:
    // The order matters: the module is built on the open client, and fill() ends with a call to
    // the module's totals, so the module has to exist and be installed before it.
    DocumentData() : client_("Leistungen=0\n") {
        module_ = std::make_unique<documents::DocumentModule>(client_.dm());
        module_->install();
        fill();
    }

    void fill() {
        sqlite3* h = handle();
        // One transaction spans all inserts; without it SQLite would commit every row on its own.
        // The rows go in through the SQLite handle, not through the engine's tables.
        exec(h, QStringLiteral("BEGIN"));
        for (const auto& [id, rate] : {std::pair{1, 19.0}, {2, 7.0}, {3, 0.0}})
            exec(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"MwStSatzAlt\") VALUES (%2, %3)")
                        .arg(client_.sqlName(dm().TMwStSaetze))
                        .arg(id)
                        .arg(rate));
        // The two decimal places given to EUR here appear again as the constant 2 in RawTotals. A
        // change in one place needs the same change in the other.
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Umrechnung\", \"NachkommaStellen\") "
                               "VALUES ('EUR', 1, 2)")
                    .arg(client_.sqlName(dm().TWaehrungen)));
        // Bruttopreise, MwStfrei and Rabattdruck are all 0. RawTotals is written for just this
        // kind of head: net prices, VAT charged and no printed discount.
        Stmt head(h,
                  QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", "
                                 "\"AdresseID\", \"Belegdatum\", \"WaehrungIDa\", \"Status\", "
                                 "\"Bruttopreise\", \"MwStfrei\", \"Rabattdruck\") VALUES (4, ?, "
                                 "4, 1, 1000, '2026-04-01', 'EUR', 1, 0, 0, 0)")
                      .arg(belege()));
        // The fourteen markers are bound by number below. PreisEinheit, RabattFaehig and
        // SkontoFaehig are fixed at 1 in the text, so parameter 8 is EinzelPreis and 11 is
        // Einkaufspreis.
        Stmt pos(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                                   "\"ID2\", \"GehoertZuID\", \"ArtikelIDa\", \"ArtikelTyp\", "
                                   "\"Menge\", \"PreisEinheit\", \"EinzelPreis\", \"Rabatt\", "
                                   "\"MwStSatzID\", \"RabattFaehig\", \"SkontoFaehig\", "
                                   "\"Einkaufspreis\", \"AbgabeCode\", \"AbgabeWert\", "
                                   "\"Gewicht\", \"Belegdatum\") VALUES (4, ?, ?, ?, ?, ?, ?, ?, "
                                   "1, ?, ?, ?, 1, 1, ?, ?, ?, ?, '2026-04-01')")
                        .arg(positionen()));
        for (int beleg : {kTotals, kRenumber, kSave}) {
            head.bind(1, beleg);
            head.step();
            head.reset();
            for (int i = 1; i <= positions(beleg); ++i) {
                // Only the totals document gets sets, one in every ten positions. With 500
                // positions that makes 50 sets with two elements each, 600 rows in all. The other
                // two documents have plain positions only.
                const bool satz = beleg == kTotals && i % 10 == 0;
                // The values depend on i alone, so each run builds the same data. Position 21, for
                // example, gets quantity 2, price 1.25 + 21 * 0.37 = 9.02, discount 5, VAT key 1
                // and a levy of code 5 with value 0.5. Discounts fall only on key 1, since both
                // follow from i % 3 == 0.
                pos.bind(1, beleg)
                    .bind(2, i)
                    .bind(3, QVariant())
                    .bind(4, QVariant())
                    .bind(5, QStringLiteral("A%1").arg(i))
                    .bind(6, satz ? 5 : 2)
                    .bind(7, 1 + i % 4)
                    .bind(8, 1.25 + (i % 50) * 0.37)
                    .bind(9, i % 3 == 0 ? QVariant(5.0) : QVariant())
                    .bind(10, 1 + i % 3)
                    .bind(11, 0.8 + (i % 7) * 0.11)
                    .bind(12, i % 7 == 0 ? QVariant(5) : QVariant())
                    .bind(13, i % 7 == 0 ? QVariant(0.5) : QVariant())
                    .bind(14, 0.25);
                pos.step();
                pos.reset();
                if (!satz)
                    continue;
                // Two elements; the first total gives the set their sums once.
                for (int k = 1; k <= 2; ++k) {
                    // An element shares the ID of its set and differs by ID2, 1 or 2; GehoertZuID
                    // points back to the set. All fourteen parameters are bound again, so nothing
                    // of the set's row carries over.
                    pos.bind(1, beleg).bind(2, i).bind(3, k).bind(4, i).bind(
                        5, QStringLiteral("E%1").arg(k));
                    pos.bind(6, 2).bind(7, 2).bind(8, 1.5).bind(9, QVariant()).bind(10, 1);
                    pos.bind(11, 0.5).bind(12, QVariant()).bind(13, QVariant()).bind(14, 0.5);
                    pos.step();
                    pos.reset();
                }
            }
        }
        exec(h, QStringLiteral("COMMIT"));
        // The sets take their sums before any case runs.
        goTo(kTotals);
        // The totals are calculated between edit() and post(), so that they are stored with the
        // head. RawTotals and gridRaw read a set's EinzelPreis as it is stored, so this must have
        // run before them.
        dm().TBelege->edit();
        module_->summen().KalkBelegSumme(false, false, true);
        dm().TBelege->post();
    }

    BenchClient client_;
    std::unique_ptr<documents::DocumentModule> module_;
};

DocumentData& data() {
    return DocumentData::instance();
}

// The head's totals as both sides leave them, in cents.
quint64 headDigest(int beleg) {
    // Amounts are rounded to whole cents, so that noise in the last bits of a double does not make
    // two equal results differ: 12.3400001 and 12.34 both give 1234.
    return digestOf(data().handle(),
                    QStringLiteral("SELECT round(\"Summe\" * 100), round(\"BetragNetto\" * 100), "
                                   "round(\"BetragBrutto\" * 100), round(\"MwStBetrag1\" * 100), "
                                   "round(\"MwStBetrag2\" * 100), round(\"MwStBetrag3\" * 100), "
                                   "\"Positionen\" FROM %1 WHERE \"GruppeID\" = 4 AND \"ID\" = %2")
                        .arg(data().belege())
                        .arg(beleg));
}

// What the raw twins compute from the positions of a net document without document discount:
// the same valuation, slots and levy as the engine's totals.
struct Summen {
    std::map<int, double> netto;  // by VAT key
    int positionen = 0;
};

// Works out the totals of one document in plain SQL and C++ and writes them to its head. Both
// statements are prepared once and reused by each run(). The caller opens and commits the
// transaction around it.
class RawTotals {
public:
    // SQLite sorts NULL as the smallest value, so in this descending order the elements of a set
    // come before the set itself. The sums are doubles, where the order of adding can change the
    // last bits.
    explicit RawTotals(int beleg)
        : rows_(data().handle(),
                QStringLiteral(
                    "SELECT \"ID2\", \"GehoertZuID\", \"Menge\", \"PreisEinheit\", "
                    "\"EinzelPreis\", \"Rabatt\", \"MwStSatzID\" FROM %1 WHERE "
                    "\"BelegGruppeID\" = 4 AND \"BelegID\" = ? ORDER BY \"ID\" DESC, \"ID2\" DESC")
                    .arg(data().positionen())),
          head_(data().handle(),
                QStringLiteral("UPDATE %1 SET \"Summe\" = ?, \"BetragNetto\" = ?, "
                               "\"BetragBrutto\" = ?, \"MwStBetrag1\" = ?, \"MwStBetrag2\" = ?, "
                               "\"MwStBetrag3\" = ?, \"Positionen\" = ? WHERE \"GruppeID\" = 4 AND "
                               "\"ID\" = ?")
                    .arg(data().belege())),
          beleg_(beleg) {}

    void run() {
        Summen s;
        std::vector<QVariant> r;
        rows_.bind(1, beleg_);
        while (rows_.step()) {
            rows_.read(r);
            // Only rows that belong to no other row count as positions, so the totals document
            // with its 600 rows gives 500.
            if (r[1].isNull())
                ++s.positionen;
            // Elements are counted but not valued, as their amounts are already in the price of
            // their set. A row whose ID2 is NULL or 0 goes on.
            if (!r[0].isNull() && r[0].toInt() > 0)
                continue;
            const double f = documents::MengenFaktor(r[2].toDouble(), 0, false, r[3].toInt(), 2);
            // A NULL discount is passed on as "no value" and not as 0, which keeps the two cases
            // apart for PositionWert.
            const double v = documents::PositionWert(
                {.preis = r[4].toDouble(),
                 .rabatt = r[5].isNull() ? std::nullopt : std::optional<double>(r[5].toDouble()),
                 .faktor = f,
                 .rabattdruck = false,
                 .preisNachkomma = 2});
            // Values from -0.0009 to 0.0009 are left out: 0.0005 adds nothing, while 0.001 is
            // added.
            if (v > 0.0009 || v < -0.0009)
                s.netto[r[6].toInt()] += v;
        }
        rows_.reset();
        // Slots in the order of their rates: 0 % (key 3), 7 % (key 2), 19 % (key 1).
        const std::array<std::pair<int, double>, 3> slots = {{{3, 0.0}, {2, 0.07}, {1, 0.19}}};
        // Summe adds the unrounded slots, netto the rounded ones, so they can differ by a cent.
        // Three slots of 10.004 give a Summe of 30.01 but a net total of 30.00. VAT is taken from
        // the rounded slots: 0.00, 0.70 and 1.90, which makes 32.60 gross.
        double summe = 0, netto = 0, mwst = 0;
        std::array<double, 3> betrag{};
        for (size_t i = 0; i < slots.size(); ++i) {
            // A key without positions yields 0 here, because the map creates the missing entry. A
            // key that is not among the slots would never reach the totals, so a new VAT key needs
            // a slot as well.
            const double n = s.netto[slots[i].first];
            summe += n;
            const double gerundet = RundeWert(2, n);
            netto += gerundet;
            betrag[i] = RundeWert(2, gerundet * slots[i].second);
            mwst += betrag[i];
        }
        // The VAT amounts are bound in slot order, so MwStBetrag1 takes the 0 % slot, MwStBetrag2
        // the 7 % slot and MwStBetrag3 the 19 % slot, not the order of the VAT keys.
        head_.bind(1, RundeWert(2, summe))
            .bind(2, RundeWert(2, netto))
            .bind(3, RundeWert(2, netto + mwst))
            .bind(4, betrag[0])
            .bind(5, betrag[1])
            .bind(6, betrag[2])
            .bind(7, s.positionen)
            .bind(8, beleg_);
        head_.step();
        head_.reset();
    }

private:
    Stmt rows_, head_;
    int beleg_;
};

// --- 40: the totals of a 500-position document -------------------------------------------

void totalsEngine(benchmark::State& state) {
    DocumentData& d = data();
    db::Table& b = *d.dm().TBelege;
    Result res(state);
    for (auto _ : state) {
        d.goTo(kTotals);
        b.edit();
        d.module().summen().KalkBelegSumme(false, false, true);
        b.post();
    }
    // The digest is read after the loop and so is not part of the measured time.
    res.set(headDigest(kTotals));
}

void totalsRaw(benchmark::State& state) {
    // The statements are prepared here, before the loop, so only running them is timed.
    RawTotals totals(kTotals);
    Result res(state);
    for (auto _ : state) {
        // IMMEDIATE takes the write lock at the start, so the positions are read and the head is
        // written in one write transaction.
        exec(data().handle(), QStringLiteral("BEGIN IMMEDIATE"));
        totals.run();
        exec(data().handle(), QStringLiteral("COMMIT"));
    }
    res.set(headDigest(kTotals));
}

// --- 41: renumbering 500 positions after the first was deleted -----------------------------

// A gap where the first position was: the positions numbered 2 .. n + 1.
void openGap() {
    // The first arg() fills in the table name only; the offset and the document number stay open
    // and are filled by each of the two calls below.
    const QString sql = QStringLiteral(
                            "UPDATE %1 SET \"ID\" = \"ID\" + %2 WHERE \"BelegGruppeID\" "
                            "= 4 AND \"BelegID\" = %3")
                            .arg(data().positionen());
    // The shift by one takes two steps through a free range: 1 becomes 100001 and then 2, 500
    // becomes 100500 and then 501. SQLite checks unique keys row by row, so under such a key a
    // plain + 1 could run into the next number. The ranges stay apart while a document has fewer
    // than 100000 positions.
    exec(data().handle(), sql.arg(100000).arg(kRenumber));
    exec(data().handle(), sql.arg(-99999).arg(kRenumber));
}

quint64 numbersDigest() {
    // The article is read along with the number because it keeps the position's original place: A1
    // must be back at 1. Numbers alone would not show two positions that had changed places.
    return digestOf(
        data().handle(),
        QStringLiteral("SELECT \"ID\", \"ArtikelIDa\" FROM %1 WHERE \"BelegGruppeID\" = "
                       "4 AND \"BelegID\" = %2 ORDER BY \"ID\"")
            .arg(data().positionen())
            .arg(kRenumber));
}

void renumberEngine(benchmark::State& state) {
    DocumentData& d = data();
    Result res(state);
    for (auto _ : state) {
        // The gap has to be opened again in each round, since the round before closed it; the
        // clock is stopped meanwhile.
        state.PauseTiming();
        openGap();
        d.goTo(kRenumber);
        // openGap() changes the rows with plain SQL, past the engine's table objects, so this
        // table is read again before the renumbering starts.
        d.dm().TBelegPosSumme->refresh();
        state.ResumeTiming();
        d.module().nummern().PositionenNeuNummerieren();
    }
    res.set(numbersDigest());
}

void renumberRaw(benchmark::State& state) {
    sqlite3* h = data().handle();
    // The rowid identifies a row while its ID is being changed. Each row gets a number of its own,
    // which suits this document because it has no set elements.
    Stmt rows(h, QStringLiteral("SELECT rowid, \"ID\" FROM %1 WHERE \"BelegGruppeID\" = 4 AND "
                                "\"BelegID\" = ? ORDER BY \"ID\", \"ID2\"")
                     .arg(data().positionen()));
    Stmt update(
        h, QStringLiteral("UPDATE %1 SET \"ID\" = ? WHERE rowid = ?").arg(data().positionen()));
    std::vector<QVariant> r;
    // The changes are collected first and written after the SELECT has been reset, because
    // changing ID under a running query on that column could alter which rows it still returns.
    std::vector<std::pair<qint64, int>> changes;
    Result res(state);
    for (auto _ : state) {
        state.PauseTiming();
        openGap();
        state.ResumeTiming();
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        changes.clear();
        rows.bind(1, kRenumber);
        int n = 0;
        while (rows.step()) {
            rows.read(r);
            // The counter moves on for every row, but only rows with a wrong number are noted.
            // After openGap() that is all of them: 2 becomes 1, 3 becomes 2 and so on.
            if (r[1].toInt() != ++n)
                changes.emplace_back(r[0].toLongLong(), n);
        }
        rows.reset();
        // Written in ascending order, each change moves into the number that the one before has
        // just left.
        for (const auto& [rowid, id] : changes) {
            update.bind(1, id).bind(2, rowid);
            update.step();
            update.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
    }
    res.set(numbersDigest());
}

// --- 42: the positions grid with its amounts ------------------------------------------------

void gridEngine(benchmark::State& state) {
    DocumentData& d = data();
    d.goTo(kTotals);
    db::Table& p = *d.dm().TBelegPositionen;
    db::Field& gesamt = p.fieldByName(QStringLiteral("GesamtPreis"));
    db::Field& satz = p.fieldByName(QStringLiteral("MwStSatz"));
    Result res(state);
    for (auto _ : state) {
        // The rows are read anew in each round, as the raw side also runs its query again.
        p.refresh();
        for (p.first(); !p.eof(); p.next()) {
            res.add(std::llround(gesamt.asFloat() * 100));
            res.add(satz.asFloat());
        }
        res.endIteration();
    }
}

void gridRaw(benchmark::State& state) {
    sqlite3* h = data().handle();
    // The IS NULL test is needed because NULL < 1 is not true in SQL, and plain positions have no
    // ID2. The condition drops the elements and keeps the sets.
    Stmt rows(h, QStringLiteral("SELECT \"Menge\", \"PreisEinheit\", \"EinzelPreis\", \"Rabatt\", "
                                "\"MwStSatzID\" FROM %1 WHERE \"BelegGruppeID\" = 4 AND "
                                "\"BelegID\" = ? AND (\"ID2\" IS NULL OR \"ID2\" < 1) ORDER BY "
                                "\"ID\", \"ID2\"")
                     .arg(data().positionen()));
    Stmt rate(h, QStringLiteral("SELECT \"MwStSatzAlt\" FROM %1 WHERE \"ID\" = ?")
                     .arg(data().sqlName(data().dm().TMwStSaetze)));
    std::map<int, double> rates;
    std::vector<QVariant> r;
    Result res(state);
    for (auto _ : state) {
        // The rates are forgotten in each round, so their lookups belong to the measured time: one
        // for each VAT key that occurs, three in all, and not one for each position.
        rates.clear();
        rows.bind(1, kTotals);
        while (rows.step()) {
            rows.read(r);
            documents::PositionZeile z;
            z.Menge = r[0].toDouble();
            z.PreisEinheit = r[1].toInt();
            z.EinzelPreis = r[2].toDouble();
            // A NULL discount leaves the field as PositionZeile sets it up, instead of turning it
            // into 0.
            if (!r[3].isNull())
                z.Rabatt = r[3].toDouble();
            documents::PositionRahmen rahmen;
            const int key = r[4].toInt();
            auto it = rates.find(key);
            if (it == rates.end()) {
                rate.bind(1, key);
                std::vector<QVariant> v;
                rate.step();
                rate.read(v);
                rate.reset();
                it = rates.emplace(key, v[0].toDouble()).first;
            }
            rahmen.mwstSatz = it->second;
            const documents::PositionBetraege b = documents::BerechnePosition(z, rahmen);
            res.add(std::llround(b.GesamtPreis * 100));
            res.add(*b.MwStSatz);
        }
        rows.reset();
        res.endIteration();
    }
}

// --- 43: one position of a 200-position document saved with its rules and totals -----------

// Each round saves the quantity twice, so that every round ends as it began.
constexpr double kMengen[] = {3.0, 2.0};

quint64 saveDigest() {
    return headDigest(kSave);
}

void saveEngine(benchmark::State& state) {
    DocumentData& d = data();
    db::Table& b = *d.dm().TBelege;
    db::Table& p = *d.dm().TBelegPositionen;
    // The switch belongs to the shared module and is not set back, so it stays off for whatever
    // runs after this case.
    d.module().schalter().PositionsPruefung = false;
    Result res(state);
    for (auto _ : state) {
        for (const double menge : kMengen) {
            d.goTo(kSave);
            // The head is opened before the position and posted after it. KalkBelegSumme is not
            // called here as in totalsEngine; the new totals have to come from the installed rules
            // while the head is open.
            b.edit();
            p.locate(QStringLiteral("ID"), {d.positions(kSave) / 2});
            p.edit();
            p.fieldByName(QStringLiteral("Menge")).setValue(menge);
            p.post();
            b.post();
        }
    }
    res.set(saveDigest());
}

void saveRaw(benchmark::State& state) {
    sqlite3* h = data().handle();
    Stmt update(h, QStringLiteral("UPDATE %1 SET \"Menge\" = ? WHERE \"BelegGruppeID\" = 4 AND "
                                  "\"BelegID\" = ? AND \"ID\" = ? AND \"ID2\" IS NULL")
                       .arg(data().positionen()));
    RawTotals totals(kSave);
    Result res(state);
    for (auto _ : state) {
        for (const double menge : kMengen) {
            exec(h, QStringLiteral("BEGIN IMMEDIATE"));
            // This is the same middle position that saveEngine edits, and the last quantity
            // written is 2 on both sides, so their digests can be compared.
            update.bind(1, menge).bind(2, kSave).bind(3, data().positions(kSave) / 2);
            update.step();
            update.reset();
            // Run inside the same transaction, the totals already see the new quantity, and both
            // changes are committed together.
            totals.run();
            exec(h, QStringLiteral("COMMIT"));
        }
    }
    res.set(saveDigest());
}

}  // namespace

void prepareDocumentData() {
    // The call is made only for its effect: the first access builds the folder and its documents,
    // which keeps that work out of the first case.
    data();
}

BenchClient& documentClient() {
    return data().client();
}

void registerDocumentCases() {
    using benchmark::kMicrosecond;
    // Each case has the same name in both lists. Cases 40 and 42 work on the same document, 41 and
    // 43 on one of their own.
    const std::vector<CaseSide> engine = {
        {"40_document_totals", totalsEngine, kMicrosecond},
        {"41_renumber_positions", renumberEngine, kMicrosecond},
        {"42_position_grid", gridEngine, kMicrosecond},
        {"43_position_save", saveEngine, kMicrosecond},
    };
    const std::vector<CaseSide> raw = {
        {"40_document_totals", totalsRaw, kMicrosecond},
        {"41_renumber_positions", renumberRaw, kMicrosecond},
        {"42_position_grid", gridRaw, kMicrosecond},
        {"43_position_save", saveRaw, kMicrosecond},
    };
    registerPairs(engine, raw);
}

}  // namespace vx::bench
