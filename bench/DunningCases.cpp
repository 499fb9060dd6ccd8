// Job 68 over 50,000 open receivables of 2,000 customers, every seventh with a dunning stop: the
// job saves each item again through the runner on a cursor with the program's rules, each save
// its own transaction; the twin reads the same snapshot with a prepared statement, derives state
// and dates with the same save in C++ and updates each item on its own. The twin takes no record
// locks, which the job does as it walks.

#include "accounting/dunning/MahnJobs.h"
#include "accounting/records/OPRegeln.h"
#include "accounting/records/OPSpeichern.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <memory>
#include <optional>
#include <vector>

namespace vx::bench {

void registerDunningCases();
void prepareDunningData();

namespace {

constexpr int kMahnTage = 10;

int posten() {
    return scaledRows(50'000, 500);
}
int kunden() {
    return scaledRows(2'000, 50);
}

QVariant isoDatum(const QDate& d) {
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}
QDate datumAus(const QVariant& v) {
    return v.isNull() ? QDate() : QDate::fromString(v.toString(), Qt::ISODate);
}
std::optional<double> betragAus(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional(v.toDouble());
}
std::optional<int> zahlAus(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional(v.toInt());
}
template <class T>
QVariant wertOder(const std::optional<T>& v) {
    return v ? QVariant(*v) : QVariant();
}
QVariant textOder(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

class DunningData {
public:
    static DunningData& instance() {
        static DunningData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString postenTabelle() { return client_.sqlName(client_.dm().TOffenePosten); }
    QString adressen() { return client_.sqlName(client_.dm().TAdressen); }
    batch::BatchRunner& runner() { return *runner_; }

    // The receivables as they were before any run: open, dunnable, some of them paid in full.
    void zuruecksetzen() {
        sqlite3* h = handle();
        exec(h, QStringLiteral("DELETE FROM %1").arg(postenTabelle()));
        exec(h, QStringLiteral("BEGIN"));
        Stmt a(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"Status\", \"MahnStatus\", "
                                 "\"AdresseID\", \"BelegID\", \"BelegNummer\", \"BelegDatum\", "
                                 "\"Valuta\", \"WaehrungIDa\", \"Betrag\", \"Gebuehren\", "
                                 "\"BisherBezahlt\", \"SkontoTage\", \"NettoTage\", "
                                 "\"Bankeinzug\", \"Mahnbescheid\", \"MaxAnzahlMahnungen\", "
                                 "\"Mahnungen\", \"NaechsteMahnung\", \"Verwendungszweck\", "
                                 "\"Abbuchen\", \"AlsRateWerten\", \"Gutschrift\") VALUES (?, "
                                 "'O', 'O', 'O', ?, ?, ?, ?, ?, 'EUR', ?, ?, ?, 14, ?, ?, ?, ?, "
                                 "?, ?, 0, 0, 0, 0)")
                      .arg(postenTabelle()));
        for (int i = 0; i < posten(); ++i) {
            const QDate datum = QDate(2024, 6, 1).addDays(i % 300);
            const double betrag = 50 + (i % 700) * 1.1137;
            a.bind(1, i + 1).bind(2, 1 + i % kunden()).bind(3, 200000 + i);
            a.bind(4, QString::number(200000 + i)).bind(5, isoDatum(datum));
            a.bind(6, i % 97 == 0 ? QVariant() : isoDatum(datum));
            a.bind(7, betrag).bind(8, i % 11 == 0 ? QVariant(5.0) : QVariant());
            a.bind(9, i % 6 == 0   ? QVariant(betrag + (i % 11 == 0 ? 5.0 : 0.0))
                      : i % 5 == 0 ? QVariant(20.004)
                                   : QVariant());
            a.bind(10, i % 4 == 0 ? 10 : 30).bind(11, i % 9 == 0 ? 1 : 0);
            a.bind(12, i % 17 == 0 ? 1 : 0).bind(13, i % 19 == 0 ? QVariant(0) : QVariant());
            a.bind(14, i % 3).bind(15, i % 8 == 0 ? isoDatum(datum.addDays(45)) : QVariant());
            a.step();
            a.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        dm().TOffenePosten->refresh();
        dm().TOPMahn->refresh();
    }

    // What the job leaves of the items, then the items as before it.
    quint64 ergebnis() {
        const quint64 d = digestOf(
            handle(),
            QStringLiteral("SELECT \"ID\", \"Status\", \"MahnStatus\", \"Betrag\", "
                           "\"BisherBezahlt\", \"BisherBezahltSkonto\", \"BezahltDatum\", "
                           "\"Bankeinzug\", \"Valuta\", \"NaechsteFaelligkeit\", "
                           "\"NaechsteMahnung\", \"NaechsteMahnungIndex\", \"BelegNummer\", "
                           "\"Jahr\", \"LfdNr\", \"GeaendertBenutzerID\", \"GeaendertDatum\" "
                           "FROM %1 ORDER BY \"ID\"")
                .arg(postenTabelle()));
        zuruecksetzen();
        return d;
    }

private:
    DunningData() : client_({}) {
        dm().Mandant.WaehrungIDa = QStringLiteral("EUR");
        db::Table& m = *dm().TMandanten;
        if (m.locate(QStringLiteral("ID"), {dm().Mandant.ID})) {
            m.edit();
            m.fieldByName(QStringLiteral("MahnTage1")).setValue(kMahnTage);
            m.post();
        }
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        Stmt a(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"MatchCode\", \"Mahnstopp\") VALUES "
                                 "(?, ?, ?)")
                      .arg(adressen()));
        for (int i = 1; i <= kunden(); ++i) {
            a.bind(1, i).bind(2, QStringLiteral("KUNDE%1").arg(i)).bind(3, i % 7 == 0 ? 1 : 0);
            a.step();
            a.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        dm().TAdressen->refresh();
        regeln_ = std::make_unique<accounting::records::OPRegeln>(dm());
        regeln_->install();
        hooks_.employeeExists = [](int) { return true; };
        runner_ = std::make_unique<batch::BatchRunner>(registry_, hooks_);
        accounting::dunning::registerMahnJobs(registry_, dm(), *regeln_);
        zuruecksetzen();
    }

    BenchClient client_;
    std::unique_ptr<accounting::records::OPRegeln> regeln_;
    batch::ActionRegistry registry_;
    batch::RunnerHooks hooks_;
    std::unique_ptr<batch::BatchRunner> runner_;
};

void job68Engine(benchmark::State& state) {
    DunningData& d = DunningData::instance();
    for (auto _ : state) {
        d.runner().SetAktion(accounting::dunning::kAktionMahnstatusAnpassen);
        d.runner().Execute();
        state.PauseTiming();
        const quint64 digest = d.ergebnis();
        state.ResumeTiming();
        Result res(state);
        res.set(digest);
    }
    state.SetItemsProcessed(state.iterations() * posten());
}

// The job by hand: the open receivables in the job's order read at once, each one's address
// stop read when the address changes, the save's derivations, one update each.
void job68Raw(benchmark::State& state) {
    DunningData& d = DunningData::instance();
    sqlite3* h = d.handle();
    Stmt lesen(h, QStringLiteral("SELECT \"ID\", \"OPArt\", \"Status\", \"MahnStatus\", "
                                 "\"BelegNummer\", \"Betrag\", \"Gebuehren\", \"BisherBezahlt\", "
                                 "\"BisherBezahltSkonto\", \"Mahnbescheid\", \"Gutschrift\", "
                                 "\"AdresseID\", \"BelegID\", \"Bankeinzug\", \"Aktion\", "
                                 "\"Freigabe\", \"SkontoTage\", \"NettoTage\", "
                                 "\"MaxAnzahlMahnungen\", \"Mahnungen\", \"Jahr\", \"LfdNr\", "
                                 "\"BelegDatum\", \"Valuta\", \"BezahltDatum\", "
                                 "\"NaechsteFaelligkeit\", \"NaechsteMahnung\", "
                                 "\"NaechsteMahnungIndex\" FROM %1 WHERE \"OPArt\" = 'O' AND "
                                 "\"Status\" = 'O' ORDER BY \"AdresseID\", \"BelegDatum\", "
                                 "\"BelegID\", \"ID\"")
                      .arg(d.postenTabelle()));
    Stmt stopp(h,
               QStringLiteral("SELECT \"Mahnstopp\" FROM %1 WHERE \"ID\" = ?").arg(d.adressen()));
    Stmt schreiben(h, QStringLiteral("UPDATE %1 SET \"Status\" = ?, \"MahnStatus\" = ?, "
                                     "\"Betrag\" = ?, \"BisherBezahlt\" = ?, "
                                     "\"BisherBezahltSkonto\" = ?, \"BezahltDatum\" = ?, "
                                     "\"Bankeinzug\" = ?, \"Valuta\" = ?, "
                                     "\"NaechsteFaelligkeit\" = ?, \"NaechsteMahnung\" = ?, "
                                     "\"NaechsteMahnungIndex\" = ?, \"BelegNummer\" = ?, "
                                     "\"Jahr\" = ?, \"LfdNr\" = ?, \"GeaendertBenutzerID\" = ?, "
                                     "\"GeaendertDatum\" = ? WHERE \"ID\" = ?")
                          .arg(d.postenTabelle()));
    const QVariant heute = isoDatum(core::Clock::today());
    const int benutzer = core::toolsGlobals().CurrentUserID;
    std::vector<QVariant> row;
    for (auto _ : state) {
        std::vector<std::pair<int, accounting::records::OPWerte>> schnappschuss;
        while (lesen.step()) {
            lesen.read(row);
            accounting::records::OPWerte op;
            op.OPArt = row[1].toString();
            op.Status = row[2].toString();
            op.MahnStatus = row[3].toString();
            op.BelegNummer = row[4].toString();
            op.Betrag = betragAus(row[5]);
            op.Gebuehren = betragAus(row[6]);
            op.BisherBezahlt = betragAus(row[7]);
            op.BisherBezahltSkonto = betragAus(row[8]);
            op.Mahnbescheid = row[9].toInt() != 0;
            op.Gutschrift = row[10].toInt() != 0;
            op.AdresseID = zahlAus(row[11]);
            op.BelegID = zahlAus(row[12]);
            op.Bankeinzug = zahlAus(row[13]);
            op.Aktion = zahlAus(row[14]);
            op.Freigabe = zahlAus(row[15]);
            op.SkontoTage = zahlAus(row[16]);
            op.NettoTage = zahlAus(row[17]);
            op.MaxAnzahlMahnungen = zahlAus(row[18]);
            op.Mahnungen = zahlAus(row[19]);
            op.Jahr = zahlAus(row[20]);
            op.LfdNr = zahlAus(row[21]);
            op.BelegDatum = datumAus(row[22]);
            op.Valuta = datumAus(row[23]);
            op.BezahltDatum = datumAus(row[24]);
            op.NaechsteFaelligkeit = datumAus(row[25]);
            op.NaechsteMahnung = datumAus(row[26]);
            op.NaechsteMahnungIndex = datumAus(row[27]);
            schnappschuss.emplace_back(row[0].toInt(), std::move(op));
        }
        lesen.reset();
        // Each address is read as it is now, once while its items follow each other.
        int letzte = -1;
        bool gestoppt = false;
        accounting::records::OPKontext k;
        k.nachkommastellen = d.dm().Mandant.NachKommaWaehrung;
        k.mahnTage1 = kMahnTage;
        k.mahnstopp = [&](int adresse) {
            if (adresse != letzte) {
                stopp.bind(1, adresse);
                gestoppt = stopp.step() && (stopp.read(row), row[0].toInt() != 0);
                stopp.reset();
                letzte = adresse;
            }
            return gestoppt;
        };
        for (auto& [id, op] : schnappschuss) {
            accounting::records::OPSpeichern(op, k);
            schreiben.bind(1, textOder(op.Status)).bind(2, textOder(op.MahnStatus));
            schreiben.bind(3, wertOder(op.Betrag)).bind(4, wertOder(op.BisherBezahlt));
            schreiben.bind(5, wertOder(op.BisherBezahltSkonto));
            schreiben.bind(6, isoDatum(op.BezahltDatum)).bind(7, wertOder(op.Bankeinzug));
            schreiben.bind(8, isoDatum(op.Valuta)).bind(9, isoDatum(op.NaechsteFaelligkeit));
            schreiben.bind(10, isoDatum(op.NaechsteMahnung));
            schreiben.bind(11, isoDatum(op.NaechsteMahnungIndex));
            schreiben.bind(12, textOder(op.BelegNummer)).bind(13, wertOder(op.Jahr));
            schreiben.bind(14, wertOder(op.LfdNr)).bind(15, benutzer).bind(16, heute);
            schreiben.bind(17, id);
            schreiben.step();
            schreiben.reset();
        }
        state.PauseTiming();
        const quint64 digest = d.ergebnis();
        state.ResumeTiming();
        Result res(state);
        res.set(digest);
    }
    state.SetItemsProcessed(state.iterations() * posten());
}

}  // namespace

void prepareDunningData() {
    DunningData::instance();
}

void registerDunningCases() {
    using benchmark::kMillisecond;
    registerPairs({{"49_openitems_job68", job68Engine, kMillisecond}},
                  {{"49_openitems_job68", job68Raw, kMillisecond}});
}

}  // namespace vx::bench
