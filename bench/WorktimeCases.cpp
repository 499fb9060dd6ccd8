// The recompute of five years of one employee's working-time records (about 4,000, two
// contract changes, holidays, leave and flexitime bookings) by the module, against a twin that
// reads with prepared statements, walks in plain C++ and writes the balances in one transaction.

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/DateTools.h"
#include "platform/db/Table.h"
#include "worktime/SettleWalk.h"
#include "worktime/TDatenModulArbeitszeit.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace vx::bench {

void registerWorktimeCases();
void prepareWorktimeData();
BenchClient& worktimeClient();

namespace {

using worktime::Opt;

const QDate kStart(2020, 1, 1);
const QDate kEnd(2024, 12, 31);

QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

bool holiday(const QDate& d) {
    return (d.month() == 1 && d.day() == 1) || (d.month() == 5 && d.day() == 1) ||
           (d.month() == 10 && d.day() == 3) || (d.month() == 12 && d.day() >= 25 && d.day() <= 26);
}

class WorktimeData {
public:
    static WorktimeData& instance() {
        static WorktimeData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString table(const db::Table& t) { return client_.sqlName(&t); }
    QString records() { return table(az_->TArbeitszeiten); }

    // Every balance cleared again but the opening record's, untimed.
    void clear() {
        exec(handle(), QStringLiteral("UPDATE %1 SET \"GleitZeit\" = NULL, \"UeberStunden\" = "
                                      "NULL, \"Urlaub\" = NULL, \"UrlaubVorjahr\" = NULL, "
                                      "\"UrlaubGenommen\" = NULL WHERE \"MeldeArt\" <> '1'")
                           .arg(records()));
        az_->TArbeitszeiten.refresh();
    }
    quint64 balances() {
        return digestOf(handle(),
                        QStringLiteral("SELECT rowid, \"GleitZeit\", \"UeberStunden\", \"Urlaub\", "
                                       "\"UrlaubVorjahr\", \"UrlaubGenommen\" FROM %1 ORDER BY "
                                       "rowid")
                            .arg(records()));
    }

private:
    // With order time recording and work processes for the entries' cases.
    WorktimeData() : client_("AnAbMelden=1\nZeiterfassung=1\nArbVorgaenge=1\n") {
        az_ = std::make_unique<worktime::TDatenModulArbeitszeit>(dm());
        az_->SetDatabaseNames();
        az_->OpenTables();
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        exec(h, QStringLiteral("INSERT INTO %1 (\"DatumAb\", \"ZeitVonArt\", \"ZeitVonWertIG\", "
                               "\"ZeitVonWertAG\", \"ZeitBisArt\", \"ZeitBisWertIG\", "
                               "\"ZeitBisWertAG\", \"PauseVonArt\", \"PauseVonWert\", "
                               "\"PauseBisArt\", \"PauseBisWert\", \"RundenAnfang\", "
                               "\"RundenEnde\") VALUES ('2019-01-01', 1, 15, 5, 2, 15, 5, 1, 5, 2, "
                               "5, 0, 0)")
                    .arg(table(az_->TAZRundung)));
        for (const auto& [id, soll] : {std::pair{"VOLL", 480}, std::pair{"TEIL", 360}}) {
            QString cols = QStringLiteral(
                "\"IDa\", \"Bezeichnung\", \"Pause1Bezahlt\", "
                "\"Pause2Bezahlt\"");
            QString vals = QStringLiteral("'%1', '%1', 0, 0").arg(QLatin1String(id));
            for (int d = 1; d <= 5; ++d) {
                cols += QStringLiteral(
                            ", \"SollStunden%1\", \"GleitZeitVon%1\", "
                            "\"GleitZeitBis%1\", \"KernZeitVon%1\", \"KernZeitBis%1\", "
                            "\"Pause1Von%1\", \"Pause1Bis%1\"")
                            .arg(d);
                vals += QStringLiteral(", %1, 420, 1140, 540, 900, 720, 750").arg(soll);
            }
            exec(h, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                        .arg(table(az_->TAZZeiten), cols, vals));
        }
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Verarbeitung\", \"GrenzeUnten\", "
                               "\"GrenzeOben\", \"VerwertungsEinheit\") VALUES ('GR', 1, 0, 20, "
                               "60)")
                    .arg(table(az_->TAZGrenzen)));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"ZeitBis1\", \"ZeitAb1\", \"Zuschlag1\", "
                               "\"ZeitAb2\", \"Zuschlag2\", \"ZeitAb3\", \"Zuschlag3\") VALUES "
                               "('ZUS', 360, 1200, 25, 0, 50, 0, 100)")
                    .arg(table(az_->TAZZuschlag)));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"Verrechnung\") VALUES "
                               "('UR', 'Urlaub', 1)")
                    .arg(table(az_->TAZMeldeCode)));
        Stmt contract(h, QStringLiteral("INSERT INTO %1 (\"BenutzerID\", \"DatumAb\", "
                                        "\"JahresUrlaub\", \"ZeitenIDa\", \"ZuschlagIDa\", "
                                        "\"GrenzenIDa\") VALUES (1, ?, 30, ?, 'ZUS', 'GR')")
                             .arg(table(az_->TBenutzerAZ)));
        for (const auto& [from, model] :
             {std::pair{QDate(2019, 1, 1), "VOLL"}, std::pair{QDate(2021, 7, 1), "TEIL"},
              std::pair{QDate(2023, 1, 1), "VOLL"}}) {
            contract.bind(1, iso(from)).bind(2, QString::fromLatin1(model));
            contract.step();
            contract.reset();
        }
        Stmt rec(h, QStringLiteral("INSERT INTO %1 (\"BenutzerID\", \"Datum\", \"MeldeArt\", "
                                   "\"ZeitVon\", \"ZeitBis\", \"MeldeCodeIDa\", \"GleitZeit\", "
                                   "\"UeberStunden\", \"Urlaub\", \"UrlaubVorjahr\", "
                                   "\"UrlaubGenommen\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(records()));
        const auto add = [&](int who, const QDate& d, const char* kind, QVariant von, QVariant bis,
                             const QString& code = {}) {
            rec.bind(1, who).bind(2, iso(d)).bind(3, QString::fromLatin1(kind));
            rec.bind(4, von).bind(5, bis).bind(6, code.isEmpty() ? QVariant() : code);
            const bool opening = kind[0] == '1';
            for (int i = 7; i <= 11; ++i)
                rec.bind(i, opening ? QVariant(i == 9 ? 30 : 0) : QVariant());
            rec.step();
            rec.reset();
        };
        add(1, kStart.addDays(-1), "1", {}, {});
        int n = 0;
        for (QDate d = kStart; d <= kEnd; d = d.addDays(1)) {
            if (core::IsoWeekday(d) > 5)
                continue;
            ++n;
            if (holiday(d)) {
                add(0, d, "8", 2, 0, QStringLiteral("FT"));
                continue;
            }
            if (n % 13 == 0) {
                add(1, d, "3", 2, 0, QStringLiteral("UR"));
                continue;
            }
            const int jitter = (n * 37) % 900;
            add(1, d, "4", 7 * 3600 + 1800 + jitter, 10 * 3600);
            add(1, d, "4", 10 * 3600 + 900, 12 * 3600);
            add(1, d, "4", 12 * 3600 + 1800 + jitter / 2, 15 * 3600 + (n % 7) * 600 + jitter);
            if (n % 20 == 0)
                add(1, d, "6", 30, n % 40 == 0 ? 1 : 0);
        }
        exec(h, QStringLiteral("COMMIT"));
        az_->TArbeitszeiten.refresh();
    }

public:
    BenchClient client_;
    std::unique_ptr<worktime::TDatenModulArbeitszeit> az_;
};

void recomputeEngine(benchmark::State& state) {
    WorktimeData& d = WorktimeData::instance();
    db::Table& t = d.az_->TArbeitszeiten;
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        t.setRange({1}, {1});
        t.first();
        state.ResumeTiming();
        if (!d.az_->CalcAbrechnung(false, false, kStart, QDate()))
            state.SkipWithError("recompute failed");
        setResultUntimed(state, [&d] { return d.balances(); });
    }
}

Opt opt(const QVariant& v) {
    return v.isNull() ? Opt() : Opt(v.toInt());
}

// The same walk fed by prepared statements and written by one UPDATE per record by row id.
void recomputeRaw(benchmark::State& state) {
    WorktimeData& d = WorktimeData::instance();
    sqlite3* h = d.handle();
    worktime::TDatenModulArbeitszeit& az = *d.az_;
    Stmt records(h, QStringLiteral("SELECT rowid, \"Datum\", \"MeldeArt\", \"ZeitVon\", "
                                   "\"ZeitBis\", \"MeldeCodeIDa\", \"GleitZeit\", "
                                   "\"UeberStunden\", \"Urlaub\", \"UrlaubVorjahr\", "
                                   "\"UrlaubGenommen\" FROM %1 WHERE \"BenutzerID\" = ? ORDER BY "
                                   "\"Datum\", \"MeldeArt\", \"ZeitVon\"")
                        .arg(d.records()));
    Stmt rules(h, QStringLiteral("SELECT \"DatumAb\", \"ZeitVonArt\", \"ZeitVonWertIG\", "
                                 "\"ZeitVonWertAG\", \"ZeitBisArt\", \"ZeitBisWertIG\", "
                                 "\"ZeitBisWertAG\", \"PauseVonArt\", \"PauseVonWert\", "
                                 "\"PauseBisArt\", \"PauseBisWert\", \"RundenAnfang\", "
                                 "\"RundenEnde\" FROM %1")
                      .arg(d.table(az.TAZRundung)));
    Stmt contracts(h, QStringLiteral("SELECT \"DatumAb\", \"JahresUrlaub\", \"ZeitenIDa\", "
                                     "\"ZuschlagIDa\", \"GrenzenIDa\" FROM %1 WHERE "
                                     "\"BenutzerID\" = 1")
                          .arg(d.table(az.TBenutzerAZ)));
    QString modelCols = QStringLiteral(
        "\"IDa\", \"Pause1Bezahlt\", \"Pause2Bezahlt\", "
        "\"HalberTag\"");
    for (const char* base : {"SollStunden", "GleitZeitVon", "GleitZeitBis", "KernZeitVon",
                             "KernZeitBis", "Pause1Von", "Pause1Bis", "Pause2Von", "Pause2Bis"})
        for (int day = 1; day <= 7; ++day)
            modelCols += QStringLiteral(", \"%1%2\"").arg(QLatin1String(base)).arg(day);
    Stmt models(h, QStringLiteral("SELECT %1 FROM %2").arg(modelCols, d.table(az.TAZZeiten)));
    Stmt limits(h, QStringLiteral("SELECT \"IDa\", \"Verarbeitung\", \"GrenzeUnten\", "
                                  "\"GrenzeOben\", \"VerwertungsEinheit\" FROM %1")
                       .arg(d.table(az.TAZGrenzen)));
    Stmt surcharges(h, QStringLiteral("SELECT \"IDa\", \"ZeitBis1\", \"ZeitBis2\", \"ZeitBis3\", "
                                      "\"ZeitAb1\", \"ZeitAb2\", \"ZeitAb3\", \"Zuschlag1\", "
                                      "\"Zuschlag2\", \"Zuschlag3\" FROM %1")
                           .arg(d.table(az.TAZZuschlag)));
    Stmt codes(h, QStringLiteral("SELECT \"IDa\", \"Bezeichnung\", \"Verrechnung\" FROM %1")
                      .arg(d.table(az.TAZMeldeCode)));
    Stmt update(h, QStringLiteral("UPDATE %1 SET \"GleitZeit\" = ?, \"UeberStunden\" = ?, "
                                  "\"Urlaub\" = ?, \"UrlaubVorjahr\" = ?, \"UrlaubGenommen\" = ? "
                                  "WHERE rowid = ?")
                       .arg(d.records()));
    std::vector<QVariant> row;
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        state.ResumeTiming();
        worktime::SettleInput in;
        std::vector<qint64> rowids;
        const auto date = [](const QVariant& v) {
            return QDate::fromString(v.toString(), Qt::ISODate);
        };
        for (int who : {1, 0}) {
            records.bind(1, who);
            while (records.step()) {
                records.read(row);
                worktime::WorkRecord r{who,         date(row[1]), row[2].toString(),
                                       opt(row[3]), opt(row[4]),  row[5].toString()};
                if (who == 0) {
                    in.general.push_back(r);
                    continue;
                }
                rowids.push_back(row[0].toLongLong());
                in.records.push_back(r);
                in.stored.push_back({row[6].toInt(), row[7].toInt(), row[8].toDouble(),
                                     row[9].toDouble(), row[10].toDouble()});
            }
            records.reset();
        }
        while (rules.step()) {
            rules.read(row);
            in.rules.push_back({date(row[0]), opt(row[1]), opt(row[2]), opt(row[3]), opt(row[4]),
                                opt(row[5]), opt(row[6]), opt(row[7]), opt(row[8]), opt(row[9]),
                                opt(row[10]), opt(row[11]), opt(row[12])});
        }
        rules.reset();
        while (contracts.step()) {
            contracts.read(row);
            in.contracts.push_back({date(row[0]), opt(row[1]), row[2].toString(), row[3].toString(),
                                    row[4].toString()});
        }
        contracts.reset();
        while (models.step()) {
            models.read(row);
            worktime::TimeModel m;
            m.ida = row[0].toString();
            m.pause1Bezahlt = row[1].toInt() != 0;
            m.pause2Bezahlt = row[2].toInt() != 0;
            m.halberTag = opt(row[3]);
            std::array<Opt, 7>* into[] = {&m.soll,      &m.gleitVon,  &m.gleitBis,
                                          &m.kernVon,   &m.kernBis,   &m.pause1Von,
                                          &m.pause1Bis, &m.pause2Von, &m.pause2Bis};
            size_t c = 4;
            for (std::array<Opt, 7>* a : into)
                for (Opt& v : *a)
                    v = opt(row[c++]);
            in.models.push_back(m);
        }
        models.reset();
        while (limits.step()) {
            limits.read(row);
            in.limits.push_back(
                {row[0].toString(), opt(row[1]), opt(row[2]), opt(row[3]), opt(row[4])});
        }
        limits.reset();
        while (surcharges.step()) {
            surcharges.read(row);
            worktime::SurchargeModel s;
            s.ida = row[0].toString();
            for (size_t c = 0; c < 3; ++c) {
                s.zeitBis[c] = opt(row[1 + c]);
                s.zeitAb[c] = opt(row[4 + c]);
                if (!row[7 + c].isNull())
                    s.zuschlag[c] = row[7 + c].toDouble();
            }
            in.surcharges.push_back(s);
        }
        surcharges.reset();
        while (codes.step()) {
            codes.read(row);
            in.codes.push_back({row[0].toString(), row[1].toString(), opt(row[2])});
        }
        codes.reset();
        in.abDatum = kStart;
        const worktime::SettleResult r = worktime::SettleWalk(in);
        if (r.abort)
            state.SkipWithError("walk stopped");
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        for (const worktime::RecordBalances& b : r.balances) {
            update.bind(1, b.balances.gleitZeit).bind(2, b.balances.ueberStunden);
            update.bind(3, b.balances.urlaub).bind(4, b.balances.urlaubVorjahr);
            update.bind(5, b.balances.urlaubGenommen).bind(6, rowids[b.index]);
            update.step();
            update.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        setResultUntimed(state, [&d] { return d.balances(); });
    }
}

}  // namespace

void prepareWorktimeData() {
    WorktimeData::instance();
}

BenchClient& worktimeClient() {
    return WorktimeData::instance().client_;
}

void registerWorktimeCases() {
    using benchmark::kMillisecond;
    registerPairs({{"95_worktime_recompute_5_years", recomputeEngine, kMillisecond}},
                  {{"95_worktime_recompute_5_years", recomputeRaw, kMillisecond}});
}

}  // namespace vx::bench
