// The recompute of five years of one employee's working-time records (about 4,000, two
// contract changes, holidays, leave and flexitime bookings) by the module, against a twin that
// reads with prepared statements, walks in plain C++ and writes the balances in one transaction;
// the time sheet of April 2024 printed by job 71 (without the print engine) against that walk fed
// by prepared statements; the time clock's sign-in and sign-out on the day after, each with its
// recompute from the day before, against a twin of the same kind; and the absence overview's year
// (800 records, 20 codes) against a twin of the same kind.

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/jobs/RunnerHooks.h"
#include "core/tools/Clock.h"
#include "core/tools/DateTools.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Table.h"
#include "platform/ui/DialogService.h"
#include "worktime/FehltageJahr.h"
#include "worktime/SettleWalk.h"
#include "worktime/TDatenModulArbeitszeit.h"
#include "worktime/clock/PersonalUhr.h"
#include "worktime/jobs/ArbeitszeitJobs.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QHash>

namespace vx::bench {

void registerWorktimeCases();
void prepareWorktimeData();
BenchClient& worktimeClient();

namespace {

using worktime::Opt;

// Both ends count: the generator loop runs from kStart to kEnd inclusive. The opening record is
// dated one day before kStart, 2019-12-31, so moving kStart moves that record and the sheet cases'
// start with it.
const QDate kStart(2020, 1, 1);
const QDate kEnd(2024, 12, 31);
// A limit tested once per day, not per record. A worked day adds four records, so the total can
// step over it: 797 after one day, 801 after the next, where the loop ends.
constexpr int kYearRecords = 800;
// Stands in for today in the absence year: scheduled days without work before this date get
// another mark than those from it on. Engine and twin must use the same value or their cells
// differ.
const QDate kYearToday(2024, 7, 1);

QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// Covers holidays with a fixed date only: 1 January, 1 May, 3 October, 25 and 26 December. The
// generator asks for weekdays only, so a holiday on a weekend gets no record.
bool holiday(const QDate& d) {
    return (d.month() == 1 && d.day() == 1) || (d.month() == 5 && d.day() == 1) ||
           (d.month() == 10 && d.day() == 3) || (d.month() == 12 && d.day() >= 25 && d.day() <= 26);
}

// Holds the database client, the working-time module and the generated records which all cases
// share. The cases change balances and add rows for one extra day, so each puts back the state it
// needs before its timed part.
class WorktimeData {
public:
    static WorktimeData& instance() {
        // Built on the first call, which is when all rows are inserted; later calls return the
        // same object.
        static WorktimeData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString table(const db::Table& t) { return client_.sqlName(&t); }
    QString records() { return table(az_->TArbeitszeiten); }

    // Every balance cleared again but the opening record's, untimed.
    void clear() {
        // The opening record (MeldeArt '1') keeps its balances because the recompute carries on
        // from them. The filter names no employee, so the rows of employee 2 and the general ones
        // are set to NULL as well.
        exec(handle(), QStringLiteral("UPDATE %1 SET \"GleitZeit\" = NULL, \"UeberStunden\" = "
                                      "NULL, \"Urlaub\" = NULL, \"UrlaubVorjahr\" = NULL, "
                                      "\"UrlaubGenommen\" = NULL WHERE \"MeldeArt\" <> '1'")
                           .arg(records()));
        // The UPDATE went straight to SQLite, past the module's table object, so the table is
        // refreshed before the module reads from it again.
        az_->TArbeitszeiten.refresh();
    }
    // Ordering by rowid makes the digest independent of the way the balances were written, so the
    // engine and the twin can be compared. It covers the rows of all employees, not just those of
    // employee 1.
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
        // The module must exist and have its tables open before the inserts below, since each SQL
        // table name is taken from one of its table objects.
        az_ = std::make_unique<worktime::TDatenModulArbeitszeit>(dm());
        az_->SetDatabaseNames();
        az_->OpenTables();
        sqlite3* h = handle();
        // One transaction spans all inserts up to the COMMIT at the end; without it SQLite would
        // commit each of the thousands of rows separately.
        exec(h, QStringLiteral("BEGIN"));
        // The rule applies from 2019-01-01, before the opening record, so every generated record
        // falls under it.
        exec(h, QStringLiteral("INSERT INTO %1 (\"DatumAb\", \"ZeitVonArt\", \"ZeitVonWertIG\", "
                               "\"ZeitVonWertAG\", \"ZeitBisArt\", \"ZeitBisWertIG\", "
                               "\"ZeitBisWertAG\", \"PauseVonArt\", \"PauseVonWert\", "
                               "\"PauseBisArt\", \"PauseBisWert\", \"RundenAnfang\", "
                               "\"RundenEnde\") VALUES ('2019-01-01', 1, 15, 5, 2, 15, 5, 1, 5, 2, "
                               "5, 0, 0)")
                    .arg(table(az_->TAZRundung)));
        // Two models that differ only in their daily target, 480 against 360. The contracts below
        // switch between them, so the recompute has to change models on the way.
        for (const auto& [id, soll] : {std::pair{"VOLL", 480}, std::pair{"TEIL", 360}}) {
            QString cols = QStringLiteral(
                "\"IDa\", \"Bezeichnung\", \"Pause1Bezahlt\", "
                "\"Pause2Bezahlt\"");
            QString vals = QStringLiteral("'%1', '%1', 0, 0").arg(QLatin1String(id));
            // Writes the columns of days 1 to 5 only; day 6 and day 7 get no target here. The
            // values must stay in the order of the column names: for d = 1 the 480 lands in
            // SollStunden1 and the 420 in GleitZeitVon1.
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
        // The IDs 'ZUS' and 'GR' must match the surcharge and limit rows inserted above, and the
        // bound model must be 'VOLL' or 'TEIL'; the records reach their rules through these names.
        Stmt contract(h, QStringLiteral("INSERT INTO %1 (\"BenutzerID\", \"DatumAb\", "
                                        "\"JahresUrlaub\", \"ZeitenIDa\", \"ZuschlagIDa\", "
                                        "\"GrenzenIDa\") VALUES (1, ?, 30, ?, 'ZUS', 'GR')")
                             .arg(table(az_->TBenutzerAZ)));
        // The first contract starts before the opening record, so no day is without one. The other
        // two, 2021-07-01 and 2023-01-01, are the changes inside the five years.
        for (const auto& [from, model] :
             {std::pair{QDate(2019, 1, 1), "VOLL"}, std::pair{QDate(2021, 7, 1), "TEIL"},
              std::pair{QDate(2023, 1, 1), "VOLL"}}) {
            contract.bind(1, iso(from)).bind(2, QString::fromLatin1(model));
            contract.step();
            // SQLite accepts new bindings only after a stepped statement has been reset, hence the
            // reset after every step throughout this code.
            contract.reset();
        }
        Stmt rec(h, QStringLiteral("INSERT INTO %1 (\"BenutzerID\", \"Datum\", \"MeldeArt\", "
                                   "\"ZeitVon\", \"ZeitBis\", \"MeldeCodeIDa\", \"GleitZeit\", "
                                   "\"UeberStunden\", \"Urlaub\", \"UrlaubVorjahr\", "
                                   "\"UrlaubGenommen\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                        .arg(records()));
        // Inserts one record through the shared statement. Employee 0 marks a general record that
        // applies to everybody. An empty code is stored as NULL, not as an empty string.
        const auto add = [&](int who, const QDate& d, const char* kind, QVariant von, QVariant bis,
                             const QString& code = {}) {
            rec.bind(1, who).bind(2, iso(d)).bind(3, QString::fromLatin1(kind));
            rec.bind(4, von).bind(5, bis).bind(6, code.isEmpty() ? QVariant() : code);
            const bool opening = kind[0] == '1';
            // Parameters 7 to 11 are the five balances. The opening record gets 30 in the third (i
            // == 9, Urlaub) and 0 in the others; any other record starts with NULL, the state
            // clear() brings back.
            for (int i = 7; i <= 11; ++i)
                rec.bind(i, opening ? QVariant(i == 9 ? 30 : 0) : QVariant());
            rec.step();
            rec.reset();
        };
        // Dated 2019-12-31, so it sorts before every other record of employee 1 and gives the walk
        // its starting balances.
        add(1, kStart.addDays(-1), "1", {}, {});
        int n = 0;
        for (QDate d = kStart; d <= kEnd; d = d.addDays(1)) {
            if (core::IsoWeekday(d) > 5)
                continue;
            // Counts weekdays, holidays included, because it is raised before the holiday test.
            // The patterns below hang on it, and moving the line would shift all generated
            // records.
            ++n;
            if (holiday(d)) {
                // Stored for employee 0 instead of employee 1, so RawInput collects it among the
                // general records. No row for the code FT is inserted here, which is why yearRaw
                // needs a fallback for undefined codes.
                add(0, d, "8", 2, 0, QStringLiteral("FT"));
                continue;
            }
            // Every 13th weekday is a leave day unless a holiday took it first; such a day gets no
            // clock times.
            if (n % 13 == 0) {
                add(1, d, "3", 2, 0, QStringLiteral("UR"));
                continue;
            }
            // A spread of 0 to 899 seconds worked out from n, not drawn at random, so every run
            // has the same data. For n = 2 it is 74: the day starts at 07:31:14.
            const int jitter = (n * 37) % 900;
            add(1, d, "4", 7 * 3600 + 1800 + jitter, 10 * 3600);
            add(1, d, "4", 10 * 3600 + 900, 12 * 3600);
            // Times are seconds since midnight. With n = 2 this block runs from 12:30:37 to
            // 15:21:14. The latest start is 12:37:29 and the earliest end 15:00, so the block
            // never ends before it starts and never overlaps the one before.
            add(1, d, "4", 12 * 3600 + 1800 + jitter / 2, 15 * 3600 + (n % 7) * 600 + jitter);
            // The last value alternates: n = 20 stores 0, n = 40 stores 1. Days that left the loop
            // as holiday or leave get no such record, for example n = 260, which is also a
            // multiple of 13.
            if (n % 20 == 0)
                add(1, d, "6", 30, n % 40 == 0 ? 1 : 0);
        }
        // Must stay between BEGIN and COMMIT and before `rec` goes out of scope, since the lambda
        // passed along writes through that statement.
        yearOfEmployee2(h, add);
        exec(h, QStringLiteral("COMMIT"));
        az_->TArbeitszeiten.refresh();
    }

    // The absence overview's year: 800 records of employee 2 in 2024 with 20 codes of their own.
    template <class Add>
    void yearOfEmployee2(sqlite3* h, const Add& add) {
        Stmt code(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"Bezeichnung\", \"Verrechnung\", "
                                    "\"Farbe\", \"TextWeiss\") VALUES (?, ?, 1, ?, ?)")
                         .arg(table(az_->TAZMeldeCode)));
        for (int c = 1; c <= 20; ++c) {
            // The number is padded to two digits, C01 to C20; the records below build their code
            // in the same format, and a different padding would leave them without a definition.
            code.bind(1, QStringLiteral("C%1").arg(c, 2, 10, QLatin1Char('0')))
                .bind(2, QStringLiteral("Code %1").arg(c));
            // Gives every code a colour of its own. The largest factor, 20, yields 0xDCC8B4, so no
            // byte carries over into the next. TextWeiss is 1 for odd numbers and 0 for even ones.
            code.bind(3, c * 0x0B0A09).bind(4, c % 2);
            code.step();
            code.reset();
        }
        // Uses the model 'VOLL' inserted by the constructor. The absence year takes the daily
        // target from it; without this contract every target would count as 0.
        exec(h, QStringLiteral("INSERT INTO %1 (\"BenutzerID\", \"DatumAb\", \"JahresUrlaub\", "
                               "\"ZeitenIDa\") VALUES (2, '2019-01-01', 30, 'VOLL')")
                    .arg(table(az_->TBenutzerAZ)));
        int n = 0, written = 0;
        for (QDate d(2024, 1, 1); d.year() == 2024 && written < kYearRecords; d = d.addDays(1)) {
            if (core::IsoWeekday(d) > 5)
                continue;
            // Three worked days, then one absence. n = 4 gives code C02 with 0, n = 8 gives C03
            // with 1, n = 76 gives C20 and n = 80 starts again at C01. Holidays are not left out,
            // so an absence can fall on one.
            if (++n % 4 == 0) {
                add(2, d, "3", 2, n % 8 == 0 ? 1 : 0,
                    QStringLiteral("C%1").arg(n / 4 % 20 + 1, 2, 10, QLatin1Char('0')));
                ++written;
                continue;
            }
            add(2, d, "2", 1, 0);
            add(2, d, "4", 8 * 3600, 12 * 3600);
            add(2, d, "4", 12 * 3600 + 1800, 16 * 3600);
            add(2, d, "4", 16 * 3600 + 600, 17 * 3600);
            written += 4;
        }
    }

public:
    // Declared before az_, so it is created first and destroyed last; the module works on the data
    // module this client owns.
    BenchClient client_;
    std::unique_ptr<worktime::TDatenModulArbeitszeit> az_;
};

void recomputeEngine(benchmark::State& state) {
    WorktimeData& d = WorktimeData::instance();
    db::Table& t = d.az_->TArbeitszeiten;
    for (auto _ : state) {
        state.PauseTiming();
        // Clearing comes before every pass so that each one computes and writes from the same
        // state instead of meeting finished balances. It also refreshes the table, so range and
        // position are set after it.
        d.clear();
        t.setRange({1}, {1});
        t.first();
        state.ResumeTiming();
        if (!d.az_->CalcAbrechnung(false, false, kStart, QDate()))
            state.SkipWithError("recompute failed");
        // Both recompute cases hand in the same digest of all balances, which is what makes their
        // results comparable.
        setResultUntimed(state, [&d] { return d.balances(); });
    }
}

// Keeps NULL apart from 0; toInt() alone would return 0 for both, and the walk could not tell a
// missing time from midnight.
Opt opt(const QVariant& v) {
    return v.isNull() ? Opt() : Opt(v.toInt());
}

// The settlement's input read by prepared statements: employee 1's records and the general
// ones, the rules, contracts, models, limits, surcharges and codes.
class RawInput {
public:
    // Prepares every statement once so that read() only has to run them. The column order of each
    // SELECT is a contract with read(), which picks values by position: a column added or moved
    // here has to be changed there too.
    explicit RawInput(WorktimeData& d)
        : records_(d.handle(),
                   QStringLiteral("SELECT rowid, \"Datum\", \"MeldeArt\", \"ZeitVon\", "
                                  "\"ZeitBis\", \"MeldeCodeIDa\", \"GleitZeit\", "
                                  "\"UeberStunden\", \"Urlaub\", \"UrlaubVorjahr\", "
                                  "\"UrlaubGenommen\" FROM %1 WHERE \"BenutzerID\" = ? ORDER BY "
                                  "\"Datum\", \"MeldeArt\", \"ZeitVon\"")
                       .arg(d.records())),
          rules_(d.handle(),
                 QStringLiteral("SELECT \"DatumAb\", \"ZeitVonArt\", \"ZeitVonWertIG\", "
                                "\"ZeitVonWertAG\", \"ZeitBisArt\", \"ZeitBisWertIG\", "
                                "\"ZeitBisWertAG\", \"PauseVonArt\", \"PauseVonWert\", "
                                "\"PauseBisArt\", \"PauseBisWert\", \"RundenAnfang\", "
                                "\"RundenEnde\" FROM %1")
                     .arg(d.table(d.az_->TAZRundung))),
          contracts_(d.handle(),
                     QStringLiteral("SELECT \"DatumAb\", \"JahresUrlaub\", \"ZeitenIDa\", "
                                    "\"ZuschlagIDa\", \"GrenzenIDa\" FROM %1 WHERE "
                                    "\"BenutzerID\" = 1")
                         .arg(d.table(d.az_->TBenutzerAZ))),
          models_(
              d.handle(),
              QStringLiteral("SELECT %1 FROM %2").arg(modelColumns(), d.table(d.az_->TAZZeiten))),
          limits_(d.handle(), QStringLiteral("SELECT \"IDa\", \"Verarbeitung\", \"GrenzeUnten\", "
                                             "\"GrenzeOben\", \"VerwertungsEinheit\" FROM %1")
                                  .arg(d.table(d.az_->TAZGrenzen))),
          surcharges_(d.handle(),
                      QStringLiteral("SELECT \"IDa\", \"ZeitBis1\", \"ZeitBis2\", \"ZeitBis3\", "
                                     "\"ZeitAb1\", \"ZeitAb2\", \"ZeitAb3\", \"Zuschlag1\", "
                                     "\"Zuschlag2\", \"Zuschlag3\" FROM %1")
                          .arg(d.table(d.az_->TAZZuschlag))),
          codes_(d.handle(),
                 QStringLiteral("SELECT \"IDa\", \"Bezeichnung\", \"Verrechnung\" FROM %1")
                     .arg(d.table(d.az_->TAZMeldeCode))) {}

    // The walk's input; `rowids`: each record's row id, parallel to its records.
    worktime::SettleInput read(std::vector<qint64>& rowids) {
        // Appends to `rowids` without emptying it, so the caller must pass an empty vector;
        // otherwise the positions no longer match the records.
        worktime::SettleInput in;
        const auto date = [](const QVariant& v) {
            return QDate::fromString(v.toString(), Qt::ISODate);
        };
        // The same statement runs twice, for employee 1 and then for the general records. The
        // latter go into a list of their own and get no row id, because no balances are written
        // back to them.
        for (int who : {1, 0}) {
            records_.bind(1, who);
            while (records_.step()) {
                records_.read(row_);
                worktime::WorkRecord r{who,          date(row_[1]), row_[2].toString(),
                                       opt(row_[3]), opt(row_[4]),  row_[5].toString()};
                if (who == 0) {
                    in.general.push_back(r);
                    continue;
                }
                // Row id, record and stored balances are added together, so one index fits all
                // three. RawSettle relies on this when it turns the index of a result into a row
                // to update. NULL balances are read as 0.
                rowids.push_back(row_[0].toLongLong());
                in.records.push_back(r);
                in.stored.push_back({row_[6].toInt(), row_[7].toInt(), row_[8].toDouble(),
                                     row_[9].toDouble(), row_[10].toDouble()});
            }
            records_.reset();
        }
        while (rules_.step()) {
            rules_.read(row_);
            in.rules.push_back({date(row_[0]), opt(row_[1]), opt(row_[2]), opt(row_[3]),
                                opt(row_[4]), opt(row_[5]), opt(row_[6]), opt(row_[7]),
                                opt(row_[8]), opt(row_[9]), opt(row_[10]), opt(row_[11]),
                                opt(row_[12])});
        }
        rules_.reset();
        while (contracts_.step()) {
            contracts_.read(row_);
            in.contracts.push_back({date(row_[0]), opt(row_[1]), row_[2].toString(),
                                    row_[3].toString(), row_[4].toString()});
        }
        contracts_.reset();
        while (models_.step()) {
            models_.read(row_);
            worktime::TimeModel m;
            m.ida = row_[0].toString();
            m.pause1Bezahlt = row_[1].toInt() != 0;
            m.pause2Bezahlt = row_[2].toInt() != 0;
            m.halberTag = opt(row_[3]);
            // The order must equal the list of names in modelColumns(). Columns 0 to 3 are the
            // fixed ones; then come nine groups of seven days: SollStunden1 is column 4,
            // GleitZeitVon1 column 11, Pause2Bis7 column 66.
            std::array<Opt, 7>* into[] = {&m.soll,      &m.gleitVon,  &m.gleitBis,
                                          &m.kernVon,   &m.kernBis,   &m.pause1Von,
                                          &m.pause1Bis, &m.pause2Von, &m.pause2Bis};
            size_t c = 4;
            for (std::array<Opt, 7>* a : into)
                for (Opt& v : *a)
                    v = opt(row_[c++]);
            in.models.push_back(m);
        }
        models_.reset();
        while (limits_.step()) {
            limits_.read(row_);
            in.limits.push_back(
                {row_[0].toString(), opt(row_[1]), opt(row_[2]), opt(row_[3]), opt(row_[4])});
        }
        limits_.reset();
        while (surcharges_.step()) {
            surcharges_.read(row_);
            worktime::SurchargeModel sm;
            sm.ida = row_[0].toString();
            // The columns come in groups of three after the ID: for c = 1 these are ZeitBis2 at 2,
            // ZeitAb2 at 5 and Zuschlag2 at 8. A NULL surcharge leaves the model's initial value
            // untouched.
            for (size_t c = 0; c < 3; ++c) {
                sm.zeitBis[c] = opt(row_[1 + c]);
                sm.zeitAb[c] = opt(row_[4 + c]);
                if (!row_[7 + c].isNull())
                    sm.zuschlag[c] = row_[7 + c].toDouble();
            }
            in.surcharges.push_back(sm);
        }
        surcharges_.reset();
        while (codes_.step()) {
            codes_.read(row_);
            in.codes.push_back({row_[0].toString(), row_[1].toString(), opt(row_[2])});
        }
        codes_.reset();
        return in;
    }

private:
    // Static because the constructor calls it while the members are still being initialised. It
    // builds the names group by group with the day number at the end, such as KernZeitVon3.
    static QString modelColumns() {
        QString cols =
            QStringLiteral("\"IDa\", \"Pause1Bezahlt\", \"Pause2Bezahlt\", \"HalberTag\"");
        for (const char* base : {"SollStunden", "GleitZeitVon", "GleitZeitBis", "KernZeitVon",
                                 "KernZeitBis", "Pause1Von", "Pause1Bis", "Pause2Von", "Pause2Bis"})
            for (int day = 1; day <= 7; ++day)
                cols += QStringLiteral(", \"%1%2\"").arg(QLatin1String(base)).arg(day);
        return cols;
    }

    // C++ initialises members in the order of this declaration, which the constructor's list
    // follows.
    Stmt records_, rules_, contracts_, models_, limits_, surcharges_, codes_;
    // Buffer for one row, shared by all statements; a value must be copied out before the next
    // read() overwrites it.
    std::vector<QVariant> row_;
};

// The walk fed by RawInput from `abDatum` on, written by one UPDATE per record by row id in one
// transaction; false when the walk stopped.
class RawSettle {
public:
    explicit RawSettle(WorktimeData& d)
        : h_(d.handle()),
          input_(d),
          update_(h_, QStringLiteral("UPDATE %1 SET \"GleitZeit\" = ?, \"UeberStunden\" = ?, "
                                     "\"Urlaub\" = ?, \"UrlaubVorjahr\" = ?, "
                                     "\"UrlaubGenommen\" = ? WHERE rowid = ?")
                          .arg(d.records())) {}

    // Reads all input, computes all balances in memory and only then writes. When the walk aborts,
    // it returns before the transaction begins, so the stored balances stay as they were.
    bool run(const QDate& abDatum) {
        std::vector<qint64> rowids;
        worktime::SettleInput in = input_.read(rowids);
        in.abDatum = abDatum;
        const worktime::SettleResult r = worktime::SettleWalk(in);
        if (r.abort)
            return false;
        // Takes SQLite's write lock at the start instead of at the first UPDATE, and turns all
        // updates into a single commit.
        exec(h_, QStringLiteral("BEGIN IMMEDIATE"));
        for (const worktime::RecordBalances& b : r.balances) {
            update_.bind(1, b.balances.gleitZeit).bind(2, b.balances.ueberStunden);
            update_.bind(3, b.balances.urlaub).bind(4, b.balances.urlaubVorjahr);
            // b.index is the record's position in the input, and rowids holds the row id at the
            // same position. The walk may therefore return balances for just a part of the
            // records.
            update_.bind(5, b.balances.urlaubGenommen).bind(6, rowids[b.index]);
            update_.step();
            update_.reset();
        }
        exec(h_, QStringLiteral("COMMIT"));
        return true;
    }

private:
    sqlite3* h_;
    RawInput input_;
    Stmt update_;
};

// The same walk fed by prepared statements and written by one UPDATE per record by row id.
void recomputeRaw(benchmark::State& state) {
    WorktimeData& d = WorktimeData::instance();
    // Built outside the loop, so preparing the statements is not part of the measured time.
    RawSettle settle(d);
    for (auto _ : state) {
        state.PauseTiming();
        d.clear();
        state.ResumeTiming();
        if (!settle.run(kStart))
            state.SkipWithError("walk stopped");
        setResultUntimed(state, [&d] { return d.balances(); });
    }
}

// The boxes of the time clock go nowhere.
class Stumm final : public ui::DialogService {
public:
    // Installs itself and keeps the service that was active; the destructor puts that one back.
    // Every request is answered at once, so no box can hold up the measurement while the object
    // lives.
    Stumm() : previous_(ui::installDialogService(this)) {}
    ~Stumm() override { ui::installDialogService(previous_); }
    ui::DialogResult message(const ui::MessageRequest&) override { return ui::DialogResult::Ok; }
    std::optional<QString> input(const ui::InputRequest&) override { return std::nullopt; }
    QStringList chooseFiles(const ui::FileRequest&) override { return {}; }

private:
    ui::DialogService* previous_;
};

// The day after the five years: the employee signs in (F2) and out (F10).
const QDate kStempelTag(2025, 1, 2);

// Yesterday's and today's records of employee 1 with their balances.
QString stempelRows(WorktimeData& d) {
    // Leaves out the row id, since the day's record is inserted anew in every iteration and its id
    // says nothing about the result. The range starts at 2024-12-31, the last generated day;
    // 2025-01-01 has no record.
    return QStringLiteral(
               "SELECT \"Datum\", \"MeldeArt\", \"ZeitVon\", \"ZeitBis\", "
               "\"GleitZeit\", \"UeberStunden\", \"Urlaub\", \"UrlaubVorjahr\", "
               "\"UrlaubGenommen\" FROM %1 WHERE \"BenutzerID\" = 1 AND \"Datum\" >= "
               "'2024-12-31' ORDER BY \"Datum\", \"MeldeArt\", \"ZeitVon\"")
        .arg(d.records());
}

// Today's rows gone again, the balances up to yesterday in place (computed once).
void stempelVorbereiten(WorktimeData& d) {
    // One flag for the engine and the twin, so whichever runs first pays for the full walk,
    // untimed. Later calls rely on the balances up to 2024-12-31 still being there; a clear() in
    // between must be followed by a recompute.
    static bool settled = false;
    exec(
        d.handle(),
        QStringLiteral("DELETE FROM %1 WHERE \"Datum\" = '%2'").arg(d.records(), iso(kStempelTag)));
    d.az_->TArbeitszeiten.refresh();
    if (!settled) {
        d.clear();
        RawSettle(d).run(kStart);
        settled = true;
    }
}

void stempelEngine(benchmark::State& state) {
    WorktimeData& d = WorktimeData::instance();
    Stumm stumm;
    core::toolsGlobals().CurrentUserID = 1;
    core::FixedClock clock(QDateTime(kStempelTag, QTime(7, 52, 10)));
    for (auto _ : state) {
        state.PauseTiming();
        stempelVorbereiten(d);
        // The previous iteration left the clock at 16:07:40, so it is set back before the time
        // clock object is created.
        clock.set(QDateTime(kStempelTag, QTime(7, 52, 10)));
        worktime::PersonalUhr uhr(*d.az_, 1);
        state.ResumeTiming();
        uhr.refreshStatus();
        uhr.anmelden(false);
        // Moves the fixed time on by 8:15:30 between sign-in and sign-out. Both times must equal
        // the seconds that stempelRaw writes, 28330 and 58060, or the digests differ.
        clock.set(QDateTime(kStempelTag, QTime(16, 7, 40)));
        if (!uhr.abmelden(false) || uhr.status().angemeldet)
            state.SkipWithError("sign-out failed");
        setResultUntimed(state, [&d] { return digestOf(d.handle(), stempelRows(d)); });
    }
}

// The same by prepared statements: today's state read, the record written, the walk from
// yesterday, the state read again; for the sign-in and the sign-out.
void stempelRaw(benchmark::State& state) {
    WorktimeData& d = WorktimeData::instance();
    sqlite3* h = d.handle();
    RawSettle settle(d);
    // Picks the latest work record of the day by its start time; whether its end is NULL decides
    // if the employee is signed in.
    Stmt status(h, QStringLiteral("SELECT rowid, \"ZeitBis\" FROM %1 WHERE \"BenutzerID\" = 1 "
                                  "AND \"Datum\" = ? AND \"MeldeArt\" = '4' ORDER BY "
                                  "\"ZeitVon\" DESC LIMIT 1")
                       .arg(d.records()));
    Stmt insert(h, QStringLiteral("INSERT INTO %1 (\"BenutzerID\", \"Datum\", \"MeldeArt\", "
                                  "\"ZeitVon\") VALUES (1, ?, '4', ?)")
                       .arg(d.records()));
    Stmt end(h, QStringLiteral("UPDATE %1 SET \"ZeitBis\" = ? WHERE rowid = ?").arg(d.records()));
    std::vector<QVariant> row;
    // Returns the row id of the open record. Nothing comes back both when the day has no record
    // and when the latest one is already closed.
    const auto angemeldet = [&]() -> std::optional<qint64> {
        status.bind(1, iso(kStempelTag));
        std::optional<qint64> open;
        if (status.step()) {
            status.read(row);
            if (row[1].isNull())
                open = row[0].toLongLong();
        }
        status.reset();
        return open;
    };
    for (auto _ : state) {
        state.PauseTiming();
        stempelVorbereiten(d);
        state.ResumeTiming();
        if (!angemeldet()) {
            insert.bind(1, iso(kStempelTag)).bind(2, 7 * 3600 + 52 * 60 + 10);
            insert.step();
            insert.reset();
        }
        // Walks from 2025-01-01, the day before the clocking, so the five years before are not
        // written again.
        bool ok = settle.run(kStempelTag.addDays(-1));
        const std::optional<qint64> open = angemeldet();
        ok = ok && open;
        if (open) {
            exec(h, QStringLiteral("BEGIN IMMEDIATE"));
            end.bind(1, 16 * 3600 + 7 * 60 + 40).bind(2, *open);
            end.step();
            end.reset();
            exec(h, QStringLiteral("COMMIT"));
        }
        // The walk stands first in the condition so that it runs even when an earlier step failed;
        // behind `ok &&` it would be skipped. Success also needs the record to be closed
        // afterwards.
        ok = settle.run(kStempelTag.addDays(-1)) && ok && !angemeldet();
        if (!ok)
            state.SkipWithError("sign-out failed");
        setResultUntimed(state, [&d, h] { return digestOf(h, stempelRows(d)); });
    }
}

// The time sheet of April 2024 from the opening record on: every line's values, in order.
const QDate kSheetDay(2024, 4, 30);

// Both sheet cases pass each line through here, so names and order are the same on either side.
// Changing the list changes both results alike.
void addLine(Result& res, const worktime::DruckWerte& w) {
    for (const char* name : {"DRUCKCODE", "DATUM", "WOCHENTAG", "KOMMT", "GEHT", "AKOMMT", "AGEHT",
                             "PAUSE1UNBEZ", "SOLL", "IST", "GZAEND", "GZSALDO", "AZBEZ"})
        res.add(w.text(name));
    for (int v : {w.ustOhne, w.ustMit, w.ustMitInkl, w.ustSaldo, w.summeSoll, w.summeIst})
        res.add(v);
}

// Job 71 without the print engine: the label dialog's choice given, each line one piece.
void sheetEngine(benchmark::State& state) {
    WorktimeData& d = WorktimeData::instance();
    worktime::TDatenModulArbeitszeit& az = *d.az_;
    batch::ActionRegistry registry;
    batch::RunnerHooks hooks;
    hooks.employeeExists = [](int) { return true; };
    batch::BatchRunner runner(registry, hooks);
    // The ports are registered once but every iteration has its own Result, so the callback
    // reaches it through this pointer, which is set again before each run.
    Result* res = nullptr;
    int lines = 0;
    worktime::ArbeitszeitJobPorts ports;
    ports.module = [&az] { return &az; };
    ports.formularWaehlen = [] { return std::optional(worktime::FormularWahl{"ArbAbr", 1}); };
    ports.formularDa = [](const QString&) { return true; };
    // Calls the job's line producer with a callback. The values are taken from az.Druck inside
    // that callback, while it holds the current line; read after the loop, it would show only one
    // state.
    ports.stueckweise = [&](const QString&, int, const auto& pieces) {
        pieces([&] {
            ++lines;
            addLine(*res, az.Druck);
            return true;
        });
        return true;
    };
    worktime::registerArbeitszeitJobs(registry, ports);
    db::Table& t = az.TArbeitszeiten;
    for (auto _ : state) {
        state.PauseTiming();
        // The sheet starts from the current record, the opening record as the window leaves it.
        t.setRange({1}, {1});
        // The sheet starts at the table's current record, and the previous iteration may have
        // moved it, so the position is looked up anew each time.
        if (!t.locate(QStringLiteral("MeldeArt"), {QStringLiteral("1")}))
            state.SkipWithError("no opening record");
        az.AbrMonat = 4;
        az.AbrJahr = 2024;
        az.AbrechnungsDatum = kSheetDay;
        Result result(state);
        res = &result;
        lines = 0;
        state.ResumeTiming();
        if (!runner.SetAktion(worktime::kAktionArbeitszeitDrucken))
            state.SkipWithError("no job 71");
        runner.Execute();
        // April has 30 days; fewer lines than that count as a failed print, so a job that ends
        // early is not recorded as a fast one.
        if (lines < 30)
            state.SkipWithError("the sheet is short");
    }
}

// The same lines from the walk fed by prepared statements.
void sheetRaw(benchmark::State& state) {
    WorktimeData& d = WorktimeData::instance();
    RawInput input(d);
    for (auto _ : state) {
        Result res(state);
        std::vector<qint64> rowids;
        worktime::SettleInput in = input.read(rowids);
        // Starts at 2019-12-31, the opening record, as the engine does. The walk thus passes
        // through more than four years to reach the balances of April 2024.
        in.abDatum = kStart.addDays(-1);
        in.drucken = true;
        in.abrDatum = kSheetDay;
        in.abrMonat = 4;
        in.abrJahr = 2024;
        int lines = 0;
        worktime::SettleDialogs dialogs;
        // Takes the lines as the walk produces them. Only these count here: the balances in the
        // result are not written back, and the row ids are read but not used.
        dialogs.print = [&](const worktime::DruckWerte& w) {
            ++lines;
            addLine(res, w);
            return true;
        };
        const worktime::SettleResult r = worktime::SettleWalk(in, dialogs);
        if (r.abort || lines < 30)
            state.SkipWithError("walk stopped");
    }
}

// Numbers the cells by month and day: 31 January is 131, 31 December 1231. Dates that do not
// exist, such as 30 February, are included with their initial value. The codes follow in their
// order of first use, so that order is part of the result.
quint64 yearDigest(const worktime::FehltageJahr& y) {
    std::vector<std::vector<QVariant>> rows;
    for (int m = 1; m <= 12; ++m)
        for (int t = 1; t <= 31; ++t)
            rows.push_back({m * 100 + t, y.tage[size_t(m)][size_t(t)]});
    for (const worktime::FehltageJahr::Code& c : y.codes)
        rows.push_back({c.ida, c.tage, c.farbe, c.textWeiss});
    return digestRows(rows);
}

// The overview changing to 2024 for employee 2.
void yearEngine(benchmark::State& state) {
    WorktimeData& d = WorktimeData::instance();
    for (auto _ : state) {
        const worktime::FehltageJahr y = worktime::FillYear(d.dm(), *d.az_, 2, 2024, kYearToday);
        // Keeps the optimiser from dropping the filled year as unused.
        benchmark::DoNotOptimize(y.tage[12][31]);
        setResultUntimed(state, [&y] { return yearDigest(y); });
    }
}

// The same cells from prepared statements: the contracts and models once, the year's general and
// own records in date order, walked day by day in plain C++.
void yearRaw(benchmark::State& state) {
    WorktimeData& d = WorktimeData::instance();
    sqlite3* h = d.handle();
    worktime::TDatenModulArbeitszeit& az = *d.az_;
    // Sorted by start date because the day loop moves forward through the contracts and never
    // back.
    Stmt contracts(h,
                   QStringLiteral("SELECT c.\"DatumAb\", m.\"SollStunden1\", m.\"SollStunden2\", "
                                  "m.\"SollStunden3\", m.\"SollStunden4\", m.\"SollStunden5\", "
                                  "m.\"SollStunden6\", m.\"SollStunden7\" FROM %1 c JOIN %2 m "
                                  "ON m.\"IDa\" = c.\"ZeitenIDa\" WHERE c.\"BenutzerID\" = 2 "
                                  "ORDER BY c.\"DatumAb\"")
                       .arg(d.table(az.TBenutzerAZ), d.table(az.TAZZeiten)));
    Stmt codes(h, QStringLiteral("SELECT \"IDa\", \"Farbe\", \"TextWeiss\" FROM %1")
                      .arg(d.table(az.TAZMeldeCode)));
    // Sorted by employee first and then by date, so the general and the own list are each in date
    // order, as the day loop needs.
    Stmt records(h, QStringLiteral("SELECT \"BenutzerID\", \"Datum\", \"MeldeArt\", \"ZeitBis\", "
                                   "\"MeldeCodeIDa\" FROM %1 WHERE \"BenutzerID\" IN (0, 2) AND "
                                   "\"Datum\" BETWEEN '2024-01-01' AND '2024-12-31' ORDER BY "
                                   "\"BenutzerID\", \"Datum\", \"MeldeArt\", \"ZeitVon\"")
                        .arg(d.records()));
    std::vector<QVariant> row;
    for (auto _ : state) {
        using Soll = std::array<int, 8>;
        std::vector<std::pair<QDate, Soll>> soll;
        while (contracts.step()) {
            contracts.read(row);
            // Index 0 stays unused, so weekday 1 to 7 serves both as the column number in the row
            // and as the index here. A NULL target becomes 0.
            Soll s{};
            for (int w = 1; w <= 7; ++w)
                s[size_t(w)] = row[size_t(w)].toInt();
            soll.emplace_back(QDate::fromString(row[0].toString(), Qt::ISODate), s);
        }
        contracts.reset();
        QHash<QString, std::pair<int, bool>> defined;
        while (codes.step()) {
            codes.read(row);
            defined.insert(row[0].toString(), {row[1].toInt(), row[2].toInt() != 0});
        }
        codes.reset();
        struct Rec {
            int day;
            QChar art;
            int bis;
            QString code;
        };
        std::vector<Rec> general, own;
        while (records.step()) {
            records.read(row);
            // The day of the year is a sufficient key because the query returns records of 2024
            // only.
            const QDate day = QDate::fromString(row[1].toString(), Qt::ISODate);
            (row[0].toInt() == 0 ? general : own)
                .push_back(
                    {day.dayOfYear(), row[2].toString().at(0), row[3].toInt(), row[4].toString()});
        }
        records.reset();

        worktime::FehltageJahr y;
        y.jahr = 2024;
        QHash<QString, int> slots;
        // Gives each code a number at its first use and returns it as a character: the first is
        // 33, '!', the second 34, '"'. The code is appended before the number is taken from the
        // list's size, so numbers start at 1. Every call also counts one day for the code.
        const auto slotChar = [&](const QString& c) {
            auto it = slots.constFind(c);
            if (it == slots.constEnd()) {
                // A code without a definition, such as FT, gets this default colour and a
                // TextWeiss of false.
                const auto def = defined.value(c, {0xFFFF00, false});
                y.codes.push_back({c, 0, def.first, def.second});
                it = slots.insert(c, int(y.codes.size()));
            }
            ++y.codes[*it - 1].tage;
            return QChar(32 + *it);
        };
        size_t g = 0, o = 0, k = 0;
        for (QDate day(2024, 1, 1); day.year() == 2024; day = day.addDays(1)) {
            const int doy = day.dayOfYear(), w = day.dayOfWeek();
            // Moves on to the last contract that has started by this day. If even the first starts
            // later, k stays at 0 and that contract is used.
            while (k + 1 < soll.size() && soll[k + 1].first <= day)
                ++k;
            QString text = QString::number(w);
            bool worked = false, absent = false, generell = false;
            // Runs through all general records of the day, though only the first '8' is taken. A
            // record left behind would stop the index for the rest of the year, since it is
            // compared with the current day alone.
            for (; g < general.size() && general[g].day == doy; ++g)
                if (!generell && general[g].art == u'8') {
                    text += slotChar(general[g].code);
                    text += u'0';
                    generell = absent = true;
                }
            // General records come first, so a holiday suppresses an own absence. On 1 May 2024
            // employee 2 has a record with code C03, but the cell shows FT and C03 is not counted
            // for that day.
            for (; o < own.size() && own[o].day == doy; ++o) {
                if (own[o].art == u'4') {
                    worked = true;
                } else if (own[o].art == u'3' && !absent) {
                    text += slotChar(own[o].code);
                    text += QString::number(own[o].bis);
                    absent = true;
                }
            }
            // Two blanks replace the code and its digit, which keeps the last mark in the same
            // place.
            if (!absent)
                text += QStringLiteral("  ");
            const int target = soll.empty() ? 0 : soll[k].second[size_t(w)];
            // The order of the tests decides: work beats a holiday, and a holiday beats the
            // target. 1 January 2024 becomes "1!01", 2 January "2  1", 1 May "3!00", Saturday 6
            // January "6  0", and 10 December, with a target but no record, "2  3".
            text += worked             ? u'1'
                    : generell         ? u'0'
                    : target <= 0      ? u'0'
                    : day < kYearToday ? u'2'
                                       : u'3';
            y.tage[size_t(day.month())][size_t(day.day())] = text;
        }
        benchmark::DoNotOptimize(y.tage[12][31]);
        setResultUntimed(state, [&y] { return yearDigest(y); });
    }
}

}  // namespace

void prepareWorktimeData() {
    // Forces the data to be built now, so that the inserts do not fall into the first case that
    // asks for them.
    WorktimeData::instance();
}

BenchClient& worktimeClient() {
    // The reference stays valid until the program ends, because the client belongs to the static
    // instance.
    return WorktimeData::instance().client_;
}

void registerWorktimeCases() {
    using benchmark::kMillisecond;
    // Engine cases stand in the first list and their twins in the second, each under the same name
    // and in the same order.
    registerPairs({{"95_worktime_recompute_5_years", recomputeEngine, kMillisecond},
                   {"95_worktime_april_sheet", sheetEngine, kMillisecond},
                   {"97_worktime_absence_year", yearEngine, kMillisecond}},
                  {{"95_worktime_recompute_5_years", recomputeRaw, kMillisecond},
                   {"95_worktime_april_sheet", sheetRaw, kMillisecond},
                   {"97_worktime_absence_year", yearRaw, kMillisecond}});
    registerPairs({{"96_worktime_clock_sign_in_and_out", stempelEngine, kMillisecond}},
                  {{"96_worktime_clock_sign_in_and_out", stempelRaw, kMillisecond}});
}

}  // namespace vx::bench
