// Open items: 10,000 receivables saved one by one through the open items' rules on a writer's
// own cursor, against prepared statements that derive state, numbers and dates in C++.

#include "accounting/records/OPRegeln.h"
#include "accounting/records/OPSpeichern.h"
#include "accounting/records/RegelCursor.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/TDatenModul.h"
#include "core/tools/Clock.h"
#include "core/tools/ToolsGlobals.h"
#include "platform/db/Database.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"
#include "platform/db/Transaction.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace vx::bench {

// Registers one engine and raw pair and builds the client both sides share. The suite file repeats
// these two declarations and puts the functions into its Suite, so a changed signature has to be
// changed there too. Both sides draw their input from eingabe() and leave the table empty again
// through gespeichert(), which is what lets them run in turn on one database.
void registerOpenItemCases();
void prepareOpenItemData();

namespace {

constexpr int kPosten = 10000;
constexpr int kAdressen = 50;
// This value reaches the engine's rules through the client record's MahnTage1 and the raw side
// through OPKontext, so both have to use this constant.
constexpr int kMahnTage = 10;

// What a writer puts into receivable `i` before its save.
struct Eingabe {
    int adresse, beleg;
    QDate datum, valuta, bezahltAm;
    double betrag;
    // An empty optional ends up as an empty variant, which is not the same input as an amount of
    // 0.
    std::optional<double> gebuehren, bezahlt;
    int skontoTage, nettoTage, bankeinzug;
    bool mahnbescheid;
    std::optional<int> maxMahnungen;
};

// The input depends on i alone, so both sides and each iteration save the same items. Item 0 has
// address 1, document 100000, no Valuta, an amount of 100, fees of 5 and a payment of 105. Item 5
// has an amount of 106.1855, no fees and a part payment of 10.004.
Eingabe eingabe(int i) {
    Eingabe e;
    e.adresse = 1 + i % kAdressen;
    e.beleg = 100000 + i;
    e.datum = QDate(2025, 1, 1).addDays(i % 365);
    e.valuta = i % 97 == 0 ? QDate() : e.datum;
    e.betrag = 100 + (i % 1000) * 1.2371;
    if (i % 11 == 0)
        e.gebuehren = 5.0;
    // Every third item is paid in full including its fees, so the fees must be set before this
    // line. Of the others, those divisible by 5 get a part payment, and the rest keep an empty
    // value.
    if (i % 3 == 0)
        e.bezahlt = e.betrag + e.gebuehren.value_or(0.0);
    else if (i % 5 == 0)
        e.bezahlt = 10.004;
    if (e.bezahlt)
        e.bezahltAm = e.datum.addDays(20);
    e.skontoTage = 14;
    e.nettoTage = i % 4 == 0 ? 10 : 30;
    // The first match wins: item 13 gets 2, but item 117, divisible by both 9 and 13, gets 1.
    e.bankeinzug = i % 9 == 0 ? 1 : i % 13 == 0 ? 2 : 0;
    e.mahnbescheid = i % 17 == 0;
    if (i % 19 == 0)
        e.maxMahnungen = 0;
    return e;
}

// An invalid date becomes an empty variant, a valid one ISO text, the form in which the raw side
// binds its dates.
QVariant datumWert(const QDate& d) {
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}
template <class T>
QVariant wertOder(const std::optional<T>& v) {
    return v ? QVariant(*v) : QVariant();
}

// Owns the one client that both sides work on, together with the installed rules. It is built at
// the first call of instance() and lives until the program ends.
class OpenItemData {
public:
    static OpenItemData& instance() {
        static OpenItemData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString posten() { return client_.sqlName(client_.dm().TOffenePosten); }
    QString adressen() { return client_.sqlName(client_.dm().TAdressen); }

    // The saved items as both sides leave them, then none.
    quint64 gespeichert() {
        // The rows are read in BelegID order, which is unique here, so the digest does not depend
        // on insertion order. The record's own ID is left out, as are input columns such as
        // SkontoTage and MaxAnzahlMahnungen; a difference in those shows only through a derived
        // column.
        const quint64 d = digestOf(
            handle(),
            QStringLiteral("SELECT \"BelegID\", \"OPArt\", \"AdresseID\", \"BelegDatum\", "
                           "\"Status\", \"MahnStatus\", \"Betrag\", \"Gebuehren\", "
                           "\"BisherBezahlt\", \"BezahltDatum\", \"Bankeinzug\", \"Valuta\", "
                           "\"NaechsteFaelligkeit\", \"NaechsteMahnung\", "
                           "\"NaechsteMahnungIndex\", \"BelegNummer\", \"Jahr\", \"LfdNr\", "
                           "\"Verwendungszweck\", \"Abbuchen\", \"AlsRateWerten\", "
                           "\"Mahnbescheid\", \"ErfasstBenutzerID\", \"ErfasstDatum\" FROM %1 "
                           "ORDER BY \"BelegID\"")
                .arg(posten()));
        // Deleting must follow the digest. The empty table lets the next iteration or the other
        // side save the same documents again, and the refresh tells the Table object about rows
        // removed past it.
        exec(handle(), QStringLiteral("DELETE FROM %1").arg(posten()));
        dm().TOffenePosten->refresh();
        return d;
    }

private:
    OpenItemData() : client_({}) {
        dm().Mandant.WaehrungIDa = QStringLiteral("EUR");
        db::Table& m = *dm().TMandanten;
        // If the client record is not found, MahnTage1 keeps its old value while the raw side
        // still reckons with kMahnTage.
        if (m.locate(QStringLiteral("ID"), {dm().Mandant.ID})) {
            m.edit();
            m.fieldByName(QStringLiteral("MahnTage1")).setValue(kMahnTage);
            m.post();
        }
        sqlite3* h = handle();
        addCustomersWithStops(h, adressen(), kAdressen);
        dm().TAdressen->refresh();
        // The open items' rules, as the program installs them with the client.
        regeln_ = std::make_unique<accounting::records::OPRegeln>(dm());
        regeln_->install();
    }
    // Declared before the rules because members are destroyed in reverse order: the rules refer to
    // the data module inside this client and must go first.
    BenchClient client_;
    std::unique_ptr<accounting::records::OPRegeln> regeln_;
};

// Each receivable appended and saved through a writer's own cursor with the rules, in one
// transaction.
void savesEngine(benchmark::State& state) {
    OpenItemData& d = OpenItemData::instance();
    const std::unique_ptr<db::Table> op = accounting::records::regelCursor(*d.dm().TOffenePosten);
    const auto setzen = [&op](const char* name, const QVariant& v) {
        op->fieldByName(QString::fromLatin1(name)).setValue(v);
    };
    for (auto _ : state) {
        db::Transaction tx(*d.dm().database());
        for (int i = 0; i < kPosten; ++i) {
            const Eingabe e = eingabe(i);
            // OPArt, Verwendungszweck, Abbuchen and AlsRateWerten are not set below, so they are
            // left to the new record's defaults and the rules. The raw side writes them itself,
            // and the digest compares them.
            op->append();
            setzen("AdresseID", e.adresse);
            setzen("BelegID", e.beleg);
            setzen("BelegDatum", e.datum);
            setzen("Status", QStringLiteral("O"));
            setzen("WaehrungIDa", QStringLiteral("EUR"));
            setzen("Betrag", e.betrag);
            setzen("Gebuehren", wertOder(e.gebuehren));
            setzen("BisherBezahlt", wertOder(e.bezahlt));
            setzen("BezahltDatum", e.bezahltAm.isValid() ? QVariant(e.bezahltAm) : QVariant());
            setzen("SkontoTage", e.skontoTage);
            setzen("NettoTage", e.nettoTage);
            setzen("Valuta", e.valuta.isValid() ? QVariant(e.valuta) : QVariant());
            setzen("Bankeinzug", e.bankeinzug);
            setzen("Mahnbescheid", e.mahnbescheid);
            setzen("MaxAnzahlMahnungen", wertOder(e.maxMahnungen));
            op->post();
        }
        // The commit comes first because the digest step reads and then deletes the rows through
        // the raw handle, outside this transaction.
        tx.commit();
        setResultUntimed(state, [&] { return d.gespeichert(); });
    }
    state.SetItemsProcessed(state.iterations() * kPosten);
}

// The same items by hand: the defaults of a new item, the address's dunning stop read for each
// item, the save's derivations, one insert each, in one transaction.
void savesRaw(benchmark::State& state) {
    OpenItemData& d = OpenItemData::instance();
    sqlite3* h = d.handle();
    Stmt stopp(h,
               QStringLiteral("SELECT \"Mahnstopp\" FROM %1 WHERE \"ID\" = ?").arg(d.adressen()));
    Stmt insert(h,
                QStringLiteral("INSERT INTO %1 (\"OPArt\", \"AdresseID\", \"BelegDatum\", "
                               "\"BelegID\", \"Status\", \"Verwendungszweck\", \"WaehrungIDa\", "
                               "\"Betrag\", \"SkontoTage\", \"NettoTage\", \"Valuta\", "
                               "\"Bankeinzug\", \"Abbuchen\", \"AlsRateWerten\", \"Gebuehren\", "
                               "\"BisherBezahlt\", \"MahnStatus\", \"Mahnbescheid\", "
                               "\"MaxAnzahlMahnungen\", \"NaechsteFaelligkeit\", "
                               "\"NaechsteMahnung\", \"NaechsteMahnungIndex\", \"BezahltDatum\", "
                               "\"Jahr\", \"LfdNr\", \"BelegNummer\", \"ErfasstBenutzerID\", "
                               "\"ErfasstDatum\") VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                               "?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                    .arg(d.posten()));
    std::vector<QVariant> row;
    const int stellen = d.dm().Mandant.NachKommaWaehrung;
    const QVariant heute = datumWert(core::Clock::today());
    const int benutzer = core::toolsGlobals().CurrentUserID;
    for (auto _ : state) {
        // IMMEDIATE takes the write lock at the start instead of at the first insert.
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        accounting::records::OPKontext k;
        k.nachkommastellen = stellen;
        k.mahnTage1 = kMahnTage;
        // The callback borrows the statement and the row buffer, so both have to outlive k. It
        // runs the query anew at each call, resets the statement on both paths and answers false
        // for an address that does not exist.
        k.mahnstopp = [&stopp, &row](int adresse) {
            stopp.bind(1, adresse);
            const bool da = stopp.step();
            if (da)
                stopp.read(row);
            stopp.reset();
            return da && row[0].toInt() != 0;
        };
        for (int i = 0; i < kPosten; ++i) {
            const Eingabe e = eingabe(i);
            accounting::records::OPWerte op;
            op.OPArt = QStringLiteral("O");
            op.Status = QStringLiteral("O");
            op.AdresseID = e.adresse;
            op.BelegID = e.beleg;
            op.BelegDatum = e.datum;
            op.Valuta = e.valuta;
            op.BezahltDatum = e.bezahltAm;
            op.Betrag = e.betrag;
            op.Gebuehren = e.gebuehren;
            op.BisherBezahlt = e.bezahlt;
            op.SkontoTage = e.skontoTage;
            op.NettoTage = e.nettoTage;
            op.Bankeinzug = e.bankeinzug;
            op.Mahnbescheid = e.mahnbescheid;
            op.MaxAnzahlMahnungen = e.maxMahnungen;
            // The derivations are written back into op, so the binds of derived columns such as
            // Jahr, BelegNummer and NaechsteMahnung have to come after this call.
            accounting::records::OPSpeichern(op, k);
            // The parameter numbers follow the column list of the insert, 28 in all. A new column
            // in the middle shifts every number after it.
            insert.bind(1, op.OPArt).bind(2, e.adresse).bind(3, datumWert(op.BelegDatum));
            insert.bind(4, e.beleg).bind(5, op.Status).bind(6, 0).bind(7, QStringLiteral("EUR"));
            insert.bind(8, wertOder(op.Betrag)).bind(9, e.skontoTage).bind(10, e.nettoTage);
            insert.bind(11, datumWert(op.Valuta)).bind(12, wertOder(op.Bankeinzug));
            insert.bind(13, 0).bind(14, 0).bind(15, wertOder(op.Gebuehren));
            insert.bind(16, wertOder(op.BisherBezahlt)).bind(17, op.MahnStatus);
            insert.bind(18, op.Mahnbescheid ? 1 : 0).bind(19, wertOder(op.MaxAnzahlMahnungen));
            insert.bind(20, datumWert(op.NaechsteFaelligkeit));
            insert.bind(21, datumWert(op.NaechsteMahnung));
            insert.bind(22, datumWert(op.NaechsteMahnungIndex));
            insert.bind(23, datumWert(op.BezahltDatum)).bind(24, wertOder(op.Jahr));
            insert.bind(25, wertOder(op.LfdNr)).bind(26, op.BelegNummer);
            insert.bind(27, benutzer).bind(28, heute);
            insert.step();
            insert.reset();
        }
        exec(h, QStringLiteral("COMMIT"));
        setResultUntimed(state, [&] { return d.gespeichert(); });
    }
    state.SetItemsProcessed(state.iterations() * kPosten);
}

}  // namespace

// Building the data here keeps the filling out of the first measured case.
void prepareOpenItemData() {
    OpenItemData::instance();
}

void registerOpenItemCases() {
    using benchmark::kMillisecond;
    // Both sides carry the same name, which marks them as a pair.
    registerPairs({{"48_openitems_saves", savesEngine, kMillisecond}},
                  {{"48_openitems_saves", savesRaw, kMillisecond}});
}

}  // namespace vx::bench
