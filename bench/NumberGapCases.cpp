// The number gap check (job 162) over 100,000 invoices of one business year with 50 missing
// numbers, some of them with positions or open items left, against a plain-SQLite twin: the
// year's invoice numbers in one ordered query and the traces of each missing number counted by
// prepared look-ups. Both sides' log lines are compared.

#include "bench/NumberGapCases.h"

#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Table.h"
#include "stock/maintenance/RechnungsNummern.h"

#include <sqlite3.h>
#include <QDate>

namespace vx::bench {

namespace {

// A year and numbers apart from the stock suite's other documents.
constexpr int kLueckenJahr = 2024, kErsteNummer = 100'001, kLuecken = 50;

// Each log line becomes a row of one column so that digestRows can take it. Both sides pass their
// lines through here, so the wording and number format of the lines must match exactly for the
// digests to agree.
quint64 zeilenDigest(const QStringList& zeilen) {
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(size_t(zeilen.size()));
    for (const QString& z : zeilen)
        rows.push_back({z});
    return digestRows(rows);
}

}  // namespace

// The heads, positions and open items go in through the raw handle in one transaction. At 100,000
// invoices this walks 100,050 consecutive numbers from 100001 on and writes a head for all but 50
// of them.
void fillNumberGapData(BenchClient& client) {
    TDatenModul& dm = client.dm();
    sqlite3* h = client.handle();
    const int rechnungen = scaledRows(100'000, 1000);
    const int nummern = rechnungen + kLuecken;
    const int abstand = nummern / kLuecken;
    exec(h, QStringLiteral("BEGIN"));
    Stmt head(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", \"Typ\", "
                                "\"AdresseID\", \"Belegdatum\", \"Status\", \"StatusGruppe\") "
                                "VALUES (4, ?1, 4, 1, 1, ?2, 8, 2)")
                     .arg(client.sqlName(dm.TBelege)));
    Stmt pos(h, QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                               "\"Barcode\") VALUES (4, ?1, ?2, ?2)")
                    .arg(client.sqlName(dm.TBelegPositionen)));
    Stmt op(h, QStringLiteral("INSERT INTO %1 (\"OPArt\", \"BelegID\", \"AdresseID\", \"Status\") "
                              "VALUES ('O', ?1, 1, ?2)")
                   .arg(client.sqlName(dm.TOffenePosten)));
    const QDate start(kLueckenJahr, 1, 1);
    int luecke = 0;
    for (int i = 0; i < nummern; ++i) {
        const int n = kErsteNummer + i;
        // One number is skipped near the middle of each stretch: 100,050 / 50 gives 2001, so i =
        // 1000, 3001 and so on, and the first missing number is 101001. The second condition
        // prevents a 51st gap when the division leaves a remainder. The year's first number has to
        // exist, because the twin takes its limits from existing invoices.
        if (i % abstand == abstand / 2 && luecke < kLuecken) {
            ++luecke;
            // luecke counts from 1 here. Even gaps keep three positions, gaps divisible by 3 an
            // open item with status O, gaps divisible by 5 one with status E. Gap 30 gets all of
            // these; gaps 1 and 7 get none and count as plainly missing.
            if (luecke % 2 == 0)
                for (int p = 1; p <= 3; ++p) {
                    pos.bind(1, n).bind(2, p);
                    pos.step();
                    pos.reset();
                }
            for (const auto& [teiler, status] : {std::pair{3, "O"}, std::pair{5, "E"}})
                if (luecke % teiler == 0) {
                    op.bind(1, n).bind(2, QString::fromLatin1(status));
                    op.step();
                    op.reset();
                }
            continue;
        }
        // The division spreads the numbers over days 0 to 364, so the dates stay inside the year
        // and never fall as the numbers rise. The product is taken in 64 bits because an int would
        // overflow from about 5.8 million numbers on.
        head.bind(1, n).bind(2, start.addDays(qint64(i) * 365 / nummern).toString(Qt::ISODate));
        head.step();
        head.reset();
    }
    exec(h, QStringLiteral("COMMIT"));
    // The rows were written past the Table objects, so these are refreshed before the engine reads
    // them.
    for (db::Table* t : {dm.TBelege, dm.TBelegPositionen, dm.TOffenePosten})
        t->refresh();
}

void numberGapEngine(benchmark::State& state, TDatenModul& dm) {
    stock::RechnungsNummern job(dm);
    QStringList zeilen;
    for (auto _ : state) {
        QuietDialogs still;
        // Registry and runner are built anew in each iteration, so the log and Counter1 belong to
        // one run and the digest covers the last run alone.
        batch::ActionRegistry registry;
        batch::BatchRunner runner(registry);
        runner.state().JobYear = kLueckenJahr;
        job.CheckRechnungsNummern(runner);
        if (!runner.state().JobOk)
            state.SkipWithError("the job failed");
        zeilen = runner.logLines();
        state.counters["gaps"] = runner.state().Counter1;
    }
    Result res(state);
    res.set(zeilenDigest(zeilen));
}

void numberGapRaw(benchmark::State& state, BenchClient& client) {
    TDatenModul& dm = client.dm();
    sqlite3* h = client.handle();
    const QString belege = client.sqlName(dm.TBelege);
    // Both limits come back as one row: the first and the last invoice by date, then number,
    // within a date range that includes ?1 and excludes ?2.
    Stmt grenzen(h, QStringLiteral("SELECT (SELECT \"ID\" FROM %1 WHERE \"GruppeID\" = 4 AND "
                                   "\"Belegdatum\" >= ?1 AND \"Belegdatum\" < ?2 ORDER BY "
                                   "\"Belegdatum\", \"ID\" LIMIT 1), (SELECT \"ID\" FROM %1 WHERE "
                                   "\"GruppeID\" = 4 AND \"Belegdatum\" >= ?1 AND \"Belegdatum\" "
                                   "< ?2 ORDER BY \"Belegdatum\" DESC, \"ID\" DESC LIMIT 1)")
                        .arg(belege));
    Stmt nummern(h, QStringLiteral("SELECT \"ID\" FROM %1 WHERE \"GruppeID\" = 4 AND \"ID\" "
                                   "BETWEEN ?1 AND ?2 ORDER BY \"ID\"")
                        .arg(belege));
    Stmt bp(h, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"BelegGruppeID\" = 4 AND "
                              "\"BelegID\" = ?1")
                   .arg(client.sqlName(dm.TBelegPositionen)));
    Stmt op(h, QStringLiteral("SELECT \"Status\" FROM %1 WHERE \"OPArt\" = 'O' AND \"BelegID\" = "
                              "?1")
                   .arg(client.sqlName(dm.TOffenePosten)));
    QStringList zeilen;
    std::vector<QVariant> row;
    for (auto _ : state) {
        zeilen.clear();
        grenzen.bind(1, QDate(kLueckenJahr, 1, 1).toString(Qt::ISODate))
            .bind(2, QDate(kLueckenJahr + 1, 1, 1).toString(Qt::ISODate));
        grenzen.step();
        grenzen.read(row);
        grenzen.reset();
        const int erste = row[0].toInt(), letzte = row[1].toInt();
        zeilen << QStringLiteral("Rechnungsnummern von %1 bis %2").arg(erste).arg(letzte);
        // A run of numbers without traces: laufVon is -1 when none is open, and laufBis stays -1
        // while the run has one number. Missing 5, 6 and 7 would give laufVon 5 and laufBis 7,
        // written as "5 - 7"; a lone 5 is written as "5".
        int laufVon = -1, laufBis = -1;
        const auto laufSchreiben = [&] {
            if (laufVon >= 0)
                zeilen << (laufBis < 0 ? QString::number(laufVon)
                                       : QStringLiteral("%1 - %2").arg(laufVon).arg(laufBis));
            laufVon = laufBis = -1;
        };
        int erwartet = erste;
        nummern.bind(1, erste).bind(2, letzte);
        while (nummern.step()) {
            nummern.read(row);
            // The number is copied out first because the look-ups below read into the same row.
            const int nr = row[0].toInt();
            // Only the line with the limits exists until the first gap, so the heading is written
            // once, and not at all without a gap.
            if (erwartet < nr && zeilen.size() == 1)
                zeilen << QStringLiteral("fehlende Rechnungsnummern:");
            for (int n = erwartet; n < nr; ++n) {
                bp.bind(1, n);
                bp.step();
                bp.read(row);
                bp.reset();
                const int positionen = row[0].toInt();
                int o = 0, e = 0, s = 0;
                op.bind(1, n);
                while (op.step()) {
                    op.read(row);
                    const QString st = row[0].toString();
                    ++(st.startsWith(u'O') ? o : st.startsWith(u'E') ? e : s);
                }
                op.reset();
                if (positionen + o + e + s == 0) {
                    (laufVon < 0 ? laufVon : laufBis) = n;
                    continue;
                }
                // The pending run holds smaller numbers and has to be written before this line to
                // keep the log in number order.
                laufSchreiben();
                QString z = QString::number(n);
                // Counts of zero are left out. Gap 30 at full size is number 159030 and gives
                // "159030, BP: 3, OP-O: 1, OP-E: 1".
                for (const auto& [name, wert] :
                     {std::pair{", BP: ", positionen}, std::pair{", OP-O: ", o},
                      std::pair{", OP-E: ", e}, std::pair{", OP-S: ", s}})
                    if (wert > 0)
                        z += QLatin1String(name) + QString::number(wert);
                zeilen << z;
            }
            laufSchreiben();
            erwartet = nr + 1;
        }
        nummern.reset();
    }
    Result res(state);
    res.set(zeilenDigest(zeilen));
}

}  // namespace vx::bench
