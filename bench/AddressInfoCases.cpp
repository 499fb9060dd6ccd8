// The note check on an address with many open notes, none of them for the moment asked.

#include "addresses/infos/AdressInfoPruefung.h"
#include "addresses/infos/InfoMoments.h"
#include "addresses/infos/InfoRules.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace vx::bench {

// AddressInfoSuite.cpp repeats both declarations, so a changed signature must be changed there
// too.
void registerAddressInfoCases();
void prepareAddressInfoData();

namespace {

// The address checked, its open and done notes, and the notes of other addresses around it.
constexpr int kAdresse = 500;
constexpr int kOpenNotes = 200;
constexpr int kDoneNotes = 50;
// IDs 1 to 1000 without kAdresse: 999 addresses with 5 notes each give 4,995 rows beside the 250
// of the address checked.
constexpr int kOtherAddresses = 1000;
constexpr int kNotesPerOther = 5;
// Printing (moment 1) for invoices only; the check asks for moment 3 (a new discount).
constexpr int kPrintMoment = 1 << 1;
constexpr int kKind = 3;

// Both cases read the same rows from this one object. client_ is declared first because rules_ and
// check_ are built on its data module and must be destroyed before it.
class InfoData {
public:
    static InfoData& instance() {
        static InfoData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString notes() { return client_.sqlName(client_.dm().TAdresseInfos); }
    addresses::AdressInfoPruefung& check() { return *check_; }

private:
    InfoData() : client_({}) {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt n(h, QStringLiteral("INSERT INTO %1 (\"AdresseID\", \"Erledigt\", \"Datum\", "
                                 "\"Bezeichnung\", \"Option1\", \"Belege2\") VALUES (?, ?, ?, ?, "
                                 "?, 8)")
                      .arg(notes()));
        // day is both the number in the title and, modulo 365, the date: open note i = 60 has day
        // 420, is titled "Hinweis 420" and lies 55 days after the first of January. As 7 and 365
        // share no factor, the 200 open notes fall on 200 different dates.
        const auto note = [&n](int adresse, int done, int day) {
            n.bind(1, adresse).bind(2, done);
            n.bind(3, QDate(2026, 1, 1).addDays(day % 365).toString(Qt::ISODate));
            n.bind(4, QStringLiteral("Hinweis %1").arg(day)).bind(5, kPrintMoment);
            n.step();
            n.reset();
        };
        for (int i = 0; i < kOpenNotes; ++i)
            note(kAdresse, 0, i * 7);
        for (int i = 0; i < kDoneNotes; ++i)
            note(kAdresse, 1, i * 11);
        // The test in the inner condition skips kAdresse entirely, so its open notes stay exactly
        // kOpenNotes.
        for (int a = 1; a <= kOtherAddresses; ++a)
            for (int i = 0; a != kAdresse && i < kNotesPerOther; ++i)
                note(a, 0, a + i);
        exec(h, QStringLiteral("COMMIT"));
        rules_ = std::make_unique<addresses::InfoRules>(dm());
        rules_->install();
        // The notes went in through the raw handle, past the table object, which is therefore
        // refreshed before the check is built.
        dm().TAdresseInfos->refresh();
        check_ = std::make_unique<addresses::AdressInfoPruefung>(dm());
        // Counts the call and hands back no viewer, so a note that applies shows up as a number in
        // the result.
        check_->setViewer([this](const QString&) {
            ++shown;
            return std::unique_ptr<addresses::InfoViewer>();
        });
    }
    BenchClient client_;
    std::unique_ptr<addresses::InfoRules> rules_;
    std::unique_ptr<addresses::AdressInfoPruefung> check_;

public:
    int shown = 0;
};

void infoCheckEngine(benchmark::State& state) {
    InfoData& d = InfoData::instance();
    Result res(state);
    for (auto _ : state) {
        // The counter belongs to the shared object and would otherwise add up over the iterations.
        d.shown = 0;
        const bool go = d.check().AdressInfoPruefen(kAdresse, kKind, 0);
        res.add(go);
        res.add(d.shown);
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kOpenNotes);
}

// The open notes of the address in the index's order, whole records as the cursor reads them,
// each tested for the moment.
void infoCheckRaw(benchmark::State& state) {
    InfoData& d = InfoData::instance();
    Stmt range(d.handle(), QStringLiteral("SELECT rowid, * FROM %1 WHERE \"AdresseID\" = ? AND "
                                          "\"Erledigt\" = 0 ORDER BY \"Datum\" DESC, \"ID\"")
                               .arg(d.notes()));
    // Prepared for its column names alone and never stepped.
    Stmt columns(d.handle(), QStringLiteral("SELECT * FROM %1 LIMIT 0").arg(d.notes()));
    // The + 1 skips the rowid that the range query selects ahead of the table's own columns: table
    // column 4, counted from 0, is row[5].
    const auto column = [&columns](const char* name) {
        for (int i = 0; i < sqlite3_column_count(columns.get()); ++i)
            if (QLatin1String(sqlite3_column_name(columns.get(), i)) == QLatin1String(name))
                return size_t(i + 1);
        return size_t(0);
    };
    size_t option[8];
    // Positions are looked up before the timed loop, which then only indexes into row.
    for (int i = 0; i < 8; ++i)
        option[i] = column(QStringLiteral("Option%1").arg(i + 1).toLatin1().constData());
    const size_t groups[3] = {column("Belege1"), column("Belege2"), column("BelegeAktion")};
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        int applies = 0;
        range.bind(1, kAdresse);
        while (range.step()) {
            range.read(row);
            addresses::InfoOptions o;
            for (int i = 0; i < 8; ++i)
                o.option[size_t(i)] = row[option[i]].toInt();
            for (int i = 0; i < 3; ++i)
                o.groups[size_t(i)] = row[groups[i]].toInt();
            if (addresses::infoApplies(o, kKind, 0))
                ++applies;
        }
        range.reset();
        // Added in the engine case's order, the go-ahead first and the count second; otherwise
        // equal outcomes would give different results.
        res.add(applies == 0);
        res.add(applies);
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kOpenNotes);
}

}  // namespace

// Builds the data ahead of the cases; otherwise the first one to call instance() would pay for it.
void prepareAddressInfoData() {
    InfoData::instance();
}

void registerAddressInfoCases() {
    using benchmark::kMicrosecond;
    registerPairs({{"39_info_check", infoCheckEngine, kMicrosecond}},
                  {{"39_info_check", infoCheckRaw, kMicrosecond}});
}

}  // namespace vx::bench
