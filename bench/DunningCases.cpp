// Job 68 over 50,000 open receivables of 2,000 customers, every seventh with a dunning stop: the
// job saves each item again through the runner on a cursor with the program's rules, each save
// its own transaction; the twin reads the same snapshot with a prepared statement, derives state
// and dates with the same save in C++ and updates each item on its own. The twin takes no record
// locks, which the job does as it walks.
// The dunning run over the same 2,000 customers with 10,000 due items (five each, and one not yet
// due), letters to a print fake without review: each customer's letter rows, items and their
// save's derivations in one transaction; the twin selects the candidates and each customer's
// items with prepared statements, derives deadlines and the save in C++ and writes the same rows.

#include "accounting/dunning/MahnJobs.h"
#include "accounting/dunning/MahnLauf.h"
#include "accounting/dunning/MahnungRegeln.h"
#include "accounting/records/OPRegeln.h"
#include "accounting/records/OPSpeichern.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "bench/BenchData.h"
#include "bench/QuietDialogs.h"
#include "core/datamodule/TDatenModul.h"
#include "core/jobs/ActionRegistry.h"
#include "core/jobs/BatchRunner.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QSet>
#include <memory>
#include <optional>
#include <vector>

namespace vx::bench {

void registerDunningCases();
void prepareDunningData();

namespace {

// The same value goes into the client record through kTage[0], into the next letter dates of the
// test items and into the twins' OPKontext, so engine and twin derive from the same ten days only
// while all of these use this constant.
constexpr int kMahnTage = 10;

int posten() {
    return scaledRows(50'000, 500);
}
// Also the divisor that spreads the job's items over the customers, so it must stay above zero.
int kunden() {
    return scaledRows(2'000, 50);
}
// Of each customer's items in the dunning run, the last is not yet due.
constexpr int kLaufPosten = 6;
// Days to pay and days to the next letter, by level.
constexpr int kFrist[] = {10, 7, 7, 7};
// Indexed by level minus one. At level 1 a letter written today gives 10 days to pay, and the next
// one falls 10 days after that, 20 days from today.
constexpr int kTage[] = {kMahnTage, 7, 7, 7};

// An invalid date becomes a null value and so NULL in the store. ISO text such as 2024-06-01 sorts
// in calendar order, which the twins' ORDER BY on date columns relies on.
QVariant isoDatum(const QDate& d) {
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}
// NULL and text that does not parse both come back as an invalid date, so callers test isValid()
// before they compare.
QDate datumAus(const QVariant& v) {
    return v.isNull() ? QDate() : QDate::fromString(v.toString(), Qt::ISODate);
}
// NULL stays apart from 0.0: an item without a payment has no value here, not a payment of zero,
// and wertOder writes it back as NULL again.
std::optional<double> betragAus(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional(v.toDouble());
}
std::optional<int> zahlAus(const QVariant& v) {
    return v.isNull() ? std::nullopt : std::optional(v.toInt());
}
// The way back from betragAus and zahlAus: an empty optional is bound as NULL, so a field that was
// NULL and was not changed stays NULL in the digest.
template <class T>
QVariant wertOder(const std::optional<T>& v) {
    return v ? QVariant(*v) : QVariant();
}
// An empty string is written as NULL, so a text field that was NULL and was read as empty text
// does not come back as ''.
QVariant textOder(const QString& s) {
    return s.isEmpty() ? QVariant() : QVariant(s);
}

// Text keys compare as the store's indexes sort them, so that the twins use those indexes.

// The fields of an item the save reads, as a twin selects them.
const QString kWerteFelder = QStringLiteral(
    "\"OPArt\", \"Status\", \"MahnStatus\", \"BelegNummer\", \"Betrag\", \"Gebuehren\", "
    "\"BisherBezahlt\", \"BisherBezahltSkonto\", \"Mahnbescheid\", \"Gutschrift\", "
    "\"AdresseID\", \"BelegID\", \"Bankeinzug\", \"Aktion\", \"Freigabe\", \"SkontoTage\", "
    "\"NettoTage\", \"MaxAnzahlMahnungen\", \"Mahnungen\", \"Jahr\", \"LfdNr\", "
    "\"BelegDatum\", \"Valuta\", \"BezahltDatum\", \"NaechsteFaelligkeit\", "
    "\"NaechsteMahnung\", \"NaechsteMahnungIndex\"");

// The item's values from `row`, its fields as `kWerteFelder` lists them from column `at` on.
accounting::records::OPWerte werteAus(const std::vector<QVariant>& row, int at) {
    // Returns a reference into `row`, so nothing is copied per field. `row` must hold 27 values
    // from `at` on. The job's twin passes 1, after the ID, and the run's twin passes 4, after the
    // ID and three level and letter columns.
    const auto r = [&row, at](int i) -> const QVariant& { return row[size_t(at + i)]; };
    accounting::records::OPWerte op;
    op.OPArt = r(0).toString();
    op.Status = r(1).toString();
    op.MahnStatus = r(2).toString();
    op.BelegNummer = r(3).toString();
    op.Betrag = betragAus(r(4));
    op.Gebuehren = betragAus(r(5));
    op.BisherBezahlt = betragAus(r(6));
    op.BisherBezahltSkonto = betragAus(r(7));
    // The two flags are plain booleans, so a NULL column counts as not set.
    op.Mahnbescheid = r(8).toInt() != 0;
    op.Gutschrift = r(9).toInt() != 0;
    op.AdresseID = zahlAus(r(10));
    op.BelegID = zahlAus(r(11));
    op.Bankeinzug = zahlAus(r(12));
    op.Aktion = zahlAus(r(13));
    op.Freigabe = zahlAus(r(14));
    op.SkontoTage = zahlAus(r(15));
    op.NettoTage = zahlAus(r(16));
    op.MaxAnzahlMahnungen = zahlAus(r(17));
    op.Mahnungen = zahlAus(r(18));
    op.Jahr = zahlAus(r(19));
    op.LfdNr = zahlAus(r(20));
    op.BelegDatum = datumAus(r(21));
    op.Valuta = datumAus(r(22));
    op.BezahltDatum = datumAus(r(23));
    op.NaechsteFaelligkeit = datumAus(r(24));
    op.NaechsteMahnung = datumAus(r(25));
    op.NaechsteMahnungIndex = datumAus(r(26));
    return op;
}

// What a save writes back of an item, bound from parameter 1 on; the next free parameter.
int geschriebenBinden(Stmt& s, const accounting::records::OPWerte& op, int benutzer,
                      const QVariant& heute) {
    // The numbers follow the placeholders of kGeschrieben one by one. A field added there has to
    // be added here at the same place, and the returned number has to grow with it.
    s.bind(1, textOder(op.Status)).bind(2, textOder(op.MahnStatus));
    s.bind(3, wertOder(op.Betrag)).bind(4, wertOder(op.BisherBezahlt));
    s.bind(5, wertOder(op.BisherBezahltSkonto));
    s.bind(6, isoDatum(op.BezahltDatum)).bind(7, wertOder(op.Bankeinzug));
    s.bind(8, isoDatum(op.Valuta)).bind(9, isoDatum(op.NaechsteFaelligkeit));
    s.bind(10, isoDatum(op.NaechsteMahnung));
    s.bind(11, isoDatum(op.NaechsteMahnungIndex));
    s.bind(12, textOder(op.BelegNummer)).bind(13, wertOder(op.Jahr));
    s.bind(14, wertOder(op.LfdNr)).bind(15, benutzer).bind(16, heute);
    // Sixteen values are bound, so the caller's own parameters start at 17: the ID for the job's
    // twin, the level for the run's twin.
    return 17;
}
const QString kGeschrieben = QStringLiteral(
    "\"Status\" = ?, \"MahnStatus\" = ?, \"Betrag\" = ?, \"BisherBezahlt\" = ?, "
    "\"BisherBezahltSkonto\" = ?, \"BezahltDatum\" = ?, \"Bankeinzug\" = ?, \"Valuta\" = ?, "
    "\"NaechsteFaelligkeit\" = ?, \"NaechsteMahnung\" = ?, \"NaechsteMahnungIndex\" = ?, "
    "\"BelegNummer\" = ?, \"Jahr\" = ?, \"LfdNr\" = ?, \"GeaendertBenutzerID\" = ?, "
    "\"GeaendertDatum\" = ?");

// The address's dunning stop as the rules read it: once while its items follow each other.
class StoppLeser {
public:
    // The table name is put into the SQL text because SQLite binds values, not names. The
    // statement is prepared once and reused for each address.
    StoppLeser(sqlite3* h, const QString& adressen)
        : stmt_(h, QStringLiteral("SELECT \"Mahnstopp\" FROM %1 WHERE \"ID\" = ?").arg(adressen)) {}
    bool operator()(int adresse) {
        // Only the last address is remembered, so the saving depends on the caller's order. With
        // 50,000 items sorted by 2,000 customers this makes 2,000 lookups; in mixed order nearly
        // every item would cost one.
        if (adresse != letzte_) {
            stmt_.bind(1, adresse);
            // An address without a row makes step() false and counts as not stopped, and so does a
            // NULL flag, which reads as 0. The row is read only after a successful step.
            gestoppt_ = stmt_.step() && (stmt_.read(row_), row_[0].toInt() != 0);
            stmt_.reset();
            letzte_ = adresse;
        }
        return gestoppt_;
    }
    // Drops the remembered address so that the next call goes to the store. Without it the last
    // address of one iteration could answer from memory in the next.
    void vergessen() { letzte_ = -1; }

private:
    Stmt stmt_;
    std::vector<QVariant> row_;
    // -1 means that no address has been read yet; the customers' ids in the items start at 1, so
    // the first call looks its address up.
    int letzte_ = -1;
    bool gestoppt_ = false;
};

class DunningData {
public:
    // Built on first use and shared by all the cases in this process. As they work on the same
    // tables, each case calls laden() first to put its own set of items there.
    static DunningData& instance() {
        static DunningData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString postenTabelle() { return client_.sqlName(client_.dm().TOffenePosten); }
    QString adressen() { return client_.sqlName(client_.dm().TAdressen); }
    batch::BatchRunner& runner() { return *runner_; }

    QString mahnungen() { return client_.sqlName(client_.dm().TMahnungen); }
    QString mandanten() { return client_.sqlName(client_.dm().TMandanten); }
    // Which of the two sets of items the tables hold: the job's with mixed payments and dates, or
    // the run's with six items per customer.
    enum class Satz { Job, Lauf };

    // The receivables as they were before any run of the case.
    void laden(Satz satz) {
        // Remembered so that the reset after each iteration builds the same set again without
        // being told which.
        satz_ = satz;
        zuruecksetzen();
    }
    void zuruecksetzen() {
        // Both tables are emptied, as the run adds letter rows besides changing the items.
        // Rebuilding from the loop index gives the same ids and amounts each time, so iterations
        // can be compared by digest.
        exec(handle(), QStringLiteral("DELETE FROM %1").arg(postenTabelle()));
        exec(handle(), QStringLiteral("DELETE FROM %1").arg(mahnungen()));
        if (satz_ == Satz::Job)
            jobPosten();
        else
            laufPosten();
        // The deletes and inserts go straight to SQLite, past the data module's tables, so these
        // are refreshed before the engine works on them.
        dm().TOffenePosten->refresh();
        dm().TOPMahn->refresh();
        dm().TMahnungen->refresh();
    }

    // Open, dunnable, some of them paid in full.
    void jobPosten() {
        sqlite3* h = handle();
        // One transaction for all rows; otherwise each insert would commit on its own and the
        // reset between iterations would take far longer.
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
        // The remainders mix the cases independently of each other. Item i = 0 gets amount 50, a
        // fee of 5, 55 paid and no value date; i = 66 gets 123.5042, a fee of 5 and 128.5042 paid;
        // i = 5 gets a part payment of 20.004.
        for (int i = 0; i < posten(); ++i) {
            // Document dates run from 2024-06-01 to 2025-03-27 and then start again, so they do
            // not depend on the day the benchmark runs.
            const QDate datum = QDate(2024, 6, 1).addDays(i % 300);
            const double betrag = 50 + (i % 700) * 1.1137;
            // Neighbouring ids belong to different customers, so reading by customer and date is
            // not the same as reading by ID.
            a.bind(1, i + 1).bind(2, 1 + i % kunden()).bind(3, 200000 + i);
            a.bind(4, QString::number(200000 + i)).bind(5, isoDatum(datum));
            a.bind(6, i % 97 == 0 ? QVariant() : isoDatum(datum));
            a.bind(7, betrag).bind(8, i % 11 == 0 ? QVariant(5.0) : QVariant());
            // Every sixth item is paid in full, and the fee is added where the item has one, or
            // the payment would fall short by 5. The test for six comes first, so i = 30 is paid
            // in full although 5 divides it too.
            a.bind(9, i % 6 == 0   ? QVariant(betrag + (i % 11 == 0 ? 5.0 : 0.0))
                      : i % 5 == 0 ? QVariant(20.004)
                                   : QVariant());
            a.bind(10, i % 4 == 0 ? 10 : 30).bind(11, i % 9 == 0 ? 1 : 0);
            a.bind(12, i % 17 == 0 ? 1 : 0).bind(13, i % 19 == 0 ? QVariant(0) : QVariant());
            a.bind(14, i % 3).bind(15, i % 8 == 0 ? isoDatum(datum.addDays(45)) : QVariant());
            a.step();
            // SQLite takes no new bindings on a statement that has been stepped until it is reset.
            a.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    // Each customer's items of the dunning run: five due at level 0, one due later.
    void laufPosten() {
        sqlite3* h = handle();
        // These dates hang on today, unlike the job's, because the run picks items by comparing
        // their dates with today.
        const QDate heute = core::Clock::today();
        exec(h, QStringLiteral("BEGIN"));
        Stmt a(h, QStringLiteral("INSERT INTO %1 (\"ID\", \"OPArt\", \"Status\", \"MahnStatus\", "
                                 "\"AdresseID\", \"BelegID\", \"BelegNummer\", \"BelegDatum\", "
                                 "\"Valuta\", \"WaehrungIDa\", \"Betrag\", \"SkontoTage\", "
                                 "\"NettoTage\", \"Bankeinzug\", \"Mahnbescheid\", "
                                 "\"MahnStufe\", \"Mahnungen\", \"NaechsteFaelligkeit\", "
                                 "\"NaechsteMahnung\", \"NaechsteMahnungIndex\", "
                                 "\"Verwendungszweck\", \"Abbuchen\", \"AlsRateWerten\", "
                                 "\"Gutschrift\") VALUES (?, 'O', 'O', 'O', ?, ?, ?, ?, ?, 'EUR', "
                                 "?, 14, 30, 0, 0, 0, 0, ?, ?, ?, 0, 0, 0, 0)")
                      .arg(postenTabelle()));
        const int n = kunden() * kLaufPosten;
        for (int i = 0; i < n; ++i) {
            // The sixth item of each block of six: i = 5, 11, 17 and so on. The items of one
            // customer have consecutive ids here, as 1 + i / 6 gives the address.
            const bool spaeter = i % kLaufPosten == kLaufPosten - 1;
            // A due item is at least 90 days old, so with 30 days to pay and 10 more its next
            // letter was due at least 50 days ago. The late one is 5 days old: payable in 25 days,
            // next letter in 35.
            const QDate datum = spaeter ? heute.addDays(-5) : heute.addDays(-90 - i % 60);
            const QDate faellig = datum.addDays(30), naechste = faellig.addDays(kMahnTage);
            a.bind(1, i + 1).bind(2, 1 + i / kLaufPosten).bind(3, 300000 + i);
            a.bind(4, QString::number(300000 + i)).bind(5, isoDatum(datum));
            a.bind(6, isoDatum(datum)).bind(7, 40 + (i % 500) * 2.173);
            a.bind(8, isoDatum(faellig)).bind(9, isoDatum(naechste)).bind(10, isoDatum(naechste));
            a.step();
            a.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
    }

    // What the job leaves of the items, then the items as before it.
    quint64 ergebnis() {
        // The digest has to be taken before the reset below, which deletes what the job wrote. The
        // rows are sorted by ID so that the order in which they were saved does not matter.
        const quint64 d = digestOf(
            handle(),
            QStringLiteral("SELECT \"ID\", \"Status\", \"MahnStatus\", \"Betrag\", "
                           "\"BisherBezahlt\", \"BisherBezahltSkonto\", \"BezahltDatum\", "
                           "\"Bankeinzug\", \"Valuta\", \"NaechsteFaelligkeit\", "
                           "\"NaechsteMahnung\", \"NaechsteMahnungIndex\", \"BelegNummer\", "
                           "\"Jahr\", \"LfdNr\", \"GeaendertBenutzerID\", \"GeaendertDatum\" "
                           "FROM %1 ORDER BY \"ID\"")
                .arg(postenTabelle()));
        // The next iteration needs untouched items: a second pass over items already saved would
        // measure different work.
        zuruecksetzen();
        return d;
    }

    // What the run leaves of the items and its letter rows with the letters printed, then the
    // items as before it.
    quint64 laufErgebnis(int gedruckt) {
        const quint64 p = digestOf(
            handle(),
            QStringLiteral("SELECT \"ID\", \"Status\", \"MahnStatus\", \"MahnStufe\", "
                           "\"LetzteMahnStufe\", \"LetzteMahnung\", \"Mahnungen\", "
                           "\"NaechsteFaelligkeit\", \"NaechsteMahnung\", "
                           "\"NaechsteMahnungIndex\", \"MaxAnzahlMahnungen\", "
                           "\"GeaendertBenutzerID\", \"GeaendertDatum\" FROM %1 ORDER BY \"ID\"")
                .arg(postenTabelle()));
        // The letter rows are compared by item and date, without a row id of their own, so engine
        // and twin need not number them alike.
        const quint64 m = digestOf(
            handle(), QStringLiteral("SELECT \"OffenePostenID\", \"Datum\", \"MahnStufeDruck\", "
                                     "\"MahnStufe\", \"NaechsteFaelligkeit\", "
                                     "\"NaechsteMahnung\", \"BenutzerID\", \"Gezaehlt\" FROM %1 "
                                     "ORDER BY \"OffenePostenID\", \"Datum\"")
                          .arg(mahnungen()));
        zuruecksetzen();
        // The factor keeps the two digests from cancelling out when they are equal, as a plain XOR
        // would. The product is unsigned and wraps around on overflow, which does no harm to a
        // digest.
        return p ^ (m * 1099511628211ULL) ^ quint64(gedruckt);
    }
    accounting::records::OPRegeln& regeln() { return *regeln_; }

private:
    DunningData() : client_({}) {
        dm().Mandant.WaehrungIDa = QStringLiteral("EUR");
        db::Table& m = *dm().TMandanten;
        // The deadlines are written into the client's own record, from which the run's twin reads
        // them back by the same ID.
        if (m.locate(QStringLiteral("ID"), {dm().Mandant.ID})) {
            m.edit();
            for (int n = 1; n <= 4; ++n) {
                m.fieldByName(QStringLiteral("MahnFrist%1").arg(n)).setValue(kFrist[n - 1]);
                m.fieldByName(QStringLiteral("MahnTage%1").arg(n)).setValue(kTage[n - 1]);
                m.fieldByName(QStringLiteral("FormularMahn%1").arg(n))
                    .setValue(QStringLiteral("Mahnung"));
                m.fieldByName(QStringLiteral("DruckMahn%1").arg(n))
                    .setValue(QStringLiteral("Mahnung"));
            }
            // Set through the table and not by SQL, so this record needs no refresh, unlike the
            // forms, print definitions and addresses below.
            m.post();
        }
        sqlite3* h = handle();
        // The letter's form and print definition the run locates.
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\", \"TypID\", \"TabellenNummer\") "
                               "VALUES ('Mahnung', 2, 40)")
                    .arg(client_.sqlName(dm().TFormulare)));
        exec(h, QStringLiteral("INSERT INTO %1 (\"IDa\") VALUES ('Mahnung')")
                    .arg(client_.sqlName(dm().TDruck)));
        // Inserted by SQL, so the tables have to be refreshed before a locate can find the new
        // rows.
        dm().TFormulare->refresh();
        dm().TDruck->refresh();
        addCustomersWithStops(h, adressen(), kunden());
        dm().TAdressen->refresh();
        // The open items' and the letters' rules, as the program installs them with the client.
        regeln_ = std::make_unique<accounting::records::OPRegeln>(dm());
        // Installed before the job is registered and the first items are loaded; the job and the
        // run's engine case are both handed this same object.
        regeln_->install();
        briefe_ = std::make_unique<accounting::dunning::MahnungRegeln>(dm());
        briefe_->install();
        // Each employee number the runner asks about is accepted, so the benchmark needs no staff
        // records.
        hooks_.employeeExists = [](int) { return true; };
        runner_ = std::make_unique<batch::BatchRunner>(registry_, hooks_);
        accounting::dunning::registerMahnJobs(registry_, dm(), *regeln_);
        // Leaves a complete set of items behind, although each case loads its own again before its
        // loop.
        laden(Satz::Job);
    }

    // The order of the members matters. They are destroyed from the last to the first, so the
    // runner goes before the registry, hooks and rules, and the client, whose data module the
    // rules were built on, goes last.
    BenchClient client_;
    std::unique_ptr<accounting::records::OPRegeln> regeln_;
    std::unique_ptr<accounting::dunning::MahnungRegeln> briefe_;
    batch::ActionRegistry registry_;
    batch::RunnerHooks hooks_;
    std::unique_ptr<batch::BatchRunner> runner_;
    Satz satz_ = Satz::Job;
};

// Times the job as the runner executes it. Loading is done before the loop, and digest and reset
// run inside setResultUntimed, so each timed pass starts from the same items.
void job68Engine(benchmark::State& state) {
    DunningData& d = DunningData::instance();
    d.laden(DunningData::Satz::Job);
    for (auto _ : state) {
        // The action is chosen anew before each Execute, so no iteration relies on what the runner
        // keeps from the one before.
        d.runner().SetAktion(accounting::dunning::kAktionMahnstatusAnpassen);
        d.runner().Execute();
        setResultUntimed(state, [&] { return d.ergebnis(); });
    }
    state.SetItemsProcessed(state.iterations() * posten());
}

// The job by hand: the open receivables in the job's order read at once, each one's address
// stop read when the address changes, the save's derivations, one update each.
void job68Raw(benchmark::State& state) {
    DunningData& d = DunningData::instance();
    d.laden(DunningData::Satz::Job);
    sqlite3* h = d.handle();
    // Sorting by address first puts a customer's items next to each other, which StoppLeser needs
    // to read each stop once. Prepared outside the loop, as are the other statements, so preparing
    // is not timed.
    Stmt lesen(
        h, QStringLiteral("SELECT \"ID\", %1 FROM %2 WHERE \"OPArt\" COLLATE DE_CI = 'O' AND "
                          "\"Status\" COLLATE DE_CI = 'O' ORDER BY \"AdresseID\", \"BelegDatum\", "
                          "\"BelegID\", \"ID\"")
               .arg(kWerteFelder, d.postenTabelle()));
    StoppLeser stopp(h, d.adressen());
    Stmt schreiben(
        h,
        QStringLiteral("UPDATE %1 SET %2 WHERE \"ID\" = ?").arg(d.postenTabelle(), kGeschrieben));
    const QVariant heute = isoDatum(core::Clock::today());
    const int benutzer = core::toolsGlobals().CurrentUserID;
    std::vector<QVariant> row;
    for (auto _ : state) {
        // The whole result is copied before the first update, so the updates cannot change what is
        // still to be read.
        std::vector<std::pair<int, accounting::records::OPWerte>> schnappschuss;
        while (lesen.step()) {
            lesen.read(row);
            accounting::records::OPWerte op = werteAus(row, 1);
            schnappschuss.emplace_back(row[0].toInt(), std::move(op));
        }
        // Ends the read before the writing starts and readies the statement for the next
        // iteration.
        lesen.reset();
        // Each address is read as it is now.
        stopp.vergessen();
        accounting::records::OPKontext k;
        k.nachkommastellen = d.dm().Mandant.NachKommaWaehrung;
        k.mahnTage1 = kMahnTage;
        // Holds a reference to `stopp`, which is declared outside the loop and so outlives the
        // context.
        k.mahnstopp = [&stopp](int adresse) { return stopp(adresse); };
        for (auto& [id, op] : schnappschuss) {
            // Works on the item in place, hence the non-const reference in the loop; the values
            // bound next are the derived ones.
            accounting::records::OPSpeichern(op, k);
            // The inner call binds 1 to 16 and returns 17, which is the place of the ID in the
            // WHERE clause.
            schreiben.bind(geschriebenBinden(schreiben, op, benutzer, heute), id);
            // No BEGIN surrounds this, so SQLite commits each update by itself, in step with the
            // job's one transaction per save.
            schreiben.step();
            schreiben.reset();
        }
        setResultUntimed(state, [&] { return d.ergebnis(); });
    }
    state.SetItemsProcessed(state.iterations() * posten());
}

// The letters of the run; the fake prints each one.
accounting::dunning::MahnLaufPorts laufPorts(int& gedruckt) {
    accounting::dunning::MahnLaufPorts p;
    // Answers the run's question for options at once with today's date, so no user is needed.
    p.optionen = [](int, const QDate&, bool) {
        return std::optional(std::pair{core::Clock::today(), false});
    };
    // Counts through a reference, so the counter must outlive the run that holds these ports.
    // Returning true reports the letter as printed.
    p.drucken = [&gedruckt](const accounting::dunning::MahnBrief&, bool) {
        ++gedruckt;
        return true;
    };
    return p;
}

void laufEngine(benchmark::State& state) {
    DunningData& d = DunningData::instance();
    d.laden(DunningData::Satz::Lauf);
    QuietDialogs quiet;
    for (auto _ : state) {
        // Declared before the run that counts into it, and new in each iteration, since the count
        // goes into the digest.
        int gedruckt = 0;
        accounting::dunning::MahnLauf lauf(d.dm(), d.regeln(), laufPorts(gedruckt));
        lauf.Mahnung(0, false);
        setResultUntimed(state, [&] { return d.laufErgebnis(gedruckt); });
    }
    // Counts customers and not items: the run handles six items for each one.
    state.SetItemsProcessed(state.iterations() * kunden());
}

// The run by hand: the due items in the order of their next letter, each customer once at the
// level of his first one; his open items read, the letter "printed", then in one transaction a
// letter row for each dunnable item and the item with its new dates through the same save.
void laufRaw(benchmark::State& state) {
    DunningData& d = DunningData::instance();
    d.laden(DunningData::Satz::Lauf);
    sqlite3* h = d.handle();
    // The earliest next letter comes first, and on the same day the highest level, so the first
    // row met for a customer decides his level.
    Stmt kandidaten(
        h, QStringLiteral("SELECT \"AdresseID\", \"MahnStufe\", "
                          "\"NaechsteMahnungIndex\" FROM %1 WHERE \"OPArt\" COLLATE DE_CI = 'O' "
                          "AND \"MahnStatus\" COLLATE DE_CI = 'O' ORDER BY "
                          "\"NaechsteMahnungIndex\", \"MahnStufe\" DESC, \"ID\"")
               .arg(d.postenTabelle()));
    Stmt mandant(h, QStringLiteral("SELECT \"MahnFrist1\", \"MahnFrist2\", \"MahnFrist3\", "
                                   "\"MahnFrist4\", \"MahnTage1\", \"MahnTage2\", "
                                   "\"MahnTage3\", \"MahnTage4\" FROM %1 WHERE \"ID\" = ?")
                        .arg(d.mandanten()));
    Stmt kunde(h, QStringLiteral(
                      "SELECT \"ID\", \"MahnStufe\", \"LetzteMahnStufe\", "
                      "\"LetzteMahnung\", %1 FROM %2 "
                      "WHERE \"OPArt\" COLLATE DE_CI = 'O' AND \"Status\" COLLATE DE_CI = 'O' AND "
                      "\"AdresseID\" = ? ORDER BY \"BelegDatum\", \"BelegID\", \"ID\"")
                      .arg(kWerteFelder, d.postenTabelle()));
    Stmt brief(h, QStringLiteral("INSERT INTO %1 (\"OffenePostenID\", \"Datum\", "
                                 "\"MahnStufeDruck\", \"MahnStufe\", \"NaechsteFaelligkeit\", "
                                 "\"NaechsteMahnung\", \"BenutzerID\", \"Gezaehlt\") VALUES "
                                 "(?, ?, ?, ?, ?, ?, ?, ?)")
                      .arg(d.mahnungen()));
    Stmt schreiben(h, QStringLiteral("UPDATE %1 SET %2, \"MahnStufe\" = ?, "
                                     "\"LetzteMahnStufe\" = ?, \"LetzteMahnung\" = ?, "
                                     "\"Mahnungen\" = ?, \"MaxAnzahlMahnungen\" = ? WHERE "
                                     "\"ID\" = ?")
                          .arg(d.postenTabelle(), kGeschrieben));
    StoppLeser stopp(h, d.adressen());
    const QDate heute = core::Clock::today();
    const QVariant heuteWert = isoDatum(heute);
    const int benutzer = core::toolsGlobals().CurrentUserID;
    std::vector<QVariant> row;
    for (auto _ : state) {
        int gedruckt = 0;
        // The client's deadlines by level.
        int frist[4] = {}, tage[4] = {};
        mandant.bind(1, d.dm().Mandant.ID);
        if (mandant.step()) {
            mandant.read(row);
            for (int n = 0; n < 4; ++n) {
                // Never less than one day, even where the record holds NULL or 0.
                frist[n] = std::max(1, row[size_t(n)].toInt());
                tage[n] = std::max(1, row[size_t(4 + n)].toInt());
            }
        }
        mandant.reset();
        // Each customer once, in the order of his first due item; a recorded item moves past
        // the reference date.
        std::vector<std::pair<int, int>> reihe;  // address, level
        QSet<int> gesehen;
        while (kandidaten.step()) {
            kandidaten.read(row);
            const QDate index = datumAus(row[2]);
            // The rows ascend by date, so the first one after today ends the walk. Of 12,000 items
            // the 2,000 that are not yet due are left unread but for the first.
            if (!index.isValid() || index > heute)
                break;
            const int adresse = row[0].toInt();
            if (!gesehen.contains(adresse)) {
                gesehen.insert(adresse);
                // The new letter is one level above the item's present one: an item at level 0
                // asks for letter 1.
                reihe.emplace_back(adresse, row[1].toInt() + 1);
            }
        }
        kandidaten.reset();
        stopp.vergessen();
        accounting::records::OPKontext k;
        k.nachkommastellen = d.dm().Mandant.NachKommaWaehrung;
        k.mahnTage1 = kMahnTage;
        k.mahnstopp = [&stopp](int adresse) { return stopp(adresse); };
        for (const auto& [adresse, stufe] : reihe) {
            // Levels above 4 use the deadlines of level 4, while `stufe` itself is stored uncut.
            // Level 1 gives n = 0, so payment is due in 10 days and the next letter in 20.
            const int n = std::min(stufe, 4) - 1;
            const QDate ziel = heute.addDays(frist[n]), ab = ziel.addDays(tage[n]);
            ++gedruckt;
            // Takes the write lock at the start, so the customer's items are read and written
            // under the same lock and his letter rows and items are stored together or not at all.
            exec(h, QStringLiteral("BEGIN IMMEDIATE"));
            kunde.bind(1, adresse);
            // The updates below run while this query is still open. They change none of the
            // columns it sorts by, so an item already written does not come up again.
            while (kunde.step()) {
                kunde.read(row);
                accounting::records::OPWerte op = werteAus(row, 4);
                if (op.MahnStatus != u"O")
                    continue;
                const int id = row[0].toInt();
                const int alt = row[1].toInt();
                QVariant letzteStufe = row[2];
                // Kept from before the changes, because the letter row records the old dates and
                // the old level beside the printed one.
                const QDate faellig = op.NaechsteFaelligkeit, naechste = op.NaechsteMahnung;
                // Only an item past its payment date moves up a level. The sixth item, payable in
                // 25 days, still gets a letter row, with Gezaehlt 0, but keeps its level, count
                // and last letter date.
                const bool gezaehlt = faellig.isValid() && faellig <= heute;
                brief.bind(1, id).bind(2, heuteWert).bind(3, stufe).bind(4, alt);
                brief.bind(5, isoDatum(faellig)).bind(6, isoDatum(naechste));
                brief.bind(7, benutzer).bind(8, gezaehlt ? 1 : 0);
                brief.step();
                brief.reset();
                int neueStufe = alt;
                QVariant letzte = row[3];
                if (gezaehlt) {
                    op.NaechsteFaelligkeit = ziel;
                    letzte = heuteWert;
                    letzteStufe = alt;
                    neueStufe = stufe;
                    op.Mahnungen = op.Mahnungen.value_or(0) + 1;
                }
                // The next letter is only ever moved later. A due item's date, at least 50 days
                // back, becomes today plus 20; the sixth item's, today plus 35, stays.
                if (naechste.isValid() && naechste < ab)
                    op.NaechsteMahnung = ab;
                // An item without a maximum does not equal -1 and is left alone; a stored -1 is
                // written back as NULL.
                if (op.MaxAnzahlMahnungen == -1)
                    op.MaxAnzahlMahnungen.reset();
                // Runs after the new dates and counts are set, so that the save derives from them,
                // and before the binding, so that its results are what is written.
                accounting::records::OPSpeichern(op, k);
                const int frei = geschriebenBinden(schreiben, op, benutzer, heuteWert);
                // With `frei` at 17 the level, last level and last letter date take 17 to 19, the
                // two counts 20 and 21, and the ID 22, in the order of the UPDATE text.
                schreiben.bind(frei, neueStufe).bind(frei + 1, letzteStufe).bind(frei + 2, letzte);
                schreiben.bind(frei + 3, wertOder(op.Mahnungen));
                schreiben.bind(frei + 4, wertOder(op.MaxAnzahlMahnungen));
                schreiben.bind(frei + 5, id);
                schreiben.step();
                schreiben.reset();
            }
            // Closes the cursor before the commit and lets the next customer's address be bound.
            kunde.reset();
            exec(h, QStringLiteral("COMMIT"));
        }
        setResultUntimed(state, [&] { return d.laufErgebnis(gedruckt); });
    }
    state.SetItemsProcessed(state.iterations() * kunden());
}

}  // namespace

// The first call to instance() creates the client, the customers and the first items, so calling
// this ahead keeps that work out of the first case.
void prepareDunningData() {
    DunningData::instance();
}

// Each engine case and its twin stand under the same name in the two lists, engine first, so a
// renamed case has to be renamed in both.
void registerDunningCases() {
    using benchmark::kMillisecond;
    registerPairs({{"49_openitems_job68", job68Engine, kMillisecond},
                   {"50_openitems_dunning_run", laufEngine, kMillisecond}},
                  {{"49_openitems_job68", job68Raw, kMillisecond},
                   {"50_openitems_dunning_run", laufRaw, kMillisecond}});
}

}  // namespace vx::bench
