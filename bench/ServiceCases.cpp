// Services of addresses: 5,000 open services of one address read with their shown values, and
// 500 services billed into one invoice through a fake document editor.

#include "addresses/services/LeistungRegeln.h"
#include "addresses/services/LeistungWerte.h"
#include "addresses/services/LeistungenAbrechnen.h"
#include "bench/BenchCases.h"
#include "bench/BenchClient.h"
#include "core/datamodule/TDatenModul.h"
#include "platform/db/Field.h"
#include "platform/db/Table.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace vx::bench {

void registerServiceCases();
void prepareServiceData();

namespace {

// The two measured addresses lie above 200, the highest number given to the other addresses, so
// their rows never mix with those around them.
constexpr int kPagingAddress = 700;
constexpr int kPagingServices = 5000;
constexpr int kBillingAddress = 701;
constexpr int kBillingServices = 500;
constexpr int kInvoice = 9000;
// Open services of other addresses around them.
constexpr int kOtherAddresses = 200;
constexpr int kServicesPerOther = 10;

// The row values depend on the service number alone, so each run loads the same data. Number 15
// gets the quantity 0.5 + 1 = 1.5, the price 10 + 2 * 2.5 = 15 and the discount 10. Number 16 has
// no discount, a null rather than 0.
double menge(int i) {
    return 0.5 + i % 7;
}
double preis(int i) {
    return 10 + (i % 13) * 2.5;
}
QVariant rabatt(int i) {
    return i % 3 == 0 ? QVariant(10.0) : QVariant();
}

// Invoice 9000 as a plain new row of the documents table.
class FakeEditor final : public addresses::LeistungsRechnungEditor {
public:
    explicit FakeEditor(TDatenModul& dm) : dm_(dm) {}
    bool verfuegbar() override { return true; }
    // The appended row stays open for the calls that follow: AssignBelegNummer and SetBelegAdresse
    // write into it, and belegVerwerfen drops it again. Group 4 is the group that reopen and
    // billed look for.
    void TakeOverBeleg() override {
        dm_.TBelege->append();
        dm_.TBelege->fieldByName(QStringLiteral("GruppeID")).setValue(4);
    }
    void positionsSchalter(bool) override {}
    // The number is the same in every round, so the invoice of one round has to be deleted by
    // reopen before the next is billed.
    bool AssignBelegNummer() override {
        dm_.TBelege->fieldByName(QStringLiteral("ID")).setValue(kInvoice);
        return true;
    }
    void SetBelegAdresse() override {
        dm_.TBelege->fieldByName(QStringLiteral("AdresseID")).setValue(kBillingAddress);
    }
    void KalkBelegSumme() override {}
    void belegVerwerfen(int) override { dm_.TBelege->cancel(); }
    void zeigen(int, bool) override {}

private:
    TDatenModul& dm_;
};

class ServiceData {
public:
    // Built on the first call and shared by all four cases. Billing therefore has to put its rows
    // back after each round, or the next round would find nothing open.
    static ServiceData& instance() {
        static ServiceData data;
        return data;
    }
    TDatenModul& dm() { return client_.dm(); }
    sqlite3* handle() const { return client_.handle(); }
    QString positions() { return client_.sqlName(client_.dm().TBelegPositionen); }
    QString documents() { return client_.sqlName(client_.dm().TBelege); }
    addresses::LeistungRegeln& rules() { return *rules_; }
    FakeEditor& editor() { return *editor_; }

    // The billed services open again with their numbers, and no invoice.
    void reopen() {
        sqlite3* h = handle();
        exec(h, QStringLiteral("BEGIN"));
        exec(h, QStringLiteral("DELETE FROM %1 WHERE \"GruppeID\" = 4 AND \"ID\" = %2")
                    .arg(documents())
                    .arg(kInvoice));
        // SQLite reads the right-hand sides from the old row, so Barcode can supply the number and
        // be cleared in one statement. It must hold the position from 1 to 500 in the old number
        // order, as billingRaw writes it. The first billed service is 6001, so position 1 becomes
        // 1 + 6000 = 6001 again and position 500 becomes 6500.
        exec(h, QStringLiteral("UPDATE %1 SET \"BelegID\" = -1, \"ID\" = \"Barcode\" + %2, "
                               "\"Barcode\" = NULL, \"Checked\" = 0 WHERE \"BelegGruppeID\" = 4 "
                               "AND \"BelegID\" = %3")
                    .arg(positions())
                    .arg(firstBilled_ - 1)
                    .arg(kInvoice));
        exec(h, QStringLiteral("COMMIT"));
        // The rows were changed by SQL on the handle, past the two tables, so both are read again
        // before the engine uses them.
        for (db::Table* t : {dm().TBelege, &rules_->TAdresseBelPos()})
            t->refresh();
    }
    // The billed positions and the invoice, as both sides leave them.
    quint64 billed() {
        return digestOf(handle(), QStringLiteral("SELECT \"BelegID\", \"ID\", \"Barcode\", "
                                                 "\"Checked\", \"Belegdatum\" FROM %1 WHERE "
                                                 "\"BelegGruppeID\" = 4 AND \"BelegID\" = %2 ORDER "
                                                 "BY \"ID\"")
                                      .arg(positions())
                                      .arg(kInvoice)) ^
               digestOf(handle(), QStringLiteral("SELECT \"LetzteID\", \"Positionen\" FROM %1 "
                                                 "WHERE \"GruppeID\" = 4 AND \"ID\" = %2")
                                      .arg(documents())
                                      .arg(kInvoice));
    }
    int firstBilled() const { return firstBilled_; }

private:
    ServiceData() : client_({}) {
        dm().Mandant.NachKommaPreis = 2;
        dm().Mandant.NachKommaMenge = 2;
        dm().Mandant.NachKommaRabatt = 2;
        sqlite3* h = handle();
        // One transaction around all 7,500 inserts; without it SQLite would commit every row by
        // itself.
        exec(h, QStringLiteral("BEGIN"));
        Stmt s(h,
               QStringLiteral("INSERT INTO %1 (\"BelegGruppeID\", \"BelegID\", \"ID\", "
                              "\"AdresseID\", \"Menge\", \"EinzelPreis\", \"Rabatt\", "
                              "\"Bezeichnung\", \"Bestellen\", \"Checked\") VALUES (4, -1, ?, ?, "
                              "?, ?, ?, ?, 1, 0)")
                   .arg(positions()));
        int id = 0;
        // Numbers run on across all addresses, so no two services share one. The name has a line
        // break in it because the shown text is a single line, and the conversion is part of what
        // the paging cases do.
        const auto service = [&s, &id](int adresse) {
            ++id;
            s.bind(1, id).bind(2, adresse).bind(3, menge(id)).bind(4, preis(id));
            s.bind(5, rabatt(id)).bind(6, QStringLiteral("Leistung %1\r\nZweite Zeile").arg(id));
            s.step();
            // A statement that has been stepped must be reset before SQLite accepts new bindings.
            s.reset();
        };
        // Half of the other addresses go in before the measured ones and half after, so the
        // measured rows sit in the middle of the table: 1 to 1000 others, 1001 to 6000 paging,
        // 6001 to 6500 billing, 6501 to 7500 others.
        for (int a = 1; a <= kOtherAddresses / 2; ++a)
            for (int i = 0; i < kServicesPerOther; ++i)
                service(a);
        for (int i = 0; i < kPagingServices; ++i)
            service(kPagingAddress);
        // Taken just before the first billing service is added, when id is 6000. reopen computes
        // the old numbers from it, so the loops before it may change but this line has to stay in
        // front of the billing loop.
        firstBilled_ = id + 1;
        for (int i = 0; i < kBillingServices; ++i)
            service(kBillingAddress);
        for (int a = kOtherAddresses / 2 + 1; a <= kOtherAddresses; ++a)
            for (int i = 0; i < kServicesPerOther; ++i)
                service(a);
        exec(h, QStringLiteral("COMMIT"));
        rules_ = std::make_unique<addresses::LeistungRegeln>(dm());
        rules_->install();
        editor_ = std::make_unique<FakeEditor>(dm());
    }
    // Declared first, so it is built before the rules and the editor, which work on its data
    // module, and destroyed after them.
    BenchClient client_;
    std::unique_ptr<addresses::LeistungRegeln> rules_;
    std::unique_ptr<FakeEditor> editor_;
    int firstBilled_ = 0;
};

// The services of the address in number order with their shown values.
void pagingEngine(benchmark::State& state) {
    ServiceData& d = ServiceData::instance();
    db::Table& t = d.rules().TAdresseBelPos();
    Result res(state);
    for (auto _ : state) {
        // Setting the range is inside the loop and so part of the measured time, as binding and
        // running the query is in pagingRaw.
        d.rules().SetServiceRange(kPagingAddress);
        // The fields are looked up once per pass and then read for every row, as they follow the
        // table's current record.
        const db::Field& id = t.fieldByName(QStringLiteral("ID"));
        const db::Field& gesamt = t.fieldByName(QStringLiteral("GesamtPreis"));
        const db::Field& rabattPreis = t.fieldByName(QStringLiteral("RabattPreis"));
        const db::Field& text = t.fieldByName(QStringLiteral("BezeichnungGrid"));
        for (t.first(); !t.eof(); t.next()) {
            // pagingRaw adds the same four values in the same order; a change here needs the same
            // change there.
            res.add(id.asInteger());
            res.add(gesamt.asFloat());
            res.add(rabattPreis.asFloat());
            res.add(text.asString());
        }
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kPagingServices);
}

// Reads the stored columns with plain SQL and computes the shown values itself, with
// LeistungBerechnen for the amounts and a string replacement for the text.
void pagingRaw(benchmark::State& state) {
    ServiceData& d = ServiceData::instance();
    Stmt range(d.handle(), QStringLiteral("SELECT rowid, * FROM %1 WHERE \"AdresseID\" = ? AND "
                                          "\"BelegGruppeID\" = 4 AND \"BelegID\" = -1 ORDER BY "
                                          "\"ID\"")
                               .arg(d.positions()));
    // Prepared for its column names and never stepped. Its select list equals that of the range
    // query, so an index found here fits the rows read there, with the rowid at index 0.
    Stmt columns(d.handle(), QStringLiteral("SELECT rowid, * FROM %1 LIMIT 0").arg(d.positions()));
    const auto column = [&columns](const char* name) {
        for (int i = 0; i < sqlite3_column_count(columns.get()); ++i)
            if (QLatin1String(sqlite3_column_name(columns.get(), i)) == QLatin1String(name))
                return size_t(i);
        return size_t(0);
    };
    const size_t cId = column("ID"), cMenge = column("Menge"), cMult = column("Multiplikator"),
                 cJN = column("MultiplikatorJN"), cPreis = column("EinzelPreis"),
                 cRabatt = column("Rabatt"), cEK = column("Einkaufspreis"),
                 cEKR = column("EKRabatt"), cText = column("Bezeichnung");
    // Keeps a null apart from 0. Two of three services have no discount, and they reach the
    // calculation as an empty value.
    const auto opt = [](const QVariant& v) {
        return v.isNull() ? std::optional<double>() : std::optional<double>(v.toDouble());
    };
    const addresses::Nachkommastellen n = d.rules().nachkomma();
    std::vector<QVariant> row;
    Result res(state);
    for (auto _ : state) {
        range.bind(1, kPagingAddress);
        while (range.step()) {
            range.read(row);
            addresses::LeistungEingabe e;
            e.menge = opt(row[cMenge]);
            e.multiplikator = opt(row[cMult]);
            e.multiplikatorJN = row[cJN].toBool();
            e.einzelPreis = opt(row[cPreis]);
            e.rabatt = opt(row[cRabatt]);
            e.einkaufspreis = opt(row[cEK]);
            e.ekRabatt = opt(row[cEKR]);
            const addresses::LeistungBetraege b = addresses::LeistungBerechnen(e, n);
            // The line break becomes one space before the cut to 50 characters, so it counts as
            // one character and not two. Service 1001 gives "Leistung 1001 Zweite Zeile", 26
            // characters, which the cut leaves whole.
            QString text = row[cText].toString();
            text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
            res.add(row[cId].toInt());
            res.add(b.gesamtPreis);
            res.add(b.rabattPreis);
            res.add(text.left(50));
        }
        range.reset();
        res.endIteration();
    }
    state.SetItemsProcessed(state.iterations() * kPagingServices);
}

// All 500 services of the address into invoice 9000; the services are opened again between
// rounds.
void billingEngine(benchmark::State& state) {
    ServiceData& d = ServiceData::instance();
    for (auto _ : state) {
        d.rules().SetServiceRange(kBillingAddress);
        const int nummer = addresses::LeistungenAbrechnen(d.rules(), d.editor(),
                                                          {QDate(2026, 12, 1), false, false});
        // Computing the digest and opening the services again are kept out of the measured time.
        state.PauseTiming();
        if (nummer != kInvoice)
            state.SkipWithError("not billed");
        const quint64 digest = d.billed();
        d.reopen();
        state.ResumeTiming();
        Result res(state);
        res.set(digest);
    }
    state.SetItemsProcessed(state.iterations() * kBillingServices);
}

// The same updates by hand in one transaction: each service in number order becomes the next
// position, then the invoice row.
void billingRaw(benchmark::State& state) {
    ServiceData& d = ServiceData::instance();
    sqlite3* h = d.handle();
    Stmt open(h, QStringLiteral("SELECT rowid FROM %1 WHERE \"AdresseID\" = ? AND "
                                "\"BelegGruppeID\" = 4 AND \"BelegID\" = -1 ORDER BY \"ID\"")
                     .arg(d.positions()));
    Stmt move(h, QStringLiteral("UPDATE %1 SET \"BelegID\" = ?, \"ID\" = ?, \"Barcode\" = ?, "
                                "\"Belegdatum\" = ?, \"Checked\" = 0 WHERE rowid = ?")
                     .arg(d.positions()));
    Stmt invoice(h, QStringLiteral("INSERT INTO %1 (\"GruppeID\", \"ID\", \"AdresseID\", "
                                   "\"Belegdatum\", \"LetzteID\", \"Barcode\", \"Positionen\") "
                                   "VALUES (4, ?, ?, ?, ?, ?, ?)")
                        .arg(d.documents()));
    // The same day that billingEngine passes, as ISO text, since the date is part of the digest.
    const QString datum = QDate(2026, 12, 1).toString(Qt::ISODate);
    std::vector<QVariant> row;
    for (auto _ : state) {
        exec(h, QStringLiteral("BEGIN IMMEDIATE"));
        // The row ids are collected before the first update. The updates change BelegID and ID,
        // the columns the query filters and sorts by, so updating while stepping through it could
        // disturb the scan.
        std::vector<qint64> rows;
        open.bind(1, kBillingAddress);
        while (open.step()) {
            open.read(row);
            rows.push_back(row[0].toLongLong());
        }
        open.reset();
        int k = 0;
        for (qint64 rid : rows) {
            ++k;
            // The position goes into ID and also into Barcode, from which reopen gets the old
            // number back. Service 6001 becomes position 1 and 6500 becomes position 500.
            move.bind(1, kInvoice).bind(2, k).bind(3, k).bind(4, datum).bind(5, rid);
            move.step();
            move.reset();
        }
        invoice.bind(1, kInvoice).bind(2, kBillingAddress).bind(3, datum);
        // After the loop k is both the last position number and the count, 500 here, so it fills
        // LetzteID, Barcode and Positionen alike.
        invoice.bind(4, k).bind(5, k).bind(6, k);
        invoice.step();
        invoice.reset();
        exec(h, QStringLiteral("COMMIT"));
        state.PauseTiming();
        const quint64 digest = d.billed();
        d.reopen();
        state.ResumeTiming();
        Result res(state);
        res.set(digest);
    }
    state.SetItemsProcessed(state.iterations() * kBillingServices);
}

}  // namespace

// The first access runs the constructor, so calling this ahead of the cases keeps the loading of
// the rows out of them.
void prepareServiceData() {
    ServiceData::instance();
}

void registerServiceCases() {
    using benchmark::kMillisecond;
    // The engine cases come first and the raw ones second; a case has the same name in both lists.
    registerPairs({{"46_services_paging", pagingEngine, kMillisecond},
                   {"47_services_billing", billingEngine, kMillisecond}},
                  {{"46_services_paging", pagingRaw, kMillisecond},
                   {"47_services_billing", billingRaw, kMillisecond}});
}

}  // namespace vx::bench
