// The cash book over a year of 24,000 entries, half of them cash payments of invoices: showing
// a month and reading a grid page with the calculated fields, against one range statement
// joined with the invoices; booking a month of 2,000 open entries through job 148, against one
// UPDATE in a transaction.

#include "accounting/records/KasseJob.h"
#include "accounting/records/KasseRegeln.h"
#include "accounting/records/Kassenbuch.h"
#include "batch/jobs/CoreJobs.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/BatchRunner.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace vx::bench {

void registerCashBookCases();
void prepareCashBookData();

namespace {

constexpr int kMonate = 12;
constexpr int kJeMonat = 2000;
constexpr int kSeite = 30;
// The month both sides show and book.
constexpr int kJahr = 2025, kMonat = 6;

QString iso(const QDate& d) {
    return d.toString(Qt::ISODate);
}

// Owns the filled cash book, its rules and the job runner, shared by the four cases. The booking
// cases change the data and therefore reopen the month before each booking.
class CashBookData {
public:
    static CashBookData& instance() {
        static CashBookData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString kasse() { return client_.sqlName(client_.dm().TKasse); }
    QString belege() { return client_.sqlName(client_.dm().TBelege); }

    // The month open again, untimed.
    void oeffnen() {
        // Both ends of BETWEEN count: 1 June plus one month minus one day is 30 June. The update
        // bypasses TKasse, hence the refresh after it.
        exec(handle(), QStringLiteral("UPDATE %1 SET \"Gebucht\" = 0 WHERE \"Datum\" BETWEEN '%2' "
                                      "AND '%3'")
                           .arg(kasse(), iso(QDate(kJahr, kMonat, 1)),
                                iso(QDate(kJahr, kMonat, 1).addMonths(1).addDays(-1))));
        dm().TKasse->refresh();
    }
    // The booked entries per month, as both sides leave them.
    quint64 gebucht() {
        // Groups by the month text, such as 2025-06. After a booking January to June give 2,000
        // each and July to December 0, so a booking that strays into another month changes the
        // digest.
        return digestOf(handle(), QStringLiteral("SELECT substr(\"Datum\", 1, 7), "
                                                 "SUM(\"Gebucht\") FROM %1 GROUP BY 1 ORDER BY 1")
                                      .arg(kasse()));
    }

private:
    CashBookData() : client_("Kassenbuch=1\n") {
        dm().Mandant.WaehrungIDa = QStringLiteral("EUR");
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt beleg(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"ArtID\", "
                                     "\"AdresseID\", \"DebKredKonto\", \"Belegdatum\") VALUES "
                                     "(4, ?, 6, ?, ?, ?)")
                          .arg(belege()));
        // BenutzerID is the literal 1 and takes no placeholder, so from there on the bind numbers
        // trail the column positions by one: parameter 4 is BelegDatum, the fifth column.
        Stmt eintrag(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"LfdNr\", \"Datum\", "
                                       "\"BenutzerID\", \"BelegDatum\", \"BelegID\", "
                                       "\"BuchungsArt\", \"BuchungsText\", \"Betrag\", \"Saldo\", "
                                       "\"Gebucht\") VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?, ?)")
                            .arg(kasse()));
        // The running balance is kept in whole cents, so the additions leave no rounding error; it
        // becomes a decimal amount only when bound.
        qint64 saldo = 0;
        int id = 0;
        for (int m = 1; m <= kMonate; ++m) {
            const QDate erster(kJahr, m, 1);
            for (int n = 1; n <= kJeMonat; ++n) {
                ++id;
                // Integer division spreads the entries evenly and never leaves the month. In June
                // n = 67 gives 66 * 30 / 2000 = 0, the 1st, n = 68 gives 1, the 2nd, and n = 2000
                // gives 29, the 30th. Dates therefore never fall as the ID rises.
                const QDate tag = erster.addDays((n - 1) * erster.daysInMonth() / kJeMonat);
                const qint64 cent = 100 + (id * 37) % 20000;
                const bool rechnung = id % 2 == 0;
                // An odd ID divisible by three pays out, unless the amount exceeds the balance, so
                // the balance never falls below zero. In the first three entries 137 and 174 cents
                // come in, making 311, then 211 go out and leave 100.
                const bool aus = !rechnung && id % 3 == 0 && cent <= saldo;
                saldo += aus ? -cent : cent;
                QVariant belegId, belegDatum;
                if (rechnung) {
                    belegId = 100000 + id;
                    belegDatum = iso(tag);
                    // Every tenth invoice is gone: its entries show no customer.
                    if (id % 20 != 0) {
                        beleg.bind(1, belegId).bind(2, 1000 + id % 50).bind(3, 10000 + id % 50);
                        beleg.bind(4, belegDatum);
                        beleg.step();
                        beleg.reset();
                    }
                }
                eintrag.bind(1, id).bind(2, n).bind(3, iso(tag)).bind(4, belegDatum);
                // The amount is bound without a sign, so the direction lies in BuchungsArt alone:
                // 2 for an invoice payment, -1 for money out, 1 for other money in.
                eintrag.bind(5, belegId).bind(6, rechnung ? 2 : aus ? -1 : 1);
                eintrag.bind(7, rechnung ? QStringLiteral("Barzahlung") : QStringLiteral("Porto"));
                eintrag.bind(8, double(cent) / 100).bind(9, double(saldo) / 100);
                // Months before June start out booked; June and the later ones are open, so there
                // are open entries that a booking of June must leave alone.
                eintrag.bind(10, m < kMonat ? 1 : 0);
                eintrag.step();
                eintrag.reset();
            }
        }
        exec(h, QStringLiteral("COMMIT"));
        dm().TBelege->refresh();
        dm().TKasse->refresh();
        regeln_ = std::make_unique<accounting::records::KasseRegeln>(dm());
        regeln_->install();
        // Hooks and job are set up before the runner, and the runner before the cash book, because
        // each is handed to the next.
        batch::installRunnerHooks(dm(), hooks_);
        accounting::records::registerKasseJob(registry_, dm());
        runner_ = std::make_unique<batch::BatchRunner>(registry_, hooks_);
        buch_ = std::make_unique<accounting::records::Kassenbuch>(
            dm(), *runner_, [] { return 1; }, accounting::records::Kassenbuch::Ports{});
    }

public:
    // Members are destroyed from the bottom up: buch_ was given the runner, the runner was given
    // the registry and the hooks, and client_ owns the data module beneath them. Keep this order.
    BenchClient client_;
    std::unique_ptr<accounting::records::KasseRegeln> regeln_;
    batch::ActionRegistry registry_;
    batch::RunnerHooks hooks_;
    std::unique_ptr<batch::BatchRunner> runner_;
    std::unique_ptr<accounting::records::Kassenbuch> buch_;
};

// The month shown as the window shows it, and its first grid page with the grid's fields.
void monthEngine(benchmark::State& state) {
    CashBookData& d = CashBookData::instance();
    db::Table& t = *d.dm().TKasse;
    // Fields are looked up by name once, before the loop, so the timed part only reads their
    // values.
    const auto f = [&t](const char* name) { return &t.fieldByName(QLatin1String(name)); };
    db::Field *lfdNr = f("LfdNr"), *datum = f("Datum"), *text = f("BuchungsTextGrid"),
              *ein = f("Eingang"), *aus = f("Ausgang"), *saldo = f("Saldo"),
              *gebucht = f("GebuchtGrid"), *adresse = f("AdresseID"), *konto = f("DebKredKonto");
    for (auto _ : state) {
        Result res(state);
        d.buch_->Jahr = kJahr;
        d.buch_->Monat = kMonat;
        d.buch_->Anzeigen();
        res.add(d.buch_->Kassenstand);
        int n = 0;
        // Stops after 30 rows or at the end of the entries, whichever comes first. The order of
        // the add calls must match monthRaw.
        for (t.first(); !t.eof() && n < kSeite; t.next(), ++n) {
            res.add(lfdNr->value());
            res.add(iso(datum->asDate()));
            res.add(text->asString());
            res.add(ein->value());
            res.add(aus->value());
            res.add(saldo->value());
            res.add(gebucht->asString());
            res.add(adresse->value());
            res.add(konto->value());
        }
        res.add(qint64(t.recordCount()));
    }
}

// One range statement over the month's dates joined with the invoices, the texts made here.
void monthRaw(benchmark::State& state) {
    CashBookData& d = CashBookData::instance();
    // Takes the balance of the highest ID in the whole book, so the one at the end of December,
    // not of June.
    Stmt stand(
        d.handle(),
        QStringLiteral("SELECT \"Saldo\" FROM %1 ORDER BY \"ID\" DESC LIMIT 1").arg(d.kasse()));
    // The left join keeps entries without an invoice and those whose invoice is gone; their
    // AdresseID and DebKredKonto come back null.
    Stmt seite(d.handle(),
               QStringLiteral("SELECT k.\"LfdNr\", k.\"Datum\", k.\"BuchungsArt\", "
                              "k.\"BuchungsText\", k.\"BelegID\", k.\"BelegDatum\", k.\"Betrag\", "
                              "k.\"Saldo\", k.\"Gebucht\", b.\"AdresseID\", b.\"DebKredKonto\" "
                              "FROM %1 k LEFT JOIN %2 b ON b.\"GruppeID\" = 4 AND b.\"ID\" = "
                              "k.\"BelegID\" WHERE k.\"Datum\" BETWEEN ? AND ? ORDER BY "
                              "k.\"Datum\", k.\"ID\" LIMIT ?")
                   .arg(d.kasse(), d.belege()));
    Stmt anzahl(d.handle(), QStringLiteral("SELECT COUNT(*) FROM %1 WHERE \"Datum\" BETWEEN ? "
                                           "AND ?")
                                .arg(d.kasse()));
    const QDate von(kJahr, kMonat, 1);
    const QString a = iso(von), b = iso(von.addMonths(1).addDays(-1));
    std::vector<QVariant> row;
    for (auto _ : state) {
        Result res(state);
        stand.step();
        stand.read(row);
        stand.reset();
        res.add(row[0]);
        seite.bind(1, a).bind(2, b).bind(3, kSeite);
        while (seite.step()) {
            seite.read(row);
            const int art = row[2].toInt();
            res.add(row[0]);
            res.add(row[1].toString());
            res.add(accounting::records::KasseBuchungsText(
                art, row[4].isNull() ? 0 : row[4].toInt(),
                QDate::fromString(row[5].toString(), Qt::ISODate), row[3].toString()));
            // A negative BuchungsArt leaves the first column, the counterpart of Eingang, null and
            // puts the amount in the second, that of Ausgang; otherwise it is the reverse.
            res.add(art < 0 ? QVariant() : row[6]);
            res.add(art < 0 ? row[6] : QVariant());
            res.add(row[7]);
            res.add(row[8].toInt() == 1 ? QStringLiteral("X") : QString());
            res.add(row[9]);
            res.add(row[10]);
        }
        seite.reset();
        anzahl.bind(1, a).bind(2, b);
        anzahl.step();
        anzahl.read(row);
        anzahl.reset();
        res.add(row[0]);
    }
}

// The month's 2,000 open entries booked by job 148.
void bookEngine(benchmark::State& state) {
    CashBookData& d = CashBookData::instance();
    batch::BatchRunner& r = *d.runner_;
    for (auto _ : state) {
        // Reopening is untimed, and without it only the first iteration would find open entries to
        // book.
        state.PauseTiming();
        d.oeffnen();
        state.ResumeTiming();
        r.SetAktion(accounting::records::kAktionKasseBuchen);
        r.state().JobYear = kJahr;
        r.state().ParamID = kMonat;
        r.Execute();
        state.PauseTiming();
        Result res(state);
        res.add(r.state().JobOk);
        res.set(d.gebucht());
        // The clock must run again at the end of the body, because the next PauseTiming() expects
        // a running timer.
        state.ResumeTiming();
    }
}

void bookRaw(benchmark::State& state) {
    CashBookData& d = CashBookData::instance();
    const QDate von(kJahr, kMonat, 1);
    for (auto _ : state) {
        state.PauseTiming();
        d.oeffnen();
        state.ResumeTiming();
        exec(d.handle(), QStringLiteral("BEGIN IMMEDIATE"));
        // TKasse isn't told of this update. That does no harm here, as gebucht() reads through the
        // handle and the next oeffnen() refreshes the table.
        exec(d.handle(), QStringLiteral("UPDATE %1 SET \"Gebucht\" = 1 WHERE \"Datum\" BETWEEN "
                                        "'%2' AND '%3' AND \"Gebucht\" = 0")
                             .arg(d.kasse(), iso(von), iso(von.addMonths(1).addDays(-1))));
        exec(d.handle(), QStringLiteral("COMMIT"));
        state.PauseTiming();
        Result res(state);
        // Stands in the place of the engine's JobOk, so the two results are built from the same
        // parts.
        res.add(true);
        res.set(d.gebucht());
        state.ResumeTiming();
    }
}

}  // namespace

void prepareCashBookData() {
    CashBookData::instance();
}

void registerCashBookCases() {
    using benchmark::kMillisecond;
    registerPairs({{"90_cashbook_month_page", monthEngine, kMillisecond},
                   {"91_cashbook_book_month", bookEngine, kMillisecond}},
                  {{"90_cashbook_month_page", monthRaw, kMillisecond},
                   {"91_cashbook_book_month", bookRaw, kMillisecond}});
}

}  // namespace vx::bench
